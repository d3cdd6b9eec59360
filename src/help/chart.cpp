// The phonetics chart: 48 cells over the symbols of the chart picture; a
// press shows the highlight at the cell, the click plays the symbol's sound
// on the word player of the engine in use.

#include <filesystem>
#include <optional>

#include "app/app.h"
#include "help/help.h"
#include "help/windows.h"

namespace help {

void Help::ShowPhoneticsChart() {
  if (!app_.desktop) return;
  if (!form19_) {
    form19_ = std::make_unique<Form19>(*app_.desktop, Picture("Bitmap\\yb.jpg"));
    Form19& w = *form19_;
    Place(w);
    w.ExitCommand.OnClick = [this] { CloseChart(); };
    w.Image1.On(&ui::Image::OnMouseDown,
                [this](int index, int, int, ui::Twips, ui::Twips) { CellDown(index); });
    w.Image1.On(&ui::Image::OnMouseUp,
                [this](int index, int, int, ui::Twips, ui::Twips) { CellUp(index); });
    w.Image1.On(&ui::Image::OnClick, [this](int index) { CellClick(index); });
  }
  Present(*form19_);
}

void Help::CloseChart() {
  if (!form19_) return;
  form19_->Unload();
  form19_.reset();
}

void Help::CellDown(int index) {
  if (!form19_ || index < 1 || index > 48 || !form19_->Image1.Exists(index)) return;
  const ui::Image& cell = form19_->Image1[index];
  ui::Shape& mark = form19_->Shape1;
  mark.Move(cell.Left(), cell.Top());
  mark.SetVisible(true);
}

void Help::CellUp(int) {
  if (form19_) form19_->Shape1.SetVisible(false);
}

void Help::CellClick(int index) {
  if (index < 1 || index > 48) return;
  const std::string name = std::string("SETTING\\Sound\\pron\\") +
                           Cells()[static_cast<std::size_t>(index - 1)].sound + ".mp3";
  // A missing file plays nothing: the player reports it to nobody.
  if (const std::optional<std::filesystem::path> file = app_.folder.Resolve(name))
    app_.playback.PlaySymbolSound(file->string());
}

}  // namespace help
