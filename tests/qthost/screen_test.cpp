// The composed program on the bundled textbook, drawn by the desktop host
// (offscreen): what the model says is shown is on the screen, the typing
// box keeps the keyboard through clicks on its view, and the help windows
// stay above the main window. Screenshots go to the test artifacts.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "editors/editors.h"
#include "help/help.h"
#include "help/windows.h"
#include "menus/form2.h"
#include "qthost/bundled_window_test.h"
#include "qthost/host_program.h"
#include "qthost/qt_env.h"
#include "test_support/temp_folder.h"
#include "video/video.h"
#include "video/windows.h"

namespace {

namespace fs = std::filesystem;

using host_test::kTextbook;
using host_test::kVideoCourse;

class OnScreen : public host_test::BundledWindowTest {
 protected:
  OnScreen() : BundledWindowTest("screen_failure") {}

  // The study view of `mode`, on the lesson's first sentence (4, 7 and 11
  // through the dictation variant).
  void Open(int mode) {
    auto& st = app().state;
    if (mode == 4 || mode == 7 || mode == 11) st.mode.WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
    st.mode.ModeIndex = mode;
    app().modes.ModeSelect();
    app().sentence.GoToSentence();
    run->Advance(500);
    ASSERT_EQ(st.mode.ModeIndex, mode);
  }
  // The pixels of the main window in `r` darker than `gray`: the ink of the
  // text drawn there.
  int InkIn(const QRect& r, int gray) {
    const QImage shot = run->host.WindowOf(f())->grab().toImage();
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (shot.valid(x, y) && qGray(shot.pixel(x, y)) < gray) ++ink;
    return ink;
  }
  // The first word of the sentence still to be spelled in free spelling.
  ui::Label* CoveredWord() {
    const ui::Color cover = f().Label1[220].BackColor();
    for (long i = 1; i <= app().state.sentence.SenWordCount; ++i) {
      ui::Label* l = f().BackLabel.Get(static_cast<int>(i));
      if (l && l->Visible() && l->BackColor() == cover) return l;
    }
    return nullptr;
  }
};

// A click on a mode tab moves the selected-tab picture under that tab, and
// the tab's caption is drawn over the picture.
TEST_F(OnScreen, TheClickedTabShowsTheMarkerUnderItsCaption) {
  run->ClickAt(f().TabImage[2]);
  run->Advance(500);
  ASSERT_EQ(app().state.mode.ModeIndex, 2);
  const ui::Image& marker = f().IconImage[16];
  EXPECT_EQ(marker.Left(), f().TabImage[2].Left());
  const QImage shot = run->host.WindowOf(f())->grab().toImage();
  const QRect at = RectOf(marker);
  int warm = 0;  // the picture's foot line
  for (int y = at.top(); y <= at.bottom(); ++y)
    for (int x = at.left(); x <= at.right(); ++x) {
      const QColor c(shot.pixel(x, y));
      if (shot.valid(x, y) && c.red() > 200 && c.green() > 120 && c.green() < 180 && c.blue() < 100)
        ++warm;
    }
  EXPECT_GT(warm, 40) << "the marker has no picture";
  EXPECT_GT(InkIn(RectOf(f().Label1[21]), 110), 10) << "the caption 句子学习 is under the marker";
  if (HasFailure()) Shot(f(), "tab_marker");
}

// A click on any control of a typing view leaves the keyboard with the
// view's typing box: the next letter typed arrives there.
TEST_F(OnScreen, TheTypingBoxKeepsTheKeyboardThroughClicksOnItsView) {
  struct Case {
    int mode;
    ui::TextBox* box;
    std::function<std::vector<ui::Control*>()> controls;
  };
  const Case cases[] = {
      {11, &f().BackText,
       [&] {
         std::vector<ui::Control*> out{&f().Label1[117],  // the Chinese cover
                                       &f().Label1[116],  // the line it uncovered
                                       &f().Label1[62]};  // the prompt beside the box
         if (ui::Label* word = CoveredWord()) out.push_back(word);
         out.push_back(&f().WordCuePicture);  // the hint panel the word opened
         return out;
       }},
      {4, &f().WriteWordText,
       [&] {
         const long n = app().state.sentence.SenWordCount;
         return std::vector<ui::Control*>{
             &f().Label1[115],                          // the Chinese cover
             &f().WriteWordChineseLabel,                // the line it uncovered
             &f().WriteWordLabel[static_cast<int>(n)],  // a covered word
             &f().TitleLabel};                          // the window's own title strip
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Open(c.mode);
    QWidget* box = run->host.WidgetOf(*c.box);
    ASSERT_NE(box, nullptr);
    // The controls are looked up one after another: a click may show the
    // next one (the cover uncovers its line).
    for (std::size_t k = 0; k < c.controls().size(); ++k) {
      ui::Control* control = c.controls()[k];
      ASSERT_TRUE(control->ShownInWindow()) << NameOf(*control) << " is not shown";
      run->ClickAt(*control);
      EXPECT_EQ(QApplication::focusWidget(), box)
          << "after a click on " << NameOf(*control) << " the keyboard is with "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                          : std::string("nothing"));
    }
    c.box->SetText("");
    run->Type(Qt::Key_A, "a");
    EXPECT_EQ(c.box->Text(), "a") << "the letter typed after the clicks";
  }
}

// Free spelling's hint panel opens under the answer box, whether a key or
// a click on a covered word opened it, just below the box's panel: the box
// stays in view and takes the clicks at its middle.
TEST_F(OnScreen, FreeSpellingsHintPanelOpensUnderTheAnswerBox) {
  Open(11);
  ui::Label* word = CoveredWord();
  ASSERT_NE(word, nullptr);
  run->ClickAt(*word);  // the panel opens under the word
  run->Type(Qt::Key_A, "a");
  run->Type(Qt::Key_F2, QString());  // a hint after typing: under the box
  ASSERT_TRUE(f().WordCuePicture.ShownInWindow());
  const QRect panel = RectOf(f().WordCuePicture);
  const QRect box = RectOf(f().BackText);
  EXPECT_GE(panel.top(), box.bottom()) << "the panel's top against the box's bottom";
  EXPECT_LE(panel.top(), RectOf(f().Picture7[3]).bottom() + 20)
      << "the panel lies just under the answer panel";
  EXPECT_EQ(run->WidgetAt(f(), box.center()), run->host.WidgetOf(f().BackText))
      << "the middle of the answer box is covered";
  Shot(f(), "free_spelling_hint_under_box");
}

// A word typed right in free spelling shows the word-correct tip under the
// answer box, whole and in front, with the tip for a key press; a click on
// the box words it for a click.
TEST_F(OnScreen, FreeSpellingShowsTheWordCorrectTipUnderTheBox) {
  Open(11);
  ui::Label* word = CoveredWord();
  ASSERT_NE(word, nullptr);
  run->ClickAt(*word);  // points at it; the keyboard is with the box
  for (QChar ch : QString::fromStdString(word->Caption())) run->Type(Qt::Key_A, QString(ch));
  ui::PictureBox& tip = f().Picture7[6];
  ASSERT_TRUE(tip.ShownInWindow())
      << "typed \"" << word->Caption() << "\" into \"" << f().BackText.Text() << "\"";
  EXPECT_EQ(f().Label1[73].Caption(), "拼写正确，请按空格键继续，或按删除键重写");
  const QRect shown = RectOf(tip), answer = RectOf(f().Picture7[3]);
  EXPECT_TRUE(answer.contains(shown)) << "the tip lies outside its answer panel";
  EXPECT_GE(shown.top(), RectOf(f().BackText).bottom()) << "the tip lies under the box";
  QWidget* at = run->WidgetAt(f(), shown.center());
  QWidget* own = run->host.WidgetOf(tip);
  EXPECT_TRUE(at == own || own->isAncestorOf(at)) << "the tip is covered";
  Shot(f(), "free_spelling_word_correct_tip");
  run->ClickAt(f().BackText);
  run->Advance(300);
  EXPECT_EQ(f().Label1[73].Caption(), "继续点击进入下一词，点击右侧图标可以重写");
}

// The hint panel that a click on a covered word opens goes under the answer
// panel once the word is typed, below the word-correct tip, not over it.
TEST_F(OnScreen, FreeSpellingHintPanelOpensBelowTheWordCorrectTip) {
  Open(11);
  ui::Label* word = CoveredWord();
  ASSERT_NE(word, nullptr);
  run->ClickAt(*word);
  ASSERT_TRUE(f().WordCuePicture.ShownInWindow()) << "the click opens the hint panel";
  for (QChar ch : QString::fromStdString(word->Caption())) run->Type(Qt::Key_A, QString(ch));
  ui::PictureBox& tip = f().Picture7[6];
  ASSERT_TRUE(tip.ShownInWindow()) << "typed \"" << f().BackText.Text() << "\"";
  ASSERT_TRUE(f().WordCuePicture.ShownInWindow());
  const QRect hints = RectOf(f().WordCuePicture), answer = RectOf(f().Picture7[3]);
  EXPECT_FALSE(hints.intersects(RectOf(tip)))
      << "the hint panel covers " << hints.intersected(RectOf(tip)).width() << "x"
      << hints.intersected(RectOf(tip)).height() << " pixels of the tip";
  EXPECT_GT(hints.top(), answer.bottom()) << "the hint panel opens under the answer panel";
  Shot(f(), "free_spelling_hint_panel_under_tip");
}

// With 拼写后读词 ticked the word's pop-up shows the right word instead of
// the word-correct tip, and no sliver of that tip stands over the answer
// panel's prompt row.
TEST_F(OnScreen, ReadAfterSpellingKeepsTheWordCorrectTipWhollyOutOfSight) {
  app().form2().Item("BackReadWord").RaiseClick();
  ASSERT_TRUE(app().form2().Item("BackReadWord").Checked());
  Open(11);
  ui::Label* word = CoveredWord();
  ASSERT_NE(word, nullptr);
  run->ClickAt(*word);
  for (QChar ch : QString::fromStdString(word->Caption())) run->Type(Qt::Key_A, QString(ch));
  ASSERT_TRUE(f().WordPicture.ShownInWindow()) << "typed \"" << f().BackText.Text() << "\"";
  ui::PictureBox& tip = f().Picture7[6];
  ASSERT_TRUE(tip.Visible());
  EXPECT_FALSE(RectOf(tip).intersects(RectOf(f().Picture7[3])))
      << "the tip shows " << RectOf(tip).intersected(RectOf(f().Picture7[3])).height()
      << " pixels over the answer panel";
}

// A right click on a phrase of the full text shows the look-up pop-up
// with a row for each part: its word, phonetic and meaning drawn in the
// pop-up, and its sound icon with its picture; the third row stays hidden.
TEST_F(OnScreen, ARightClickedPhraseShowsEachPartsRowInThePopUp) {
  Open(1);
  ui::Label* phrase = nullptr;
  for (ui::Label& l : f().AllWordTextLabel)
    if (l.Caption() == "first floor" && l.ShownInWindow()) phrase = &l;
  ASSERT_NE(phrase, nullptr);
  run->ClickAt(*phrase, Qt::RightButton);
  run->Advance(300);
  ASSERT_TRUE(f().WordPicture.ShownInWindow());
  const QRect popup = RectOf(f().WordPicture);
  const struct {
    int word, pron, meaning, icon;
    const char* part;
  } rows[] = {{153, 156, 157, 34, "first"}, {158, 159, 160, 35, "floor"}};
  for (const auto& r : rows) {
    EXPECT_EQ(f().Label1[r.word].Caption(), r.part);
    for (int i : {r.word, r.pron, r.meaning}) {
      ui::Label& l = f().Label1[i];
      ASSERT_TRUE(l.ShownInWindow()) << "Label1(" << i << ") of \"" << r.part << "\"";
      EXPECT_TRUE(popup.contains(RectOf(l))) << "Label1(" << i << ") lies outside the pop-up";
      EXPECT_GT(InkIn(RectOf(l), 128), 5)
          << "Label1(" << i << ") \"" << l.Caption() << "\" is not drawn";
    }
    ui::Image& icon = f().IconImage[r.icon];
    EXPECT_TRUE(icon.ShownInWindow()) << "IconImage(" << r.icon << ")";
    EXPECT_FALSE(icon.Picture().empty()) << "IconImage(" << r.icon << ")";
    // The sound icon follows its word, the word's last letter in sight.
    EXPECT_GE(RectOf(icon).left(), RectOf(f().Label1[r.word]).right())
        << "IconImage(" << r.icon << ") lies over the end of \"" << r.part << "\"";
    EXPECT_TRUE(popup.contains(RectOf(icon))) << "IconImage(" << r.icon << ") outside the pop-up";
  }
  EXPECT_FALSE(f().IconImage[36].Visible()) << "the third part's icon without a third part";
  Shot(f(), "phrase_popup_rows");
}

// The progress strip of the scored free spelling (听写模式 › 测试模式) ends
// in the results icon, drawn, and a click on it opens the results.
TEST_F(OnScreen, TheProgressStripsResultsIconOpensTheResults) {
  Open(11);
  app().form2().Item("BackTestSet", 1).RaiseClick();
  run->Advance(500);
  ASSERT_TRUE(f().Picture7[27].ShownInWindow()) << "the test shows the progress strip";
  ui::Image& icon = f().IconImage[26];
  ASSERT_EQ(icon.Container(), &f().Picture7[27]) << "the results icon is not on the strip";
  ASSERT_TRUE(icon.ShownInWindow());
  EXPECT_TRUE(RectOf(f().Picture7[27]).contains(RectOf(icon)));
  EXPECT_GT(InkIn(RectOf(icon), 160), 5) << "the results icon is not drawn";
  run->ClickAt(icon);
  run->Advance(300);
  EXPECT_TRUE(f().ResultsPicture.ShownInWindow());
}

// A word typed right in the word-order dictation shows the rewrite mark
// after it, its icon drawn.
TEST_F(OnScreen, TheWordDictationsRewriteMarkShowsItsIcon) {
  Open(4);
  const ui::Label* word =
      f().WriteWordLabel.Get(static_cast<int>(app().state.word.DictationWordIndex));
  ASSERT_NE(word, nullptr);
  for (QChar ch : QString::fromStdString(word->Caption())) run->Type(Qt::Key_A, QString(ch));
  ui::PictureBox& mark = f().Picture7[37];
  ASSERT_TRUE(mark.ShownInWindow()) << "typed \"" << word->Caption() << "\"";
  EXPECT_EQ(mark.Container(), &f().WriteWordModePicture);
  ASSERT_TRUE(f().IconImage[23].ShownInWindow());
  EXPECT_FALSE(f().IconImage[23].Picture().empty());
  EXPECT_GT(InkIn(RectOf(f().IconImage[23]), 160), 5) << "the rewrite icon is a blank box";
  Shot(f(), "word_dictation_rewrite_mark");
}

// The rewrite mark after a word typed right leaves what follows the word
// in sight ("Unit 1" keeps its "1", "school!" its "!").
TEST_F(OnScreen, TheRewriteMarkLeavesThePunctuationAfterTheWordInSight) {
  Open(4);
  auto& word = app().state.word;
  const ui::Label* stop = nullptr;
  for (int step = 0; step < 40 && !stop; ++step) {
    const int i = static_cast<int>(word.DictationWordIndex);
    const ui::Label* typed = f().WriteWordLabel.Get(i);
    ASSERT_NE(typed, nullptr);
    const ui::Label* next = f().WriteWordLabel.Get(i + 1);
    for (QChar ch : QString::fromStdString(typed->Caption())) run->Type(Qt::Key_A, QString(ch));
    const QString after = next ? QString::fromStdString(next->Caption()).trimmed() : QString();
    if (!after.isEmpty() && !after[0].isLetter())
      stop = next;
    else
      run->Type(Qt::Key_Space, " ");
  }
  ASSERT_NE(stop, nullptr) << "no word before a punctuation mark";
  ui::PictureBox& mark = f().Picture7[37];
  ASSERT_TRUE(mark.ShownInWindow());
  EXPECT_FALSE(RectOf(mark).intersects(RectOf(*stop)))
      << "the mark covers \"" << stop->Caption() << "\"";
  QWidget* at = run->WidgetAt(f(), RectOf(*stop).center());
  EXPECT_NE(at, run->host.WidgetOf(mark)) << "\"" << stop->Caption() << "\" lies under the mark";
  EXPECT_TRUE(RectOf(mark).contains(RectOf(f().IconImage[23])));
  Shot(f(), "word_dictation_mark_after_punctuation");
}

// The word dictation's Chinese line shows on its panel once the cover is
// clicked away.
TEST_F(OnScreen, TheWordDictationsChineseLineShowsOnItsPanel) {
  Open(4);
  run->ClickAt(f().Label1[115]);
  ASSERT_TRUE(f().WriteWordChineseLabel.Visible());
  const QRect line = RectOf(f().WriteWordChineseLabel);
  ASSERT_GT(line.width(), 10);
  // The line's text: dark pixels where the line stands.
  EXPECT_GT(InkIn(line, 128), 20) << "WriteWordChineseLabel \""
                                  << f().WriteWordChineseLabel.Caption()
                                  << "\" is not drawn where it stands";
  Shot(f(), "word_dictation_chinese_line");
}

// Sentence study invites a note where the sentence has none: the
// invitation lies over the note box, which is made multi-line after it.
TEST_F(OnScreen, SentenceStudyShowsTheNoteInvitationOverTheEmptyNoteBox) {
  Open(2);
  ASSERT_TRUE(f().SenNoteText.Text().empty());
  ASSERT_TRUE(f().NoneNotePicture.ShownInWindow());
  const QRect invite = RectOf(f().NoneNoteLabel);
  ASSERT_GT(invite.width(), 10);
  // Its grey text, drawn over the box's white.
  EXPECT_GT(InkIn(invite, 200), 20)
      << "\"" << f().NoneNoteLabel.Caption() << "\" is not drawn where it stands";
  Shot(f(), "sentence_study_note_invitation");
}

// A colour theme colours the whole of every study view.
TEST_F(OnScreen, TheColourThemeFillsEveryStudyView) {
  app().form2().Item("BackColorSet", 2).RaiseClick();  // 护眼色（标准）
  run->Advance(500);
  const QRgb theme = qRgb(199, 237, 204);
  const struct {
    int mode;
    ui::PictureBox* panel;
  } views[] = {{2, &f().SenModePicture},       {4, &f().WriteWordModePicture},
               {6, &f().VoiceModePicture},     {7, &f().WriteModePicture},
               {8, &f().ClickWordModePicture}, {9, &f().CurrentWordModePicture},
               {10, &f().OrderModePicture},    {11, &f().BackModePicture}};
  for (const auto& v : views) {
    Open(v.mode);
    ASSERT_TRUE(v.panel->ShownInWindow()) << NameOf(*v.panel);
    const double share = host_test::ShareInColour(*run->host.WidgetOf(*v.panel), theme);
    EXPECT_GT(share, 0.5) << "mode " << v.mode << ": " << NameOf(*v.panel) << " has "
                          << static_cast<int>(share * 100) << "% in the theme's colour";
    if (share <= 0.5) Shot(f(), "theme_mode_" + std::to_string(v.mode));
  }
}

// At the first window size, the default one and a window as large as a
// full-HD screen, what stands beside a line on the writing and listening
// views leaves it room: the sentence dictation's switches, captions and
// lines follow one another with a gap, its rich-text line holds the masked
// model and the sentence without a scroll bar on every sentence, and no
// label of a panel runs under the panel's settings icon (the word
// dictation's "设置", listen and pick's tip line).
TEST_F(OnScreen, CaptionsLinksAndTipLinesLeaveRoomBesideThem) {
  const struct {
    const char* name;
    ui::Twips width, height;
  } sizes[] = {{"first", 12255, 9115}, {"default", 17220, 12095}, {"full HD", 28800, 15600}};
  const struct {
    int mode;
    ui::PictureBox* panel;
    int icon;
  } views[] = {{4, &f().WriteWordModePicture, 3},
               {7, &f().WriteModePicture, 5},
               {8, &f().ClickWordModePicture, 1},
               {11, &f().BackModePicture, 6}};
  // The pixels between two controls side by side: a switch stands close to
  // its caption, a caption or a link further from what follows.
  auto gap = [&](const ui::Control& left, const ui::Control& right, int least = 3) {
    EXPECT_GE(RectOf(right).left() - (RectOf(left).right() + 1), least)
        << NameOf(left) << " against " << NameOf(right);
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    f().Move(0, 0, size.width, size.height);
    app().layout.Form_Resize();
    app().layout.WinMax();  // as the grip's release lays the window out
    run->Advance(300);
    for (const auto& v : views) {
      SCOPED_TRACE("mode " + std::to_string(v.mode));
      Open(v.mode);
      const ui::Image& icon = f().Image10[v.icon];
      ASSERT_TRUE(icon.ShownInWindow());
      const QRect at = RectOf(icon);
      for (ui::Control* c : v.panel->Children()) {
        if (c == &icon || !c->ShownInWindow() || c->kind() == ui::Kind::kShape) continue;
        EXPECT_FALSE(RectOf(*c).intersects(at)) << NameOf(*c) << " runs under the settings icon";
      }
      if (v.mode == 4) gap(f().WriteSetLabel, icon);
    }
    // The sentence dictation, on every sentence of the lesson.
    Open(7);
    EXPECT_EQ(f().Label1[3].Caption(), "英文：");
    EXPECT_EQ(f().Label1[4].Caption(), "中文：");
    EXPECT_EQ(f().Label1[5].Caption(), "拼写：");
    auto* rich = qobject_cast<QTextEdit*>(run->host.WidgetOf(f().RichTextBox2));
    ASSERT_NE(rich, nullptr);
    const QRect panel = RectOf(f().WriteModePicture);
    for (long n = 1; n <= app().state.lesson.AllSenCount; ++n) {
      SCOPED_TRACE("sentence " + std::to_string(n));
      app().state.sentence.f = n;
      app().sentence.GoToSentence();
      run->Advance(100);
      gap(f().EnglishCheckImage, f().Label1[3], 1);
      gap(f().Label1[3], f().RichTextBox2);
      gap(f().ChineseCheckImage, f().Label1[4], 1);
      gap(f().Label1[4], f().WriteSenChineseLabel);
      gap(f().Label1[5], f().Label1[6]);
      gap(f().Label1[6], f().WriteText);
      for (const ui::Control* line : std::initializer_list<const ui::Control*>{
               &f().RichTextBox2, &f().WriteSenChineseLabel, &f().WriteText})
        EXPECT_LE(RectOf(*line).right(), panel.right()) << NameOf(*line) << " leaves its panel";
      // The masked model, then the sentence (F10).
      for (int shown = 0; shown < 2; ++shown) {
        if (shown) app().sentenceDictation.CueEnglishCommand_Click();
        run->Advance(50);
        EXPECT_FALSE(rich->verticalScrollBar()->isVisible())
            << (shown ? "the sentence" : "the masked model") << " \""
            << rich->toPlainText().toStdString() << "\" overflows the rich-text line";
      }
    }
  }
}

using host_test::kScreens;
using host_test::Screen;

// What the learner does on each screen: the window back to its normal
// size, made very small with the corner grip (515 x 374), then maximised
// with its button.
void ShrinkThenMaximise(host_test::HostProgram& run, const Screen& s) {
  app::MainForm& f = run.program.form1;
  run.windows.screen = {s.width * 15.0, s.height * 15.0};
  run.windows.work_area = {0, 0, s.width * 15.0, s.height * 15.0};
  if (f.NormalCommand.Visible()) run.ClickAt(f.NormalCommand);
  run.Advance(300);
  QWidget* window = run.host.WindowOf(f);
  run.DragBy(f.Image9[1], 515 - window->width(), 374 - window->height());
  run.Advance(300);
  EXPECT_LT(window->width(), 560) << "the grip did not shrink the window";
  EXPECT_LT(window->height(), 420) << "the grip did not shrink the window";
  run.ClickAt(f.MaxCommand);
  run.Advance(500);
  ASSERT_EQ(window->size(), QSize(s.width, s.height));
}

// After a shrink and a maximise, on each screen, what stands side by side
// on the study views stays apart: sentence study's buttons come back to
// one row above the sentence, its sentence counter stands clear of the
// "中文" switch on its line, and the sentence dictation's two hint buttons
// and its help line leave the sentence counter alone.
TEST_F(OnScreen, StudyViewsKeepTheirControlsApartAfterShrinkThenMaximise) {
  auto apart = [&](const ui::Control& a, const ui::Control& b) {
    EXPECT_FALSE(RectOf(a).intersects(RectOf(b))) << NameOf(a) << " runs over " << NameOf(b);
  };
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Open(2);
    ShrinkThenMaximise(*run, s);
    // Sentence study.
    Open(2);
    std::vector<ui::Control*> buttons;
    for (ui::Control* c : f().SenModePicture.Children())
      if (c->kind() == ui::Kind::kCommandButton && c->ShownInWindow()) buttons.push_back(c);
    ASSERT_GE(buttons.size(), 6u);
    const QRect words = RectOf(f().SenWordLabel[1]);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(RectOf(*buttons[i]).top(), RectOf(*buttons[0]).top())
          << NameOf(*buttons[i]) << " is not on the row of " << NameOf(*buttons[0]);
      EXPECT_LT(RectOf(*buttons[i]).bottom(), words.top())
          << NameOf(*buttons[i]) << " stands over the sentence";
      for (std::size_t j = i + 1; j < buttons.size(); ++j) apart(*buttons[i], *buttons[j]);
    }
    const QRect counter = RectOf(f().Label1[9]), caption = RectOf(f().SenShowChineseLabel);
    EXPECT_GE(counter.left() - caption.right(), 10) << "the counter against the switch's caption";
    EXPECT_LE(std::abs(counter.center().y() - caption.center().y()), 1)
        << "the counter is not on the switch's line";
    // Sentence dictation.
    Open(7);
    for (const ui::Control* hint :
         std::initializer_list<const ui::Control*>{&f().CueEnglishCommand, &f().CueChineseCommand})
      for (const ui::Control* other :
           std::initializer_list<const ui::Control*>{&f().Label1[10], &f().Label1[14]})
        apart(*hint, *other);
    if (HasFailure()) Shot(f(), std::string("apart_") + s.name);
  }
}

// The last-sentence tip "点击    或按Home键返回首句" holds its link "这里" in
// the gap of the text: no stroke of the text's black lies under the link.
TEST_F(OnScreen, TheLastSentenceTipsLinkStandsInTheGapOfItsText) {
  ui::PictureBox& tip = f().Picture7[17];
  tip.Move(3060, 1440, tip.Width(), tip.Height());
  tip.SetVisible(true);
  tip.ZOrder(0);
  run->Advance(100);
  QWidget* panel = run->host.WidgetOf(tip);
  ASSERT_NE(panel, nullptr);
  const QImage shot = panel->grab().toImage();
  const ui::Label& link = f().Label1[128];
  const QRect at(run->host.ToPx(link.Left()), run->host.ToPx(link.Top()),
                 run->host.ToPx(link.Width()), run->host.ToPx(link.Height()));
  int black = 0, blue = 0;
  for (int y = at.top(); y <= at.bottom(); ++y)
    for (int x = at.left(); x <= at.right(); ++x) {
      if (!shot.valid(x, y)) continue;
      const QColor c(shot.pixel(x, y));
      if (c.blue() > 150 && c.red() < 100)
        ++blue;
      else if (qGray(shot.pixel(x, y)) < 110 && c.blue() < 110)
        ++black;
    }
  EXPECT_GT(blue, 10) << "the link is not drawn";
  EXPECT_EQ(black, 0) << "the text's strokes under the link";
  QDir().mkpath(ES_ARTIFACT_DIR);
  panel->grab().save(QString(ES_ARTIFACT_DIR "/last_sentence_tip.png"));
}

// Beside the largest video preview, maximised on each screen, the word
// dictation's buttons end before its settings link "设置".
TEST_F(OnScreen, TheWordDictationsButtonsEndBeforeItsSettingsLinkBesideTheLargestPreview) {
  OpenVideoCourse();
  for (int i = 0; i < 3; ++i) app().video.form4().VideoSize(0).RaiseClick();  // 放大视频
  run->Advance(300);
  ASSERT_EQ(app().state.view.VideoSizeIndex, 4);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    ShrinkThenMaximise(*run, s);
    Open(4);
    const QRect link = RectOf(f().WriteSetLabel);
    ASSERT_TRUE(f().WriteSetLabel.ShownInWindow());
    for (ui::Control* c : f().WriteWordModePicture.Children()) {
      if (c->kind() != ui::Kind::kCommandButton || !c->ShownInWindow()) continue;
      EXPECT_FALSE(RectOf(*c).intersects(link))
          << NameOf(*c) << " \"" << static_cast<ui::CommandButton*>(c)->Caption()
          << "\" covers the settings link";
    }
    if (HasFailure()) Shot(f(), std::string("word_dictation_link_") + s.name);
  }
}

// In a window made as small as the grip allows, video mode's subtitle window
// stays inside the player's area: it neither reaches above the picture
// over the mode tabs nor leaves the player.
TEST_F(OnScreen, TheSubtitlesStayInsideThePlayerInAVerySmallWindow) {
  OpenVideoCourse();
  Open(5);
  ShrinkThenMaximise(*run, kScreens[0]);
  run->ClickAt(f().NormalCommand);
  run->Advance(300);
  QWidget* window = run->host.WindowOf(f());
  run->DragBy(f().Image9[1], 250 - window->width(), 200 - window->height());
  run->Advance(500);
  ASSERT_NE(app().video.videoForm(), nullptr);
  QWidget* player = run->host.WindowOf(*app().video.videoForm());
  QWidget* subtitles = run->host.WindowOf(app().video.form15());
  ASSERT_TRUE(player && subtitles);
  ASSERT_TRUE(subtitles->isVisible());
  // A pixel either way: the two are placed in twips.
  EXPECT_TRUE(player->geometry().adjusted(-1, -1, 1, 1).contains(subtitles->geometry()))
      << "subtitles at " << subtitles->geometry().top() << ", " << subtitles->geometry().height()
      << " high; the player at " << player->geometry().top() << ", " << player->geometry().height()
      << " high";
}

// The window manager's close of the player window (Alt+F4) leaves it
// open: in full screen it leaves full screen, in a normal window the video
// stays on.
TEST_F(OnScreen, TheWindowManagersCloseOfThePlayerLeavesItOpen) {
  OpenVideoCourse();
  Open(5);
  video::VideoForm* player = app().video.videoForm();
  ASSERT_NE(player, nullptr);
  QWidget* window = run->host.WindowOf(*player);
  ui::MenuItem& full = app().form2().Item("AllScreen");
  full.RaiseClick();  // 全屏播放
  run->Advance(500);
  ASSERT_EQ(full.Caption(), "退出全屏");
  for (const char* how : {"in full screen", "in a normal window"}) {
    SCOPED_TRACE(how);
    window->close();  // what the window manager's close asks for
    run->Advance(500);
    ASSERT_EQ(app().video.videoForm(), player);
    EXPECT_TRUE(player->Loaded());
    EXPECT_TRUE(window->isVisible()) << "the player window is gone";
    EXPECT_EQ(full.Caption(), "全屏播放") << "still in full screen";
  }
}

// A resize and a maximise by the window manager are laid out as the
// program's own: the panels take the new size, the window buttons follow,
// and the normal rectangle is kept, for the restore button and the next
// start.
TEST_F(OnScreen, AResizeOrMaximiseByTheWindowManagerIsLaidOut) {
  run->windows.screen = {1920 * 15, 1080 * 15};
  run->windows.work_area = {0, 0, 1920 * 15, 1080 * 15};
  Open(2);
  QWidget* window = run->host.WindowOf(f());
  // The panels as the program's own relayout leaves them for the size.
  auto laid_out = [&](const char* after) {
    const ui::PictureBox& sen = f().SenModePicture;
    const double width = sen.Width(), height = sen.Height(), words = f().SenWordLabel[0].Top();
    app().layout.WinMax();
    EXPECT_EQ(width, sen.Width()) << after;
    EXPECT_EQ(height, sen.Height()) << after;
    EXPECT_EQ(words, f().SenWordLabel[0].Top()) << after;
  };
  window->move(100, 80);
  window->resize(1100, 700);  // xdotool windowsize, a tiling layout
  run->Advance(300);
  ASSERT_EQ(f().Width(), 1100 * 15);
  laid_out("a resize");
  auto& tm = app().state.slots.TM;
  EXPECT_EQ(tm[21], "16500");
  EXPECT_EQ(tm[22], "10500");
  EXPECT_EQ(tm[19], "1500");
  EXPECT_TRUE(f().MaxCommand.Visible());

  window->showMaximized();  // the window manager's maximise
  run->Advance(300);
  ASSERT_EQ(f().Width(), 1920 * 15);
  laid_out("a maximise");
  EXPECT_EQ(app().state.display.WindowsMode, "1");
  EXPECT_TRUE(f().NormalCommand.Visible());
  EXPECT_FALSE(f().MaxCommand.Visible());
  EXPECT_EQ(tm[21], "16500") << "the normal size is kept";

  run->ClickAt(f().NormalCommand);
  run->Advance(500);
  EXPECT_EQ(window->size(), QSize(1100, 700)) << "the restore button's size";
  EXPECT_EQ(app().state.display.WindowsMode, "0");
}

// The full screen's exit button says what it does, by its caption and its
// tip, and stays while the pointer rests on it: the player reports a
// resting pointer again and again at the same place, which elsewhere on the
// video takes the toolbar away. Its click leaves full screen.
TEST_F(OnScreen, TheFullScreensExitButtonSaysWhatItDoesAndStaysUnderThePointer) {
  OpenVideoCourse();
  Open(5);
  ui::MenuItem& full = app().form2().Item("AllScreen");
  full.RaiseClick();  // 全屏播放
  run->Advance(1000);
  ASSERT_EQ(full.Caption(), "退出全屏");
  video::VideoForm& v = *app().video.videoForm();
  // The player's report of the pointer at a point of the screen (twips).
  auto pointer_at = [&](ui::Point at) {
    run->windows.cursor = at;
    run->lessonPlayer.RaiseMouseMove(
        {0, 0, static_cast<int>(at.x / 15), static_cast<int>(at.y / 15)});
    run->Advance(100);
  };
  const ui::Point on_video{6000, 6000};
  pointer_at(on_video);
  ASSERT_TRUE(v.ExitCommand.Visible()) << "a move over the video shows no toolbar";
  run->Advance(300);
  auto* button = qobject_cast<QPushButton*>(run->host.WidgetOf(v.ExitCommand));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), QString::fromUtf8("退出全屏"));
  EXPECT_FALSE(button->toolTip().isEmpty());
  EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
      << "the caption is cut";
  const QPoint middle = button->mapToGlobal(button->rect().center());
  const ui::Point on_button{middle.x() * 15.0, middle.y() * 15.0};
  for (int report = 1; report <= 3; ++report) {
    pointer_at(on_button);
    EXPECT_TRUE(v.ExitCommand.Visible()) << "gone at the resting pointer's report " << report;
  }
  // The pointer resting on the button brings up its tip, though the player
  // window is not the active one: the learner watching the full screen last
  // clicked the main window's menu.
  run->host.WindowOf(f())->activateWindow();
  run->Advance(100);
  ASSERT_FALSE(button->isActiveWindow());
  QMouseEvent over(QEvent::MouseMove, QPointF(button->rect().center()), QPointF(middle),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&over);
  qApp->notify(button, &over);
  QElapsedTimer rest;
  rest.start();
  while (rest.elapsed() < 1500 && !QToolTip::isVisible()) QApplication::processEvents();
  EXPECT_TRUE(QToolTip::isVisible()) << "no tip under the resting pointer";
  EXPECT_EQ(QToolTip::text().toStdString(), button->toolTip().toStdString());
  QToolTip::hideText();
  pointer_at(on_video);
  pointer_at(on_video);
  EXPECT_FALSE(v.ExitCommand.Visible()) << "a pointer resting on the video keeps the toolbar";
  pointer_at({6300, 6000});
  ASSERT_TRUE(v.ExitCommand.Visible());
  run->Advance(300);
  run->ClickAt(v.ExitCommand);
  run->Advance(500);
  EXPECT_EQ(full.Caption(), "全屏播放");
}

// The help windows are the main window's own: they stay above it, and one
// opened again after a click on the main window comes to the front.
TEST_F(OnScreen, TheHelpWindowsStayAboveTheMainWindow) {
  QWidget* main = run->host.WindowOf(f());
  help::Help& help = app().help;
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<ui::Form*()> window;
  } windows[] = {
      {"phonetics chart", [&] { help.ShowPhoneticsChart(); }, [&] { return help.chart(); }},
      {"grammar", [&] { help.ShowGrammar(); }, [&] { return help.grammar(); }},
      {"document viewer", [&] { help.DownLoadLesson_Click(); }, [&] { return help.viewer(); }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.open();
    run->Advance(100);
    ASSERT_NE(w.window(), nullptr);
    QWidget* tool = run->host.WindowOf(*w.window());
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->windowHandle(), nullptr);
    EXPECT_EQ(tool->windowHandle()->transientParent(), main->windowHandle())
        << "not shown as the main window's own";
    main->activateWindow();
    run->Advance(100);
    ASSERT_EQ(QApplication::activeWindow(), main);
    w.open();
    run->Advance(100);
    EXPECT_EQ(QApplication::activeWindow(), tool) << "opened again, it is not brought forward";
  }
}

// The add-sentence window opened for a learner's lesson without a file
// takes the keyboard for its English box, also when the main window was
// made active again after it was shown: the next letter typed lands there.
TEST_F(OnScreen, TheAddSentenceWindowTakesTheKeyboardForItsEnglishBox) {
  QWidget* main = run->host.WindowOf(f());
  auto& u = app().state.user;
  u.PickBook = u.NewBook1;
  u.PickIndex = 1;
  app().editors.ShowAddSentenceWindow();
  QApplication::processEvents();
  main->activateWindow();
  QApplication::processEvents();
  ASSERT_NE(app().editors.form8(), nullptr);
  editors::Form8& w = *app().editors.form8();
  run->Advance(300);
  EXPECT_EQ(QApplication::activeWindow(), run->host.WindowOf(w));
  run->Type(Qt::Key_A, "a");
  EXPECT_EQ(w.Text2.Text(), "a") << "the letter typed after the window opened";
}

// The last sentence's tip "点击这里或按Home键返回首句" points at the view's
// button for the first sentence; the page view has no such button, and the
// tip stays away from its page.
TEST_F(OnScreen, TheLastSentencesTipShowsOnlyWhereItHasAButtonToPointAt) {
  const struct {
    const char* view;
    int tab;
    bool tip;
  } views[] = {{"句子学习", 2, true}, {"课文点读", 13, false}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.view);
    ASSERT_TRUE(f().TabImage.Exists(v.tab));
    run->ClickAt(f().TabImage[v.tab]);
    run->Advance(500);
    ASSERT_EQ(app().state.mode.ModeIndex, v.tab);
    // Page Down to the lesson's last sentence.
    for (int n = 0; n < 100 && f().SenNextCommand.Enabled(); ++n) {
      run->Type(Qt::Key_PageDown, "");
      run->Advance(50);
    }
    ASSERT_FALSE(f().SenNextCommand.Enabled()) << "the last sentence is never reached";
    run->Advance(200);
    EXPECT_EQ(f().Picture7[17].ShownInWindow(), v.tip);
    run->Type(Qt::Key_Home, "");
    run->Advance(2000);
  }
}

// The close icons of the notebook's panels, the import's confirmation
// (Shift and a click on a sentence) and the rename (重命名笔记本): each
// shows its "×" and its tip, and a click on it closes its panel.
TEST_F(OnScreen, TheNotebookPanelsCloseIconsShowTheirMarkAndClose) {
  Open(1);
  const struct {
    const char* panel_name;
    int panel, icon;
    std::function<void()> open;
  } panels[] = {
      {"the import's confirmation", 23, 10,
       [&] {
         for (ui::Label& l : f().AllWordTextLabel)
           if (l.ShownInWindow() && !l.Caption().empty()) {
             run->ClickAt(l, Qt::LeftButton, Qt::ShiftModifier);
             return;
           }
       }},
      {"the rename", 53, 36, [&] { app().form2().Item("irk", 0).RaiseClick(); }},
  };
  for (const auto& p : panels) {
    SCOPED_TRACE(p.panel_name);
    p.open();
    run->Advance(300);
    ASSERT_TRUE(f().Picture7[p.panel].ShownInWindow());
    ui::CommandButton& icon = f().Command12[p.icon];
    auto* button = qobject_cast<QPushButton*>(run->host.WidgetOf(icon));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QString::fromUtf8("×"));
    EXPECT_TRUE(button->toolTip().contains(QString::fromUtf8("关闭")))
        << button->toolTip().toStdString();
    Shot(f(), std::string("notebook_panel_close_") + std::to_string(p.icon));
    EXPECT_GT(InkIn(RectOf(icon), 160), 3) << "a blank box";
    run->ClickAt(icon);
    run->Advance(300);
    EXPECT_FALSE(f().Picture7[p.panel].ShownInWindow()) << "the panel stays after its close";
  }
}

// Sentence study's note row goes and comes back with the Chinese line as a
// whole, its check picture with it, whichever way the learner hides it.
TEST_F(OnScreen, HiddenChineseTakesTheWholeNoteRowWithIt) {
  Open(2);
  auto& rd = app().state.reading;
  ui::MenuItem& item = app().form2().Item("SenModeChinese");
  const struct {
    const char* way;
    std::function<void()> hide, show;
  } ways[] = {
      {"the menu item 隐藏中文", [&] { item.RaiseClick(); }, [&] { item.RaiseClick(); }},
      {"the switch 中文", [&] { run->ClickAt(f().SenChineseCheckImage); },
       [&] { run->ClickAt(f().SenChineseCheckImage); }},
      {"a click on the Chinese line", [&] { run->ClickAt(f().SenChineseLabel); },
       [&] { run->ClickAt(f().Label1[114]); }},
      {"the next sentence, hidden by the menu",
       [&] {
         item.RaiseClick();
         run->Type(Qt::Key_PageDown, "");
       },
       [&] { item.RaiseClick(); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    ASSERT_EQ(rd.SenChineseCheck, 1);
    ASSERT_TRUE(f().SenNoteText.ShownInWindow());
    ASSERT_TRUE(f().SenNoteCheckImage.ShownInWindow());
    w.hide();
    run->Advance(300);
    ASSERT_FALSE(f().SenChineseLabel.ShownInWindow());
    EXPECT_FALSE(f().SenNoteText.ShownInWindow());
    EXPECT_FALSE(f().NoneNotePicture.ShownInWindow());
    EXPECT_FALSE(f().SenNoteCheckImage.ShownInWindow()) << "a lone check box";
    w.show();
    run->Advance(300);
    EXPECT_TRUE(f().SenChineseLabel.ShownInWindow());
    EXPECT_TRUE(f().SenNoteText.ShownInWindow());
    EXPECT_TRUE(f().SenNoteCheckImage.ShownInWindow());
  }
}

}  // namespace
