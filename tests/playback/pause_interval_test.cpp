// The sentence length and the pause each pause code gives.

#include "sentence/pause_interval.h"

#include <gtest/gtest.h>

#include <optional>

namespace sentence {
namespace {

TEST(PauseInterval, SentenceLengthInEitherUnit) {
  EXPECT_EQ(SentenceLengthMs(12.5, 15.3, false), 2800);       // not 2800.0000000000007
  EXPECT_EQ(SentenceLengthMs(12500, 15300, true), 2800);
  EXPECT_EQ(SentenceLengthMs(1.0, 26.2, false), 20000);       // capped
  EXPECT_EQ(SentenceLengthMs(0, 0, false), 0);
  EXPECT_EQ(SentenceLengthMs(5, 4.5, false), -500);           // no lower bound
}

TEST(PauseInterval, CodesGiveTheirIntervals) {
  struct Case {
    double code;
    double length;
    std::optional<ui::Millis> interval;
  } cases[] = {
      {10, 2800, 10},          {1000, 2800, 1000},      {3000.0, 2800, 3000},
      {60000, 2800, 60000},    {70000, 2800, 1400},     {80000, 2800, 2800},
      {90000, 2800, 4200},     {100000, 2800, 5600},    {110000, 2800, 8400},
      {110000, 20000, 60000},  {70000, 20000, 10000},   {70000, 2345, 1172},  // 1172.5
      {90000, 2345, 3518},  // 3517.5
      {0, 2800, std::nullopt}, {4000, 2800, std::nullopt},
      // A sentence without times still pauses, shortly; the fixed codes do
      // not depend on the length.
      {70000, 0, 10},          {110000, 0, 10},         {2000, 0, 2000},
      // An end before the start: the timer keeps its interval.
      {80000, -500, std::nullopt}, {1000, -500, 1000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PauseInterval(c.code, c.length), c.interval) << c.code << " at " << c.length;
}

TEST(PauseInterval, MenuItemsByValue) {
  EXPECT_EQ(PauseMenuItem(10), 0);
  EXPECT_EQ(PauseMenuItem(3000.0), 3);
  EXPECT_EQ(PauseMenuItem(60000), 8);
  EXPECT_EQ(PauseMenuItem(70000), 9);
  EXPECT_EQ(PauseMenuItem(110000), 13);
  EXPECT_EQ(PauseMenuItem(0), std::nullopt);
  EXPECT_EQ(PauseMenuItem(3000.5), std::nullopt);
}

TEST(PauseInterval, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(1172.5), 1172);
  EXPECT_EQ(RoundHalfEven(3517.5), 3518);
  EXPECT_EQ(RoundHalfEven(2.4999), 2);
  EXPECT_EQ(RoundHalfEven(2.5001), 3);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
}

}  // namespace
}  // namespace sentence
