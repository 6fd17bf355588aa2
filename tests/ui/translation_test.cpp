/*
 * Checks how texts are looked up by key and locale in CSV tables, how malformed tables are
 * refused, when locale listeners are called, and whether the project's own tables are complete and
 * drawable. Most tests make their own TranslationServer and so share no state. The label test uses
 * the scene tree's service instead, because that is the one its label follows.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/ui/label.h"
#include "engine/ui/pixel_font.h"
#include "engine/ui/translation_server.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace pello {
namespace {

// Holds one row for each lookup rule: a plain row, a quoted key and cell with doubled quotes and
// empty neighbours, and a row filled only for pt.
const char* TABLE =
    "key,en,es,pt-BR,pt\n"
    "Jump,Jump,Saltar,Pular,Saltar PT\n"
    "\"Hello, world\",,\"Hola, \"\"mundo\"\"\",,\n"
    "Only Portuguese,,,,Só PT\n";

TEST(TranslationServerTest, LooksUpByKeyAndFallsBackToTheKey) {
    TranslationServer ts;
    std::string err;
    ASSERT_TRUE(ts.parse_csv(TABLE, "t.csv", &err)) << err;
    struct Case {
        const char* locale;
        const char* key;
        const char* expect;
    };
    // The pt column has its own text for Jump, "Saltar PT", so getting "Pular" shows that a
    // region's own cell wins over its language.
    const Case cases[] = {
        {"es", "Jump", "Saltar"},
        {"es", "Hello, world", "Hola, \"mundo\""},  // quoted cell with a comma and quotes
        {"en", "Hello, world", "Hello, world"},     // empty cell: the key
        {"pt-BR", "Jump", "Pular"},
        {"pt_br", "Jump", "Pular"},                 // '_' and case do not matter
        {"pt-BR", "Only Portuguese", "Só PT"},      // region falls back to its language
        {"de", "Jump", "Jump"},                     // unknown locale: the key
        {"es", "Never translated", "Never translated"},
    };
    for (const Case& c : cases) EXPECT_EQ(ts.translate_for(c.key, c.locale), c.expect) << c.locale << " " << c.key;
}

TEST(TranslationServerTest, BadTablesNameTheLineAndAddNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "bad.csv:1: no header row"},
        {"key\nJump\n", "bad.csv:1: the header names no locale column"},
        {"key,es,es\n", "bad.csv:1: locale 'es' has two columns"},
        {"key,es\nJump,Saltar\nJump,Brincar\n", "bad.csv:3: key \"Jump\" already given on line 2"},
        {"key,es\nJump,Saltar,extra\n", "bad.csv:2: row has 3 cells"},
        {"key,es\n,Saltar\n", "bad.csv:2: row has no key"},
        {"key,es\nJump,\"Saltar\n", "bad.csv:2: quoted cell is never closed"},
    };
    for (const Case& c : cases) {
        TranslationServer ts;
        std::string err;
        EXPECT_FALSE(ts.parse_csv(c.text, "bad.csv", &err)) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
        // The repeated-key table has a good row before the bad one, so an empty list here means
        // that a table is taken whole or not at all.
        EXPECT_TRUE(ts.get_loaded_locales().empty());
    }
}

TEST(TranslationServerTest, LocaleChangeNotifiesOnlyOnChange) {
    TranslationServer ts;
    std::vector<std::string> seen;
    int h = ts.connect_locale_changed([&](const std::string& l) { seen.push_back(l); });
    ts.set_locale("fr");
    ts.set_locale("fr");
    ts.set_locale("pt_BR");
    ts.disconnect_locale_changed(h);
    ts.set_locale("en");
    // The second "fr" is silent, "pt_BR" arrives in its normalised form, and "en" comes after the
    // listener was disconnected.
    EXPECT_EQ(seen, (std::vector<std::string>{"fr", "pt-BR"}));
}

// The shipped tables load, have a column for every language of the options menu, and use
// only characters the interface font can draw.
TEST(TranslationServerTest, ShippedTablesCoverTheGameLocales) {
    TranslationServer ts;
    // Has to exist before the load so that errors logged during it are counted.
    LogCapture logs;
    EXPECT_GE(ts.load_directory(), 1);
    EXPECT_EQ(logs.error_count(), 0);
    for (const char* locale : {"en", "es", "fr", "pt-BR", "it", "nl"}) {
        EXPECT_NE(std::find(ts.get_loaded_locales().begin(), ts.get_loaded_locales().end(), locale),
                  ts.get_loaded_locales().end())
            << locale;
    }
    std::string err;
    auto font = PixelFont::load("res://fonts/bylight/bylight.font", &err);
    ASSERT_TRUE(font) << err;
    auto entries = list_dir("res://translations");
    ASSERT_TRUE(entries);
    // Reads the raw files rather than looked-up texts, so keys and the columns of all locales are
    // checked too.
    for (const DirEntry& e : *entries) {
        auto text = read_file("res://translations/" + e.name);
        ASSERT_TRUE(text);
        for (char32_t c : utf8_decode(*text)) {
            // Control characters such as line breaks need no glyph.
            if (c >= 32) {
                EXPECT_TRUE(font->has_char(c)) << e.name << " uses U+" << std::hex << int(c);
            }
        }
    }
}

class TranslatedLabelTest : public UiFixture {};

TEST_F(TranslatedLabelTest, LabelsFollowTheLocale) {
    auto& ts = tree.service<TranslationServer>();
    ts.add_translation("es", "Jump", "Saltar");
    auto* label = add<Label>("Jump");
    EXPECT_EQ(label->get_displayed_text(), "Jump");
    // Taken before the locale changes; the wider "Saltar" must then enlarge the minimum size, not
    // just the shown text.
    real_t english = label->get_combined_minimum_size().x;
    ts.set_locale("es");
    EXPECT_EQ(label->get_displayed_text(), "Saltar");
    EXPECT_GT(label->get_combined_minimum_size().x, english);
    // Upper case is applied after the lookup: the table has no "JUMP" key, so converting first
    // would lose the translation.
    label->set_uppercase(true);
    EXPECT_EQ(label->get_displayed_text(), "SALTAR");
}

}  // namespace
}  // namespace pello
