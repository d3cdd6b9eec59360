#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/types.h"

namespace platform {

enum class MsgButtons {
  kOk = 0,
  kOkCancel = 1,
  kAbortRetryIgnore = 2,
  kYesNoCancel = 3,
  kYesNo = 4,
  kRetryCancel = 5
};
enum class MsgIcon {
  kNone = 0,
  kCritical = 16,
  kQuestion = 32,
  kExclamation = 48,
  kInformation = 64
};
enum class MsgResult {
  kOk = 1,
  kCancel = 2,
  kAbort = 3,
  kRetry = 4,
  kIgnore = 5,
  kYes = 6,
  kNo = 7
};

// The title of the program's message boxes.
inline constexpr const char* kNoticeTitle = "提示";

struct FontChoice {
  ui::Font font;
  ui::Color color = ui::kBlack;
  bool operator==(const FontChoice&) const = default;
};

// A file type of the file dialogs: "录音文件 (*.wav)" → {"录音文件", "*.wav"}.
struct FileFilter {
  std::string description;
  std::string patterns;  // blank-separated
};

// The modal dialogs of the program. Each runs until the learner answers;
// timers keep ticking meanwhile. A cancelled dialog gives an empty result
// (nullopt, or "" for texts and paths), never an error.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgResult MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                               const std::string& title) = 0;
  // The usual notice: "提示", information icon, OK.
  void Notice(const std::string& text) {
    MessageBox(text, MsgButtons::kOk, MsgIcon::kInformation, kNoticeTitle);
  }
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& default_text) = 0;
  virtual std::optional<ui::Color> ChooseColor(ui::Color initial) = 0;
  virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
  virtual std::string OpenFile(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& initial_path) = 0;
  virtual std::string SaveFile(const std::string& title, const std::vector<FileFilter>& filters,
                               const std::string& initial_path) = 0;
};

// The answer a dialog gets when the learner closes it without choosing:
// Cancel, or No, or the only button.
MsgResult EscapeAnswer(MsgButtons buttons);

}  // namespace platform
