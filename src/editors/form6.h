#pragma once

// The sentence-edit window "句子修改": the English and the Chinese of the
// current sentence in two boxes. The program makes it at start-up, out of
// sight, so that it opens at once when the learner asks for it; its close
// button parks it out of sight again.

#include <memory>

#include "ui/controls.h"
#include "ui/drag.h"
#include "ui/form.h"

namespace app {
class App;
}

namespace editors {

class Form6 : public ui::Form {
 public:
  // Where the window waits, out of sight (screen twips, not scaled).
  static constexpr ui::Twips kParkedTop = -8560;

  // Builds the window as designed, scaled for a screen of `dpi`, hidden.
  Form6(ui::Desktop& desktop, int dpi, const std::string& backgroundPicture);

  ui::ControlArray<ui::Label>& Label1;
  ui::CommandButton& ExitCommand;
  ui::Label& Label2;
  ui::TextBox& Text2;  // the English
  ui::Label& Label3;
  ui::TextBox& Text3;  // the Chinese
  ui::CommandButton& Command1;  // "确定"
  ui::CommandButton& Command2;  // "取消"

 private:
  ui::WindowDrag drag_;  // moved by its bare surface
};

// The sentence editors' windows of the program.
class Editors {
 public:
  explicit Editors(app::App& app) : app_(app) {}
  Editors(const Editors&) = delete;
  Editors& operator=(const Editors&) = delete;

  // The edit window, made (hidden) at the first call.
  Form6& form6();
  bool HasForm6() const { return form6_ != nullptr; }
  void CloseForm6();

 private:
  app::App& app_;
  std::unique_ptr<Form6> form6_;
};

}  // namespace editors
