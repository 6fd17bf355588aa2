#pragma once
// LdUi: the designer's own interface ("LDUI" in the interface layer): the top bar (File to
// save, Open, Start for test play, Mode to switch between the item list and the polygon
// list) and the left pane with the item list, two columns of 32 x 32 buttons, one per
// catalogue item with textures, that place their item when pressed. The wheel over the pane
// moves the list by its top margin, as do Page Up, Page Down, Home and End; a thin bar on
// the pane's right edge shows where the view is, worked out every frame from that margin,
// and a press or drag on it moves the view there.
//
// The save and open dialogs are the interface layer's "SaveDialog" and "OpenDialog"; they
// are shown centred at 75 % of the window and hand the chosen path to the designer.
//
// Hovering an item's icon names it in the status line; the top bar's search field filters
// the list by name, and the last items placed sit beside it at hand.
//
// By keys: Tab (when nothing has the keyboard) puts the focus on the item list, where the
// arrow keys and Tab move it between the items (the list scrolls to keep it in sight) and
// Enter chooses one, to be placed with the keyboard cursor (CanvasCursor); Escape gives the
// keys back to the canvas. Ctrl+F goes to the search field, where Enter chooses the first item
// shown. F5 starts test play, Ctrl+Q (or Exit) leaves for the title.
//
// The top bar also holds New, Undo, Redo, Code (the whole level's code onto the clipboard)
// Level (the level settings panel: name, author, background, music), Check (the level
// checker's findings) and Korvo (imports the Korvo level code on the clipboard). The polygon list
// draws terrain of each material, water and camera areas. A status line along the bottom
// says what the last command did.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object_id.h"
#include "engine/ui/control.h"
#include "game/classes/serializers/level_settings.h"

namespace pello {

class BoxContainer;
class FileDialog;
class GridContainer;
class LdMain;
class LdScrollBar;
class Texture;

class LdUi : public Control {
    PELLO_CLASS(LdUi, Control)
public:
    // Side of an item button and of its icon, interface pixels.
    static constexpr int ICON_SIZE = 32;
    static constexpr int COLUMNS = 2;
    // Wheel step of the item pane, interface pixels per notch.
    static constexpr real_t SCROLL_SPEED = 9;
    static constexpr real_t PANE_WIDTH = 80;
    static constexpr real_t BAR_HEIGHT = 20;
    static constexpr real_t STATUS_HEIGHT = 14;
    // The scroll bar's column at the pane's right edge and its inset from the pane's ends.
    static constexpr real_t SCROLL_BAR_LEFT = 75;
    static constexpr real_t SCROLL_BAR_WIDTH = 3;
    static constexpr real_t SCROLL_BAR_INSET = 6;
    static constexpr const char* LEVEL_FILTER = "*.lvl ; Level files";
    static constexpr const char* LEVELS_DIR = "user://levels";
    static constexpr const char* TITLE_SCENE = "scenes/menus/title/title";

    LdUi();
    static void bind(ClassBinder<LdUi>& b);

    // Fills the item list from the catalogue.
    void fill_grid();
    // The centre region of at most 32 x 32 pixels of a texture, as a texture of its own.
    static std::shared_ptr<Texture> icon_for(const std::shared_ptr<Texture>& texture);
    // Rows of the item list for `entries` catalogue entries.
    static int rows_for(int entries) { return (entries + COLUMNS - 1) / COLUMNS; }

    void on_file_pressed();
    void on_open_pressed();
    void on_start_pressed();
    void on_mode_pressed();
    void on_settings_pressed();
    void on_new_pressed();
    void on_undo_pressed();
    void on_redo_pressed();
    void on_code_pressed();
    void on_check_pressed();
    // Exit: back to the title, asking first over unsaved changes.
    void on_exit_pressed();
    // The focus to the item list (the item last focused there, or the first one shown).
    void focus_item_list();
    // The first item the list shows (the search may hide some); -1 when none.
    int first_shown_item() const;
    // Places an item from the list or the recent row and keeps it among the recent ones.
    void place_from_list(int item_id);
    // Shows only the list's items whose names hold the text (any case).
    void filter_items(const std::string& text);
    void refresh_recent();
    static constexpr size_t RECENT_COUNT = 4;
    // Imports the Korvo level code on the clipboard.
    void on_korvo_pressed();
    class CheckPanel* get_check_panel() const { return check_panel_; }
    // The status line's text.
    void set_status(const std::string& text);
    std::string get_status() const;
    // The settings panel shows the designer's level settings (after an undo, a load).
    void refresh_settings();
    Control* get_settings_panel() const { return settings_panel_; }
    // Scrolls the item list by wheel notches (positive: down).
    void scroll_items(real_t notches);
    // Puts the view at a fraction of the list: 0 its top, 1 its bottom.
    void scroll_items_to(real_t fraction);
    // Puts the scroll bar's thumb where the list's top margin says the view is.
    void update_scroll_bar();

    GridContainer* get_grid() const { return grid_; }
    Control* get_polygon_list() const { return polygon_list_; }
    LdScrollBar* get_scroll_bar() const { return scroll_bar_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    // The wheel over the item pane scrolls the list; Page Up, Page Down, Home and End too.
    void _input(InputEvent& event) override;

private:
    LdMain* designer() const;
    FileDialog* dialog(const char* name) const;
    void popup(FileDialog& d);
    // Asks before `act` throws away unsaved changes (runs it at once when there are none).
    void unless_unsaved(const std::string& name, const std::string& question, const std::string& go_text,
                        std::function<void()> act);
    // Scrolls the list so the focused item shows whole.
    void show_focused_item();
    // The list's top margin with its last row at the bottom of the pane.
    real_t lowest_list_top() const;
    GridContainer* grid_ = nullptr;
    Control* item_pane_ = nullptr;
    Control* polygon_list_ = nullptr;
    LdScrollBar* scroll_bar_ = nullptr;
    Control* settings_panel_ = nullptr;
    class CheckPanel* check_panel_ = nullptr;
    class LineEdit* search_ = nullptr;
    Control* recent_ = nullptr;
    // The last key or button event was a key: a choice from the list is made by keys.
    bool keys_lead_ = false;
    ObjectId last_focused_item_;
    class Label* status_ = nullptr;
    void build_settings_panel();
    void add_polygon_button(const char* name, const char* text, PolygonKind kind, uint32_t material);
};

}  // namespace pello
