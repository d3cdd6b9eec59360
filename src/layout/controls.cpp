/*
 * Ties the layout code to the main form's controls through one struct of plain pointers.
 * ControlsOf fills the struct from a live form, and SlotsOf turns a filled struct into a list with
 * one entry per member. Layout::Bind keeps its own copy of such a struct and places, shows and
 * hooks up the controls through it. No control is copied or owned here, so the form must outlive
 * every holder of the pointers.
 */
#include <utility>

#include "app/main_form.h"
#include "layout/layout.h"
#include "layout/steps.h"

namespace layout {

// Reads the struct and changes nothing in it. Entries are made by member name, so a renamed member
// stops the build here, while an added one is caught by the size check.
ui::ControlSlots SlotsOf(const Controls& c) {
  // With 8-byte pointers the struct must measure 105 × 8 = 840 bytes; one more pointer makes 848
  // and the build stops. Only the size is compared, so raise the number together with the list
  // below, and give the new member its line in ControlsOf, which this check does not cover.
  static_assert(sizeof(Controls) == 105 * sizeof(void*), "every member of Controls is listed here");
  return {ES_SLOT(Form1),
          ES_SLOT(ExitCommand),
          ES_SLOT(MaxCommand),
          ES_SLOT(NormalCommand),
          ES_SLOT(MiniCommand),
          ES_SLOT(FaceImage),
          ES_SLOT(Image8),
          ES_SLOT(Image14),
          ES_SLOT(Image5),
          ES_SLOT(Image6),
          ES_SLOT(Image9),
          ES_SLOT(TextModePicture),
          ES_SLOT(AllWordModePicture),
          ES_SLOT(SenModePicture),
          ES_SLOT(ImageModePicture),
          ES_SLOT(ClickWordModePicture),
          ES_SLOT(OrderModePicture),
          ES_SLOT(VoiceModePicture),
          ES_SLOT(WriteModePicture),
          ES_SLOT(BackModePicture),
          ES_SLOT(CurrentWordModePicture),
          ES_SLOT(WriteWordModePicture),
          ES_SLOT(VideoModePicture),
          ES_SLOT(TextPicture),
          ES_SLOT(MainPicture),
          ES_SLOT(VScrollImage),
          ES_SLOT(UpCommand),
          ES_SLOT(DownCommand),
          ES_SLOT(MoveImage),
          ES_SLOT(AllWordTextPicture),
          ES_SLOT(AllWordMainPicture),
          ES_SLOT(AllWordVScrollImage),
          ES_SLOT(AllWordUpCommand),
          ES_SLOT(AllWordDownCommand),
          ES_SLOT(AllWordMoveImage),
          ES_SLOT(Picture2),
          ES_SLOT(SenChineseLabel),
          ES_SLOT(SenNoteText),
          ES_SLOT(SenChineseCheckImage),
          ES_SLOT(SenShowChineseLabel),
          ES_SLOT(MiniLabel),
          ES_SLOT(Picture6),
          ES_SLOT(Picture8),
          ES_SLOT(TreeView1),
          ES_SLOT(ProgressPicture),
          ES_SLOT(ProgressImage),
          ES_SLOT(Label1),
          ES_SLOT(IconImage),
          ES_SLOT(Image10),
          ES_SLOT(Picture7),
          ES_SLOT(ModeShape),
          ES_SLOT(EnglishTextLabel),
          ES_SLOT(AllWordTextLabel),
          ES_SLOT(BasicLabel),
          ES_SLOT(SenWordLabel),
          ES_SLOT(AllVoiceImage),
          ES_SLOT(HornImage),
          ES_SLOT(SenNumLabel),
          ES_SLOT(Text1),
          ES_SLOT(Combo1),
          ES_SLOT(Combo2),
          ES_SLOT(Combo3),
          ES_SLOT(WriteText),
          ES_SLOT(WriteWordText),
          ES_SLOT(CurrentWordWriteText),
          ES_SLOT(BackText),
          ES_SLOT(MiniModePicture),
          ES_SLOT(MiniTitleShape),
          ES_SLOT(Image15),
          ES_SLOT(Command12),
          ES_SLOT(MiniEnglishTextLabel),
          ES_SLOT(MiniChineseTextLabel),
          ES_SLOT(Picture4),
          ES_SLOT(Frame1),
          ES_SLOT(SenEnglishTextLabel),
          ES_SLOT(VoiceEnglishTextLabel),
          ES_SLOT(VoiceChineseTextLabel),
          ES_SLOT(NoneNotePicture),
          ES_SLOT(SenNoteCheckImage),
          ES_SLOT(WriteSenEnglishLabel),
          ES_SLOT(RichTextBox2),
          ES_SLOT(WriteSenChineseLabel),
          ES_SLOT(EnglishCheckImage),
          ES_SLOT(ChineseCheckImage),
          ES_SLOT(WriteWordChineseLabel),
          ES_SLOT(ClickWordChineseLabel),
          ES_SLOT(WriteSetLabel),
          ES_SLOT(Picture9),
          ES_SLOT(Picture13),
          ES_SLOT(CurrentWordTextLabel),
          ES_SLOT(CurrentWordSenLine),
          ES_SLOT(WriteWordLine),
          ES_SLOT(RecordWordLabel),
          ES_SLOT(BackLabel),
          ES_SLOT(OrderLabel),
          ES_SLOT(ShowClickLabel),
          ES_SLOT(WordCuePicture),
          ES_SLOT(WordListPicture),
          ES_SLOT(WordLineLabel),
          ES_SLOT(WordEnglishLabel),
          ES_SLOT(OptionCommand),
          ES_SLOT(ResetCommand),
          ES_SLOT(AllChineseCheckLabel),
          ES_SLOT(AllChineseCheckImage),
          ES_SLOT(mailLabel)};
}

// Takes the form by non-const reference because the layout moves, hides and hooks up the controls
// through these pointers. The assignments go by name, so their order is free and differs from that
// in SlotsOf.
Controls ControlsOf(app::MainForm& f) {
  Controls c;
  // The form itself, not a member of it. Bind wraps the OnResize handler it finds here and runs
  // that one first, so a handler set on the form after Bind would replace the layout's.
  c.Form1 = &f;
  c.ExitCommand = &f.ExitCommand;
  // Form_Resize places the window buttons from right to left: ExitCommand, then this one against
  // it, NormalCommand at the same left, and MiniCommand before them. Only one of this and
  // NormalCommand is shown, by whether the window fills the work area.
  c.MaxCommand = &f.MaxCommand;
  c.NormalCommand = &f.NormalCommand;
  c.MiniCommand = &f.MiniCommand;
  c.FaceImage = &f.FaceImage;
  c.Image8 = &f.Image8;
  c.Image14 = &f.Image14;
  // Element 0 is the lower limit for the mode panels: dmc takes 15 × DpiRatio off the height of a
  // panel that reaches below its top, one such step per call.
  c.Image5 = &f.Image5;
  c.Image6 = &f.Image6;
  c.Image9 = &f.Image9;
  c.TextModePicture = &f.TextModePicture;
  c.AllWordModePicture = &f.AllWordModePicture;
  c.SenModePicture = &f.SenModePicture;
  c.ImageModePicture = &f.ImageModePicture;
  c.WriteWordModePicture = &f.WriteWordModePicture;
  c.VideoModePicture = &f.VideoModePicture;
  c.VoiceModePicture = &f.VoiceModePicture;
  c.WriteModePicture = &f.WriteModePicture;
  c.ClickWordModePicture = &f.ClickWordModePicture;
  c.CurrentWordModePicture = &f.CurrentWordModePicture;
  c.OrderModePicture = &f.OrderModePicture;
  c.BackModePicture = &f.BackModePicture;
  // Bind chains the key handlers of these three boxes behind those already set, and skips its own
  // when the earlier one has zeroed the key.
  c.Combo1 = &f.Combo1;
  c.Combo2 = &f.Combo2;
  c.Combo3 = &f.Combo3;
  c.TextPicture = &f.TextPicture;
  c.MainPicture = &f.MainPicture;
  c.VScrollImage = &f.VScrollImage;
  c.UpCommand = &f.UpCommand;
  c.DownCommand = &f.DownCommand;
  c.MoveImage = &f.MoveImage;
  c.AllWordTextPicture = &f.AllWordTextPicture;
  c.AllWordMainPicture = &f.AllWordMainPicture;
  c.AllWordVScrollImage = &f.AllWordVScrollImage;
  c.AllWordUpCommand = &f.AllWordUpCommand;
  c.AllWordDownCommand = &f.AllWordDownCommand;
  c.AllWordMoveImage = &f.AllWordMoveImage;
  // Sized from the zoom: at 0.85 and a DpiRatio of 1 it becomes 0.85 × 14400 = 12240 wide and 0.85
  // × 10185 = 8657.25 high.
  c.Picture2 = &f.Picture2;
  c.Picture8 = &f.Picture8;
  c.Picture6 = &f.Picture6;  // Video mode: the preview
  c.TreeView1 = &f.TreeView1;
  c.ProgressPicture = &f.ProgressPicture;
  // Points at the whole indexed set, not at one label; the layout picks elements by number, such
  // as 237 for the right edge and 238 for the bottom.
  c.Label1 = &f.Label1;
  c.IconImage = &f.IconImage;
  c.Picture7 = &f.Picture7;
  c.EnglishTextLabel = &f.EnglishTextLabel;
  c.AllWordTextLabel = &f.AllWordTextLabel;
  // GetLonggestSen counts the "^" before the first "#" in each caption, less one: "a^b^c^#" gives
  // 2, kept as a size of 3. On a tie the earlier line stays.
  c.BasicLabel = &f.BasicLabel;
  c.SenWordLabel = &f.SenWordLabel;
  c.AllVoiceImage = &f.AllVoiceImage;
  c.HornImage = &f.HornImage;
  c.SenNumLabel = &f.SenNumLabel;
  c.Text1 = &f.Text1;
  c.WriteText = &f.WriteText;
  // FocusModeInput gives this box and CurrentWordWriteText the keyboard only while they are
  // visible.
  c.WriteWordText = &f.WriteWordText;
  c.CurrentWordWriteText = &f.CurrentWordWriteText;
  c.BackText = &f.BackText;
  c.SenChineseLabel = &f.SenChineseLabel;
  c.SenNoteText = &f.SenNoteText;
  c.SenChineseCheckImage = &f.SenChineseCheckImage;
  c.SenShowChineseLabel = &f.SenShowChineseLabel;
  c.ModeShape = &f.ModeShape;
  // Window layout: the option panel's mini-bar label, the mini bar.
  c.MiniLabel = &f.MiniLabel;
  c.MiniModePicture = &f.MiniModePicture;
  c.MiniTitleShape = &f.MiniTitleShape;
  c.Image15 = &f.Image15;
  c.Command12 = &f.Command12;
  c.Picture4 = &f.Picture4;
  c.Frame1 = &f.Frame1;
  c.MiniEnglishTextLabel = &f.MiniEnglishTextLabel;
  c.MiniChineseTextLabel = &f.MiniChineseTextLabel;
  // Window layout: the contents of the mode panels the relayout places.
  c.SenEnglishTextLabel = &f.SenEnglishTextLabel;
  c.VoiceChineseTextLabel = &f.VoiceChineseTextLabel;
  c.VoiceEnglishTextLabel = &f.VoiceEnglishTextLabel;
  c.WordCuePicture = &f.WordCuePicture;
  c.WordLineLabel = &f.WordLineLabel;
  c.NoneNotePicture = &f.NoneNotePicture;
  // Sentence study: the note's check picture.
  c.SenNoteCheckImage = &f.SenNoteCheckImage;
  c.WriteSenEnglishLabel = &f.WriteSenEnglishLabel;
  c.RichTextBox2 = &f.RichTextBox2;
  c.WriteSenChineseLabel = &f.WriteSenChineseLabel;
  c.WriteWordChineseLabel = &f.WriteWordChineseLabel;
  c.ClickWordChineseLabel = &f.ClickWordChineseLabel;
  c.Picture9 = &f.Picture9;
  c.Picture13 = &f.Picture13;
  c.CurrentWordTextLabel = &f.CurrentWordTextLabel;
  c.CurrentWordSenLine = &f.CurrentWordSenLine;
  c.WriteWordLine = &f.WriteWordLine;
  c.RecordWordLabel = &f.RecordWordLabel;
  c.BackLabel = &f.BackLabel;
  c.OrderLabel = &f.OrderLabel;
  c.ShowClickLabel = &f.ShowClickLabel;
  c.WordListPicture = &f.WordListPicture;
  c.WordEnglishLabel = &f.WordEnglishLabel;
  c.OptionCommand = &f.OptionCommand;
  c.ResetCommand = &f.ResetCommand;
  c.AllChineseCheckLabel = &f.AllChineseCheckLabel;
  c.AllChineseCheckImage = &f.AllChineseCheckImage;
  c.mailLabel = &f.mailLabel;
  c.ProgressImage = &f.ProgressImage;
  // Settings menus: the mode panels' settings icons.
  c.Image10 = &f.Image10;
  // Sentence dictation: its two show switches; the word dictation's
  // settings link.
  c.EnglishCheckImage = &f.EnglishCheckImage;
  c.ChineseCheckImage = &f.ChineseCheckImage;
  c.WriteSetLabel = &f.WriteSetLabel;
  // Returned by value: the pointers are copied, and the copies still lead to the same controls of
  // the form.
  return c;
}

}  // namespace layout
