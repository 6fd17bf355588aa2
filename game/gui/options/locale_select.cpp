/*
 * Lists the game's locales, selects the one in force and passes a choice to the translation
 * server. An item's number is its position in Singleton::LOCALES, so the index from the signal
 * leads straight to the locale code; the list order must therefore not be changed here.
 */
#include "game/gui/options/locale_select.h"

#include <string>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/singleton.h"

namespace pello {

// Language names are written in their own language and never translated.
LocaleSelect::LocaleSelect() { set_auto_translate(false); }

void LocaleSelect::bind(ClassBinder<LocaleSelect>&) {}

int LocaleSelect::item_for_locale(std::string_view locale) { return Singleton::locale_index(locale); }

void LocaleSelect::_ready() {
    // Nothing else loads the tables yet; a language chosen here must have its texts.
    if (SceneTree* tree = get_tree()) {
        TranslationServer& translations = tree->service<TranslationServer>();
        // Tables that are already loaded are left as they are, so opening the page again does not
        // read the directory a second time.
        if (translations.get_loaded_locales().empty()) translations.load_directory();
    }
    clear();
    for (int i = 0; i < int(Singleton::LOCALES.size()); ++i) {
        const auto& [code, name] = Singleton::LOCALES[i];
        add_item(std::string(name) + " [" + code + "]", i);
    }
    // For a locale the game does not list this passes -1, which matches no item.
    if (SceneTree* tree = get_tree()) select(item_for_locale(tree->service<TranslationServer>().get_locale()));
    connect("item_selected", this, [this](const Array& args) {
        if (!args.empty()) _on_item_selected(int(args[0].as_int()));
    });
}

void LocaleSelect::_on_item_selected(int index) {
    SceneTree* tree = get_tree();
    if (!tree || index < 0 || index >= int(Singleton::LOCALES.size())) return;
    tree->service<TranslationServer>().set_locale(Singleton::LOCALES[index].first);
}

}  // namespace pello
