#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/form.h"

namespace ui {

// A host for tests: it records what the windows told it, moves the focus at
// once when asked, and answers pop-up menus from a script.
class FakeHost : public HostObserver {
 public:
  struct PopupShown {
    Form* form;
    MenuItem* menu;
    std::optional<Point> at;
    // What the host would show: caption, with "[x]" or "(o)" for a check mark
    // (plain or radio look), "-" for a separator; hidden items left out,
    // disabled ones in braces.
    std::vector<std::string> entries;
  };

  explicit FakeHost(Desktop& desktop) : desktop_(&desktop) { desktop.SetHost(this); }
  ~FakeHost() override { desktop_->SetHost(nullptr); }

  // The next pop-up menu picks the item with this caption (an empty string
  // dismisses the menu). Unscripted menus are dismissed.
  void ChooseNext(std::string caption) { popup_answers_.push_back(std::move(caption)); }

  std::vector<PopupShown> popups;
  // Property changes as "Name(index).prop" lines, for tests that check that
  // the host was told.
  std::vector<std::string> changes;
  int created = 0, destroyed = 0;
  bool ended = false;

  void FormChanged(Form& f, Prop p) override;
  void ControlCreated(Control&) override { ++created; }
  void ControlDestroyed(Control&) override { ++destroyed; }
  void ControlChanged(Control& c, Prop p) override;
  void FocusRequested(Control& c) override { c.form().HostFocusChanged(&c); }
  void FormFocusRequested(Form& f) override { f.HostActivated(true); }
  MenuItem* ShowPopupMenu(Form& form, MenuItem& menu, std::optional<Point> at) override;
  void EndProgram() override { ended = true; }

  static std::string PropName(Prop p);

 private:
  Desktop* desktop_;
  std::deque<std::string> popup_answers_;
};

}  // namespace ui
