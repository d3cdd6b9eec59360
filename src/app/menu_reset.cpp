#include "app/menu_reset.h"

#include "app/app.h"
#include "menus/form2.h"

namespace app {

void mlt(App& app) {
  menus::Form2& menus = app.form2();
  auto untick = [&](const char* group, int last) {
    for (int i = 0; i <= last; ++i) menus.Item(group, i).SetChecked(false);
  };
  untick("SenReadSet", 1);
  // The read-count group and the pause group of each of eight modes, in
  // this order; the pause items 9 to 13 (sentence lengths) and the groups of
  // word browse are left as they are.
  const char* const modes[][2] = {
      {"SenModeReadSet", "SenReadTimeSet"},   {"WriteModeReadSet", "WriteReadTimeSet"},
      {"AllModeReadSet", "AllReadTimeSet"},   {"ClickModeReadSet", "ClickReadTimeSet"},
      {"PenModeReadSet", "PenReadTimeSet"},   {"OrderModeReadSet", "OrderReadTimeSet"},
      {"BackModeReadSet", "BackReadTimeSet"}, {"MiniModeReadSet", "MiniReadTimeSet"},
  };
  bool first = true;
  for (const auto& m : modes) {
    untick(m[0], 7);
    untick(m[1], 8);
    if (first) {
      menus.Item("WordMode1").SetChecked(false);
      menus.Item("WordMode2").SetChecked(false);
      first = false;
    }
  }
  for (const char* hint : {"CurrentWordChinese", "CurrentWordFrist", "CurrentWordEnglish",
                           "CurrentWordRead", "CurrentWordPron"}) {
    menus.Item(hint).SetChecked(false);
  }
  menus.Item("AllSpeedSet", 1).SetChecked(false);
  menus.Item("PlaySpeedSet", 1).SetChecked(false);
  for (const char* speed : {"RecordSpeedSet", "BackSpeedSet", "OrderSpeedSet", "MiniSpeedSet",
                            "ClickSpeedSet", "PenSpeedSet", "WriteSpeedSet", "CurrentWordSpeedSet",
                            "YlSpeedSet", "SenSpeedSet", "VideoSpeedSet"}) {
    menus.Item(speed, 0).SetChecked(true);
  }
}

}  // namespace app
