// The composed program over a copy of the bundled program folder, with
// lessons of the learner's own course written and opened from the tree:
// the fixture the authoring tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "platform/speech/fake_speech_voice.h"
#include "program/headless.h"
#include "test_support/program_copy.h"
#include "test_support/temp_folder.h"

namespace authoring_test {

namespace fs = std::filesystem;
using Composed = program::Headless;
inline constexpr const char* kOwn = "[自建]课本1";

inline std::string Rec(const std::string& english) {
  return lesson::NewRecord("^" + english + "$" + english + "$$$$$^", english + "中");
}

class OwnCourseTest : public ::testing::Test {
 protected:
  OwnCourseTest() {
    test_support::CopyBundledProgram(ES_PROGRAM_DIR, tmp.path());
  }
  bool Bundled() const {
    return fs::exists(tmp.path() / "SETTING" / "BookList" / (std::string(kOwn) + ".dat"));
  }
  // A restart: the running program ends before the next one starts on the
  // folder (a folder holds one program at a time).
  void Start() {
    c.reset();
    c = std::make_unique<Composed>(tmp.path());
    c->program.Start();
    c->clock.Advance(2000);
  }
  app::App& app() { return c->program.app; }
  app::MainForm& form() { return c->program.form1; }
  app::State& st() { return app().state; }
  fs::path File(const std::string& course, long n) const {
    return tmp.path() / "Book" / course / (std::to_string(n) + ".dat");
  }
  // Lesson n of a learner's course with these records, opened from the tree.
  void OpenOwn(const std::vector<std::string>& records, long n = 1,
               const std::string& course = kOwn) {
    fs::create_directories(File(course, n).parent_path());
    ASSERT_TRUE(common::SaveTextDocument(File(course, n), lesson::JoinRecords(records)));
    const long node = app().catalogue.FindLessonNode(course, n);
    ASSERT_GT(node, 0);
    form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(static_cast<int>(node)));
    c->clock.Advance(500);
    ASSERT_EQ(st().lesson.AllSenCount, static_cast<long>(records.size()));
  }
  void Current(long n) {
    st().sentence.f = n;
    app().sentence.GoToSentence();
  }
  // Whether the English voice has spoken a text holding this one.
  bool Said(const std::string& text) {
    auto* voice = dynamic_cast<platform::FakeSpeechVoice*>(app().english.Voice());
    if (!voice) return false;
    const auto& log = voice->Log();
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }

  test_support::TempFolder tmp;
  std::unique_ptr<Composed> c;
};

}  // namespace authoring_test
