#include "writing/hint_panel.h"

#include "app/app.h"

namespace writing {

std::string RowPlaceholder(int k) { return "(F" + std::to_string(k) + ")"; }
int ChargeBand(long words) { return words <= 5 ? 0 : words <= 10 ? 1 : 2; }
HintPanel::HintPanel(app::App& app) : Timer20(app.scheduler), app_(app) { (void)app_; (void)form_; }
void HintPanel::Bind(app::MainForm& /*form*/) { }
void HintPanel::SetCueChineseLabel() { }
void HintPanel::SetCueFristLabel() { }
void HintPanel::SetWordReadLabel() { }
void HintPanel::SetCuePronLabel() { }
void HintPanel::SetCueWordTextLabel() { }
void HintPanel::CueChineseLabelF1() { }
void HintPanel::CueFristLabelF2() { }
void HintPanel::WordReadLabelF3() { }
void HintPanel::CuePronLabelF4() { }
void HintPanel::CueWordTextLabelF5() { }
void HintPanel::SetCueStart() { }
bool HintPanel::RowShown(int /*k*/) const { return false; }
ui::Label* HintPanel::RowLabel(int /*k*/) const { return nullptr; }
void HintPanel::WriteCueOrder() { }
void HintPanel::SetCueNum() { }
void HintPanel::SetCueWidth() { }
void HintPanel::SetOrderWidth() { }
void HintPanel::ResetWidthAndRows() { }
void HintPanel::ResetCuePanel(long /*word*/) { }
void HintPanel::PlaceHintPanel() { }
void HintPanel::PlaceUnderWord(long /*word*/) { }
void HintPanel::PlaceForFreeSpelling() { }
void HintPanel::KeepInside() { }
bool HintPanel::Shown() const { return false; }
void HintPanel::Hide() { }
bool HintPanel::LoadServedWord() { return false; }
void HintPanel::GiveHint(int /*k*/) { }
void HintPanel::ChargeHint() { }
void HintPanel::ChargeWordHint() { }
void HintPanel::SetShowEnglish() { }
void HintPanel::SetClickLabelHints() { }
void HintPanel::SetBackLabel() { }
void HintPanel::tbm() { }
void HintPanel::FinishWord(bool /*by_next_hint*/) { }
bool HintPanel::Key(int /*key*/) { return false; }
void HintPanel::WordCueImage_MouseUp(int /*k*/, int /*button*/) { }
void HintPanel::CueFristLabel_Click() { }
void HintPanel::CuePronLabel_Click() { }
void HintPanel::CueWordTextLabel_Click() { }
void HintPanel::CueChineseClick() { }
void HintPanel::CueFristClick() { }
void HintPanel::CueReadClick() { }
void HintPanel::CuePronClick() { }
void HintPanel::CueWordClick() { }
void HintPanel::AutoCue() { }
}  // namespace writing
