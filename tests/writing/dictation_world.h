// The program composed on fakes with a course "c" whose lessons a test
// writes, opened in the word-order dictation: the writing tests' ground.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace writing_test {

namespace fs = std::filesystem;

// A word item: its text, its headword (lower case unless given).
inline std::string Word(const std::string& text, std::string headword = "") {
  if (headword.empty())
    for (char c : text) headword += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text + "$" + headword + "$$$$$";
}
inline std::string Record(const std::vector<std::string>& items, const std::string& start = "1",
                          const std::string& end = "2") {
  std::string tokens = "^";
  for (const auto& i : items) tokens += i + "^";
  return tokens + "#中文#" + start + "#" + end + "#############";
}
inline std::string Lesson(const std::vector<std::string>& records) {
  std::string text = "*";
  for (const auto& r : records) text += r + "*";
  return text;
}

struct DictationWorld : ::testing::Test {
  DictationWorld() {
    for (const char* dir : {"Book/c", "SETTING/Sound", "SETTING/Results"})
      fs::create_directories(tmp.path() / dir);
    for (const char* s : {"type", "WordRight", "wrong", "SenDone", "SenWrong", "MouUp"})
      common::SaveTextDocument(tmp.path() / "SETTING" / "Sound" / (std::string(s) + ".wav"), "x");
    run = std::make_unique<program::Headless>(tmp.path());
    f().Show();
  }
  app::App& app() { return run->program.app; }
  app::MainForm& f() { return run->program.form1; }
  app::State& st() { return run->program.app.state; }
  fs::path LessonFile() const { return tmp.path() / "Book" / "c" / "1.dat"; }
  std::string ReadLesson() const {
    std::string text;
    common::LoadTextDocument(LessonFile(), text);
    return text;
  }

  // Opens lesson 1 of course c holding `text` in mode 4 (or free spelling,
  // mode 11, or the whole-sentence one, mode 7, or any other mode), practice
  // or test.
  void Open(const std::string& text, int test = 0, const std::string& mark = "90", int mode = 4) {
    ASSERT_TRUE(common::SaveTextDocument(LessonFile(), text));
    auto& L = st().lesson;
    L.CurrentBook = "c";
    L.LessonIndex = 1;
    L.NodeIndex = 2;
    L.CurrentSenIndex = 1;
    st().mode.WriteTestMode = test;
    st().reading.SetFraction = mark;
    st().mode.WriteMode = mode == 11 ? 5 : mode == 7 ? 1 : 2;
    st().mode.ModeIndex = mode;
    app().lesson.LoadData();
    app().modes.ModeSelect();
    app().sentence.GoToSentence();
    if (ui::Label* title = f().Label1.Get(7)) title->SetCaption("第一课");
    ASSERT_GE(st().lesson.AllSenCount, 1) << "the lesson did not open";
    ASSERT_GE(st().sentence.SenWordCount, 1) << "no words" << st().sentence.f;
    run->sounds.Log();
    sounds_seen = run->sounds.Log().size();
  }
  // Types `text` into the spelling box one character at a time, as keys do.
  void Type(const std::string& text) {
    for (char c : text) {
      app().dictation.WriteWordText_KeyPress();
      ui::TextBox& box = f().WriteWordText;
      const std::string now = box.Text();
      // A selection is replaced; otherwise the key goes on at the end.
      if (box.SelLength() > 0)
        box.SetText(now.substr(0, static_cast<std::size_t>(box.SelStart())) + c);
      else
        box.SetText(now + c);
    }
  }
  // Types `text` into free spelling's box, the key press first and then
  // the character into the box, as the host does.
  void TypeFree(const std::string& text) {
    for (char c : text) {
      const int key = app().freeSpelling.BackText_KeyPress(static_cast<unsigned char>(c));
      ui::TextBox& box = f().BackText;
      if (key != 0)
        box.HostTextEdited(box.Text() + static_cast<char>(key),
                           static_cast<int>(box.Text().size()) + 1, 0);
    }
  }
  // A key pressed and released on the main window, which previews every key.
  void Press(int key) {
    int code = key;
    f().RaiseKeyDown(code, 0);
    code = key;
    f().RaiseKeyUp(code, 0);
  }
  // The sounds started since the lesson was opened (or the last call), by
  // file name.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    const auto& log = run->sounds.Log();
    for (std::size_t i = sounds_seen; i < log.size(); ++i) {
      const std::string& line = log[i];
      if (line.rfind("Play ", 0) != 0 && line.rfind("Missing ", 0) != 0) continue;
      out.push_back(fs::path(line.substr(line.find(' ') + 1)).stem().string());
    }
    sounds_seen = log.size();
    return out;
  }
  std::string Score() { return f().SenFractionLabel.Caption(); }
  bool Hidden(int i) { return f().WriteWordLine[i].Visible(); }
  ui::Label& Row(int k) { return *app().hints.RowLabel(k); }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> run;
  std::size_t sounds_seen = 0;
};

}  // namespace writing_test
