/*
 * Builds the designer's interface as a tree of controls in the constructor and turns their presses
 * into calls on LdMain, which is looked up anew for each use. The item buttons come later, from
 * fill_grid, because they need the catalogue; place_from_list takes a choice from the list, the
 * recent row or the search field. The grid's own position is the whole scroll state: wheel, keys,
 * scroll bar and focus move its y, and _process works out the thumb from it every frame. _input
 * notes in keys_lead_ whether a key or a mouse button acted last, which decides where the keyboard
 * goes after a choice.
 */
#include "game/scenes/menus/level_designer/ld_ui.h"

#include <algorithm>
#include <cctype>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/io/file_access.h"
#include "engine/io/image.h"
#include "engine/io/paths.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/file_dialog.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/classes/global/text_focus.h"
#include "game/classes/script/level_script.h"
#include "game/scenes/menus/level_designer/canvas_cursor.h"
#include "game/scenes/menus/level_designer/check_panel.h"
#include "game/scenes/menus/level_designer/designer_prompt.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/designer_shortcuts.h"
#include "game/scenes/menus/level_designer/hermes.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/ld_scroll_bar.h"
#include "game/scenes/menus/level_designer/polygon_editor.h"

namespace pello {

namespace {

// The parent takes ownership of the button and the raw pointer returned is only borrowed.
// FOCUS_NONE keeps a click on the bar from taking the keyboard away from the canvas.
Button* add_bar_button(Control& parent, const char* name, LdUi* ui, void (LdUi::*handler)()) {
    auto button = std::make_unique<Button>(name);
    button->set_name(name);
    button->set_focus_mode(Control::FOCUS_NONE);
    Button* added = parent.add_child(std::move(button));
    added->connect("pressed", ui, [ui, handler](const Array&) { (ui->*handler)(); });
    return added;
}

}  // namespace

LdUi::LdUi() {
    set_anchors_and_margins_preset(PRESET_FULL_RECT);
    // This control covers the whole screen, so it must let the mouse through; otherwise the canvas
    // behind it would get no clicks.
    set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto pane = std::make_unique<Panel>();
    pane->set_name("ItemPane");
    pane->set_anchor(SIDE_BOTTOM, 1);
    pane->set_margin(SIDE_RIGHT, PANE_WIDTH);
    pane->set_margin(SIDE_TOP, BAR_HEIGHT);
    pane->set_margin(SIDE_BOTTOM, 0);
    // A scrolled list must not draw over the top bar.
    pane->set_clip_children(true);
    auto grid = std::make_unique<GridContainer>();
    grid->set_name("Grid");
    grid->set_columns(COLUMNS);
    // Arrows and Tab move among the items, never out of the list.
    grid->focus_scope = true;
    // The x set here doubles as the list's resting y: the scrolling code reads get_position().x as
    // the top margin, because x never changes while y does. The two numbers must therefore stay
    // equal, or the list would jump on its first scroll.
    grid->set_position(Vector2(6, 6));
    grid_ = pane->add_child(std::move(grid));
    auto polygons = std::make_unique<VBoxContainer>();
    polygons->set_name("PolygonList");
    polygons->set_position(Vector2(6, 6));
    // add_polygon_button adds to polygon_list_, so this must be set before the calls below.
    polygon_list_ = pane->add_child(std::move(polygons));
    add_polygon_button("NewTerrain", "Terrain", PolygonKind::TERRAIN, 0);
    add_polygon_button("NewStone", "Stone", PolygonKind::TERRAIN, 1);
    add_polygon_button("NewSnow", "Snow", PolygonKind::TERRAIN, 2);
    add_polygon_button("NewWater", "Water", PolygonKind::WATER, 0);
    add_polygon_button("NewCameraArea", "Camera", PolygonKind::CAMERA_AREA, 0);
    // One of the two lists is shown at a time, the items first; on_mode_pressed swaps them.
    polygon_list_->hide();
    auto scroll_bar = std::make_unique<LdScrollBar>();
    scroll_bar->set_name("ScrollBar");
    // A press or a drag on the bar puts the view at that point of the list.
    scroll_bar->on_seek = [this](real_t fraction) { scroll_items_to(fraction); };
    scroll_bar->set_anchor(SIDE_BOTTOM, 1);
    scroll_bar->set_margin(SIDE_LEFT, SCROLL_BAR_LEFT);
    scroll_bar->set_margin(SIDE_RIGHT, SCROLL_BAR_LEFT + SCROLL_BAR_WIDTH);
    scroll_bar->set_margin(SIDE_TOP, SCROLL_BAR_INSET);
    // The bottom edge is anchored to the pane's bottom, so the negative margin lifts it by the
    // inset.
    scroll_bar->set_margin(SIDE_BOTTOM, -SCROLL_BAR_INSET);
    scroll_bar_ = pane->add_child(std::move(scroll_bar));
    item_pane_ = add_child(std::move(pane));

    auto bar = std::make_unique<HBoxContainer>();
    bar->set_name("TopBar");
    bar->set_position(Vector2(0, 0));
    add_bar_button(*bar, "File", this, &LdUi::on_file_pressed);
    add_bar_button(*bar, "Open", this, &LdUi::on_open_pressed);
    add_bar_button(*bar, "Start", this, &LdUi::on_start_pressed);
    add_bar_button(*bar, "Mode", this, &LdUi::on_mode_pressed);
    add_bar_button(*bar, "New", this, &LdUi::on_new_pressed);
    add_bar_button(*bar, "Undo", this, &LdUi::on_undo_pressed);
    add_bar_button(*bar, "Redo", this, &LdUi::on_redo_pressed);
    add_bar_button(*bar, "Code", this, &LdUi::on_code_pressed);
    add_bar_button(*bar, "Level", this, &LdUi::on_settings_pressed);
    add_bar_button(*bar, "Check", this, &LdUi::on_check_pressed);
    add_bar_button(*bar, "Korvo", this, &LdUi::on_korvo_pressed);
    add_bar_button(*bar, "Exit", this, &LdUi::on_exit_pressed);
    auto search = std::make_unique<LineEdit>();
    search->set_name("Search");
    search->placeholder_text = "Search items";
    search->set_custom_minimum_size(Vector2(72, 0));
    search_ = bar->add_child(std::move(search));
    search_->connect("text_changed", this, [this](const Array& a) {
        if (!a.empty()) filter_items(a[0].as_string());
    });
    // Enter in the search field chooses the first item it leaves.
    search_->connect("text_entered", this, [this](const Array&) {
        int item = first_shown_item();
        if (item < 0) return;
        // The field has to give up the focus itself, because place_from_list releases it only from
        // a direct child of the grid. With keys_lead_ set, the canvas cursor is then woken and the
        // arrows go on from there.
        search_->release_focus();
        keys_lead_ = true;
        place_from_list(item);
    });
    auto recent = std::make_unique<HBoxContainer>();
    recent->set_name("Recent");
    recent_ = bar->add_child(std::move(recent));
    add_child(std::move(bar));
    add_child(std::make_unique<Hermes>());

    auto status = std::make_unique<Label>();
    status->set_name("Status");
    status->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // Top and bottom both hang on the lower screen edge, so the negative top margin makes a strip
    // STATUS_HEIGHT high along it, starting to the right of the pane.
    status->set_anchor(SIDE_TOP, 1);
    status->set_anchor(SIDE_BOTTOM, 1);
    status->set_anchor(SIDE_RIGHT, 1);
    status->set_margin(SIDE_LEFT, PANE_WIDTH + 4);
    status->set_margin(SIDE_TOP, -STATUS_HEIGHT);
    status->set_margin(SIDE_BOTTOM, 0);
    status_ = add_child(std::move(status));
    build_settings_panel();
    auto check = std::make_unique<CheckPanel>();
    check->set_position(Vector2(PANE_WIDTH + 8, BAR_HEIGHT + 4));
    check_panel_ = add_child(std::move(check));
}

void LdUi::on_check_pressed() { check_panel_->toggle(); }

void LdUi::on_korvo_pressed() {
    // The Korvo code comes from the clipboard, where a chat or a web page put it.
    LdMain* main = designer();
    SceneTree* tree = get_tree();
    if (main && tree) main->import_korvo(tree->service<GuiRoot>().get_clipboard());
}

// Each button carries its kind and material in its handler. The editor is looked up by name and
// type at every press, so a press does nothing while the designer has no such node.
void LdUi::add_polygon_button(const char* name, const char* text, PolygonKind kind, uint32_t material) {
    auto button = std::make_unique<Button>(text);
    button->set_name(name);
    button->set_focus_mode(FOCUS_NONE);
    Button* added = polygon_list_->add_child(std::move(button));
    added->connect("pressed", this, [this, kind, material](const Array&) {
        LdMain* main = designer();
        auto* editor = main ? dynamic_cast<PolygonEditor*>(main->get_node_or_null("PolygonEditor")) : nullptr;
        if (!editor) return;
        editor->create_kind = kind;
        editor->create_material = material;
        editor->start_polygon_creation();
    });
}

// Each row is named after its field and holds a LineEdit named Edit. refresh_settings finds the
// fields by that path, such as "Fields/Music/Edit", and passes over a missing one without a
// message, so a name changed here must change there too.
void LdUi::build_settings_panel() {
    auto panel = std::make_unique<PanelContainer>();
    panel->set_name("LevelSettings");
    panel->set_position(Vector2(PANE_WIDTH + 8, BAR_HEIGHT + 4));
    auto box = std::make_unique<VBoxContainer>();
    box->set_name("Fields");
    struct Field {
        const char* name;
        const char* label;
    };
    for (Field f : {Field{"Name", "Name"}, Field{"Author", "Author"}, Field{"Background", "Background"},
                    Field{"Music", "Music"}, Field{"Script", "Script"}}) {
        auto row = std::make_unique<HBoxContainer>();
        row->set_name(f.name);
        auto label = std::make_unique<Label>();
        label->set_text(f.label);
        label->set_custom_minimum_size(Vector2(56, 0));
        row->add_child(std::move(label));
        auto edit = std::make_unique<LineEdit>();
        edit->set_name("Edit");
        edit->set_custom_minimum_size(Vector2(140, 0));
        LineEdit* added = row->add_child(std::move(edit));
        // The handler outlives the loop, so it keeps its own copy. As a std::string it is also
        // compared by its text below, where two char pointers would be compared by address.
        std::string key = f.name;
        added->connect("text_changed", this, [this, key](const Array& a) {
            LdMain* main = designer();
            if (!main || a.empty()) return;
            std::string text = a[0].as_string();
            if (key == "Name") {
                main->settings.name = text;
            } else if (key == "Author") {
                main->settings.author = text;
            } else if (key == "Script") {
                // Script, Background and Music go through set with a key, while name and author
                // are plain members. The last branch takes whatever is left, so a further field
                // needs a branch of its own or it would overwrite the music.
                main->settings.set(LevelSettings::SCRIPT, text);
            } else {
                main->settings.set(key == "Background" ? LevelSettings::BACKGROUND : LevelSettings::MUSIC, text);
            }
            // Typing into one field is one undo step.
            main->set_merge_key("settings:" + key);
            main->note_input();
        });
        if (key == "Script") {
            // Enter on the name of a saved script puts the script itself in the level.
            added->connect("text_entered", this, [this, added](const Array& a) {
                LdMain* main = designer();
                std::string error;
                // An empty result leaves the setting as it was typed, with the error logged if
                // there is one. Otherwise the returned text replaces the name both in the settings
                // and in the field, so the two agree.
                const std::string doc = LevelScript::attachment(a.empty() ? "" : a[0].as_string(), error);
                if (!error.empty()) log_error("LdUi: " + error);
                if (!main || doc.empty()) return;
                main->settings.set(LevelSettings::SCRIPT, doc);
                added->set_text(doc);
                main->note_input();
            });
        }
        box->add_child(std::move(row));
    }
    panel->add_child(std::move(box));
    settings_panel_ = add_child(std::move(panel));
    settings_panel_->hide();
}

void LdUi::refresh_settings() {
    LdMain* main = designer();
    if (!main || !settings_panel_) return;
    auto put = [&](const char* row, const std::string& text) {
        auto* edit = dynamic_cast<LineEdit*>(settings_panel_->get_node_or_null(std::string("Fields/") + row + "/Edit"));
        // This runs every frame while the panel is open, so only a field whose text differs is
        // written.
        if (edit && edit->get_text() != text) edit->set_text(text);
    };
    put("Name", main->settings.name);
    put("Author", main->settings.author);
    put("Background", main->settings.get(LevelSettings::BACKGROUND));
    put("Music", main->settings.get(LevelSettings::MUSIC));
    put("Script", main->settings.get(LevelSettings::SCRIPT));
}

void LdUi::on_settings_pressed() {
    // Refreshed before the panel appears, since _process leaves a hidden panel alone and its
    // fields may be out of date.
    refresh_settings();
    settings_panel_->set_visible(!settings_panel_->is_visible());
}

void LdUi::on_new_pressed() {
    LdMain* main = designer();
    if (auto* shortcuts = main ? dynamic_cast<DesignerShortcuts*>(main->get_node_or_null("Shortcuts")) : nullptr)
        shortcuts->request_new_level();
}

void LdUi::on_undo_pressed() {
    if (LdMain* main = designer()) main->undo();
}

void LdUi::on_redo_pressed() {
    if (LdMain* main = designer()) main->redo();
}

void LdUi::on_code_pressed() {
    if (LdMain* main = designer()) main->copy_level_code();
}

void LdUi::set_status(const std::string& text) {
    if (status_) status_->set_text(text);
}

std::string LdUi::get_status() const { return status_ ? status_->get_text() : std::string(); }

void LdUi::bind(ClassBinder<LdUi>& b) {
    b.method("fill_grid", &LdUi::fill_grid)
        .method("on_file_pressed", &LdUi::on_file_pressed)
        .method("on_open_pressed", &LdUi::on_open_pressed)
        .method("on_start_pressed", &LdUi::on_start_pressed)
        .method("on_mode_pressed", &LdUi::on_mode_pressed);
}

// Null when no designer is found; the callers test for it before use.
LdMain* LdUi::designer() const { return LdMain::of(*this); }

// The dialogs are siblings of this control, hence the path through the parent. Null when the node
// is missing or is not a FileDialog.
FileDialog* LdUi::dialog(const char* name) const {
    return dynamic_cast<FileDialog*>(get_node_or_null(std::string("../") + name));
}

// Prepares the two dialogs once the siblings can be reached. A filter the dialog already has is
// kept, and a missing dialog is skipped without stopping the other.
void LdUi::_ready() {
    for (const char* name : {"SaveDialog", "OpenDialog"}) {
        FileDialog* d = dialog(name);
        if (!d) continue;
        d->set_mode(std::string_view(name) == "SaveDialog" ? FileDialog::MODE_SAVE_FILE : FileDialog::MODE_OPEN_FILE);
        if (d->get_filters().empty()) d->add_filter(LEVEL_FILTER);
        d->hide();
        // The handler keeps this flag by value to tell saving from opening, as both dialogs share
        // the same code.
        bool save = std::string_view(name) == "SaveDialog";
        d->connect("file_selected", this, [this, save](const Array& a) {
            LdMain* main = designer();
            if (!main || a.empty()) return;
            if (save) {
                main->save_level(a[0].as_string());
            } else {
                main->open_level(a[0].as_string());
            }
        });
    }
}

// Cuts the middle out of a large picture instead of shrinking it. If ICON_SIZE were 32, a picture
// of 100 by 20 would give a cut of 32 by 20 taken from (34, 0). The pixels go into a new image, so
// the cached texture keeps its full size. A texture without an image is returned as it is.
std::shared_ptr<Texture> LdUi::icon_for(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->get_image()) return texture;
    const Image& full = *texture->get_image();
    int w = std::min(full.get_width(), ICON_SIZE);
    int h = std::min(full.get_height(), ICON_SIZE);
    auto cut = std::make_shared<Image>(w, h);
    cut->blit(full, Vector2i{(full.get_width() - w) / 2, (full.get_height() - h) / 2}, Vector2i{w, h}, Vector2i{0, 0});
    return Texture::from_image(cut);
}

// Rebuilds the list from the catalogue, with one button for each id that has textures. The old
// buttons are destroyed, so anything that remembers one must do so by instance id, as
// last_focused_item_ does.
void LdUi::fill_grid() {
    LdMain* main = designer();
    if (!main) return;
    // The loop walks a copy of the child list because remove_child changes the original. It hands
    // back ownership, and the button dies with gone at the end of each pass.
    for (Node* child : std::vector<Node*>(grid_->get_children())) std::unique_ptr<Node> gone = grid_->remove_child(child);
    const ItemCatalogue& catalogue = main->catalogue;
    for (size_t id = 0; id < catalogue.item_textures.size(); ++id) {
        // Ids are positions in this vector, so an empty slot is skipped without renumbering the
        // items after it.
        if (!catalogue.item_textures[id]) continue;
        int item_id = int(id);
        std::string path = catalogue.texture(item_id, ItemCatalogue::LIST);
        if (path.empty()) path = catalogue.texture(item_id, ItemCatalogue::PLACED);
        auto button = std::make_unique<Button>();
        button->set_name("Item" + std::to_string(item_id));
        button->set_focus_mode(FOCUS_ALL);
        button->set_custom_minimum_size(Vector2(ICON_SIZE, ICON_SIZE));
        // filter_items and first_shown_item read the id back from here, and pass over a button
        // without it.
        button->set_meta("item_id", Variant(item_id));
        if (!path.empty()) {
            std::string error;
            if (auto texture = ResourceCache::get().load_as<Texture>(path, &error)) {
                button->set_icon(icon_for(texture));
            } else {
                // A picture that fails to load costs only the icon; the button is still added and
                // can be pressed.
                log_error("LdUi::fill_grid: " + error);
            }
        }
        Button* added = grid_->add_child(std::move(button));
        added->connect("pressed", this, [this, item_id](const Array&) { place_from_list(item_id); });
        // Copied into the handler below. items is read with the same id without a bounds check, so
        // it must be at least as long as item_textures.
        std::string name = catalogue.items[id] ? catalogue.items[id]->name : std::string();
        added->connect("mouse_entered", this, [this, name](const Array&) {
            if (LdMain* m = designer()) m->show_status(name);
        });
    }
    // The new buttons know nothing of the search, so the current text is applied again. This also
    // puts the list back at its top.
    filter_items(search_ ? search_->get_text() : std::string());
    refresh_recent();
}

// Starts placing an item and moves it to the front of the recent row. If it cannot be placed, a
// choice made with the keys leaves the focus in the list, so the next item can be tried at once.
void LdUi::place_from_list(int item_id) {
    LdMain* m = designer();
    SceneTree* tree = get_tree();
    Control* focus = tree ? tree->service<GuiRoot>().get_focus_owner() : nullptr;
    // Focus held outside the item list, for example in a text field, is not this method's to
    // release.
    if (focus && focus->get_parent() != grid_) focus = nullptr;
    // A click leaves the keys with the canvas (the arrows move the view again) whatever it chose.
    if (focus && !keys_lead_) focus->release_focus();
    // An item without a "Placed" texture has nothing to show while placed.
    if (!m || m->catalogue.texture(item_id, ItemCatalogue::PLACED).empty()) return;
    // The keys leave the list for the canvas, where the cursor places the item.
    if (focus) {
        // Remembered so that focus_item_list can return to this item. A click gets here too: its
        // focus was released above, but the pointer is still set.
        last_focused_item_ = focus->get_instance_id();
        focus->release_focus();
    }
    m->place_item(item_id);
    if (CanvasCursor* cursor = m->get_cursor()) {
        // After a key choice the cursor has to be awake to place the item from the keyboard; after
        // a click the mouse does that and the cursor sleeps.
        if (keys_lead_) {
            cursor->wake();
        } else {
            cursor->sleep();
        }
    }
    // A reference into the session, so the change is kept there and not in this control. Taking
    // the id out before putting it in front avoids duplicates: choosing 9 from 7, 3, 9 gives 9, 7,
    // 3, and a new 5 gives 5, 7, 3, 9, cut to RECENT_COUNT.
    std::vector<int>& recent = m->session().recent_items;
    recent.erase(std::remove(recent.begin(), recent.end(), item_id), recent.end());
    recent.insert(recent.begin(), item_id);
    if (recent.size() > RECENT_COUNT) recent.resize(RECENT_COUNT);
    refresh_recent();
}

void LdUi::filter_items(const std::string& text) {
    LdMain* main = designer();
    if (!main) return;
    auto lower = [](std::string t) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::string wanted = lower(text);
    for (Node* child : grid_->get_children()) {
        auto* button = dynamic_cast<Button*>(child);
        if (!button || !button->has_meta("item_id")) continue;
        const CatalogueItem* entry = main->catalogue.item(int(button->get_meta("item_id").as_int()));
        // Empty text shows every item, even one without a catalogue entry; any other text hides
        // such an item, as it has no name to match.
        button->set_visible(wanted.empty() || (entry && lower(entry->name).find(wanted) != std::string::npos));
    }
    // A filtered list starts at its top.
    grid_->set_position(Vector2(grid_->get_position().x, grid_->get_position().x));
}

// Rebuilds the row from the session's list, newest first, in the same way as fill_grid. A picture
// that cannot be loaded leaves a button without an icon, and here nothing is logged.
void LdUi::refresh_recent() {
    LdMain* main = designer();
    if (!main || !recent_) return;
    for (Node* child : std::vector<Node*>(recent_->get_children())) std::unique_ptr<Node> gone = recent_->remove_child(child);
    for (int item_id : main->session().recent_items) {
        auto button = std::make_unique<Button>();
        button->set_name("Recent" + std::to_string(item_id));
        button->set_focus_mode(FOCUS_NONE);
        button->set_custom_minimum_size(Vector2(BAR_HEIGHT - 4, BAR_HEIGHT - 4));
        std::string path = main->catalogue.texture(item_id, ItemCatalogue::LIST);
        if (path.empty()) path = main->catalogue.texture(item_id, ItemCatalogue::PLACED);
        if (auto texture = path.empty() ? nullptr : ResourceCache::get().load_as<Texture>(path)) button->set_icon(icon_for(texture));
        Button* added = recent_->add_child(std::move(button));
        added->connect("pressed", this, [this, item_id](const Array&) { place_from_list(item_id); });
    }
}

void LdUi::popup(FileDialog& d) {
    // The first time, start in the player's own levels folder rather than wherever the game runs.
    if (!d.has_meta("levels_dir_set")) {
        // Marked before the attempt, so a failure is not tried again, and later popups leave the
        // dialog in the folder the player last went to.
        d.set_meta("levels_dir_set", Variant(true));
        std::string error;
        if (make_dirs(LEVELS_DIR, &error)) {
            if (std::optional<std::string> dir = globalize_path(LEVELS_DIR, PathAccess::write, &error))
                d.set_current_dir(*dir);
        } else {
            log_warning("LdUi: " + error);
        }
    }
    d.popup_centered_ratio(0.75);
}

// Goes by grid order, which is ascending id order because fill_grid adds the buttons that way.
// Returns -1 when the search has hidden every item.
int LdUi::first_shown_item() const {
    for (Node* child : grid_->get_children()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button && button->is_visible() && button->has_meta("item_id"))
            return int(button->get_meta("item_id").as_int());
    }
    return -1;
}

void LdUi::focus_item_list() {
    // With the polygon list showing, the lists are swapped first, since a hidden button is no use
    // as a focus.
    if (!grid_->is_visible_in_tree()) on_mode_pressed();
    // The id finds nothing once fill_grid has destroyed that button, and the search may have
    // hidden it since. In either case the first visible item takes the focus instead.
    auto* last = ObjectDB::get_as<Button>(last_focused_item_);
    if (last && last->get_parent() == grid_ && last->is_visible()) {
        last->grab_focus();
        return;
    }
    for (Node* child : grid_->get_children()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button && button->is_visible()) {
            button->grab_focus();
            return;
        }
    }
}

// Moves the list just far enough to show the focused item whole, with the margin kept. In a pane
// 200 high with a margin of 6, an item from 306 to 326 passes the limit of 194, so the list moves
// by -132. As this runs every frame, a focused item is brought back into view after any other
// scrolling.
void LdUi::show_focused_item() {
    SceneTree* tree = get_tree();
    Control* focus = tree ? tree->service<GuiRoot>().get_focus_owner() : nullptr;
    if (!focus || focus->get_parent() != grid_) return;
    last_focused_item_ = focus->get_instance_id();
    real_t rest = grid_->get_position().x;
    real_t top = grid_->get_position().y + focus->get_position().y;
    real_t bottom = top + focus->get_size().y;
    real_t shift = 0;
    if (top < rest) shift = rest - top;
    if (bottom > item_pane_->get_size().y - rest) shift = item_pane_->get_size().y - rest - bottom;
    if (shift != 0) {
        real_t y = std::clamp(grid_->get_position().y + shift, lowest_list_top(), rest);
        grid_->set_position(Vector2(rest, y));
    }
}

// Runs act at once when nothing is unsaved, and otherwise only if the player picks the Go choice.
// act may thus run long after this returns, so it must not capture locals by reference.
void LdUi::unless_unsaved(const std::string& name, const std::string& question, const std::string& go_text,
                          std::function<void()> act) {
    LdMain* main = designer();
    if (!main) return;
    // Has to come before is_dirty is asked, so that the answer takes in a change recorded only
    // now.
    main->record_change();
    Node* layer = get_parent();
    // Without a parent there is nowhere to put the prompt, so act runs without a question.
    if (!main->session().is_dirty() || !layer) {
        act();
        return;
    }
    DesignerPrompt::ask(*layer, name, question, "", {{"Go", go_text, std::move(act)}, {"Stay", "Cancel", nullptr}});
}

void LdUi::on_exit_pressed() {
    unless_unsaved("LeavePrompt", "The level has unsaved changes. Leave the designer without saving them?",
                   "Leave without saving", [this]() {
                       if (SceneTree* tree = get_tree()) tree->change_scene(TITLE_SCENE);
                   });
}

void LdUi::on_file_pressed() {
    FileDialog* d = dialog("SaveDialog");
    if (!d) return;
    popup(*d);
    // Save as starts from the level's own name, so Enter alone writes it again (after asking).
    LdMain* main = designer();
    std::string file = main ? main->session().file_path : std::string();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // string. For "levels/cave" the slash is at 6, so the name starts at 7 and "cave" is left.
    d->set_current_file(file.empty() ? std::string() : file.substr(file.find_last_of('/') + 1));
}

void LdUi::on_open_pressed() {
    // An opened level joins what is on the canvas; over unsaved changes, ask first.
    unless_unsaved("OpenPrompt", "The level has unsaved changes. Open another level anyway?", "Open anyway", [this]() {
        if (FileDialog* d = dialog("OpenDialog")) popup(*d);
    });
}

void LdUi::on_start_pressed() {
    // The interface is freed by test play: leave the button's handler before that happens.
    LdMain* main = designer();
    // Captures main and not this, so the call uses nothing of the interface that test play frees.
    if (main) main->call_deferred([main]() { main->start_test_play(); });
}

void LdUi::on_mode_pressed() {
    bool items_shown = grid_->is_visible();
    grid_->set_visible(!items_shown);
    polygon_list_->set_visible(items_shown);
}

// The smallest y the grid may have, reached when the list is scrolled to its end. With a pane of
// 200, a margin of 6 and a list of 500 it is 200 - 6 - 500 = -306.
real_t LdUi::lowest_list_top() const {
    // The list's laid-out height, so the last row shows whole whatever the buttons' padding;
    // at the bottom the list keeps the same margin below it as above it at rest.
    real_t rest = grid_->get_position().x;
    real_t content = std::max(grid_->get_size().y, grid_->get_combined_minimum_size().y);
    // A list shorter than the pane would give a y below its resting place; min holds it at rest,
    // so it cannot scroll. It also keeps this result no greater than rest, which the callers'
    // std::clamp needs to have defined behaviour.
    return std::min(rest, item_pane_->get_size().y - rest - content);
}

// Positive notches go down the list, which means moving the grid up, hence the minus. Both ends
// are clamped, and part of a notch is allowed.
void LdUi::scroll_items(real_t notches) {
    real_t rest = grid_->get_position().x;
    real_t top = std::clamp(grid_->get_position().y - SCROLL_SPEED * notches, lowest_list_top(), rest);
    grid_->set_position(Vector2(rest, top));
}

void LdUi::scroll_items_to(real_t fraction) {
    real_t rest = grid_->get_position().x;
    // Runs from rest at 0 to the lowest top at 1: between 6 and -306, a fraction of 0.5 gives
    // -150. The result is rounded to a whole pixel.
    real_t top = rest + (lowest_list_top() - rest) * std::clamp(fraction, real_t(0), real_t(1));
    grid_->set_position(Vector2(rest, std::round(top)));
}

void LdUi::_process(double /*delta*/) {
    // Comes before the scroll bar, so the thumb already shows the place the list was moved to in
    // this frame.
    show_focused_item();
    update_scroll_bar();
    // The panel follows undo, redo and loads, but never fights the field being typed in.
    if (settings_panel_ && settings_panel_->is_visible() && !TextFocus::is_typing(*this)) refresh_settings();
}

void LdUi::update_scroll_bar() {
    // The bar belongs to the item list; the polygon list does not scroll.
    scroll_bar_->set_visible(grid_->is_visible());
    real_t content = std::max(grid_->get_size().y, grid_->get_combined_minimum_size().y);
    real_t visible = item_pane_->get_size().y;
    real_t region = scroll_bar_->get_size().y;
    // With no content or no bar height there is nothing to measure, so the last thumb stays.
    if (content * region == 0) return;
    // The list rests with its top at the grid's margin; measured from there the view runs
    // from 0 (top) to 1 (bottom).
    real_t rest = grid_->get_position().x;
    real_t range = rest - lowest_list_top();
    real_t position = range > 0 ? std::clamp((rest - grid_->get_position().y) / range, real_t(0), real_t(1)) : 0;
    // The thumb takes the share of the bar that the pane shows of the list with both margins. With
    // a pane of 200, a list of 488, a margin of 6 and a bar of 180 it is 200 / 500 * 180 = 72.
    // Halfway down, its top is (180 - 72) * 0.5 = 54. A short list would give more than the bar,
    // hence the min.
    real_t thumb = std::min(visible / (content + 2 * rest) * region, region);
    scroll_bar_->set_thumb((region - thumb) * position, thumb);
}

void LdUi::_input(InputEvent& event) {
    LdMain* main = designer();
    // Noted before any early return, so it holds even while a dialog is open. Mouse motion does
    // not count, or a nudge of the mouse would undo a choice made with the keys.
    if (event.is_key() || event.is_mouse_button()) keys_lead_ = event.is_key();
    if (!main || main->dialog_shown()) return;
    SceneTree* tree = get_tree();
    Control* focus = tree ? tree->service<GuiRoot>().get_focus_owner() : nullptr;
    bool in_list = focus && focus->get_parent() == grid_;
    // Repeats of a held key are left out, so these shortcuts act once per press, and typing in a
    // field keeps its own Tab and Escape.
    if (event.is_key() && event.is_pressed() && !event.is_echo() && !TextFocus::is_typing(*this)) {
        bool idle = main->get_editor_state() == EditorState::IDLE || main->get_editor_state() == EditorState::PLACING;
        // Tab enters the list only when no control has the focus and the canvas is idle or
        // placing; otherwise it goes on to whoever else handles it.
        if (event.keycode == Key::Tab && !event.modifiers.any() && !focus && idle && !main->in_level) {
            focus_item_list();
            event.handled = true;
            return;
        }
        if (event.keycode == Key::Escape && in_list) {
            focus->release_focus();
            event.handled = true;
            return;
        }
        if (event.keycode == Key::F && event.modifiers.ctrl && !event.modifiers.shift && search_) {
            search_->grab_focus();
            event.handled = true;
            return;
        }
    }
    if (event.is_key() && event.pressed && grid_->is_visible_in_tree() && !TextFocus::is_typing(*this)) {
        // Page Up and Page Down a screenful, Home and End to the ends of the list.
        real_t page = std::max<real_t>(1, std::floor(item_pane_->get_size().y / SCROLL_SPEED) - 2);
        switch (event.keycode) {
            case Key::PageDown: scroll_items(page); break;
            case Key::PageUp: scroll_items(-page); break;
            case Key::Home: scroll_items_to(0); break;
            case Key::End: scroll_items_to(1); break;
            // Other keys leave here unhandled, so they still reach the rest of the designer.
            // Repeats do count in this block, so holding Page Down keeps scrolling.
            default: return;
        }
        event.handled = true;
        return;
    }
    if (!event.is_mouse_button() || !event.is_pressed()) return;
    if (event.button_index != MouseButton::WheelDown && event.button_index != MouseButton::WheelUp) return;
    if (!tree || !item_pane_->is_visible_in_tree()) return;
    real_t scale = real_t(tree->service<GuiRoot>().get_ui_scale());
    // The pointer comes in window pixels while the rectangle is in interface units, so at a scale
    // of 2 a pointer at 300 is tested as 150.
    if (!item_pane_->get_global_rect().has_point(event.position / scale)) return;
    // A factor of 0 means the event gives no amount, and it counts as one full notch.
    real_t factor = event.factor == 0 ? 1 : event.factor;
    scroll_items(event.button_index == MouseButton::WheelDown ? factor : -factor);
    event.handled = true;
}

}  // namespace pello
