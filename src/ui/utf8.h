#pragma once

#include <string>
#include <string_view>

namespace ui {

// Character (code point) counts and slices of UTF-8 text, for selections
// counted in characters. (Local helpers until the common text helpers land.)
int Utf8Length(std::string_view s);
// Byte offset of character `index` (clamped to the end).
size_t Utf8Offset(std::string_view s, int index);
std::string Utf8Mid(std::string_view s, int start, int length);

}  // namespace ui
