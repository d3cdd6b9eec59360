// The click-region editor's panel Picture7(58) on the page picture: the
// command that turns editing on and off, and the buttons that resize the
// chosen word's region and move its underline. The page handlers' editing
// branches and the store of one region (jhb) are the page view's.

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/number.h"
#include "lesson/store.h"
#include "video/windows.h"

namespace authoring {

void Authoring::SetRegionEditMode(int mode) {
  if (!form_ || (mode != 0 && mode != 1)) return;
  auto& f = *form_;
  app_.reading.RegionEditMode = mode;
  // The template and every region loaded from it show their outline while
  // editing.
  for (ui::Label& region : f.PictureClickLabel) region.SetBorderStyle(mode);
  if (ui::Label* tip = f.Label1.Get(266)) tip->SetVisible(false);
  if (ui::PictureBox* panel = f.Picture7.Get(58)) {
    if (mode == 1) {
      RefreshRegionPanel();
      PlaceRegionPanel(true);
      panel->ZOrder(0);
    }
    panel->SetVisible(mode == 1);
  }
  if (app_.video.HasForm4())
    if (ui::MenuItem* item = app_.video.form4().FindMenu("RegionEdit")) item->SetChecked(mode == 1);
  app_.layout.FocusModeInput();
}

void Authoring::PlaceRegionPanel(bool top_right) {
  if (!form_) return;
  auto& f = *form_;
  ui::PictureBox* panel = f.Picture7.Get(58);
  const ui::PictureBox* frame = f.Picture7.Get(60);
  if (!panel || !frame) return;
  const ui::PictureBox& page = f.Picture2;
  const double r = app_.state.display.DpiRatio;
  // The part of the page the learner sees, in the page's own twips: what
  // the frame shows of it, no more than the window shows of the frame (a
  // page narrower than a widened window ends before the frame does).
  const double shown_right =
      std::min(frame->Width(), f.Width() - f.ImageModePicture.Left() - frame->Left());
  const double x0 = std::max(0.0, -page.Left());
  const double x1 = std::max(x0, std::min(page.Width(), shown_right - page.Left()));
  const double y0 = std::max(0.0, -page.Top());
  const double y1 = std::max(y0, std::min(page.Height(), frame->Height() - page.Top()));
  double left = top_right ? x1 - panel->Width() - 240 * r : panel->Left();
  double top = top_right ? y0 + 420 * r : panel->Top();
  // Inside that part; where it is smaller than the panel, the panel's top
  // left corner (its title) stays in sight.
  left = std::max(x0, std::min(left, x1 - panel->Width()));
  top = std::max(y0, std::min(top, y1 - panel->Height()));
  panel->Move(left, top);
}

void Authoring::KeepRegionPanel() {
  if (!form_ || app_.reading.RegionEditMode != 1) return;
  if (const ui::PictureBox* panel = form_->Picture7.Get(58); panel && panel->Visible())
    PlaceRegionPanel(false);
}

void Authoring::RefreshRegionPanel() {
  if (!form_) return;
  auto& f = *form_;
  const auto& st = app_.state;
  if (ui::Label* l = f.Label1.Get(264)) l->SetCaption(common::NumberText(st.view.RegionWordIndex));
  if (ui::Label* l = f.Label1.Get(265)) l->SetCaption(common::IntText(st.lesson.AllWordCount));
  lesson::ShowRegionFontSize(f, app_.reading.RegionLabelIndex);
}

void Authoring::RegionButton(int index) {
  if (!form_) return;
  auto& f = *form_;
  auto& reading = app_.reading;
  const long k = reading.RegionLabelIndex;
  ui::Label* region = k >= 1 ? f.PictureClickLabel.Get(static_cast<int>(k)) : nullptr;
  ui::Line* line = k >= 1 ? f.PictureClickLine.Get(static_cast<int>(k)) : nullptr;
  const ui::Label* word = k >= 1 ? f.AllWordTextLabel.Get(static_cast<int>(k)) : nullptr;
  if (!region || !line || !word) return;
  const bool underline = (index >= 43 && index <= 51) || index == 55;
  if (underline) reading.RegionLineMode = true;
  auto width = [&](double by) { region->SetWidth(std::max(0.0, region->Width() + by)); };
  auto height = [&](double by) { region->SetHeight(std::max(0.0, region->Height() + by)); };
  switch (index) {
    case 37:
    case 39: {
      // A point more or less than the size the region stands for.
      const double size = std::max(1.0, lesson::RegionFontSize(*region) + (index == 37 ? 1 : -1));
      lesson::FitRegionToWord(*region, word->Caption(), size);
      if (ui::Label* l = f.Label1.Get(271)) l->SetCaption(common::NumberText(size));
      break;
    }
    case 38:
      width(30);
      break;
    case 41:
      width(-30);
      break;
    case 40:
      height(30);
      break;
    case 42:
      height(-30);
      break;
    case 43:
      line->SetX1(line->X1() + 15);
      break;
    case 45:
      line->SetX1(line->X1() - 15);
      break;
    case 44:
      line->SetX2(line->X2() + 15);
      break;
    case 46:
      line->SetX2(line->X2() - 15);
      break;
    case 55:
      line->SetX2(line->X2() + 150);
      break;
    case 47:
      line->SetY1(line->Y1() + 15);
      break;
    case 49:
      line->SetY1(line->Y1() - 15);
      break;
    case 48:
      line->SetY2(line->Y2() + 15);
      break;
    case 50:
      line->SetY2(line->Y2() - 15);
      break;
    case 51:
      line->SetPoints(-300, 0, -200, 0);
      break;
    default:
      return;
  }
  // The store writes into the current sentence at the word's place in it:
  // when the chosen word lies in another sentence (the learner stepped on
  // since choosing it), its sentence becomes current first, as a click on
  // its region makes it, so no other sentence's item is written.
  long closings = 0;
  long before = 0;
  for (long j = 1; j < k; ++j)
    if (IsClosing(f.AllWordTextLabel.Get(static_cast<int>(j)))) {
      ++closings;
      before = j;
    }
  if (app_.state.sentence.f != closings + 1 || reading.SenStartMark != before)
    reading.SentenceWalk(k);
  reading.jhb();
}

}  // namespace authoring
