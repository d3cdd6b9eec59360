#pragma once
// UTF-8 coding of single code points. Text inside the program is UTF-8; a
// byte that does not start a well-formed sequence counts as one character of
// its own, so that every scan over malformed text still moves forward.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// Length in bytes of the character that starts at s[i] (1 for a byte that
// does not start a well-formed sequence). i must be < s.size().
std::size_t Utf8CharLength(std::string_view s, std::size_t i);

// Decodes the character at s[i] and moves i past it. A malformed byte decodes
// as U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

// Appends the UTF-8 form of cp (U+FFFD for surrogates and values past U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// True when s is well-formed UTF-8 (no surrogates, no overlong forms).
bool IsValidUtf8(std::string_view s);

// Byte offset of the character with 1-based position pos1 (s.size() when pos1
// is past the end).
std::size_t ByteOffsetOfChar(std::string_view s, long pos1);

// Number of characters in s[0, byte_offset).
std::size_t CharCountBefore(std::string_view s, std::size_t byte_offset);

}  // namespace common
