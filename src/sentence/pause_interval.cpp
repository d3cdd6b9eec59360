/*
 * Maps the pause codes to menu positions and timer intervals through one table, so both lookups
 * share the same order. The caller measures the sentence with SentenceLengthMs first and passes
 * that length to PauseInterval, which needs it only for the multiples.
 */
#include "sentence/pause_interval.h"

#include <array>
#include <cmath>

#include "common/number.h"

namespace sentence {

namespace {

struct Code {
  double code;
  double fixed;   // the interval of a fixed code, ms
  double factor;  // the length multiple of a sentence-length code, else 0
};

// The position in this table is the menu item number, so reordering rows changes which item gets
// checked and what PauseCode returns.
constexpr std::array<Code, 14> kCodes{{{10, 10, 0},
                                       {1000, 1000, 0},
                                       {2000, 2000, 0},
                                       {3000, 3000, 0},
                                       {5000, 5000, 0},
                                       {10000, 10000, 0},
                                       {20000, 20000, 0},
                                       {30000, 30000, 0},
                                       {60000, 60000, 0},
                                       {70000, 0, 0.5},
                                       {80000, 0, 1.0},
                                       {90000, 0, 1.5},
                                       {100000, 0, 2.0},
                                       {110000, 0, 3.0}}};

constexpr double kLengthCap = 20000;
constexpr ui::Millis kShortestPause = 10;

}  // namespace

double RoundHalfEven(double x) {
  const double low = std::floor(x);
  const double rest = x - low;
  if (rest < 0.5) return low;
  if (rest > 0.5) return low + 1;
  // On an exact half, an even floor stays and an odd one goes up: 2.5 gives 2, 3.5 gives 4.
  return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

double SentenceLengthMs(double s1, double s2, bool timesInMs) {
  // Written with 15 significant digits and read back, as stored numbers are.
  double length = common::ParseNumber(common::NumberText(s2 - s1)).value_or(0);
  if (!timesInMs) length *= 1000;
  // The cap applies before any multiple: a 25 s sentence counts as 20000, so code 110000 gives
  // 60000 ms.
  return length > kLengthCap ? kLengthCap : length;
}

std::optional<int> PauseMenuItem(double code) {
  for (std::size_t i = 0; i < kCodes.size(); ++i)
    if (kCodes[i].code == code) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<long> PauseCode(int item) {
  // Tested while still signed, since a negative item cast to size_t would become a huge index.
  if (item < 0 || item >= static_cast<int>(kCodes.size())) return std::nullopt;
  return static_cast<long>(kCodes[static_cast<std::size_t>(item)].code);
}

std::optional<ui::Millis> PauseInterval(double code, double lengthMs) {
  const std::optional<int> item = PauseMenuItem(code);
  if (!item) return std::nullopt;
  const Code& c = kCodes[static_cast<std::size_t>(*item)];
  // A zero factor marks a fixed code, whose interval ignores lengthMs.
  if (c.factor == 0) return static_cast<ui::Millis>(c.fixed);
  const double ms = RoundHalfEven(lengthMs * c.factor);
  if (ms < 0) return std::nullopt;
  // A timer of interval 0 never fires: a sentence without times would stall.
  return ms == 0 ? kShortestPause : static_cast<ui::Millis>(ms);
}

}  // namespace sentence
