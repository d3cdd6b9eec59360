// The font steps: every size of a font set one step larger or smaller
// without the dialog, the views laid out again for the new sizes. Each
// statement stands on its own: an element that is not there is passed
// over, and a size a control would not take (0 or less, or past the
// largest) leaves that control at its size while the others change. The
// steps keep no state of their own and save nothing.

#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "fonts/fonts.h"
#include "ui/step.h"

namespace fonts {

namespace {

using ui::Step;

void Add(ui::Control& c, double points) { SetSize(c, c.Font().size + points); }
void Add(ui::Control* c, double points) {
  if (c) Add(*c, points);
}

// ---- The full text, the recall view and the lesson word list --------------------

void AllStep(app::App& app, app::MainForm& f, int sign) {
  const double r = app.state.display.DpiRatio;
  const double d = sign * 3 * r;
  const double p = sign * 2 * r;
  const long words = app.state.lesson.AllWordCount;
  const long sentences = app.state.lesson.AllSenCount;

  // 1-4. The words, the Chinese and recall lines and their patterns.
  const double h0 = f.ChineseTextLabel[0].Height();
  Add(f.AllWordTextLabel[0], d);
  for (long i = 1; i <= words; ++i) Add(f.AllWordTextLabel.Get(static_cast<int>(i)), d);
  auto grow = [d](ui::Label* l) {
    if (!l) return;
    Add(*l, d);
    l->SetAutoSize(true);
  };
  grow(&f.AllChineseLabel[0]);
  grow(&f.ChineseTextLabel[0]);
  grow(&f.EnglishTextLabel[0]);
  Add(f.Text2[0], d);
  for (long k = 1; k <= sentences; ++k) {
    const int i = static_cast<int>(k);
    grow(f.AllChineseLabel.Get(i));
    grow(f.ChineseTextLabel.Get(i));
    grow(f.EnglishTextLabel.Get(i));
  }
  // 5. The recall pattern line keeps its bottom edge, and with it the first
  // recall line its place.
  ui::Label& pattern = f.ChineseTextLabel[0];
  pattern.SetTop(pattern.Top() - (pattern.Height() - h0));
  // 6-7. The full text and the recall lines laid out again, each text box
  // over its English line.
  Step([&] { app.reading.SetEnglishMode(); });
  for (long k = 1; k <= sentences; ++k) {
    const int i = static_cast<int>(k);
    ui::TextBox* box = f.Text2.Get(i);
    const ui::Label* en = f.EnglishTextLabel.Get(i);
    if (!box || !en) continue;
    Add(*box, d);
    box->SetHeight(en->Height());
    box->SetWidth(en->Width() + 30 * r);
  }

  // 8-9. The word list's patterns; row 1 stays 130 twips under the height
  // of the reference label.
  ui::Label& word0 = f.WordEnglishLabel[0];
  Add(word0, d);
  Add(f.WordChineseLabel[0], d);
  const double pron = f.WordPronLabel[0].Font().size + p;
  SetSize(f.WordPronLabel[0], pron);
  if (const ui::Label* reference = f.Label1.Get(152))
    word0.SetTop(reference->Height() - word0.Height());

  // 10. The rows, top to bottom.
  const long n = app.reading.list.ListWordCount;
  ui::PictureBox& panel = f.WordListPicture;
  const ui::Label* previous = &word0;
  for (long k = 1; k <= n; ++k) {
    const int i = static_cast<int>(k);
    ui::Label* word = f.WordEnglishLabel.Get(i);
    ui::Label* phonetic = f.WordPronLabel.Get(i);
    ui::Label* meaning = f.WordChineseLabel.Get(i);
    if (!word || !phonetic || !meaning) continue;
    for (ui::Label* l : {word, phonetic, meaning}) l->SetAutoSize(true);
    Add(*word, d);
    SetSize(*phonetic, pron);
    Add(*meaning, d);
    word->SetTop(Bottom(*previous) + 130 * r);
    const double t = word->Top();
    const double h = word->Height();
    ui::Label* wordArea = f.EnglishClickLabel.Get(i);
    ui::Label* meaningArea = f.ChineseClickLabel.Get(i);
    if (wordArea) {
      wordArea->SetTop(t - 60 * r);
      wordArea->SetHeight(h + 105 * r);
    }
    meaning->SetTop(t + 30 * r);
    if (meaningArea && wordArea) {
      meaningArea->SetTop(wordArea->Top());
      meaningArea->SetHeight(wordArea->Height());
    }
    phonetic->SetTop(t + h / 2 - phonetic->Height() / 2);
    if (ui::Label* rule = f.WordLineLabel.Get(i)) {
      rule->SetTop(t + h + 60 * r);
      rule->SetWidth(panel.Width() - 90 * r);
    }
    ui::Image* read = f.WordReadImage.Get(i);
    if (read) read->SetTop(t + h / 2 - read->Height() / 2);
    if (ui::Image* menu = f.WordAddImage.Get(i); menu && read) menu->SetTop(read->Top());
    panel.SetHeight(t + h + 135 * r);
    previous = word;
  }

  // 11-13. The columns placed again for the new sizes, each 250 twips right
  // of the widest label before it, and every row's word as wide as the
  // widest word.
  Step([&] { app.reading.list.PlaceColumns(); });
  Step([&] { app.reading.list.EvenWordWidths(); });

  // 14-15. The list under the re-laid text, the sheet and its scroll bar;
  // the reset panel by the last column, or out of sight without rows.
  Step([&] { app.reading.SetWordTop(); });
}

// ---- The sentence views -------------------------------------------------------

void SenStep(app::App& app, app::MainForm& f, int sign) {
  const double r = app.state.display.DpiRatio;
  const double s = sign * 3 * r;
  const double h = sign * 2 * r;
  const double margin = static_cast<double>(app.settings.fwl) * r;
  ui::Label& english = f.SenWordLabel[0];
  ui::Label& chinese = f.SenChineseLabel;
  ui::Label& record = f.RecordWordLabel[0];

  // 1-3. The patterns, anchored at the rows' margin, the Chinese line and
  // the measuring labels.
  Add(english, s);
  english.SetLeft(margin - english.Width());
  Add(record, s);
  record.SetLeft(margin - record.Width());
  Add(chinese, s);
  for (int i : {55, 53, 57, 59, 60, 75, 76}) Add(f.Label1.Get(i), s);
  // 5. The whole-sentence dictation's line, its copy and its typing box.
  Add(f.WriteSenEnglishLabel, s);
  Add(f.RichTextBox2, s);
  Add(f.WriteText, s);
  // 6-7. Sentence study's text, its Chinese line and note under word 1.
  Add(f.SenEnglishTextLabel, s);
  if (const ui::Label* one = f.SenWordLabel.Get(1)) {
    chinese.SetLeft(one->Left());
    f.SenNoteText.SetLeft(one->Left());
  }
  f.SenNoteText.SetWidth(f.SenModePicture.Width() - chinese.Left() - 300 * r);
  Add(f.WriteSenChineseLabel, s);
  f.NoneNotePicture.SetLeft(f.SenNoteText.Left());

  // 8. The copies of the patterns in the other views.
  const double size = english.Font().size;
  for (ui::Control* c : {static_cast<ui::Control*>(&f.CurrentWordSenLabel[0]),
                         static_cast<ui::Control*>(&f.CurrentWordWriteText),
                         static_cast<ui::Control*>(&f.WriteWordText),
                         static_cast<ui::Control*>(&f.ClickWordLabel[0])})
    SetSize(*c, size);
  if (ui::TextBox* answer = f.Text1.Get(2)) SetSize(*answer, f.WriteWordText.Font().size);
  auto likeChinese = [&](ui::Label& l) {
    SetSize(l, chinese.Font().size);
    l.SetLeft(chinese.Left());
  };
  likeChinese(f.ClickWordChineseLabel);
  for (int i : {114, 115, 116, 117, 118, 119, 120, 121, 122, 151})
    if (ui::Label* cover = f.Label1.Get(i)) likeChinese(*cover);
  likeChinese(f.VoiceChineseTextLabel);
  likeChinese(f.WriteWordChineseLabel);
  SetSize(f.WriteWordLabel[0], size);
  f.ShowClickLabel[0].SetLeft(english.Left());

  // 9. The words of every row.
  for (ui::ControlArray<ui::Label>* row :
       {&f.SenWordLabel, &f.CurrentWordSenLabel, &f.ClickWordLabel, &f.WriteWordLabel})
    for (ui::Label& l : *row)
      if (l.Index() >= 1) SetSize(l, size);
  for (ui::Label& l : f.RecordWordLabel)
    if (l.Index() >= 1) SetSize(l, record.Font().size);

  // 10-11. The tips of word fill-in and the word-order dictation.
  ui::PictureBox* wordDone = f.Picture7.Get(0);
  ui::PictureBox* sentenceDone = f.Picture7.Get(5);
  if (wordDone && f.CurrentWordTextLabel.Exists(1))
    wordDone->SetLeft(f.CurrentWordTextLabel[1].Left() - (sign > 0 ? 15 : 15 * r));
  if (wordDone && sentenceDone) sentenceDone->SetLeft(wordDone->Left());
  ui::PictureBox* right = f.Picture7.Get(38);
  for (int i : {38, 34}) {
    if (ui::PictureBox* tip = f.Picture7.Get(i)) {
      if (!f.WordCuePicture.Visible()) {
        if (sentenceDone) tip->SetLeft(sentenceDone->Left());
      } else {
        tip->SetLeft(-8760 * r);
      }
    }
  }
  if (ui::PictureBox* hint = f.Picture7.Get(33); hint && right) hint->SetLeft(right->Left());

  // 12. Word browse: the current word, its phonetics and meaning and the
  // row, stacked.
  ui::Label* word = f.Label1.Get(142);
  ui::Label* pron = f.Label1.Get(143);
  ui::Label* meaning = f.Label1.Get(144);
  Add(word, s);
  if (ui::Image* icon = f.IconImage.Get(33); icon && word)
    icon->SetTop(word->Top() + word->Height() / 2 - icon->Height() / 2 + 30 * r);
  Add(pron, s);
  Add(meaning, s);
  if (pron && word) pron->SetTop(Bottom(*word) + 90 * r);
  if (meaning && pron) meaning->SetTop(Bottom(*pron) + 150 * r);
  if (meaning) record.SetTop(Bottom(*meaning) + 230 * r);
  for (ui::Label& l : f.RecordWordLabel)
    if (l.Index() >= 1) l.SetTop(record.Top());

  // 13. Word fill-in's hint line; the phonetics follow the word.
  for (int i : {0, 1, 3}) Add(f.CurrentWordTextLabel.Get(i), h);
  if (f.CurrentWordTextLabel.Exists(2) && f.CurrentWordTextLabel.Exists(0))
    SetSize(f.CurrentWordTextLabel[2], f.CurrentWordTextLabel[0].Font().size);

  // 14. Every view rebuilt in the new sizes.
  Step([&] { app.sentence.GoToSentence(); });
  Step([&] { app.words.GetWord(); });
}

void MiniStep(app::App& app, app::MainForm& f, int sign) {
  const double s = sign * 3 * app.state.display.DpiRatio;
  Add(f.Label1.Get(75), s);
  Add(f.Label1.Get(76), s);
  Step([&] { app.sentence.GoToSentence(); });
  Step([&] { app.words.GetWord(); });
}

}  // namespace

void AllSetFontBig(app::App& app, app::MainForm& form) { AllStep(app, form, +1); }
void AllSetFontSmall(app::App& app, app::MainForm& form) { AllStep(app, form, -1); }
void SenSetFontBig(app::App& app, app::MainForm& form) { SenStep(app, form, +1); }
void SenSetFontSmall(app::App& app, app::MainForm& form) { SenStep(app, form, -1); }
void MiniSetFontBig(app::App& app, app::MainForm& form) { MiniStep(app, form, +1); }
void MiniSetFontSmall(app::App& app, app::MainForm& form) { MiniStep(app, form, -1); }

}  // namespace fonts
