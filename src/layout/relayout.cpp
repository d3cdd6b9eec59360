// WinMax: the whole main window laid out again for its current Width and
// Height. The order of the statements is part of the layout: later lines
// read what earlier lines set.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/app.h"
#include "layout/layout.h"
#include "layout/steps.h"
#include "menus/form2.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace layout {

using detail::Need;
using detail::NeedLoaded;
using detail::Step;

namespace {

using detail::Call;

// Loads tiles 1, 2, ... of a skin band rightwards from tile 0, each one
// overlapping the one before by 60 twips, until the band passes width W.
void TileRightwards(ui::ControlArray<ui::Image>& a, ui::Twips W, double d) {
  for (int i = 1;; ++i) {
    ui::Image& tile = a.LoadOnce(i);
    tile.SetLeft(Need(&a, i - 1).Left() + tile.Width() - 60 * d);
    tile.SetVisible(true);
    tile.ZOrder(0);
    if (tile.Left() > W) break;
  }
}

// half(v): v to the nearest whole number (halves to even), then halved with
// the remainder dropped.
long Half(double v) { return static_cast<long>(std::nearbyint(v)) / 2; }

// Width and height of `to` made those of `from`.
void SameSize(ui::Control& to, const ui::Control& from) {
  to.Move(to.Left(), to.Top(), from.Width(), from.Height());
}

}  // namespace

void Layout::TileSkin() {
  const double d = D();
  ui::Form& form = Need(c_.Form1);
  const ui::Twips W = form.Width(), H = form.Height();

  // Title band: rightwards from item 0, each tile overlapping the one before.
  Step([&] { TileRightwards(Need(c_.FaceImage), W, d); });
  Step([&] { Need(c_.Label1, 237).ZOrder(0); });
  Step([&] { Need(c_.Image9, 1).ZOrder(0); });

  // Column separator beside the preview and the tree: rebuilt every time,
  // ending exactly 400 × D above the bottom.
  Step([&] {
    auto& a = Need(c_.Image6);
    for (int i = a.UBound(); i >= 1; --i) a.Unload(i);
    int i = 0;
    while (true) {
      ++i;
      ui::Image& tile = a.Load(i);
      tile.SetTop(Need(&a, i - 1).Top() + tile.Height());
      tile.SetVisible(true);
      if (!(a[i - 1].Top() + tile.Height() <= H - 400 * d - tile.Height())) break;
    }
    ui::Image& last = a[i];
    last.SetTop(H - 400 * d - last.Height());
  });
  Step([&] {
    const ui::PictureBox& preview = Need(c_.Picture6);
    Need(c_.Image6, 0).SetLeft(preview.Left() + preview.Width() - 225 * d);
  });
  Step([&] { Need(c_.Image6, 1).SetVisible(true); });
  Step([&] {
    auto& a = Need(c_.Image6);
    for (auto& tile : a)
      if (tile.Index() >= 1) tile.SetLeft(a[0].Left());
  });
  Step([&] { Need(c_.Label1, 112).ZOrder(0); });

  // Left and right border columns, in step.
  Step([&] {
    auto& left = Need(c_.Image8);
    auto& right = Need(c_.Image14);
    for (int i = 1;; ++i) {
      ui::Image& l = left.LoadOnce(i);
      l.SetTop(Need(&left, i - 1).Top() + l.Height() - 60 * d);
      l.ZOrder(0);
      l.SetVisible(true);
      ui::Image& r = right.LoadOnce(i);
      r.SetLeft(W - r.Width());
      r.SetTop(Need(&right, i - 1).Top() + r.Height() - 60 * d);
      r.ZOrder(0);
      r.SetVisible(true);
      if (l.Top() > H) break;
    }
  });
  Step([&] { Need(c_.Label1, 237).ZOrder(0); });
  Step([&] { Need(c_.Image9, 1).ZOrder(0); });
  Step([&] { Need(c_.Image8, 1).SetVisible(true); });
  Step([&] { Need(c_.Image14, 1).SetVisible(true); });

  // Bottom bar: rightwards, then every tile on the bottom edge.
  Step([&] { TileRightwards(Need(c_.Image5), W, d); });
  Step([&] { Need(c_.Label1, 238).ZOrder(0); });
  Step([&] {
    auto& a = Need(c_.Image5);
    for (auto& tile : a)
      if (tile.Index() >= 1) tile.SetTop(H - a[0].Height());
  });

  // Corner pieces.
  Step([&] { Need(c_.Image9, 0).SetTop(H - Need(c_.Image9, 0).Height()); });
  Step([&] { Need(c_.Image9, 1).SetTop(H - Need(c_.Image9, 0).Height() + 30 * d); });
  Step([&] { Need(c_.Image9, 1).SetLeft(W - Need(c_.Image9, 1).Width()); });
  Step([&] { Need(c_.Image9, 1).ZOrder(0); });
  Step([&] { Need(c_.Image9, 2).SetLeft(W - Need(c_.Image9, 2).Width()); });
}

void Layout::PlacePanes() {
  const double d = D();
  auto* tm = c_.TextModePicture;
  auto* tp = c_.TextPicture;
  // Table A: the pane frames.
  Step([&] { Need(tm).SetHeight(Need(c_.Form1).Height() - 400 * d - tm->Top()); });
  Step([&] { Need(tm).SetWidth(Need(c_.Form1).Width() - 90 * d - tm->Left()); });
  Step([&] { Need(tp).SetHeight(Need(tm).Height() - 560 * d - tp->Top()); });
  Step([&] { Need(tp).SetWidth(Need(tm).Width() - 120 * d); });
  Step([&] { Need(c_.AllWordTextPicture).SetHeight(Need(tp).Height()); });
  Step([&] { Need(c_.AllWordTextPicture).SetWidth(Need(tp).Width()); });
  Step([&] { Need(c_.MainPicture).SetWidth(Need(tp).Width() - 300 * d); });
  Step([&] { Need(c_.MainPicture).SetTop(0); });
  Step([&] { Need(c_.AllWordMainPicture).SetWidth(Need(c_.MainPicture).Width()); });
  Step([&] { app_.reading.SetWordTop(); });
  Step([&] {
    ChineseLineWidth = Need(c_.MainPicture).Width() - Need(c_.EnglishTextLabel, 0).Left() - 60 * d;
  });

  // Table B: the scroll bars, the thumbs back at the top of their tracks.
  auto* track = c_.VScrollImage;
  Step([&] { Need(track).SetLeft(Need(tp).Width() - track->Width()); });
  // The track runs the pane's whole height.
  Step([&] { Need(track).Move(track->Left(), 0, track->Width(), Need(tp).Height()); });
  Step([&] { Need(c_.IconImage, 9).SetLeft(Need(track).Left()); });
  Step([&] { Need(c_.IconImage, 10).SetLeft(Need(track).Left()); });
  Step([&] {
    Need(c_.IconImage, 10).SetTop(Need(tp).Height() - c_.IconImage->Get(10)->Height() - 15 * d);
  });
  Step([&] { Need(c_.IconImage, 12).SetLeft(Need(track).Left()); });
  Step([&] { Need(c_.IconImage, 11).SetLeft(Need(track).Left()); });
  Step([&] { Need(c_.IconImage, 11).SetTop(Need(c_.IconImage, 10).Top()); });
  Step([&] { Need(c_.UpCommand).SetLeft(Need(track).Left() + 15 * d); });
  Step([&] { Need(c_.DownCommand).SetLeft(Need(track).Left() + 15 * d); });
  Step([&] { Need(c_.DownCommand).SetTop(Need(tp).Height() - c_.DownCommand->Height()); });
  Step([&] { Need(c_.MoveImage).SetLeft(Need(track).Left() + 15 * d); });
  Step([&] { Need(c_.MoveImage).SetTop(255 * d); });
  Step([&] { Need(c_.AllWordVScrollImage).SetLeft(Need(track).Left()); });
  Step([&] {
    Need(c_.AllWordVScrollImage)
        .Move(track->Left(), 0, c_.AllWordVScrollImage->Width(),
              Need(c_.AllWordTextPicture).Height());
  });
  Step([&] { Need(c_.AllWordUpCommand).SetLeft(Need(c_.UpCommand).Left()); });
  Step([&] { Need(c_.AllWordDownCommand).SetTop(Need(c_.DownCommand).Top()); });
  Step([&] { Need(c_.AllWordDownCommand).SetLeft(Need(c_.DownCommand).Left()); });
  Step([&] { Need(c_.AllWordMoveImage).SetLeft(Need(c_.MoveImage).Left()); });
  Step([&] { Need(c_.AllWordMoveImage).SetTop(Need(c_.MoveImage).Top()); });

  // Table C: the lesson buttons and the bottom rows of the two text panels,
  // placed from the recall panel's size, which the full-text panel takes.
  auto button = [this](int i) -> ui::CommandButton& { return Need(c_.Command12, i); };
  Step([&] { button(24).SetTop(Need(tm).Height() - 465 * d); });
  Step([&] { button(25).SetTop(button(24).Top()); });
  Step([&] { button(25).SetLeft(Need(tm).Width() - button(25).Width() - 350 * d); });
  Step([&] { button(24).SetLeft(button(25).Left() - button(24).Width() - 45 * d); });
  // A panel too narrow for the pair (a small window beside a large video
  // preview) has it start at its left edge.
  Step([&] {
    if (button(24).Left() >= 0) return;
    button(24).SetLeft(0);
    button(25).SetLeft(button(24).Width() + 45 * d);
  });
  Step([&] { Need(c_.AllChineseCheckLabel).SetTop(Need(tm).Height() - 360 * d); });
  Step([&] { Need(c_.Picture7, 8).SetTop(Need(c_.AllChineseCheckLabel).Top() - 45 * d); });
  Step([&] { Need(c_.Label1, 8).SetTop(Need(c_.AllChineseCheckLabel).Top()); });
  Step([&] { Need(c_.IconImage, 4).SetTop(Need(c_.Label1, 8).Top() - 45 * d); });
  Step([&] { Need(c_.AllChineseCheckImage).SetTop(Need(c_.AllChineseCheckLabel).Top()); });
  Step([&] { Need(c_.ResetCommand).Move(button(25).Left(), button(25).Top()); });
}

void Layout::KeepSenSwitchClearOfCounter() {
  Step([&] {
    ui::Image& check = Need(c_.SenChineseCheckImage);
    ui::Label& caption = Need(c_.SenShowChineseLabel);
    ui::Label& counter = Need(c_.Label1, 9);
    counter.SetTop(caption.Top() + caption.Height() / 2 - counter.Height() / 2);
    const double over = caption.Left() + caption.Width() + 180 * D() - counter.Left();
    if (over <= 0) return;
    check.SetLeft(check.Left() - over);
    caption.SetLeft(caption.Left() - over);
  });
}

// The buttons along the sentence-study panel's top edge (a pair that takes
// turns on one place counts once) end left of the settings icon in its top
// right corner and left of the column of the Chinese switch, which stands
// on the bottom row and whose caption is kept left of the icon's column
// too. A narrow panel (a small window with
// a large video preview) first narrows them, as far as their captions
// allow, and then breaks the row in two; the word rows of the sentence
// views, which share the panel's size, begin below the last row.
void Layout::PlaceSentenceTopRow() {
  const double d = D();
  ui::PictureBox& sen = Need(c_.SenModePicture);
  constexpr double kTop = 30, kHeight = 375, kGap = 15, kWidest = 1260, kNarrowest = 900;
  constexpr double kWordTop = 675;
  // The settings icon's place (step 12 sets it by the same rule); the
  // switch's caption, on the bottom row, ends before its column.
  const double icon = sen.Width() - 580 * d;
  ui::Image& check = Need(c_.SenChineseCheckImage);
  ui::Label& caption = Need(c_.SenShowChineseLabel);
  const double room = icon - 60 * d - 310 * d - caption.Width();
  if (check.Left() > room) {
    check.SetLeft(room);
    caption.SetLeft(room + 310 * d);
  }
  const double limit = check.Left() - 60 * d;

  std::vector<std::vector<ui::Control*>> places;
  for (ui::Control* c : Need(c_.Form1).Controls()) {
    // Every button of the panel belongs to the row, on whichever row an
    // earlier, narrower layout put it.
    if (c->Container() != &sen || c->kind() != ui::Kind::kCommandButton) continue;
    auto same = std::find_if(places.begin(), places.end(), [&](const auto& p) {
      return p.front()->Left() == c->Left() && p.front()->Top() == c->Top();
    });
    if (same == places.end()) {
      places.push_back({c});
    } else {
      same->push_back(c);
    }
  }
  if (places.empty()) return;
  std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
    const ui::Control &x = *a.front(), &y = *b.front();
    return x.Top() != y.Top() ? x.Top() < y.Top() : x.Left() < y.Left();
  });
  const auto n = static_cast<double>(places.size());
  const double span = limit - kGap * d;
  int per_row = static_cast<int>(places.size());
  double width = std::min(kWidest * d, (span - (n - 1) * kGap * d) / n);
  while (width < kNarrowest * d && per_row > 1) {
    per_row = (per_row + 1) / 2;
    width = std::min(kWidest * d, (span - (per_row - 1) * kGap * d) / per_row);
  }
  int rows = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const int row = static_cast<int>(i) / per_row, column = static_cast<int>(i) % per_row;
    rows = row + 1;
    for (ui::Control* c : places[i])
      c->Move(kGap * d + column * (width + kGap * d), (kTop + row * (kHeight + kGap)) * d, width,
              kHeight * d);
  }
  Need(c_.SenWordLabel, 0).SetTop((kWordTop + (rows - 1) * (kHeight + kGap)) * d);
  // The A-B button's tip under it.
  const ui::Control* ab = Need(c_.Form1).Find("ABReadCommand");
  if (ab != nullptr && c_.Picture7->Exists(39))
    (*c_.Picture7)[39].Move(ab->Left(), ab->Top() + ab->Height() + kGap * d);
}

void Layout::PlacePanels() {
  const double d = D();
  ui::Form& form = Need(c_.Form1);
  const ui::Twips W = form.Width(), H = form.Height();
  auto* sen = c_.SenModePicture;
  auto shape = [this](int i) -> ui::Shape& { return Need(c_.ModeShape, i); };
  auto label = [this](int i) -> ui::Label& { return Need(c_.Label1, i); };
  auto icon = [this](int i) -> ui::Image& { return Need(c_.IconImage, i); };
  auto same_size = [](ui::Control* to, ui::Control* from) {
    Step([&] { Need(to).Move(to->Left(), to->Top(), Need(from).Width(), from->Height()); });
  };
  auto same_shape = [&](int to, int from) {
    Step([&] {
      shape(to).Move(shape(to).Left(), shape(to).Top(), shape(from).Width(), shape(from).Height());
    });
  };

  // Table D, first rows: the sentence-study panel and its frame.
  Step([&] { Need(sen).SetWidth(W - 90 * d - sen->Left()); });
  Step([&] { Need(sen).SetHeight(H - 400 * d - sen->Top()); });
  Step([&] { shape(3).SetWidth(Need(sen).Width() - 45 * d); });
  Step([&] { shape(3).SetHeight(Need(sen).Height() - 960 * d); });
  // The full-text panel takes the recall panel's size; the page view fits
  // into the same area.
  same_size(c_.AllWordModePicture, c_.TextModePicture);
  Step([&] { cvl(); });
  // Table D, the other sentence-level panels.
  same_size(c_.ClickWordModePicture, sen);
  same_size(c_.OrderModePicture, sen);
  same_shape(8, 3);
  same_shape(10, 3);
  Step([&] { label(9).SetLeft(Need(sen).Width() - label(9).Width() - 240 * d); });
  Step([&] { label(83).SetLeft(label(9).Left()); });
  Step([&] { label(43).SetLeft(label(9).Left()); });
  same_size(c_.VoiceModePicture, sen);
  same_shape(4, 3);
  Step([&] { label(11).SetTop(Need(c_.VoiceModePicture).Height() - 365 * d); });
  Step([&] { label(150).SetTop(label(11).Top()); });
  Step([&] { icon(2).SetTop(label(11).Top() - 45 * d); });
  Step([&] { label(38).SetTop(Need(sen).Height() - 370 * d); });
  Step([&] { label(41).SetTop(label(38).Top()); });
  Step([&] { icon(1).SetTop(label(38).Top() - 45 * d); });
  Step([&] { icon(0).SetTop(icon(1).Top()); });
  Step([&] { icon(5).SetTop(icon(1).Top()); });
  Step([&] { label(14).SetTop(label(38).Top()); });
  same_size(c_.WriteModePicture, sen);
  same_shape(7, 3);
  Step([&] { label(10).SetLeft(label(9).Left()); });
  Step([&] { Need(c_.Picture7, 13).SetLeft(shape(7).Width()); });
  Step([&] {
    Need(c_.SenNoteText).SetWidth(Need(sen).Width() - Need(c_.SenChineseLabel).Left() - 300 * d);
  });

  // Table E: the bottom bar.
  Step([&] { label(52).SetTop(H - 290 * d); });
  Step([&] { Need(c_.mailLabel).SetTop(label(52).Top()); });

  // Table F: the Chinese switch of the sentence-study panel.
  Step([&] { Need(c_.SenChineseCheckImage).SetTop(icon(1).Top() + 15 * d); });
  Step([&] { Need(c_.SenChineseCheckImage).SetLeft(Need(sen).Width() - 1200 * d); });
  Step([&] { Need(c_.SenShowChineseLabel).SetTop(Need(c_.SenChineseCheckImage).Top()); });
  Step([&] {
    Need(c_.SenShowChineseLabel).SetLeft(Need(c_.SenChineseCheckImage).Left() + 310 * d);
  });
  KeepSenSwitchClearOfCounter();

  // The sentence panel's button row fitted left of the Chinese switch and
  // the settings icon, the word rows below it.
  Step([&] { PlaceSentenceTopRow(); });

  // The course tree under the preview.
  Step([&] { app_.catalogue.SetTreeView(); });
  Step([&] { app_.catalogue.SetNoteTreeView(); });

  // Table G: the pane frames and the full-text header icon.
  Step([&] { shape(9).SetWidth(Need(c_.TextPicture).Width() + 30 * d); });
  Step([&] { shape(9).SetHeight(Need(c_.TextPicture).Height() + 30 * d); });
  Step([&] { PlaceAllWordHeaderIcon(); });
  same_shape(6, 9);

  // The video panel.
  Step([&] { Need(c_.VideoModePicture).SetHeight(Need(sen).Height()); });
  Step([&] { Need(c_.VideoModePicture).SetWidth(W - 90 * d - c_.VideoModePicture->Left()); });
  Step([&] { Need(c_.Picture8).SetWidth(Need(c_.VideoModePicture).Width() - 120 * d); });
  // The backup engine's display window centred in the video picture, each
  // width halved as whole twips.
  Step([&] {
    ui::PictureBox& display = Need(c_.Picture9);
    display.SetLeft(static_cast<double>(Half(Need(c_.Picture8).Width()) - Half(display.Width())));
  });
  Step([&] { label(50).SetWidth(Need(c_.Picture8).Width()); });
  Call(calls.WrapSentenceWords);
}

// The lines of the sentence views stacked under the rows above them: the
// English and Chinese lines wrapped to the wrap width, the note block, the
// word-browse line and spelling panel, the sentence dictation's lines and
// typing box, the Chinese lines of the other exercises, the video picture.
// A sentence change and the relayout both run it, so both place alike.
void Layout::StackSentenceViews() {
  const double d = D();
  const int words = static_cast<int>(app_.state.sentence.SenWordCount);
  auto* sen = c_.SenModePicture;
  auto* en = c_.SenEnglishTextLabel;
  auto* zh = c_.SenChineseLabel;
  auto* write_en = c_.WriteSenEnglishLabel;
  auto label = [this](int i) -> ui::Label& { return Need(c_.Label1, i); };
  auto panel = [this](int i) -> ui::PictureBox& { return Need(c_.Picture7, i); };
  // A Chinese line of a view wrapped as the sentence-study line.
  auto fit = [&](ui::Label* line) { Step([&] { FitChineseLine(Need(line)); }); };

  // The English line and the wrap width: the recall pane's width, or the
  // video picture's while the video plays full screen, less 800.
  Step([&] { Need(en).SetAutoSize(true); });
  Step([&] {
    // The video plays full screen while "全屏播放" reads otherwise.
    const bool full =
        (app_.HasForm2() || app_.desktop) && app_.form2().Item("AllScreen").Caption() != "全屏播放";
    SenWrapWidth = (full ? Need(c_.Picture8).Width() : Need(c_.TextPicture).Width()) - 800 * d;
  });
  Step([&] { FitLabelToWidth(Need(en), SenWrapWidth, label(57), d); });
  Step([&] {
    ui::Label& browse = Need(c_.VoiceEnglishTextLabel);
    browse.SetFontSize(Need(en).Font().size);
    SameSize(browse, *en);
  });

  // The sentence dictation's rows at its own wrap width, the rich-text copy
  // laid over its English line.
  Step([&] { WriteWrapWidth = Need(c_.TextPicture).Width() - 760 * d; });
  Call(app_.modes.calls.LayoutSpellSentence);
  Step([&] {
    const ui::Label& line = Need(write_en);
    Need(c_.RichTextBox2).Move(line.Left(), line.Top(), line.Width() + 60 * d, line.Height());
  });

  // The Chinese line under the last word label; free spelling's line at
  // its place.
  Step([&] { Need(zh).SetTop(Bottom(NeedLoaded(c_.SenWordLabel, words)) + 135 * d); });
  Step([&] { label(69).SetTop(Need(zh).Top()); });

  // The Chinese line wrapped; word browse's takes its size and left.
  fit(zh);
  Step([&] { Need(c_.VoiceChineseTextLabel).SetLeft(Need(zh).Left()); });
  fit(c_.VoiceChineseTextLabel);

  // The note block under the Chinese line; word browse's Chinese line and
  // spelling panel under its own word rows.
  Step([&] { Need(c_.SenNoteText).SetTop(Bottom(Need(zh)) + 155 * d); });
  Step([&] { Need(c_.NoneNotePicture).SetTop(Need(c_.SenNoteText).Top()); });
  Step([&] { label(2).SetTop(Need(c_.SenNoteText).Top()); });
  Step([&] { Need(c_.SenNoteCheckImage).SetTop(label(2).Top()); });
  Step([&] {
    Need(c_.VoiceChineseTextLabel).SetTop(Bottom(NeedLoaded(c_.RecordWordLabel, words)) + 90 * d);
  });
  Step([&] { panel(11).SetTop(Bottom(Need(c_.VoiceChineseTextLabel)) + 105 * d); });

  // The note box down to 690 above its panel's foot.
  Step([&] {
    Need(c_.SenNoteText).SetHeight(Need(sen).Height() - c_.SenNoteText->Top() - 690 * d);
  });

  // The Chinese lines of the word dictation (30 lower) and of
  // listen-and-pick, at the sentence-study line's place, where their covers
  // lie.
  for (ui::Label* line : {c_.WriteWordChineseLabel, c_.ClickWordChineseLabel})
    Step([&] { Need(line).SetCaption(Need(zh).Caption()); });
  Step([&] { Need(c_.WriteWordChineseLabel).Move(Need(zh).Left(), zh->Top() + 30 * d); });
  Step([&] { Need(c_.ClickWordChineseLabel).Move(Need(zh).Left(), zh->Top()); });
  for (ui::Label* line : {c_.WriteWordChineseLabel, c_.ClickWordChineseLabel}) fit(line);

  // The video picture above the transport bar, the backup engine's display
  // window in its middle, 60 low.
  auto* video = c_.VideoModePicture;
  Step([&] {
    Need(c_.Picture8).SetHeight(Need(video).Height() - Need(c_.Picture4).Height() - 520 * d);
  });
  Step([&] {
    ui::PictureBox& display = Need(c_.Picture9);
    display.SetTop(static_cast<double>(Half(Need(c_.Picture8).Height()) - Half(display.Height())) +
                   60 * d);
  });

  // The sentence dictation's English switch centred on its first row.
  Step([&] {
    ui::Image& check = Need(c_.EnglishCheckImage);
    check.SetTop(640 * d + label(57).Height() / 2 - check.Height() / 2);
  });
  Step([&] { label(3).SetTop(Need(c_.EnglishCheckImage).Top()); });
}

// The second half: the contents of every mode panel for the new panel
// sizes, whichever mode shows, and the placements of the other parts in
// their fixed order.
void Layout::PlaceDictationPrompts() {
  const double d = D();
  auto panel = [this](int i) -> ui::PictureBox& { return Need(c_.Picture7, i); };
  Step([&] { panel(5).SetTop(Bottom(Need(c_.SenChineseLabel)) + 180 * d); });
  // The first-use tips where the prompt now stands, so never over the
  // Chinese line of a sentence of more rows than the one before.
  Call(calls.SetUseNum);
  Step([&] {
    panel(31).SetTop(Need(c_.WriteText).Top() + Need(c_.WriteSenEnglishLabel).Height() + 140 * d);
  });
}

void Layout::PlaceContents() {
  const double d = D();
  ui::Form& form = Need(c_.Form1);
  const ui::Twips W = form.Width(), H = form.Height();
  auto& st = app_.state;
  auto* sen = c_.SenModePicture;
  auto label = [this](int i) -> ui::Label& { return Need(c_.Label1, i); };
  auto panel = [this](int i) -> ui::PictureBox& { return Need(c_.Picture7, i); };
  auto icon = [this](int i) -> ui::Image& { return Need(c_.IconImage, i); };
  auto shape = [this](int i) -> ui::Shape& { return Need(c_.ModeShape, i); };
  auto settings = [this](int i) -> ui::Image& { return Need(c_.Image10, i); };

  // 1. The sentence views' lines stacked under their rows for the new
  // widths, as a sentence change stacks them; the full text and the recall
  // view for the new widths.
  StackSentenceViews();
  Step([&] { app_.reading.SetEnglishMode(); });

  // 8. The recall view covered again for its click mode, at its top.
  Step([&] { app_.reading.ResetCommand_Click(); });

  // 9. The word-dictation panel, its frame and bottom row; the answer box
  // and the rewrite mark with the word being typed.
  Step([&] { SameSize(Need(c_.WriteWordModePicture), Need(sen)); });
  Step([&] { app_.dictation.FollowTypedWord(); });
  Step([&] { SameSize(shape(5), shape(3)); });
  Step([&] { icon(3).SetTop(icon(0).Top()); });
  Step([&] { label(42).SetTop(label(41).Top()); });
  for (int more : {74, 85, 155}) Step([&] { label(more).SetTop(label(42).Top()); });

  // 10. The progress panel, the word dictation's settings link.
  Step([&] { panel(27).SetTop(H - 910 * d); });
  Step([&] { PlaceProgressPanel(); });
  Step([&] { Need(c_.WriteSetLabel).SetLeft(Need(c_.WriteWordModePicture).Width() - 820 * d); });
  // The lesson title in the bottom bar, at the panels' left.
  Step([&] {
    ui::Label& title = label(1);
    title.Move(Need(c_.TextModePicture).Left() + 120 * d,
               H - 400 * d + (400 * d - title.Height()) / 2);
  });

  // 11. The video panel's transport bar (the picture above it and the
  // display window in its middle are stacked with the sentence views).
  auto* video = c_.VideoModePicture;
  Step([&] { Need(c_.Picture4).SetTop(Need(video).Height() - c_.Picture4->Height() - 45 * d); });

  // 12. The settings icons and the sentence counters.
  Step([&] { settings(2).SetLeft(Need(sen).Width() - 580 * d); });
  for (int i : {3, 5, 1, 0}) Step([&] { settings(i).SetLeft(settings(2).Left()); });
  // The word dictation's link "设置" ends left of that panel's settings icon
  // at every font size.
  Step([&] {
    ui::Label& link = Need(c_.WriteSetLabel);
    const double clear = settings(3).Left() - link.Width() - 45 * d;
    if (link.Left() > clear) link.SetLeft(clear);
  });
  Step([&] { settings(8).SetLeft(settings(2).Left() + 138 * d); });
  Step([&] { settings(9).SetLeft(settings(2).Left()); });
  Step([&] { label(43).SetTop(Need(c_.ClickWordModePicture).Height() - 360 * d); });
  // The sentence-study counter stands on its Chinese switch's line
  // (KeepSenSwitchClearOfCounter).
  for (int i : {83, 10}) Step([&] { label(i).SetTop(label(43).Top()); });

  // 13. The fill-in panel, its frame, background box and bottom row.
  auto* fill = c_.CurrentWordModePicture;
  Step([&] { SameSize(Need(fill), Need(sen)); });
  Step([&] { SameSize(shape(0), shape(3)); });
  Step([&] {
    panel(14).Move(panel(14).Left(), panel(14).Top(), shape(0).Width() - 60 * d,
                   shape(0).Height() - 60 * d);
  });
  Step([&] { label(49).SetTop(label(43).Top()); });
  Step([&] { label(49).SetLeft(Need(fill).Width() - label(49).Width() - 240 * d); });
  Step([&] { settings(7).SetLeft(settings(3).Left()); });
  Step([&] { icon(6).SetTop(icon(1).Top()); });
  Step([&] { label(48).SetTop(label(38).Top()); });

  // 14. The fill-in's hint line with its word-complete tip (SetCue places
  // the tip too, at the Chinese line while no hint shows), and the answer
  // box over the current word.
  Call(calls.SetCue);
  const int current = static_cast<int>(st.word.CurrentWriteIndex);
  auto* answer = c_.CurrentWordWriteText;
  Step([&] {
    const ui::Label& word = NeedLoaded(c_.SenWordLabel, current);
    Need(answer).Move(word.Left(), word.Top(), word.Width(), answer->Height());
  });
  Step([&] {
    if (Need(answer).Width() < label(60).Width()) answer->SetWidth(label(60).Width());
  });
  Step([&] { Need(answer).SetHeight(NeedLoaded(c_.SenWordLabel, current).Height()); });
  Step([&] {
    const ui::Line& under = NeedLoaded(c_.WriteWordLine, current);
    NeedLoaded(c_.CurrentWordSenLine, current)
        .SetPoints(under.X1(), under.Y1(), under.X2(), under.Y2());
  });

  // 15. The scroll bars, the recall panel's option button on the full
  // text's previous-lesson button, the current sentence in view, the focus,
  // the video strip.
  Step([&] { SetVScroll(); });
  Step([&] { Need(c_.OptionCommand).SetLeft(Need(c_.Command12, 24).Left()); });
  Step([&] { Need(c_.OptionCommand).SetTop(Need(c_.Command12, 24).Top()); });
  Step([&] { ScrollRecallToSentence(); });
  Step([&] { AllSen(); });
  Step([&] { FocusModeInput(); });
  Call(calls.SetPos);

  // 16. The backup engine's floating video panel, the preview's frame, the
  // frames of ordering and free spelling.
  Step([&] { Need(c_.Picture13).SetLeft(W - c_.Picture13->Width() - 700 * d); });
  Step([&] { Need(c_.Picture13).SetTop(2175 * d); });
  // 15 twips whatever the scale.
  Step([&] { label(51).SetHeight(Need(c_.Picture6).Height() + 15); });
  Step([&] { icon(8).SetTop(icon(1).Top()); });
  Step([&] { label(65).SetTop(label(38).Top()); });
  Step([&] { SameSize(Need(c_.BackModePicture), Need(sen)); });
  Step([&] { SameSize(shape(13), shape(3)); });
  Step([&] { icon(15).SetTop(icon(1).Top()); });
  Step([&] { label(70).SetTop(label(38).Top()); });
  Step([&] { settings(6).SetLeft(settings(2).Left()); });
  for (int i : {71, 20}) Step([&] { label(i).Move(label(9).Left(), label(9).Top()); });
  SetFocusTimer.SetEnabled(true);

  // 17. The media window, the dictation buttons; the right edge and the
  // grips above every panel.
  Step([&] { app_.video.PlaceVideoWindow(); });
  Step([&] { app_.video.SetNoteVideo(); });
  Step([&] { app_.modes.SetModeCommand(); });
  Step([&] { Need(c_.Image14, 0).ZOrder(0); });
  Step([&] { label(237).ZOrder(0); });
  Step([&] { Need(c_.Image9, 1).ZOrder(0); });

  // 18. Free spelling's "更多" on its help line's row, the divider down to
  // the bottom bar (mode 7's answer box took its height with the lines
  // above it, in LayoutSpellSentence).
  Step([&] { label(109).SetTop(label(70).Top()); });
  Step([&] { label(112).SetHeight(H - label(112).Top() - 405 * d); });

  // 19. Free spelling's hint panel fitted to the window and by its input
  // box (mode 11 only, never closer than 180 to the right edge), the
  // pointers of free spelling and ordering, the Chinese lines and covers
  // with what the ordering keeps under its tiles, the input panel.
  if (st.mode.ModeIndex == 11) {
    Step([&] {
      app_.hints.FitToWindow();
      ui::PictureBox& cue = Need(c_.WordCuePicture);
      writing::MoveUnderAnswerBox(cue, Need(c_.BackModePicture), &panel(3), Need(c_.BackText), d);
      if (cue.Left() + cue.Width() > W - 180 * d) cue.SetLeft(W - cue.Width() - 180 * d);
    });
  }
  const int pointed = static_cast<int>(st.word.BackPointIndex);
  const int next = static_cast<int>(st.word.OrderSlotIndex);
  Step([&] {
    const ui::Label& word = NeedLoaded(c_.BackLabel, pointed);
    panel(24).SetLeft(word.Width() / 2 + word.Left() - 30 * d);
  });
  Step([&] { panel(24).SetTop(Bottom(NeedLoaded(c_.BackLabel, pointed)) + 15 * d); });
  Step([&] {
    const ui::Label& word = NeedLoaded(c_.OrderLabel, next);
    label(68).SetLeft(word.Width() / 2 + word.Left() - 60 * d);
  });
  Step([&] {
    const ui::Label& word = NeedLoaded(c_.OrderLabel, next);
    label(68).SetTop(word.Height() / 2 + word.Top() - 60 * d);
  });
  Step([&] { panel(15).SetTop(H - 550 * d); });
  Step([&] { SetChineseLabel(); });
  Step([&] { panel(3).SetTop(Bottom(label(116)) + 45 * d); });
  Step([&] { panel(18).SetTop(H - 565 * d); });

  // 20. The full text's first row, the lesson word list's widths.
  Step([&] {
    const ui::Label& first = NeedLoaded(c_.AllWordTextLabel, 1);
    ui::Image& voice = NeedLoaded(c_.AllVoiceImage, 1);
    voice.SetTop(first.Height() / 2 - voice.Height() / 2 + first.Top() - 15 * d);
  });
  Step([&] { NeedLoaded(c_.HornImage, 1).SetTop(NeedLoaded(c_.AllVoiceImage, 1).Top()); });
  Step([&] {
    NeedLoaded(c_.SenNumLabel, 1).SetTop(NeedLoaded(c_.AllVoiceImage, 1).Top() - 15 * d);
  });
  Step([&] { NeedLoaded(c_.SenNumLabel, 1).SetLeft(Need(c_.SenNumLabel, 0).Left() - 75 * d); });
  Step([&] { label(147).Move(label(49).Left(), label(49).Top()); });
  Step([&] { label(140).SetLeft(Need(c_.AllWordMainPicture).Width()); });
  Step([&] { Need(c_.WordListPicture).SetWidth(label(140).Left() + 30 * d); });
  Step([&] { Need(c_.WordLineLabel, 0).SetWidth(Need(c_.WordListPicture).Width() - 90 * d); });
  Step([&] { label(134).SetWidth(Need(c_.WordListPicture).Width()); });
  Step([&] { label(135).SetWidth(Need(c_.WordLineLabel, 0).Width()); });
  if (app_.reading.list.ListWordCount > 0) {
    Step([&] {
      const int rows = Need(c_.WordEnglishLabel).Count() - 1;
      for (int i = 1; i <= rows; ++i)
        Step([&] {
          NeedLoaded(c_.WordLineLabel, i).SetWidth(Need(c_.WordListPicture).Width() - 90 * d);
        });
    });
  }
  Step([&] { app_.reading.SetWordTop(); });

  // 21. The tips, the option panel, the video's transport bar and size;
  // in the video mode the subtitles show.
  PlaceDictationPrompts();
  Step([&] { panel(17).SetLeft(Need(sen).Left()); });
  Step([&] { panel(29).SetLeft(Need(sen).Left()); });
  Step([&] { SetOptionPicture(); });
  Step([&] { app_.video.CentreTransportBar(); });
  Step([&] { app_.video.SetMovieSize(); });
  if (st.mode.ModeIndex == 5) {
    VideoLayoutMode = 5;
    Call(calls.ShowSubtitles);
  }

  // 22. The notebook's tree by its sentence's course.
  if (st.lesson.CurrentBook == "我的笔记本") Step([&] { app_.catalogue.SetNoteTreeView(); });

  // 23. The page view's bottom row, the panels trimmed to the bottom bar,
  // the zoom labels, the page buttons in the view's bottom right corner.
  auto* page = c_.ImageModePicture;
  Step([&] { icon(60).SetTop(Need(page).Height() - 360 * d); });
  Step([&] { label(273).SetTop(icon(60).Top() + 30 * d); });
  Step([&] { dmc(); });
  Step([&] { mvs(); });
  auto button = [this](int i) -> ui::CommandButton& { return Need(c_.Command12, i); };
  Step([&] { button(52).SetTop(Need(page).Height() - button(52).Height() - 60 * d); });
  Step([&] { button(53).SetTop(button(52).Top()); });
  Step([&] { button(53).SetLeft(Need(page).Width() - button(53).Width() - 15 * d); });
  Step([&] { button(52).SetLeft(button(53).Left() - button(52).Width() - 30 * d); });
}

void Layout::WinMax() {
  if (c_.Form1 == nullptr) return;
  const double d = D();
  ui::Form& form = *c_.Form1;
  const ui::Twips W = form.Width(), H = form.Height();
  Call(calls.VideoSizeZoom);
  Step([&] { Need(c_.Picture7, 7).SetLeft(W - c_.Picture7->Get(7)->Width() - 1830 * d); });
  Step([&] { Need(c_.Image5, 0).SetTop(H - c_.Image5->Get(0)->Height()); });
  Step([&] { Need(c_.Image14, 0).SetLeft(W - c_.Image14->Get(0)->Width()); });
  Step([&] { TileSkin(); });
  // The window buttons at the right end of the title band.
  Step([&] { Need(c_.ExitCommand).SetLeft(W - c_.ExitCommand->Width()); });
  Step([&] { Need(c_.MaxCommand).SetLeft(Need(c_.ExitCommand).Left() - c_.MaxCommand->Width()); });
  Step([&] { Need(c_.NormalCommand).SetLeft(Need(c_.MaxCommand).Left()); });
  Step([&] { PlaceMiniCommand(); });
  Step([&] { PlacePanes(); });
  Step([&] { PlacePanels(); });
  Step([&] { PlaceContents(); });
}

}  // namespace layout
