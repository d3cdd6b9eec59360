/*
 * Turns the calls a host gets into plain records a test can compare, and plays scripted menu
 * choices. ShowPopupMenu logs the menu, takes the next answer from popup_answers_ and returns the
 * item found; Form::PopupMenu then raises that item's Click.
 */
#include "ui/fake_host.h"

namespace ui {

std::string FakeHost::PropName(Prop p) {
  // Prop's value is the index, so the names must keep the order of its enumerators.
  static const char* const names[] = {
      "geometry",  "visible", "enabled", "caption",    "forecolor",   "backcolor",   "backstyle",
      "font",      "picture", "pointer", "tooltip",    "zorder",      "value",       "items",
      "selection", "style",   "hover",   "textformat", "windowflags", "windowstate", "colorkey"};
  return names[static_cast<int>(p)];
}

void FakeHost::FormChanged(Form& f, Prop p) { changes.push_back(f.Name() + "." + PropName(p)); }

void FakeHost::ControlChanged(Control& c, Prop p) {
  std::string id = c.Name();
  if (c.Index() >= 0) id += "(" + std::to_string(c.Index()) + ")";
  changes.push_back(id + "." + PropName(p));
}

namespace {
// Searches depth first; a hidden item hides its whole sub-menu from the search.
MenuItem* FindByCaption(MenuItem& menu, const std::string& caption) {
  for (auto& c : menu.Children()) {
    if (!c->Visible()) continue;
    if (c->Caption() == caption) return c.get();
    if (MenuItem* found = FindByCaption(*c, caption)) return found;
  }
  return nullptr;
}
}  // namespace

MenuItem* FakeHost::ShowPopupMenu(Form& form, MenuItem& menu, std::optional<Point> at) {
  PopupShown shown{&form, &menu, at, {}};
  for (auto& c : menu.Children()) {
    if (!c->Visible()) continue;
    std::string e = c->IsSeparator() ? "-" : c->Caption();
    // A checked, disabled item Mute ends up as {[x]Mute}.
    if (c->Checked()) e = (c->RadioLook() ? "(o)" : "[x]") + e;
    if (!c->Enabled()) e = "{" + e + "}";
    shown.entries.push_back(e);
  }
  popups.push_back(shown);
  if (popup_answers_.empty()) return nullptr;
  const std::string answer = popup_answers_.front();
  popup_answers_.pop_front();
  if (answer.empty()) return nullptr;
  MenuItem* item = FindByCaption(menu, answer);
  // Opening a sub-menu on the way raises its header's Click.
  if (item) {
    // The walk goes from the item outwards, so it is reversed: the outermost header clicks first,
    // and menu itself not at all.
    std::vector<MenuItem*> headers;
    for (MenuItem* p = item->Parent(); p && p != &menu; p = p->Parent()) headers.push_back(p);
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) (*it)->RaiseClick();
  }
  return item;
}

}  // namespace ui
