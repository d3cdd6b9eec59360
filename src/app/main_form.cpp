#include "app/main_form.h"

#include <initializer_list>
#include <string>
#include <tuple>

#include "app/design.h"
#include "ui/screen_scaling.h"
#include "ui/text_metrics.h"

namespace app {

namespace {
constexpr ui::Twips kTitleHeight = 450;
constexpr ui::Twips kExitWidth = 375;
constexpr ui::Twips kExitHeight = 300;
constexpr ui::Color kTitleColor = ui::Rgb(54, 104, 168);
void DesignLayoutRows(MainForm& f);

// A link word set in the gap of four blanks of the text beside it, centred
// in the gap as the text's own font measures it. Both take the fixed-pitch
// Song face, whose four blanks are as wide as two Chinese characters: a
// proportional face's blanks leave the link no room.
constexpr const char* kFixedSong = "NSimSun";
void PlaceInGap(ui::Label& text, ui::Label& link) {
  text.SetFontName(kFixedSong);
  link.SetFontName(kFixedSong);
  const std::string& caption = text.Caption();
  const std::size_t gap = caption.find("    ");
  if (gap == std::string::npos) return;
  const ui::TextMetrics& m = text.form().desktop().metrics();
  const double before = m.Measure(text.Font(), caption.substr(0, gap), 0).width;
  const double blanks = m.Measure(text.Font(), "    ", 0).width;
  link.Move(text.Left() + before + (blanks - link.Width()) / 2, text.Top());
}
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
      Picture7(AddArray<ui::PictureBox>("Picture7", &CurrentWordModePicture)),
      ImageModePicture(Add<ui::PictureBox>("ImageModePicture")),
      Picture2(Add<ui::PictureBox>("Picture2", &Picture7.LoadIn(60, ImageModePicture))),
      Picture8(Add<ui::PictureBox>("Picture8", &VideoModePicture)),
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
      Label3(AddArray<ui::Label>("Label3", &VideoModePicture)),
      AllChineseLabel(AddArray<ui::Label>("AllChineseLabel", &AllWordMainPicture)),
      CharLabel(AddArray<ui::Label>("CharLabel", &AllWordMainPicture)),
      LessonImage(AddArray<ui::Image>("LessonImage", &AllWordMainPicture)),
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
      ProgressPicture(Add<ui::PictureBox>("ProgressPicture", &Picture7.LoadOnWindow(27))),
      WidthPicture(Add<ui::PictureBox>("WidthPicture", &ProgressPicture)),
      ResultsPicture(Add<ui::PictureBox>("ResultsPicture")),
      List3(Add<ui::ListBox>("List3", &Picture7.LoadIn(9, ResultsPicture))),
      BookLessonCountLabel(Add<ui::Label>("BookLessonCountLabel")),
      WriteText(Add<ui::TextBox>("WriteText", &WriteModePicture)),
      Text1(AddArray<ui::TextBox>("Text1", &Picture7.LoadOnWindow(20))),
      SenNextCommand(Add<ui::CommandButton>("SenNextCommand", &SenModePicture)),
      SenBackCommand(Add<ui::CommandButton>("SenBackCommand", &SenModePicture)),
      WordNextCommand(Add<ui::CommandButton>("WordNextCommand", &ClickWordModePicture)),
      WordBackCommand(Add<ui::CommandButton>("WordBackCommand", &ClickWordModePicture)),
      WriteSenNextCommand(Add<ui::CommandButton>("WriteSenNextCommand", &WriteModePicture)),
      WriteSenBackCommand(Add<ui::CommandButton>("WriteSenBackCommand", &WriteModePicture)),
      WriteCommand(AddArray<ui::CommandButton>("WriteCommand", &WriteWordModePicture)),
      // Video mode
      Picture4(Add<ui::PictureBox>("Picture4", &VideoModePicture)),
      VideoBegainCommand(Add<ui::CommandButton>("VideoBegainCommand", &Picture4)),
      VideoBackCommand(Add<ui::CommandButton>("VideoBackCommand", &Picture4)),
      VideoPlayCommand(Add<ui::CommandButton>("VideoPlayCommand", &Picture4)),
      VideoReadCommand(Add<ui::CommandButton>("VideoReadCommand", &Picture4)),
      VideoPauseCommand(Add<ui::CommandButton>("VideoPauseCommand", &Picture4)),
      VideoNextCommand(Add<ui::CommandButton>("VideoNextCommand", &Picture4)),
      Picture6(Add<ui::PictureBox>("Picture6")),
      SenChineseLabel(Add<ui::Label>("SenChineseLabel", &SenModePicture)),
      SenNoteText(Add<ui::TextBox>("SenNoteText", &SenModePicture)),
      NoneNotePicture(Add<ui::PictureBox>("NoneNotePicture", &SenModePicture)),
      SenChineseCheckImage(Add<ui::Image>("SenChineseCheckImage", &SenModePicture)),
      CurrentWordTextLabel(AddArray<ui::Label>("CurrentWordTextLabel", &CurrentWordModePicture)),
      CurrentWordWriteText(Add<ui::TextBox>("CurrentWordWriteText", &CurrentWordModePicture)),
      ClickWordChineseLabel(Add<ui::Label>("ClickWordChineseLabel", &ClickWordModePicture)),
      BackText(Add<ui::TextBox>("BackText", &Picture7.LoadIn(3, BackModePicture))),
      WriteWordText(Add<ui::TextBox>("WriteWordText", &WriteWordModePicture)),
      WriteWordChineseLabel(Add<ui::Label>("WriteWordChineseLabel", &WriteWordModePicture)),
      WriteSenEnglishLabel(Add<ui::Label>("WriteSenEnglishLabel", &WriteModePicture)),
      RichTextBox2(Add<ui::RichTextBox>("RichTextBox2", &WriteModePicture)),
      WriteSenChineseLabel(Add<ui::Label>("WriteSenChineseLabel", &WriteModePicture)),
      VoiceChineseTextLabel(Add<ui::Label>("VoiceChineseTextLabel", &VoiceModePicture)),
      WordPronTextLabel(Add<ui::Label>("WordPronTextLabel", &LookupPanel())),
      MiniModePicture(Add<ui::PictureBox>("MiniModePicture")),
      MiniTitleShape(Add<ui::Shape>("MiniTitleShape", &MiniModePicture)),
      Image15(Add<ui::Image>("Image15", &MiniModePicture)),
      Command12(AddArray<ui::CommandButton>("Command12", &MiniModePicture)),
      MiniEnglishTextLabel(AddArray<ui::Label>("MiniEnglishTextLabel", &MiniModePicture)),
      MiniChineseTextLabel(Add<ui::Label>("MiniChineseTextLabel", &MiniModePicture)),
      Label4(AddArray<ui::Label>("Label4")),
      WordListPicture(Add<ui::PictureBox>("WordListPicture", &AllWordMainPicture)),
      WordEnglishLabel(AddArray<ui::Label>("WordEnglishLabel", &WordListPicture)),
      WordPronLabel(AddArray<ui::Label>("WordPronLabel", &WordListPicture)),
      WordChineseLabel(AddArray<ui::Label>("WordChineseLabel", &WordListPicture)),
      ModeShape(AddArray<ui::Shape>("ModeShape", &CurrentWordModePicture)),
      Image12(Add<ui::Image>("Image12", &Picture4)),
      Image13(Add<ui::Image>("Image13", &Picture4)),
      SenPlayCommand(Add<ui::CommandButton>("SenPlayCommand", &SenModePicture)),
      Command2(Add<ui::CommandButton>("Command2", &SenModePicture)),
      SenBegainCommand(Add<ui::CommandButton>("SenBegainCommand", &SenModePicture)),
      SenEnglishTextLabel(Add<ui::Label>("SenEnglishTextLabel", &SenModePicture)),
      Combo1(Add<ui::ComboBox>("Combo1", &Picture7.LoadOnWindow(4))),
      Combo2(Add<ui::ComboBox>("Combo2", &AllWordModePicture)),
      Combo3(Add<ui::ComboBox>("Combo3", &Picture2)),
      BackModeCommand(AddArray<ui::CommandButton>("BackModeCommand", &BackModePicture)),
      mailLabel(Add<ui::Label>("mailLabel")),
      WordChineseTextLabel(Add<ui::Label>("WordChineseTextLabel", &LookupPanel())),
      ABReadCommand(Add<ui::CommandButton>("ABReadCommand", &SenModePicture)),
      WordEnglishTextLabel(Add<ui::Label>("WordEnglishTextLabel", &LookupPanel())),
      Picture9(Add<ui::PictureBox>("Picture9", &Picture8)),
      Picture13(Add<ui::PictureBox>("Picture13")),
      Picture12(Add<ui::PictureBox>("Picture12", &Picture13)),
      RecordCommand(Add<ui::CommandButton>("RecordCommand", &SenModePicture)),
      RecordStopCommand(Add<ui::CommandButton>("RecordStopCommand", &SenModePicture)),
      UserVoiceCommand(Add<ui::CommandButton>("UserVoiceCommand", &SenModePicture)),
      MiniLabel(Add<ui::Label>("MiniLabel", &Picture7.LoadOnWindow(7))),
      ProgressImage(Add<ui::Image>("ProgressImage", &Picture7[27])),
      // Full text and recall
      AllChineseCheckLabel(Add<ui::Label>("AllChineseCheckLabel", &AllWordModePicture)),
      AllChineseCheckImage(Add<ui::Image>("AllChineseCheckImage", &AllWordModePicture)),
      ResetCommand(Add<ui::CommandButton>("ResetCommand", &TextModePicture)),
      OptionCommand(Add<ui::CommandButton>("OptionCommand", &TextModePicture)),
      // Statistics and results
      Frame1(AddArray<ui::Frame>("Frame1")),
      Option1(Add<ui::OptionButton>("Option1", &ResultsPicture)),
      Option2(Add<ui::OptionButton>("Option2", &ResultsPicture)),
      List1(Add<ui::ListBox>("List1", &ResultsPicture)),
      List2(Add<ui::ListBox>("List2", &ResultsPicture)),
      List4(Add<ui::ListBox>("List4", &Picture7[9])),
      BookProgressPicture(Add<ui::PictureBox>("BookProgressPicture", &Picture7[9])),
      BookWidthPicture(Add<ui::PictureBox>("BookWidthPicture", &BookProgressPicture)),
      WriteLessonCountLabel(Add<ui::Label>("WriteLessonCountLabel")),
      ResultsSetCommand(AddArray<ui::CommandButton>("ResultsSetCommand", &Picture7[9])),
      // Help
      MoreLabel(Add<ui::Label>("MoreLabel")),
      // Word look-up
      WordPicture(LookupPanel()),
      WordMoreImage(Add<ui::Image>("WordMoreImage", &WordPicture)),
      Label5(AddArray<ui::Label>("Label5", &WordPicture)),
      AllNoteText(Add<ui::TextBox>("AllNoteText", &Picture7.LoadOnWindow(22))),
      NoneNoteLabel(Add<ui::Label>("NoneNoteLabel", &NoneNotePicture)),
      // Sentence views
      WriteModeCommand(AddArray<ui::CommandButton>("WriteModeCommand", &WriteModePicture)),
      OrderModeCommand(AddArray<ui::CommandButton>("OrderModeCommand", &OrderModePicture)),
      ClickWordModeCommand(
          AddArray<ui::CommandButton>("ClickWordModeCommand", &ClickWordModePicture)),
      WordBegainCommand(Add<ui::CommandButton>("WordBegainCommand", &ClickWordModePicture)),
      VoiceModeCommand(AddArray<ui::CommandButton>("VoiceModeCommand", &VoiceModePicture)),
      Command7(AddArray<ui::CommandButton>("Command7", &CurrentWordModePicture)),
      VoiceEnglishTextLabel(Add<ui::Label>("VoiceEnglishTextLabel", &VoiceModePicture)),
      WordCuePicture(Add<ui::PictureBox>("WordCuePicture")),
      WrongCountLabel(Add<ui::Label>("WrongCountLabel", &WriteWordModePicture)),
      NextCueCountLabel(Add<ui::Label>("NextCueCountLabel", &WriteWordModePicture)),
      WordCueCountLabel(Add<ui::Label>("WordCueCountLabel", &WriteWordModePicture)),
      SenFractionLabel(Add<ui::Label>("SenFractionLabel", &WriteWordModePicture)),
      // Lesson word list
      EnglishClickLabel(AddArray<ui::Label>("EnglishClickLabel", &WordListPicture)),
      ChineseClickLabel(AddArray<ui::Label>("ChineseClickLabel", &WordListPicture)),
      WordLineLabel(AddArray<ui::Label>("WordLineLabel", &WordListPicture)),
      SenTipLabel(AddArray<ui::Label>("SenTipLabel", &Picture7.LoadOnWindow(49))),
      SenShowChineseLabel(Add<ui::Label>("SenShowChineseLabel", &SenModePicture)),
      // Sentence study: the note's check picture
      SenNoteCheckImage(Add<ui::Image>("SenNoteCheckImage", &SenModePicture)),
      // Settings menus
      Image10(AddArray<ui::Image>("Image10", &OrderModePicture)),
      // Hint panel and word-order dictation
      CueOrderPicture(AddArray<ui::PictureBox>("CueOrderPicture", &WordCuePicture)),
      WordCueImage(AddArray<ui::Image>("WordCueImage", &WordCuePicture)),
      CueChineseLabel(Add<ui::Label>("CueChineseLabel", &CueOrderPicture.Load(1))),
      CueFristLabel(Add<ui::Label>("CueFristLabel", &CueOrderPicture.Load(2))),
      WordReadLabel(Add<ui::Label>("WordReadLabel", &CueOrderPicture.Load(3))),
      CuePronLabel(Add<ui::Label>("CuePronLabel", &CueOrderPicture.Load(4))),
      CueWordTextLabel(Add<ui::Label>("CueWordTextLabel", &CueOrderPicture.Load(5))),
      CueWordLabel(AddArray<ui::Label>("CueWordLabel", &CueOrderPicture[1])),
      Shape1(Add<ui::Shape>("Shape1", &WordCuePicture)),
      // Sentence dictation and free spelling
      CueEnglishCommand(Add<ui::CommandButton>("CueEnglishCommand", &WriteModePicture)),
      CueChineseCommand(Add<ui::CommandButton>("CueChineseCommand", &WriteModePicture)),
      EnglishCheckImage(Add<ui::Image>("EnglishCheckImage", &WriteModePicture)),
      ChineseCheckImage(Add<ui::Image>("ChineseCheckImage", &WriteModePicture)),
      WriteSetLabel(Add<ui::Label>("WriteSetLabel", &WriteWordModePicture)),
      // Word fill-in
      Command1(Add<ui::CommandButton>("Command1", &CurrentWordModePicture)),
      Command5(Add<ui::CommandButton>("Command5", &CurrentWordModePicture)),
      Command6(Add<ui::CommandButton>("Command6", &CurrentWordModePicture)),
      Command9(Add<ui::CommandButton>("Command9", &CurrentWordModePicture)),
      // Editors
      Text4(Add<ui::TextBox>("Text4")) {
  SetCaption("English Study");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetBackColor(ui::Rgb(236, 241, 247));
  Move(0, 0, kDesignWidth, kDesignHeight);
  // Editors: the new-word mark's box, hidden for good.
  Text4.SetVisible(false);
  Text4.SetMultiLine(true);
  Text4.SetText("Text4");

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
  DesignVideoMode();
  DesignSettingTargets();
  DesignFrame();
  DesignModePanels();
  DesignPlaybackControls();
  DesignReadAfter();
  DesignReading();
  DesignStatisticsAndResults();
  DesignHelp();
  DesignWordLookup();
  DesignSentenceViews();
  // Page click-reading
  DesignPageView();
  DesignWordList();
  // Word ordering
  DesignWordOrdering();
  // Settings menus
  DesignSettingsIcons();
  // Hint panel and word-order dictation
  DesignHintPanel();
  DesignWordDictation();
  // Sentence dictation and free spelling
  DesignDictationViews();
  DesignWordFillIn();
  // Lesson authoring
  DesignTimePanel();
  // Listen and pick, word browsing
  DesignListenAndBrowse();

  // The exit button ends the program; saving what lasts comes with the
  // settings file.
  ExitCommand.OnClick = [this] { this->desktop().End(); };

  DesignWindowLayout();
  DesignLayoutRows(*this);
  OnResize = [this] { PlaceTitleBar(); };
}

namespace {

// What the relayout places at the panels' foot and edges besides the
// panels' own contents: the hint rows of the sentence panels (an icon and
// one grey line, the relayout gives them their Top), the scroll bars' edge
// pictures, the video bar's volume icon, the icons of the "本句已听写完成"
// marks, the word list's header line and right rule, the version label
// and the sentence dictation's right cover. Pictures come with the start.
void DesignLayoutRows(MainForm& f) {
  auto image = [&f](int index, ui::Control& in) -> ui::Image& {
    return f.IconImage.Exists(index) ? f.IconImage[index] : f.IconImage.LoadIn(index, in);
  };
  auto label = [&f](int index, ui::Control& in) -> ui::Label& {
    return f.Label1.Exists(index) ? f.Label1[index] : f.Label1.LoadIn(index, in);
  };
  // The hint rows: the icon at the panel's left edge, the line after it.
  const struct {
    int icon, text;
    ui::PictureBox* panel;
    const char* caption;  // nullptr: the panel's own line, made with it
  } hints[] = {
      {1, 38, &f.SenModePicture, "点击句中单词可以查词并朗读"},
      {3, 42, &f.WriteWordModePicture, "F1词义，F2字母，F3读词，F4音标，F5单词，F6顺序提示"},
      {5, 14, &f.WriteModePicture, nullptr},
      {6, 48, &f.CurrentWordModePicture, nullptr},
      {8, 65, &f.OrderModePicture, nullptr},
      {15, 70, &f.BackModePicture, nullptr}};
  for (const auto& h : hints) {
    ui::Image& icon = image(h.icon, *h.panel);
    icon.Move(150, 0, 240, 240);
    icon.SetVisible(true);
    ui::Label& text = label(h.text, *h.panel);
    if (h.caption) {
      text.SetCaption(h.caption);
      text.SetAutoSize(true);
      text.SetBackStyle(0);
      text.SetForeColor(ui::Rgb(128, 128, 128));
      text.SetFontSize(9);
    }
    text.SetLeft(450);
    text.SetVisible(true);
  }
  // The listen-and-pick panel's line follows the sentence panel's.
  if (f.Label1.Exists(41)) f.Label1[41].SetLeft(450);
  // The "更多" links of three dictation panels, at the end of their hint
  // row.
  const std::pair<int, ui::PictureBox*> more[] = {
      {74, &f.WriteWordModePicture}, {85, &f.CurrentWordModePicture}, {155, &f.WriteModePicture}};
  for (const auto& [index, panel] : more) {
    ui::Label& link = label(index, *panel);
    link.SetCaption("更多");
    link.SetAutoSize(true);
    link.SetBackStyle(0);
    link.SetFontSize(9);
    link.SetForeColor(ui::Rgb(0, 0, 255));
    link.SetFontUnderline(true);
    link.SetMousePointer(ui::MousePointer::kHand);
    link.SetLeft(kMoreLinkLeft);
    link.SetVisible(true);
  }
  // The recall panel's icon before its bottom line.
  {
    ui::Image& icon = image(4, f.TextModePicture);
    icon.Move(1950, 45, 240, 240);
    icon.SetVisible(true);
  }
  // The scroll bars' edge pictures: the full text's upper and lower (9,
  // 10), the recall view's lower and upper (11, 12), in the bar's place.
  const struct {
    int index;
    ui::PictureBox* pane;
    bool top;
  } edges[] = {{9, &f.AllWordTextPicture, true},
               {10, &f.AllWordTextPicture, false},
               {11, &f.TextPicture, false},
               {12, &f.TextPicture, true}};
  for (const auto& e : edges) {
    ui::Image& edge = image(e.index, *e.pane);
    edge.Move(8610, e.top ? 0 : 5940, 240, 255);
    edge.SetVisible(true);
  }
  // The video bar's volume icon, right of the subtitle switches.
  {
    ui::Image& volume = image(18, f.Picture4);
    volume.Move(6360, 240, 240, 240);
    volume.SetMousePointer(ui::MousePointer::kHand);
    volume.SetToolTipText("音量");
    volume.SetVisible(true);
  }
  // The icons of the two "本句已听写完成" marks, before their line.
  for (auto [index, mark] : {std::pair<int, int>{55, 35}, {56, 42}}) {
    if (!f.Picture7.Exists(mark)) continue;
    ui::Image& icon = image(index, f.Picture7[mark]);
    icon.Move(30, 30, 240, 240);
    icon.SetMousePointer(ui::MousePointer::kHand);
    icon.SetVisible(true);
    // The mark is as wide as its icon and its whole line.
    for (int text : {277, 278})
      if (ui::Label* l = f.Label1.Get(text); l && l->Container() == &f.Picture7[mark]) {
        l->SetLeft(330);
        f.Picture7[mark].SetWidth(l->Left() + l->Width() + 60);
      }
  }
  // The word list's line under its header and its right rule.
  {
    ui::Label& line = label(135, f.WordListPicture);
    line.SetCaption("");
    line.SetAutoSize(false);
    line.SetBackStyle(1);
    line.SetBackColor(ui::Rgb(200, 200, 200));
    line.Move(15, 315, f.WordLineLabel[0].Width(), 15);
    line.SetVisible(true);
    ui::Label& rule = label(140, f.WordListPicture);
    rule.SetCaption("");
    rule.SetAutoSize(false);
    rule.SetBackStyle(1);
    rule.SetBackColor(ui::Rgb(200, 200, 200));
    rule.Move(f.WordListPicture.Width() - 30, 0, 15, f.WordListPicture.Height());
    rule.SetVisible(true);
  }
  // The version label on the bottom bar, left of the mail link.
  {
    ui::Label& version = f.Label1.Exists(52) ? f.Label1[52] : f.Label1.Load(52);
    version.SetCaption("English Study 1.0");
    version.SetAutoSize(true);
    version.SetBackStyle(0);
    version.SetFontSize(9);
    version.SetForeColor(ui::Rgb(128, 128, 128));
    version.Move(450, MainForm::kDesignHeight - 290);
    version.SetVisible(true);
  }
  // The sentence dictation's cover right of its frame (the frame's right
  // border stays clear of the panel's edge).
  {
    ui::PictureBox& cover =
        f.Picture7.Exists(13) ? f.Picture7[13] : f.Picture7.LoadIn(13, f.WriteModePicture);
    cover.SetBorderStyle(0);
    cover.SetBackColor(f.WriteModePicture.BackColor());
    cover.Move(0, 0, 90, f.WriteModePicture.Height());
    cover.SetVisible(true);
  }
}

}  // namespace

// Help: "更多" stands on the title strip right of the program's title.
void MainForm::DesignHelp() {
  MoreLabel.SetBackStyle(0);
  MoreLabel.SetForeColor(ui::kWhite);
  MoreLabel.SetFontSize(9);
  MoreLabel.SetAutoSize(true);
  MoreLabel.SetCaption("更多");
  MoreLabel.SetMousePointer(ui::MousePointer::kHand);
  MoreLabel.SetToolTipText("常见问题、离线语音包和主页");
  MoreLabel.Move(TitleLabel.Left() + TitleLabel.Width() + 360,
                 (kTitleHeight - MoreLabel.Height()) / 2);
}

void MainForm::PlaceTitleBar() {
  const double r = dpi_ratio_;
  TitleShape.Move(0, 0, ScaleWidth(), kTitleHeight * r);
  TitleLabel.Move(450 * r, (kTitleHeight * r - TitleLabel.Height()) / 2);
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
  // The speaker column of the running-text layout: fixed-size labels, so
  // every name starts at the same place whatever its length.
  CharLabel[0].SetFontName("Arial");
  CharLabel[0].SetFontSize(10.5);
  CharLabel[0].SetFontBold(true);
  CharLabel[0].SetForeColor(ui::Rgb(64, 64, 64));
  CharLabel[0].SetAutoSize(false);
  CharLabel[0].SetBackStyle(0);
  CharLabel[0].Move(500, 0, 690, 240);
  CharLabel[0].SetVisible(false);
  LessonImage[0].SetLeft(1820);
  LessonImage[0].SetVisible(false);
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
  // The selected-tab marker lies behind the tabs' captions and the tabs
  // and lets their clicks through; only its left edge moves.
  ui::Image& marker = IconImage.Load(16);
  marker.SetStretch(true);  // as wide as the tab when the row closes up
  marker.Move(1395, 405, 1020, 615);
  marker.SetEnabled(false);
  marker.SetVisible(true);
  for (const auto& t : tabs)
    if (t.label >= 0) Label1[t.label].ZOrder(0);
  for (ui::Image& tab : TabImage) tab.ZOrder(0);
  // The results icon at the end of the dictation's progress strip (the
  // lesson loader puts it after the bar).
  ui::Image& results = IconImage.LoadIn(26, Picture7[27]);
  results.Move(3120, 60, 240, 240);
  results.SetMousePointer(ui::MousePointer::kHand);
  results.SetToolTipText("查看听写成绩");
  results.SetVisible(true);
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
  // The progress panel of the scored dictations, shown by the mode; the
  // layout puts the image and the bar after the count and sizes the panel.
  // It reaches down over the row of the views' sentence counters, so that
  // in the scored free spelling it hides that view's counter whole.
  ui::PictureBox& progress_panel = Picture7[27];
  progress_panel.Move(kLeft + kWidth - 3300, kTop + kHeight - 510, 3300, 480);
  progress_panel.SetBorderStyle(0);
  progress_panel.SetBackColor(BackColor());
  ui::Label& done = Label1.LoadIn(26, progress_panel);
  done.SetCaption("完成：");
  done.SetAutoSize(true);
  done.SetBackStyle(0);
  done.Move(90, 60);
  done.SetVisible(true);
  ui::Label& progress = Label1.LoadIn(27, progress_panel);
  progress.SetAutoSize(true);
  progress.SetBackStyle(0);
  progress.Move(690, 60);
  progress.SetVisible(true);
  ProgressImage.Move(1500, 45, 240, 240);
  ProgressPicture.Move(1500, 105, 1500, 120);
  ProgressPicture.SetBorderStyle(1);
  WidthPicture.Move(-1500, 0, 1500, 120);
  WidthPicture.SetBackColor(ui::Rgb(80, 160, 80));
  WidthPicture.SetBorderStyle(0);
  // The courseware hint lies on the page picture beside the icon it points
  // at, so it scrolls and zooms with the page and shows with the page view.
  ui::Label& hint = Label1.LoadIn(276, Picture2);
  hint.SetCaption("←打开动画课件");
  hint.SetAutoSize(true);
  hint.SetVisible(false);
  Picture7[0].SetVisible(false);
  Picture7[27].SetVisible(false);

  Text1[0].SetVisible(false);
  Text1.Load(1).SetVisible(false);
  // Word browse's spelling box stands in its spelling area.
  Text1.LoadIn(3, Picture7.LoadIn(11, VoiceModePicture));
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
  for (ui::CommandButton* b :
       {&WordNextCommand, &WordBackCommand, &WriteSenNextCommand, &WriteSenBackCommand})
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

// Full text and recall: the design places of the templates the lesson
// loader copies, the Chinese switch, the recall buttons and tip line, the
// tips of the full text and the notes panel.
void MainForm::DesignReading() {
  AllWordTextLabel[0].SetCaption("r");
  SenNumLabel[0].SetLeft(270);
  AllVoiceImage[0].SetLeft(200);
  EnglishTextLabel[0].Move(515, -345);
  Text2[0].Move(515, -345);
  Text2[0].SetMultiLine(true);
  ChineseTextLabel[0].Move(515, -135);
  ChineseTextLabel[0].SetAutoSize(false);
  ChineseTextLabel[0].SetHeight(210);
  ChinesePointLabel[0].SetLeft(515);
  ChinesePointLabel[0].SetCaption("");
  ChinesePointLabel[0].SetAutoSize(false);
  HornImage[0].Move(200, 165, 180, 195);
  HornImage[0].SetMousePointer(ui::MousePointer::kCustom);

  AllChineseCheckImage.Move(120, 90, 195, 195);
  AllChineseCheckLabel.SetCaption("   显示中文句子");
  AllChineseCheckLabel.SetAutoSize(true);
  AllChineseCheckLabel.SetBackStyle(0);
  AllChineseCheckLabel.SetMousePointer(ui::MousePointer::kCustom);
  AllChineseCheckLabel.Move(180, 90);
  ResetCommand.SetCaption("重置");
  ResetCommand.Move(60, 30, 1005, 300);
  OptionCommand.SetCaption("模式");
  OptionCommand.Move(1110, 30, 1005, 300);
  ui::Label& tip_line = Label1.LoadIn(8, TextModePicture);
  tip_line.SetAutoSize(true);
  tip_line.SetBackStyle(0);
  tip_line.SetForeColor(ui::Rgb(80, 80, 80));
  tip_line.Move(2250, 90);
  tip_line.SetCaption("");
  tip_line.SetVisible(true);

  // A tip panel holding one line of text (and the link word of the engine
  // tip in the gap of its line).
  auto tip = [this](int panel, ui::Control* in, int label, const char* text, ui::Twips left,
                    ui::Twips top) -> ui::Label& {
    ui::PictureBox& p = in ? Picture7.LoadIn(panel, *in) : Picture7.LoadOnWindow(panel);
    p.SetBackColor(ui::Rgb(255, 255, 225));
    p.SetBorderStyle(1);
    p.SetVisible(false);
    ui::Label& l = Label1.LoadIn(label, p);
    l.SetCaption(text);
    l.SetAutoSize(true);
    l.SetBackStyle(0);
    l.Move(60, 45);
    l.SetVisible(true);
    p.Move(left, top, l.Width() + 120, l.Height() + 90);
    return l;
  };
  tip(8, &AllWordModePicture, 39, "双击英语句子查看译文", 2400, 60);
  tip(16, &AllWordMainPicture, 129, "", 0, 0);
  tip(41, &AllWordMainPicture, 86, "右键点击句中单词可以查词，右键点击空白处可弹出功能菜单", 0, 0);
  ui::Label& engine = tip(30, &AllWordMainPicture, 93, "如果不能朗读请点击    更换发音引擎", 0, 0);
  ui::Label& here = Label1.LoadIn(94, Picture7[30]);
  here.SetCaption("这里");
  here.SetAutoSize(true);
  here.SetBackStyle(0);
  here.SetForeColor(ui::Rgb(0, 0, 255));
  here.SetMousePointer(ui::MousePointer::kCustom);
  PlaceInGap(engine, here);
  Picture7[30].SetWidth(engine.Width() + 120);
  here.SetVisible(true);
  // The key icon of the sentence-study view.
  ui::Image& key = IconImage.LoadIn(28, SenModePicture);
  key.Move(3900, 90, 240, 240);
  key.SetVisible(false);
  // The courses laid out as running text with pictures (the reading views
  // give it the list).
  Label1.Load(236).SetVisible(false);
}

// Word look-up
ui::PictureBox& MainForm::LookupPanel() {
  if (ui::Control* made = Find("WordPicture")) return static_cast<ui::PictureBox&>(*made);
  return Add<ui::PictureBox>("WordPicture");
}

void MainForm::DesignWordLookup() {
  const ui::Color ink = ui::Rgb(0x40, 0x40, 0x40);
  auto plain = [](ui::Label& l, const char* font, double size, bool bold, ui::Color colour) {
    l.SetFontName(font);
    l.SetFontSize(size);
    l.SetFontBold(bold);
    l.SetForeColor(colour);
    l.SetBackStyle(0);
    l.SetAutoSize(true);
  };
  WordPicture.Move(0, 0, 2370, 5730);
  WordPicture.SetBackColor(ui::kWhite);
  WordPicture.SetBorderStyle(0);
  WordPicture.SetVisible(false);
  ui::Shape& frame = Outline(ModeShape.LoadIn(2, WordPicture));
  frame.Move(0, 0, 2370, 5730);
  frame.SetBorderColor(ui::Rgb(0x00, 0x87, 0x87));
  frame.SetVisible(true);
  // The border lies under the headword and its phonetic, made before it.
  frame.ZOrder(1);

  ui::Image& strip = IconImage.LoadIn(25, WordPicture);
  strip.Move(150, 90, 2010, 360);
  strip.SetMousePointer(ui::MousePointer::kCustom);
  strip.SetVisible(true);
  // The strip is the headword's hover area: it lies under the headword and
  // the phonetic, which were made before it.
  strip.ZOrder(1);
  plain(WordEnglishTextLabel, "Arial", 14.25, false, ink);
  WordEnglishTextLabel.Move(165, 90);
  WordEnglishTextLabel.SetVisible(true);
  WordMoreImage.Move(1185, 150, 240, 240);
  WordMoreImage.SetMousePointer(ui::MousePointer::kCustom);
  WordMoreImage.SetToolTipText("单词菜单");
  WordMoreImage.SetVisible(true);
  ui::Label& open = Label1.LoadIn(89, WordPicture);
  ui::Label& close = Label1.LoadIn(90, WordPicture);
  plain(open, "新宋体", 9.75, true, ink);
  plain(close, "新宋体", 9.75, true, ink);
  open.SetCaption("[");
  close.SetCaption("]");
  open.SetVisible(true);
  close.SetVisible(true);
  WordPronTextLabel.SetFontBold(true);
  WordPronTextLabel.SetFontSize(9.75);
  WordPronTextLabel.SetForeColor(ink);
  WordPronTextLabel.SetBackStyle(0);
  WordPronTextLabel.SetAutoSize(true);
  WordPronTextLabel.SetMousePointer(ui::MousePointer::kCustom);
  WordPronTextLabel.SetToolTipText("点击查看音标教程");
  WordPronTextLabel.SetVisible(true);
  plain(WordChineseTextLabel, "新宋体", 9, false, ink);
  WordChineseTextLabel.SetToolTipText("点击修改");
  WordChineseTextLabel.SetVisible(false);
  ui::Label& character = Label5[0];
  plain(character, "新宋体", 9, false, ink);
  character.SetBackStyle(1);
  character.SetBackColor(ui::kWhite);
  character.SetMousePointer(ui::MousePointer::kIBeam);
  character.SetToolTipText("点击修改");
  // The template's width is the pop-up's unit: 25 of it make the pop-up's
  // width and 24 the meaning's line; it keeps that width, so it does not
  // size itself to its (empty) caption. The characters made from it do.
  character.SetAutoSize(false);
  character.Move(120, 870, 95, 180);
  character.SetVisible(false);

  // The phrase rows: word, phonetic, meaning, sound icon and the rule above.
  const struct {
    int word, pron, meaning, icon, rule;
  } rows[] = {{153, 156, 157, 34, 239}, {158, 159, 160, 35, 262}, {161, 162, 163, 36, 263}};
  for (const auto& row : rows) {
    ui::Label& word = Label1.LoadIn(row.word, WordPicture);
    plain(word, "Arial", 14.25, false, ink);
    word.Move(165, 0);
    ui::Label& pron = Label1.LoadIn(row.pron, WordPicture);
    plain(pron, "pron", 9.75, true, ink);
    pron.Move(165, 0);
    ui::Label& meaning = Label1.LoadIn(row.meaning, WordPicture);
    plain(meaning, "新宋体", 9, false, ink);
    meaning.Move(165, 0);
    ui::Image& icon = IconImage.LoadIn(row.icon, WordPicture);
    icon.Move(0, 0, 240, 240);
    icon.SetMousePointer(ui::MousePointer::kCustom);
    ui::Label& rule = Label1.LoadIn(row.rule, WordPicture);
    rule.SetAutoSize(false);
    rule.SetBackStyle(1);
    rule.SetBackColor(ui::kWhite);
    rule.Move(120, 0, 2010, 15);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&word, &pron, &meaning, &icon, &rule})
      c->SetVisible(false);
  }

  // The word-form strip: "（" and the form's name, the sentence word, "）".
  ui::PictureBox& form_strip = Picture7.LoadIn(47, WordPicture);
  form_strip.Move(105, 915, 2010, 300);
  form_strip.SetBackColor(ui::kWhite);
  form_strip.SetBorderStyle(0);
  form_strip.SetVisible(false);
  const struct {
    int index;
    const char* font;
  } parts[] = {{168, "新宋体"}, {169, "Arial"}, {170, "新宋体"}};
  for (const auto& part : parts) {
    ui::Label& l = Label1.LoadIn(part.index, form_strip);
    plain(l, part.font, 10.5, false, ink);
    l.SetMousePointer(ui::MousePointer::kCustom);
    l.SetToolTipText("点击查看详细说明");
    l.Move(0, 30);
    l.SetVisible(true);
  }
  Label1[170].SetCaption("）");

  // The entry editors, laid over the labels they edit (the row layout places
  // them); each confirms when it loses the focus.
  const struct {
    int index;
    const char* font;
    double size;
    bool bold, multi;
    ui::Rect at;
  } editors[] = {{4, "pron", 9.75, true, false, {120, 510, 1575, 240}},
                 {5, "Times New Roman", 14.25, false, false, {165, 120, 1440, 315}},
                 {6, "新宋体", 9, false, true, {180, 870, 1635, 285}}};
  for (const auto& e : editors) {
    ui::TextBox& box = Text1.LoadIn(e.index, WordPicture);
    box.Move(e.at.left, e.at.top, e.at.width, e.at.height);
    box.SetBorderStyle(0);
    box.SetBackColor(ui::kWhite);
    box.SetForeColor(ui::kBlack);
    box.SetFontName(e.font);
    box.SetFontSize(e.size);
    box.SetFontBold(e.bold);
    box.SetMultiLine(e.multi);
    box.SetToolTipText("修改完成后请按回车或点击页面空白处确认");
    box.SetVisible(false);
  }
  // The phonetic keypad under the phonetic: ten keys with the IPA symbols
  // the keyboard has no key for. It never takes the keyboard, which stays
  // in the phonetic editor the keys type into.
  ui::PictureBox& keypad = Picture7.LoadIn(48, WordPicture);
  keypad.SetTakesFocusOnPress(false);
  keypad.Move(150, 0, 1605, 300);
  keypad.SetBackColor(ui::Rgb(0xFF, 0xFF, 0xE1));
  keypad.SetBorderStyle(0);
  keypad.SetVisible(false);
  const ui::Twips keyLefts[] = {60, 210, 360, 525, 675, 825, 945, 1095, 1245, 1440};
  for (int k = 0; k < 10; ++k) {
    ui::Label& key = Label1.LoadIn(209 + k, keypad);
    plain(key, "pron", 9.75, true, ui::Rgb(0x1A, 0x1A, 0x1A));
    key.Move(keyLefts[k], 15);
    key.SetHeight(270);
    key.SetMousePointer(ui::MousePointer::kCustom);
    key.SetVisible(true);
  }
  Label1.LoadIn(219, keypad).SetVisible(true);

  // The notes panel Picture7(22): title, the note box and the close button.
  ui::PictureBox& notes = Picture7[22];
  notes.Move(0, 0, 4650, 2430);
  notes.SetBackColor(ui::kWhite);
  notes.SetBorderStyle(1);
  notes.SetVisible(false);
  ui::Label& notesTitle = Label1.LoadIn(113, notes);
  plain(notesTitle, "新宋体", 10.5, true, ink);
  notesTitle.SetCaption("注释");
  notesTitle.Move(150, 105);
  notesTitle.SetVisible(true);
  AllNoteText.Move(150, 450, 4350, 1830);
  AllNoteText.SetMultiLine(true);
  AllNoteText.SetScrollBars(2);
  AllNoteText.SetFontName("新宋体");
  AllNoteText.SetFontSize(10.5);
  AllNoteText.SetVisible(true);
  PanelCloseIcon(Command12.LoadIn(12, notes), 4290, 60);
  // The invitation over an empty note box of the sentence-study view.
  plain(NoneNoteLabel, "新宋体", 10.5, false, ui::Rgb(0x80, 0x80, 0x80));
  NoneNoteLabel.SetCaption("[点此添加注释]");
  NoneNoteLabel.SetMousePointer(ui::MousePointer::kCustom);
  NoneNoteLabel.Move(0, 0);
  NoneNoteLabel.SetVisible(true);

  // The import's confirmation Picture7(23) and the notebook's rename panel
  // Picture7(53).
  auto panel = [&](int index, ui::Twips w, ui::Twips h) -> ui::PictureBox& {
    ui::PictureBox& p = Picture7.LoadOnWindow(index);
    p.Move(0, 0, w, h);
    p.SetBackColor(ui::kWhite);
    p.SetBorderStyle(1);
    p.SetVisible(false);
    return p;
  };
  auto text = [&](int index, ui::PictureBox& in, const char* caption, bool bold, ui::Twips left,
                  ui::Twips top) {
    ui::Label& l = Label1.LoadIn(index, in);
    plain(l, "新宋体", 10.5, bold, ink);
    l.SetCaption(caption);
    l.Move(left, top);
    l.SetVisible(true);
  };
  auto button = [&](int index, ui::PictureBox& in, const char* caption, ui::Rect at) {
    ui::CommandButton& b = Command12.LoadIn(index, in);
    b.Move(at.left, at.top, at.width, at.height);
    b.SetCaption(caption);
    b.SetVisible(true);
  };
  // Wide enough for its one line of text at its design font.
  ui::PictureBox& imported = panel(23, 6600, 1800);
  text(111, imported, "提示", true, 150, 105);
  text(110, imported, "已将当前句子导入到笔记本（快捷键：Shift+鼠标点击句子）", false, 150, 600);
  button(9, imported, "关闭", {3750, 1200, 1200, 375});
  PanelCloseIcon(Command12.LoadIn(10, imported), 6240, 60);
  button(11, imported, "打开笔记本", {5100, 1200, 1350, 375});
  ui::PictureBox& rename = panel(53, 4650, 2100);
  text(240, rename, "重命名笔记本", true, 150, 105);
  text(241, rename, "请输入当前笔记本名称：", false, 150, 570);
  ui::TextBox& name = Text1.LoadIn(9, rename);
  name.Move(150, 960, 4350, 345);
  name.SetFontName("新宋体");
  name.SetFontSize(10.5);
  name.SetVisible(true);
  button(34, rename, "确定", {2010, 1530, 1200, 375});
  button(35, rename, "取消", {3300, 1530, 1200, 375});
  PanelCloseIcon(Command12.LoadIn(36, rename), 4290, 60);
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
  } buttons[] = {{&WriteModeCommand, 2, "上一句", 15},   {&WriteModeCommand, 3, "下一课", 1290},
                 {&OrderModeCommand, 0, "下一课", 1290}, {&OrderModeCommand, 1, "上一句", 15},
                 {&OrderModeCommand, 5, "上一句", 15},   {&ClickWordModeCommand, 1, "上一句", 15},
                 {&VoiceModeCommand, 5, "上一词", 15}};
  for (const auto& b : buttons) {
    ui::CommandButton& button =
        b.index == 0 ? (*b.row)[0] : b.row->Load(b.index);  // element 0 comes with its row
    button.SetCaption(b.caption);
    button.Move(b.left, 30, 1260, 375);
    button.SetVisible(false);
  }
  // Element 0 of these rows is the other panels' button, not built here.
  for (auto* row : {&WriteModeCommand, &ClickWordModeCommand, &VoiceModeCommand})
    (*row)[0].SetVisible(false);
  WordBegainCommand.SetCaption("下一课");
  WordBegainCommand.Move(1290, 30, 1260, 375);
  WordBegainCommand.SetVisible(false);
  // The markers right of the last word.
  for (auto [index, panel] :
       {std::pair<int, ui::PictureBox*>{35, &WriteWordModePicture}, {42, &BackModePicture}}) {
    ui::PictureBox& done = Picture7[index];  // made in its panel with the text-area panels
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
      {114, &SenModePicture},   {115, &WriteWordModePicture},   {116, &BackModePicture},
      {117, &BackModePicture},  {118, &CurrentWordModePicture}, {119, &CurrentWordModePicture},
      {120, &OrderModePicture}, {121, &OrderModePicture},       {122, &ClickWordModePicture},
      {151, &VoiceModePicture}};
  for (const auto& [index, _] : lines) {
    ui::Label& line = Label1[index];  // made in its panel with the cover colours
    line.SetAutoSize(true);
    line.SetBackStyle(0);
    line.Move(SenChineseLabel.Left(), SenChineseLabel.Top());
    line.SetVisible(false);
    if (index != 116 && index != 118 && index != 120) line.SetMousePointer(ui::MousePointer::kHand);
  }
  ui::Image& key = IconImage[28];
  key.Move(0, 0, 240, 240);
  key.SetVisible(false);

  // The fill-in's 删除, placed in its button row; enabled while the answer
  // box holds text.
  Command7.Load(2).SetEnabled(false);
  Command7[0].SetVisible(false);
  // The sentence counters of the exercise panels, at the sentence-study
  // counter's place; the free spelling's Chinese line.
  const ui::Label& senCounter = Label1[9];
  for (auto [index, panel] :
       std::initializer_list<std::pair<int, ui::PictureBox*>>{{83, &BackModePicture},
                                                              {10, &WriteModePicture},
                                                              {43, &ClickWordModePicture},
                                                              {71, &WriteWordModePicture},
                                                              {20, &OrderModePicture}}) {
    ui::Label& counter = Label1.LoadIn(index, *panel);
    counter.SetFontSize(senCounter.Font().size);
    counter.SetAutoSize(true);
    counter.SetBackStyle(0);
    counter.SetCaption("0 / 0");
    counter.Move(senCounter.Left(), senCounter.Top());
    counter.SetVisible(true);
  }
  ui::Label& backChinese = Label1.LoadIn(69, BackModePicture);
  backChinese.SetAutoSize(true);
  backChinese.SetBackStyle(0);
  backChinese.SetVisible(false);
  VoiceEnglishTextLabel.SetFontName("Arial");
  VoiceEnglishTextLabel.SetFontSize(12);
  VoiceEnglishTextLabel.SetAutoSize(true);
  VoiceEnglishTextLabel.SetBackStyle(0);
  VoiceEnglishTextLabel.Move(450, 1200);
  // The tallies under the right end of the word dictation's button row.
  const std::pair<ui::Label*, const char*> tallies[] = {{&WrongCountLabel, "0"},
                                                        {&NextCueCountLabel, "0"},
                                                        {&WordCueCountLabel, "0"},
                                                        {&SenFractionLabel, "100"}};
  ui::Twips left = 6300;
  for (const auto& [label, text] : tallies) {
    label->SetAutoSize(true);
    label->SetBackStyle(0);
    label->SetCaption(text);
    label->Move(left, 480);
    label->SetVisible(true);
    left += 600;
  }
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
  BackText.Move(2550, 15, 1245, 450);  // in its answer panel Picture7(3)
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
    l.Move(kMoreLinkLeft, 120);
    l.SetVisible(true);
  }
  // The return-to-first-sentence tip: its text and, in the text's gap, the
  // link word.
  ui::PictureBox& back_tip = Picture7.LoadOnWindow(17);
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
  PlaceInGap(back_text, back_link);
  back_link.SetVisible(true);
  mailLabel.SetBackStyle(0);
  mailLabel.SetAutoSize(false);
  mailLabel.SetCaption("");
  mailLabel.SetMousePointer(ui::MousePointer::kCustom);
  mailLabel.Move(2550, kDesignHeight - 290, 90, 180);
  WordChineseTextLabel.SetVisible(false);

  // The answer boxes show no edit menu, from the mouse or the keyboard, nor
  // does the sentence dictation's English line, whose right button looks
  // the word up.
  for (ui::TextBox* box :
       {&CurrentWordWriteText, &WriteWordText, &BackText, &Text1[2], &Text2[0], &WriteText})
    box->SetContextMenu(false);
  RichTextBox2.SetContextMenu(false);

  // The first-sentence tip and its one line.
  ui::PictureBox& first = Picture7.LoadOnWindow(29);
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
  // Buttons that share a place: the first-sentence button lies in front of
  // 下一句, the next-sentence 填写 (4) in front of the word 填写 (5), and in
  // the test row 重置 (8) in front of both.
  for (int i : {0, 4, 8}) WriteCommand[i].ZOrder(0);
  const char* const back_captions[] = {"下一课", "上一句", "下一句", "朗读",
                                       "提示",   "重置",   "上一句", "填写"};
  const ui::Twips back_lefts[] = {1230, 15, 1230, 2445, 3630, 4815, 15, 6000};
  for (int i = 0; i < 8; ++i) {
    ui::CommandButton& b = i == 0 ? BackModeCommand[0] : BackModeCommand.Load(i);
    b.SetCaption(back_captions[i]);
    b.Move(back_lefts[i], 30, (i <= 2 || i == 6) ? 1200 : 1170, 375);
    b.SetVisible(i != 0 && i != 6);
  }
  // The first-sentence button lies in front of 下一句.
  BackModeCommand[0].ZOrder(0);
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
  // The minimise button left of them, as every resize places it.
  MiniCommand.SetLeft(MaxCommand.Left() - MiniCommand.Width());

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
    b.track->SetStretch(true);
    b.thumb->Move(8610, 255, 240, 555);
    b.thumb->ZOrder(0);  // in front of its track, made after it
    for (ui::Control* c : std::initializer_list<ui::Control*>{b.track, b.up, b.down, b.thumb})
      c->SetVisible(false);
  }
}

ui::CommandButton& MainForm::PanelCloseIcon(ui::CommandButton& b, ui::Twips left, ui::Twips top,
                                            ui::Twips width, ui::Twips height) {
  b.Move(left, top, width, height);
  b.SetCaption("×");
  b.SetToolTipText("关闭");
  b.SetVisible(true);
  return b;
}

// Window layout: the title icon (a drag handle of the window), the resize
// grips along the right and bottom edges and in the corner, the option
// panel with the mini-bar label, and the mini bar.
void MainForm::DesignWindowLayout() {
  ui::Image& icon = IconImage.Load(20);
  icon.Move(60, 60, 330, 330);
  icon.SetVisible(true);
  icon.ZOrder(0);
  Image9[1].SetEnabled(true);
  // Invisible strips along the right and the bottom edge; the window's
  // Resize keeps them there.
  const struct {
    int index;
    ui::Rect box;
  } grips[] = {{237, {kDesignWidth - 60, 0, 60, kDesignHeight}},
               {238, {0, kDesignHeight - 60, kDesignWidth, 60}}};
  for (const auto& g : grips) {
    ui::Label& grip = Label1.Load(g.index);
    grip.SetCaption("");
    grip.SetAutoSize(false);
    grip.SetBackStyle(0);
    grip.Move(g.box.left, g.box.top, g.box.width, g.box.height);
    grip.SetVisible(true);
    grip.ZOrder(0);
  }

  // The option panel at the right end of the tab strip.
  ui::PictureBox& options = Picture7[7];
  options.Move(kDesignWidth - 780 - 160, 600, 780, 300);
  options.SetBorderStyle(0);
  options.SetBackColor(BackColor());
  options.SetVisible(true);
  MiniLabel.SetCaption("迷你模式");
  MiniLabel.SetFontSize(9);
  MiniLabel.SetForeColor(kTitleColor);
  MiniLabel.SetBackStyle(0);
  MiniLabel.SetAutoSize(true);
  MiniLabel.SetMousePointer(ui::MousePointer::kHand);
  MiniLabel.SetToolTipText("迷你模式");
  MiniLabel.Move(60, 45);

  // The mini bar: a title strip with the program icon, the title, the
  // minimise and close buttons, the word row below.
  MiniModePicture.Move(0, 0, 3030, 1320);
  MiniModePicture.SetBackColor(ui::Rgb(240, 247, 255));
  MiniModePicture.SetBorderStyle(0);
  MiniModePicture.SetVisible(false);
  MiniTitleShape.SetFillStyle(0);
  MiniTitleShape.SetFillColor(kTitleColor);
  MiniTitleShape.SetBorderStyle(0);
  MiniTitleShape.Move(0, 0, 3030, 345);
  ui::Image& mini_icon = IconImage.LoadIn(17, MiniModePicture);
  mini_icon.Move(60, 60, 240, 240);
  mini_icon.SetVisible(true);
  ui::Label& title = Label1.LoadIn(77, MiniModePicture);
  title.SetCaption("English Study");
  title.SetForeColor(ui::kWhite);
  title.SetFontName("新宋体");
  title.SetFontSize(9);
  title.SetFontBold(true);
  title.SetAutoSize(true);
  title.SetBackStyle(0);
  title.Move(360, 90);
  title.SetVisible(true);
  Image15.Move(30, 0, 2580, 360);
  Image15.SetMousePointer(ui::MousePointer::kSizeAll);
  // The drag handle lies over the title and takes the presses on it; the
  // icon keeps its own press, which opens the bar's menu.
  Image15.ZOrder(0);
  mini_icon.ZOrder(0);
  const struct {
    int index;
    const char* caption;
    const char* tip;
    ui::Twips left;
  } buttons[] = {{3, "—", "最小化", 2310}, {2, "×", "退出", 2625}};
  Command12[0].SetVisible(false);
  for (const auto& b : buttons) {
    ui::CommandButton& button = Command12.Load(b.index);
    button.Move(b.left, 30, 315, 285);
    button.SetCaption(b.caption);
    button.SetToolTipText(b.tip);
    button.SetVisible(true);
  }
  MiniEnglishTextLabel[0].SetVisible(false);
  MiniEnglishTextLabel[0].SetAutoSize(true);
  MiniEnglishTextLabel[0].SetBackStyle(0);
  MiniEnglishTextLabel[0].SetTop(405);
  MiniChineseTextLabel.SetAutoSize(true);
  MiniChineseTextLabel.SetBackStyle(0);
}

// Lesson word list
void MainForm::DesignWordList() {
  auto caption = [](ui::Label& l, const char* text, const char* font, double size) {
    l.SetCaption(text);
    l.SetFontName(font);
    l.SetFontSize(size);
    l.SetForeColor(ui::kBlack);
    l.SetBackStyle(0);
    l.SetAutoSize(true);
  };
  // The header: the band, its three captions and the line under it.
  ui::Label& band = Label1[134];
  band.SetAutoSize(false);
  band.Move(15, 30, WordListPicture.Width(), 285);
  band.SetVisible(true);
  const std::pair<int, const char*> heads[] = {{130, "单词"}, {132, "音标"}, {133, "词义"}};
  for (auto [i, text] : heads) {
    ui::Label& head = Label1.LoadIn(i, WordListPicture);
    caption(head, text, "新宋体", 10.5);
    head.Move(515, 75);
    head.SetVisible(true);
  }
  ui::Label& line = WordLineLabel[0];
  line.SetCaption("");
  line.SetAutoSize(false);
  line.SetBackStyle(1);
  line.SetBackColor(ui::Rgb(235, 235, 235));
  line.Move(15, 330, WordListPicture.Width() - 90, 15);
  line.SetVisible(true);
  // The row templates.
  WordEnglishLabel[0].SetCaption("1");
  WordEnglishLabel[0].SetForeColor(ui::kBlack);
  WordEnglishLabel[0].SetLeft(540);
  WordPronLabel[0].SetCaption("[]       ");
  WordPronLabel[0].SetForeColor(ui::kBlack);
  WordPronLabel[0].SetFontBold(true);
  WordChineseLabel[0].SetCaption("暂无解释");
  WordChineseLabel[0].SetForeColor(ui::kBlack);
  for (auto* area : {&EnglishClickLabel, &ChineseClickLabel}) {
    ui::Label& a = (*area)[0];
    a.SetCaption("");
    a.SetAutoSize(false);
    a.SetBackStyle(0);
    a.SetMousePointer(ui::MousePointer::kCustom);
    a.SetVisible(false);
  }
  EnglishClickLabel[0].SetLeft(545);
  for (auto* text : {&WordEnglishLabel, &WordPronLabel, &WordChineseLabel})
    (*text)[0].SetMousePointer(ui::MousePointer::kCustom);
  WordReadImage[0].SetLeft(210);
  WordReadImage[0].SetMousePointer(ui::MousePointer::kCustom);
  WordAddImage[0].SetMousePointer(ui::MousePointer::kCustom);
  // The reset box with its link, and the hover frame.
  ui::PictureBox& reset = Picture7[45];
  reset.Move(0, 60, 450, 255);
  reset.SetBackColor(band.BackColor());
  ui::Label& link = Label1.LoadIn(166, reset);
  caption(link, "重置", "新宋体", 9);
  link.SetForeColor(ui::Rgb(81, 142, 255));
  link.SetMousePointer(ui::MousePointer::kCustom);
  link.Move(75, 30);
  link.SetVisible(true);
  ui::Shape& frame = Outline(ModeShape.LoadIn(29, WordListPicture));
  frame.SetBorderColor(ui::Rgb(191, 208, 225));
  frame.SetVisible(false);

  // The word's sentence tip: a pale panel on the window with the words of
  // the sentence and its Chinese line.
  ui::PictureBox& tip = Picture7[49];
  tip.SetBackColor(ui::Rgb(255, 255, 225));
  tip.SetBorderStyle(1);
  tip.SetVisible(false);
  ui::Label& word = SenTipLabel[0];
  caption(word, "", "Times New Roman", 14.25);
  word.SetTop(45);
  word.SetVisible(false);
  ui::Label& chinese = Label1.LoadIn(227, tip);
  caption(chinese, "", "新宋体", 10.5);
  chinese.SetForeColor(ui::Rgb(26, 26, 26));
  chinese.SetVisible(true);

  // Sentence study: the caption of the Chinese switch.
  caption(SenShowChineseLabel, "中文", "新宋体", 9);
  SenShowChineseLabel.SetMousePointer(ui::MousePointer::kCustom);
  SenShowChineseLabel.SetVisible(true);

  // Sentence study: the note's caption and check picture in the margin
  // left of the note box; the relayout keeps them level with its top.
  ui::Label& note = Label1.LoadIn(2, SenModePicture);
  caption(note, "注释：", "新宋体", 9);
  note.Move(60, 4500);
  note.SetVisible(false);
  SenNoteCheckImage.Move(150, 4500, 240, 240);
  SenNoteCheckImage.SetVisible(true);
}

void MainForm::ShowNoteRow(bool shown) {
  SenNoteText.SetVisible(shown);
  SenNoteCheckImage.SetVisible(shown);
  ShowNoteInvitation(shown);
}

void MainForm::ShowNoteInvitation(bool chinese_shown) {
  NoneNotePicture.SetVisible(chinese_shown && SenNoteText.Text().empty() &&
                             !SenNoteText.HasFocus());
}

// ---- Settings menus ---------------------------------------------------------

void MainForm::DesignSettingsIcons() {
  ui::PictureBox* panels[] = {&OrderModePicture,     &ClickWordModePicture,   &SenModePicture,
                              &WriteWordModePicture, &AllWordModePicture,     &WriteModePicture,
                              &BackModePicture,      &CurrentWordModePicture, &VideoModePicture,
                              &VoiceModePicture};
  for (int i = 0; i < 10; ++i) {
    ui::Image& icon = i == 0 ? Image10[0] : Image10.LoadIn(i, *panels[i]);
    // Near the panel's top right corner; the relayout sets the left.
    icon.Move(panels[i]->Width() - 580, 120, 240, 240);
    icon.SetMousePointer(ui::MousePointer::kCustom);
    icon.SetToolTipText("设置");
    icon.SetVisible(true);
  }
  // The borders round the recall pane (9) and the full-text pane (6), 15
  // out from the pane on every side, behind it. The relayout sizes both
  // and places the full-text icon from the recall frame's right end.
  const struct {
    int index;
    ui::PictureBox *panel, *pane;
  } frames[] = {{9, &TextModePicture, &TextPicture}, {6, &AllWordModePicture, &AllWordTextPicture}};
  for (const auto& fr : frames) {
    ui::Shape& frame = Outline(ModeShape.LoadIn(fr.index, *fr.panel));
    frame.SetBorderColor(ui::Rgb(120, 155, 190));
    frame.Move(fr.pane->Left() - 15, fr.pane->Top() - 15, fr.pane->Width() + 30,
               fr.pane->Height() + 30);
    frame.ZOrder(1);
    frame.SetVisible(true);
  }
}

}  // namespace app

namespace app {

// ---- Hint panel and word-order dictation ---------------------------------------

void MainForm::DesignHintPanel() {
  // A borderless panel over the mode panels, five rows of 390 in the order
  // the settings choose (WriteCueOrder stacks them).
  WordCuePicture.SetBorderStyle(0);
  WordCuePicture.SetBackColor(ui::Rgb(240, 240, 240));
  WordCuePicture.Move(450, 3300, 1935, 2160);
  WordCuePicture.SetVisible(false);
  ui::Shape& fill = ModeShape.LoadIn(17, WordCuePicture);
  fill.SetShape(ui::ShapeKind::kRectangle);
  fill.SetFillStyle(0);
  fill.SetFillColor(ui::Rgb(245, 245, 245));
  fill.SetBorderColor(ui::Rgb(245, 245, 245));
  fill.Move(30, 30, 1935 - 45, 2160 - 45);
  fill.SetVisible(true);
  Shape1.SetShape(ui::ShapeKind::kRectangle);
  Shape1.SetBorderColor(ui::Rgb(151, 151, 151));
  Shape1.Move(0, 0, 1935, 2160);
  Shape1.SetVisible(true);
  CueOrderPicture[0].SetVisible(false);
  WordCueImage[0].SetVisible(false);
  const char* const titles[] = {"词义：", "字母：", "读音：", "音标：", "单词："};
  ui::Label* const hints[] = {&CueChineseLabel, &CueFristLabel, &WordReadLabel, &CuePronLabel,
                              &CueWordTextLabel};
  const ui::Twips tops[] = {60, 480, 900, 1320, 1745};
  for (int k = 1; k <= 5; ++k) {
    ui::PictureBox& row = CueOrderPicture[k];
    row.SetBorderStyle(0);
    row.SetBackColor(ui::Rgb(240, 240, 240));
    row.Move(525, tops[k - 1], 1935 - 538, 390);
    row.SetVisible(true);
    ui::Label& title = k == 1 ? CueWordLabel[0] : CueWordLabel.LoadIn(k - 1, row);
    title.SetCaption(titles[k - 1]);
    title.SetFontName("Arial");
    title.SetFontSize(10.5);
    title.SetFontBold(true);
    title.SetForeColor(ui::Rgb(64, 64, 64));
    title.SetBackStyle(0);
    title.SetAutoSize(true);
    title.Move(45, 105);
    title.SetVisible(true);
    ui::Image& image = WordCueImage.LoadIn(k, row);
    image.Move(0, 0, 1935, 390);
    image.SetMousePointer(ui::MousePointer::kCustom);
    image.SetVisible(true);
    ui::Label& hint = *hints[k - 1];
    hint.SetCaption("(F" + std::to_string(k) + ")");
    hint.SetFontName("Arial");
    hint.SetFontSize(9);
    hint.SetForeColor(ui::Rgb(30, 30, 30));
    hint.SetBackStyle(0);
    hint.SetAutoSize(true);
    hint.SetMousePointer(ui::MousePointer::kCustom);
    hint.Move(675, 105);
    hint.SetVisible(true);
    hint.ZOrder(0);
  }
}

void MainForm::DesignWordDictation() {
  // A tip or prompt of the panel: a pale box holding one auto-sized line.
  auto tip = [this](int index, ui::Control* in, int label, const char* text, ui::Twips left,
                    ui::Twips top) -> ui::PictureBox& {
    ui::PictureBox& p = Picture7.Exists(index) ? Picture7[index]
                        : in                   ? Picture7.LoadIn(index, *in)
                                               : Picture7.LoadOnWindow(index);
    p.SetBackColor(ui::Rgb(255, 255, 225));
    p.SetBorderStyle(0);
    p.SetVisible(false);
    ui::Label& l = Label1.Exists(label) ? Label1[label] : Label1.LoadIn(label, p);
    l.SetCaption(text);
    l.SetAutoSize(true);
    l.SetBackStyle(0);
    l.Move(90, 60);
    l.SetVisible(true);
    p.Move(left, top, l.Width() + 180, 345);
    return p;
  };
  auto frame = [this](int index, ui::PictureBox& in) {
    ui::Shape& s = ModeShape.Exists(index) ? ModeShape[index] : ModeShape.LoadIn(index, in);
    s.SetShape(ui::ShapeKind::kRectangle);
    s.SetFillStyle(1);  // the frame only: the text shows through
    s.SetBorderColor(ui::Rgb(200, 200, 160));
    s.Move(0, 0, in.Width(), in.Height());
    s.SetVisible(true);
    s.ZOrder(1);
  };
  ui::PictureBox& panel = WriteWordModePicture;
  frame(15, tip(5, &panel, 72, "", 360, 4530));
  tip(32, &panel, 91, "连续点击顺序提示，提示完成后进入下一词", 6000, 450);
  tip(33, &panel, 88, "点击当前单词可提示，连续点击顺序提示", 360, 3900);
  tip(34, &panel, 87, "拼写错误，按F2可以查看输错字母（可连按），F5显示单词", 360, 3900);
  frame(23, tip(38, &panel, 82, "拼写正确，请按空格键继续，或按删除键重写", 360, 3900));
  tip(26, nullptr, 280, "再次点击或直接双击将自动进行填写", 0, 0);
  tip(43, nullptr, 281, "右键点击可查看词组单词解释", 0, 0);
  // The rewrite mark after a right word, with its icon.
  ui::PictureBox& mark = Picture7[37];  // made in the panel with the text-area panels
  mark.SetBorderStyle(0);
  mark.SetBackColor(BackColor());
  mark.Move(0, 0, 315, 450);
  mark.SetVisible(false);
  ui::Image& rewrite = IconImage.LoadIn(23, mark);
  rewrite.Move(45, 105, 240, 240);
  rewrite.SetToolTipText("重写");
  rewrite.SetMousePointer(ui::MousePointer::kCustom);
  rewrite.SetVisible(true);
  // The two measuring labels in the spelling box's font: the typed text
  // and the letter "A".
  for (int index : {59, 60}) {
    ui::Label& m = Label1.Exists(index) ? Label1[index] : Label1.LoadIn(index, panel);
    m.SetAutoSize(true);
    m.SetFont(WriteWordText.Font());
    m.SetCaption(index == 60 ? "A" : "");
    m.SetVisible(false);
  }
  // The answer view's box: the hidden words in light grey.
  ui::TextBox& answer = Text1.Exists(2) ? Text1[2] : Text1.LoadIn(2, panel);
  answer.SetForeColor(ui::Rgb(192, 192, 192));
  answer.SetBorderStyle(0);
  answer.SetVisible(false);
}

std::vector<ui::CommandButton*> MainForm::PlaceFillInRow(double r) {
  ui::CommandButton* const row[] = {&Command5,       Command7.Get(3), &Command1,
                                    &Command6,       &Command9,       Command7.Get(0),
                                    Command7.Get(1), Command7.Get(5), Command7.Get(2)};
  constexpr int kPlace[] = {0, 0, 1, 1, 2, 3, 4, 5, 6};
  std::vector<ui::CommandButton*> placed;
  for (std::size_t i = 0; i < std::size(row); ++i) {
    if (!row[i]) continue;
    const double left = kPlace[i] == 0 ? 15 : (15 + 1275 * kPlace[i]) * r;
    row[i]->Move(left, row[i]->Top(), 1260 * r, row[i]->Height());
    placed.push_back(row[i]);
  }
  return placed;
}

// Word fill-in: the button row at the top of the panel, the hint line, the
// counter, the help line, the word-complete tip and the tips of the
// look-alike back buttons, and the measuring labels of the answer box.
void MainForm::DesignWordFillIn() {
  ui::PictureBox& panel = CurrentWordModePicture;
  const struct {
    ui::CommandButton* button;
    const char* caption;
    const char* tip;
  } row[] = {{&Command5, "上一词", "快捷键：PageUp或方向键上"},
             {&Command7.Load(3), "上一词", "快捷键：PageUp或方向键上"},
             {&Command1, "下一词", "快捷键：PageDown或方向键下"},
             {&Command6, "首词", "快捷键：Home"},
             {&Command9, "填写", "快捷键：F8或方向键右"},
             {&Command7[0], "读词", "快捷键：F3"},
             {&Command7.Load(1), "提示", "快捷键：F6"},
             {&Command7.Load(5), "读句", "快捷键：F9"},
             {&Command7[2], "删除", "快捷键：F7或方向键左"}};
  for (const auto& b : row) {
    b.button->SetCaption(b.caption);
    b.button->SetToolTipText(b.tip);
    b.button->Move(0, 30, 1260, 375);
    b.button->SetVisible(true);
  }
  PlaceFillInRow(1);
  Command6.SetVisible(false);
  Command7[3].SetVisible(false);
  // The browse panel's look-alike back button.
  ui::CommandButton& browseBack = Command7.LoadIn(4, VoiceModePicture);
  browseBack.SetCaption("上一词");
  browseBack.SetToolTipText("快捷键：PageUp或方向键上");
  browseBack.Move(15, 30, 1260, 375);
  browseBack.SetVisible(false);
  // The browse panel's word steps: first word or next lesson, previous,
  // next.
  const struct {
    int index;
    const char* caption;
    ui::Twips left;
  } browse[] = {{0, "下一课", 1290}, {1, "上一词", 15}, {2, "下一词", 1290}};
  for (const auto& b : browse) {
    ui::CommandButton& button = b.index == 0
                                    ? VoiceModeCommand[0]
                                    : VoiceModeCommand.Load(b.index);  // 0 comes with the row
    button.SetCaption(b.caption);
    button.Move(b.left, 30, 1260, 375);
    button.SetVisible(b.index != 0);
  }

  // The hint line: meaning (1), first letters (3), phonetics (2), the word
  // (0); element 4 only records that the word was read.
  ui::Label& word = CurrentWordTextLabel[0];
  word.SetAutoSize(true);
  word.SetBackStyle(0);
  word.SetFontName("Arial");
  word.SetFontSize(10.5);
  word.SetCaption("");
  word.Move(450, 2400);
  word.SetVisible(true);
  // 1 to 3 are made with the setting targets, which give them their fonts.
  for (int i = 1; i <= 3; ++i) CurrentWordTextLabel[i].SetVisible(true);
  CurrentWordTextLabel.Load(4).SetVisible(false);

  // The counter of new words and the help line.
  ui::Label& counter = Label1.LoadIn(49, panel);
  counter.SetAutoSize(true);
  counter.SetBackStyle(0);
  counter.SetCaption("1 / 5");
  counter.Move(panel.Width() - 1200, 90);
  counter.SetVisible(true);
  ui::Label& help = Label1.LoadIn(48, panel);
  help.SetAutoSize(true);
  help.SetBackStyle(0);
  help.SetForeColor(ui::Rgb(80, 80, 80));
  help.SetCaption("F1词义，F2字母，F3读词，F4音标，F5单词，F6顺序提示");
  help.Move(15, 480);
  help.SetVisible(true);
  ui::Label& browseCounter = Label1.LoadIn(147, VoiceModePicture);
  browseCounter.SetAutoSize(true);
  browseCounter.SetBackStyle(0);
  browseCounter.SetCaption("1 / 5");
  browseCounter.Move(counter.Left(), counter.Top());
  browseCounter.SetVisible(true);

  // The word-complete tip Picture7(0): its text in a frame.
  ui::PictureBox& done = Picture7[0];
  done.SetBorderStyle(0);
  done.SetBackColor(ui::Rgb(255, 255, 225));
  done.Move(0, 0, 3000, 330);
  done.SetVisible(false);
  ui::Shape& frame = Outline(ModeShape.LoadIn(11, done));
  frame.Move(0, 0, 3000, 330);
  frame.SetBorderColor(ui::Rgb(191, 208, 225));
  frame.SetVisible(true);
  ui::Label& doneText = Label1.LoadIn(46, done);
  doneText.SetAutoSize(true);
  doneText.SetBackStyle(0);
  doneText.SetForeColor(ui::Rgb(0, 128, 0));
  doneText.SetCaption("拼写正确！请按空格进入下一词");
  doneText.Move(90, 60);
  doneText.SetVisible(true);
  // "当前已是第1词" on both word panels.
  for (auto [index, label, in] :
       {std::tuple<int, int, ui::PictureBox*>{28, 96, &panel}, {19, 97, &VoiceModePicture}}) {
    ui::PictureBox& tip = Picture7.LoadIn(index, *in);
    tip.SetBackColor(ui::Rgb(255, 255, 225));
    tip.SetBorderStyle(1);
    tip.Move(15, 435, 1335, 285);
    tip.SetVisible(false);
    ui::Label& text = Label1.LoadIn(label, tip);
    text.SetCaption("当前已是第1词");
    text.SetAutoSize(true);
    text.SetBackStyle(0);
    text.Move(90, 45);
    text.SetVisible(true);
  }
  // The reload cover: hides the panel's contents while a move to another
  // lesson rebuilds them.
  ui::PictureBox& cover = Picture7.LoadIn(14, panel);
  cover.SetBorderStyle(0);
  cover.SetBackColor(panel.BackColor());
  cover.Move(30, 30, panel.Width() - 60, panel.Height() - 60);
  cover.SetVisible(false);
  // The measuring labels of the answer box, never shown: the typed text and
  // one "A", in the sentence font.
  for (int index : {59, 60}) {
    ui::Label& measure = Label1[index];  // made on the window with the sample labels
    measure.SetAutoSize(true);
    measure.SetFont(SenWordLabel[0].Font());
    measure.SetCaption("A");
    measure.SetVisible(false);
  }
}

}  // namespace app
