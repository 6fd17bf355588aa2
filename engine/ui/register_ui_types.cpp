/*
 * Makes the interface's types known to ClassDB and teaches a ResourceCache to open font files by
 * extension. One entry point registers the classes and then hands the shared cache to the second,
 * which can also be called alone to give another cache the same font loaders. Each loader forwards
 * the path and error slot to the font class's own load and returns the result as a Resource.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/core/class_db.h"
#include "engine/core/resource_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/center_container.h"
#include "engine/ui/check_box.h"
#include "engine/ui/file_dialog.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/item_list.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/pixel_font.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/style_box_texture.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/texture_button.h"
#include "engine/ui/theme.h"
#include "engine/ui/true_type_font.h"

namespace pello {

namespace {
// Size of a TrueType font loaded by path alone; themes that want another size load their own.
constexpr int DEFAULT_TTF_SIZE = 16;
}  // namespace

void register_ui_types() {
    ClassDB::register_class<Control>();
    ClassDB::register_class<Container>();
    ClassDB::register_class<Label>();
    ClassDB::register_class<RichTextLabel>();
    ClassDB::register_class<BaseButton>();
    ClassDB::register_class<Button>();
    ClassDB::register_class<CheckBox>();
    ClassDB::register_class<TextureButton>();
    ClassDB::register_class<OptionButton>();
    ClassDB::register_class<LineEdit>();
    ClassDB::register_class<TextEdit>();
    ClassDB::register_class<ItemList>();
    ClassDB::register_class<Panel>();
    ClassDB::register_class<PanelContainer>();
    ClassDB::register_class<BoxContainer>();
    ClassDB::register_class<HBoxContainer>();
    ClassDB::register_class<VBoxContainer>();
    ClassDB::register_class<GridContainer>();
    ClassDB::register_class<MarginContainer>();
    ClassDB::register_class<CenterContainer>();
    ClassDB::register_class<ScrollContainer>();
    ClassDB::register_class<FileDialog>();
    ClassDB::register_class<ButtonGroup>();
    ClassDB::register_class<Theme>();
    ClassDB::register_class<StyleBoxFlat>();
    ClassDB::register_class<StyleBoxTexture>();
    // Font goes in ahead of PixelFont, which declares it as its parent; keep that order when
    // adding a font kind.
    ClassDB::register_class<Font>();
    ClassDB::register_class<PixelFont>();
    ClassDB::register_class<TrueTypeFont>();
    register_ui_loaders(ResourceCache::get());
}

void register_ui_loaders(ResourceCache& cache) {
    // The pointer to PixelFont converts to a pointer to Resource, so a null from a failed load
    // stays null for the cache, with the reason left in error.
    cache.register_loader(".font", [](const std::string& path, std::string* error) -> std::shared_ptr<Resource> {
        return PixelFont::load(path, error);
    });
    // The loader receives just a path and an error slot, so the size has to be fixed here;
    // changing the constant resizes each .ttf opened through this loader.
    cache.register_loader(".ttf", [](const std::string& path, std::string* error) -> std::shared_ptr<Resource> {
        return TrueTypeFont::load(path, DEFAULT_TTF_SIZE, error);
    });
}

}  // namespace pello
