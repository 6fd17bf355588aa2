#pragma once
// UTF-8 helpers for interface text. Text is stored as UTF-8 everywhere (translations, scene
// files, the clipboard) and decoded to code points where it is measured, wrapped or edited.
// Malformed bytes decode to U+FFFD one byte at a time, so a broken file never loses the rest
// of a line.

#include <string>
#include <string_view>

namespace pello {

std::u32string utf8_decode(std::string_view text);
std::string utf8_encode(std::u32string_view text);
void utf8_append(std::string& out, char32_t c);

// Upper case for ASCII and Latin-1 letters (the six languages of the game); other characters
// are kept. 'ß' and 'ÿ' have no single upper-case letter in Latin-1 and stay as they are.
char32_t to_upper_latin1(char32_t c);
std::string utf8_to_upper(std::string_view text);

}  // namespace pello
