/*
 * Keeps a tree of menu items and reports changes in their state to the desktop's host. Each setter
 * returns early when the value is already held, so the host hears of real changes only. Otherwise
 * the new value is stored before Changed runs, and without a host it is stored all the same.
 */
#include "ui/menu.h"

#include "ui/form.h"

namespace ui {

MenuItem::MenuItem(Form& form, MenuItem* parent, std::string name, int index, std::string caption)
    : form_(&form),
      parent_(parent),
      name_(std::move(name)),
      index_(index),
      caption_(std::move(caption)) {}

void MenuItem::Changed() {
  if (HostObserver* h = form_->desktop().host()) h->MenuChanged(*this);
}

void MenuItem::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Changed();
}
void MenuItem::SetChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  Changed();
}
void MenuItem::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Changed();
}
void MenuItem::SetVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  Changed();
}
void MenuItem::SetRadioLook(bool on) {
  if (on == radio_) return;
  radio_ = on;
  Changed();
}

MenuItem& MenuItem::Add(std::string name, std::string caption, int index) {
  // Children are held by pointer, so the returned reference stays good when later additions grow
  // the vector.
  children_.push_back(
      std::make_unique<MenuItem>(*form_, this, std::move(name), index, std::move(caption)));
  return *children_.back();
}

MenuItem* MenuItem::Find(const std::string& name, int index) {
  for (auto& c : children_) {
    if (c->name_ == name && c->index_ == index) return c.get();
    // The search goes depth first: a match below an earlier child wins over a later sibling.
    if (MenuItem* found = c->Find(name, index)) return found;
  }
  return nullptr;
}

void MenuItem::RaiseClick() {
  if (enabled_) Invoke(OnClick);
}

void CheckOneOf(const std::vector<MenuItem*>& group, MenuItem& chosen) {
  for (MenuItem* m : group) m->SetChecked(m == &chosen);
}

}  // namespace ui
