#include "reading/reading.h"

#include <cctype>
#include <string>

#include "app/app.h"
#include "app/main_form.h"

namespace reading {

namespace {

bool IsClosing(const ui::Label* label) { return label && label->Caption().rfind('#', 0) == 0; }

bool BeginsWithLetter(const ui::Label* label) {
  return label && !label->Caption().empty() &&
         std::isalpha(static_cast<unsigned char>(label->Caption()[0])) != 0;
}

}  // namespace

void Reading::Bind(app::MainForm& form) {
  form_ = &form;
  auto& p = app_.playback;
  form.AllWordTextLabel.On(&ui::Label::OnMouseUp, [this](int k, int button, int, ui::Twips, ui::Twips) {
    AllWordTextLabel_MouseUp(k, button);
  });
  form.AllVoiceImage.On(&ui::Image::OnMouseUp, [this](int i, int button, int, ui::Twips, ui::Twips) {
    AllVoiceImage_MouseUp(i, button);
  });
  form.SenWordLabel.On(&ui::Label::OnMouseUp, [this](int i, int button, int, ui::Twips, ui::Twips) {
    SenWordLabel_MouseUp(i, button);
  });
  form.SenPlayCommand.OnClick = [&p] { p.SenPlayCommand_Click(); };
  form.SenPlayCommand.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    SenPlayCommand_MouseDown(button);
  };
  form.SenBegainCommand.OnClick = [&p] { p.SenBegainCommand_Click(); };
  form.SenModePicture.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    SenModePicture_MouseDown(button);
  };
  // A right press on the full text or its Chinese lines opens the
  // full-text settings menu.
  for (ui::PictureBox* picture : {&form.AllWordMainPicture, &form.AllWordTextPicture}) {
    picture->OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
      MenuOnRightPress(button, "AllModeSet");
    };
  }
  form.AllChineseLabel.On(&ui::Label::OnMouseDown, [this](int, int button, int, ui::Twips, ui::Twips) {
    MenuOnRightPress(button, "AllModeSet");
  });
}

void Reading::SentenceWalk(long j) {
  auto& st = app_.state;
  auto& f = *form_;
  const long count = st.lesson.AllWordCount;
  auto underline = [&f](long k) {
    const int n = static_cast<int>(k);
    if (ui::Line* line = f.AllWordLine.Get(n)) line->SetVisible(true);
    const ui::Label* region = f.PictureClickLabel.Get(n);
    if (ui::Line* line = f.PictureClickLine.Get(n); line && region && region->Visible())
      line->SetVisible(true);
  };
  for (long k = 1; k <= count; ++k) {
    if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(k))) line->SetVisible(false);
    if (ui::Line* line = f.PictureClickLine.Get(static_cast<int>(k))) line->SetVisible(false);
  }
  // Forward to the sentence's closing label: its number is the sentence's.
  long end = count;
  for (long k = j; k <= count; ++k) {
    underline(k);
    if (IsClosing(f.AllWordTextLabel.Get(static_cast<int>(k)))) {
      end = k;
      break;
    }
  }
  long sentence = 0;
  for (long k = 1; k <= end; ++k) {
    const ui::Label* label = f.AllWordTextLabel.Get(static_cast<int>(k));
    if (label && !label->Caption().empty() && label->Caption().back() == '#') ++sentence;
  }
  // Back to the closing label of the sentence before.
  SenStartMark = 0;
  for (long k = j; k >= 1; --k) {
    underline(k);
    if (k != j && IsClosing(f.AllWordTextLabel.Get(static_cast<int>(k)))) {
      SenStartMark = k;
      break;
    }
  }
  st.sentence.f = sentence;
  app_.sentence.GoToSentence();
}

void Reading::AllWordTextLabel_MouseUp(int k, int button) {
  if (!form_) return;
  auto& st = app_.state;
  auto& p = app_.playback;
  st.sentence.PlayOrigin = 1;
  if (button == ui::kLeftButton) {
    st.speech.NoteReadSen = true;
    ++WordClickCount;
    st.sentence.CurrentReadCount = 0;
    SentenceWalk(k);
    st.word.PickedWordIndex = k - SenStartMark;
    app_.words.GetWord();
    if (st.sentence.f >= 1) {
      p.VoiceSetPosition();
      if (st.reading.AllReadCount > 0) p.VoicePlay();
    }
    p.ReadTimer.SetEnabled(true);
    p.CloseTimer();
    return;
  }
  if (button != ui::kRightButton) return;
  // The right button picks the word (a label that is no word gives way to
  // its neighbour) and leaves the player paused at the sentence start.
  st.speech.NoteReadSen = false;
  long picked = k;
  if (!BeginsWithLetter(form_->AllWordTextLabel.Get(k))) {
    const bool opens = k == 1 || IsClosing(form_->AllWordTextLabel.Get(k - 1));
    picked = opens ? k + 1 : k - 1;
  }
  st.word.AllCurrentWord = picked;
  SentenceWalk(picked);
  st.word.PickedWordIndex = picked - SenStartMark;
  app_.words.GetWord();
  p.ReadTimer.SetEnabled(false);
  p.VoicePause();
  p.VoiceSetPosition();
}

void Reading::AllVoiceImage_MouseUp(int i, int button) {
  auto& st = app_.state;
  auto& p = app_.playback;
  st.sentence.f = i;
  app_.sentence.GoToSentence();
  app_.words.GetWord();
  // Plays whatever the read count; the count of plays goes on from where
  // earlier playback left it.
  p.VoiceSetPosition();
  p.VoicePlay();
  p.ReadTimer.SetEnabled(true);
  p.CloseTimer();
  if (button == ui::kRightButton && form_ && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RightMenu");
}

void Reading::SenWordLabel_MouseUp(int i, int) {
  if (!form_) return;
  auto& st = app_.state;
  st.word.SenCurrentWord = i;
  const ui::Label* label = form_->SenWordLabel.Get(i);
  if (!label || label->MousePointer() != ui::MousePointer::kCustom) return;
  st.word.PickedWordIndex = i;
  app_.words.GetWord();
}

void Reading::MenuOnRightPress(int button, const char* menu) {
  if (button == ui::kRightButton && form_ && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, menu);
}

void Reading::SenModePicture_MouseDown(int button) { MenuOnRightPress(button, "SenModeSet"); }

void Reading::SenPlayCommand_MouseDown(int button) { MenuOnRightPress(button, "RightMenu"); }

}  // namespace reading
