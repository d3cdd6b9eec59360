#pragma once
// Window layout: the main window's states and sizes (normal, maximised),
// the relayout of the whole window for its current size (WinMax: the skin
// tiles along the edges, the window buttons, the recall and full-text panes
// with their scroll bars, the mode panels and their contents), the page
// zoom's start-up form, the small panels placed at the window's edges, the
// scroll bars of the two text panes and the one-shot timers that finish the
// window after start-up.
//
// The relayout never moves or resizes the window: its callers set the
// rectangle first. Every step is one statement that is skipped when it
// fails (a control that is not there, an array element not loaded), and the
// next step runs, so a control that another part of the window has not
// made yet leaves only its own lines undone.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/hook.h"
#include "ui/control_slots.h"
#include "ui/timer.h"
#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace platform {
class WindowSystem;
}
namespace ui {
class CommandButton;
class Control;
class Form;
class Frame;
class Image;
class Label;
class Line;
class PictureBox;
class RichTextBox;
class Shape;
class TextBox;
class TreeView;
template <class T>
class ControlArray;
}  // namespace ui

namespace layout {

// The controls of the main window the layout works on. The window binds
// those it has; a step whose control is not bound is skipped.
struct Controls {
  ui::Form* Form1 = nullptr;
  // Window buttons.
  ui::CommandButton* ExitCommand = nullptr;
  ui::CommandButton* MaxCommand = nullptr;
  ui::CommandButton* NormalCommand = nullptr;
  ui::CommandButton* MiniCommand = nullptr;
  // Skin tiles: title band, left and right border, bottom bar, column
  // separator, corner pieces.
  ui::ControlArray<ui::Image>* FaceImage = nullptr;
  ui::ControlArray<ui::Image>* Image8 = nullptr;
  ui::ControlArray<ui::Image>* Image14 = nullptr;
  ui::ControlArray<ui::Image>* Image5 = nullptr;
  ui::ControlArray<ui::Image>* Image6 = nullptr;
  ui::ControlArray<ui::Image>* Image9 = nullptr;
  // Mode panels.
  ui::PictureBox* TextModePicture = nullptr;
  ui::PictureBox* AllWordModePicture = nullptr;
  ui::PictureBox* SenModePicture = nullptr;
  ui::PictureBox* ImageModePicture = nullptr;
  ui::PictureBox* ClickWordModePicture = nullptr;
  ui::PictureBox* OrderModePicture = nullptr;
  ui::PictureBox* VoiceModePicture = nullptr;
  ui::PictureBox* WriteModePicture = nullptr;
  ui::PictureBox* BackModePicture = nullptr;
  ui::PictureBox* CurrentWordModePicture = nullptr;
  ui::PictureBox* WriteWordModePicture = nullptr;
  ui::PictureBox* VideoModePicture = nullptr;
  // The two text panes: frame, scrolled page, scroll bar.
  ui::PictureBox* TextPicture = nullptr;
  ui::PictureBox* MainPicture = nullptr;
  ui::Image* VScrollImage = nullptr;
  ui::CommandButton* UpCommand = nullptr;
  ui::CommandButton* DownCommand = nullptr;
  ui::Image* MoveImage = nullptr;
  ui::PictureBox* AllWordTextPicture = nullptr;
  ui::PictureBox* AllWordMainPicture = nullptr;
  ui::Image* AllWordVScrollImage = nullptr;
  ui::CommandButton* AllWordUpCommand = nullptr;
  ui::CommandButton* AllWordDownCommand = nullptr;
  ui::Image* AllWordMoveImage = nullptr;
  // Page view: the page picture.
  ui::PictureBox* Picture2 = nullptr;
  // Sentence study: the Chinese line and the note box, the Chinese switch.
  ui::Label* SenChineseLabel = nullptr;
  ui::TextBox* SenNoteText = nullptr;
  ui::Image* SenChineseCheckImage = nullptr;
  ui::Label* SenShowChineseLabel = nullptr;
  // The mini-bar button in the option panel Picture7(7).
  ui::Label* MiniLabel = nullptr;
  // Video preview and picture, the course tree.
  ui::PictureBox* Picture6 = nullptr;
  ui::PictureBox* Picture8 = nullptr;
  ui::TreeView* TreeView1 = nullptr;
  // Progress panel: the bar and its picture.
  ui::PictureBox* ProgressPicture = nullptr;
  ui::Image* ProgressImage = nullptr;
  // Arrays of labels, icons, panels and frames.
  ui::ControlArray<ui::Label>* Label1 = nullptr;
  ui::ControlArray<ui::Image>* IconImage = nullptr;
  ui::ControlArray<ui::Image>* Image10 = nullptr;
  ui::ControlArray<ui::PictureBox>* Picture7 = nullptr;
  ui::ControlArray<ui::Shape>* ModeShape = nullptr;
  ui::ControlArray<ui::Label>* EnglishTextLabel = nullptr;
  ui::ControlArray<ui::Label>* AllWordTextLabel = nullptr;
  ui::ControlArray<ui::Label>* BasicLabel = nullptr;
  ui::ControlArray<ui::Label>* SenWordLabel = nullptr;
  ui::ControlArray<ui::Image>* AllVoiceImage = nullptr;
  ui::ControlArray<ui::Image>* HornImage = nullptr;
  ui::ControlArray<ui::Label>* SenNumLabel = nullptr;
  ui::ControlArray<ui::TextBox>* Text1 = nullptr;
  // The input box of each mode that takes the keyboard focus.
  ui::Control* Combo1 = nullptr;  // recall
  ui::Control* Combo2 = nullptr;  // full text
  ui::Control* Combo3 = nullptr;  // page view
  ui::Control* WriteText = nullptr;
  ui::Control* WriteWordText = nullptr;
  ui::Control* CurrentWordWriteText = nullptr;
  ui::Control* BackText = nullptr;
  // The mini bar: the bar, its title strip and drag handle, its minimise (3)
  // and close (2) buttons, the word labels and the Chinese line.
  ui::PictureBox* MiniModePicture = nullptr;
  ui::Shape* MiniTitleShape = nullptr;
  ui::Image* Image15 = nullptr;
  ui::ControlArray<ui::CommandButton>* Command12 = nullptr;
  ui::ControlArray<ui::Label>* MiniEnglishTextLabel = nullptr;
  ui::Label* MiniChineseTextLabel = nullptr;
  // The video transport bar and the frames of the statistics panel.
  ui::PictureBox* Picture4 = nullptr;
  ui::ControlArray<ui::Frame>* Frame1 = nullptr;
  // The contents of the mode panels the relayout follows the widths with.
  // Sentence study and word browse: the one-label lines, the note's
  // placeholder and its picture.
  ui::Label* SenEnglishTextLabel = nullptr;
  ui::Label* VoiceEnglishTextLabel = nullptr;
  ui::Label* VoiceChineseTextLabel = nullptr;
  ui::PictureBox* NoneNotePicture = nullptr;
  ui::Image* SenNoteCheckImage = nullptr;
  // Sentence dictation (mode 7): the sentence, its rich-text copy, the
  // Chinese line and the two show switches.
  ui::Label* WriteSenEnglishLabel = nullptr;
  ui::RichTextBox* RichTextBox2 = nullptr;
  ui::Label* WriteSenChineseLabel = nullptr;
  ui::Image* EnglishCheckImage = nullptr;
  ui::Image* ChineseCheckImage = nullptr;
  // Word dictation, listen and pick: their Chinese lines, the settings link.
  ui::Label* WriteWordChineseLabel = nullptr;
  ui::Label* ClickWordChineseLabel = nullptr;
  ui::Label* WriteSetLabel = nullptr;
  // The backup engine's video: its display window in the video picture and
  // the floating panel outside the video mode.
  ui::PictureBox* Picture9 = nullptr;
  ui::PictureBox* Picture13 = nullptr;
  // Word fill-in: the hint line, the word rows' underlines.
  ui::ControlArray<ui::Label>* CurrentWordTextLabel = nullptr;
  ui::ControlArray<ui::Line>* CurrentWordSenLine = nullptr;
  ui::ControlArray<ui::Line>* WriteWordLine = nullptr;
  // The word rows of word browse, free spelling and ordering, the ordering
  // pool, the free spelling's hint panel.
  ui::ControlArray<ui::Label>* RecordWordLabel = nullptr;
  ui::ControlArray<ui::Label>* BackLabel = nullptr;
  ui::ControlArray<ui::Label>* OrderLabel = nullptr;
  ui::ControlArray<ui::Label>* ShowClickLabel = nullptr;
  ui::PictureBox* WordCuePicture = nullptr;
  // The lesson word list under the full text.
  ui::PictureBox* WordListPicture = nullptr;
  ui::ControlArray<ui::Label>* WordLineLabel = nullptr;
  ui::ControlArray<ui::Label>* WordEnglishLabel = nullptr;
  // Full text and recall: the option and reset buttons, the Chinese switch.
  ui::CommandButton* OptionCommand = nullptr;
  ui::CommandButton* ResetCommand = nullptr;
  ui::Label* AllChineseCheckLabel = nullptr;
  ui::Image* AllChineseCheckImage = nullptr;
  // The support mailbox's link on the bottom bar.
  ui::Label* mailLabel = nullptr;
};

// Every member of Controls by name (a test finds the ones left empty).
ui::ControlSlots SlotsOf(const Controls& c);

// The controls of the main window as it is built.
Controls ControlsOf(app::MainForm& form);

// Procedures of other parts of the window that the relayout and the timers
// call in their places, where those parts are not built yet. Each is bound
// by its owner; an unbound one is skipped.
struct Calls {
  using Step = common::Hook<void()>;
  Step VideoSizeZoom{"layout.VideoSizeZoom"};  // the video preview's size, the panels' left edge
  Step WrapSentenceWords{
      "layout.WrapSentenceWords"};             // the sentence's word labels for the new widths
  Step SetPos{"layout.SetPos"};                // the video mode's sentence strip
  Step ShowSubtitles{"layout.ShowSubtitles"};  // the subtitle window over the video
  // The word dictation's first-use tips at the completion tip's top or off
  // the screen, by their usage counters.
  Step SetUseNum{"layout.SetUseNum"};
  // The word fill-in's hint line under the Chinese line, its tips beside it.
  Step SetCue{"layout.SetCue"};
  // The region editor's panel kept on the part of the page in sight.
  Step KeepRegionPanel{"layout.KeepRegionPanel"};
};

// The one wrap routine of the one-label lines (the sentence views' English
// and Chinese lines): a label no wider than `limit` keeps AutoSize and one
// line; a wider one is fixed to `limit` and given 1 + (width + 45 × d) \ limit
// lines of `reference`'s height (whole twips, halves to even), or the height
// its caption measures wrapped at `limit` when that is more, so no line is
// cut off. A limit that rounds to 0 or less leaves the label on one line.
void FitLabelToWidth(ui::Label& label, double limit, const ui::Label& reference, double d);

class Layout {
 public:
  explicit Layout(app::App& app);
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // Binds the main window's controls and its events of this part: the
  // window buttons, the window's resize, the scroll buttons and thumbs.
  void Bind(const Controls& controls);
  const Controls& controls() const { return c_; }

  // The screen; without it the screen is the work area of 1600 × 1000
  // pixels at the window's scale.
  platform::WindowSystem* windows = nullptr;
  Calls calls;

  // ---- Window states --------------------------------------------------
  // Maximise: WindowsMode "1", the window over the screen's width and the
  // work area's height, at 0, 0; then WinMax.
  void MaxCommand_Click();
  // Restore: WindowsMode "0", the normal rectangle TM19..TM22 (14700 ×
  // 10200 when unset, centred); then WinMax.
  void NormalCommand_Click();
  // Minimise.
  void MiniCommand_Click();
  // The normal rectangle at a lesson load: TM21, TM22 by the page zoom
  // when unset (15060 × 10567 at 0.85, 13764 × 8894 at 0.8, else 17220 ×
  // 12095, × DpiRatio), TM19, TM20 centred when unset; then WinMax.
  void WinSize();
  // The main window's Resize event: the window buttons, the edge grips and
  // the option panel follow the size.
  void Form_Resize();
  // A size or state the window manager gave the main window (its maximise
  // and restore, a tiling layout, a resize from outside) is laid out as the
  // program's own: maximised while the window manager keeps it maximised or
  // it fills the work area, else normal with its rectangle kept in
  // TM19..TM22. The mini bar and the video's full screen keep their own
  // size: the window manager's maximise ends and the size comes back.
  void ResizedFromOutside();
  // A place the window manager gave the main window and not its size (its
  // move by Alt and a drag, by its keys or a pager) is the program's own, as
  // the title band's drag: the player and the subtitles go along, and the
  // place of a normal window is kept (TM19, TM20) for the restore and the
  // next start.
  void MovedFromOutside();
  // The video's full screen keeps the whole screen against the window
  // manager: its maximise ends, the window goes back to the screen's corner
  // and the full screen is laid out again.
  void KeepFullScreen();
  // The one rule of which rectangles are the window's normal one: the
  // window's rectangle as it stands, unless it is minimised, maximised (by
  // the window manager, or the program's maximised window over the work
  // area), the mini bar or the video's full screen.
  bool ShowsNormalRectangle() const;
  // Keeps the window's place (TM19, TM20) and or its size (TM21, TM22) as
  // the normal rectangle, when the window shows it (ShowsNormalRectangle).
  // Every path that writes the normal rectangle goes through here: the
  // window manager's resize, the drags, the grips, the page zoom.
  void KeepNormalRectangle(bool place, bool size);
  // A window the window manager keeps maximised leaves that state, so that
  // a rectangle the program gives it takes (the restore button, the mini
  // bar's way in and out): left to it, the window manager's later restore
  // would give back the rectangle it had when it maximised.
  void EndOutsideMaximise();
  // The window covers the screen's width and the work area's height: the
  // program's maximised window.
  bool FillsWorkArea() const;
  // The task bar's height in pixels: the screen's height less the work
  // area's bottom edge.
  int GetTaskbarHeight() const;

  // A double click on the title icon IconImage(20): maximise while the
  // maximise button shows, else restore.
  void IconImage20_DblClick();

  // ---- Window chrome: drags, grips, hover ---------------------------------
  // The press point of the drag in progress, in the pressed control's own
  // coordinates: the one pair every drag of the window reads (the window's
  // drags, the floating panels, the video panel, the results panel, the
  // look-up pop-up, the scroll thumbs).
  double DragStartX = 0;
  double DragStartY = 0;
  // A press on a drag handle of the window (title tiles, title icon, bare
  // window) keeps the press point.
  void DragStart(ui::Twips x, ui::Twips y);
  // Moves what is dragged (a window or a panel) so the point grabbed at the
  // press stays under the pointer at x, y.
  template <class Dragged>
  void DragTo(Dragged& dragged, ui::Twips x, ui::Twips y) const {
    dragged.Move(dragged.Left() - DragStartX + x, dragged.Top() - DragStartY + y);
  }
  // A move over a drag handle with the left button alone: a normal window
  // (WindowsMode "0") moves so the grabbed point stays under the pointer and
  // TM19, TM20 follow; the video windows follow in every state.
  void WindowDrag(int buttons, ui::Twips x, ui::Twips y);
  // The media window and the subtitle window put back on the main window
  // after it moved.
  void FollowWindow();
  // The resize grips: 0 the corner Image9(1), 1 the right edge Label1(237),
  // 2 the bottom edge Label1(238). A move with a button held grows or
  // shrinks the window by the pointer's offset (never to 500 twips or less;
  // nothing while maximised); the release lays the window out and stores
  // the size in TM21, TM22.
  void GripMove(int grip, int buttons, ui::Twips x, ui::Twips y);
  void GripUp(int grip);
  // The shared handlers of the arrays, by index.
  void IconImage_MouseDown(int index, int button, ui::Twips x, ui::Twips y);
  void IconImage_MouseMove(int index, int buttons, ui::Twips x, ui::Twips y);
  void Label1_MouseDown(int index, int button, ui::Twips x, ui::Twips y);
  void Label1_MouseMove(int index, int buttons, ui::Twips x, ui::Twips y);
  void Label1_MouseUp(int index);
  void Picture7_MouseDown(int index, int button, ui::Twips x, ui::Twips y);
  void Picture7_MouseMove(int index, int buttons, ui::Twips x, ui::Twips y);
  void Frame1_MouseMove(int index);
  void Picture4_MouseMove();
  // The star tip's text for IconImage(39)..(53); "" for any other index.
  static const char* StarTipText(int index);

  // ---- Mini bar ------------------------------------------------------------
  // The press on "迷你模式" and its release, which enters the bar: the
  // window takes the bar's size at 90, 90, the mode 12, reading starts and
  // the window stays on top.
  void MiniLabel_MouseDown();
  void MiniLabel_MouseUp();
  // The bar laid out for the current sentence (only in mode 12): one word
  // label per token, wrapped into rows within the screen, the Chinese line
  // below, the window sized to the bar.
  void SetMiniMode();
  // Leaves the bar: the mode before it, the window maximised or at its
  // normal rectangle, laid out again, no longer on top.
  void MiniClose();
  // The window is the bar: mode 12, or the bar still in front while a
  // command has chosen another mode (the mode switch then leaves the bar
  // through MiniClose).
  bool MiniBarShown() const;
  // The window takes the bar's size again, at its place, after the window
  // manager gave it another (its maximise ended first).
  void KeepMiniBarSize();
  // The menu's commands of the bar and its buttons.
  void MiniNext_Click();
  void MiniPause_Click();
  // Stops the bar's reading: the player, its repeat and the Chinese reading
  // after it (pause, minimise, leaving the bar).
  void StopMiniReading();
  void MiniExit_Click();
  void Command12_Click(int index);
  void MiniEnglishTextLabel_MouseUp(int index, int button, int shift);
  // Opens the bar's menu; `park` first hides the word tip.
  void MiniMenu();
  void Image15_MouseDown(int button, ui::Twips x, ui::Twips y);
  void Image15_MouseMove(int buttons, ui::Twips x, ui::Twips y);
  // The mode current when the bar was entered.
  int ModeBeforeMini = 0;
  // The mode leaving the bar gives back: the one it was entered from, the
  // full text when there is none. A save while the bar shows keeps this
  // mode, so that the next start opens the window the bar stood for.
  int ModeAfterMini() const;
  // The widest a row of the bar may be, from its last layout.
  double MiniLineLimit = 0;
  // Binds the bar's items of the menu window.
  void BindMenus();

  // ---- The relayout -------------------------------------------------------
  void WinMax();
  // The lines of the sentence views stacked under their word rows for the
  // current sentence and widths: the English and Chinese lines wrapped, the
  // note block, word browse's line and spelling panel, the sentence
  // dictation's lines and typing box, the other exercises' Chinese lines,
  // the video picture. Run by every sentence change and every relayout.
  void StackSentenceViews();
  // The sentence prompts under the Chinese lines that hold them: the word
  // dictation's `Picture7(5)` 180 under the sentence-study line, with its
  // first-use tips at its top (SetUseNum), and the sentence dictation's
  // `Picture7(31)` under its typing box. Run by every sentence change and
  // every relayout once the lines are stacked.
  void PlaceDictationPrompts();
  // The sentence panel's Chinese switch (check picture and caption, which
  // share its bottom row with the sentence counter) moved left as far as
  // the counter needs, so that the caption ends 180 twips before it, and
  // the counter centred on the caption's line. Run after the relayout
  // places the switch and after the counter changes.
  void KeepSenSwitchClearOfCounter();

  // ---- Small placements ------------------------------------------------
  // Trims by 15 × DpiRatio every mode panel that reaches past the bottom
  // bar (not in the mini bar).
  void dmc();
  // Fits the page view to the recall panel's area and sizes its frame.
  void cvl();
  // Places the option panel Picture7(7) (and Picture7(52) after it) at the
  // window's right edge; the mini-bar button reads "迷你模式".
  void SetOptionPicture();
  void PlaceAllWordHeaderIcon();
  // The count, the image and the bar inside the progress panel Picture7(27)
  // after the count's text; the panel as wide as they are, 180 × DpiRatio
  // from the window's right edge; the word-order dictation's "更多" left
  // of it.
  void PlaceProgressPanel();
  // The Chinese lines and covers of the exercise panels, at the
  // sentence-study line's place (the ordering panel's where the ordering
  // puts them), each fitted by FitChineseLine; then what the ordering
  // keeps under its tiles.
  void SetChineseLabel();
  // A Chinese line or cover wrapped as the sentence-study line: from its
  // left up to that line's wrap edge, on one row while the sentence's
  // Chinese and its cover fit, else wrapped and as high as the rows of the
  // higher. It keeps the size when its caption turns from the Chinese to
  // the cover or back.
  void FitChineseLine(ui::Label& line);
  // The held record with the most word tokens: LongestSenIndex and its
  // "^" count LongestSenSize (0, 0 when no record has a token).
  void GetLonggestSen();
  long LongestSenIndex = 0;
  long LongestSenSize = 0;
  // The page picture for the zoom: its size, the page file
  // Picture\<lesson>\<zoom without "0">.jpg, the zoom labels disabled at the
  // ends. False when the lesson has no page of its own for the zoom (the
  // page is then left empty and the later steps undone).
  bool LoadPictureZoom();
  // The page-zoom commands ("放大页面" and "+", "缩小页面" and "-", the keys
  // and the wheel): one step to the next of the four levels, both labels
  // and both menu items enabled or disabled for the new level, then the new
  // zoom applied. At an end, or when the open lesson has a page but no page
  // picture for the next level (a "提示" notice names the file), nothing
  // changes.
  void PageZoomIn();
  void PageZoomOut();
  // The page at the current zoom: the page sized and back at the frame's
  // top left, the lesson reloaded (its regions at the new scale, the
  // key-sentence view kept), the window fitted to the page within the
  // screen and centred, the page picture loaded, the hint line, the zoom
  // labels and the lesson buttons placed, the rectangle kept in TM19..TM22,
  // the panel fitted, the settings saved.
  // The page menu's items PictureSize(0) "放大页面" and (1) "缩小页面".
  void PictureSize_Click(int index);
  void SetPictureZoom();
  // The zoom labels "-" and "+" at the top right of the visible part of
  // the page: 165 × DpiRatio short of the screen's right edge (never past
  // the page's), 138 × DpiRatio below the frame's top, "+" 260 to the left.
  void mvs();
  // The zoom keys: Up and Down on the page's key box (and the wheel, which
  // comes as the same step) start Timer25_38 or Timer25_37, which make one
  // step 200 ms later; keys within that time add no step.
  void PageZoomKey(int key_code);
  ui::Timer Timer25_37;  // zoom out
  ui::Timer Timer25_38;  // zoom in
  // The zoom levels and their text forms.
  static constexpr double kZoomLevels[] = {0.85, 1, 1.15, 1.3};
  // The level a stored or computed zoom stands for: the nearest of the four.
  static double SnapZoom(double zoom);
  // The page file of `zoom` for the open lesson, relative to the program folder.
  std::string PageFile(double zoom) const;
  // The open lesson's own page at `zoom`: the page file when the lesson's
  // words have places on a page and the file is there; else none (the page
  // files are numbered by lesson alone, and one of another course's lesson
  // of the same number is not this lesson's page).
  std::optional<std::filesystem::path> LessonPage(double zoom) const;
  // Picture2 shows the open lesson's own page at the current zoom, or
  // nothing.
  void ShowLessonPage();
  // The page file's name for a zoom: ".85.jpg", "1.jpg", "1.15.jpg", "1.3.jpg".
  static std::string PictureZoomFileName(double zoom);

  // ---- Scroll bars of the text panes ----------------------------------
  void SetVScroll();
  void ScrollRecallToSentence();
  void AllSen();
  // Brings a pane's page back within its text when it stands beyond either
  // end (an offset kept from a longer text), the thumb following; a page
  // within its text is left where it is.
  void HoldPageInText(bool recall);
  // One step up or down (500 × DpiRatio) of a pane, the thumb following.
  void StepUp(bool recall);
  void StepDown(bool recall);
  // The scroll buttons: a step, then the keyboard focus back to the pane's
  // key box (Combo1, Combo2) so that the arrow keys go on scrolling; the
  // full text's button also hides the word look-up pop-up.
  void ScrollButton(bool recall, bool up);
  // A key on the pane's key box (Combo1 for recall, Combo2 for the full
  // text), while the pane has a bar: Up (38) and Down (40) hide the word
  // pop-up and the Chinese tip and step; every key re-places the thumb.
  void ScrollKey(bool recall, int key_code);

  // ---- The start-up's one-shot timers ------------------------------------
  // WinTimer's work once the window is shown: the video zoom when the saved
  // window state is "1", the media window, the sentence-timing panel
  // centred, the word-browse start, the video size, the notebook's video and
  // tree (the tree selection follows in the timer itself).
  void WinTimerTick();
  // SetFocusTimer's work: the mode's input gets the focus (a box the learner
  // is typing into keeps it), the video is sized.
  void SetFocusTimerTick();
  // One-shot, 500 ms: started by the start-up, the relayout and every
  // lesson change; runs SetFocusTimerTick once the window has settled.
  ui::Timer SetFocusTimer;
  // The keyboard focus to the current mode's input box, when there is one
  // and no other typing box keeps it (ui::Form::KeyboardMayMoveTo).
  void FocusModeInput();

  // ---- State -----------------------------------------------------------------
  // 5 after a relayout in the video mode; a tab leaving the video mode lays
  // the window out again and sets it to 0. The start-up seeds it with the
  // saved mode.
  int VideoLayoutMode = 0;
  // The widest a Chinese line of the full text may be.
  double ChineseLineWidth = 0;
  // Wrap widths of the one-label sentence lines and the dictation text.
  double SenWrapWidth = 0;
  double WriteWrapWidth = 0;

 private:
  double D() const;
  ui::Size Screen() const;
  double WorkAreaHeight() const;
  // The part of the screen windows may take, the task bar left out.
  ui::Rect WorkArea() const;
  void TileSkin();
  void PlaceMiniCommand();
  void PlaceNormal();
  // The normal rectangle of the slots TM19..TM22, made sound: an unset size
  // takes the default given, a size larger than the work area is limited to
  // it, an unset position or one that puts the title band outside the work
  // area is centred. What it gives is stored back in the slots.
  ui::Rect NormalRectangle(double default_width, double default_height);
  void DragThumb(bool recall, ui::Twips y);
  void PlacePanes();
  void PlacePanels();
  void PlaceSentenceTopRow();
  void PlaceContents();
  void ThumbRule(bool recall);
  void Centre(bool recall);

  void BindChrome();
  void BindMiniBar();
  bool BackupEngine() const;
  // The video mode plays full screen on the media player's engine.
  bool VideoFullScreen() const;
  void SubtitlesUnderVideo();
  void PanelDrag(int index, int buttons, ui::Twips x, ui::Twips y);
  void SetTopmost(bool on);
  void StepZoom(int direction);
  void ParkWordTip();

  app::App& app_;
  Controls c_;
};

}  // namespace layout
