#include "app/main_form.h"
#include "layout/layout.h"

namespace layout {

Controls ControlsOf(app::MainForm& f) {
  Controls c;
  c.Form1 = &f;
  c.ExitCommand = &f.ExitCommand;
  c.MaxCommand = &f.MaxCommand;
  c.NormalCommand = &f.NormalCommand;
  c.MiniCommand = &f.MiniCommand;
  c.FaceImage = &f.FaceImage;
  c.Image8 = &f.Image8;
  c.Image14 = &f.Image14;
  c.Image5 = &f.Image5;
  c.Image6 = &f.Image6;
  c.Image9 = &f.Image9;
  c.TextModePicture = &f.TextModePicture;
  c.AllWordModePicture = &f.AllWordModePicture;
  c.SenModePicture = &f.SenModePicture;
  c.ImageModePicture = &f.ImageModePicture;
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
  c.Picture2 = &f.Picture2;
  c.TreeView1 = &f.TreeView1;
  c.ProgressPicture = &f.ProgressPicture;
  c.Label1 = &f.Label1;
  c.IconImage = &f.IconImage;
  c.Picture7 = &f.Picture7;
  c.EnglishTextLabel = &f.EnglishTextLabel;
  c.AllWordTextLabel = &f.AllWordTextLabel;
  c.BasicLabel = &f.BasicLabel;
  c.SenWordLabel = &f.SenWordLabel;
  c.AllVoiceImage = &f.AllVoiceImage;
  c.HornImage = &f.HornImage;
  c.SenNumLabel = &f.SenNumLabel;
  c.Text1 = &f.Text1;
  c.WriteText = &f.WriteText;
  c.WriteWordText = &f.WriteWordText;
  c.CurrentWordWriteText = &f.CurrentWordWriteText;
  c.BackText = &f.BackText;
  c.SenChineseLabel = &f.SenChineseLabel;
  c.SenNoteText = &f.SenNoteText;
  c.SenChineseCheckImage = &f.SenChineseCheckImage;
  c.ModeShape = &f.ModeShape;
  return c;
}

}  // namespace layout
