#pragma once
// The pause after a sentence: the sentence's length and the interval each
// pause code gives. A code is a fixed number of milliseconds (10 to 60000)
// or a multiple of the sentence length (70000 to 110000 for 0.5 to 3.0
// lengths); the same fourteen codes fill every mode's pause menu.

#include <optional>

#include "ui/scheduler.h"

namespace sentence {

// The sentence length in milliseconds from the start and end of its play
// range: the difference rounded to 15 significant digits (so 15.3 - 12.5 is
// 2.8), times 1000 when the times are in seconds, capped at 20000. No lower
// bound: a sentence without times gives 0, an end before the start a
// negative length.
double SentenceLengthMs(double s1, double s2, bool timesInMs);

// The item (0 to 13) of the pause menus that stands for `code`, compared by
// value (3000.0 is 3000); nothing for a code of no item.
std::optional<int> PauseMenuItem(double code);
// The code that item `item` (0 to 13) of the pause menus stands for;
// nothing outside the menu.
std::optional<long> PauseCode(int item);

// The pause-timer interval of `code` for a sentence of `lengthMs`. A length
// multiple is rounded to the nearest millisecond, a half to the even one; a
// multiple of 0 (a sentence without times) gives 10 ms, so that the sentence
// still repeats and moves on. Nothing
// when the code is unknown or the multiple is negative: the timer keeps the
// interval it has.
std::optional<ui::Millis> PauseInterval(double code, double lengthMs);

// Rounds to the nearest whole number, an exact half to the even neighbour.
double RoundHalfEven(double x);

}  // namespace sentence
