// The animated courseware of the page view: the name rule, the icons'
// places, and what the icons' buttons open, on the model with fakes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/courseware.h"
#include "platform/desktop/fake_desktop.h"
#include "playback/playback_fixture.h"
#include "video/video.h"

namespace {

using playback_test::Record;
using playback_test::Word;

TEST(FlashName, MarksAndFinalStopAreDroppedTheRestStays) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {{"Hello, I'm Mike.", "Hello, I'm Mike"},
               {"Is this a cat? (√)", "Is this a cat"},
               {"What's this?(×)", "What's this"},
               {"Is it a cat?(√)", "Is it a cat"},
               {"  Dr. Smith is here. ", "Dr. Smith is here"},
               {"Wow!", "Wow!"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(lesson::FlashName(c.line), c.name) << c.line;
}

TEST(FlashName, OnlyABareNameCanStandForAFile) {
  EXPECT_TRUE(lesson::FlashNameIsBare("Hello, I'm Mike"));
  const std::vector<std::string> bad = {
      "", "../secret", "a/b", "a\\b", "a..b", std::string("a\x01") + "b", std::string("a\0b", 3)};
  for (const std::string& name : bad) EXPECT_FALSE(lesson::FlashNameIsBare(name)) << name;
}

class Courseware : public playback_test::Cycle {
 protected:
  Courseware() : services(folder.path().string()) { app.desktopServices = &services; }

  // Two sentences on the page: sentence 1 marked "}" and sentence 2 "}}",
  // each closed by a "#" token; the words' page regions are 300 wide.
  void OpenPage() {
    OpenLesson(13, {Record({Word("Hello")}, "你好", "1", "2") + "}",
                    Record({Word("Is"), Word("it")}, "是吗", "3", "4") + "}}"});
    auto& words = form->AllWordTextLabel;
    auto& regions = form->PictureClickLabel;
    // The "?" of sentence 2 has no place on the page: the loader leaves its
    // region at the page's corner, as large as the template region is (or
    // as an earlier lesson's region of that number was).
    const char* captions[] = {"", "Hello", "#1", "Is", "?", "#2"};
    const ui::Label& blank = regions[0];
    for (int i = 1; i <= 5; ++i) {
      (words.Exists(i) ? words[i] : words.Load(i)).SetCaption(captions[i]);
      ui::Label& r = regions.Exists(i) ? regions[i] : regions.Load(i);
      r.SetAutoSize(false);
      if (i == 4) {
        r.Move(blank.Left(), blank.Top(), blank.Width(), blank.Height());
      } else {
        r.Move(1000 * i, 500, 300, 200);
      }
    }
    app.state.lesson.AllWordCount = 5;
    for (int k = 1; k <= 2; ++k) {
      ui::Image& icon =
          form->FlashImage.Exists(k) ? form->FlashImage[k] : form->FlashImage.LoadOnce(k);
      icon.SetStretch(true);
      icon.Move(0, 0, 240, 100);
      icon.SetVisible(false);
    }
    form->EnglishTextLabel[1].SetCaption("Hello, I'm Mike.");
    form->EnglishTextLabel[2].SetCaption("Is it a cat?(√)");
    // The page view on screen.
    for (ui::Control* c = &form->Picture2; c != nullptr; c = c->Container()) c->SetVisible(true);
  }

  platform::FakeDesktop services;
};

TEST_F(Courseware, IconsStandAfterTheLastWordsRegion) {
  OpenPage();
  app.state.display.PictureZoomIndex = 1.3;
  app.video.vdm();
  const ui::Image& one = form->FlashImage[1];
  const ui::Image& two = form->FlashImage[2];
  EXPECT_TRUE(one.Visible());
  EXPECT_TRUE(two.Visible());
  // "}": 380 × zoom right of the region; "}}": 15 × zoom; both centred on
  // the region's height. A closing mark without a place on the page gives
  // way to the word before it.
  EXPECT_DOUBLE_EQ(one.Left(), 1000 + 300 + 494);
  EXPECT_DOUBLE_EQ(two.Left(), 3000 + 300 + 1.3 * 15);
  EXPECT_DOUBLE_EQ(one.Top(), 500 + 100 - 50);

  // Loaded again after another lesson: the "?" region keeps the size that
  // lesson gave it, and still has no place.
  form->PictureClickLabel[4].Move(0, 0, 900, 400);
  app.video.vdm();
  EXPECT_DOUBLE_EQ(two.Left(), 3000 + 300 + 1.3 * 15);
}

TEST_F(Courseware, TheButtonsOpenTheFileOrSayWhyNot) {
  OpenPage();
  app.state.lesson.LessonIndex = 1;
  app.video.vdm();
  // No file yet: a notice names it and nothing is opened.
  const double left = form->FlashImage[1].Left();
  form->FlashImage[1].RaiseMouseDown(ui::kRightButton, 0, 0, 0);
  form->FlashImage[1].RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("Hello, I'm Mike.swf"), std::string::npos);
  EXPECT_TRUE(services.Log().empty());
  // The press and release leave the icon where it stood.
  EXPECT_DOUBLE_EQ(form->FlashImage[1].Left(), left);

  // Found case-blind under the lesson's folder: the right button hands it
  // to the desktop's program, the left opens the courseware window.
  Touch("Flash/1/hello, i'm mike.swf");
  form->FlashImage[1].RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  ASSERT_EQ(services.Log().size(), 1u);
  EXPECT_NE(services.Log()[0].find("hello, i'm mike.swf"), std::string::npos);
  form->FlashImage[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  video::Form18* window = app.video.form18();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), "动画课件");
  EXPECT_DOUBLE_EQ(window->Width(), 0.8 * form->Width());
  EXPECT_DOUBLE_EQ(window->Height(), 0.75 * window->Width());
  EXPECT_NE(window->Label1.Caption().find("hello, i'm mike.swf"), std::string::npos);
  EXPECT_NE(window->Label1.Caption().find("已交给"), std::string::npos);
  EXPECT_EQ(services.Log().size(), 2u);

  // A second left click while it is open only brings it forward.
  Touch("Flash/1/Is it a cat.swf");
  form->FlashImage[2].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  EXPECT_EQ(app.video.form18(), window);
  EXPECT_NE(window->Label1.Caption().find("mike"), std::string::npos);
  EXPECT_NE(app.video.FlashPath.find("Is it a cat.swf"), std::string::npos);
  EXPECT_EQ(services.Log().size(), 2u);
  // Closed by the learner, the next left click opens the new file.
  window->RequestClose();
  EXPECT_EQ(app.video.form18(), nullptr);
  form->FlashImage[2].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ASSERT_NE(app.video.form18(), nullptr);
  EXPECT_NE(app.video.form18()->Label1.Caption().find("Is it a cat.swf"), std::string::npos);
}

TEST_F(Courseware, NamesThatCouldLeaveTheFolderOpenNothing) {
  OpenPage();
  app.state.lesson.LessonIndex = 1;
  app.video.vdm();
  Touch("secret.swf");
  Touch("Flash/1/x/y.swf");
  for (const char* line : {"../../secret", "x/y", "x\\y", "a\x01"}) {
    SCOPED_TRACE(line);
    dialogs.shown.clear();
    form->EnglishTextLabel[1].SetCaption(line);
    form->FlashImage[1].RaiseMouseUp(ui::kRightButton, 0, 0, 0);
    form->FlashImage[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
    EXPECT_EQ(Notices().size(), 2u);
  }
  EXPECT_TRUE(services.Log().empty());
  EXPECT_EQ(app.video.form18(), nullptr);
}

TEST_F(Courseware, WithoutAProgramForFlashTheWindowAndANoticeSaySo) {
  OpenPage();
  app.state.lesson.LessonIndex = 1;
  app.video.vdm();
  Touch("Flash/1/Hello, I'm Mike.swf");
  // A desktop that opens nothing of this folder.
  platform::FakeDesktop elsewhere("/nonexistent-folder");
  app.desktopServices = &elsewhere;
  form->FlashImage[1].RaiseMouseUp(ui::kRightButton, 0, 0, 0);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("没有可以播放Flash动画的程序"), std::string::npos);
  form->FlashImage[1].RaiseMouseUp(ui::kLeftButton, 0, 0, 0);
  ASSERT_NE(app.video.form18(), nullptr);
  EXPECT_NE(app.video.form18()->Label1.Caption().find("未能打开"), std::string::npos);
}

}  // namespace
