#pragma once
// LocaleSelect: the language selector, one item per locale the game ships ("English [en]"),
// numbered by its place in Singleton's list. Choosing one switches the locale, which every
// label picks up at once.
//
// The item shown at start is the current locale's: its exact code first, otherwise the
// item of the same language ("pt" shows Português [pt-BR], "en_GB" shows English [en]).

#include <string_view>

#include "engine/ui/option_button.h"

namespace pello {

class LocaleSelect : public OptionButton {
    PELLO_CLASS(LocaleSelect, OptionButton)
public:
    LocaleSelect();
    static void bind(ClassBinder<LocaleSelect>& b);

    // The item for `locale`, or -1 when the game has no such language.
    static int item_for_locale(std::string_view locale);

protected:
    void _ready() override;

private:
    void _on_item_selected(int index);
};

}  // namespace pello
