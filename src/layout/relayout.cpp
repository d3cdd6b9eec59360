// WinMax: the whole main window laid out again for its current Width and
// Height. The order of the statements is part of the layout: later lines
// read what earlier lines set.

#include <cmath>

#include "app/app.h"
#include "layout/layout.h"
#include "layout/steps.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace layout {

using detail::Need;
using detail::Step;

namespace {

using detail::Call;

// Loads tiles 1, 2, ... of a skin band rightwards from tile 0, each one
// overlapping the one before by 60 twips, until the band passes width W.
void TileRightwards(ui::ControlArray<ui::Image>& a, ui::Twips W, double d) {
  for (int i = 1;; ++i) {
    ui::Image& tile = a.Load(i);
    tile.SetLeft(Need(&a, i - 1).Left() + tile.Width() - 60 * d);
    tile.SetVisible(true);
    tile.ZOrder(0);
    if (tile.Left() > W) break;
  }
}

ui::Twips Bottom(const ui::Control& c) { return c.Top() + c.Height(); }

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
      ui::Image& l = left.Load(i);
      l.SetTop(Need(&left, i - 1).Top() + l.Height() - 60 * d);
      l.ZOrder(0);
      l.SetVisible(true);
      ui::Image& r = right.Load(i);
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
    ChineseLineWidth =
        Need(c_.MainPicture).Width() - Need(c_.EnglishTextLabel, 0).Left() - 60 * d;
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
        .Move(track->Left(), 0, c_.AllWordVScrollImage->Width(), Need(c_.AllWordTextPicture).Height());
  });
  Step([&] { Need(c_.AllWordUpCommand).SetLeft(Need(c_.UpCommand).Left()); });
  Step([&] { Need(c_.AllWordDownCommand).SetTop(Need(c_.DownCommand).Top()); });
  Step([&] { Need(c_.AllWordDownCommand).SetLeft(Need(c_.DownCommand).Left()); });
  Step([&] { Need(c_.AllWordMoveImage).SetLeft(Need(c_.MoveImage).Left()); });
  Step([&] { Need(c_.AllWordMoveImage).SetTop(Need(c_.MoveImage).Top()); });

  // Table C: the bottom rows of the two text panels.
  Step([&] { Need(c_.Label1, 8).SetTop(Need(tm).Height() - 360 * d); });
  Step([&] { Need(c_.IconImage, 4).SetTop(Need(c_.Label1, 8).Top() - 45 * d); });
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
    Step([&] { shape(to).Move(shape(to).Left(), shape(to).Top(), shape(from).Width(), shape(from).Height()); });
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

  // Table F: the Chinese switch of the sentence-study panel.
  Step([&] { Need(c_.SenChineseCheckImage).SetTop(icon(1).Top() + 15 * d); });
  Step([&] { Need(c_.SenChineseCheckImage).SetLeft(Need(sen).Width() - 1200 * d); });
  Step([&] { Need(c_.SenShowChineseLabel).SetTop(Need(c_.SenChineseCheckImage).Top()); });
  Step([&] {
    Need(c_.SenShowChineseLabel).SetLeft(Need(c_.SenChineseCheckImage).Left() + 310 * d);
  });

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
  Step([&] {
    Need(c_.VideoModePicture).SetWidth(W - 90 * d - c_.VideoModePicture->Left());
  });
  Step([&] { Need(c_.Picture8).SetWidth(Need(c_.VideoModePicture).Width() - 120 * d); });
  Step([&] { label(50).SetWidth(Need(c_.Picture8).Width()); });
  Call(calls.WrapSentenceWords);
}

void Layout::PlaceContents() {
  const double d = D();
  ui::Form& form = Need(c_.Form1);
  const ui::Twips W = form.Width(), H = form.Height();
  auto& st = app_.state;
  auto* sen = c_.SenModePicture;
  auto label = [this](int i) -> ui::Label& { return Need(c_.Label1, i); };
  auto panel = [this](int i) -> ui::PictureBox& { return Need(c_.Picture7, i); };

  // Wrap widths of the sentence lines and of the dictation text.
  Step([&] { SenWrapWidth = Need(c_.TextPicture).Width() - 800 * d; });
  Step([&] { WriteWrapWidth = Need(c_.TextPicture).Width() - 760 * d; });
  // The sentence panel's Chinese line under the last word label.
  Step([&] {
    Need(c_.SenChineseLabel)
        .SetTop(Bottom(Need(c_.SenWordLabel, static_cast<int>(st.sentence.SenWordCount))) + 135 * d);
  });
  // The full text and the recall view for the new widths.
  Step([&] { app_.reading.SetEnglishMode(); });
  Step([&] { FitLabelToWidth(Need(c_.SenChineseLabel), SenWrapWidth, label(53), d); });
  // The note box under the Chinese line, down to 690 above the panel's bottom.
  Step([&] { Need(c_.SenNoteText).SetTop(Bottom(Need(c_.SenChineseLabel)) + 155 * d); });
  Step([&] { label(2).SetTop(Need(c_.SenNoteText).Top()); });
  Step([&] {
    Need(c_.SenNoteText).SetHeight(Need(sen).Height() - c_.SenNoteText->Top() - 690 * d);
  });

  // The progress panel and its bar.
  Step([&] { panel(27).SetTop(H - 910 * d); });
  // The count and the bar live in the window here, not in the panel: they
  // stand in the bottom bar, below the panels, ending where the panels end.
  Step([&] {
    ui::Label& count = label(27);
    ui::PictureBox& bar = Need(c_.ProgressPicture);
    count.Move(W - 180 * d - 390 * d - bar.Width() - 180 * d - count.Width(),
               H - 400 * d + (400 * d - count.Height()) / 2);
    bar.SetTop(count.Top() + (count.Height() - bar.Height()) / 2);
  });
  Step([&] { PlaceProgressPanel(); });
  // The lesson title in the bottom bar too, at the panels' left.
  Step([&] {
    ui::Label& title = label(1);
    title.Move(Need(c_.TextModePicture).Left() + 120 * d, H - 400 * d + (400 * d - title.Height()) / 2);
  });
  // The settings icons and the counters of the sentence panels.
  Step([&] { Need(c_.Image10, 2).SetLeft(Need(sen).Width() - 580 * d); });
  Step([&] { Need(c_.Label1, 43).SetTop(Need(c_.ClickWordModePicture).Height() - 360 * d); });
  Step([&] { label(9).SetTop(label(43).Top()); });

  // Scroll bars, the current sentence in view, focus, the video strip.
  Step([&] { SetVScroll(); });
  Step([&] { ScrollRecallToSentence(); });
  Step([&] { AllSen(); });
  Step([&] { FocusModeInput(); });
  Call(calls.SetPos);

  app_.layout.SetFocusTimer.SetEnabled(true);
  Step([&] { app_.video.PlaceVideoWindow(); });
  Step([&] { app_.video.SetNoteVideo(); });
  // The right edge and the grips above every panel.
  Step([&] { Need(c_.Image14, 0).ZOrder(0); });
  Step([&] { label(237).ZOrder(0); });
  Step([&] { Need(c_.Image9, 1).ZOrder(0); });

  Step([&] { label(112).SetHeight(H - label(112).Top() - 405 * d); });
  Step([&] { panel(15).SetTop(H - 550 * d); });
  Step([&] { panel(18).SetTop(H - 565 * d); });

  // The first row of the full text.
  Step([&] {
    const ui::Label& first = Need(c_.AllWordTextLabel, 1);
    ui::Image& voice = Need(c_.AllVoiceImage, 1);
    voice.SetTop(first.Height() / 2 - voice.Height() / 2 + first.Top() - 15 * d);
  });
  Step([&] { Need(c_.HornImage, 1).SetTop(Need(c_.AllVoiceImage, 1).Top()); });
  Step([&] { Need(c_.SenNumLabel, 1).SetTop(Need(c_.AllVoiceImage, 1).Top() - 15 * d); });
  Step([&] { Need(c_.SenNumLabel, 1).SetLeft(Need(c_.SenNumLabel, 0).Left() - 75 * d); });
  Step([&] { app_.reading.SetWordTop(); });

  Step([&] { panel(17).SetLeft(Need(sen).Left()); });
  Step([&] { panel(29).SetLeft(Need(sen).Left()); });
  Step([&] { SetOptionPicture(); });
  Step([&] { app_.video.SetMovieSize(); });
  if (st.mode.ModeIndex == 5) {
    VideoLayoutMode = 5;
    Call(calls.ShowSubtitles);
  }
  if (st.lesson.CurrentBook == "我的笔记本") Step([&] { app_.catalogue.SetNoteTreeView(); });

  // The page view's bottom row.
  Step([&] { Need(c_.IconImage, 60).SetTop(Need(c_.ImageModePicture).Height() - 360 * d); });
  Step([&] { label(273).SetTop(Need(c_.IconImage, 60).Top() + 30 * d); });
  Step([&] { dmc(); });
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
