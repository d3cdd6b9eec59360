#include "modes/modes.h"

#include "app/app.h"
#include "app/main_form.h"

namespace modes {

void Modes::Bind(app::MainForm& form) {
  form_ = &form;
  form.TabImage.On(&ui::Image::OnClick, [this](int i) { TabImage_Click(i); });
}

void Modes::PlaceTabMarker(int m) {
  if (!form_) return;
  const ui::Image* tab = form_->TabImage.Get(m);
  if (tab && form_->IconImage.Exists(16)) form_->IconImage[16].SetLeft(tab->Left());
}

void Modes::TabImage_Click(int i) {
  auto& st = app_.state;
  auto& p = app_.playback;
  st.mode.ModeIndex = i;
  st.speech.NoteReadSen = i != 9;
  PlaceTabMarker(i);
  ModeSelect();
  st.sentence.CurrentReadCount = 0;
  for (ui::Timer* t : {&p.Timer3, &p.Timer4, &p.Timer5, &p.Timer6, &p.Timer7, &p.Timer9, &p.Timer10,
                       &p.Timer12})
    t->SetEnabled(false);
  if (form_) {
    form_->VideoReadCommand.SetVisible(true);
    form_->VideoPauseCommand.SetVisible(false);
  }
  p.ReadTimer.SetEnabled(false);
  p.VoicePause();
}

void Modes::ModeSelect() {
  auto& st = app_.state;
  int& mode = st.mode.ModeIndex;
  if (mode == 13 && st.lesson.CurrentBook == "我的笔记本") mode = 1;
  if (mode == 5 && !app_.lesson.IsVideoCourse(st.lesson.CurrentBook, st.lesson.LessonIndex))
    mode = 1;
  if (!form_) return;
  if (form_->Label1.Exists(19))
    form_->Label1[19].SetCaption(
        app_.lesson.IsVideoCourse(st.lesson.CurrentBook, st.lesson.LessonIndex) ? "视频播放"
                                                                                : "音频播放");
  // Panels of the modes that are built; any other mode shows the full text.
  ui::PictureBox* shown = &form_->AllWordModePicture;
  if (mode == 3) shown = &form_->TextModePicture;
  if (mode == 13) shown = &form_->ImageModePicture;
  if (mode == 2) shown = &form_->SenModePicture;
  for (ui::PictureBox* p : {&form_->AllWordModePicture, &form_->TextModePicture,
                            &form_->ImageModePicture, &form_->SenModePicture})
    p->SetVisible(p == shown);
  if (shown == &form_->AllWordModePicture) LayOutFullText();
  if (shown == &form_->TextModePicture) LayOutRecall();
  // No pause timer of the old mode fires after the switch.
  app_.playback.CloseTimer();
}

void Modes::LayOutFullText() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  const ui::Twips margin = 300 * r, row_gap = 90 * r;
  const ui::Twips indent = margin + 480 * r;
  const ui::Twips right = f.AllWordMainPicture.Width() - 150 * r;
  const bool chinese = st.reading.AllChineseCheck == "1";
  ui::Twips top = 150 * r;
  long sentence = 1;
  ui::Twips left = indent, row_height = 0;
  auto start_sentence = [&] {
    if (ui::Label* num = f.SenNumLabel.Get(static_cast<int>(sentence))) {
      num->SetCaption(std::to_string(sentence));
      num->Move(margin, top);
    }
    if (ui::Image* voice = f.AllVoiceImage.Get(static_cast<int>(sentence))) voice->Move(margin, top);
    left = indent;
    row_height = 0;
  };
  start_sentence();
  for (long k = 1; k <= st.lesson.AllWordCount; ++k) {
    ui::Label* w = f.AllWordTextLabel.Get(static_cast<int>(k));
    if (!w) break;
    if (w->Caption().rfind('#', 0) == 0) {
      // The separator stands, hidden, on the sentence's last row: the view
      // is scrolled to a sentence by it.
      w->Move(left, top);
      w->SetVisible(false);
      // A separator's underline has no length: nothing shows of it.
      if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(k))) line->SetPoints(left, top, left, top);
      top += std::max<ui::Twips>(row_height, 300 * r) + row_gap;
      if (ui::Label* zh = f.AllChineseLabel.Get(static_cast<int>(sentence))) {
        zh->SetVisible(chinese && !zh->Caption().empty());
        if (zh->Visible()) {
          zh->Move(indent, top);
          top += zh->Height() + row_gap * 2;
        }
      }
      ++sentence;
      start_sentence();
      continue;
    }
    if (left + w->Width() > right && left > indent) {
      left = indent;
      top += row_height + row_gap;
      row_height = 0;
    }
    w->Move(left, top);
    w->SetVisible(true);
    // The word's underline along its bottom edge.
    if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(k)))
      line->SetPoints(left, top + w->Height(), left + w->Width(), top + w->Height());
    left += w->Width();
    row_height = std::max(row_height, w->Height());
  }
  f.AllWordMainPicture.SetHeight(std::max(top + 300 * r, f.AllWordTextPicture.Height()));
}

void Modes::LayOutRecall() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  ui::Twips top = 150 * r;
  for (long i = 1; i <= st.lesson.AllSenCount; ++i) {
    ui::Label* en = f.EnglishTextLabel.Get(static_cast<int>(i));
    ui::Label* zh = f.ChineseTextLabel.Get(static_cast<int>(i));
    ui::TextBox* box = f.Text2.Get(static_cast<int>(i));
    if (!en || !zh) break;
    en->SetTop(top);
    if (box) box->SetVisible(false);
    if (ui::Image* horn = f.HornImage.Get(static_cast<int>(i))) horn->Move(150 * r, top);
    top += en->Height() + 30 * r;
    zh->SetTop(top);
    top += zh->Height() + 180 * r;
  }
  f.MainPicture.SetHeight(std::max(top, f.TextPicture.Height()));
}

}  // namespace modes
