/*
 * Pins down Variant: its text form, its conversions and its comparisons, along with the order kept
 * by Dictionary. Values are written with to_text and read back with parse, which returns an empty
 * optional and an error message for bad text. Most checks are tables of cases, with the offending
 * text streamed into the failure message.
 */
#include "engine/core/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pello {
namespace {

TEST(Variant, TextRoundTripsEveryKind) {
    // Mixes key kinds as well as values, since a key may be any Variant and not just a string.
    Dictionary nested{{"k", Array{1, 2.5, "x"}}, {Variant(3), Vector2(1, -2)}};
    // Holds the values that are easy to lose in text. The lowest int64 has no positive
    // counterpart, so reading its digits first and negating afterwards would overflow; 0.1 and 1/3
    // need enough digits to come back exactly; 5e-324 is the smallest double above zero.
    const Variant cases[] = {
        Variant(),
        Variant(true),
        Variant(false),
        Variant(0),
        Variant(-42),
        Variant(std::numeric_limits<int64_t>::min()),
        Variant(std::numeric_limits<int64_t>::max()),
        Variant(1.0),
        Variant(-3.5),
        Variant(0.1),
        Variant(1.0 / 3.0),
        Variant(1e300),
        Variant(5e-324),
        Variant(std::numeric_limits<double>::infinity()),
        Variant(-std::numeric_limits<double>::infinity()),
        Variant("plain"),
        Variant("quote \" backslash \\ newline \n tab \t ctrl \x01 utf8 \xc3\xa9"),
        Variant(""),
        Variant(Vector2(1, 2)),
        Variant(Vector2(0.1, -1e-7)),
        Variant(Rect2(1.5, 2, -3, 4)),
        Variant(Color(0.1f, 0.2f, 0.3f, 0.4f)),
        Variant(Array{}),
        Variant(Array{Variant(), Array{Array{}}, "s"}),
        Variant(Dictionary{}),
        Variant(nested),
        Variant(ObjectId(12345)),
        Variant(Bytes{0x00, 0xff, 0x10}),
        Variant(Bytes{}),
    };
    for (const Variant& v : cases) {
        std::string text = v.to_text();
        std::string error;
        std::optional<Variant> back = Variant::parse(text, &error);
        ASSERT_TRUE(back.has_value()) << text << ": " << error;
        EXPECT_EQ(*back, v) << text;
        // Equality treats 1 and 1.0 as the same, so a real that came back as an int would pass the
        // line above. The type needs its own check.
        EXPECT_EQ(back->type(), v.type()) << text;
    }
}

TEST(Variant, RealsStayRealsInText) {
    // The ".0" is what tells a whole real from an int when the text is read again.
    EXPECT_EQ(Variant(2.0).to_text(), "2.0");
    EXPECT_EQ(Variant::parse("2.0")->type(), Variant::REAL);
    EXPECT_EQ(Variant::parse("2")->type(), Variant::INT);
    EXPECT_EQ(Variant(1e20).to_text(), "1e+20");
    // NaN is unequal to itself, so it cannot sit in the round trip table and is checked here.
    EXPECT_TRUE(std::isnan(Variant::parse("nan")->as_real()));
}

TEST(Variant, ParsesTheWrittenForms) {
    struct Case {
        const char* text;
        Variant expected;
    };
    // An omitted alpha becomes 1, in Color(1, 0, 0) as in #00ff00. In the escape row the expected
    // string is split before "A" because a hex escape in C++ takes every hex digit that follows
    // and would swallow the letter.
    const Case cases[] = {
        {"  12 ", Variant(12)},
        {"-3.5", Variant(-3.5)},
        {"+7", Variant(7)},
        {".5", Variant(0.5)},
        {"1e3", Variant(1000.0)},
        {"99999999999999999999", Variant(1e20)},  // beyond int64: read as a real
        {"1e999", Variant(std::numeric_limits<double>::infinity())},
        {"\"a\\u00e9\\x41\"", Variant("a\xc3\xa9" "A")},
        {"Vector2( 1 ,2 )", Variant(Vector2(1, 2))},
        {"Color(1, 0, 0)", Variant(Color(1, 0, 0, 1))},
        {"#ff000080", Variant(*Color::from_html("ff000080"))},
        {"#00ff00", Variant(Color(0, 1, 0, 1))},
        {"[1, [2], {}]", Variant(Array{1, Array{2}, Dictionary{}})},
        {"{\"b\": 1, \"a\": 2}", Variant(Dictionary{{"b", 1}, {"a", 2}})},
        {"null", Variant()},
    };
    for (const Case& c : cases) {
        std::optional<Variant> v = Variant::parse(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.expected) << c.text;
    }
}

TEST(Variant, RejectsMalformedText) {
    const char* cases[] = {
        "",          "   ",         "\"open",        "\"bad \\q\"",   "[1, 2",       "[1 2]",        "{\"a\" 1}",
        "{\"a\": }", "Vector2(1)",  "Vector2(1, 2, 3)", "Vector2(1, \"x\")", "Rect2(1, 2, 3)", "Color(1)",
        "#ff00",     "#gg0000",     "1 2",           "truex",         "1.2.3",       "-",            "1e",
        "Bytes(0)",  "Object(x)",   "foo",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(Variant::parse(text, &error).has_value()) << text;
        // The message must say where the text went wrong; a bare refusal is not enough.
        EXPECT_NE(error.find("column"), std::string::npos) << text << ": " << error;
    }
}

TEST(Variant, DeepNestingIsRefusedNotFatal) {
    // A parser that recurses once per bracket would run out of stack here. The test passes only if
    // the depth is limited and parse returns normally.
    std::string deep(100000, '[');
    EXPECT_FALSE(Variant::parse(deep).has_value());
}

TEST(Variant, Conversions) {
    // Fractions are cut towards zero, so -3.99 gives -3 and not -4.
    EXPECT_EQ(Variant(3.99).as_int(), 3);
    EXPECT_EQ(Variant(-3.99).as_int(), -3);
    // A plain cast of a double beyond int64 is undefined in C++, so large values are clamped to
    // the limit and NaN becomes 0.
    EXPECT_EQ(Variant(1e30).as_int(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Variant(std::nan("")).as_int(), 0);
    EXPECT_EQ(Variant(7).as_real(), 7.0);
    EXPECT_EQ(Variant(true).as_int(), 1);
    EXPECT_EQ(Variant("12").as_int(), 12);
    EXPECT_EQ(Variant("2.5").as_real(), 2.5);
    EXPECT_EQ(Variant("abc").as_int(), 0);
    EXPECT_EQ(Variant(12).as_string(), "12");
    // as_string gives the bare characters, without the quotes that to_text puts around a string.
    EXPECT_EQ(Variant("raw").as_string(), "raw");
    EXPECT_EQ(Variant("#ff0000").as_color(), Color(1, 0, 0, 1));
    // Kinds with no sensible conversion yield the empty value of the type asked for.
    EXPECT_EQ(Variant(5).as_vector2(), Vector2());
    EXPECT_TRUE(Variant(5).as_array().empty());

    struct Truth {
        Variant v;
        bool expected;
    };
    // Containers and strings go by emptiness, not content: "0" is true, and so is an array holding
    // a single null. A vector is false only when it is zero.
    const Truth truths[] = {
        {Variant(), false},         {Variant(0), false},           {Variant(0.0), false},
        {Variant(""), false},       {Variant(Array{}), false},     {Variant(Vector2()), false},
        {Variant(ObjectId(99)), false},  // never issued: no live object
        {Variant(-1), true},        {Variant("0"), true},          {Variant(Array{Variant()}), true},
        {Variant(Vector2(0, 1)), true},
    };
    for (const Truth& t : truths) EXPECT_EQ(t.v.as_bool(), t.expected) << t.v.to_text();
}

TEST(Variant, NumbersCompareAcrossIntAndReal) {
    // Only int and real compare across types. The string "1" and null stay different from numbers,
    // although as_int would turn "12" into 12.
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1), Variant(1.5));
    EXPECT_NE(Variant(1), Variant("1"));
    EXPECT_NE(Variant(), Variant(0));
}

TEST(Dictionary, KeepsInsertionOrderThroughUpdatesAndErase) {
    Dictionary d;
    d["z"] = 1;
    d["a"] = 2;
    d[Variant(5)] = 3;
    d["z"] = 4;  // keeps its place
    // The update of "z" to 4 neither moved it to the end nor added a second entry.
    EXPECT_EQ(Variant(d.keys()).to_text(), "[\"z\", \"a\", 5]");
    EXPECT_TRUE(d.erase("a"));
    EXPECT_FALSE(d.erase("a"));
    EXPECT_EQ(Variant(d).to_text(), "{\"z\": 4, 5: 3}");
    EXPECT_EQ(d.get("missing", "fallback"), Variant("fallback"));
}

TEST(Variant, TypeNamesRoundTrip) {
    // Runs over the whole enum, so a new type without a name that reads back fails here.
    for (int t = 0; t < Variant::TYPE_MAX; ++t) {
        auto back = Variant::type_from_name(Variant::type_name(Variant::Type(t)));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, t);
    }
    EXPECT_FALSE(Variant::type_from_name("Vector3").has_value());
}

}  // namespace
}  // namespace pello
