#pragma once

// The settings file SETTING\SetFile.dat and the two study lists: reading the
// line at start-up, taking and applying its items, and SetDat, which writes
// the whole line from the live values together with the study lists.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/settings_items.h"
#include "app/settings_line.h"

namespace app {

class App;

// How one item meets its target: apply takes the stored text (already read
// the item's way by the caller when it needs to be) and sets the target;
// compose gives the target's value in its written form.
struct ItemBinding {
  // Returns false when the text does not fit and the target was left alone.
  std::function<bool(const std::string& text)> apply;
  std::function<std::string()> compose;

  // Bindings for the usual kinds of target, each read its own way.
  static ItemBinding Check(std::function<bool()> get, std::function<void(bool)> set);
  static ItemBinding Size(std::function<float()> get, std::function<void(float)> set);
  static ItemBinding Colour(std::function<long()> get, std::function<void(long)> set);
  static ItemBinding Name(std::function<std::string()> get, std::function<void(std::string)> set);
};

class Settings {
 public:
  explicit Settings(App& app);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The settings step of the start-up: reads the file, finds its items,
  // applies the sentence-view English font (items 93 and 94), sets fwl and
  // copies items 111-152 into the slots TM1-TM42. A missing or unreadable
  // file delivers no item and shows no message.
  void ReadSettingsFile();

  // The text of item k as read at start-up (or last written by SetDat);
  // nothing when the line did not deliver it.
  const std::optional<std::string>& Item(int k) const { return line_.Item(k); }
  // Applies item k to its target the item's way, with its "0" rule; an item
  // that was not delivered, or whose text does not fit its way, leaves the
  // target as it is. Returns whether the target was set.
  bool ApplyItem(int k);
  // Applies every item of one stage, in item order.
  void ApplyItemsOf(ApplyStage stage);

  // Later parts bind the items whose targets they own (menu check marks,
  // fonts and colours of controls). Until an item is bound it keeps the text
  // it was read with, or its start value, and writes that back unchanged.
  void Bind(int k, ItemBinding binding);
  bool IsBound(int k) const;
  // The kept text of an item that no part has bound yet.
  const std::string& KeptText(int k) const { return kept_[static_cast<std::size_t>(k)]; }

  // Writes SetFile.dat, StudyData.dat and WordData.dat. Each file is
  // replaced whole or not at all; a file that cannot be written keeps its
  // old content and the failure is reported once, for all three, through
  // the reporter. Returns true when all three were written.
  bool SetDat();
  // The line SetDat composes from the live values (used by SetDat).
  std::string ComposeLine();

  // Reads the two study lists at start-up; a missing or unreadable list, or
  // one holding no "*", starts as the empty list "*".
  void ReadStudyLists();

  // Where SetDat's failure goes; unset, it is shown as a "提示" message box
  // through the program's dialogs.
  std::function<void(const std::string& message)> reportFailure;
  // The last failure SetDat reported, empty after a save that succeeded.
  const std::string& LastFailure() const { return lastFailure_; }

  // The screen size in pixels, for the page zoom when none is stored;
  // unset, the zoom keeps its value.
  std::function<std::optional<std::pair<long, long>>()> screenPixels;

  // The x position in twips before scaling at which the first word label of
  // the sentence views ends.
  long fwl = 0;
  // The date of the run that wrote the file, as read (item 80).
  std::string SavedLastDate;

 private:
  void BindDefaults();
  void Keep(int k);
  std::string ComposeItem(int k);

  App& app_;
  std::string boxText_;  // the line as read at start-up, then as last written
  SettingsLine line_;
  std::string lastFailure_;
  std::array<ItemBinding, kSettingsItemCount + 1> bindings_;
  std::array<bool, kSettingsItemCount + 1> bound_{};
  std::array<std::string, kSettingsItemCount + 1> kept_;
};

// The study lists: "*" followed by entries each ending in "*".
// The number of entries: the number of "*" minus one, 0 for a text with no "*".
long StudyListCount(const std::string& list);
// Appends key + "*" when "*" + key + "*" is not yet in the list; a key that
// is empty or holds "*" is refused. Returns whether the list grew.
bool StudyListAdd(std::string& list, const std::string& key);
// The key of a studied sentence: the course-tree node of the lesson followed
// at once by the sentence number.
std::string StudySentenceKey(long nodeIndex, long sentence);

}  // namespace app
