#pragma once
// The GBK tables, written at build time by tools/gbk-table from iconv's code
// page 936 into a source file of the build tree.

#include <cstdint>

#include "common/gbk.h"

namespace common::gbk_table {

// The character of each pair of bytes, in the places of kGbkPairIndex.
extern const std::uint32_t kPairs[GbkPairIndex::kEntries];
// The byte 0x80 alone; 0 when code page 936 has no character for it.
extern const std::uint32_t kSingle80;
// The GBK code of each code point below U+10000: a lead and a trail byte, a
// single byte below 0x100, 0 where GBK has none (and for ASCII). Of the
// codes of one character the first in code order wins, the single byte 0x80
// only when no pair has its character.
extern const std::uint16_t kCodes[0x10000];

}  // namespace common::gbk_table
