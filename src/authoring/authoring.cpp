/*
 * Connects the main window's buttons, labels and menu items to the authoring actions, and holds
 * the text checks and list edit that the naming window runs before it writes. Bind must come
 * first: it stores the form that later handlers use, and until then they skip their form work. A
 * click on a panel button goes through Command12_Click, which acts itself or passes on to the time
 * panel, the region editor or the catalogue.
 */
#include "authoring/authoring.h"

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "app/main_form.h"
#include "common/caret_list.h"
#include "common/text.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windowing/window_system.h"
#include "ui/screen_scaling.h"
#include "video/windows.h"

namespace authoring {

// ---- Helpers ---------------------------------------------------------------------

std::string TimeText(std::string_view typed) { return lesson::SanitizeFreeText(typed); }

std::string LessonTitleProblem(std::string_view title) {
  if (common::BlankItemText(title)) return "课程名称不能为空。";
  return {};
}

// The checks run in order and the first failure is returned. The empty test must stay ahead of
// front() and back(), which are undefined on an empty view.
std::string CourseNameProblem(std::string_view name, const std::vector<std::string>& courses) {
  if (name.empty()) return "课本名称不能为空。";
  if (common::Len(std::string(name)) > 40) return "课本名称不能超过40个字。";
  if (name == "." || name == "..") return "课本名称不能是“.”或“..”。";
  if (name.front() == ' ' || name.back() == ' ') return "课本名称的开头和结尾不能是空格。";
  // Read as unsigned char: where char is signed, the bytes of Chinese text would be negative, fall
  // below 0x20 and be refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "课本名称中不能有控制字符。";
  // The name becomes part of file and folder names, and "^" separates list items.
  constexpr std::string_view kForbidden = "\\/:*?\"<>|^$#~@";
  for (char c : name)
    if (kForbidden.find(c) != std::string_view::npos)
      return std::string("课本名称中不能有字符“") + c + "”。";
  // The names in courses carry the prefix, so it is added before comparing: "abc" clashes with
  // "[自建]ABC".
  const std::string full = common::LCase("[自建]" + std::string(name));
  for (const std::string& course : courses)
    if (common::LCase(course) == full) return "已经有同名的课本，请换一个名称。";
  return {};
}

std::optional<std::string> ReplaceListItem(std::string_view list, long n, std::string_view item) {
  const std::vector<std::string_view> items = common::CaretItems(list);
  if (n < 1 || n > static_cast<long>(items.size())) return std::nullopt;
  const std::string_view old = items[static_cast<std::size_t>(n - 1)];
  // The items must be views into list itself, because the offset comes from subtracting pointers.
  // With "^a^b^c", n = 2 and item "xy", at is 3 and the result is "^a^xy^c".
  const std::size_t at = static_cast<std::size_t>(old.data() - list.data());
  return std::string(list.substr(0, at)) + std::string(item) +
         std::string(list.substr(at + old.size()));
}

// ---- The part --------------------------------------------------------------------

Authoring::Authoring(app::App& app) : app_(app) {
  // The error_code overload reports failure without throwing, so RenameCourse can give the paths
  // already renamed their old names back.
  RenamePath = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
  };
}
Authoring::~Authoring() = default;

void Authoring::Tell(const std::string& text) const {
  if (app_.dialogs) app_.dialogs->Notice(text);
}

ui::TextBox* Authoring::Box(int index) const { return form_ ? form_->Text1.Get(index) : nullptr; }

std::string Authoring::Picture(const char* relative) const {
  std::error_code ec;
  const auto p = app_.folder.Resolve(relative);
  return p && std::filesystem::is_regular_file(*p, ec) ? p->string() : std::string();
}

// Scaling comes first so that the centring measures the scaled window.
void Authoring::Centre(ui::Form& w) const {
  ui::ScaleWindowForScreen(w, static_cast<int>(app_.state.display.DPI));
  if (app_.windows) {
    const ui::Size screen = app_.windows->ScreenSize();
    w.Move((screen.width - w.Width()) / 2, (screen.height - w.Height()) / 2);
  }
}

void Authoring::Bind(app::MainForm& form) {
  form_ = &form;
  // Keep this list in step with the switch in Command12_Click, whose default ignores an unknown
  // index.
  for (int i : {1,  15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 37, 38, 39,
                40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 55})
    if (ui::CommandButton* b = form.Command12.Get(i))
      b->OnClick = [this, i] { Command12_Click(i); };
  for (int i : {123, 124})
    if (ui::Label* l = form.Label1.Get(i))
      l->OnMouseDown = [this, i](int, int, ui::Twips, ui::Twips) {
        TakePosition(i == 124 ? 0 : 1);
      };
  if (ui::Label* word = form.Label1.Get(142))
    word->OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
      Label1_MouseDown(142, button);
    };
  // The region editor's panel: dragged by its body, and its own button
  // that ends editing.
  if (ui::PictureBox* panel = form.Picture7.Get(58)) {
    // The press point stays fixed during a drag, since x and y are relative to the panel, which
    // follows the pointer. Pressed at 200 with Left at 1000, a move to 250 puts Left at 1050.
    panel->OnMouseDown = [this](int, int, ui::Twips x, ui::Twips y) {
      regionPanelX_ = x;
      regionPanelY_ = y;
    };
    panel->OnMouseMove = [this, panel](int buttons, int, ui::Twips x, ui::Twips y) {
      if (buttons == ui::kLeftButton)
        panel->Move(panel->Left() - regionPanelX_ + x, panel->Top() - regionPanelY_ + y);
    };
  }
  if (auto* exit = dynamic_cast<ui::CommandButton*>(form.Find("RegionEditExit")))
    exit->OnClick = [this] { SetRegionEditMode(0); };
  app_.layout.calls.KeepRegionPanel = [this] { KeepRegionPanel(); };
}

void Authoring::BindMenus(menus::Form2& m) {
  if (m.Has("HelpTool", 1)) m.Item("HelpTool", 1).OnClick = [this] { ShowTimePanel(); };
  // The page menu's command that turns the click-region editor on.
  if (app_.desktop)
    if (ui::MenuItem* edit = app_.video.form4().FindMenu("RegionEdit"))
      edit->OnClick = [this] { SetRegionEditMode(app_.reading.RegionEditMode == 1 ? 0 : 1); };
}

void Authoring::Command12_Click(int index) {
  const double r = app_.state.display.DpiRatio;
  switch (index) {
    // The extra 60 scales with the DPI ratio: at width 4000 and ratio 1.5, Left becomes -4090 and
    // the right edge lies at -90.
    case 1:
      // The floating video frame goes out of sight to the left.
      if (form_) form_->Picture13.SetLeft(-form_->Picture13.Width() - 60 * r);
      app_.layout.FocusModeInput();
      return;
    case 15:
      BatchShift();
      return;
    // In both pairs, 16/17 for the start box and 18/19 for the end box, the even index steps down.
    case 16:
    case 17:
      StepBox(0, index == 16 ? -0.1 : 0.1);
      return;
    case 18:
    case 19:
      StepBox(1, index == 18 ? -0.1 : 0.1);
      return;
    case 20:
      xsb();
      return;
    case 21:
      StoreTimes();
      return;
    case 22:
      if (form_ && form_->Picture7.Exists(20)) form_->Picture7[20].SetVisible(false);
      app_.layout.FocusModeInput();
      return;
    case 24:
      app_.catalogue.IntoBackLesson();
      return;
    case 25:
      app_.catalogue.IntoNextLesson();
      return;
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 55:
      RegionButton(index);
      return;
    default:
      return;
  }
}

void Authoring::Label1_MouseDown(int index, int button) {
  if (index != 142 || !form_ || !(app_.HasForm2() || app_.desktop)) return;
  auto& f = *form_;
  menus::Form2& m = app_.form2();
  auto& w = app_.state.word;
  m.Item("ListAddWord").SetVisible(false);
  m.Item("WebListWord", 2).SetVisible(false);
  m.Item("ToRecordMode").SetVisible(false);
  if (button == ui::kLeftButton) {
    app_.lookup.HideWordPicture();
    m.Item("CutListWord").SetVisible(false);
    const std::string& shown = f.Label1[142].Caption();
    // Offered only when the caption holds a hyphen or a space: "well-known" shows it, "apple" does
    // not.
    m.Item("LookWordFind").SetVisible(shown.find_first_of("- ") != std::string::npos);
    app_.reading.list.tzb();
    m.Popup(f, "WordListSet");
  } else if (button == ui::kRightButton) {
    app_.lookup.LookUp(w.RecordHeadword);
    app_.words.UpdateWordNavButtons();
  }
}

// Either window may be closed already, as both calls then return at once. CloseForm10 also
// releases the input hold taken when that window was created.
void Authoring::CloseWindows() {
  CloseForm10();
  CloseForm14();
}

}  // namespace authoring
