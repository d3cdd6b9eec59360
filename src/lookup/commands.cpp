// The word menu's commands, the full-text menu's tail, the word list's
// items of this part and the release of the IconImage icons.

#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "lookup/lookup.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "ui/step.h"

namespace lookup {

namespace {

// The text is dropped silently when no dialogs are attached, so callers need no check of their
// own.
void Message(app::App& app, const std::string& text) {
  if (app.dialogs) app.dialogs->Notice(text);
}

}  // namespace

// Each handler captures this Lookup and its item's index by value, so the Lookup must outlive the
// menu items. Call it once, after the word sound has attached its own EditSet handler: that
// handler is picked up here, and a second call would wrap the wrapper and run EditSet_Click twice
// for item 3.
void Lookup::BindMenus(menus::Form2& m) {
  for (ui::MenuItem* item : m.Group("WebFindWord")) {
    const int i = item->Index();
    item->OnClick = [this, i] { online.WebFindWord_Click(i); };
  }
  for (ui::MenuItem* item : m.Group("WordDic")) {
    const int i = item->Index();
    item->OnClick = [this, i] { online.WordDic_Click(i); };
  }
  if (!m.Group("WebListWord").empty()) {
    m.Item("WebListWord", 0).OnClick = [this] { online.WebListWord_Click(0); };
    if (m.Has("WebListWord", 2))
      m.Item("WebListWord", 2).OnClick = [this] { WebListWord2_Click(); };
  }
  m.Item("ReadThisWord").OnClick = [this] {
    ConfirmEditor();
    app_.playback.ReadWord();
  };
  m.Item("AddKeyWord").OnClick = [this] { AddKeyWord_Click(); };
  m.Item("WriteThisWord").OnClick = [this] { WriteThisWord_Click(); };
  m.Item("WordSetNote").OnClick = [this] { WordSetNote_Click(); };
  m.Item("CutThisWord").OnClick = [this] { CutThisWord_Click(); };
  for (ui::MenuItem* item : m.Group("EditSet")) {
    const int i = item->Index();
    // "修改语音" keeps the word sound's own handler, after the mode change.
    std::function<void()> own = item->OnClick;
    item->OnClick = [this, i, own] {
      EditSet_Click(i);
      if (i == 3 && own) own();
    };
  }
  for (ui::MenuItem* item : m.Group("irk")) {
    const int i = item->Index();
    // The other indexes of this group keep whatever handler they already have.
    if (i == 0 || i == 2 || i == 3 || i == 5) item->OnClick = [this, i] { irk_Click(i); };
  }
  notebooks.BindMenus(m);
  notes.BindMenus(m);
}

// Moves the tab marker, then two shapes that follow the tab picture, with offsets scaled by the
// DPI ratio. With a ratio of 1.5 and a tab at 400, shape 18 goes to 355 and shape 27 to 377.5. A
// mode without a tab picture still gets the marker, but the shapes stay put.
void Lookup::MarkTab(int mode) {
  if (!form_) return;
  app::MainForm& f = *form_;
  const double d = app_.state.display.DpiRatio;
  app_.modes.PlaceTabMarker(mode);
  const ui::Image* tab = f.TabImage.Get(mode);
  if (!tab || !f.ModeShape.Exists(18) || !f.ModeShape.Exists(27)) return;
  f.ModeShape[18].SetLeft(tab->Left() - 30 * d);
  // Reads the position just given to shape 18, so it has to come second.
  f.ModeShape[27].SetLeft(f.ModeShape[18].Left() + 15 * d);
}

// Full screen is recognised by the menu caption, so a change to that wording must be made here
// too.
void Lookup::LeaveFullScreen() {
  if (app_.state.mode.ModeIndex == 5 && app_.form2().Item("AllScreen").Caption() == "退出全屏")
    ui::Step([&] { app_.video.xxcc(); });
}

void Lookup::AddKeyWord_Click() {
  ConfirmEditor();
  auto& st = app_.state;
  // Both flags stay up until GetWord has returned, so the marking and the lookup after it run
  // under them. Outside mode 1 an unbound SetSenKeyWord skips the marking, but GetWord still runs.
  st.keys.AllSetWord = true;
  st.keys.SenSetWord = true;
  if (st.mode.ModeIndex == 1) {
    app_.reading.SetAllKeyWord();
  } else if (app_.reading.calls.SetSenKeyWord) {
    app_.reading.calls.SetSenKeyWord();
  }
  app_.words.GetWord();
  st.keys.AllSetWord = false;
  st.keys.SenSetWord = false;
}

void Lookup::WriteThisWord_Click() {
  ConfirmEditor();
  auto& st = app_.state;
  // Leaving full screen and closing the mini bar both depend on the old mode, so they come before
  // ModeIndex becomes 9.
  LeaveFullScreen();
  if (st.mode.ModeIndex == 12) app_.layout.MiniClose();
  if (app_.form2().Item("CurrentWordPron").Checked()) app_.playback.ReadWord();
  st.mode.ModeIndex = 9;
  app_.modes.ModeSelect();
  if (form_) form_->CurrentWordWriteText.SetFocus();
  MarkTab(9);
}

// Modes other than 5 and 12 are left as they are. Otherwise the word picture is centred over the
// full text: a form 1000 wide and a picture 300 wide give a left edge of 350.
void Lookup::ToFullTextForEdit() {
  auto& st = app_.state;
  const int mode = static_cast<int>(st.mode.ModeIndex);
  if (mode != 5 && mode != 12) return;
  if (mode == 5)
    LeaveFullScreen();
  else
    app_.layout.MiniClose();
  st.mode.ModeIndex = 1;
  app_.modes.ModeSelect();
  if (form_) {
    ui::PictureBox& pic = form_->WordPicture;
    pic.Move(form_->Width() / 2 - pic.Width() / 2, form_->Height() / 2 - pic.Height() / 2);
    pic.ZOrder(0);
    pic.SetVisible(true);
  }
  MarkTab(1);
}

void Lookup::EditSet_Click(int index) {
  ToFullTextForEdit();
  switch (index) {
    case 0:
      EditWordChinese();
      return;
    case 1:
      EditWordPron();
      return;
    case 2:
      ConfirmEditor();
      Message(app_,
              "注意：此处修改的是查词窗口中的单词，并非句子中的单词，如需修改句子中的单词，请在"
              "“全文浏览”模式点击“设置”-“辅助工具”-“句子修改”");
      EditWordEnglish();
      return;
    case 5:
      ConfirmEditor();
      app_.editors.ShowForm13();
      return;
    // Item 3 ends up here, and its own handler runs afterwards from the wrapper set in BindMenus.
    default:
      ConfirmEditor();
      return;
  }
}

void Lookup::CutThisWord_Click() {
  ConfirmEditor();
  app_.editors.CutWord();
}

void Lookup::WordSetNote_Click() {
  ConfirmEditor();
  // Taken before ImportOrRemove runs, so the choice rests on the course that was open when the
  // command was given.
  const bool imported = app_.state.lesson.CurrentBook != kNotebookCourse;
  notebooks.ImportOrRemove();
  // In the mini bar the confirmation stays out of sight.
  if (imported && app_.state.mode.ModeIndex == 12 && form_ && form_->Picture7.Exists(23))
    form_->Picture7[23].SetTop(-2999);
}

void Lookup::irk_Click(int index) {
  switch (index) {
    case 0:
      notebooks.ShowRename();
      return;
    case 2:
      if (app_.dialogs)
        app_.dialogs->MessageBox(
            "课文中高亮显示的单词为“单元词汇表”中的生词，如需添加更多生词，请按以下方法操作：\r\n"
            "鼠标右键点击句中单词，在查词界面点击箭头图标并选择“将当前单词设为生词”，取消生词请"
            "重复该操作（快捷键：Ctrl+鼠标右键点击单词）。",
            platform::MsgButtons::kOk, platform::MsgIcon::kInformation, "提示");
      return;
    case 3:
      ChooseWordColor();
      return;
    case 5:
      notes.ShowPanelInText();
      return;
    default:
      return;
  }
}

void Lookup::WebListWord2_Click() {
  // The double-click hint is told at the first use of the run only.
  if (++WordSenTipCount < 2) Message(app_, "双击单词可以查看并朗读句子");
  app_.reading.list.WordSenTip();
}

// Recolours the marked words in place, without a reload. A label counts as marked when its colour
// differs from that of template label 0, so plain words keep theirs. Cancelling the dialog changes
// nothing.
void Lookup::ChooseWordColor() {
  if (!form_ || !app_.dialogs) return;
  auto& view = app_.state.view;
  const std::optional<ui::Color> chosen =
      app_.dialogs->ChooseColor(static_cast<ui::Color>(view.WordColor));
  if (!chosen) return;
  // The adjusted colour, not the raw choice, is both stored and painted, so the two agree.
  const ui::Color c = ui::MarkColour(*chosen);
  view.WordColor = static_cast<long>(c);
  app::MainForm& f = *form_;
  const ui::Color plain = f.AllWordTextLabel[0].ForeColor();
  // Stops at the smaller of the word count and the last label: 120 words with labels up to 80 give
  // 80.
  const long count = std::min<long>(app_.state.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  for (long i = 1; i <= count; ++i)
    if (ui::Label* l = f.AllWordTextLabel.Get(static_cast<int>(i)); l && l->ForeColor() != plain)
      l->SetForeColor(c);
  const ui::Color senPlain = f.SenWordLabel[0].ForeColor();
  for (int i = 1; i <= f.SenWordLabel.UBound(); ++i)
    if (ui::Label* l = f.SenWordLabel.Get(i); l && l->ForeColor() != senPlain) l->SetForeColor(c);
}

}  // namespace lookup
