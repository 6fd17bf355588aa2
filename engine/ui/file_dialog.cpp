/*
 * Shows one folder at a time and lets the player pick or type a file name, then reports the path
 * through "file_selected" or gives up with "canceled"; reading or writing the file is left to the
 * listener. Folder changes go through set_current_dir, which rebuilds entries_ and the visible
 * list together, so a row number is valid in both. The OK button, Enter in the name field and
 * activating a file all end in confirm, which asks for a second press before an existing file is
 * replaced.
 */
#include "engine/ui/file_dialog.h"

#include <cctype>
#include <filesystem>
#include <initializer_list>

#include "engine/io/file_access.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/item_list.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"

namespace pello {

namespace fs = std::filesystem;

// Builds the controls and picks the starting folder, but reads no listing: the list stays empty
// until a call such as popup_centered_ratio refreshes it.
FileDialog::FileDialog() {
    auto* box = add_child<VBoxContainer>();
    box->set_name("Box");
    auto* top = box->add_child<HBoxContainer>();
    auto* up = top->add_child<Button>("Up");
    up->set_name("Up");
    up->connect("pressed", this, [this](const Array&) { go_up(); });
    path_label_ = top->add_child<Label>();
    path_label_->set_name("Path");
    // A path is data, not a text to look up in the translations.
    path_label_->set_auto_translate(false);
    path_label_->set_h_size_flags(SIZE_EXPAND_FILL);
    path_label_->set_valign(Label::VALIGN_CENTER);
    list_ = box->add_child<ItemList>();
    list_->set_name("List");
    list_->set_v_size_flags(SIZE_EXPAND_FILL);
    list_->set_custom_minimum_size(Vector2(120, 60));
    list_->connect("item_selected", this, [this](const Array& a) { item_selected(int(a[0].as_int())); });
    list_->connect("item_activated", this, [this](const Array& a) { activate_item(int(a[0].as_int())); });
    name_edit_ = box->add_child<LineEdit>();
    name_edit_->set_name("FileName");
    name_edit_->placeholder_text = "File name";
    // A name, not a path: folder separators would let a save land somewhere unseen.
    name_edit_->character_filter = [](char32_t c) { return c != U'/' && c != U'\\'; };
    // A pending overwrite prompt belongs to the name it was shown for, so an edit withdraws it.
    name_edit_->connect("text_changed", this, [this](const Array&) {
        set_confirming(false);
        set_message("");
    });
    name_edit_->connect("text_entered", this, [this](const Array&) { confirm(); });
    message_label_ = box->add_child<Label>();
    message_label_->set_name("Message");
    message_label_->set_auto_translate(false);
    message_label_->set_autowrap(true);
    auto* buttons = box->add_child<HBoxContainer>();
    buttons->set_alignment(TextAlign::RIGHT);
    ok_button_ = buttons->add_child<Button>("Open");
    ok_button_->set_name("OK");
    ok_button_->connect("pressed", this, [this](const Array&) { confirm(); });
    auto* cancel_button = buttons->add_child<Button>("Cancel");
    cancel_button->set_name("Cancel");
    cancel_button->connect("pressed", this, [this](const Array&) { cancel(); });
    std::error_code ec;
    // On failure this is an empty path, which set_current_dir later turns into "/".
    dir_ = fs::current_path(ec).string();
    // Arrows and Tab stay among the dialog's own controls while it is open.
    focus_scope = true;
}

void FileDialog::bind(ClassBinder<FileDialog>& b) {
    b.property("mode", [](const FileDialog& d) { return int(d.mode_); }, [](FileDialog& d, int m) { d.set_mode(Mode(m)); })
        .property("current_dir", [](const FileDialog& d) { return d.dir_; },
                  [](FileDialog& d, std::string s) { d.set_current_dir(s); }, PropertyUsage::NONE)
        .property("filters", &FileDialog::get_filters, [](FileDialog& d, std::vector<std::string> f) {
            d.filters_ = std::move(f);
            d.refresh();
        })
        .method("popup_centered_ratio", &FileDialog::popup_centered_ratio, {Variant(0.75)})
        .method("get_current_path", &FileDialog::get_current_path)
        .signal("file_selected", {"path"})
        .signal("canceled");
}

namespace {

// The "%s" marks of a translated text replaced by the values in turn (a value's own "%s"
// stays as it is).
std::string with_values(std::string text, std::initializer_list<std::string> values) {
    size_t from = 0;
    for (const std::string& value : values) {
        size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // Searching resumes after the inserted value: in "%s or %s" with "a%s" first, the mark is
        // at 0 and the next search starts at 3. Marks left without a value stay in the text.
        from = at + value.size();
    }
    return text;
}

}  // namespace

void FileDialog::set_message(std::string message) {
    message_ = std::move(message);
    message_label_->set_text(message_);
}

void FileDialog::set_mode(Mode mode) {
    // Must be set before set_confirming, which chooses the button text from the mode.
    mode_ = mode;
    set_confirming(false);
}

void FileDialog::set_confirming(bool on) {
    confirm_overwrite_ = on;
    // The prompt names this button, so it says what pressing it will do.
    ok_button_->set_text(mode_ == MODE_OPEN_FILE ? "Open" : (on ? "Replace" : "Save"));
}

// Reads the new folder before touching any state, so on failure the old folder and list stay and
// only the message changes. The work is done on a copy, as refresh passes dir_ itself.
bool FileDialog::set_current_dir(const std::string& dir) {
    std::string target = fs::path(dir).lexically_normal().string();
    // "/a/b/../c/" becomes "/a/c/" and then "/a/c". With the slash left on, the parent path would
    // be "/a/c" again and go_up would stay in the same folder.
    if (target.size() > 1 && target.back() == '/') target.pop_back();
    if (target.empty()) target = "/";
    std::string err;
    auto listing = list_dir(target, &err);
    if (!listing) {
        set_message("Cannot open folder " + target + ": " + err);
        return false;
    }
    dir_ = target;
    set_confirming(false);
    entries_.clear();
    // Row 0 is the way up in every listing; item_selected and activate_item rely on that.
    entries_.emplace_back("..", true);
    std::vector<std::pair<std::string, bool>> files;
    for (const DirEntry& e : *listing) {
        if (e.name.empty() || e.name[0] == '.') continue;  // hidden files stay hidden
        if (e.is_dir) entries_.emplace_back(e.name, true);
        else if (passes_filters(e.name)) files.emplace_back(e.name, false);
    }
    entries_.insert(entries_.end(), files.begin(), files.end());
    list_->clear();
    // The slash is for display only; entries_ keeps the bare name, which is joined to dir_ when a
    // folder is opened.
    for (const auto& [name, is_dir] : entries_) list_->add_item(is_dir ? name + "/" : name);
    path_label_->set_text(dir_);
    set_message("");
    return true;
}

void FileDialog::refresh() { set_current_dir(dir_); }

void FileDialog::go_up() {
    fs::path p(dir_);
    // The root is its own parent, so going up from "/" does nothing.
    if (p.has_parent_path() && p.parent_path() != p) set_current_dir(p.parent_path().string());
}

std::vector<std::string> FileDialog::get_listing() const {
    std::vector<std::string> out;
    for (const auto& [name, is_dir] : entries_) out.push_back(is_dir ? name + "/" : name);
    return out;
}

std::string FileDialog::get_current_file() const { return name_edit_->get_text(); }
void FileDialog::set_current_file(const std::string& name) {
    name_edit_->set_text(name);
    set_confirming(false);
}

std::string FileDialog::get_current_path() const { return (fs::path(dir_) / get_current_file()).string(); }

void FileDialog::add_filter(std::string filter) {
    filters_.push_back(std::move(filter));
    refresh();
}

void FileDialog::clear_filters() {
    filters_.clear();
    refresh();
}

// Compares without regard to case and must use up the whole name. After a mismatch it returns to
// the last star and lets that swallow one more character: "*.lvl" on "a.lvl.lvl" first matches up
// to index 5, fails there, then moves the mark on to 5 and matches the second ".lvl".
bool FileDialog::matches_pattern(std::string_view pattern, std::string_view name) {
    // Iterative wildcard match with one backtrack point: linear for the patterns we use.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool FileDialog::passes_filters(const std::string& name) const {
    if (filters_.empty()) return true;
    for (const std::string& f : filters_) {
        // "*.lvl, *.bin ; Levels": patterns before the ';', separated by commas or blanks.
        std::string patterns = f.substr(0, f.find(';'));
        size_t i = 0;
        while (i < patterns.size()) {
            while (i < patterns.size() && (patterns[i] == ' ' || patterns[i] == ',')) ++i;
            size_t j = i;
            while (j < patterns.size() && patterns[j] != ' ' && patterns[j] != ',') ++j;
            // For the example above, the tokens are "*.lvl" (0 to 5) and "*.bin" (7 to 12). The
            // blank before the ';' leaves an empty token, which the j > i test skips.
            if (j > i && matches_pattern(std::string_view(patterns).substr(i, j - i), name)) return true;
            i = j;
        }
    }
    return false;
}

void FileDialog::item_selected(int index) {
    // Skips the ".." row as well as rows out of range. Selecting a folder leaves the typed name
    // alone.
    if (index <= 0 || index >= int(entries_.size())) return;
    if (!entries_[size_t(index)].second) set_current_file(entries_[size_t(index)].first);
}

void FileDialog::activate_item(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    const auto& [name, is_dir] = entries_[size_t(index)];
    if (index == 0) {
        go_up();
    } else if (is_dir) {
        // The name refers into entries_, which set_current_dir clears, so the path is built first
        // and the name must not be used after the call.
        set_current_dir((fs::path(dir_) / name).string());
    } else {
        set_current_file(name);
        confirm();
    }
}

void FileDialog::confirm() {
    std::string name = get_current_file();
    // Has to come before the folder test: an empty name joined to dir_ is the folder itself, which
    // would just be opened again.
    if (name.empty()) {
        set_message(tr(mode_ == MODE_SAVE_FILE ? "Enter a file name." : "Choose a file."));
        return;
    }
    fs::path path = fs::path(dir_) / name;
    std::error_code ec;
    // A typed folder name, ".." included, navigates there instead of being chosen.
    if (fs::is_directory(path, ec)) {
        set_current_file("");
        set_current_dir(path.string());
        return;
    }
    if (mode_ == MODE_OPEN_FILE) {
        if (!fs::is_regular_file(path, ec)) {
            set_message(with_values(tr("\"%s\" does not exist."), {name}));
            return;
        }
    } else {
        // Completes the name from the first pattern: with "*.lvl, *.bin ; Levels", "castle"
        // becomes "castle.lvl". A pattern such as "*.*" has a wildcard after its dot and adds
        // nothing. This runs before the existence test, so the overwrite question concerns the
        // final name.
        if (!path.has_extension() && !filters_.empty()) {
            std::string first = filters_.front().substr(0, filters_.front().find_first_of(" ,;"));
            size_t dot = first.rfind('.');
            if (dot != std::string::npos && first.find_first_of("*?", dot) == std::string::npos) {
                name += first.substr(dot);
                name_edit_->set_text(name);
                path = fs::path(dir_) / name;
            }
        }
        // The first press finds the flag off, asks and returns; a second press with nothing
        // changed finds it on and falls through to the signal.
        if (fs::exists(path, ec) && !confirm_overwrite_) {
            // The message names the button as the button reads, in the player's language.
            set_message(with_values(tr("\"%s\" already exists. Press %s to write over it, or change the name."),
                                    {name, tr("Replace")}));
            set_confirming(true);
            return;
        }
    }
    set_confirming(false);
    set_message("");
    // Hidden before the signal goes out, so a listener that opens the dialog again does not have
    // it closed behind its back.
    hide();
    emit_signal("file_selected", path.string());
}

void FileDialog::cancel() {
    set_confirming(false);
    hide();
    emit_signal("canceled");
}

void FileDialog::popup_centered_ratio(real_t ratio) {
    Vector2 area = get_parent_area_size();
    Vector2 size = (area * ratio).floor();
    set_anchors_preset(PRESET_TOP_LEFT);
    // For a parent area of 800 by 600 and a ratio of 0.75 the size is 600 by 450 at (100, 75).
    // Rounding down keeps the rectangle on whole pixels.
    set_rect(Rect2(((area - size) / 2).floor(), size));
    // Reads the folder anew at each opening, since files may have changed while the dialog was
    // hidden.
    refresh();
    show();
    if (GuiRoot* gui = get_gui()) gui->push_modal(this);
    name_edit_->grab_focus();
}

void FileDialog::_input(InputEvent& event) {
    // Escape (or the pad's cancel button) closes an open dialog, wherever its focus is.
    SceneTree* tree = get_tree();
    // Skipping key repeats and events already handled keeps one press from cancelling more than
    // once.
    if (!tree || !is_visible_in_tree() || event.handled || !event.is_pressed() || event.is_echo()) return;
    const InputMap& map = tree->get_input().get_input_map();
    if (map.has_action("ui_cancel") && map.event_is_action(event, "ui_cancel")) {
        event.handled = true;
        cancel();
    }
}

}  // namespace pello
