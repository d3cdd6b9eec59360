// The design state of the main window's controls whose fonts, colours and
// places the saved settings give at start-up. The fonts here are the ones
// a first start shows; the views that hold these controls lay them out.

#include <initializer_list>

#include "app/main_form.h"

namespace app {

namespace {

constexpr const char* kEnglishName = "Arial";
constexpr double kEnglishSize = 15;
constexpr const char* kChineseName = "新宋体";
constexpr double kChineseSize = 10.5;

void SetFace(ui::Control& c, const char* name, double size) {
  c.SetFontName(name);
  c.SetFontSize(size);
}

void PlainLabel(ui::Label& l, const char* name, double size, bool visible = false) {
  SetFace(l, name, size);
  l.SetAutoSize(true);
  l.SetBackStyle(0);
  l.SetVisible(visible);
}

}  // namespace

void MainForm::DesignSettingTargets() {
  // Sentence study: the Chinese line under the words, the note box below
  // it (the empty-note picture in its place while there is no note) and
  // the show-Chinese switch at the top right.
  PlainLabel(SenChineseLabel, kChineseName, kChineseSize, true);
  SenChineseLabel.SetForeColor(ui::Rgb(80, 80, 80));
  SenChineseLabel.Move(450, 2100);
  SenNoteText.SetMultiLine(true);
  SenNoteText.SetBorderStyle(0);
  SetFace(SenNoteText, kChineseName, kChineseSize);
  SenNoteText.Move(450, 4500, 8100, 1800);
  NoneNotePicture.Move(450, 4500, 8100, 1800);
  NoneNotePicture.SetBorderStyle(0);
  NoneNotePicture.SetVisible(false);
  SenChineseCheckImage.Move(8400, 300, 240, 240);

  // The views not laid out yet keep their lines hidden; their fonts are
  // the ones the start-up hands on to them.
  ui::ControlArray<ui::Label>& fill = CurrentWordTextLabel;
  for (int i : {1, 2, 3}) fill.Load(i);
  for (int i = 0; i <= 3; ++i) PlainLabel(fill[i], kChineseName, kChineseSize);
  fill[1].SetFontName(kEnglishName);
  for (ui::TextBox* box : {&CurrentWordWriteText, &BackText, &WriteWordText}) {
    SetFace(*box, kEnglishName, kEnglishSize);
    box->SetBorderStyle(0);
    box->SetVisible(false);
  }
  SetFace(WriteText, kEnglishName, kEnglishSize);
  Text1.LoadIn(2, WriteWordModePicture).SetVisible(false);
  for (int i : {0, 1, 2, 3}) SetFace(Text1[i], kEnglishName, 12);
  for (ui::Label* l : {&ClickWordChineseLabel, &WriteWordChineseLabel, &WriteSenChineseLabel,
                       &VoiceChineseTextLabel})
    PlainLabel(*l, kChineseName, kChineseSize);
  PlainLabel(WriteSenEnglishLabel, kEnglishName, kEnglishSize);
  PlainLabel(CueWordTextLabel, kEnglishName, 12);
  PlainLabel(WordPronTextLabel, "pron", 10.5);
  SetFace(RichTextBox2, kEnglishName, kEnglishSize);
  RichTextBox2.SetVisible(false);

  PlainLabel(MiniEnglishTextLabel[0], "Times New Roman", 14.25);
  PlainLabel(MiniChineseTextLabel, kChineseName, kChineseSize);

  // The lesson word list.
  WordListPicture.SetBorderStyle(0);
  WordListPicture.SetBackColor(ui::kWhite);
  WordListPicture.SetVisible(false);
  PlainLabel(WordEnglishLabel[0], "Times New Roman", 14.25);
  PlainLabel(WordPronLabel[0], "pron", 9.75);
  PlainLabel(WordChineseLabel[0], kChineseName, 10.5);

  // Sample labels, the cover labels of the Chinese lines and the single
  // labels of the views, all on the window and hidden until their view is
  // shown.
  PlainLabel(Label4[0], kEnglishName, kEnglishSize);
  for (int i : {53, 55, 57, 59, 60, 67, 75, 76, 134, 142, 143, 144, 152, 207, 220, 221}) {
    // The word list's header band stands in the list's panel, word
    // browse's word, phonetics and meaning in the browse panel.
    ui::Label& l = i == 134                 ? Label1.LoadIn(i, WordListPicture)
                   : (i >= 142 && i <= 144) ? Label1.LoadIn(i, VoiceModePicture)
                                            : Label1.Load(i);
    PlainLabel(l, kChineseName, kChineseSize);
  }
  // The measuring labels of the Chinese lines and the word list's first
  // row: a line's height, and for the subtitles also two characters' width.
  for (int i : {53, 55, 75, 76, 152}) Label1[i].SetCaption("点击");
  // The cells of the statistics page the settings file keeps.
  for (int i : {172, 199, 200, 201, 202, 204}) {
    PlainLabel(Label1.LoadIn(i, StatisticsTable()), kChineseName, kChineseSize);
  }
  // The covers (and three of the Chinese lines) stand on their panels.
  const std::pair<int, ui::PictureBox*> covers[] = {
      {114, &SenModePicture},   {115, &WriteWordModePicture},   {116, &BackModePicture},
      {117, &BackModePicture},  {118, &CurrentWordModePicture}, {119, &CurrentWordModePicture},
      {120, &OrderModePicture}, {121, &OrderModePicture},       {122, &ClickWordModePicture},
      {151, &VoiceModePicture}};
  // The covers are drawn in the Chinese cover colour; the lines in black.
  for (auto [i, panel] : covers) {
    ui::Label& cover = Label1.LoadIn(i, *panel);
    PlainLabel(cover, kChineseName, kChineseSize);
    const bool line = i == 116 || i == 118 || i == 120;
    cover.SetForeColor(line ? ui::kBlack : ui::Rgb(255, 0, 0));
  }
  for (int i : {172, 199, 200, 201, 202, 204}) Label1[i].SetCaption("0");
  // The cover colours: blue over the English, red over the Chinese.
  for (int i : {220, 221}) {
    Label1[i].SetAutoSize(false);
    Label1[i].SetBackStyle(1);
    Label1[i].Move(0, 0, 240, 240);
  }
  Label1[220].SetBackColor(ui::Rgb(0, 0, 255));
  Label1[221].SetBackColor(ui::Rgb(255, 0, 0));
  // The word list's hint bar.
  Label1[134].SetBackStyle(1);
  Label1[134].SetBackColor(ui::Rgb(245, 245, 245));
  // Word browse: the word, its phonetics and its meaning stacked.
  Label1[142].SetFontName(kEnglishName);
  Label1[142].SetFontSize(kEnglishSize * 1.458);
  Label1[142].Move(450, 900);
  Label1[143].SetFontName("pron");
  Label1[143].SetFontSize(kEnglishSize * 0.55);
  Label1[56].SetCaption("本册已听写完成的课程：");

  // The panels that take the text-area colour.
  for (int i : {3, 11, 35, 37, 42, 45}) {
    // The word list's reset box stands in the list's panel, the scored
    // dictations' "done" badges in their panels, beside the last word.
    // The free spelling's answer panel and word browse's spelling area
    // come with the boxes they hold.
    ui::PictureBox& panel = i == 3 || i == 11    ? Picture7[i]
                            : i == 45            ? Picture7.LoadIn(i, WordListPicture)
                            : i == 35 || i == 37 ? Picture7.LoadIn(i, WriteWordModePicture)
                            : i == 42            ? Picture7.LoadIn(i, BackModePicture)
                                                 : Picture7.LoadOnWindow(i);
    panel.SetBorderStyle(0);
    panel.SetBackColor(ui::kWhite);
    panel.SetVisible(false);
  }

  // The views' background panels, in the text-area colour, each filling
  // its view behind what the view shows (the relayout sizes them).
  // ModeShape(0), the array's first element, stands in the fill-in panel;
  // the two marker shapes of the current tab are copies of it and never
  // shown.
  for (int i : {18, 27}) ModeShape.Load(i);
  const std::pair<int, ui::PictureBox*> backgrounds[] = {
      {0, &CurrentWordModePicture}, {3, &SenModePicture},   {4, &VoiceModePicture},
      {5, &WriteWordModePicture},   {7, &WriteModePicture}, {8, &ClickWordModePicture},
      {10, &OrderModePicture},      {13, &BackModePicture}};
  for (auto [i, panel] : backgrounds) {
    ui::Shape& s = i == 0 ? ModeShape[0] : ModeShape.LoadIn(i, *panel);
    s.SetFillStyle(0);
    s.SetFillColor(ui::kWhite);
    s.SetBorderStyle(0);
    // Element 0 is the pattern of the array's later elements: the relayout
    // gives it its size.
    if (i != 0) s.Move(0, 0, panel->Width(), panel->Height());
    s.ZOrder(1);
    s.SetVisible(true);
  }
  ModeShape[18].Move(0, 930, 1185, 30);
  ModeShape[27].Move(15, 945, 1155, 15);
  for (int i : {18, 27}) ModeShape[i].SetVisible(false);
}

}  // namespace app
