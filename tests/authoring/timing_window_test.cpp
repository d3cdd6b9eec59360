// The real-voice timing window on the composed program, its own fake
// multimedia device and the virtual clock: a lesson of the learner's own
// course timed sentence by sentence against its recording.

#include "authoring/timing_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "own_course.h"
#include "platform/speech/fake_speech_voice.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"
#include "ui/control.h"

namespace {

using namespace authoring_test;

// A record whose other fields hold the texts a store writes: only fields 2
// and 3 may change.
std::string Crowded(const std::string& english) {
  std::string r = lesson::ReplaceField(Rec(english), 4, "0");
  return lesson::ReplaceField(r, 6, "2");
}
std::string Timed(const std::string& english, const char* start, const char* end) {
  return lesson::ReplaceField(lesson::ReplaceField(Rec(english), 2, start), 3, end);
}

class TimingWindow : public OwnCourseTest {
 protected:
  authoring::Form9& w() { return *app().timing.form9(); }
  platform::FakeMciDevice& device() { return c->timingDevice; }

  fs::path LessonFile(long n = 1) const { return File(kOwn, n); }
  fs::path Mp3(long n = 1) const {
    return tmp.path() / "Sound" / kOwn / (std::to_string(n) + ".mp3");
  }
  std::vector<std::string> Records(long n = 1) const {
    std::string text;
    common::LoadTextDocument(LessonFile(n), text);
    std::vector<std::string> records;
    for (std::string_view r : lesson::CutRecords(text)) records.emplace_back(r);
    return records;
  }
  // The recording of lesson n copied into place, `seconds` long, known to
  // the window's device and to the main window's sentence player.
  void AddMp3(long n = 1, double seconds = 30) {
    fs::create_directories(Mp3(n).parent_path());
    std::ofstream(Mp3(n)) << "ID3";
    device().Media().AddMedia(Mp3(n).string(), seconds);
    c->lessonPlayer.AddMedia(Mp3(n).string(), seconds);
  }
  void OpenWindow() {
    app().form2().Item("ytg", 8).RaiseClick();  // "添加真人语音"
    ASSERT_TRUE(app().timing.IsOpen());
  }
  std::vector<std::string> Boxes() { return {w().Text3.Text(), w().Text4.Text()}; }
  std::vector<std::string> Times(long f) {
    const std::string r = Records()[static_cast<std::size_t>(f - 1)];
    return {std::string(lesson::Field(r, 2)), std::string(lesson::Field(r, 3))};
  }
};

TEST_F(TimingWindow, OpensOnTheCurrentSentenceWithTheRecordingOpenButSilent) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  OpenOwn({Rec("one"), Timed("two", "1.5", "3.25"), Rec("three")});
  Current(2);
  OpenWindow();
  EXPECT_TRUE(w().Visible());
  EXPECT_EQ(w().Owner(), &form());
  EXPECT_EQ(w().Caption(), "语音制作");
  EXPECT_EQ(w().Text1.Text(), form().SenEnglishTextLabel.Caption());
  EXPECT_EQ(w().Text2.Text(), form().SenChineseLabel.Caption());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"1.5", "3.25"}));  // as stored
  EXPECT_TRUE(w().Command6.Enabled());
  EXPECT_EQ(st().speech.InputLoad, 1);
  // Opened on the lesson's recording, not shareable, and not playing.
  EXPECT_EQ(device().FileName(), Mp3().string());
  EXPECT_TRUE(device().Notify());
  EXPECT_FALSE(device().Shareable());
  EXPECT_EQ(device().Mode(), platform::MciMode::Stopped);
  for (ui::Control* on : std::initializer_list<ui::Control*>{&w().Command3, &w().Command4,
                                                             &w().Command5, &w().Slider1})
    EXPECT_TRUE(on->Enabled()) << on->Name();
  EXPECT_TRUE(w().Command1.Enabled());
  EXPECT_TRUE(w().Command2.Enabled());
  // While it is open the main window plays nothing and speaks nothing.
  app().playback.SenPlayCommand_Click();
  c->clock.Advance(300);
  EXPECT_NE(c->lessonPlayer.State(), platform::PlayState::Playing);
  Current(3);
  app().playback.SenPlayCommand_Click();
  c->clock.Advance(300);
  EXPECT_FALSE(Said("three"));
  // It follows the main window's sentence.
  EXPECT_EQ(w().Text1.Text(), form().SenEnglishTextLabel.Caption());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"0", "0"}));
  EXPECT_FALSE(w().Command6.Enabled());
}

TEST_F(TimingWindow, MarksTimeOneSentenceAfterAnotherInFieldsTwoAndThreeOnly) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  const std::vector<std::string> lesson = {Crowded("one"), Rec("two"), Timed("three", "5", "6")};
  OpenOwn(lesson);
  Current(1);
  OpenWindow();
  EXPECT_FALSE(w().Command2.Enabled());
  w().Command3.Click();  // "打开": plays from the beginning
  EXPECT_EQ(device().Mode(), platform::MciMode::Playing);
  w().Command4.Click();  // "开始点" at 0
  EXPECT_EQ(w().Text3.Text(), "0");
  c->clock.Advance(2000);
  w().Command5.Click();  // "结束点": stops and stores; the first sentence never starts at 0
  EXPECT_EQ(device().Mode(), platform::MciMode::Stopped);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"0.01", "2"}));
  EXPECT_TRUE(w().Command6.Enabled());
  EXPECT_EQ(Records()[0], lesson::ReplaceField(lesson::ReplaceField(lesson[0], 2, "0.01"), 3, "2"));
  EXPECT_EQ(Records()[1], lesson[1]);

  // "下一句" onto "0"/"0": both marks start where playing got to, and it
  // plays on from there.
  w().Command1.Click();
  EXPECT_EQ(st().sentence.f, 2);
  EXPECT_TRUE(w().Command2.Enabled());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(device().Mode(), platform::MciMode::Playing);
  c->clock.Advance(1500);
  w().Command5.Click();
  EXPECT_EQ(Times(2), (std::vector<std::string>{"2", "3.5"}));
  w().PlayButton.Click();  // the device's own play button
  c->clock.Advance(250);
  w().Command5.Click();  // pressed again: the second end is the one stored
  EXPECT_EQ(Times(2), (std::vector<std::string>{"2", "3.75"}));
  // Typed signs of the format never break the record.
  w().Text3.SetText("2#*");
  w().Command5.Click();
  EXPECT_EQ(Times(2), (std::vector<std::string>{"2＃＊", "3.75"}));
  EXPECT_EQ(lesson::FieldCount(Records()[1]), lesson::FieldCount(lesson[1]));

  // Onto a timed sentence: its times unchanged, playing resumed; the last
  // sentence leaves "下一句" disabled.
  w().Command1.Click();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(device().Mode(), platform::MciMode::Playing);
  EXPECT_FALSE(w().Command1.Enabled());
  // "上一句" neither fills nor plays; on the first sentence it is disabled.
  w().Command5.Click();
  w().Command2.Click();
  EXPECT_TRUE(w().Command1.Enabled());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"2＃＊", "3.75"}));
  w().Command2.Click();
  EXPECT_EQ(st().sentence.f, 1);
  EXPECT_FALSE(w().Command2.Enabled());
  EXPECT_EQ(device().Mode(), platform::MciMode::Stopped);
}

TEST_F(TimingWindow, TryingTheMarksPlaysTheirRangeAndTheStepsAreUnbounded) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  OpenOwn({Rec("one"), Rec("two")});
  Current(2);
  OpenWindow();
  // Stepping: 1.2 + 0.1 shows 1.3, 0.05 − 0.1 shows −0.05, nothing stored.
  const std::vector<std::string> before = Records();
  w().Text3.SetText("1.2");
  w().Command10.Click();
  EXPECT_EQ(w().Text3.Text(), "1.3");
  w().Text3.SetText("0.05");
  w().Command11.Click();
  EXPECT_EQ(w().Text3.Text(), "-0.05");
  w().Text4.SetText("2");
  w().Command12.Click();
  w().Command13.Click();
  w().Command13.Click();
  EXPECT_EQ(w().Text4.Text(), "1.9");
  EXPECT_EQ(Records(), before);
  // The range in whole milliseconds, halves to the even neighbour; the
  // device stops by itself at the end mark.
  w().Text3.SetText("1.0625");  // 1062.5 ms
  w().Text4.SetText("2.1875");  // 2187.5 ms
  app().timing.TrySentence();   // what "朗读句子" runs
  EXPECT_EQ(device().Mode(), platform::MciMode::Playing);
  EXPECT_EQ(device().Position(), 1062);
  c->clock.Advance(2000);
  EXPECT_EQ(device().Mode(), platform::MciMode::Stopped);
  EXPECT_NEAR(static_cast<double>(device().Position()), 2188, 10);
}

TEST_F(TimingWindow, PlayIsEnabledByTheMarksAfterAnEnd) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  OpenOwn({Rec("one"), Rec("two")});
  Current(2);
  OpenWindow();
  const struct {
    const char* start;
    long endMs;  // where playing is when "结束点" is pressed
    bool enabled;
  } cases[] = {{"0", 0, false},   {"3", 2000, false}, {"2", 2000, false},
               {"1", 2000, true}, {"abc", 500, true}, {"-0.05", 0, false}};
  for (const auto& k : cases) {
    w().Command3.Click();  // from the beginning
    c->clock.Advance(k.endMs);
    w().Text3.SetText(k.start);
    w().Command5.Click();
    EXPECT_EQ(w().Command6.Enabled(), k.enabled) << k.start << " " << k.endMs;
    // A negative start is stored as typed.
    EXPECT_EQ(Times(2)[0], k.start);
  }
}

TEST_F(TimingWindow, OpenFollowsTheRecordingFileWhichAddMp3AsksFor) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  fs::remove_all(tmp.path() / "Sound" / kOwn);
  OpenOwn({Rec("one"), Rec("two")});
  OpenWindow();
  // No recording: nothing opened, the marks and the slider off.
  for (ui::Control* off : std::initializer_list<ui::Control*>{&w().Command3, &w().Command4,
                                                              &w().Command5, &w().Slider1})
    EXPECT_FALSE(off->Enabled()) << off->Name();
  EXPECT_EQ(device().Mode(), platform::MciMode::NotOpen);
  // Steps and "结束点" without a recording crash nothing; the mark is 0.
  w().Command12.Click();
  EXPECT_EQ(w().Text4.Text(), "0.1");
  // "添加MP3": the name to give, then the course's sound folder, made.
  c->dialogs.shown.clear();
  w().Command8.Click();
  ASSERT_FALSE(c->dialogs.shown.empty());
  EXPECT_EQ(
      c->dialogs.shown[0].text,
      "请将与当前课文相对应的MP3文件命名为“1.mp3”并将其拷贝到弹出的目录中，然后点击“打开”按钮。");
  EXPECT_EQ(c->dialogs.shown[0].title, "提示");
  EXPECT_EQ(c->dialogs.shown.size(), 1u);
  EXPECT_TRUE(fs::is_directory(Mp3().parent_path()));
  ASSERT_FALSE(c->desktopServices.Log().empty());
  EXPECT_EQ(c->desktopServices.Log().back(), "OpenPath " + Mp3().parent_path().string());
  // Copied in: "打开" within a second; it plays from the beginning.
  AddMp3();
  c->clock.Advance(1000);
  EXPECT_TRUE(w().Command3.Enabled());
  w().Command3.Click();
  EXPECT_EQ(device().Mode(), platform::MciMode::Playing);
  EXPECT_TRUE(w().Command4.Enabled());
  EXPECT_TRUE(w().Slider1.Enabled());
  // Removed: disabled within a second.
  fs::remove(Mp3());
  c->clock.Advance(1000);
  EXPECT_FALSE(w().Command3.Enabled());
  // A sound folder that cannot be made is told.
  fs::remove_all(Mp3().parent_path());
  std::ofstream(Mp3().parent_path()) << "not a folder";
  c->dialogs.shown.clear();
  w().Command8.Click();
  ASSERT_EQ(c->dialogs.shown.size(), 2u);
  EXPECT_NE(c->dialogs.shown[1].text.find("无法建立文件夹"), std::string::npos);
}

TEST_F(TimingWindow, TheSliderFollowsAndSeeksWithoutDividingByZero) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3(1, 10);
  OpenOwn({Rec("one")});
  OpenWindow();
  w().Command3.Click();
  c->clock.Advance(2500);
  EXPECT_EQ(w().Slider1.Value(), 25);
  w().Slider1.RaiseMouseDown(1, 0, 4000, 200);
  c->clock.Advance(1000);
  EXPECT_EQ(w().Slider1.Value(), 25);  // held: it no longer follows
  // Released in the middle of the track: 105 twips in from either edge.
  const double middle = 105 + (w().Slider1.Width() - 210) / 2;
  w().Slider1.RaiseMouseUp(1, 0, middle, 200);
  EXPECT_EQ(w().Slider1.Value(), 50);
  EXPECT_EQ(device().Position(), 5000);
  EXPECT_EQ(device().Mode(), platform::MciMode::Playing);
  // Off the track: the dragged value stays and the seek uses it.
  w().Slider1.SetValue(80);
  w().Slider1.RaiseMouseUp(1, 0, 0, 200);
  EXPECT_EQ(w().Slider1.Value(), 80);
  EXPECT_EQ(device().Position(), 8000);
  // A slider with no track and a device with nothing open change nothing.
  w().Slider1.SetWidth(210);
  w().Slider1.RaiseMouseUp(1, 0, 150, 200);
  EXPECT_EQ(w().Slider1.Value(), 80);
  device().Command("close");
  c->clock.Advance(300);
  EXPECT_EQ(w().Slider1.Value(), 80);
}

TEST_F(TimingWindow, ClosingSavesReleasesTheVoiceAndTheLessonPlaysItsNewTimes) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  fs::remove_all(tmp.path() / "Sound" / kOwn);
  OpenOwn({Rec("one"), Rec("two"), Rec("three")});
  Current(1);
  OpenWindow();
  // The recording copied in while the window is open, then two sentences timed.
  AddMp3();
  c->clock.Advance(1000);
  w().Command3.Click();
  c->clock.Advance(1200);
  w().Command4.Click();
  c->clock.Advance(1000);
  w().Command5.Click();
  w().Command1.Click();
  c->clock.Advance(1500);
  w().Command5.Click();
  ASSERT_EQ(Times(2), (std::vector<std::string>{"2.2", "3.7"}));
  w().ExitCommand.Click();
  EXPECT_FALSE(app().timing.IsOpen());
  EXPECT_EQ(st().speech.InputLoad, 0);
  EXPECT_EQ(device().Mode(), platform::MciMode::NotOpen);
  // The new recording is the lesson's media now: sentence 2 plays its
  // stretch, and an untimed sentence is spoken again.
  EXPECT_EQ(c->lessonPlayer.Path(), Mp3().string());
  Current(2);
  app().playback.SenPlayCommand_Click();
  c->clock.Advance(100);
  EXPECT_EQ(c->lessonPlayer.State(), platform::PlayState::Playing);
  EXPECT_NEAR(c->lessonPlayer.Position(), 2.3, 0.05);
  c->clock.Advance(1600);
  EXPECT_NE(c->lessonPlayer.State(), platform::PlayState::Playing);
  EXPECT_LT(c->lessonPlayer.Position(), 3.9);
  Current(3);
  app().playback.SenPlayCommand_Click();
  c->clock.Advance(300);
  EXPECT_TRUE(Said("three"));
}

TEST_F(TimingWindow, TheBackupEngineLetsGoOfTheLessonWhileItIsOpen) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  c->lessonDevice.Media().AddMedia(Mp3().string(), 30);
  app().form2().Item("ytg", 2).RaiseClick();  // "选择发音引擎"
  app().playback.Option3->Click();            // the backup engine
  OpenOwn({Rec("one"), Timed("two", "1", "2")});
  ASSERT_TRUE(app().playback.BackupEngine());
  ASSERT_NE(c->lessonDevice.Mode(), platform::MciMode::NotOpen);
  OpenWindow();
  EXPECT_EQ(c->lessonDevice.Mode(), platform::MciMode::NotOpen);
  w().ExitCommand.Click();
  EXPECT_NE(c->lessonDevice.Mode(), platform::MciMode::NotOpen);
  Current(2);
  app().playback.SenPlayCommand_Click();
  EXPECT_EQ(c->lessonDevice.Mode(), platform::MciMode::Playing);
}

TEST_F(TimingWindow, AnotherLessonOrTheExitClosesItWithItsTimesSaved) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  OpenOwn({Rec("two of two"), Rec("one")}, 2);
  OpenOwn({Rec("one"), Rec("two")});
  Current(2);
  OpenWindow();
  w().Command3.Click();
  c->clock.Advance(1000);
  w().Command5.Click();
  // A reload of the same lesson keeps it; another lesson closes it first.
  app().lesson.LoadData();
  ASSERT_TRUE(app().timing.IsOpen());
  const long node = app().catalogue.FindLessonNode(kOwn, 2);
  form().TreeView1.RaiseNodeClick(*form().TreeView1.Node(static_cast<int>(node)));
  c->clock.Advance(500);
  EXPECT_FALSE(app().timing.IsOpen());
  EXPECT_EQ(st().speech.InputLoad, 0);
  EXPECT_EQ(Times(2), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(Records(2)[0], Rec("two of two"));
  // The exit with the window open: its save runs while the sentences are there.
  Current(1);
  OpenWindow();
  w().Text3.SetText("3");
  w().Text4.SetText("4");
  // Its own save fails (a folder stands where the file was), and the file
  // comes back as it was.
  const fs::path aside = LessonFile(2).string() + ".aside";
  fs::rename(LessonFile(2), aside);
  fs::create_directory(LessonFile(2));
  app().timing.SavePickSound();
  fs::remove(LessonFile(2));
  fs::rename(aside, LessonFile(2));
  ASSERT_EQ(lesson::Field(Records(2)[0], 2), "0");
  c->program.start.ExitCommand_Click();
  EXPECT_FALSE(app().timing.IsOpen());
  const std::vector<std::string> saved = Records(2);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(lesson::Field(saved[0], 2), "3");
  EXPECT_EQ(lesson::Field(saved[0], 3), "4");
}

// What closes or is written as a lesson goes (the timing window, a note
// being typed) never brings it back: a deleted sentence stays deleted, and
// a renamed course is not written under its old name.
TEST_F(TimingWindow, NothingThatClosesWithTheLessonWritesItBackAfterADeleteOrARename) {
  if (!Bundled()) GTEST_SKIP() << "no bundled content";
  Start();
  AddMp3();
  auto typeNote = [&] {
    form().SenNoteText.SetText("my note");
    int key = 'e';
    ui::Invoke(form().SenNoteText.OnKeyUp, key, 0);
  };
  struct Case {
    const char* what;
    bool window, note;
    std::function<void()> remove;
  };
  const std::vector<Case> cases = {
      {"删除当前句子, the window open", true, false,
       [&] { app().form2().Item("ytg", 11).RaiseClick(); }},
      {"删除句子, the window open", true, false, [&] { app().editors.SenDel(); }},
      {"删除当前句子, a note typed", false, true, [&] { app().authoring.PickDel(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OpenOwn({Rec("only")});
    if (k.window) {
      OpenWindow();
      w().Command3.Click();
      c->clock.Advance(1000);
      w().Command5.Click();  // a store: the lesson file written while it is open
    }
    if (k.note) typeNote();
    c->dialogs.shown.clear();
    k.remove();
    EXPECT_FALSE(app().timing.IsOpen());
    EXPECT_FALSE(fs::exists(LessonFile()));
    ASSERT_FALSE(c->dialogs.shown.empty());
    EXPECT_EQ(c->dialogs.shown.size(), 1u) << c->dialogs.shown.front().text;
    c->clock.Advance(1000);
    EXPECT_FALSE(fs::exists(LessonFile()));
  }
  // After a restart the lesson is still gone.
  c->program.start.ExitCommand_Click();
  EXPECT_FALSE(fs::exists(LessonFile()));
  Start();
  EXPECT_FALSE(fs::exists(LessonFile()));
  AddMp3();

  // Several sentences: a note typed on another one goes in with the delete.
  OpenOwn({Rec("one"), Rec("two"), Rec("three")});
  Current(2);
  typeNote();
  app().authoring.PickDel();
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(lesson::Field(Records()[0], 0), lesson::Field(Rec("one"), 0));
  EXPECT_EQ(lesson::Field(Records()[1], 0), lesson::Field(Rec("three"), 0));

  // A course renamed with the window open: its times were saved under the
  // old name first, nothing is written there afterwards, and no failure is
  // told.
  OpenOwn({Rec("one"), Rec("two")});
  Current(1);
  OpenWindow();
  w().Command3.Click();
  c->clock.Advance(1000);
  w().Command5.Click();
  c->dialogs.shown.clear();
  app().form2().Item("ytg", 10).RaiseClick();  // "课程编辑"
  app().authoring.form14()->Text2.SetText("改名");
  app().authoring.form14()->Command1.Click();
  for (const auto& m : c->dialogs.shown) ADD_FAILURE() << m.text;
  const std::string renamed = "[自建]改名";
  EXPECT_EQ(st().lesson.CurrentBook, renamed);
  EXPECT_FALSE(app().timing.IsOpen());
  EXPECT_FALSE(fs::exists(tmp.path() / "Book" / kOwn));
  std::string text;
  ASSERT_TRUE(common::LoadTextDocument(File(renamed, 1), text));
  EXPECT_EQ(lesson::Field(lesson::RecordAt(text, 1).value_or(""), 3), "1");
}

}  // namespace
