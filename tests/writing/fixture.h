#pragma once
// A lesson opened on fake services for the word views: the loader's
// fixture with interface sounds that log what they play, the sound files
// in the program folder and the fill-in's hint switches at hand.

#include <string>
#include <vector>

#include "lesson/loader_fixture.h"
#include "platform/sounds/fake_interface_sounds.h"

namespace writing_test {

using lesson_test::Lesson;
using lesson_test::Record;
using lesson_test::Word;

struct Words : lesson_test::Loader {
  Words() {
    app.sounds = &sounds;
    for (const char* s : {"WordRight.wav", "Wrong.wav", "type.wav", "MouUp.wav"})
      Touch(std::string("SETTING/Sound/") + s);
    // The hint line off unless a test switches a hint on.
    for (const char* item : {"CurrentWordChinese", "CurrentWordFrist", "CurrentWordPron",
                             "CurrentWordEnglish", "CurrentWordRead", "AutoNextLesson"})
      Item(item).SetChecked(false);
  }

  // Opens a lesson of these records at sentence 1 in mode `mode`.
  void OpenLesson(const std::vector<std::string>& records, int mode = 9) {
    app.state.mode.ModeIndex = mode;
    WriteLesson("ruzi8000v", 1, Lesson(records));
    Open("ruzi8000v", 1);
  }

  // The file names the interface sounds were asked to play, in order (the
  // fake knows no length for them, so it logs each as missing).
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const std::string& line : sounds.Log()) {
      if (line.rfind("Play ", 0) != 0 && line.rfind("Missing ", 0) != 0) continue;
      out.push_back(line.substr(line.find_last_of("/\\") + 1));
    }
    return out;
  }

  ui::TextBox& Box() { return form->CurrentWordWriteText; }
  bool Complete() { return form->Picture7[0].Visible(); }
  std::string Counter() { return form->Label1[49].Caption(); }
  std::string Hint(int i) { return form->CurrentWordTextLabel[i].Caption(); }

  platform::FakeInterfaceSounds sounds{clock};
};

}  // namespace writing_test
