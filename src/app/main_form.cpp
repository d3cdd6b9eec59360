#include "app/main_form.h"

#include <initializer_list>

#include "ui/screen_scaling.h"

namespace app {

namespace {
constexpr ui::Twips kTitleHeight = 450;
constexpr ui::Twips kExitWidth = 375;
constexpr ui::Twips kExitHeight = 300;
constexpr ui::Color kTitleColor = ui::Rgb(54, 104, 168);
}  // namespace

MainForm::MainForm(ui::Desktop& desktop)
    : ui::Form(desktop, "Form1"),
      TitleShape(Add<ui::Shape>("TitleShape")),
      TitleLabel(Add<ui::Label>("TitleLabel")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      TreeView1(Add<ui::TreeView>("TreeView1")),
      MaxCommand(Add<ui::CommandButton>("MaxCommand")),
      NormalCommand(Add<ui::CommandButton>("NormalCommand")),
      MiniCommand(Add<ui::CommandButton>("MiniCommand")),
      FaceImage(AddArray<ui::Image>("FaceImage")),
      Image8(AddArray<ui::Image>("Image8")),
      Image14(AddArray<ui::Image>("Image14")),
      Image5(AddArray<ui::Image>("Image5")),
      Image6(AddArray<ui::Image>("Image6")),
      Image9(AddArray<ui::Image>("Image9")),
      AllWordModePicture(Add<ui::PictureBox>("AllWordModePicture")),
      TextModePicture(Add<ui::PictureBox>("TextModePicture")),
      WriteWordModePicture(Add<ui::PictureBox>("WriteWordModePicture")),
      VideoModePicture(Add<ui::PictureBox>("VideoModePicture")),
      VoiceModePicture(Add<ui::PictureBox>("VoiceModePicture")),
      WriteModePicture(Add<ui::PictureBox>("WriteModePicture")),
      ClickWordModePicture(Add<ui::PictureBox>("ClickWordModePicture")),
      CurrentWordModePicture(Add<ui::PictureBox>("CurrentWordModePicture")),
      OrderModePicture(Add<ui::PictureBox>("OrderModePicture")),
      BackModePicture(Add<ui::PictureBox>("BackModePicture")),

      AllWordTextPicture(Add<ui::PictureBox>("AllWordTextPicture", &AllWordModePicture)),
      AllWordMainPicture(Add<ui::PictureBox>("AllWordMainPicture", &AllWordTextPicture)),
      TextPicture(Add<ui::PictureBox>("TextPicture", &TextModePicture)),
      MainPicture(Add<ui::PictureBox>("MainPicture", &TextPicture)),
      ImageModePicture(Add<ui::PictureBox>("ImageModePicture")),
      Picture2(Add<ui::PictureBox>("Picture2", &ImageModePicture)),
      Picture8(Add<ui::PictureBox>("Picture8")),
      SenModePicture(Add<ui::PictureBox>("SenModePicture")),
      MoveImage(Add<ui::Image>("MoveImage", &TextPicture)),
      AllWordMoveImage(Add<ui::Image>("AllWordMoveImage", &AllWordTextPicture)),
      VScrollImage(Add<ui::Image>("VScrollImage", &TextPicture)),
      UpCommand(Add<ui::CommandButton>("UpCommand", &TextPicture)),
      DownCommand(Add<ui::CommandButton>("DownCommand", &TextPicture)),
      AllWordVScrollImage(Add<ui::Image>("AllWordVScrollImage", &AllWordTextPicture)),
      AllWordUpCommand(Add<ui::CommandButton>("AllWordUpCommand", &AllWordTextPicture)),
      AllWordDownCommand(Add<ui::CommandButton>("AllWordDownCommand", &AllWordTextPicture)),
      BasicLabel(AddArray<ui::Label>("BasicLabel")),
      Label2(AddArray<ui::Label>("Label2")),
      EnglishTextLabel(AddArray<ui::Label>("EnglishTextLabel", &MainPicture)),
      Text2(AddArray<ui::TextBox>("Text2", &MainPicture)),
      ChineseTextLabel(AddArray<ui::Label>("ChineseTextLabel", &MainPicture)),
      ChinesePointLabel(AddArray<ui::Label>("ChinesePointLabel", &MainPicture)),
      SenLine(AddArray<ui::Line>("SenLine", &MainPicture)),
      HornImage(AddArray<ui::Image>("HornImage", &MainPicture)),
      FlashImage(AddArray<ui::Image>("FlashImage", &Picture2)),
      NoteImage(AddArray<ui::Image>("NoteImage", &AllWordMainPicture)),
      KeyImage(AddArray<ui::Image>("KeyImage", &AllWordMainPicture)),
      SenNumLabel(AddArray<ui::Label>("SenNumLabel", &AllWordMainPicture)),
      AllVoiceImage(AddArray<ui::Image>("AllVoiceImage", &AllWordMainPicture)),
      Label3(AddArray<ui::Label>("Label3", &Picture8)),
      AllChineseLabel(AddArray<ui::Label>("AllChineseLabel", &AllWordMainPicture)),
      CharLabel(AddArray<ui::Label>("CharLabel", &AllWordMainPicture)),
      AllWordTextLabel(AddArray<ui::Label>("AllWordTextLabel", &AllWordMainPicture)),
      AllWordLine(AddArray<ui::Line>("AllWordLine", &AllWordMainPicture)),
      PictureClickLabel(AddArray<ui::Label>("PictureClickLabel", &Picture2)),
      PictureClickLine(AddArray<ui::Line>("PictureClickLine", &Picture2)),
      SenWordLabel(AddArray<ui::Label>("SenWordLabel", &SenModePicture)),
      RecordWordLabel(AddArray<ui::Label>("RecordWordLabel", &VoiceModePicture)),
      ClickWordLabel(AddArray<ui::Label>("ClickWordLabel", &ClickWordModePicture)),
      ClickWordLine(AddArray<ui::Line>("ClickWordLine", &ClickWordModePicture)),
      WriteWordLabel(AddArray<ui::Label>("WriteWordLabel", &WriteWordModePicture)),
      WriteWordLine(AddArray<ui::Line>("WriteWordLine", &WriteWordModePicture)),
      CurrentWordSenLabel(AddArray<ui::Label>("CurrentWordSenLabel", &CurrentWordModePicture)),
      CurrentWordSenLine(AddArray<ui::Line>("CurrentWordSenLine", &CurrentWordModePicture)),
      OrderLabel(AddArray<ui::Label>("OrderLabel", &OrderModePicture)),
      OrderLine(AddArray<ui::Line>("OrderLine", &OrderModePicture)),
      BackLabel(AddArray<ui::Label>("BackLabel", &BackModePicture)),
      BackLine(AddArray<ui::Line>("BackLine", &BackModePicture)),
      ShowClickLabel(AddArray<ui::Label>("ShowClickLabel", &OrderModePicture)),
      SenCountLabel(Add<ui::Label>("SenCountLabel")),
      WordCountLabel(Add<ui::Label>("WordCountLabel")),
      WriteCountLabel(Add<ui::Label>("WriteCountLabel")),
      LessonRichTextBox(Add<ui::RichTextBox>("LessonRichTextBox")),
      RichTextBox1(Add<ui::RichTextBox>("RichTextBox1")),
      RichTextBox3(AddArray<ui::RichTextBox>("RichTextBox3")),
      Label1(AddArray<ui::Label>("Label1")),
      TabImage(AddArray<ui::Image>("TabImage")),
      IconImage(AddArray<ui::Image>("IconImage")),
      WordReadImage(AddArray<ui::Image>("WordReadImage")),
      WordAddImage(AddArray<ui::Image>("WordAddImage")),
      Picture7(AddArray<ui::PictureBox>("Picture7")),
      ProgressPicture(Add<ui::PictureBox>("ProgressPicture")),
      WidthPicture(Add<ui::PictureBox>("WidthPicture", &ProgressPicture)),
      List3(Add<ui::ListBox>("List3")),
      BookLessonCountLabel(Add<ui::Label>("BookLessonCountLabel")),
      WriteText(Add<ui::TextBox>("WriteText", &WriteModePicture)),
      Text1(AddArray<ui::TextBox>("Text1")),
      SenNextCommand(Add<ui::CommandButton>("SenNextCommand", &SenModePicture)),
      SenBackCommand(Add<ui::CommandButton>("SenBackCommand", &SenModePicture)),
      WordNextCommand(Add<ui::CommandButton>("WordNextCommand")),
      WordBackCommand(Add<ui::CommandButton>("WordBackCommand")),
      WriteSenNextCommand(Add<ui::CommandButton>("WriteSenNextCommand")),
      WriteSenBackCommand(Add<ui::CommandButton>("WriteSenBackCommand")),
      WriteCommand(AddArray<ui::CommandButton>("WriteCommand", &WriteWordModePicture)),
      VideoReadCommand(Add<ui::CommandButton>("VideoReadCommand")),
      VideoPauseCommand(Add<ui::CommandButton>("VideoPauseCommand")),
      SenChineseLabel(Add<ui::Label>("SenChineseLabel", &SenModePicture)),
      SenNoteText(Add<ui::TextBox>("SenNoteText", &SenModePicture)),
      NoneNotePicture(Add<ui::PictureBox>("NoneNotePicture", &SenModePicture)),
      SenChineseCheckImage(Add<ui::Image>("SenChineseCheckImage", &SenModePicture)),
      CurrentWordTextLabel(AddArray<ui::Label>("CurrentWordTextLabel")),
      CurrentWordWriteText(Add<ui::TextBox>("CurrentWordWriteText", &CurrentWordModePicture)),
      ClickWordChineseLabel(Add<ui::Label>("ClickWordChineseLabel")),
      BackText(Add<ui::TextBox>("BackText", &BackModePicture)),
      WriteWordText(Add<ui::TextBox>("WriteWordText", &WriteWordModePicture)),
      WriteWordChineseLabel(Add<ui::Label>("WriteWordChineseLabel")),
      WriteSenEnglishLabel(Add<ui::Label>("WriteSenEnglishLabel")),
      RichTextBox2(Add<ui::RichTextBox>("RichTextBox2")),
      WriteSenChineseLabel(Add<ui::Label>("WriteSenChineseLabel")),
      VoiceChineseTextLabel(Add<ui::Label>("VoiceChineseTextLabel")),
      CueWordTextLabel(Add<ui::Label>("CueWordTextLabel")),
      WordPronTextLabel(Add<ui::Label>("WordPronTextLabel")),
      MiniEnglishTextLabel(AddArray<ui::Label>("MiniEnglishTextLabel")),
      MiniChineseTextLabel(Add<ui::Label>("MiniChineseTextLabel")),
      Label4(AddArray<ui::Label>("Label4")),
      WordListPicture(Add<ui::PictureBox>("WordListPicture")),
      WordEnglishLabel(AddArray<ui::Label>("WordEnglishLabel", &WordListPicture)),
      WordPronLabel(AddArray<ui::Label>("WordPronLabel", &WordListPicture)),
      WordChineseLabel(AddArray<ui::Label>("WordChineseLabel", &WordListPicture)),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      Image12(Add<ui::Image>("Image12", &Picture8)),
      Image13(Add<ui::Image>("Image13", &Picture8)),
      SenPlayCommand(Add<ui::CommandButton>("SenPlayCommand", &SenModePicture)),
      Command2(Add<ui::CommandButton>("Command2", &SenModePicture)),
      SenBegainCommand(Add<ui::CommandButton>("SenBegainCommand", &SenModePicture)),
      SenEnglishTextLabel(Add<ui::Label>("SenEnglishTextLabel", &SenModePicture)),
      Combo1(Add<ui::ComboBox>("Combo1", &Picture7.Load(4))),
      Combo2(Add<ui::ComboBox>("Combo2", &AllWordModePicture)),
      Combo3(Add<ui::ComboBox>("Combo3", &Picture2)),
      BackModeCommand(AddArray<ui::CommandButton>("BackModeCommand", &BackModePicture)),
      mailLabel(Add<ui::Label>("mailLabel")),
      WordChineseTextLabel(Add<ui::Label>("WordChineseTextLabel", &VoiceModePicture)),
      ABReadCommand(Add<ui::CommandButton>("ABReadCommand", &SenModePicture)),
      WordEnglishTextLabel(Add<ui::Label>("WordEnglishTextLabel")),
      Picture9(Add<ui::PictureBox>("Picture9", &Picture8)),
      Picture13(Add<ui::PictureBox>("Picture13")),
      Picture12(Add<ui::PictureBox>("Picture12", &Picture13)),
      RecordCommand(Add<ui::CommandButton>("RecordCommand", &SenModePicture)),
      RecordStopCommand(Add<ui::CommandButton>("RecordStopCommand", &SenModePicture)),
      UserVoiceCommand(Add<ui::CommandButton>("UserVoiceCommand", &SenModePicture)),
      // Sentence views
      WriteModeCommand(AddArray<ui::CommandButton>("WriteModeCommand", &WriteModePicture)),
      OrderModeCommand(AddArray<ui::CommandButton>("OrderModeCommand", &OrderModePicture)),
      ClickWordModeCommand(AddArray<ui::CommandButton>("ClickWordModeCommand", &ClickWordModePicture)),
      WordBegainCommand(Add<ui::CommandButton>("WordBegainCommand", &ClickWordModePicture)),
      VoiceModeCommand(AddArray<ui::CommandButton>("VoiceModeCommand", &VoiceModePicture)) {
  SetCaption("English Study");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetBackColor(ui::Rgb(236, 241, 247));
  Move(0, 0, kDesignWidth, kDesignHeight);

  TitleShape.SetFillStyle(0);
  TitleShape.SetFillColor(kTitleColor);
  TitleShape.SetBorderStyle(0);
  TitleLabel.SetBackStyle(0);
  TitleLabel.SetForeColor(ui::kWhite);
  TitleLabel.SetFontSize(10.5);
  TitleLabel.SetFontBold(true);
  TitleLabel.SetAutoSize(true);
  TitleLabel.SetCaption("English Study");
  ExitCommand.SetCaption("×");
  ExitCommand.SetFontSize(12);
  ExitCommand.SetToolTipText("退出");
  PlaceTitleBar();
  TreeView1.Move(30, 1020, 2955, 7095);
  TreeView1.SetBackColor(ui::kWhite);
  DesignLessonElements();
  DesignSettingTargets();
  DesignFrame();
  DesignModePanels();
  DesignPlaybackControls();
  DesignReadAfter();
  DesignSentenceViews();

  // The exit button ends the program; saving what lasts comes with the
  // settings file.
  ExitCommand.OnClick = [this] { this->desktop().End(); };

  // The window has no frame: it is dragged by its bare surface.
  OnMouseDown = [this](int button, int, ui::Twips x, ui::Twips y) {
    if (button == ui::kLeftButton) {
      drag_x_ = x;
      drag_y_ = y;
    }
  };
  OnMouseMove = [this](int buttons, int, ui::Twips x, ui::Twips y) {
    if (buttons == ui::kLeftButton && WindowState() == ui::WindowState::kNormal) {
      Move(Left() + x - drag_x_, Top() + y - drag_y_);
    }
  };
  OnResize = [this] { PlaceTitleBar(); };
}

void MainForm::PlaceTitleBar() {
  const double r = dpi_ratio_;
  TitleShape.Move(0, 0, ScaleWidth(), kTitleHeight * r);
  TitleLabel.Move(150 * r, (kTitleHeight * r - TitleLabel.Height()) / 2);
  ExitCommand.Move(ScaleWidth() - (kExitWidth + 90) * r, (kTitleHeight - kExitHeight) / 2 * r,
                   kExitWidth * r, kExitHeight * r);
}

void MainForm::DesignLessonElements() {
  // The study area right of the course tree; every mode panel fills it.
  constexpr ui::Twips kLeft = 3060, kTop = 1020, kWidth = 9120, kHeight = 7980;
  const ui::Color text_area = ui::kWhite;
  for (ui::PictureBox* panel :
       {&AllWordTextPicture, &TextPicture, &ImageModePicture, &SenModePicture}) {
    panel->Move(kLeft, kTop, kWidth, kHeight);
    panel->SetBackColor(text_area);
    panel->SetBorderStyle(0);
    panel->SetVisible(false);
  }
  Picture8.Move(kLeft, kTop + kHeight - 600, kWidth, 600);
  Picture8.SetVisible(false);
  for (ui::PictureBox* text : {&AllWordMainPicture, &MainPicture}) {
    text->Move(0, 0, kWidth - 300, kHeight);
    text->SetBackColor(text_area);
    text->SetBorderStyle(0);
  }
  Picture2.Move(0, 0, kWidth, kHeight);
  Picture2.SetBorderStyle(0);
  MoveImage.Move(kWidth - 240, 255, 180, 600);
  AllWordMoveImage.Move(kWidth - 240, 255, 180, 600);

  // Hidden holders.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &BasicLabel[0], &Label2[0], &SenCountLabel, &WordCountLabel, &WriteCountLabel,
           &LessonRichTextBox, &RichTextBox1, &RichTextBox3[0], &List3, &BookLessonCountLabel})
    c->SetVisible(false);
  SenCountLabel.SetCaption("0");
  WordCountLabel.SetCaption("0");
  WriteCountLabel.SetCaption("0");
  BookLessonCountLabel.SetCaption("0");

  // Full text: word labels in 14.25-point Times New Roman, sentence numbers and read
  // icons before each sentence, the Chinese line in 10.5-point 新宋体.
  ui::Label& word = AllWordTextLabel[0];
  word.SetFontName("Times New Roman");
  word.SetFontSize(14.25);
  word.SetAutoSize(true);
  word.SetBackStyle(0);
  word.SetBackColor(ui::Rgb(255, 255, 0));
  word.SetForeColor(ui::kBlack);
  word.SetVisible(false);
  ui::Line& underline = AllWordLine[0];
  underline.SetBorderColor(ui::Rgb(255, 0, 0));
  underline.SetVisible(false);
  AllChineseLabel[0].SetFontName("新宋体");
  AllChineseLabel[0].SetFontSize(10.5);
  AllChineseLabel[0].SetForeColor(ui::Rgb(80, 80, 80));
  AllChineseLabel[0].SetAutoSize(true);
  AllChineseLabel[0].SetBackStyle(0);
  AllChineseLabel[0].SetVisible(false);
  CharLabel[0].SetFontName("Arial");
  CharLabel[0].SetFontSize(12);
  CharLabel[0].SetFontBold(true);
  CharLabel[0].SetAutoSize(true);
  CharLabel[0].SetBackStyle(0);
  CharLabel[0].SetVisible(false);
  SenNumLabel[0].SetFontSize(11);
  SenNumLabel[0].SetForeColor(ui::Rgb(128, 128, 128));
  SenNumLabel[0].SetAutoSize(true);
  SenNumLabel[0].SetBackStyle(0);
  SenNumLabel[0].Move(300, 120);
  SenNumLabel[0].SetVisible(false);
  for (ui::Image* icon :
       {&AllVoiceImage[0], &NoteImage[0], &KeyImage[0], &HornImage[0], &FlashImage[0]}) {
    icon->Move(0, 0, 240, 240);
    icon->SetVisible(false);
  }

  // Recall: English and Chinese lines.
  EnglishTextLabel[0].SetFontName("Arial");
  EnglishTextLabel[0].SetFontSize(12);
  EnglishTextLabel[0].SetAutoSize(true);
  EnglishTextLabel[0].SetBackStyle(0);
  EnglishTextLabel[0].Move(600, 120);
  EnglishTextLabel[0].SetVisible(false);
  Text2[0].Move(600, 120, 7800, 330);
  Text2[0].SetBorderStyle(0);
  Text2[0].SetLocked(true);
  Text2[0].SetVisible(false);
  ChineseTextLabel[0].SetFontName("宋体");
  ChineseTextLabel[0].SetFontSize(10.5);
  ChineseTextLabel[0].SetAutoSize(true);
  ChineseTextLabel[0].SetBackStyle(0);
  ChineseTextLabel[0].Move(600, 450);
  ChineseTextLabel[0].SetVisible(false);
  ChinesePointLabel[0].SetVisible(false);
  SenLine[0].SetVisible(false);
  Label3[0].SetVisible(false);

  // Page regions: invisible click targets and their underlines.
  PictureClickLabel[0].SetBackStyle(0);
  PictureClickLabel[0].SetAutoSize(false);
  PictureClickLabel[0].Move(0, 0, 600, 300);
  PictureClickLabel[0].SetVisible(false);
  PictureClickLine[0].SetBorderColor(ui::Rgb(255, 0, 0));
  PictureClickLine[0].SetBorderWidth(2);
  PictureClickLine[0].SetVisible(false);

  // The word labels of the exercise views: pattern element 0 of each row
  // on its panel; every panel has the place and size of the sentence-study
  // panel, so the master row's coordinates hold in each of them.
  SenWordLabel[0].SetFontName("Arial");
  SenWordLabel[0].SetFontSize(15);
  SenWordLabel[0].SetAutoSize(true);
  SenWordLabel[0].SetBackStyle(0);
  SenWordLabel[0].SetCaption("w");
  SenWordLabel[0].Move(135, 675);
  SenWordLabel[0].SetVisible(false);
  RecordWordLabel[0].SetAutoSize(true);
  RecordWordLabel[0].SetBackStyle(0);
  RecordWordLabel[0].SetFontSize(14.25);
  RecordWordLabel[0].SetCaption("w");
  RecordWordLabel[0].Move(195, 1888);
  for (ui::Label* row : {&ClickWordLabel[0], &WriteWordLabel[0], &CurrentWordSenLabel[0],
                         &OrderLabel[0], &ShowClickLabel[0]}) {
    row->SetAutoSize(true);
    row->SetFontSize(18);
    row->Move(135, 675);
  }
  BackLabel[0].SetAutoSize(false);
  BackLabel[0].SetFontSize(18);
  BackLabel[0].Move(135, 675, 300, 450);
  for (ui::Label* row : {&ClickWordLabel[0], &OrderLabel[0], &ShowClickLabel[0], &BackLabel[0]})
    row->SetBackStyle(1);
  for (ui::Label* row : {&WriteWordLabel[0], &CurrentWordSenLabel[0]}) row->SetBackStyle(0);
  for (ui::Label* row : {&OrderLabel[0], &ShowClickLabel[0], &BackLabel[0]}) {
    row->SetForeColor(ui::kBlack);
    row->SetBackColor(ui::Rgb(255, 255, 255));
  }
  WriteWordLine[0].SetBorderColor(0x808080);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &RecordWordLabel[0], &ClickWordLabel[0], &ClickWordLine[0], &WriteWordLabel[0],
           &WriteWordLine[0], &CurrentWordSenLabel[0], &CurrentWordSenLine[0], &OrderLabel[0],
           &OrderLine[0], &BackLabel[0], &BackLine[0], &ShowClickLabel[0]})
    c->SetVisible(false);

  // The mode tabs along the strip above the study area, with their captions:
  // each tab is a transparent area over its caption and takes the clicks;
  // the three dictation variants share one slot and one caption. The
  // places are those of a course other than the notebook; the lesson
  // loader places the row for the course it opens.
  const struct {
    int tab, label;
    const char* caption;
    ui::Twips left, caption_left;
  } tabs[] = {{13, 254, "课文点读", 270, 435},  {1, 17, "全文浏览", 1395, 1575},
              {3, 18, "课文回想", 2550, 2730},  {2, 21, "句子学习", 3675, 3870},
              {10, 54, "单词排序", 4830, 5025}, {8, 40, "听辨句子", 5955, 6165},
              {6, 22, "单词浏览", 7095, 7290},  {9, 47, "句子填空", 8205, 8400},
              {11, 15, "听写练习", 9315, 9510}, {7, -1, nullptr, 9315, 0},
              {4, -1, nullptr, 9315, 0},        {5, 44, "视频播放", 10410, 10575}};
  TabImage[0].SetVisible(false);
  Label1[0].SetVisible(false);
  for (const auto& t : tabs) {
    ui::Image& tab = TabImage.Load(t.tab);
    tab.Move(t.left, 345, 1005, 1095);
    tab.SetMousePointer(ui::MousePointer::kCustom);
    tab.SetVisible(t.tab != 5);
    if (t.label < 0) continue;
    ui::Label& caption = Label1.Load(t.label);
    caption.SetCaption(t.caption);
    caption.SetFontSize(9);
    caption.SetAutoSize(false);
    caption.SetAlignment(ui::Alignment::kCenter);
    caption.SetBackStyle(0);
    caption.Move(t.caption_left, t.tab == 13 ? 630 : 645, 720, 180);
    caption.SetVisible(t.tab != 5);
  }
  IconImage[0].SetVisible(false);
  // The selected-tab marker lies behind the tabs and lets their clicks
  // through; only its left edge moves.
  ui::Image& marker = IconImage.Load(16);
  marker.Move(1395, 405, 1020, 615);
  marker.SetBorderStyle(1);
  marker.SetEnabled(false);
  marker.SetVisible(true);
  for (ui::Image& tab : TabImage) tab.ZOrder(0);
  IconImage.Load(26).Move(0, 0, 240, 240);
  // The icons of the spelling rows (word browse, free spelling) and of the
  // word-browse header; the start-up gives them their pictures.
  for (int i : {13, 14, 31, 32, 33}) IconImage.Load(i);
  WordReadImage[0].SetVisible(false);
  WordAddImage[0].SetVisible(false);

  // Lesson titles of the views, the progress panel and the tips.
  for (int i : {1, 7, 13, 45}) {
    ui::Label& title = Label1.Load(i);
    title.SetFontSize(10.5);
    title.SetFontBold(true);
    title.SetAutoSize(true);
    title.SetBackStyle(0);
    title.SetVisible(false);
  }
  Label1[1].Move(kLeft + 120, kTop + kHeight + 15);
  Label1[1].SetVisible(true);
  ui::Label& progress = Label1.Load(27);
  progress.SetAutoSize(true);
  progress.SetBackStyle(0);
  progress.Move(kLeft + kWidth - 2700, kTop + kHeight + 15);
  ProgressPicture.Move(kLeft + kWidth - 1800, kTop + kHeight + 45, 1500, 120);
  ProgressPicture.SetBorderStyle(1);
  WidthPicture.Move(-1500, 0, 1500, 120);
  WidthPicture.SetBackColor(ui::Rgb(80, 160, 80));
  WidthPicture.SetBorderStyle(0);
  Label1.LoadIn(120, OrderModePicture).SetVisible(false);
  ui::Label& hint = Label1.Load(276);
  hint.SetCaption("←打开动画课件");
  hint.SetAutoSize(true);
  hint.SetVisible(false);
  Picture7[0].SetVisible(false);
  for (int i : {16, 27, 55}) Picture7.Load(i).SetVisible(false);

  Text1[0].SetVisible(false);
  Text1.Load(1).SetVisible(false);
  Text1.LoadIn(3, VoiceModePicture);
  // Sentence study: the button row at the top of the panel (the look-alike
  // back button and the first-sentence button share the places of the
  // buttons they stand in for), the counter at the right, the word labels
  // below and the Chinese line under them.
  SenBackCommand.SetCaption("上一句");
  SenNextCommand.SetCaption("下一句");
  Command2.SetCaption("上一句");
  SenBegainCommand.SetCaption("首句");
  SenPlayCommand.SetCaption("朗读");
  SenBackCommand.Move(15, 30, 1260, 375);
  Command2.Move(15, 30, 1260, 375);
  SenNextCommand.Move(1290, 30, 1260, 375);
  SenBegainCommand.Move(1290, 30, 1260, 375);
  SenPlayCommand.Move(2565, 30, 1260, 375);
  Command2.SetVisible(false);
  SenBegainCommand.SetVisible(false);
  ui::Label& senCounter = Label1.LoadIn(9, SenModePicture);
  senCounter.SetFontSize(10.5);
  senCounter.SetAutoSize(true);
  senCounter.SetBackStyle(0);
  senCounter.SetCaption("0 / 0");
  senCounter.Move(kWidth - 1200, 90);
  senCounter.SetVisible(true);
  SenEnglishTextLabel.SetFontName("Arial");
  SenEnglishTextLabel.SetFontSize(12);
  SenEnglishTextLabel.SetAutoSize(true);
  SenEnglishTextLabel.SetBackStyle(0);
  SenEnglishTextLabel.SetVisible(false);
  SenChineseLabel.SetFontName("宋体");
  SenChineseLabel.SetFontSize(12);
  SenChineseLabel.SetForeColor(ui::Rgb(80, 80, 80));
  SenChineseLabel.SetAutoSize(true);
  SenChineseLabel.SetBackStyle(0);
  SenChineseLabel.Move(450, 1800);
  for (ui::CommandButton* b : {&WordNextCommand, &WordBackCommand, &WriteSenNextCommand,
                               &WriteSenBackCommand, &VideoReadCommand, &VideoPauseCommand})
    b->SetVisible(false);
}

// Read-after recording: the two buttons that share a place after "A-B",
// the play-back button beside them, disabled until a recording was stopped.
void MainForm::DesignReadAfter() {
  RecordCommand.SetCaption("录音");
  RecordStopCommand.SetCaption("停止");
  UserVoiceCommand.SetCaption("您的读音");
  RecordCommand.Move(5115, 30, 1260, 375);
  RecordStopCommand.Move(5115, 30, 1260, 375);
  UserVoiceCommand.Move(6390, 30, 1260, 375);
  RecordStopCommand.SetVisible(false);
  UserVoiceCommand.SetEnabled(false);
}

// Sentence views: the stand-in buttons share the places of the buttons
// they stand in for, at the top of their panels; all start hidden, the
// sentence change shows them by the sentence's place in the lesson.
void MainForm::DesignSentenceViews() {
  const struct {
    ui::ControlArray<ui::CommandButton>* row;
    int index;
    const char* caption;
    ui::Twips left;
  } buttons[] = {{&WriteModeCommand, 2, "上一句", 15},    {&WriteModeCommand, 3, "下一课", 1290},
                 {&OrderModeCommand, 0, "下一课", 1290},  {&OrderModeCommand, 1, "上一句", 15},
                 {&OrderModeCommand, 5, "上一句", 15},    {&ClickWordModeCommand, 1, "上一句", 15},
                 {&VoiceModeCommand, 5, "上一词", 15}};
  for (const auto& b : buttons) {
    ui::CommandButton& button = b.row->Load(b.index);
    button.SetCaption(b.caption);
    button.Move(b.left, 30, 1260, 375);
    button.SetVisible(false);
  }
  // Element 0 of these rows is the other panels' button, not built here.
  for (auto* row : {&WriteModeCommand, &ClickWordModeCommand, &VoiceModeCommand}) (*row)[0].SetVisible(false);
  WordBegainCommand.SetCaption("下一课");
  WordBegainCommand.Move(1290, 30, 1260, 375);
  WordBegainCommand.SetVisible(false);
  // The markers right of the last word.
  for (auto [index, panel] : {std::pair<int, ui::PictureBox*>{35, &WriteWordModePicture}, {42, &BackModePicture}}) {
    ui::PictureBox& done = Picture7.LoadIn(index, *panel);
    done.SetBorderStyle(0);
    done.Move(0, 0, 1500, 300);
    done.SetVisible(false);
    ui::Label& text = Label1.LoadIn(index == 35 ? 277 : 278, done);
    text.SetBackStyle(0);
    text.SetAutoSize(true);
    text.SetFontSize(9);
    text.SetForeColor(ui::Rgb(0, 128, 0));
    text.SetCaption("本句已听写完成");
    text.Move(30, 30);
    text.SetVisible(true);
  }
  // The Chinese lines of three panels and the covers of every panel's
  // Chinese line, laid over the lines they cover.
  const std::pair<int, ui::PictureBox*> lines[] = {
      {114, &SenModePicture},         {115, &WriteWordModePicture},   {116, &BackModePicture},
      {117, &BackModePicture},        {118, &CurrentWordModePicture}, {119, &CurrentWordModePicture},
      {120, &OrderModePicture},       {121, &OrderModePicture},       {122, &ClickWordModePicture},
      {151, &VoiceModePicture}};
  for (const auto& [index, panel] : lines) {
    ui::Label& line = Label1.LoadIn(index, *panel);
    line.SetAutoSize(true);
    line.SetBackStyle(0);
    line.Move(SenChineseLabel.Left(), SenChineseLabel.Top());
    line.SetVisible(false);
    if (index != 116 && index != 118 && index != 120) line.SetMousePointer(ui::MousePointer::kHand);
  }
  ui::Image& key = IconImage.LoadIn(28, SenModePicture);
  key.Move(0, 0, 240, 240);
  key.SetVisible(false);
}

void MainForm::Start(int screen_dpi, const ui::Rect& work_area) {
  dpi_ratio_ = ui::DpiRatioFor(screen_dpi);
  ui::ScaleWindowForScreen(*this, screen_dpi);
  const ui::Twips w = kDesignWidth * dpi_ratio_, h = kDesignHeight * dpi_ratio_;
  Move(work_area.left + std::max<ui::Twips>(0, (work_area.width - w) / 2),
       work_area.top + std::max<ui::Twips>(0, (work_area.height - h) / 2), w, h);
  Show();
}

void MainForm::DesignModePanels() {
  // The exercise and video panels fill the study area as the sentence-study
  // panel does; the relayout gives them its size.
  for (ui::PictureBox* panel :
       {&WriteWordModePicture, &VideoModePicture, &VoiceModePicture, &WriteModePicture,
        &ClickWordModePicture, &CurrentWordModePicture, &OrderModePicture, &BackModePicture}) {
    panel->Move(SenModePicture.Left(), SenModePicture.Top(), SenModePicture.Width(),
                SenModePicture.Height());
    panel->SetBackColor(BackColor());
    panel->SetBorderStyle(0);
    panel->SetVisible(false);
  }
  // The answer boxes, shown with their panels.
  WriteWordText.Move(450, 2700, 3000, 450);
  CurrentWordWriteText.Move(450, 3300, 3000, 450);
  BackText.Move(450, 3300, 6000, 450);
  WriteText.Move(450, 3300, 8000, 2400);
  WriteText.SetMultiLine(true);
  Text1[3].Move(450, 600, 3000, 450);
  for (ui::TextBox* box : {&WriteWordText, &CurrentWordWriteText, &BackText, &WriteText, &Text1[3]})
    box->SetVisible(true);

  // The key sinks: visible and enabled, outside what their containers show.
  ui::PictureBox& holder = Picture7[4];
  holder.Move(13335, -666, 120, 270);
  holder.SetBorderStyle(0);
  holder.SetVisible(true);
  const struct {
    ui::ComboBox* sink;
    const char* text;
    ui::Twips left, top, width;
  } sinks[] = {{&Combo1, "Combo1", 660, 3300, 2190},
               {&Combo2, "Combo2", 5460, -1800, 1590},
               {&Combo3, "Combo3", 3210, -1888, 1560}};
  for (const auto& k : sinks) {
    k.sink->Move(k.left, k.top, k.width, 300);
    k.sink->SetText(k.text);
    k.sink->SetVisible(true);
  }

  // "更多" of each writing mode opens its operating help.
  const struct {
    int label;
    ui::PictureBox* panel;
  } more[] = {{74, &WriteWordModePicture},
              {85, &CurrentWordModePicture},
              {109, &BackModePicture},
              {155, &WriteModePicture}};
  for (const auto& m : more) {
    ui::Label& l = Label1.LoadIn(m.label, *m.panel);
    l.SetCaption("更多");
    l.SetAutoSize(true);
    l.SetBackStyle(0);
    l.SetForeColor(ui::Rgb(0, 0, 255));
    l.SetFontUnderline(true);
    l.SetMousePointer(ui::MousePointer::kCustom);
    l.Move(SenModePicture.Width() - 600, 120);  // right of the button rows
    l.SetVisible(true);
  }
  // The return-to-first-sentence tip: its text and, in the text's gap, the
  // link word.
  ui::PictureBox& back_tip = Picture7.Load(17);
  back_tip.Move(3060, -3085, 3300, 285);
  back_tip.SetVisible(false);
  ui::Label& back_text = Label1.LoadIn(127, back_tip);
  back_text.SetCaption("点击    或按Home键返回首句");
  back_text.SetAutoSize(true);
  back_text.SetBackStyle(0);
  back_text.Move(90, 45);
  back_text.SetVisible(true);
  ui::Label& back_link = Label1.LoadIn(128, back_tip);
  back_link.SetCaption("这里");
  back_link.SetAutoSize(true);
  back_link.SetBackStyle(0);
  back_link.SetForeColor(ui::Rgb(0, 0, 255));
  back_link.SetMousePointer(ui::MousePointer::kCustom);
  back_link.Move(90 + 360, 45);
  back_link.SetVisible(true);
  mailLabel.SetBackStyle(0);
  mailLabel.SetAutoSize(false);
  mailLabel.SetCaption("");
  mailLabel.SetMousePointer(ui::MousePointer::kCustom);
  mailLabel.Move(2550, kDesignHeight - 290, 90, 180);
  WordChineseTextLabel.SetVisible(false);

  // The answer boxes show no edit menu, from the mouse or the keyboard.
  for (ui::TextBox* box :
       {&CurrentWordWriteText, &WriteWordText, &BackText, &Text1[2], &Text2[0], &WriteText})
    box->SetContextMenu(false);

  // The first-sentence tip and its one line.
  ui::PictureBox& first = Picture7.Load(29);
  first.Move(3060, 1440, 1335, 285);
  first.SetVisible(false);
  ui::Label& first_line = Label1.LoadIn(95, first);
  first_line.SetCaption("当前已是第1句");
  first_line.SetAutoSize(true);
  first_line.SetBackStyle(0);
  first_line.Move(90, 45);
  first_line.SetVisible(true);

  // The button rows of the word-order dictation (mode 4) and of free
  // spelling (mode 11), 375 high at the top of their panels; SetModeCommand
  // gives them their widths and places for practice or test.
  const char* const write_captions[] = {"下一课", "上一句", "下一句", "朗读", "填写",
                                        "填写",   "删除",   "提示",   "重置", "上一句"};
  for (int i = 0; i < 10; ++i) {
    ui::CommandButton& b = i == 0 ? WriteCommand[0] : WriteCommand.Load(i);
    b.SetCaption(write_captions[i]);
    b.Move(15, 30, 1200, 375);
    b.SetVisible(i != 0 && i != 9 && i != 4);
  }
  const char* const back_captions[] = {"下一课", "上一句", "下一句", "朗读",
                                       "提示",   "重置",   "上一句", "填写"};
  const ui::Twips back_lefts[] = {1230, 15, 1230, 2445, 3630, 4815, 15, 6000};
  for (int i = 0; i < 8; ++i) {
    ui::CommandButton& b = i == 0 ? BackModeCommand[0] : BackModeCommand.Load(i);
    b.SetCaption(back_captions[i]);
    b.Move(back_lefts[i], 30, (i <= 2 || i == 6) ? 1200 : 1170, 375);
    b.SetVisible(i != 0 && i != 6);
  }
}

void MainForm::DesignFrame() {
  // Window buttons left of the exit button, on its row; the restore button
  // shares the maximise button's place and shows while the window is
  // maximised.
  const struct {
    ui::CommandButton* button;
    const char* caption;
    const char* tip;
  } buttons[] = {
      {&MaxCommand, "□", "最大化"}, {&NormalCommand, "❐", "还原"}, {&MiniCommand, "—", "最小化"}};
  for (const auto& b : buttons) {
    b.button->Move(ExitCommand.Left() - ExitCommand.Width(), ExitCommand.Top(), ExitCommand.Width(),
                   ExitCommand.Height());
    b.button->SetCaption(b.caption);
    b.button->SetFontSize(ExitCommand.Font().size);
    b.button->SetToolTipText(b.tip);
  }
  NormalCommand.SetVisible(false);

  // The skin tiles: item 0 of each at its design place, the relayout makes
  // the others. They draw the window's own pictures where it has them and
  // let the mouse through to what lies under them.
  const struct {
    ui::Image* tile;
    ui::Twips left, top, width, height;
  } tiles[] = {{&FaceImage[0], 11325, 0, 1380, 1050},   {&Image8[0], 0, 405, 15, 1065},
               {&Image14[0], 13875, 90, 15, 1065},      {&Image5[0], 195, 9870, 3150, 405},
               {&Image6[0], 2835, 1660, 330, 1035},     {&Image9[0], 0, 9780, 240, 495},
               {&Image9.Load(1), 3465, 9840, 375, 465}, {&Image9.Load(2), 13320, 0, 15, 405}};
  for (const auto& t : tiles) {
    t.tile->Move(t.left, t.top, t.width, t.height);
    t.tile->SetEnabled(false);
    t.tile->SetVisible(true);
  }

  // The full-text and recall panels, each with its pane 60 in and 360 down
  // (the header band above it, the bottom row below it).
  for (ui::PictureBox* panel : {&AllWordModePicture, &TextModePicture}) {
    panel->Move(3030, 1020, 9045, 7065);
    panel->SetBackColor(BackColor());
    panel->SetBorderStyle(0);
    panel->SetVisible(false);
  }
  for (ui::PictureBox* pane : {&AllWordTextPicture, &TextPicture}) {
    pane->Move(60, 360, 8865, 6210);
    pane->SetBorderStyle(1);
    pane->SetVisible(true);
  }
  for (ui::PictureBox* page : {&AllWordMainPicture, &MainPicture}) page->Move(0, 0, 8565, 6210);
  SenModePicture.Move(3045, 1020, 8985, 7065);
  ImageModePicture.Move(3030, 1035, 9060, 7050);

  // The scroll bars at the panes' right edge: track, up and down buttons,
  // the thumb between them.
  const struct {
    ui::Image *track, *thumb;
    ui::CommandButton *up, *down;
  } bars[] = {{&VScrollImage, &MoveImage, &UpCommand, &DownCommand},
              {&AllWordVScrollImage, &AllWordMoveImage, &AllWordUpCommand, &AllWordDownCommand}};
  for (const auto& b : bars) {
    b.track->Move(8595, 0, 270, 6210);
    b.up->Move(8610, 0, 240, 255);
    b.up->SetCaption("▲");
    b.down->Move(8610, 5940, 240, 255);
    b.down->SetCaption("▼");
    for (ui::CommandButton* c : {b.up, b.down}) c->SetFontSize(6);
    b.thumb->Move(8610, 255, 240, 555);
    b.thumb->SetBorderStyle(1);
    for (ui::Control* c : std::initializer_list<ui::Control*>{b.track, b.up, b.down, b.thumb})
      c->SetVisible(false);
  }
}

}  // namespace app
