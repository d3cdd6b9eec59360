#pragma once

// The values behind the items of the reading menus: read counts, the word
// repeats and word pauses of word browse. The pause codes of the "间隔时间"
// groups are those of sentence/pause_interval.h.

#include <array>

namespace menus {

// "不朗读", "1次", "2次", "3次", "5次", "8次", "10次", "20次".
inline constexpr std::array<long, 8> kReadCounts{0, 1, 2, 3, 5, 8, 10, 20};
// The word repeats of word browse: "1次" to "20次" (no "不朗读").
inline constexpr std::array<long, 7> kWordRepeats{1, 2, 3, 5, 8, 10, 20};
// The word pauses of word browse, ms: "无间隔" (10 ms) to "60秒".
inline constexpr std::array<long, 9> kWordPauses{10,    1000,  2000,  3000, 5000,
                                                 10000, 20000, 30000, 60000};

}  // namespace menus
