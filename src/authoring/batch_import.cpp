// The batch import window Form10: pasted lines, English and Chinese in
// turn, added pair by pair through the add-sentence window.

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/dialogs/dialogs.h"

namespace authoring {

std::string NormaliseImportText(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  std::string out = "*";
  out.reserve(to - from + 2);
  for (std::size_t i = from; i < to; ++i) {
    const bool lineEnd = text[i] == '\r' && i + 1 < to && text[i + 1] == '\n';
    const char c = lineEnd ? '*' : text[i];
    if (lineEnd) ++i;
    // Any run of line ends, blank lines or "*" is one separator.
    if (c == '*' && out.back() == '*') continue;
    out += c;
  }
  if (out.back() != '*') out += '*';
  return out;
}

std::string ImportTextFromLine(std::string_view text, std::size_t line) {
  // The walk of NormaliseImportText, noting where each line begins.
  std::size_t from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  std::size_t lines = 0;
  bool atSeparator = true;
  for (std::size_t i = from; i < to; ++i) {
    const bool lineEnd = text[i] == '\r' && i + 1 < to && text[i + 1] == '\n';
    if (lineEnd || text[i] == '*') {
      if (lineEnd) ++i;
      atSeparator = true;
      continue;
    }
    if (atSeparator && lines++ == line) return std::string(text.substr(i));
    atSeparator = false;
  }
  return {};
}

namespace {

// Control characters are no text: a NUL ends the text that a speech engine
// is given, and the others show as boxes. Tabs and the line breaks that the
// add-sentence window takes out itself stay.
bool IsDroppedControl(unsigned char c) {
  return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f;
}

}  // namespace

std::vector<std::string> ImportLines(std::string_view normalised) {
  std::vector<std::string> lines;
  std::size_t at = normalised.find('*');
  while (at != std::string_view::npos) {
    const std::size_t next = normalised.find('*', at + 1);
    if (next == std::string_view::npos) break;
    // A line of control characters only stays a line, now empty, so the
    // lines after it keep their pairs.
    std::string& line = lines.emplace_back();
    for (char c : normalised.substr(at + 1, next - at - 1))
      if (!IsDroppedControl(static_cast<unsigned char>(c))) line += c;
    at = next;
  }
  return lines;
}

void Authoring::ShowForm10() {
  if (!app_.desktop) return;
  if (!form10_) {
    form10_ = std::make_unique<Form10>(*app_.desktop, Picture("Bitmap\\face01.jpg"));
    Form10& w = *form10_;
    Centre(w);
    HoldInput();
    form10Holds_ = true;
    std::string& tm5 = app_.state.slots.TM[5];
    w.Option1.OnClick = [this, &tm5] {
      if (form10_) form10_->Label2.SetCaption(Form10::kEnglishFirst);
      tm5 = "0";
    };
    w.Option2.OnClick = [this, &tm5] {
      if (form10_) form10_->Label2.SetCaption(Form10::kChineseFirst);
      tm5 = "1";
    };
    if (tm5 == "0")
      w.Option1.SetValue(true);
    else
      w.Option2.SetValue(true);
    w.Command1.OnClick = [this] { Form10_Run(); };
    w.Command2.OnClick = [this] { CloseForm10(); };
    w.ExitCommand.OnClick = [this] { CloseForm10(); };
    w.Label7.OnClick = [this] {
      const bool english = form10_ && form10_->Option1.Value();
      app_.help.ShowDocument("示例文本", english ? "SETTING\\1.txt" : "SETTING\\2.txt");
    };
    w.Label1.On(&ui::Label::OnClick, [this](int index) {
      if (app_.dialogs)
        app_.dialogs->MessageBox(common::IntText(index), platform::MsgButtons::kOk,
                                 platform::MsgIcon::kNone, "");
    });
  }
  if (form_) form10_->SetOwner(form_);
  form10_->Show();
}

void Authoring::CloseForm10() {
  if (!form10_) return;
  form10_->Unload();
  form10_.reset();
  if (form10Holds_) ReleaseInput();
  form10Holds_ = false;
}

void Authoring::Form10_Run() {
  if (!form10_) return;
  Form10& w = *form10_;
  const std::string text = w.Text1.Text();
  // 1. Lines are needed, and a run of bounded size.
  if (text.find("\r\n") == std::string::npos) {
    Tell("格式不正确！");
    return;
  }
  if (text.size() > kImportMaxBytes) {
    Tell("文本太长（超过1MB），请分成几次添加。没有添加任何句子。");
    return;
  }
  const std::string normalised = NormaliseImportText(text);
  const std::vector<std::string> lines = ImportLines(normalised);
  if (lines.size() > kImportMaxLines) {
    Tell("文本超过" + common::IntText(static_cast<long>(kImportMaxLines)) +
         "行，请分成几次添加。没有添加任何句子。");
    return;
  }
  // Blank lines and "*" are no sentences: a text without one pair of lines
  // would minimise the window and report a run that added nothing.
  if (lines.size() < 2) {
    Tell(lines.empty() ? "文本中没有句子（空行和“*”不算句子）。没有添加任何句子。"
                       : "文本中只有一行，英文和中文需要各占一行。没有添加任何句子。");
    return;
  }
  // 2, 3.
  Tell(
      "课文转换需要一定时间，请耐心等待，在此期间软件将会自动最小化，您可以进行其他工作，转换完成后"
      "自动恢复界面。");
  app_.layout.MiniCommand_Click();
  // 4 to 6. The box keeps the text as pasted: a run that stops leaves in
  // it what was not stored.
  w.SenCountLabel.SetCaption(common::IntText(static_cast<long>(lines.size())));
  // 7. The pairs, through the add-sentence window; the run holds the
  // voice, so only the last sentence is heard, after the run.
  const bool englishFirst = w.Option1.Value();
  std::vector<long> refused;
  bool failed = false;
  long added = 0;
  long failedPair = 0;
  std::size_t failedLine = 0;
  HoldInput();
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& english = englishFirst ? lines[i] : lines[i + 1];
    const std::string& chinese = englishFirst ? lines[i + 1] : lines[i];
    const long pair = static_cast<long>(i / 2) + 1;
    if (english.empty()) {
      refused.push_back(pair);
      continue;
    }
    editors::Form8& add = app_.editors.form8() ? *app_.editors.form8() : app_.editors.ShowForm8();
    add.Text2.SetText(english);
    add.Text3.SetText(chinese);
    app_.editors.Command1_Click();
    // The add-sentence window empties its boxes once the pair is stored.
    if (!app_.editors.form8() || !app_.editors.form8()->Text2.Text().empty()) {
      failed = true;
      failedPair = pair;
      failedLine = i;
      break;
    }
    ++added;
  }
  ReleaseInput();
  // 8 to 11: the window back, then the closing notice.
  if (form_) form_->SetWindowState(ui::WindowState::kNormal);
  app_.layout.MaxCommand_Click();
  std::string done =
      failed ? "批量添加句子没有完成：第" + common::IntText(failedPair) + "对句子（“" +
                   common::Left(englishFirst ? lines[failedLine] : lines[failedLine + 1], 40) +
                   "”）没有保存成功，之前的" + common::IntText(added) +
                   "对句子已经添加。输入框中留下了没有添加的句子。"
             : std::string("批量添加句子完成！");
  if (!refused.empty()) {
    done += "\r\n以下几对句子的英文为空，没有添加：第";
    for (std::size_t k = 0; k < refused.size() && k < 20; ++k)
      done += (k ? "、" : "") + common::IntText(refused[k]);
    if (refused.size() > 20) done += "等";
    done += "对。";
  }
  if (!failed && lines.size() % 2 == 1)
    done += "\r\n最后一行“" + common::Left(lines.back(), 40) + "”没有对应的" +
            (englishFirst ? "中文" : "英文") + "，没有添加。";
  if (failed) {
    // The windows stay for another try, the box holding the pasted text
    // from the pair that failed on: the pairs stored are not added twice.
    if (form10_) form10_->Text1.SetText(ImportTextFromLine(text, failedLine));
    Tell(done);
    return;
  }
  if (form10_) form10_->Text1.SetText("");
  CloseForm10();
  app_.editors.CloseForm8();
  if (added > 0) app_.playback.SenPlayCommand_Click();
  Tell(done);
}

}  // namespace authoring
