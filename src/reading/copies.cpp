// The lesson's text to the clipboard, and sentence study's Chinese switch.

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "menus/form2.h"
#include "platform/windowing/window_system.h"
#include "reading/reading.h"

namespace reading {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A label missing from the array gives empty text, so the copy methods below still write that
// sentence's line ends.
std::string CaptionOf(const ui::ControlArray<ui::Label>& array, long i) {
  const ui::Label* l = array.Get(static_cast<int>(i));
  return l ? l->Caption() : std::string();
}

}  // namespace

// The menu caption tells whether numbers go into the copy: it names what a click would do, so
// "隐藏句子序号" (hide) means they are on show now. A sentence gives its English line, its Chinese line
// unless AllChineseCheck is "0", then a blank line.
std::string Reading::CopyText() const {
  std::string text;
  if (!form_) return text;
  const bool numbers = ShowIndexCaption() == "隐藏句子序号";
  const bool chinese = app_.state.reading.AllChineseCheck != "0";
  for (long i = 1; i <= app_.state.lesson.AllSenCount; ++i) {
    if (numbers) text += CaptionOf(form_->SenNumLabel, i);
    text += CaptionOf(form_->EnglishTextLabel, i) + kLineEnd;
    if (chinese) text += CaptionOf(form_->ChineseTextLabel, i) + kLineEnd;
    text += kLineEnd;
  }
  return text;
}

// Numbers follow the same caption test as in CopyText, but AllChineseCheck plays no part, so the
// Chinese is copied even while the full text hides it.
std::string Reading::ChineseCopyText() const {
  std::string text;
  if (!form_) return text;
  const bool numbers = ShowIndexCaption() == "隐藏句子序号";
  for (long i = 1; i <= app_.state.lesson.AllSenCount; ++i) {
    if (numbers) text += CaptionOf(form_->SenNumLabel, i);
    text += CaptionOf(form_->ChineseTextLabel, i) + kLineEnd + kLineEnd;
  }
  return text;
}

// With SenChineseCheck at 0 the result is the bare English line with no line end; otherwise the
// Chinese and the trimmed S3 follow on lines of their own.
std::string Reading::SentenceCopyText() const {
  if (!form_) return {};
  const long f = app_.state.sentence.f;
  std::string text = CaptionOf(form_->EnglishTextLabel, f);
  if (app_.state.reading.SenChineseCheck != 0)
    text += kLineEnd + CaptionOf(form_->ChineseTextLabel, f) + kLineEnd +
            common::Trim(app_.state.sentence.S3);
  return text;
}

void Reading::CopyTo() {
  if (app_.windows) app_.windows->SetClipboardText(CopyText());
}

void Reading::CopyChinese() {
  if (app_.windows) app_.windows->SetClipboardText(ChineseCopyText());
}

void Reading::SenCopyTo() {
  if (app_.windows) app_.windows->SetClipboardText(SentenceCopyText());
}

void Reading::SenChineseCheck_Click() {
  if (!form_) return;
  auto& f = *form_;
  long& check = app_.state.reading.SenChineseCheck;
  // A value other than 1 turns the switch on, so a stored value out of the ordinary ends up as 1
  // after one click.
  check = check == 1 ? 0 : 1;
  const bool on = check == 1;
  f.SenChineseCheckImage.SetPicture(
      app_.folder.Resolve(on ? "Bitmap\\check_1.jpg" : "Bitmap\\check_0.jpg")
          .value_or(std::filesystem::path())
          .string());
  f.SenChineseLabel.SetVisible(on);
  f.SenNoteText.SetVisible(on);
  // Cover 114 lies in the place of the Chinese line, so it must go when the line is switched on.
  // Switching off leaves the cover as it was.
  if (on) {
    if (ui::Label* cover = f.Label1.Get(114)) cover->SetVisible(false);
  }
  lookup::SentenceNotes::ShowInvitation(f, on);
}

// Swaps the Chinese line for its cover and hides the note with it. SenChineseCheck is not written
// here, so SentenceCopyText goes by the switch and not by what the cover hides.
void Reading::SenChineseLabel_Click() {
  if (!form_) return;
  auto& f = *form_;
  HideWordPicture();
  f.SenChineseLabel.SetVisible(false);
  if (ui::Label* cover = f.Label1.Get(114)) cover->SetVisible(true);
  f.NoneNotePicture.SetVisible(false);
  f.SenNoteText.SetVisible(false);
}

}  // namespace reading
