// es_first_settings PROGRAM_DIR: writes the settings file the program
// folder ships with, SETTING\SetFile.dat, so that a learner's first start
// reads aloud at once: every mode's read count 1 with a pause of a second,
// continuous play on, the textbook's first lesson open in the full text.
// Every switch and number the program reads holds what a first start does
// without the file: the Chinese read once after the English, the volumes by
// course with the players' start volumes kept for setting by hand, the pass
// mark 100, continuous play stopping at the lesson's end, each word of word
// browse read once.
//
// The program itself makes the file: the composition runs on fake outside
// services over a scratch copy of the program folder, the learner's choices
// are made through the menus, and the exit's settings writer writes the
// line. What belongs to one machine or one learner is then reset so the
// learner's own first start decides it: the start counter, the dates, the
// window rectangle and the page zoom.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/number.h"
#include "common/textdoc.h"
#include "program/headless.h"

namespace fs = std::filesystem;

namespace {

// The read-count and pause groups of the nine modes' menus; element 1 of
// each is "1次" and "1秒".
constexpr const char* kReadGroups[] = {"AllModeReadSet",   "SenModeReadSet",  "WriteModeReadSet",
                                       "ClickModeReadSet", "PenModeReadSet",  "OrderModeReadSet",
                                       "BackModeReadSet",  "MiniModeReadSet", "RecordModeReadSet"};
constexpr const char* kPauseGroups[] = {"AllReadTimeSet",   "SenReadTimeSet",  "WriteReadTimeSet",
                                        "ClickReadTimeSet", "PenReadTimeSet",  "OrderReadTimeSet",
                                        "BackReadTimeSet",  "MiniReadTimeSet", "RecordReadTimeSet"};

// Items left for the learner's own first start: the start counter (47), the
// date of the last run (80), the first-use date (87, "0": today), the
// window rectangle (TM19 to TM22) and the page zoom (TM29).
struct Reset {
  int item;
  const char* value;
};
constexpr Reset kResets[] = {{47, "0"},  {80, ""},   {87, "0"},  {129, "0"},
                             {130, "0"}, {131, "0"}, {132, "0"}, {139, "0"}};

bool WriteFirstSettings(const fs::path& programDir, std::string& error) {
  const fs::path scratch =
      fs::temp_directory_path() / ("es-first-settings-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  for (const char* dir : {"Book", "SETTING"}) {
    if (fs::exists(programDir / dir))
      fs::copy(programDir / dir, scratch / dir, fs::copy_options::recursive);
  }
  fs::remove(scratch / "SETTING" / "SetFile.dat");

  std::string line;
  {
    program::Headless run(scratch, {2026, 1, 1, 9, 0, 0, 0});
    program::Program& program = run.program;
    program.Start();
    menus::Form2& menu = program.app.form2();
    for (const char* group : kReadGroups) {
      if (menu.Has(group, 1)) menu.Item(group, 1).RaiseClick();
    }
    for (const char* group : kPauseGroups) {
      if (menu.Has(group, 1)) menu.Item(group, 1).RaiseClick();
    }
    // The video subtitles, English and Chinese, shown.
    for (const char* item : {"VideoSetEnglish", "VideoSetChinese"}) {
      if (menu.Has(item)) menu.Item(item).RaiseClick();
    }
    // The pass mark the scoring uses while none is chosen, 100, ticked in
    // both pass-mark menus; "停止播放", what continuous play does at the
    // lesson's end while no choice is ticked.
    if (menu.Has("WriteFraSet", 4)) menu.Item("WriteFraSet", 4).RaiseClick();
    if (menu.Has("ReadEnd", 0)) menu.Item("ReadEnd", 0).RaiseClick();
    // Each word of word browse read once ("1次"), as it is while none is
    // chosen.
    if (menu.Has("WordReadNumSet", 0)) menu.Item("WordReadNumSet", 0).RaiseClick();
    app::State& st = program.app.state;
    // The media player's engine, the full text without sentence numbers,
    // the dictation hints off, the first online dictionary.
    st.view.SoundEngineIndex = "2";
    st.reading.ShowSenIndex = "0";
    st.reading.AutoCueMode = "0";
    st.view.DicIndex = "0";
    // A video course opens at the smallest of the four video sizes.
    st.view.CurrentVideoSize = 1;
    auto& tm = st.slots.TM;
    // The voices' first entries at their normal rates; the batch import's
    // Chinese line above the English, as its window opens; the key-sentence
    // highlight on; listen and pick in its first style; the notice about
    // the lessons' voice files not shown yet.
    for (const int slot : {2, 3, 11, 12}) tm[slot] = "0";
    tm[5] = "1";
    tm[18] = "0";
    tm[25] = "1";
    tm[27] = "0";
    // Continuous play of the full text.
    tm[24] = "1";
    // The Chinese voice: one reading of each sentence, after the English as
    // the reading menu shows it ("关闭中文朗读"), its text not revealed.
    tm[13] = "1";
    tm[14] = "1";
    tm[23] = "0";
    // The volumes by course; the volumes set by hand start as the players
    // do, so that moving one slider leaves the other player as it was.
    tm[15] = "0";
    tm[16] = common::IntText(run.lessonPlayer.Volume());
    tm[17] = common::IntText(run.wordPlayer.Volume());
    program.app.state.mode.ModeIndex = 1;
    program.start.ExitCommand_Click();
    if (!common::LoadTextDocument(scratch / "SETTING" / "SetFile.dat", line)) {
      error = "the program wrote no settings file";
      fs::remove_all(scratch);
      return false;
    }
  }
  fs::remove_all(scratch);

  // The line holds 152 values, each closed by "/" ("/" inside a value is
  // written as "／", so every "/" is a separator).
  std::vector<std::string> items(1);
  std::string value;
  for (char ch : line) {
    if (ch == '/') {
      items.push_back(value);
      value.clear();
    } else {
      value += ch;
    }
  }
  if (items.size() != 153) {
    error = "the settings line has " + std::to_string(items.size() - 1) + " items";
    return false;
  }
  for (const Reset& r : kResets) items[static_cast<std::size_t>(r.item)] = r.value;
  std::string out;
  for (std::size_t k = 1; k < items.size(); ++k) out += items[k] + "/";
  if (!common::SaveTextDocument(programDir / "SETTING" / "SetFile.dat", out)) {
    error = "cannot write SETTING/SetFile.dat";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: es_first_settings PROGRAM_DIR\n");
    return 2;
  }
  std::string error;
  if (!WriteFirstSettings(argv[1], error)) {
    std::fprintf(stderr, "es_first_settings: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
