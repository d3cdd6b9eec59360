#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Form;

// One item of a window's menus: a pop-up menu is an item whose children are
// the entries. Captions and check marks are state other code reads; the host
// only mirrors them when it shows the menu. A "-" caption is a separator.
class MenuItem {
 public:
  MenuItem(Form& form, MenuItem* parent, std::string name, int index, std::string caption);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  Form& form() const { return *form_; }
  MenuItem* Parent() const { return parent_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a menu array

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  // Draws the check mark as a radio bullet (the look of exclusive choices).
  bool RadioLook() const { return radio_; }
  void SetRadioLook(bool on);
  bool IsSeparator() const { return caption_ == "-"; }

  MenuItem& Add(std::string name, std::string caption, int index = -1);
  const std::vector<std::unique_ptr<MenuItem>>& Children() const { return children_; }
  MenuItem* Find(const std::string& name, int index = -1);

  // Raised when the item is chosen, and for a sub-menu header when its
  // sub-menu opens.
  std::function<void()> OnClick;
  void RaiseClick();

 private:
  void Changed();
  Form* form_;
  MenuItem* parent_;
  std::string name_;
  int index_;
  std::string caption_;
  bool checked_ = false, enabled_ = true, visible_ = true, radio_ = false;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

// Ticks `chosen` and unticks the other items of `group` (a set of
// exclusive choices, drawn with radio bullets).
void CheckOneOf(const std::vector<MenuItem*>& group, MenuItem& chosen);

}  // namespace ui
