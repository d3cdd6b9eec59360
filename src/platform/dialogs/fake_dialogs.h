#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace platform {

// Dialogs answered from a script, in order. Every dialog shown is logged; a
// dialog with no answer left, or whose scripted answer is of another kind,
// is cancelled (and the mismatch is noted in `errors`).
class FakeDialogs : public Dialogs {
 public:
  enum class Kind { kMessage, kInput, kColor, kFont, kOpen, kSave };
  struct Shown {
    Kind kind;
    std::string text;  // message, prompt, or dialog title
    std::string title;
    MsgButtons buttons = MsgButtons::kOk;
    MsgIcon icon = MsgIcon::kNone;
    std::string initial;  // default text or path
  };

  void AnswerMessage(MsgResult r) { script_.push_back(Answer{Kind::kMessage, r}); }
  void AnswerInput(std::string text) { script_.push_back(Answer{Kind::kInput, std::move(text)}); }
  void AnswerColor(ui::Color c) { script_.push_back(Answer{Kind::kColor, c}); }
  void AnswerFont(FontChoice f) { script_.push_back(Answer{Kind::kFont, std::move(f)}); }
  void AnswerOpen(std::string path) { script_.push_back(Answer{Kind::kOpen, std::move(path)}); }
  void AnswerSave(std::string path) { script_.push_back(Answer{Kind::kSave, std::move(path)}); }
  // The next dialog, whatever its kind, is cancelled.
  void Cancel() { script_.push_back(Answer{std::nullopt, std::monostate{}}); }
  size_t Pending() const { return script_.size(); }

  std::vector<Shown> shown;
  std::vector<std::string> errors;
  // The font each font dialog opened on, in order.
  std::vector<ui::Font> fontsShown;
  // Runs while a font dialog is open, as the program's timers do while a
  // real one waits for the learner.
  std::function<void()> OnFontDialog;
  // Runs while a message box is open, as what the program does meanwhile (a
  // timer's tick, an end asked for from outside) runs while a real one waits
  // for the learner.
  std::function<void()> OnMessageBox;

  MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;
  std::optional<ui::Color> ChooseColor(ui::Color initial) override;
  std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
  std::string OpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                       const std::string& initial_path) override;
  std::string SaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                       const std::string& initial_path) override;

 private:
  using Value = std::variant<std::monostate, MsgResult, std::string, ui::Color, FontChoice>;
  struct Answer {
    std::optional<Kind> kind;  // nullopt: cancel whatever comes
    Value value;
  };
  // The next answer when it is of `kind`; nullopt for a cancel.
  std::optional<Value> Next(Kind kind);
  std::deque<Answer> script_;
};

}  // namespace platform
