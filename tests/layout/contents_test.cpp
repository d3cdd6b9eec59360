// The relayout's second half: the contents of the mode panels follow the
// sentence's rows and the panels' sizes, on a window that carries every
// control the relayout places (those the main window does not make yet are
// made here at their design places).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "layout/layout.h"
#include "menus/form2.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/controls.h"
#include "ui/fake_host.h"
#include "ui/form.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"
#include "video/windows.h"

namespace layout {
namespace {

struct ContentsWindow {
  test_support::TempFolder folder;
  ui::VirtualClock clock;
  ui::FakeTextMetrics metrics;
  ui::FakePictureProbe pictures;
  ui::Desktop desktop{metrics, pictures};
  ui::FakeHost host{desktop};
  platform::FakeWindowSystem screen;
  app::App app{folder.path(), clock};
  app::MainForm form{desktop};
  // The controls of the panels whose owners have not made them yet.
  ui::Form extra{desktop, "Extra"};
  ui::Label& VoiceEnglishTextLabel = extra.Add<ui::Label>("VoiceEnglishTextLabel");
  ui::Image& SenNoteCheckImage = extra.Add<ui::Image>("SenNoteCheckImage");
  ui::Image& EnglishCheckImage = extra.Add<ui::Image>("EnglishCheckImage");
  ui::Image& ChineseCheckImage = extra.Add<ui::Image>("ChineseCheckImage");
  ui::Label& WriteSetLabel = extra.Add<ui::Label>("WriteSetLabel");
  ui::PictureBox& WordCuePicture = extra.Add<ui::PictureBox>("WordCuePicture");
  ui::ControlArray<ui::Label>& WordLineLabel = extra.AddArray<ui::Label>("WordLineLabel");
  Layout& layout = app.layout;
  double d;

  explicit ContentsWindow(double ratio = 1) : d(ratio) {
    app.desktop = &desktop;
    app.state.display.DpiRatio = ratio;
    const double tpp = 15 * ratio;
    screen.screen = {1600 * tpp, 1000 * tpp};
    screen.work_area = {0, 0, 1600 * tpp, 960 * tpp};
    app.BindMainForm(form);
    // The preview size first, as the program binds it.
    layout.calls.VideoSizeZoom = [this] { app.video.VideoSizeZoom(); };
    layout.windows = &screen;
    layout.BindMenus();
    Controls c = layout.controls();
    c.VoiceEnglishTextLabel = &VoiceEnglishTextLabel;
    c.SenNoteCheckImage = &SenNoteCheckImage;
    c.EnglishCheckImage = &EnglishCheckImage;
    c.ChineseCheckImage = &ChineseCheckImage;
    c.WriteSetLabel = &WriteSetLabel;
    c.WordCuePicture = &WordCuePicture;
    c.WordLineLabel = &WordLineLabel;
    layout.Bind(c);
    WordCuePicture.Move(0, 0, 4000 * d, 1500 * d);
    EnglishCheckImage.Move(0, 0, 240 * d, 240 * d);
    ChineseCheckImage.Move(0, 0, 240 * d, 240 * d);
    WordLineLabel.LoadOnce(0);
    // Elements of the shared arrays the panels' owners load, at their
    // panels; element 0 of each word array is its template.
    auto& f = form;
    for (int i : {2,   3,   4,   5,   6,   42,  52,  48,  49,  65,  68,  70,  71,  74,  85,
                  109, 114, 115, 116, 117, 118, 119, 121, 122, 134, 135, 140, 147, 151, 155})
      if (!f.Label1.Exists(i)) f.Label1.LoadOnce(i).Move(0, 0, 600 * d, 300 * d);
    for (int i : {0, 3, 5, 11, 14, 24, 31})
      if (!f.Picture7.Exists(i)) f.Picture7.LoadOnce(i).Move(0, 0, 3000 * d, 400 * d);
    for (int i : {24, 25, 52, 53})
      if (!f.Command12.Exists(i)) f.Command12.LoadOnce(i).Move(0, 0, 1200 * d, 375 * d);
    for (int i = 0; i <= 3; ++i)
      if (!f.CurrentWordTextLabel.Exists(i)) f.CurrentWordTextLabel.LoadOnce(i);
  }

  // A sentence of three words on one row at the given top.
  void Sentence(ui::Twips top) {
    auto& f = form;
    for (int i = 1; i <= 3; ++i) {
      const ui::Rect at{(300 + 900 * (i - 1)) * d, top, 800 * d, 330 * d};
      for (auto* a :
           {&f.SenWordLabel, &f.RecordWordLabel, &f.BackLabel, &f.OrderLabel, &f.ShowClickLabel}) {
        ui::Label& l = a->Exists(i) ? (*a)[i] : a->Load(i);
        l.SetAutoSize(false);
        l.Move(at.left, at.top, at.width, at.height);
      }
      ui::Line& under =
          f.WriteWordLine.Exists(i) ? f.WriteWordLine[i] : f.WriteWordLine.LoadOnce(i);
      under.SetPoints(at.left, top + 345 * d, at.left + at.width, top + 345 * d);
      if (!f.CurrentWordSenLine.Exists(i)) f.CurrentWordSenLine.LoadOnce(i);
    }
    app.state.sentence.SenWordCount = 3;
    app.state.sentence.SenLetterWordCount = 3;
    f.SenChineseLabel.SetCaption("早上好，汤姆。");
  }

  // A panel's height as the relayout gives it, before the last step trims
  // the panels that reach past the bottom bar.
  ui::Twips Untrimmed(const ui::Control& panel) const {
    return form.Height() - 400 * d - panel.Top();
  }

  void Lay(ui::Twips W, ui::Twips H) {
    form.Move(0, 0, W, H);
    layout.WinMax();
  }
};

TEST(PanelContents, TheSentenceViewsChainDownFromTheirWordRows) {
  for (double ratio : {1.0, 1.25}) {
    SCOPED_TRACE(ratio);
    ContentsWindow w(ratio);
    const double d = ratio;
    auto& f = w.form;
    w.Sentence(900 * d);
    w.app.state.word.BackPointIndex = 3;
    w.app.state.word.OrderSlotIndex = 2;
    w.Lay(12255 * d, 9115 * d);
    const ui::Label& zh = f.SenChineseLabel;
    EXPECT_DOUBLE_EQ(w.layout.SenWrapWidth, f.TextPicture.Width() - 800 * d);
    // Sentence study: Chinese line, note box down to 690 above the bottom.
    EXPECT_DOUBLE_EQ(zh.Top(), 900 * d + 330 * d + 135 * d);
    EXPECT_DOUBLE_EQ(f.SenNoteText.Top(), Bottom(zh) + 155 * d);
    EXPECT_DOUBLE_EQ(Bottom(f.SenNoteText), w.Untrimmed(f.SenModePicture) - 690 * d);
    for (const ui::Control* c :
         {static_cast<ui::Control*>(&f.NoneNotePicture), static_cast<ui::Control*>(&f.Label1[2]),
          static_cast<ui::Control*>(&w.SenNoteCheckImage)})
      EXPECT_DOUBLE_EQ(c->Top(), f.SenNoteText.Top()) << c->Name();
    // Word browse: its Chinese line under its own rows, the size of the
    // sentence line.
    EXPECT_DOUBLE_EQ(f.VoiceChineseTextLabel.Top(), Bottom(f.RecordWordLabel[3]) + 90 * d);
    EXPECT_DOUBLE_EQ(f.VoiceChineseTextLabel.Left(), zh.Left());
    EXPECT_DOUBLE_EQ(f.VoiceChineseTextLabel.Width(), zh.Width());
    EXPECT_DOUBLE_EQ(f.VoiceChineseTextLabel.Height(), zh.Height());
    EXPECT_DOUBLE_EQ(f.Picture7[11].Top(), Bottom(f.VoiceChineseTextLabel) + 105 * d);
    // Word dictation and listen-and-pick copy the sentence line.
    EXPECT_EQ(f.WriteWordChineseLabel.Caption(), zh.Caption());
    EXPECT_DOUBLE_EQ(f.WriteWordChineseLabel.Top(), zh.Top() + 30 * d);
    EXPECT_DOUBLE_EQ(f.ClickWordChineseLabel.Top(), zh.Top());
    EXPECT_DOUBLE_EQ(f.Picture7[5].Top(), Bottom(zh) + 180 * d);
    // Sentence dictation: English, Chinese, the answer box down to 780
    // above its panel's bottom, its completion tip.
    EXPECT_DOUBLE_EQ(f.WriteSenChineseLabel.Top(), Bottom(f.WriteSenEnglishLabel) + 125 * d);
    EXPECT_DOUBLE_EQ(f.WriteText.Top(), Bottom(f.WriteSenChineseLabel) + 110 * d);
    EXPECT_DOUBLE_EQ(Bottom(f.WriteText), w.Untrimmed(f.WriteModePicture) - 780 * d);
    // The box ends where the English line's runs may end.
    EXPECT_DOUBLE_EQ(f.WriteText.Width(), w.layout.WriteWrapWidth - f.Label4[0].Left());
    EXPECT_DOUBLE_EQ(f.Picture7[31].Top(),
                     f.WriteText.Top() + f.WriteSenEnglishLabel.Height() + 140 * d);
    // The covers over the Chinese lines.
    EXPECT_EQ(f.Label1[114].Bounds(), zh.Bounds());
    EXPECT_DOUBLE_EQ(f.Label1[115].Top(), f.WriteWordChineseLabel.Top());
    EXPECT_EQ(f.Label1[122].Bounds(), f.ClickWordChineseLabel.Bounds());
    EXPECT_DOUBLE_EQ(f.Label1[120].Top(), Bottom(f.ShowClickLabel[3]) + 150 * d);
    EXPECT_EQ(f.Label1[151].Bounds(), f.VoiceChineseTextLabel.Bounds());
    EXPECT_DOUBLE_EQ(f.Picture7[3].Top(), Bottom(f.Label1[116]) + 45 * d);
    // The pointers of free spelling and ordering on their words.
    const ui::Label& pointed = f.BackLabel[3];
    EXPECT_DOUBLE_EQ(f.Picture7[24].Left(), pointed.Width() / 2 + pointed.Left() - 30 * d);
    EXPECT_DOUBLE_EQ(f.Picture7[24].Top(), Bottom(pointed) + 15 * d);
    const ui::Label& next = f.OrderLabel[2];
    EXPECT_DOUBLE_EQ(f.Label1[68].Left(), next.Width() / 2 + next.Left() - 60 * d);
    EXPECT_DOUBLE_EQ(f.Label1[68].Top(), next.Height() / 2 + next.Top() - 60 * d);
    // The preview's frame is 15 twips taller than the preview at any scale.
    EXPECT_DOUBLE_EQ(f.Label1[51].Height(), f.Picture6.Height() + 15);

    // A narrower window re-wraps the rows: the note box follows them down.
    w.Sentence(1800 * d);
    w.Lay(10000 * d, 9115 * d);
    EXPECT_DOUBLE_EQ(zh.Top(), 1800 * d + 330 * d + 135 * d);
    EXPECT_DOUBLE_EQ(Bottom(f.SenNoteText), w.Untrimmed(f.SenModePicture) - 690 * d);
  }
}

TEST(PanelContents, TheFillInAnswerBoxFollowsTheCurrentWordAndTheTipTheHintLine) {
  struct Case {
    const char* hint;      // caption of the hint line's label 1
    double word_width;     // of the current word
    bool at_chinese_line;  // the word-complete tip at the Chinese line's top
  } cases[] = {{"", 800, true}, {"", 40, true}, {"n. 汤姆", 800, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    ContentsWindow w;
    auto& f = w.form;
    w.Sentence(900);
    f.SenWordLabel[2].SetWidth(c.word_width);
    w.app.state.word.CurrentWriteIndex = 2;
    ui::Label& hint = f.CurrentWordTextLabel[1];
    hint.SetCaption(c.hint);
    hint.Move(300, 2000, 900, 300);
    // The hint line's layout places the word-complete tip on the fill-in
    // panel.
    w.app.layout.calls.SetCue = [&w] { w.app.words.SetCue(); };
    w.Lay(12255, 9115);
    const ui::Label& word = f.SenWordLabel[2];
    const ui::TextBox& box = f.CurrentWordWriteText;
    EXPECT_DOUBLE_EQ(box.Left(), word.Left());
    EXPECT_DOUBLE_EQ(box.Top(), word.Top());
    EXPECT_DOUBLE_EQ(box.Height(), word.Height());
    // Never narrower than one letter "A" in the answer font.
    EXPECT_DOUBLE_EQ(box.Width(), std::max(word.Width(), f.Label1[60].Width()));
    EXPECT_DOUBLE_EQ(f.Picture7[0].Top(),
                     c.at_chinese_line ? f.SenChineseLabel.Top() : Bottom(hint) + 165);
    const ui::Line& line = f.CurrentWordSenLine[2];
    const ui::Line& under = f.WriteWordLine[2];
    EXPECT_EQ((ui::Rect{line.X1(), line.Y1(), line.X2(), line.Y2()}),
              (ui::Rect{under.X1(), under.Y1(), under.X2(), under.Y2()}));
  }
}

TEST(PanelContents, FreeSpellingsHintPanelKeeps180FromTheRightEdgeInItsModeOnly) {
  struct Case {
    double ratio, width;
    int mode;
    bool clamped;
  } cases[] = {
      {1, 17220, 11, false}, {1, 7000, 11, true}, {1.25, 17220, 11, false}, {1, 9000, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " " << c.width << " mode " << c.mode);
    ContentsWindow w(c.ratio);
    const double d = c.ratio;
    auto& f = w.form;
    w.Sentence(900 * d);
    w.app.state.mode.ModeIndex = c.mode;
    w.WordCuePicture.Move(7, 7, 4000 * d, 1500 * d);
    w.Lay(c.width * d, 9115 * d);
    const ui::Twips W = f.Width();
    const ui::PictureBox& cue = w.WordCuePicture;
    if (c.mode != 11) {
      EXPECT_DOUBLE_EQ(cue.Left(), 7);
      continue;
    }
    // The input panel's Top before the relayout moved it last.
    if (c.clamped) {
      EXPECT_DOUBLE_EQ(cue.Left() + cue.Width(), W - 180 * d);
    } else {
      // 15 twips left of the input box at any scale.
      EXPECT_DOUBLE_EQ(cue.Left(),
                       f.Picture7[3].Left() + f.BackText.Left() + f.BackModePicture.Left() - 15);
    }
  }
}

TEST(PanelContents, BackupEnginesDisplayWindowIsCentredWithWholeTwipHalves) {
  ContentsWindow w;
  auto& f = w.form;
  f.Picture9.Move(0, 0, 2000, 1500);
  // The window that gives an 8955-twip video picture, the panel at the
  // smallest preview's edge.
  w.Lay(2760 - 45 + 90 + 120 + 8955, 9115);
  ASSERT_DOUBLE_EQ(f.Picture8.Width(), 8955);
  EXPECT_DOUBLE_EQ(f.Picture9.Left(), 3477);
  EXPECT_DOUBLE_EQ(f.Picture8.Height(),
                   w.Untrimmed(f.VideoModePicture) - f.Picture4.Height() - 520);
  const long half = static_cast<long>(std::nearbyint(f.Picture8.Height())) / 2;
  EXPECT_DOUBLE_EQ(f.Picture9.Top(), static_cast<double>(half - 750) + 60);
  EXPECT_DOUBLE_EQ(Bottom(f.Picture4), w.Untrimmed(f.VideoModePicture) - 45);
}

TEST(PanelContents, LessonAndPageButtonsSitInTheirPanelsBottomRightCorners) {
  for (double ratio : {1.0, 1.25}) {
    SCOPED_TRACE(ratio);
    ContentsWindow w(ratio);
    const double d = ratio;
    auto& f = w.form;
    w.Lay(17220 * d, 12095 * d);
    const ui::PictureBox& recall = f.TextModePicture;
    ui::CommandButton& previous = f.Command12[24];
    ui::CommandButton& next = f.Command12[25];
    EXPECT_DOUBLE_EQ(next.Top(), w.Untrimmed(recall) - 465 * d);
    EXPECT_DOUBLE_EQ(next.Left() + next.Width(), recall.Width() - 350 * d);
    EXPECT_DOUBLE_EQ(previous.Left() + previous.Width(), next.Left() - 45 * d);
    // Recall's reset on the next-lesson button, its option button on the
    // previous-lesson button's place.
    EXPECT_EQ(f.ResetCommand.Bounds().left, next.Left());
    EXPECT_EQ(f.ResetCommand.Top(), next.Top());
    EXPECT_EQ(f.OptionCommand.Left(), previous.Left());
    EXPECT_EQ(f.OptionCommand.Top(), previous.Top());
    EXPECT_DOUBLE_EQ(f.AllChineseCheckLabel.Top(), w.Untrimmed(recall) - 360 * d);
    EXPECT_DOUBLE_EQ(f.AllChineseCheckImage.Top(), f.AllChineseCheckLabel.Top());
    EXPECT_DOUBLE_EQ(f.mailLabel.Top(), f.Label1[52].Top());
    // The page view's buttons: next 15 in from the right, 60 up from the
    // bottom, previous 30 to its left.
    const ui::PictureBox& page = f.ImageModePicture;
    EXPECT_DOUBLE_EQ(Bottom(f.Command12[53]), page.Height() - 60 * d);
    EXPECT_DOUBLE_EQ(f.Command12[53].Left() + f.Command12[53].Width(), page.Width() - 15 * d);
    EXPECT_DOUBLE_EQ(f.Command12[52].Top(), f.Command12[53].Top());
    EXPECT_DOUBLE_EQ(f.Command12[52].Left() + f.Command12[52].Width(),
                     f.Command12[53].Left() - 30 * d);
  }
}

TEST(PanelContents, TheProgressPanelWidensWithItsCountAndKeepsItsRightEdge) {
  for (const char* count : {"0 / 9", "120 / 200"}) {
    SCOPED_TRACE(count);
    ContentsWindow w;
    auto& f = w.form;
    f.Label1[27].SetCaption(count);
    w.Lay(12255, 9115);
    const ui::PictureBox& panel = f.Picture7[27];
    const ui::Label& text = f.Label1[27];
    EXPECT_EQ(text.Container(), &panel);
    EXPECT_EQ(f.ProgressPicture.Container(), &panel);
    EXPECT_DOUBLE_EQ(panel.Top(), 9115 - 910);
    EXPECT_DOUBLE_EQ(f.ProgressImage.Left(), text.Left() + text.Width() + 150);
    EXPECT_DOUBLE_EQ(f.ProgressPicture.Left(), text.Left() + text.Width() + 180);
    EXPECT_DOUBLE_EQ(panel.Width(), f.ProgressPicture.Left() + f.ProgressPicture.Width() + 390);
    EXPECT_DOUBLE_EQ(panel.Left() + panel.Width(), 12255 - 180);
  }
}

// In the scored free-spelling dictation the progress panel stands over
// the view's sentence counter, which it hides whole, not with its lower
// edge showing under the panel.
TEST(PanelContents, TheProgressPanelHidesTheFreeSpellingCounterWhole) {
  for (ui::Twips W : {12255.0, 17220.0}) {
    SCOPED_TRACE(W);
    ContentsWindow w;
    auto& f = w.form;
    f.Label1[27].SetCaption("0 / 9");
    f.Label1[83].SetCaption("9 / 9");
    w.Lay(W, W == 12255 ? 9115 : 12095);
    const ui::PictureBox& panel = f.Picture7[27];
    const ui::Label& counter = f.Label1[83];
    ASSERT_EQ(counter.Container(), &f.BackModePicture);
    ASSERT_EQ(panel.Container(), nullptr);  // on the window itself
    const double top = f.BackModePicture.Top() + counter.Top();
    const double left = f.BackModePicture.Left() + counter.Left();
    EXPECT_GE(top, panel.Top());
    EXPECT_LE(top + counter.Height(), Bottom(panel));
    EXPECT_GE(left, panel.Left());
    EXPECT_LE(left + counter.Width(), panel.Left() + panel.Width());
  }
}

// The sentence panel's buttons along its top edge end left of the settings
// icon in its top right corner and left of the column of the Chinese switch
// (which stands on the bottom row, beside the counter), stay within the
// panel at every window size and video preview size, and the word rows
// begin below them; the switch's caption ends before the icon's column.
TEST(PanelContents, TheSentenceButtonsClearTheSwitchAndTheSettingsIcon) {
  const struct {
    ui::Twips W, H;
    long preview;
    bool two_rows;
  } cases[] = {{12255, 9115, 1, false},  {12255, 9115, 4, true},   {17220, 12095, 1, false},
               {17220, 12095, 4, false}, {24000, 14400, 4, false}, {12255, 9115, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + " wide, preview " + std::to_string(c.preview));
    ContentsWindow w;
    w.Sentence(675);
    w.app.state.mode.ModeIndex = 2;
    w.app.state.view.VideoSizeIndex = c.preview;
    w.layout.calls.VideoSizeZoom = [&w] { w.app.video.VideoSizeZoom(); };
    w.Lay(c.W, c.H);
    app::MainForm& f = w.form;
    ASSERT_NEAR(f.SenModePicture.Left(),
                c.preview == 1   ? 2760
                : c.preview == 2 ? 4050
                                 : 6050,
                1e-6);
    const ui::Control* right_columns[] = {&f.SenChineseCheckImage, &f.SenShowChineseLabel,
                                          &f.Image10[2]};
    EXPECT_LE(f.SenShowChineseLabel.Left() + f.SenShowChineseLabel.Width(), f.Image10[2].Left());
    std::vector<const ui::Control*> buttons;
    for (const ui::Control* b : f.Controls())
      if (b->Container() == &f.SenModePicture && b->kind() == ui::Kind::kCommandButton &&
          b->Visible() && b->Top() < f.SenWordLabel[0].Top())
        buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 7u);
    ui::Twips lowest = 0;
    for (const ui::Control* b : buttons) {
      SCOPED_TRACE(b->Name());
      EXPECT_GE(b->Left(), 0);
      EXPECT_GE(b->Width(), 900);  // room for a caption of four characters
      for (const ui::Control* item : right_columns)
        EXPECT_LE(b->Left() + b->Width(), item->Left()) << item->Name();
      for (const ui::Control* other : buttons) {
        if (other == b) continue;
        EXPECT_TRUE(b->Left() + b->Width() <= other->Left() ||
                    other->Left() + other->Width() <= b->Left() || Bottom(*b) <= other->Top() ||
                    Bottom(*other) <= b->Top())
            << other->Name();
      }
      lowest = std::max(lowest, Bottom(*b));
    }
    EXPECT_EQ(lowest > 420, c.two_rows);
    // Word 1 follows the rows' template label.
    EXPECT_GE(f.SenWordLabel[0].Top(), lowest);
  }
}

// The Chinese switch of the sentence panel and the sentence counter share
// its bottom row: the switch's caption ends clear of the counter, however
// long the counter grows, after a sentence change and after a relayout.
TEST(PanelContents, TheChineseSwitchStaysClearOfTheSentenceCounter) {
  const struct { long f, count; } counters[] = {{4, 4}, {12, 12}, {120, 200}};
  for (ui::Twips W : {12255.0, 24000.0}) {
    for (const auto& c : counters) {
      SCOPED_TRACE(std::to_string(W) + " wide, " + std::to_string(c.f) + " / " +
                   std::to_string(c.count));
      ContentsWindow w;
      app::MainForm& f = w.form;
      w.Lay(W, 9115);
      w.app.state.lesson.AllSenCount = c.count;
      w.app.state.sentence.f = c.f;
      for (bool relayout : {false, true}) {
        if (relayout)
          w.Lay(W, 9115);
        else
          w.app.sentence.ShowSentenceText();
        const ui::Label& counter = f.Label1[9];
        const ui::Label& caption = f.SenShowChineseLabel;
        EXPECT_DOUBLE_EQ(counter.Left() + counter.Width(), f.SenModePicture.Width() - 240);
        EXPECT_LE(caption.Left() + caption.Width() + 60, counter.Left()) << "relayout " << relayout;
        EXPECT_DOUBLE_EQ(caption.Left(), f.SenChineseCheckImage.Left() + 310);
        EXPECT_DOUBLE_EQ(caption.Top(), f.SenChineseCheckImage.Top());
      }
    }
  }
}

// Word browse's and listen-and-pick's Chinese lines start where sentence
// study's does, under the words, not at their panels' left edge.
TEST(PanelContents, TheSentenceViewsChineseLinesStartUnderTheirWords) {
  ContentsWindow w;
  w.Sentence(675);
  w.Lay(12255, 9115);
  app::MainForm& f = w.form;
  EXPECT_GT(f.SenChineseLabel.Left(), 0);
  for (const ui::Label* line :
       {&f.VoiceChineseTextLabel, &f.ClickWordChineseLabel, &f.WriteWordChineseLabel})
    EXPECT_DOUBLE_EQ(line->Left(), f.SenChineseLabel.Left()) << line->Name();
}

TEST(PanelContents, FullScreenWrapsTheSentenceLineAtTheVideoPicture) {
  ContentsWindow w;
  auto& f = w.form;
  w.app.form2().Item("AllScreen").SetCaption("退出全屏");
  f.SenEnglishTextLabel.SetCaption(std::string(400, 'a'));
  w.Lay(17220, 12095);
  EXPECT_DOUBLE_EQ(w.layout.SenWrapWidth, f.Picture8.Width() - 800);
  EXPECT_DOUBLE_EQ(f.SenEnglishTextLabel.Width(), w.layout.SenWrapWidth);
  EXPECT_EQ(w.VoiceEnglishTextLabel.Bounds().width, f.SenEnglishTextLabel.Width());
  EXPECT_EQ(w.VoiceEnglishTextLabel.Height(), f.SenEnglishTextLabel.Height());
}

TEST(PanelContents, TheWordListsRowLinesWidenOnlyWhileTheListHasRows) {
  for (long rows : {0L, 2L}) {
    SCOPED_TRACE(rows);
    ContentsWindow w;
    auto& f = w.form;
    for (int i = 1; i <= 2; ++i) {
      if (!f.WordEnglishLabel.Exists(i)) f.WordEnglishLabel.LoadOnce(i);
      w.WordLineLabel.LoadOnce(i).SetWidth(111);
    }
    w.app.reading.list.ListWordCount = rows;
    w.Lay(12255, 9115);
    EXPECT_DOUBLE_EQ(f.Label1[140].Left(), f.AllWordMainPicture.Width());
    EXPECT_DOUBLE_EQ(f.WordListPicture.Width(), f.Label1[140].Left() + 30);
    EXPECT_DOUBLE_EQ(w.WordLineLabel[0].Width(), f.WordListPicture.Width() - 90);
    EXPECT_DOUBLE_EQ(f.Label1[135].Width(), w.WordLineLabel[0].Width());
    EXPECT_DOUBLE_EQ(w.WordLineLabel[2].Width(), rows > 0 ? w.WordLineLabel[0].Width() : 111);
  }
}

}  // namespace
}  // namespace layout
