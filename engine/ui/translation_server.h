#pragma once
// TranslationServer: the current locale and the translation of interface texts.
//
// Texts are looked up by key, and the key is the English text itself, so untranslated text
// (a missing row, an empty cell, an unknown locale) shows the key and the game is always
// readable. A locale with a region ("pt-BR", "en_GB") looks in its own column first, then in
// its language's ("pt", "en"); '_' and '-' are the same.
//
// Tables are CSV files (data/translations/*.csv): a header "key,en,es,..." naming one locale
// per column, then one row per key. One server per scene tree (a TreeService), so tests run
// side by side; the game's tree holds the one the options menu and the console change.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/tree_service.h"

namespace pello {

class TranslationServer : public TreeService {
public:
    using LocaleCallback = std::function<void(const std::string& locale)>;
    static constexpr std::string_view DEFAULT_LOCALE = "en";
    static constexpr std::string_view TABLE_DIR = "res://translations";

    const std::string& get_locale() const { return locale_; }
    // Notifies the listeners when the locale actually changes. An empty code is refused.
    void set_locale(std::string_view locale);

    // The text for `key` in the current locale, or `key` itself.
    std::string translate(std::string_view key) const;
    std::string translate_for(std::string_view key, std::string_view locale) const;
    bool has_translation(std::string_view key, std::string_view locale) const;

    void add_translation(std::string_view locale, std::string_view key, std::string_view text);
    // Merges a CSV table; false with `error` naming the file and line. A failed table adds
    // nothing.
    bool parse_csv(std::string_view text, std::string_view source, std::string* error);
    bool load_csv(std::string_view path, std::string* error);
    // Every .csv of `dir`, in name order; errors are logged and the other tables still load.
    // Returns the number of tables loaded.
    int load_directory(std::string_view dir = TABLE_DIR);
    // Locales that have at least one entry, in the order they were first seen.
    const std::vector<std::string>& get_loaded_locales() const { return locales_; }

    // Called after every change of locale; the handle removes it.
    int connect_locale_changed(LocaleCallback callback);
    void disconnect_locale_changed(int handle);

    // "pt_BR" -> "pt-BR"; "EN" -> "en".
    static std::string normalize_locale(std::string_view locale);

private:
    const std::string* find(std::string_view key, const std::string& locale) const;

    std::string locale_{DEFAULT_LOCALE};
    // locale -> key -> text
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables_;
    std::vector<std::string> locales_;
    std::vector<std::pair<int, LocaleCallback>> callbacks_;
    int next_handle_ = 1;
};

}  // namespace pello
