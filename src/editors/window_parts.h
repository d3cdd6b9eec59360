#pragma once
// The parts the small tool windows of the editors and of lesson authoring
// are drawn from: a borderless frame on its background picture, the small
// icon and white title in the top left, the close button in the top right,
// and the plain labels and buttons inside.

#include <string>

#include "ui/close_button.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace editors::parts {

inline const ui::Font kPlain{"新宋体", 9};
inline const ui::Font kButton{"宋体", 9};

inline ui::Font Bold(ui::Font f) {
  f.bold = true;
  return f;
}

// The window's frame: borderless, no task-bar entry, its background.
inline void Frame(ui::Form& w, const char* caption, ui::Twips width, ui::Twips height,
                  const std::string& background) {
  w.SetCaption(caption);
  w.SetBorderStyle(ui::BorderStyle::kNone);
  w.SetShowInTaskbar(false);
  w.Move(0, 0, width, height);
  if (!background.empty()) w.SetPicture(background);
}

inline void Icon(ui::ControlArray<ui::Image>& icon, ui::Twips left, ui::Twips top) {
  ui::PlaceTitleIcon(icon, left, top);
}

inline void Title(ui::Label& title, const char* caption, ui::Twips left, ui::Twips top) {
  title.SetCaption(caption);
  title.SetFont(Bold(kPlain));
  title.SetForeColor(ui::kWhite);
  title.SetBackStyle(0);
  title.SetAutoSize(true);
  title.Move(left, top);
  title.SetVisible(true);
}

inline void Close(ui::CommandButton& exit, ui::Twips left) { ui::PlaceCloseButton(exit, left); }

// A transparent label sized to its caption.
inline ui::Label& Text(ui::Label& l, const char* caption, ui::Twips left, ui::Twips top,
                       const ui::Font& font = kPlain) {
  l.SetCaption(caption);
  l.SetFont(font);
  l.SetBackStyle(0);
  l.SetAutoSize(true);
  l.Move(left, top);
  return l;
}

// The same label, shown as it is drawn (the authoring windows' labels).
inline void ShownText(ui::Label& l, const char* caption, ui::Twips left, ui::Twips top) {
  Text(l, caption, left, top).SetVisible(true);
}

inline void Button(ui::CommandButton& b, const char* caption, ui::Twips left, ui::Twips top,
                   ui::Twips width, ui::Twips height) {
  b.SetCaption(caption);
  b.SetFont(kButton);
  b.Move(left, top, width, height);
}

}  // namespace editors::parts
