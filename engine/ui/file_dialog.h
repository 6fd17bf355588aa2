#pragma once
// FileDialog: choose a file to open or a name to save under, anywhere in the user's file
// system (the designer's level files).
//
// Layout: a row with an "Up" button and the current folder, the folder's listing (folders
// first, with a trailing '/', then the files that match a filter), a file-name field, a
// message line, and OK / Cancel. A folder is entered by activating it (clicking it again,
// double-clicking, or "ui_accept"); a file is picked by selecting it and pressing OK, or by
// activating it. Filters are "*.lvl ; Level files" strings; with none, every file shows.
//
// The dialog is modal while shown (GuiRoot::push_modal): clicks outside it do nothing, arrows
// and Tab stay inside it, and Escape or the pad's cancel button closes it.
//
// Save mode: an empty name is refused with a message; a name without an extension gets the
// first filter's; a name that exists asks once for confirmation (the OK button turns into
// "Replace" and the message names it), which any change of name or folder withdraws. Open mode: the file must exist.
// A folder that cannot be listed leaves the dialog in the folder it was showing, with a
// message that names the folder and the reason. "file_selected"(path) is emitted with the
// full path, then the dialog hides; Cancel emits "canceled".

#include <string>
#include <vector>

#include "engine/ui/panel_container.h"

namespace pello {

class Button;
class ItemList;
class Label;
class LineEdit;

class FileDialog : public PanelContainer {
    PELLO_CLASS(FileDialog, PanelContainer)

public:
    enum Mode : int { MODE_OPEN_FILE, MODE_SAVE_FILE };

    FileDialog();
    static void bind(ClassBinder<FileDialog>& b);

    Mode get_mode() const { return mode_; }
    void set_mode(Mode mode);
    const std::string& get_current_dir() const { return dir_; }
    // False (with the message set, the old folder kept) when the folder cannot be listed.
    bool set_current_dir(const std::string& dir);
    std::string get_current_file() const;
    void set_current_file(const std::string& name);
    std::string get_current_path() const;
    void add_filter(std::string filter);
    void clear_filters();
    const std::vector<std::string>& get_filters() const { return filters_; }
    // Re-reads the current folder.
    void refresh();
    void go_up();
    // What the listing shows, as displayed ("sub/", "level.lvl").
    std::vector<std::string> get_listing() const;
    // Acts on listing row `index` as activating it does.
    void activate_item(int index);
    // The OK button.
    void confirm();
    void cancel();
    const std::string& get_message() const { return message_; }
    bool is_confirming_overwrite() const { return confirm_overwrite_; }
    // Shows the dialog centred in its parent area at `ratio` of its size.
    void popup_centered_ratio(real_t ratio = 0.75);

    // True when `name` matches a filter pattern ('*' and '?' wildcards, case-insensitive).
    static bool matches_pattern(std::string_view pattern, std::string_view name);

protected:
    void _input(InputEvent& event) override;

private:
    void set_confirming(bool on);
    void set_message(std::string message);
    void item_selected(int index);
    bool passes_filters(const std::string& name) const;

    Mode mode_ = MODE_OPEN_FILE;
    std::string dir_;
    std::vector<std::string> filters_;
    std::vector<std::pair<std::string, bool>> entries_;  // name, is folder; row 0 is ".."
    std::string message_;
    bool confirm_overwrite_ = false;
    Label* path_label_ = nullptr;
    ItemList* list_ = nullptr;
    LineEdit* name_edit_ = nullptr;
    Label* message_label_ = nullptr;
    Button* ok_button_ = nullptr;
};

}  // namespace pello
