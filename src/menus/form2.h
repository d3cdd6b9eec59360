#pragma once

// Form2: the hidden window that owns the pop-up settings menus of the main
// window, the mini bar, the play buttons, the recall view, the word list and
// the word look-up. It is never shown. Its menu items are shared state: the
// check marks and captions are settings that other parts read and set; the
// desktop host only mirrors them when a menu pops up.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/menu.h"

namespace app {
class App;
}

namespace menus {

class Form2 : public ui::Form {
 public:
  // Builds the menus as designed and runs the load set-up: the notebook
  // names and the radio look of the exclusive groups.
  Form2(app::App& app, ui::Desktop& desktop);
  ~Form2() override;

  // An item by name and, for an item of a menu array, its index. Every name
  // used by the program exists; asking for another is a programming error
  // and gives a shared dummy item rather than a crash.
  ui::MenuItem& Item(std::string_view name, int index = -1);
  bool Has(std::string_view name, int index = -1) const;
  // The items of a menu array (a radio group or a family member) in index order.
  const std::vector<ui::MenuItem*>& Group(std::string_view name) const;
  // The seventeen top-level menus, in their order.
  std::vector<ui::MenuItem*> TopMenus() const;

  // State the menu handlers keep in the window: the dictation variant last
  // chosen (0-2) and the shared playback speed (0 normal, 1 slow; not saved).
  int WriteModeSel = 0;
  int RateIndex = 0;
  // The colour last chosen in a colour dialog of these menus in this run:
  // the next colour dialog opens on it.
  std::optional<ui::Color> LastColour;

  // Applies RateIndex as the shared playback speed: refused with a notice on
  // the backup engine; otherwise every speed group shows the choice, the
  // sentence player takes rate 1.0 or 0.5 and the current sentence plays
  // again from its start.
  void SetRateMenu();
  // Ticks item k (0 "常速", 1 "慢速") of the thirteen speed groups and
  // unticks the other.
  void CheckSpeedGroups(int k);

  // The notebook names loaded at set-up (at most ten).
  const std::vector<std::string>& NotebookNames() const { return notebookNames_; }

  // The 58 groups that get the radio look, each with the path of positions
  // (counted over visible entries) that leads to the submenu holding it.
  struct RadioGroup {
    const char* group;
    std::vector<int> path;
    int firstEntry;  // the entry of item 0 in that submenu
  };
  static const std::vector<RadioGroup>& RadioGroups();

  // Which controls open each top-level menu (the opening code belongs to
  // the parts that own those controls).
  struct Opener {
    const char* menu;
    const char* openedBy;
  };
  static const std::vector<Opener>& Openers();
  // Pops up a top-level menu from `opener` at `at` (the opener's twips) or at
  // the pointer. Modal: when it returns, the chosen item's Click has run.
  // The play-button menu does not open while the backup engine is selected;
  // after the recall menu closes, its recall kind is checked again from
  // ClickMode.
  void Popup(ui::Form& opener, std::string_view menu, std::optional<ui::Point> at = std::nullopt);
  // What top-level menu `menu` sets of its items every time it pops up,
  // whoever opens it: a caption that names a toggle follows the state of
  // what the item toggles.
  void OnOpening(std::string_view menu, std::function<void()> set_up);

  // A text listing of every menu: names, captions, order, visibility,
  // enabled flags, check marks and radio look, indented by depth.
  std::string Dump() const;

 private:
  void Build();
  void Load();
  void LoadNotebookNames();
  void ApplyRadioLook();
  void BindSettings();
  // The click handlers of the read-count, pause, speed and play-flow
  // groups (reading_menus.cpp).
  void BindReadingMenus();
  ui::MenuItem* EntryAt(const std::vector<int>& path, int entry) const;

  ui::MenuItem& Top(const std::string& name, const std::string& caption);
  ui::MenuItem& Entry(ui::MenuItem& parent, const std::string& name, const std::string& caption,
                      int index = -1);
  void Entries(ui::MenuItem& parent, const std::string& name,
               const std::vector<std::string>& captions, int firstIndex = 0);
  void Register(ui::MenuItem& item);

  app::App& app_;
  std::map<std::pair<std::string, int>, ui::MenuItem*, std::less<>> items_;
  std::map<std::string, std::vector<ui::MenuItem*>, std::less<>> groups_;
  std::vector<std::string> notebookNames_;
  std::map<std::string, std::function<void()>, std::less<>> opening_;
  std::unique_ptr<ui::MenuItem> dummy_;
};

// The notebook names of a caret list: "^" name "^" name ... "^". The first
// character is taken as the opening caret; only names closed by a caret are
// taken, at most ten.
std::vector<std::string> NotebookNamesOf(const std::string& list);

}  // namespace menus
