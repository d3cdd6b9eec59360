// The self-drawn scroll bars of the recall and full-text panes: the page
// inside the pane's frame moves by its Top, and the thumb between the two
// buttons shows where it stands in whole percents.

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "layout/layout.h"
#include "layout/steps.h"
#include "ui/controls.h"

namespace layout {

using detail::Need;
using detail::NeedLoaded;

namespace {

struct Pane {
  ui::PictureBox& frame;
  ui::PictureBox& page;
  ui::CommandButton& up;
  ui::CommandButton& down;
  ui::Image& thumb;
};

}  // namespace

// The pane's controls; a pane that is not all there has no scroll bar.
#define LAYOUT_PANE(recall)                                    \
  Pane {                                                       \
    Need(recall ? c_.TextPicture : c_.AllWordTextPicture),     \
        Need(recall ? c_.MainPicture : c_.AllWordMainPicture), \
        Need(recall ? c_.UpCommand : c_.AllWordUpCommand),     \
        Need(recall ? c_.DownCommand : c_.AllWordDownCommand), \
        Need(recall ? c_.MoveImage : c_.AllWordMoveImage)      \
  }

void Layout::SetVScroll() {
  for (bool recall : {true, false}) {
    detail::Step([&] {
      Pane p = LAYOUT_PANE(recall);
      const bool bar = p.page.Height() > p.frame.Height();
      p.up.SetVisible(bar);
      p.down.SetVisible(bar);
      p.thumb.SetVisible(bar);
      if (ui::Image* track = recall ? c_.VScrollImage : c_.AllWordVScrollImage)
        track->SetVisible(bar);
      if (c_.IconImage) {
        const int edges[2] = {recall ? 12 : 9, recall ? 11 : 10};
        for (int edge : edges)
          if (ui::Image* e = c_.IconImage->Get(edge)) e->SetVisible(!bar);
      }
    });
  }
}

// The thumb placed for the text: P whole percents of the range scrolled,
// the thumb as far down its track. A track with no length keeps the thumb
// at its top.
void Layout::ThumbRule(bool recall) {
  Pane p = LAYOUT_PANE(recall);
  const double d = D();
  const double range = p.page.Height() - p.frame.Height();
  if (range <= 0) return;
  const double track = p.down.Top() - p.up.Top() - p.thumb.Height() - 255 * d;
  const double percent = std::floor(100 * -p.page.Top() / range);
  p.thumb.SetTop((track > 0 ? percent * track / 100 : 0) + 255 * d);
}

void Layout::HoldPageInText(bool recall) {
  detail::Step([&] {
    Pane p = LAYOUT_PANE(recall);
    // From the text's top at the frame's top (0) to its end at the frame's
    // bottom; a text that fits the frame has no other place than 0.
    const double lowest = std::min(0.0, p.frame.Height() - p.page.Height());
    const double top = p.page.Top();
    const double held = std::max(lowest, std::min(0.0, top));
    if (held == top) return;
    p.page.SetTop(held);
    ThumbRule(recall);
  });
}

void Layout::StepUp(bool recall) {
  detail::Step([&] {
    Pane p = LAYOUT_PANE(recall);
    const double step = 500 * D();
    p.page.SetTop(p.page.Top() <= -step ? p.page.Top() + step : 0);
    ThumbRule(recall);
  });
}

void Layout::StepDown(bool recall) {
  detail::Step([&] {
    Pane p = LAYOUT_PANE(recall);
    const double step = 500 * D();
    const double below = p.page.Height() + p.page.Top() - p.frame.Height();
    if (below <= 0) return;  // the text's end is already in view
    p.page.SetTop(below < step ? p.frame.Height() - p.page.Height() : p.page.Top() - step);
    ThumbRule(recall);
  });
}

void Layout::ScrollButton(bool recall, bool up) {
  if (up)
    StepUp(recall);
  else
    StepDown(recall);
  ui::Control* box = recall ? c_.Combo1 : c_.Combo2;
  if (box && box->ShownInWindow() && box->TakesInput()) box->SetFocus();
  if (!recall) detail::Call(app_.modes.calls.HideWordPicture);
}

void Layout::ScrollKey(bool recall, int key_code) {
  const ui::Image* thumb = recall ? c_.MoveImage : c_.AllWordMoveImage;
  if (thumb == nullptr || !thumb->Visible()) return;
  if (key_code == 38 || key_code == 40) {
    detail::Call(app_.modes.calls.HideWordPicture);
    if (c_.Picture7)
      if (ui::PictureBox* tip = c_.Picture7->Get(16)) tip->SetVisible(false);
    if (key_code == 38)
      StepUp(recall);
    else
      StepDown(recall);
  }
  detail::Step([&] { ThumbRule(recall); });
}

void Layout::DragThumb(bool recall, ui::Twips y) {
  detail::Step([&] {
    Pane p = LAYOUT_PANE(recall);
    const double d = D();
    const double top_limit = 255 * d;
    double top = p.thumb.Top() - DragStartY + y;
    if (top < top_limit) top = top_limit;
    if (top + p.thumb.Height() > p.down.Top()) top = p.down.Top() - p.thumb.Height();
    p.thumb.SetTop(top);
    const double track = p.down.Top() - p.up.Top() - p.thumb.Height() - top_limit;
    const double range = p.page.Height() - p.frame.Height();
    if (top == top_limit || track <= 0 || range <= 0) {
      p.page.SetTop(0);
      return;
    }
    const double percent = std::floor(100 * (top - top_limit) / track);
    p.page.SetTop(percent * (p.frame.Height() - p.page.Height()) / 100);
  });
}

// Sentence f's line put at the middle of the frame, the text held within
// its ends.
void Layout::Centre(bool recall) {
  Pane p = LAYOUT_PANE(recall);
  const auto& st = app_.state;
  if (p.page.Height() <= p.frame.Height()) return;
  const ui::Label& line =
      recall ? NeedLoaded(c_.EnglishTextLabel, static_cast<int>(st.sentence.f))
             : NeedLoaded(c_.AllWordTextLabel, static_cast<int>(app_.sentence.SentenceLabelBase));
  p.page.SetTop(p.frame.Height() / 2 - line.Top());
  ThumbRule(recall);
  if (-p.page.Top() > p.page.Height() - p.frame.Height()) {
    p.page.SetTop(p.frame.Height() - p.page.Height());
    ThumbRule(recall);
  }
  if (p.page.Top() > 0) {
    p.page.SetTop(0);
    ThumbRule(recall);
  }
}

void Layout::ScrollRecallToSentence() {
  detail::Step([&] { Centre(true); });
}

void Layout::AllSen() {
  detail::Step([&] {
    detail::Step([&] { Centre(false); });
    // The first sentence always shows the text from its top.
    if (app_.state.sentence.f == 1) {
      Need(c_.AllWordMainPicture).SetTop(0);
      detail::Step([&] { ThumbRule(false); });
    }
  });
}

#undef LAYOUT_PANE

}  // namespace layout
