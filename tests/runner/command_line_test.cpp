/*
 * Feeds argument lists to parse_command_line and checks both outcomes: a set of options with the
 * values read from the text, or no result and a message in the error string. The lists hold only
 * what follows the program name, and they go through the parse helper, which turns a braced list
 * into the span the parser takes. A missing value, a bad value, a repeated option and options that
 * do not go together are each refused with their own message.
 */
#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace pello {
namespace {

// The span points into args, so it is good only until this call returns; the texts themselves are
// literals and live on.
std::optional<CommandLine> parse(std::vector<std::string_view> args, std::string* error = nullptr) {
    return parse_command_line(std::span<const std::string_view>(args), error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    // Mixes both ways to give a value, "--steps=120" and "--scene tests/counter". Each --trace
    // adds an entry, in order, and is split at the colon, then at the commas.
    auto cl = parse({"--headless", "--scene", "tests/counter", "--steps=120", "--input", "in.txt", "--trace",
                     "root/Counter:position,value", "--trace=root/Other:modulate", "--window", "1280x720"},
                    &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->scene, "tests/counter");
    EXPECT_EQ(cl->steps, 120);
    EXPECT_EQ(cl->input_file, "in.txt");
    ASSERT_EQ(cl->traces.size(), 2u);
    EXPECT_EQ(cl->traces[0].node_path, "root/Counter");
    EXPECT_EQ(cl->traces[0].fields, (std::vector<std::string>{"position", "value"}));
    EXPECT_EQ(cl->traces[1].node_path, "root/Other");
    EXPECT_EQ(cl->window, Vector2i(1280, 720));

    auto defaults = parse({});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_TRUE(defaults->scene.empty()) << "the program picks its own first scene";
    EXPECT_FALSE(defaults->steps);
}

TEST(CommandLineTest, WrongOptionsGiveOneClearMessage) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Bad --trace values come with --headless, so that "--trace needs --headless" cannot be the
    // complaint instead. The twenty-digit step count does not fit in 64 bits and must be refused,
    // not wrapped.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"level.scene"}, "unexpected argument 'level.scene'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--headless", "--steps", "-3"}, "--steps wants a whole number"},
        {{"--headless", "--steps", "12abc"}, "--steps wants a whole number"},
        {{"--headless", "--steps", "99999999999999999999"}, "--steps wants a whole number"},
        {{"--headless", "--trace", "root/Counter"}, "--trace wants NODEPATH:field"},
        {{"--headless", "--trace", "root/Counter:a,,b"}, "--trace wants NODEPATH:field"},
        {{"--headless", "--trace", ":position"}, "--trace wants NODEPATH:field"},
        {{"--window", "1280"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "0x720"}, "--window wants WIDTHxHEIGHT"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene", "a", "--scene", "b"}, "--scene given more than once"},
        {{"--trace", "root/A:position"}, "--trace needs --headless"},
        {{"--input", "in.txt"}, "--input needs --headless"},
        {{"--headless", "--probe"}, "--probe needs a window"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.message;
        // Searched for as a part of the error, because the same text also has to point to "pello
        // --help".
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_NE(error.find("pello --help"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, HelpNamesEveryOption) {
    auto help = parse({"--help"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    std::string usage = command_line_usage("scenes/first");
    for (const char* option :
         {"--headless", "--scene", "--steps", "--input", "--trace", "--window", "--probe", "--help", "scenes/first"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace pello
