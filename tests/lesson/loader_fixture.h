/*
 * Runs the lesson loader against a real folder on disk but with a virtual clock and fake dialogs,
 * media player and launcher. A test builds lesson text with the free functions, stores it with
 * WriteLesson, sets the state it needs on app and calls Open, then checks the form, the state, the
 * step log or the notices. Settings that affect the load must be in place before Open. State and
 * controls carry over from one Open to the next within a test, which is how reuse and fallback are
 * tested.
 */
#pragma once
// A program folder in a temporary folder, the main window on fake services,
// and helpers to write lesson texts and read what the loader left.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/media/fake_media_player.h"
#include "platform/process/fake_process.h"
#include "test_support/temp_folder.h"
#include "ui/form.h"
#include "ui/text_metrics.h"

namespace lesson_test {

namespace fs = std::filesystem;

// A word item as the lesson files hold it.
inline std::string Word(const std::string& word, bool new_word = false,
                        const std::string& region = "", const std::string& underline = "") {
  std::string headword = word;
  // The cast matters: tolower is undefined for negative values, which the bytes of non-ASCII text
  // can be.
  for (char& c : headword) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Six "$" make seven subfields. Word("Tom", true) gives "Tom$tom$◆$$$$".
  return word + "$" + headword + "$" + (new_word ? "◆" : "") + "$" + region + "$" + underline +
         "$$";
}

// A record: "^" items "^", the Chinese text, start and end, then empty fields.
inline std::string Record(const std::vector<std::string>& items, const std::string& chinese = "中文",
                          const std::string& start = "1", const std::string& end = "2") {
  std::string tokens = "^";
  for (const auto& i : items) tokens += i + "^";
  // With the three "#" before it, the run makes 17 fields, so the loader's fix-up has nothing to
  // add.
  return tokens + "#" + chinese + "#" + start + "#" + end + "#############";
}

// The items of a sentence of these words, a blank between two words and
// `end` after the last.
inline std::vector<std::string> SpacedSentence(const std::vector<std::string>& words,
                                               const std::string& end = ".") {
  // The words "a" and "b" give four items: a, blank, b and the end. Without words, the end is the
  // only item.
  std::vector<std::string> items;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) items.push_back(" ");
    items.push_back(Word(words[i]));
  }
  items.push_back(end);
  return items;
}

// No records give "*", a lesson without sentences.
inline std::string Lesson(const std::vector<std::string>& records) {
  std::string text = "*";
  for (const auto& r : records) text += r + "*";
  return text;
}

// googletest builds a new fixture for each test, so files, state and log do not leak between
// tests.
class Loader : public ::testing::Test {
 protected:
  Loader()
      : desktop(metrics, pictures),
        app(folder.path(), clock),
        player(clock) {
    form = std::make_unique<app::MainForm>(desktop);
    app.BindMainForm(*form);
    app.desktop = &desktop;
    app.dialogs = &dialogs;
    app.lesson.launcher = &launcher;
    app.playback.LessonPlayer = &player;
    app.lesson.CallLog = &log;
    // SelectNode keeps the node numbers it is given, so a test can see which tree node the loader
    // went back to.
    app.lesson.steps.NodeText = [this](long node) { return "第" + std::to_string(node) + "课"; };
    app.lesson.steps.SelectNode = [this](long node) { selected.push_back(node); };
    app.state.slots.TM[18] = "0";
    app.state.slots.TM[25] = "1";
    fs::create_directories(folder.path() / "Book" / "我的笔记本");
  }

  fs::path Path(const std::string& rel) const { return folder.path() / rel; }

  // The assertion leaves this helper alone; the calling test runs on after a failed save.
  void WriteLesson(const std::string& course, long lesson, const std::string& text) {
    fs::create_directories(folder.path() / "Book" / course);
    ASSERT_TRUE(common::SaveTextDocument(LessonFile(course, lesson), text));
  }
  fs::path LessonFile(const std::string& course, long lesson) const {
    return folder.path() / "Book" / course / (std::to_string(lesson) + ".dat");
  }
  std::string ReadDocument(const fs::path& file) const {
    std::string text;
    common::LoadTextDocument(file, text);
    return text;
  }
  std::string Bytes(const fs::path& file) const {
    std::string bytes;
    common::ReadFileBytes(file, bytes);
    return bytes;
  }
  // The content does not matter, only that the file exists.
  void Touch(const std::string& rel) {
    fs::create_directories(Path(rel).parent_path());
    common::WriteFileAtomic(Path(rel), "x");
  }

  // Opens lesson `lesson` of `course` (tree node `node`) at sentence 1.
  void Open(const std::string& course, long lesson, long node = 0) {
    // A node of 0 stands for the default, lesson + 1. The log is cleared so that it covers one
    // load; dialogs.shown and selected are not, and tests clear them where it matters.
    auto& L = app.state.lesson;
    L.CurrentBook = course;
    L.LessonIndex = lesson;
    L.NodeIndex = node ? node : lesson + 1;
    L.CurrentSenIndex = 1;
    log.clear();
    app.lesson.LoadData();
  }

  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& s : dialogs.shown) out.push_back(s.text);
    return out;
  }

  // An item of the menu window.
  ui::MenuItem& Item(const char* name, int index = -1) { return app.form2().Item(name, index); }

  int ControlCount() const { return static_cast<int>(form->Controls().size()); }

  // Members are built in this order, so folder, metrics, pictures and clock must precede the
  // members that take them. The form comes after the desktop and is destroyed before it.
  test_support::TempFolder folder;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop;
  ui::VirtualClock clock;
  app::App app;
  platform::FakeDialogs dialogs;
  platform::FakeMediaPlayer player;
  platform::FakeLauncher launcher;
  std::unique_ptr<app::MainForm> form;
  std::vector<std::string> log;
  std::vector<long> selected;
};

}  // namespace lesson_test
