/*
 * Keeps one table of texts per locale, answers lookups with a fallback to the language and then to
 * the key, and tells listeners when the locale changes. Locale codes are normalised on entry, so
 * tables, comparisons and lookups agree on one spelling. Loading runs from directory to file to
 * CSV text, and each valid table is merged over what is already stored.
 */
#include "engine/ui/translation_server.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/ui/csv_reader.h"

namespace pello {

// Everything after the first separator is upper case, so "zh_hant_tw" becomes "zh-HANT-TW". The
// casts to unsigned char are required because toupper and tolower are undefined for negative
// values.
std::string TranslationServer::normalize_locale(std::string_view locale) {
    std::string out;
    bool region = false;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            out += '-';
            region = true;
        } else {
            out += char(region ? std::toupper(static_cast<unsigned char>(c))
                               : std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

void TranslationServer::set_locale(std::string_view locale) {
    std::string code = normalize_locale(locale);
    if (code.empty()) {
        log_error("TranslationServer::set_locale: empty locale code");
        return;
    }
    // The comparison uses normalised codes, so setting "EN" while "en" is current notifies nobody.
    if (code == locale_) return;
    locale_ = code;
    // A listener may disconnect itself (or others) while we walk the list.
    std::vector<std::pair<int, LocaleCallback>> copy = callbacks_;
    for (auto& [handle, cb] : copy) {
        const int id = handle;
        bool live = std::any_of(callbacks_.begin(), callbacks_.end(), [id](const auto& p) { return p.first == id; });
        // Passes the current locale_, not the code of this call: if a listener sets another
        // locale, the remaining listeners here receive the newer one. Listeners added during the
        // walk wait for the next change.
        if (live) cb(locale_);
    }
}

// Expects an already normalised locale. The result points into the table, so callers copy it
// rather than keep it.
const std::string* TranslationServer::find(std::string_view key, const std::string& locale) const {
    auto t = tables_.find(locale);
    if (t == tables_.end()) return nullptr;
    auto e = t->second.find(std::string(key));
    return e == t->second.end() ? nullptr : &e->second;
}

std::string TranslationServer::translate_for(std::string_view key, std::string_view locale) const {
    std::string code = normalize_locale(locale);
    if (const std::string* s = find(key, code)) return *s;
    // Falls back one step, to the part before the first dash: "pt-BR" tries "pt", and "zh-HANT-TW"
    // tries "zh" without trying "zh-HANT".
    size_t dash = code.find('-');
    if (dash != std::string::npos) {
        if (const std::string* s = find(key, code.substr(0, dash))) return *s;
    }
    return std::string(key);
}

std::string TranslationServer::translate(std::string_view key) const { return translate_for(key, locale_); }

// Checks the exact locale only. With a text just under "pt", this is false for "pt-BR" although
// translate_for() would find it.
bool TranslationServer::has_translation(std::string_view key, std::string_view locale) const {
    return find(key, normalize_locale(locale)) != nullptr;
}

void TranslationServer::add_translation(std::string_view locale, std::string_view key, std::string_view text) {
    std::string code = normalize_locale(locale);
    // Must come before the next line, whose operator[] creates the table and would make the locale
    // look already known.
    if (!tables_.count(code)) locales_.push_back(code);
    tables_[code][std::string(key)] = std::string(text);
}

bool TranslationServer::parse_csv(std::string_view text, std::string_view source, std::string* error) {
    auto fail = [&](int line, const std::string& what) {
        if (error) *error = std::string(source) + ":" + std::to_string(line) + ": " + what;
        return false;
    };
    std::optional<std::vector<CsvReader::Row>> rows = CsvReader::parse(text, source, error);
    if (!rows) return false;
    if (rows->empty()) return fail(1, "no header row (expected \"key,en,...\")");
    const CsvReader::Row& header = rows->front();
    if (header.cells.size() < 2) return fail(header.line, "the header names no locale column");
    std::vector<std::string> columns;
    for (size_t i = 1; i < header.cells.size(); ++i) {
        // Normalising first makes "pt_BR" and "pt-BR" count as the same column and be refused as a
        // duplicate.
        std::string code = normalize_locale(header.cells[i]);
        if (code.empty()) return fail(header.line, "column " + std::to_string(i + 1) + " has no locale code");
        if (std::find(columns.begin(), columns.end(), code) != columns.end()) {
            return fail(header.line, "locale '" + code + "' has two columns");
        }
        columns.push_back(code);
    }
    // Check everything before adding anything, so a bad table leaves no half of itself.
    std::unordered_map<std::string, int> seen;
    for (size_t r = 1; r < rows->size(); ++r) {
        const CsvReader::Row& row = (*rows)[r];
        if (row.cells[0].empty()) return fail(row.line, "row has no key");
        // Only rows that are too long are refused; a shorter row simply leaves its last locales
        // without a text.
        if (row.cells.size() > header.cells.size()) {
            return fail(row.line, "row has " + std::to_string(row.cells.size()) + " cells, the header " +
                                      std::to_string(header.cells.size()));
        }
        // When the key is already present, emplace leaves the old entry alone and returns it, so
        // the message can name the line that gave it first.
        auto [it, fresh] = seen.emplace(row.cells[0], row.line);
        if (!fresh) {
            return fail(row.line, "key \"" + row.cells[0] + "\" already given on line " + std::to_string(it->second));
        }
    }
    for (size_t r = 1; r < rows->size(); ++r) {
        const CsvReader::Row& row = (*rows)[r];
        for (size_t c = 1; c < row.cells.size(); ++c) {
            // Column c of a row belongs to columns[c - 1], since the key column is not in that
            // list. Skipping empty cells keeps the fallback working and preserves a text from an
            // earlier table.
            if (!row.cells[c].empty()) add_translation(columns[c - 1], row.cells[0], row.cells[c]);
        }
    }
    return true;
}

bool TranslationServer::load_csv(std::string_view path, std::string* error) {
    std::optional<std::string> text = read_file(path, error);
    if (!text) return false;
    return parse_csv(*text, path, error);
}

int TranslationServer::load_directory(std::string_view dir) {
    std::string err;
    auto entries = list_dir(dir, &err);
    if (!entries) {
        log_error("TranslationServer::load_directory: " + err);
        return 0;
    }
    int loaded = 0;
    for (const DirEntry& e : *entries) {
        // The length test comes first because size() - 4 would wrap round for a shorter name. The
        // extension match is case-sensitive.
        if (e.is_dir || e.name.size() < 4 || e.name.substr(e.name.size() - 4) != ".csv") continue;
        std::string path = std::string(dir) + "/" + e.name;
        if (load_csv(path, &err)) {
            ++loaded;
        } else {
            log_error("TranslationServer::load_directory: " + err);
        }
    }
    return loaded;
}

int TranslationServer::connect_locale_changed(LocaleCallback callback) {
    // Handles count up from 1 and are not reused, so the check in set_locale() cannot take a new
    // listener for a removed one.
    int h = next_handle_++;
    callbacks_.emplace_back(h, std::move(callback));
    return h;
}

void TranslationServer::disconnect_locale_changed(int handle) {
    // An unknown handle removes nothing. Removal during a notification takes effect at once,
    // because set_locale() checks this list before each call.
    std::erase_if(callbacks_, [&](const auto& p) { return p.first == handle; });
}

}  // namespace pello
