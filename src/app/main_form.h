#pragma once

#include <vector>

#include "ui/controls.h"
#include "ui/form.h"

namespace app {

// The main window, Form1: a borderless window that draws its own title
// strip, with the exit button at its top right. The study views fill it in.
class MainForm : public ui::Form {
 public:
  // The design size of the main window, in twips at 96 DPI.
  static constexpr ui::Twips kDesignWidth = 12255;
  static constexpr ui::Twips kDesignHeight = 9115;

  explicit MainForm(ui::Desktop& desktop);

  // The start-up steps that place the window: scaling to the screen, the
  // default size times DpiRatio, centred in the work area; then shown.
  void Start(int screen_dpi, const ui::Rect& work_area);
  double DpiRatio() const { return dpi_ratio_; }

  ui::Shape& TitleShape;
  ui::Label& TitleLabel;
  ui::CommandButton& ExitCommand;
  // The course tree on the left (the catalogue fills and places it).
  ui::TreeView& TreeView1;

  // ---- The window's frame --------------------------------------------------
  // Maximise, restore (on the maximise button's place) and minimise.
  ui::CommandButton& MaxCommand;
  ui::CommandButton& NormalCommand;
  ui::CommandButton& MiniCommand;
  // Skin tiles the relayout repeats along the edges: title band, left and
  // right border, bottom bar, the column beside the course tree, corners.
  ui::ControlArray<ui::Image>& FaceImage;
  ui::ControlArray<ui::Image>& Image8;
  ui::ControlArray<ui::Image>& Image14;
  ui::ControlArray<ui::Image>& Image5;
  ui::ControlArray<ui::Image>& Image6;
  ui::ControlArray<ui::Image>& Image9;
  // The panels of the full text and of recall; each holds its pane.
  ui::PictureBox& AllWordModePicture;
  ui::PictureBox& TextModePicture;

  // ---- The other mode panels ----------------------------------------------
  // Each fills the study area at the place and size of the sentence-study
  // panel; exactly one mode panel is visible at a time.
  ui::PictureBox& WriteWordModePicture;    // 4 单词顺序听写
  ui::PictureBox& VideoModePicture;        // 5 视频播放
  ui::PictureBox& VoiceModePicture;        // 6 单词浏览
  ui::PictureBox& WriteModePicture;        // 7 听出哪词写哪词
  ui::PictureBox& ClickWordModePicture;    // 8 听辨句子
  ui::PictureBox& CurrentWordModePicture;  // 9 句子填空
  ui::PictureBox& OrderModePicture;        // 10 单词排序
  ui::PictureBox& BackModePicture;         // 11 句子自由拼写

  // ---- The lesson's display elements -------------------------------------
  // Element 0 of every array is the template a new element copies; elements
  // are created on demand by the lesson loader and never destroyed.

  // Mode panels and the pictures that hold the text of a view.
  ui::PictureBox& AllWordTextPicture;  // full text: frame
  ui::PictureBox& AllWordMainPicture;  // full text: the scrolled text
  ui::PictureBox& TextPicture;         // recall: frame
  ui::PictureBox& MainPicture;         // recall: the scrolled text
  // Panels and tips of every view, by index (the page view's frame
  // Picture7(60), which holds the page picture, among them).
  ui::ControlArray<ui::PictureBox>& Picture7;
  ui::PictureBox& ImageModePicture;    // page click-reading: the panel
  ui::PictureBox& Picture2;            // page click-reading: the page picture
  ui::PictureBox& Picture8;            // video: the video picture
  ui::PictureBox& SenModePicture;      // sentence study
  ui::Image& MoveImage;                // recall scroll thumb
  ui::Image& AllWordMoveImage;         // full-text scroll thumb
  // The rest of the two scroll bars: track and buttons.
  ui::Image& VScrollImage;
  ui::CommandButton& UpCommand;
  ui::CommandButton& DownCommand;
  ui::Image& AllWordVScrollImage;
  ui::CommandButton& AllWordUpCommand;
  ui::CommandButton& AllWordDownCommand;

  // Per sentence.
  ui::ControlArray<ui::Label>& BasicLabel;  // hidden: the held records
  ui::ControlArray<ui::Label>& Label2;      // hidden: every record while key sentences are shown
  ui::ControlArray<ui::Label>& EnglishTextLabel;
  ui::ControlArray<ui::TextBox>& Text2;
  ui::ControlArray<ui::Label>& ChineseTextLabel;
  ui::ControlArray<ui::Label>& ChinesePointLabel;
  ui::ControlArray<ui::Line>& SenLine;
  ui::ControlArray<ui::Image>& HornImage;
  ui::ControlArray<ui::Image>& FlashImage;
  ui::ControlArray<ui::Image>& NoteImage;
  ui::ControlArray<ui::Image>& KeyImage;
  ui::ControlArray<ui::Label>& SenNumLabel;
  ui::ControlArray<ui::Image>& AllVoiceImage;
  ui::ControlArray<ui::Label>& Label3;
  ui::ControlArray<ui::Label>& AllChineseLabel;
  ui::ControlArray<ui::Label>& CharLabel;
  // The picture slots of the running-text layout with pictures.
  ui::ControlArray<ui::Image>& LessonImage;

  // Per word item of the lesson, plus one separator per sentence.
  ui::ControlArray<ui::Label>& AllWordTextLabel;
  ui::ControlArray<ui::Line>& AllWordLine;
  ui::ControlArray<ui::Label>& PictureClickLabel;
  ui::ControlArray<ui::Line>& PictureClickLine;

  // Per word position of the current sentence, one array per exercise view.
  ui::ControlArray<ui::Label>& SenWordLabel;
  ui::ControlArray<ui::Label>& RecordWordLabel;
  ui::ControlArray<ui::Label>& ClickWordLabel;
  ui::ControlArray<ui::Line>& ClickWordLine;
  ui::ControlArray<ui::Label>& WriteWordLabel;
  ui::ControlArray<ui::Line>& WriteWordLine;
  ui::ControlArray<ui::Label>& CurrentWordSenLabel;
  ui::ControlArray<ui::Line>& CurrentWordSenLine;
  ui::ControlArray<ui::Label>& OrderLabel;
  ui::ControlArray<ui::Line>& OrderLine;
  ui::ControlArray<ui::Label>& BackLabel;
  ui::ControlArray<ui::Line>& BackLine;
  ui::ControlArray<ui::Label>& ShowClickLabel;

  // Hidden counters: sentences, "◆" marks, sentences passed in dictation.
  ui::Label& SenCountLabel;
  ui::Label& WordCountLabel;
  ui::Label& WriteCountLabel;
  // Hidden text holders: the lesson file's text, the open notebook, the
  // lesson-preparation work texts.
  ui::RichTextBox& LessonRichTextBox;
  ui::RichTextBox& RichTextBox1;
  ui::ControlArray<ui::RichTextBox>& RichTextBox3;

  // Labels, tabs, icons and panels the loader places or captions.
  ui::ControlArray<ui::Label>& Label1;
  ui::ControlArray<ui::Image>& TabImage;
  ui::ControlArray<ui::Image>& IconImage;
  // The read and add icons of the lesson word list's rows (element 0 is the
  // pattern row).
  ui::ControlArray<ui::Image>& WordReadImage;
  ui::ControlArray<ui::Image>& WordAddImage;
  ui::PictureBox& ProgressPicture;  // the dictation progress bar
  ui::PictureBox& WidthPicture;     // its fill
  // The dictation results panel; its course page Picture7(9) holds List3.
  ui::PictureBox& ResultsPicture;
  ui::ListBox& List3;  // the course's results
  ui::Label& BookLessonCountLabel;
  ui::TextBox& WriteText;
  ui::ControlArray<ui::TextBox>& Text1;

  // Sentence navigation and the video play buttons.
  ui::CommandButton& SenNextCommand;
  ui::CommandButton& SenBackCommand;
  ui::CommandButton& WordNextCommand;
  ui::CommandButton& WordBackCommand;
  ui::CommandButton& WriteSenNextCommand;
  ui::CommandButton& WriteSenBackCommand;
  ui::ControlArray<ui::CommandButton>& WriteCommand;

  // Video mode: the transport bar inside the video panel with its six
  // buttons (first, previous, play once, continue, pause, next; exactly one
  // of continue and pause is shown), the preview box of the left pane with
  // its frame Label1(51), and the divider Label1(112) between the left pane
  // and the panels.
  ui::PictureBox& Picture4;
  ui::CommandButton& VideoBegainCommand;
  ui::CommandButton& VideoBackCommand;
  ui::CommandButton& VideoPlayCommand;
  ui::CommandButton& VideoReadCommand;
  ui::CommandButton& VideoPauseCommand;
  ui::CommandButton& VideoNextCommand;
  ui::PictureBox& Picture6;

  // ---- Fonts, colours and places the saved settings give ------------------
  // The views' lines and boxes whose font or colour the learner chooses;
  // the start-up gives them the saved fonts and colours.

  // Sentence study: the Chinese line, the note box, its empty-note picture
  // and the show-Chinese switch.
  ui::Label& SenChineseLabel;
  ui::TextBox& SenNoteText;
  ui::PictureBox& NoneNotePicture;
  ui::Image& SenChineseCheckImage;
  // Word fill-in: the four lines of the current word and its answer box.
  ui::ControlArray<ui::Label>& CurrentWordTextLabel;
  ui::TextBox& CurrentWordWriteText;
  // Listen and pick, free spelling, word dictation, sentence dictation.
  ui::Label& ClickWordChineseLabel;
  ui::TextBox& BackText;
  ui::TextBox& WriteWordText;
  ui::Label& WriteWordChineseLabel;
  ui::Label& WriteSenEnglishLabel;
  ui::RichTextBox& RichTextBox2;
  ui::Label& WriteSenChineseLabel;
  // Word browse, the word look-up pop-up.
  ui::Label& VoiceChineseTextLabel;
  ui::Label& WordPronTextLabel;
  // Mini bar: the bar itself (hidden until the learner enters it), the drag
  // handle over its title strip, its minimise (3) and close (2) buttons, the
  // word labels of the current sentence and its Chinese line.
  ui::PictureBox& MiniModePicture;
  ui::Shape& MiniTitleShape;
  ui::Image& Image15;
  ui::ControlArray<ui::CommandButton>& Command12;
  ui::ControlArray<ui::Label>& MiniEnglishTextLabel;
  ui::Label& MiniChineseTextLabel;
  // Sample labels the layouts measure a line of text with.
  ui::ControlArray<ui::Label>& Label4;
  // The lesson word list: word, phonetics, meaning.
  ui::PictureBox& WordListPicture;
  ui::ControlArray<ui::Label>& WordEnglishLabel;
  ui::ControlArray<ui::Label>& WordPronLabel;
  ui::ControlArray<ui::Label>& WordChineseLabel;
  // The tab shapes and the marker under the current tab.
  ui::ControlArray<ui::Shape>& ModeShape;
  // The video view's subtitle switches, on its transport bar.
  ui::Image& Image12;
  ui::Image& Image13;

  // The sentence-study panel: the play button "朗读", the look-alike back
  // button shown at the first sentence, the first-sentence button shown at
  // the last, the whole English line (hidden: the word labels show it). Its
  // counter is Label1(9), its Chinese line SenChineseLabel.
  ui::CommandButton& SenPlayCommand;
  ui::CommandButton& Command2;
  ui::CommandButton& SenBegainCommand;
  ui::Label& SenEnglishTextLabel;

  // ---- Key sinks and the writing buttons ----------------------------------
  // The reading views without an input box take the keys through a combo
  // box that can hold the focus but lies outside the visible area: recall
  // (in Picture7(4), above the window's top edge), the full text and the
  // page picture.
  ui::ComboBox& Combo1;
  ui::ComboBox& Combo2;
  ui::ComboBox& Combo3;
  // The button row of the free-spelling dictation (mode 11).
  ui::ControlArray<ui::CommandButton>& BackModeCommand;
  // The support mailbox's label on the bottom bar, and the browsed word's
  // meaning that its masked line Label1(144) reveals.
  ui::Label& mailLabel;
  ui::Label& WordChineseTextLabel;

  // ---- Playback: A-B repeat, the word heard, the backup engine's video ----
  // The A-B button of sentence study; its text colour also tells whether a
  // sentence plays (RGB(0,0,0)) or not (RGB(10,10,10)). Its tip box is
  // Picture7(39) with the text Label1(84), both on the sentence-study panel.
  ui::CommandButton& ABReadCommand;
  // The headword of the word look-up; the word sound reads it.
  ui::Label& WordEnglishTextLabel;
  // The backup engine draws a video course into Picture9 (inside the video
  // picture Picture8) in the video mode, else into Picture12 of the floating
  // video window Picture13.
  ui::PictureBox& Picture9;
  ui::PictureBox& Picture13;
  ui::PictureBox& Picture12;

  // ---- Read-after recording in sentence study --------------------------
  // "录音" and "停止" share one place, one shown at a time; "您的读音"
  // plays the learner's recording back.
  ui::CommandButton& RecordCommand;
  ui::CommandButton& RecordStopCommand;
  ui::CommandButton& UserVoiceCommand;

  // ---- Window layout --------------------------------------------------------
  // "迷你模式" on the option panel Picture7(7) at the right end of the tab
  // strip: it enters the mini bar.
  ui::Label& MiniLabel;
  // The dictation progress panel Picture7(27): "完成：" Label1(26), the count
  // Label1(27), this image and the bar ProgressPicture with its fill.
  ui::Image& ProgressImage;

  // ---- Full text and recall ----------------------------------------------
  // The full text's Chinese switch "   显示中文句子" with its tick picture;
  // the recall view's buttons "重置" (covers again, text to the top) and
  // "模式" (its menu). Their tips, the notes panel and the line of the
  // recall view are elements of Picture7 and Label1 (DesignReading).
  ui::Label& AllChineseCheckLabel;
  ui::Image& AllChineseCheckImage;
  ui::CommandButton& ResetCommand;
  ui::CommandButton& OptionCommand;

  // ---- Statistics and results -------------------------------------------
  // The statistics page Picture7(46): the frames "学习概况" and "积分评级"
  // (Frame1(1), Frame1(2)), its buttons Command12(26) "关闭", (27) the
  // corner cross and (28) "计分标准" (elements of the mini bar's array
  // Command12, loaded onto the page), the star tip Picture7(21).
  ui::ControlArray<ui::Frame>& Frame1;
  // The dictation results panel ResultsPicture: the page choice, the lesson
  // page's lists (List1 not yet passed, List2 passed), the course page's
  // List4 (lessons not complete) beside List3, the course bar and the
  // buttons ResultsSetCommand(0) to (4).
  ui::OptionButton& Option1;
  ui::OptionButton& Option2;
  ui::ListBox& List1;
  ui::ListBox& List2;
  ui::ListBox& List4;
  ui::PictureBox& BookProgressPicture;
  ui::PictureBox& BookWidthPicture;
  ui::Label& WriteLessonCountLabel;
  ui::ControlArray<ui::CommandButton>& ResultsSetCommand;
  // The statistics page, loaded at its first use.
  ui::PictureBox& StatisticsPanel();
  // Its table, the frame "学习概况" Frame1(1), made with the page.
  ui::Frame& StatisticsTable();

  // ---- Help ---------------------------------------------------------------
  // "更多" on the title strip: the menu of the help commands.
  ui::Label& MoreLabel;

  // ---- Word look-up ----------------------------------------------------------
  // The look-up pop-up: a white panel over the study views (hidden until a
  // word is looked up) holding WordEnglishTextLabel, WordPronTextLabel and
  // WordChineseTextLabel, the "more" arrow that opens the word menu, the
  // meaning drawn one character per Label5 element (element 0 is the
  // template), the phrase rows and the word-form strip Picture7(47).
  ui::PictureBox& WordPicture;
  ui::Image& WordMoreImage;
  ui::ControlArray<ui::Label>& Label5;
  // The notes panel Picture7(22) with its box AllNoteText (the same note as
  // SenNoteText), and the invitation "[点此添加注释]" on NoneNotePicture.
  ui::TextBox& AllNoteText;
  ui::Label& NoneNoteLabel;

  // ---- Sentence views ------------------------------------------------------
  // The buttons that stand in for a panel's back button at the first
  // sentence and for its next button at the last: whole-sentence dictation
  // (2 "上一句", 3 "下一课"), ordering (0 "下一课", 1 "上一句", 5 "上一句"),
  // listen and pick (1 "上一句", and "下一课"), word browse (5 "上一词").
  // The markers after the last word: Picture7(35) and Picture7(42) "本句已听写
  // 完成", IconImage(28) the key-sentence mark.
  ui::ControlArray<ui::CommandButton>& WriteModeCommand;
  ui::ControlArray<ui::CommandButton>& OrderModeCommand;
  ui::ControlArray<ui::CommandButton>& ClickWordModeCommand;
  ui::CommandButton& WordBegainCommand;
  ui::ControlArray<ui::CommandButton>& VoiceModeCommand;
  // The fill-in's delete button Command7(2) "删除"; the word browse's English
  // line; the box of the full text's note panel Picture7(22); the hint panel
  // of the dictations; the word dictation's tallies: wrong answers, hints,
  // whole-word hints and the sentence score. The sentence counters of the
  // exercise panels are Label1(83), (10), (43), (71) and (20), the free
  // spelling's Chinese line Label1(69).
  ui::ControlArray<ui::CommandButton>& Command7;
  ui::Label& VoiceEnglishTextLabel;
  ui::PictureBox& WordCuePicture;
  ui::Label& WrongCountLabel;
  ui::Label& NextCueCountLabel;
  ui::Label& WordCueCountLabel;
  ui::Label& SenFractionLabel;

  // ---- Lesson word list ---------------------------------------------------
  // The rows' click areas over the word and phonetic columns and over the
  // meaning column, each row's separator (element 0 is the line under the
  // header), the words of the sentence tip Picture7(49), and the sentence
  // view's caption "中文" of its Chinese switch.
  ui::ControlArray<ui::Label>& EnglishClickLabel;
  ui::ControlArray<ui::Label>& ChineseClickLabel;
  ui::ControlArray<ui::Label>& WordLineLabel;
  ui::ControlArray<ui::Label>& SenTipLabel;
  ui::Label& SenShowChineseLabel;
  // Sentence study: the note's check picture beside the caption Label1(2)
  // "注释：", level with the note box; it shows the note as on and has no
  // click action.
  ui::Image& SenNoteCheckImage;
  // Sentence study's note row shown or hidden as one, with the Chinese line:
  // the note box, its check picture, and the invitation over an empty note.
  void ShowNoteRow(bool shown);
  // The invitation "[点此添加注释]" over the note box, with the Chinese line
  // shown or not: it stands in for an empty note only, never over a note nor
  // over the box while the learner types in it.
  void ShowNoteInvitation(bool chinese_shown);

  // ---- Settings menus -------------------------------------------------------
  // The settings icon of each mode panel, which opens the panel's menu: 0
  // ordering, 1 listen and pick, 2 sentence study, 3 word dictation, 4 full
  // text (on its header strip), 5 sentence dictation, 6 free spelling, 7
  // fill-in, 8 video, 9 word browse. The relayout gives them their lefts.
  ui::ControlArray<ui::Image>& Image10;

  // ---- Hint panel and word-order dictation ------------------------------
  // The hint panel's rows CueOrderPicture(1..5), each with its click image
  // WordCueImage(k), its title CueWordLabel(k - 1) and its hint label:
  // meaning, first letters, reading, phonetics, the whole word. Shape1 is
  // the panel's border. (Element 0 of the row and image arrays is a hidden
  // template.)
  ui::ControlArray<ui::PictureBox>& CueOrderPicture;
  ui::ControlArray<ui::Image>& WordCueImage;
  ui::Label& CueChineseLabel;
  ui::Label& CueFristLabel;
  ui::Label& WordReadLabel;
  ui::Label& CuePronLabel;
  ui::Label& CueWordTextLabel;
  ui::ControlArray<ui::Label>& CueWordLabel;
  ui::Shape& Shape1;

  // ---- Sentence dictation and free spelling --------------------------------
  // Mode 7's hints "提示英文" and the Chinese, its show-English and
  // show-Chinese switches; the word dictation's settings link "设置".
  ui::CommandButton& CueEnglishCommand;
  ui::CommandButton& CueChineseCommand;
  ui::Image& EnglishCheckImage;
  ui::Image& ChineseCheckImage;
  ui::Label& WriteSetLabel;

  // ---- Word fill-in ---------------------------------------------------------
  // The fill-in panel's word steps: next word "下一词", previous word
  // "上一词", first word or next lesson, and the fill button "填写". The rest
  // of the panel (the Command7 row, the tips, the counter and the hint line's
  // elements) is made by DesignWordFillIn.
  ui::CommandButton& Command1;
  ui::CommandButton& Command5;
  ui::CommandButton& Command6;
  ui::CommandButton& Command9;
  // The fill-in's button row at its places for the scale `r` (15 twips in,
  // then 1275 × r apart, 1260 × r wide; the pairs that stand in for each
  // other share a place), left to right.
  std::vector<ui::CommandButton*> PlaceFillInRow(double r);

  // ---- Editors ---------------------------------------------------------------
  // A hidden multi-line box whose double click marks its selected word as a
  // new word in the lesson. Nothing ever shows it; it only carries the mark
  // procedure's binding.
  ui::TextBox& Text4;

 private:
  // The "×" close icon of a panel of the window, with its tip "关闭", shown,
  // at (left, top) of its panel.
  static ui::CommandButton& PanelCloseIcon(ui::CommandButton& b, ui::Twips left, ui::Twips top,
                                           ui::Twips width = 300, ui::Twips height = 285);
  // Window layout: the title icon, the resize grips, the option panel and
  // the mini bar's own controls at their design places.
  void DesignWindowLayout();
  // Page click-reading: the frame's border strips, the zoom labels, the
  // Chinese tip, the hint line, the lesson buttons and the region editor's
  // labels.
  void DesignPageView();
  void DesignStatisticsAndResults();
  void DesignSentenceViews();
  void DesignModePanels();
  void DesignPlaybackControls();
  void PlaceTitleBar();
  void DesignLessonElements();
  void DesignSettingTargets();
  void DesignFrame();
  void DesignReadAfter();
  void DesignReading();
  void DesignVideoMode();
  void DesignHelp();
  void DesignWordList();
  // Word ordering: the help line, the buttons, the slot marker, the
  // completion panel and the score panel.
  void DesignWordOrdering();
  void DesignSettingsIcons();
  // The hint panel's rows and the word-order dictation's tips, prompt,
  // marks and answer box.
  void DesignHintPanel();
  void DesignWordDictation();
  // Sentence dictation (mode 7) and free spelling (mode 11).
  void DesignDictationViews();
  void DesignWordFillIn();
  // Lesson authoring: the sentence-time panel Picture7(20) and the full
  // text's lesson buttons Command12(24), (25).
  void DesignTimePanel();
  // Listen and pick: the buttons, help line, tip box and hover frame;
  // word browsing: the word's stack, the buttons and the spelling area.
  void DesignListenAndBrowse();

  // Word look-up: the pop-up panel (made on first use, so that the labels
  // declared before it can live inside it) and its design.
  ui::PictureBox& LookupPanel();
  void DesignWordLookup();
  double dpi_ratio_ = 1;
};

}  // namespace app
