/*
 * Carries out the word-ordering menu's choices: a handler moves the check mark within its group
 * where there is one, then calls the ordering part to act on the choice.
 */
#include "menus/ordering_menus.h"

#include "app/app.h"
#include "menus/form2.h"

namespace menus {

void WordOrderTab_Click(app::App& app, int index) {
  if (index != 0 && index != 1) return;
  app.ordering.RestOrder();
  Form2& m = app.form2();
  for (int i : {0, 1}) m.Item("WordOrderTab", i).SetChecked(false);
  m.Item("WordOrderTab", index).SetChecked(true);
  app.ordering.ShowClickSet();
}

void RightNum_Click(app::App& app, int index) {
  // Indexed by menu position, so item 3 stores 70.
  static const long kRates[] = {100, 90, 80, 70, 60, 50};
  if (index < 0 || index > 5) return;
  Form2& m = app.form2();
  for (ui::MenuItem* item : m.Group("RightNum")) item->SetChecked(false);
  m.Item("RightNum", index).SetChecked(true);
  // Stored before OrderRes, which judges the score panel by this value.
  app.state.reading.OrderRightRes = kRates[index];
  app.ordering.OrderRes();
}

void ClearOrderScores_Click(app::App& app) { app.ordering.ClearToOrder(); }

void BindOrderingMenus(app::App& app, Form2& m) {
  // Each handler copies its item's index but refers to the app, which must outlive the menu items.
  for (ui::MenuItem* item : m.Group("WordOrderTab"))
    item->OnClick = [&app, i = item->Index()] { WordOrderTab_Click(app, i); };
  for (ui::MenuItem* item : m.Group("RightNum"))
    item->OnClick = [&app, i = item->Index()] { RightNum_Click(app, i); };
  m.Item("OrderRightSet", 2).OnClick = [&app] { ClearOrderScores_Click(app); };
}

}  // namespace menus
