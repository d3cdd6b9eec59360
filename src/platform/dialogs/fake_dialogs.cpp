/*
 * Plays the learner's part in the dialogs. Each dialog first logs what it was shown with, then
 * runs its hook if it has one, and last takes one answer from the front of the script through
 * Next. With no usable answer it returns what a closed dialog would give. EscapeAnswer, which
 * picks that result for message boxes, depends on nothing in the fake.
 */
#include "platform/dialogs/fake_dialogs.h"

#include <string>

namespace platform {

MsgResult EscapeAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk:
      return MsgResult::kOk;
    case MsgButtons::kYesNo:
      return MsgResult::kNo;
    // These buttons include neither Cancel nor No, so closing counts as Abort.
    case MsgButtons::kAbortRetryIgnore:
      return MsgResult::kAbort;
    default:
      return MsgResult::kCancel;
  }
}

namespace {
const char* KindName(FakeDialogs::Kind k) {
  // Indexed by the enum's value, so the order must match Kind.
  static const char* const names[] = {"message", "input", "colour", "font", "open", "save"};
  return names[static_cast<int>(k)];
}
}  // namespace

std::optional<FakeDialogs::Value> FakeDialogs::Next(Kind kind) {
  if (script_.empty()) return std::nullopt;
  Answer a = std::move(script_.front());
  // The answer is used up even when it is a cancel or of the wrong kind, so one mistake does not
  // block the answers behind it.
  script_.pop_front();
  if (!a.kind) return std::nullopt;
  if (*a.kind != kind) {
    errors.push_back(std::string("a ") + KindName(kind) + " dialog got a scripted " +
                     KindName(*a.kind) + " answer");
    return std::nullopt;
  }
  return std::move(a.value);
}

MsgResult FakeDialogs::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title) {
  shown.push_back({Kind::kMessage, text, title, buttons, icon, {}});
  // The box is already in `shown` and its answer not yet taken, so the hook can inspect the box
  // and still script the reply.
  if (OnMessageBox) OnMessageBox();
  auto v = Next(Kind::kMessage);
  // The get cannot fail: the Answer functions store each kind with its own value type, and Next
  // has checked the kind.
  return v ? std::get<MsgResult>(*v) : EscapeAnswer(buttons);
}

std::string FakeDialogs::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) {
  shown.push_back(
      {Kind::kInput, prompt, title, MsgButtons::kOkCancel, MsgIcon::kNone, default_text});
  auto v = Next(Kind::kInput);
  // A cancel and a scripted empty text look the same to the caller.
  return v ? std::get<std::string>(*v) : std::string();
}

std::optional<ui::Color> FakeDialogs::ChooseColor(ui::Color initial) {
  // The colour the dialog opens on, as its decimal value.
  shown.push_back(
      {Kind::kColor, {}, {}, MsgButtons::kOkCancel, MsgIcon::kNone, std::to_string(initial)});
  auto v = Next(Kind::kColor);
  if (!v) return std::nullopt;
  return std::get<ui::Color>(*v);
}

std::optional<FontChoice> FakeDialogs::ChooseFont(const FontChoice& initial) {
  shown.push_back({Kind::kFont, initial.font.name, {}, MsgButtons::kOkCancel, MsgIcon::kNone, {}});
  fontsShown.push_back(initial.font);
  if (OnFontDialog) OnFontDialog();
  auto v = Next(Kind::kFont);
  if (!v) return std::nullopt;
  return std::get<FontChoice>(*v);
}

std::string FakeDialogs::OpenFile(const std::string& title, const std::vector<FileFilter>&,
                                  const std::string& initial_path) {
  shown.push_back({Kind::kOpen, title, title, MsgButtons::kOkCancel, MsgIcon::kNone, initial_path});
  auto v = Next(Kind::kOpen);
  return v ? std::get<std::string>(*v) : std::string();
}

std::string FakeDialogs::SaveFile(const std::string& title, const std::vector<FileFilter>&,
                                  const std::string& initial_path) {
  shown.push_back({Kind::kSave, title, title, MsgButtons::kOkCancel, MsgIcon::kNone, initial_path});
  auto v = Next(Kind::kSave);
  return v ? std::get<std::string>(*v) : std::string();
}

}  // namespace platform
