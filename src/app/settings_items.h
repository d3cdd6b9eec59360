#pragma once

// The 152 items of the settings line as data: what each holds, how it is
// written and read back, when the start-up applies it, what it starts as when
// the file does not deliver it, and what an exact "0" is replaced by.

#include <array>
#include <string_view>

#include "app/settings_line.h"

namespace app {

// How SetDat writes an item.
enum class WrittenAs {
  Number,     // plain decimal ("3", "0.85")
  Text,       // the text unchanged
  Check,      // "True" / "False"
  Colour,     // decimal 0x00BBGGRR
  Size,       // font size in points ("14.25")
  Name,       // font name
  Date,       // short date with "-"
  LabelText,  // a counter label's caption
};

// How the start-up reads an item back.
enum class ReadWay {
  Text,
  Number,
  Rounded,  // number rounded to a 32-bit integer
  Size,
  Colour,
  Check,
  Date,
};

// When the start-up applies an item.
enum class ApplyStage {
  WhileReading,  // as soon as the line is read (the sentence-view English font, the slots)
  FirstGroup,    // play flow, fonts, colours, read counts
  SecondGroup,   // display, engine, statistics, colours
  AfterLesson,   // once the lesson is loaded
};

// What an exact "0" means for the item.
enum class ZeroMeaning {
  Value,      // an ordinary value
  Replaced,   // replaced by zeroText
  NotSet,     // "not set": the feature that reads it decides (window rectangle, notice)
  Today,      // the first-use date: today
  FromScreen  // the page zoom: chosen from the screen size
};

struct SettingsItem {
  int item;
  std::string_view holds;  // the variable, control property or menu check mark
  WrittenAs written;
  ReadWay way;
  ApplyStage stage;
  std::string_view startText;  // the written form of the start value
  ZeroMeaning zero = ZeroMeaning::Value;
  std::string_view zeroText = {};
};

// Items 1 to 152 at their own index (index 0 unused).
const std::array<SettingsItem, kSettingsItemCount + 1>& SettingsItems();

// The slot number of an item (111 -> 1 ... 152 -> 42), 0 for the other items.
constexpr int SlotOfItem(int item) { return item >= 111 && item <= 152 ? item - 110 : 0; }
constexpr int ItemOfSlot(int slot) { return slot >= 1 && slot <= 42 ? slot + 110 : 0; }

}  // namespace app
