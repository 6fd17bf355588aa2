/*
 * Drives a FileDialog over a small folder tree on disk and checks what it lists, which path it
 * reports and which message it shows. SetUp builds the tree and points the dialog at its root, and
 * the file_selected signal stores the chosen path in a string the tests compare. Entries are
 * activated by their row, so tests look the row up in the current listing first. The wildcard test
 * at the end needs none of this.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/file_dialog.h"
#include "ui_fixture.h"

namespace pello {
namespace {

namespace fs = std::filesystem;

class FileDialogTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A folder per case: ctest runs the cases as parallel processes.
        root = fs::path(PELLO_TEST_TMP) / (std::string("file_dialog_") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, so the listings hold just the
        // files made here.
        fs::remove_all(root);
        fs::create_directories(root / "levels" / "old");
        fs::create_directories(root / ".hidden");
        for (const char* f : {"levels/castle.lvl", "levels/notes.txt", "levels/old/first.lvl", "readme.md"})
            std::ofstream(root / f) << "x";
        dialog = add<FileDialog>();
        // The part before the ";" is the pattern and the rest its description.
        dialog->add_filter("*.lvl ; Level files");
        ASSERT_TRUE(dialog->set_current_dir(root.string()));
        dialog->connect("file_selected", nullptr, [this](const Array& a) { selected = a[0].as_string(); });
    }
    void TearDown() override { fs::remove_all(root); }

    // Rows shift with the folder and filter, so look one up again after changing either. Gives -1
    // for an entry that is not listed.
    int row(const std::string& shown) {
        auto l = dialog->get_listing();
        auto it = std::find(l.begin(), l.end(), shown);
        return it == l.end() ? -1 : int(it - l.begin());
    }

    fs::path root;
    FileDialog* dialog = nullptr;
    std::string selected;
};

TEST_F(FileDialogTest, ListsFoldersFirstAndFiltersFiles) {
    // readme.md fails the filter and .hidden is left out, while folders are listed whatever the
    // filter says.
    EXPECT_EQ(dialog->get_listing(), (std::vector<std::string>{"../", "levels/"}));
    dialog->activate_item(row("levels/"));
    EXPECT_EQ(dialog->get_current_dir(), (root / "levels").string());
    EXPECT_EQ(dialog->get_listing(), (std::vector<std::string>{"../", "old/", "castle.lvl"}));
    dialog->clear_filters();
    // Without filters it follows "../", "old/" and "castle.lvl", hence row 3.
    EXPECT_EQ(row("notes.txt"), 3);
    dialog->go_up();
    EXPECT_EQ(dialog->get_current_dir(), root.string());
}

TEST_F(FileDialogTest, OpenPicksAnExistingFile) {
    dialog->set_current_dir((root / "levels").string());
    dialog->set_current_file("missing.lvl");
    dialog->confirm();
    // A missing file must not send the signal, so the string is still empty.
    EXPECT_EQ(selected, "");
    EXPECT_NE(dialog->get_message().find("does not exist"), std::string::npos);
    // Activating a file row picks it at once, with no confirm() needed.
    dialog->activate_item(row("castle.lvl"));
    EXPECT_EQ(selected, (root / "levels" / "castle.lvl").string());
    EXPECT_FALSE(dialog->is_visible());
}

TEST_F(FileDialogTest, SaveAddsTheExtensionAndConfirmsOverwrites) {
    dialog->set_mode(FileDialog::MODE_SAVE_FILE);
    dialog->set_current_dir((root / "levels").string());
    dialog->confirm();
    EXPECT_EQ(dialog->get_message(), "Enter a file name.");
    dialog->set_current_file("fresh");
    dialog->confirm();
    EXPECT_EQ(selected, (root / "levels" / "fresh.lvl").string());

    // Emptied so that the earlier choice can't satisfy the checks below. The dialog is shown again
    // because picking a file hides it.
    selected.clear();
    dialog->show();
    dialog->set_current_file("castle");
    dialog->confirm();
    EXPECT_TRUE(dialog->is_confirming_overwrite());
    EXPECT_EQ(selected, "");
    // Changing the name withdraws the question.
    dialog->set_current_file("castle.lvl");
    EXPECT_FALSE(dialog->is_confirming_overwrite());
    // As the question was withdrawn, the first confirm() asks it again and the second one answers
    // it.
    dialog->confirm();
    dialog->confirm();
    EXPECT_EQ(selected, (root / "levels" / "castle.lvl").string());
}

TEST_F(FileDialogTest, UnreadableFolderKeepsThePreviousListing) {
    // A copy taken before the failed change, to compare with the listing after it.
    auto before = dialog->get_listing();
    EXPECT_FALSE(dialog->set_current_dir((root / "nowhere").string()));
    EXPECT_EQ(dialog->get_current_dir(), root.string());
    EXPECT_EQ(dialog->get_listing(), before);
    EXPECT_NE(dialog->get_message().find("Cannot open folder " + (root / "nowhere").string()), std::string::npos)
        << dialog->get_message();
}

// Matching ignores case and must cover the whole name, so a ".bak" after the extension fails. "?"
// stands for one character and "*" also for none.
TEST(FileDialogPatternTest, Wildcards) {
    EXPECT_TRUE(FileDialog::matches_pattern("*.lvl", "Castle.LVL"));
    EXPECT_TRUE(FileDialog::matches_pattern("level_??.*", "level_01.bin"));
    EXPECT_FALSE(FileDialog::matches_pattern("*.lvl", "castle.lvl.bak"));
    EXPECT_TRUE(FileDialog::matches_pattern("*", ""));
}

}  // namespace
}  // namespace pello
