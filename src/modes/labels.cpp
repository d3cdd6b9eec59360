// The commands of the main window's label array Label1 and of the mail
// label: the operating help of the writing modes, the covers over the
// Chinese lines, the word-browse meaning mask, the phonetic keypad, the
// engine switch, the first-sentence tip, the word-form document and the
// support mailbox.

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "modes/modes.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/dialogs.h"
#include "ui/step.h"

namespace modes {

namespace {

constexpr const char* kHelpTitle = "操作说明 & 快捷键";

using ui::Step;

// Joins the lines with CR LF between them and none after the last, so an empty list gives an empty
// string.
std::string Lines(const std::vector<const char*>& lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace

// Builds the help for one of four labels. Only 74 and 109 look at `test`, which is true for any
// nonzero WriteTestMode; 85 and 155 read the same in both forms. Another label gives an empty
// string, so a new help label needs a case here as well as in Label1_Click.
std::string Modes::HelpText(int label) const {
  const bool test = app_.state.mode.WriteTestMode != 0;
  switch (label) {
    case 74: {
      std::vector<const char*> lines{
          test ? "鼠标右键点击光标处的单词：弹出提示菜单，点击相应选项可提示；连续点击顺序提示。"
               : "鼠标点击光标处的单词：自动拼写该单词，右键点击可提示",
          "鼠标点击句中已拼写（处于显示状态）的单词：查词并朗读"};
      // The mouse and key lines for deleting and filling in are listed outside a test only. They
      // are pushed in two places so that the mouse lines stay together and F7 and F8 fall between
      // F6 and F9.
      if (!test) {
        lines.push_back("鼠标按住“删除”按钮：快速删除单词/重置当前句子");
        lines.push_back("鼠标按住“填写”按钮：快速填写单词/显示整条句子");
      }
      lines.push_back("鼠标按住“提示”按钮：提示整条句子");
      lines.push_back("F6：单词词义、字母、读音等顺序提示（连续按下）");
      if (!test) {
        lines.push_back("F7或方向键左：向前删除单词");
        lines.push_back("F8或方向键右：向后填写单词");
      }
      for (const char* l : {"F9： 朗读句子", "F10：英文句子提示", "F11：中文句子提示",
                            "F12：重做当前句子", "PageUp或方向键上：上一句",
                            "PageDown或方向键下：下一句", "Ctrl+F9：常速朗读-慢速朗读切换"})
        lines.push_back(l);
      return Lines(lines);
    }
    case 85:
      return Lines(
          {"鼠标点击填空词：自动填写当前单词，填写后继续点击进入下一词；右键点击弹出提示菜单，"
           "点击相应选项可以提示",
           "鼠标点击句中其它单词：指定填空词", "鼠标点击单词提示文本：查词并朗读",
           "F7或方向键左：删除当前单词", "F8或方向键右：填写当前单词", "F9： 朗读句子",
           "F11：中文句子提示", "PageUp或方向键上：上一词", "PageDown或方向键下：下一词"});
    case 109: {
      std::vector<const char*> lines{
          "鼠标点击句中隐藏的单词：指定需要拼写的单词，连续点击顺序提示，点击空白处可以关闭提示窗"
          "口",
          "鼠标点击句中显示的单词：查词并朗读，右键点击可以将单词重新设为隐藏状态"};
      if (!test) lines.push_back("鼠标点击拼写框：自动拼写当前单词，右键点击可提示");
      for (const char* l :
           {"鼠标按住“提示”按钮：提示整条句子", "F6：单词词义、字母、读音等顺序提示（连续按下）",
            "F7或方向键左：前移需要拼写的单词", "F8或方向键右：后移需要拼写的单词", "F9： 朗读句子",
            "F10：英文句子提示", "F11：中文句子提示", "F12：重做当前句子",
            "PageUp或方向键上：上一句", "PageDown或方向键下：下一句",
            "Ctrl+F9：常速朗读-慢速朗读切换"})
        lines.push_back(l);
      return Lines(lines);
    }
    case 155:
      return Lines({"鼠标点击隐藏状态的英文：显示英文句子", "鼠标点击隐藏状态的中文：显示中文句子",
                    "鼠标右键点击显示的英文句子：查词并朗读", "回车键：检查句子",
                    "F7：向前删除句子", "F8：向后填写句子", "F9： 朗读句子", "F10：英文句子提示",
                    "F11：中文句子提示", "F12：重做当前句子", "PageUp或方向键上：上一句",
                    "PageDown或方向键下：下一句", "Ctrl+F9：常速朗读-慢速朗读切换"});
    default:
      return {};
  }
}

// Runs the command of the clicked label. The keypad's range is tested first, then each case acts
// and returns; an index without a case does nothing. The helpers take a missing control or an
// unbound hook as nothing to do, so most cases need no test of their own.
void Modes::Label1_Click(int index) {
  if (!form_) return;
  auto& f = *form_;
  auto& st = app_.state;
  auto label = [&](int i) { return f.Label1.Get(i); };
  auto show = [](ui::Control* c, bool on) {
    if (c) c->SetVisible(on);
  };
  auto call = [](const Calls::Step& s) {
    if (s) Step([&] { s(); });
  };
  // The phonetic keypad of the look-up pop-up.
  if (index >= 209 && index <= 218) {
    // The ten keys 209 to 218 share one handler, which gets the label's index unchanged, not a key
    // number from 0 to 9.
    app_.lookup.KeypadKey_Click(index);
    return;
  }
  switch (index) {
    case 74:
    case 85:
    case 109:
    case 155:
      // Comes before the message box, and also runs when there are no dialogs to show the help.
      app_.playback.VoicePause();
      if (app_.dialogs)
        app_.dialogs->MessageBox(HelpText(index), platform::MsgButtons::kOk,
                                 platform::MsgIcon::kInformation, kHelpTitle);
      return;
    case 93:
    case 94:
      show(f.Picture7.Get(30), false);
      if (app_.playback.Option3) app_.playback.Option3->SetValue(true);
      Step([&] { app_.playback.ChangePlayMode(); });
      if (app_.dialogs)
        app_.dialogs->MessageBox("语音引擎更换完毕", platform::MsgButtons::kOk,
                                 platform::MsgIcon::kInformation, platform::kNoticeTitle);
      return;
    case 114:
      // Uncovering goes one way: the cover hides itself and the Chinese line appears. No case of
      // this switch puts the cover back; the same holds for 115, 122 and 151.
      show(label(114), false);
      f.SenChineseLabel.SetVisible(true);
      lookup::SentenceNotes::ShowInvitation(f, true);
      f.SenNoteText.SetVisible(true);
      return;
    case 115:
      show(label(115), false);
      f.WriteWordChineseLabel.SetVisible(true);
      return;
    case 122:
      show(label(122), false);
      f.ClickWordChineseLabel.SetVisible(true);
      return;
    case 151:
      show(label(151), false);
      f.VoiceChineseTextLabel.SetVisible(true);
      return;
    case 117:
    case 119:
    case 121:
      // The labels work in pairs, 116/117, 118/119 and 120/121, with one of each showing. A click
      // on 117 hides it and shows 116; a click on 116 brings 117 back. Renumbering one label
      // breaks its pair.
      show(label(index), false);
      show(label(index - 1), true);
      return;
    case 116:
    case 118:
    case 120:
      show(label(index), false);
      show(label(index + 1), true);
      return;
    case 127:
    case 128:
      // An empty lesson has no first sentence or word to go to.
      if (st.sentence.f < 1 || st.lesson.AllSenCount < 1) return;
      // These two modes go to the first word; the others go to the first sentence.
      if (st.mode.ModeIndex == 6 || st.mode.ModeIndex == 9)
        app_.words.WordFrist();
      else
        app_.playback.SenFrist();
      return;
    case 134:
    case 227:
      call(calls.HideWordPicture);
      // Label 227 shares the hook but leaves this panel as it is.
      if (index == 134) show(f.Picture7.Get(49), false);
      return;
    case 143:
      call(calls.ShowPhoneticsChart);
      return;
    case 144: {
      ui::Label* meaning = label(144);
      const ui::Label* cover = label(221);
      if (!meaning) return;
      // The text colour itself is the state: the meaning counts as masked when it is drawn in the
      // cover's colour, white if label 221 is missing. Code that changes the cover's colour while
      // the meaning is masked must change the text with it, or the next click masks again instead
      // of revealing.
      const ui::Color cover_colour = cover ? cover->BackColor() : ui::kWhite;
      if (meaning->ForeColor() == cover_colour) {
        meaning->SetForeColor(ui::kBlack);
        meaning->SetCaption(f.WordChineseTextLabel.Caption());
      } else {
        meaning->SetForeColor(cover_colour);
        // The caption is swapped as well as the colour, so the masked label does not hold the real
        // meaning; the reveal copies it afresh from WordChineseTextLabel.
        meaning->SetCaption(st.word.MeaningMask);
      }
      return;
    }
    case 150:
      call(calls.WordHelp);
      return;
    case 166:
      Step([&] { app_.reading.list.ListMode(); });
      st.word.ListHoverIndex = 0;
      show(f.ModeShape.Get(29), false);
      return;
    case 168:
    case 169:
      OpenWordFormDocument();
      return;
    case 234:
      // The height is set outright, not toggled, so further clicks change nothing. At a DpiRatio
      // of 1.5 it is 3555.
      if (ui::PictureBox* panel = f.Picture7.Get(20)) panel->SetHeight(2370 * st.display.DpiRatio);
      return;
    case 274:
      app_.layout.PageZoomOut();
      return;
    case 275:
      app_.layout.PageZoomIn();
      return;
    default:
      break;
  }
}

Modes::~Modes() = default;

void Modes::OpenWordFormDocument() {
  app_.help.ShowDocument("单词词形变化说明", "SETTING\\word.rtf");
}

void Modes::mailLabel_Click() {
  const std::string& address = app_.state.view.SupportMailbox;
  // An address that fails the check ends the click silently: it reaches neither the mail program
  // nor the notice.
  if (!platform::IsPlainMailbox(address)) return;
  // Missing desktop services count as a failed opening, so the learner still gets the address in
  // the notice below.
  const platform::OpenResult r =
      app_.desktopServices ? app_.desktopServices->OpenMail(address) : platform::OpenResult::Failed;
  if (r != platform::OpenResult::Opened && app_.dialogs)
    app_.dialogs->Notice("无法打开邮件程序，请发送邮件至：" + address);
}

}  // namespace modes
