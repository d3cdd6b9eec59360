// The running-text layout of the picture-text courses: with the Chinese
// lines off, the lesson's sentences run on in paragraphs. The marks of a
// sentence's record decide the breaks: "|" ends a paragraph (in the dialogue
// form it opens a picture slot), "{" gives that slot the lesson's next
// numbered picture, "`" widens the gap of a slot without one. The dialogue
// form also puts each sentence's speaker in a column left of the text.

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "menus/form2.h"
#include "reading/reading.h"
#include "ui/text_metrics.h"

namespace reading {

namespace {

bool Holds(const ui::Label& l, char c) { return l.Caption().find(c) != std::string::npos; }

constexpr const char* kDialogueCourse = "夏牧然中级美语";

}  // namespace

bool Reading::DialogueForm() const {
  const auto& L = app_.state.lesson;
  return L.CurrentBook == "新概念第一册美音版" || L.CurrentBook == "新概念第一册英音版" ||
         (L.CurrentBook == kDialogueCourse && L.LessonIndex % 2 == 0);
}

void Reading::ShowTextMode() {
  if (!form_) return;
  auto& st = app_.state;
  auto& f = *form_;
  const double r = st.display.DpiRatio;
  const bool dialogue = DialogueForm();
  const long words = std::min<long>(st.lesson.AllWordCount, f.AllWordTextLabel.UBound());
  const long sentences = st.lesson.AllSenCount;
  long pictures = 0;
  long speakers = 0;

  // A slot of the dialogue form: the lesson's next picture when `picture`
  // is set and the picture can be read, else hidden (the layout goes on
  // with the gap of a slot without a picture). True when it shows one.
  auto slot = [&](double top, bool picture) -> bool {
    ui::Image& image = f.LessonImage.Load(static_cast<int>(++PictureSlotCount));
    image.SetLeft(f.LessonImage[0].Left());
    image.SetTop(top);
    image.SetVisible(false);
    if (!picture) return false;
    ++pictures;
    const auto path = app_.folder.Resolve("Picture\\" + common::IntText(st.lesson.LessonIndex) +
                                          "\\" + common::IntText(pictures) + ".gif");
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec) ||
        !f.desktop().pictures().PictureSize(path->string()))
      return false;
    image.SetPicture(path->string());
    image.SetVisible(true);
    return true;
  };

  // Preparation.
  if (dialogue) {
    PictureSlotCount = 0;
    for (int i = f.LessonImage.UBound(); i >= 1; --i)
      if (f.LessonImage.Exists(i)) f.LessonImage.Unload(i);
    for (ui::Label& name : f.CharLabel)
      if (name.Index() >= 1) name.SetVisible(false);
  }
  if (app_.HasForm2() || app_.desktop) app_.form2().Item("ShowIndex").SetEnabled(false);
  f.AllWordMainPicture.Move(0, 0, f.AllWordTextPicture.Width() - 300 * r,
                            f.AllWordMainPicture.Height());
  f.AllWordMoveImage.SetTop(255 * r);
  ui::Label& anchor = f.AllWordTextLabel[0];
  anchor.SetTop(140 * r);
  if (dialogue) {
    const ui::Label* first = f.CharLabel.Get(1);
    const ui::Label& speaker = first ? *first : f.CharLabel[0];
    anchor.SetLeft(speaker.Left() + speaker.Width() + 30 * r + app_.lesson.SpeakerLabelWidth);
    f.LessonImage[0].SetLeft(anchor.Left() - 90 * r);
  } else {
    anchor.SetLeft(855 * r);
  }
  for (long k = 1; k <= sentences; ++k) {
    const int n = static_cast<int>(k);
    if (ui::Label* zh = f.AllChineseLabel.Get(n)) zh->SetVisible(false);
    if (ui::Label* num = f.SenNumLabel.Get(n)) num->SetVisible(false);
    if (ui::Image* voice = f.AllVoiceImage.Get(n)) voice->SetVisible(false);
    if (ui::Image* note = f.NoteImage.Get(n)) note->SetLeft(-580 * r);
    if (ui::Image* key = f.KeyImage.Get(n)) key->SetLeft(-580 * r);
  }

  // The word pass. Label 1 stands one template width (150) right of the
  // anchor; its place is the paragraph margin.
  const double limit = f.AllWordMainPicture.Width() - 300 * r;
  double margin = anchor.Left() + 150 * r;
  long opening = 1;  // the first token of the sentence being laid out
  for (long i = 1; i <= words; ++i) {
    ui::Label* prev = f.AllWordTextLabel.Get(static_cast<int>(i - 1));
    ui::Label* label = f.AllWordTextLabel.Get(static_cast<int>(i));
    if (!prev || !label) break;
    ui::Label& P = *prev;
    ui::Label& L = *label;
    L.Move(i == 1 ? anchor.Left() + 150 * r : Right(P), P.Top());
    L.SetVisible(true);
    if (i == 1) margin = L.Left();
    if (Right(L) > limit && common::EndsWithLetter(L.Caption()))
      L.Move(dialogue ? margin : 360 * r, Bottom(L) + 60 * r);
    const bool closes = IsClosing(&L);
    if (closes) {
      L.SetLeft(Right(P) - 15 * r);
      if (dialogue) {
        if (ui::Label* name = f.CharLabel.Get(static_cast<int>(++speakers))) {
          const ui::Label* F = f.AllWordTextLabel.Get(static_cast<int>(opening));
          const double top = F ? F->Top() : L.Top();
          name->SetTop(top + (f.AllWordTextLabel[1].Height() - name->Height()) / 2 - 15 * r);
          name->SetVisible(true);
        }
      }
    }
    if (IsClosing(&P) && Holds(P, '|')) {
      if (!dialogue) {
        L.Move(margin, P.Top() + L.Height() + 60 * r);
      } else if (slot(Bottom(L) + 60 * r, Holds(P, '{'))) {
        L.Move(margin, Bottom(f.LessonImage[static_cast<int>(PictureSlotCount)]) + 60 * r);
      } else {
        L.Move(margin, P.Top() + L.Height() + (Holds(P, '`') ? 150 : 90) * r);
      }
    }
    if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(i)))
      line->SetPoints(L.Left(), Bottom(L), Right(L), Bottom(L));
    if (closes) {
      L.SetVisible(false);
      opening = i + 1;
    }
  }

  SetWordTop();
  ShowTip();
  if (dialogue && words >= 1) {
    // The closing slot, one line under the last line; it needs no "|".
    const ui::Label& last = f.AllWordTextLabel[static_cast<int>(words)];
    slot(last.Top() + f.AllWordTextLabel[1].Height() + 60 * r,
         IsClosing(&last) && Holds(last, '{'));
  }
  // The even lessons of the dialogue course: sentence 2 starts in the
  // speaker column.
  if (st.lesson.CurrentBook == kDialogueCourse && dialogue) {
    const long end = std::min<long>(words, 1000);
    long first = 0;
    for (long j = 1; j <= end && !first; ++j)
      if (Holds(f.AllWordTextLabel[static_cast<int>(j)], '#')) first = j;
    const ui::Label* column = f.CharLabel.Get(1);
    if (first >= 1 && first < end && column) {
      const double d = f.AllWordTextLabel[static_cast<int>(first + 1)].Left() - column->Left();
      for (long j = first + 1; j <= end; ++j) {
        ui::Label& l = f.AllWordTextLabel[static_cast<int>(j)];
        l.SetLeft(l.Left() - d);
        if (ui::Line* line = f.AllWordLine.Get(static_cast<int>(j)))
          line->SetPoints(line->X1() - d, line->Y1(), line->X2() - d, line->Y2());
        if (Holds(l, '#')) break;
      }
    }
  }
}

}  // namespace reading
