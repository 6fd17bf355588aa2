/*
 * Checks how joypad buttons and axes are turned into readable names, and how the set of button
 * labels is picked from a pad's GUID. Names pass through a translation server that loads the
 * shipped tables before each test, so the expected strings depend on the locale set at that
 * moment. Numbers outside the known range must give no name, while unknown label sets and GUIDs
 * fall back to the BAYX set.
 */
#include "engine/ui/joypad_names.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/translation_server.h"

namespace pello {
namespace {

class JoypadNamesTest : public ::testing::Test {
protected:
    // At least one table has to load, otherwise the translated names below could not be found; the
    // assert ends the test before its body runs.
    void SetUp() override { ASSERT_GE(translations.load_directory(), 1); }
    TranslationServer translations;
};

TEST_F(JoypadNamesTest, ButtonsReadAsTheirPadPrintsThemWithWordsTranslated) {
    translations.set_locale("es");
    struct Case {
        int button;
        int set;
        std::optional<std::string> expect;
    };
    // Single letters and symbols stay the same under the Spanish locale, while words such as Atrás
    // are translated. Button 6 is a symbol in one set and a word in the other two. Buttons 17 and
    // -1 lie outside the table and give no value instead of an empty string.
    const Case cases[] = {
        {0, JoypadNames::LABELS_BAYX, "B"},
        {0, JoypadNames::LABELS_ABXY, "A"},
        {0, JoypadNames::LABELS_SHAPES, "X"},
        {3, JoypadNames::LABELS_SHAPES, "/\\"},
        {6, JoypadNames::LABELS_BAYX, "-"},  // a symbol in a row of words
        {6, JoypadNames::LABELS_ABXY, "Atrás"},
        {6, JoypadNames::LABELS_SHAPES, "Seleccionar"},
        {11, JoypadNames::LABELS_ABXY, "RT"},
        {13, JoypadNames::LABELS_BAYX, "Cruceta arriba"},
        {2, 9, "Y"},  // an unknown set reads as the first
        {17, JoypadNames::LABELS_BAYX, std::nullopt},
        {-1, JoypadNames::LABELS_BAYX, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoypadNames::button_name(c.button, c.set, translations), c.expect) << c.button << " in set " << c.set;
}

TEST_F(JoypadNamesTest, AxesNameTheStickDirection) {
    // The sign picks the direction: negative is up or left, positive is down or right. This holds
    // for axes 0 to 3; axes 4 and up are not sticks.
    EXPECT_EQ(JoypadNames::axis_name(1, -0.5, translations), "Left Stick Up");
    EXPECT_EQ(JoypadNames::axis_name(0, 0, translations), "Left Stick Right");  // zero reads as positive
    EXPECT_EQ(JoypadNames::axis_name(3, 1, translations), "Right Stick Down");
    EXPECT_EQ(JoypadNames::axis_name(4, 1, translations), "Left Trigger");  // a trigger pulls one way only
    EXPECT_EQ(JoypadNames::axis_name(6, -1, translations), std::nullopt);
    translations.set_locale("fr");
    EXPECT_EQ(JoypadNames::axis_name(2, -1, translations), "Stick droit à gauche");
}

TEST_F(JoypadNamesTest, ShippedTablesTranslateEveryWord) {
    std::vector<std::string> words = {"Back", "Start", "Select", "Left Stick Click", "Right Stick Click",
                                      "Logo", "D-Up", "D-Down", "D-Left", "D-Right"};
    // No locale has been set, so these names are the untranslated keys that has_translation looks
    // up. Six axes with two signs add 12 entries, the triggers twice. Dereferencing is valid
    // because axes 0 to 5 all have a name; raising the bound to include 6 would read an empty
    // optional.
    for (int axis = 0; axis < 6; ++axis)
        for (real_t v : {-1.0, 1.0}) words.push_back(*JoypadNames::axis_name(axis, v, translations));
    for (const std::string& locale : translations.get_loaded_locales())
        for (const std::string& w : words) EXPECT_TRUE(translations.has_translation(w, locale)) << w << " in " << locale;
}

TEST_F(JoypadNamesTest, LabelSetComesFromTheVendorInTheGuid) {
    struct Case {
        const char* guid;
        JoypadNames::LabelSet expect;
    };
    const Case cases[] = {
        {"030000004c0500006802000011010000", JoypadNames::LABELS_SHAPES},
        {"030000004C0500006802000011010000", JoypadNames::LABELS_SHAPES},  // case does not matter
        {"030000005e0400008e02000014010000", JoypadNames::LABELS_ABXY},
        {"030000007e0500000920000011810000", JoypadNames::LABELS_BAYX},
        {"03000000ffff00000000000000000000", JoypadNames::LABELS_BAYX},  // unknown vendor
        {"0300", JoypadNames::LABELS_BAYX},                              // too short
    };
    for (const Case& c : cases) EXPECT_EQ(JoypadNames::label_set_for_guid(c.guid), c.expect) << c.guid;

    // The same lookup through an Input: without a pad it gives the fallback set, and once pad 0 is
    // added its GUID decides.
    Input input;
    EXPECT_EQ(JoypadNames::label_set_for(input), JoypadNames::LABELS_BAYX);  // no pad
    input.add_joypad(0, "pad", "030000005e0400008e02000014010000");
    EXPECT_EQ(JoypadNames::label_set_for(input), JoypadNames::LABELS_ABXY);
}

}  // namespace
}  // namespace pello
