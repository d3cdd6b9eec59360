// The video preview of the left pane outside the video mode: its four
// sizes, the player window over it cropped by the course's picture shape,
// and the left edge of the mode panels that the preview's width sets.

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/media/media_player.h"
#include "ui/step.h"
#include "video/video.h"

namespace video {

namespace {

using ui::Step;

struct PreviewSize {
  double height, width, panelLeft;
};
// Size 1 is taller than wide; from size 2 on each step adds 1000 to both
// sides. The panels begin 95 right of the preview's width.
constexpr PreviewSize kSizes[4] = {
    {2810, 2665, 2760}, {3310, 3955, 4050}, {4310, 4955, 5050}, {5310, 5955, 6050}};

// How much larger than the preview the player is (E, on both sides) and
// where it stands in its window (X, Y), by picture shape and size.
struct Crop {
  double enlarge, left, top;
};
constexpr Crop kVolumeCrop[4] = {
    {390, -150, -210}, {590, -175, -295}, {960, -260, -510}, {1305, -330, -690}};
constexpr Crop kOtherCrop[4] = {
    {330, -15, -150}, {530, -30, -245}, {865, -30, -405}, {1245, -45, -580}};

bool IsVolumeCourse(const std::string& name) { return name.ends_with("册视频版"); }
bool Is365Course(const std::string& name) { return name.starts_with("365天口语大全"); }

}  // namespace

void Video::VideoSizeZoom() {
  const app::State& st = app_.state;
  if (st.mode.ModeIndex == 5 || BackupEngine() || !main_) return;
  long size = st.view.VideoSizeIndex;
  if (size < 1 || size > 4) size = 1;
  const PreviewSize& row = kSizes[size - 1];
  const double d = st.display.DpiRatio;
  app::MainForm& f = *main_;
  ui::PictureBox& preview = f.Picture6;
  preview.SetHeight(row.height * d);
  preview.SetWidth(row.width * d);
  Step([&] {
    if (f.Label1.Exists(51)) f.Label1[51].SetWidth(preview.Width() + 15 * d);
  });
  Step([&] {
    if (f.Label1.Exists(112)) f.Label1[112].SetLeft(preview.Left() + preview.Width());
  });
  // The player: enlarged and shifted up and left so that its window crops
  // the picture; the volume courses' offsets are plain twips.
  const std::string& book = st.lesson.CurrentBook;
  const std::string& note = st.note.NoteCurrentBook;
  Step([&] {
    VideoForm* v = video_form_.get();
    if (v == nullptr) return;
    Crop crop{0, 0, 0};
    if (IsVolumeCourse(book) || IsVolumeCourse(note)) {
      crop = kVolumeCrop[size - 1];
    } else if (!Is365Course(book) && !Is365Course(note)) {
      const Crop& c = kOtherCrop[size - 1];
      crop = {c.enlarge * d, c.left * d, c.top * d};
    }
    // The window first: its resize gives the player the window's size,
    // which would undo the crop.
    v->SetHeight(preview.Height());
    v->SetWidth(preview.Width());
    ui::PictureBox& player = v->WindowsMediaPlayer1;
    player.SetHeight(preview.Height() + crop.enlarge);
    player.SetWidth(preview.Width() + crop.enlarge);
    player.SetLeft(crop.left);
    player.SetTop(crop.top);
  });
  f.TreeView1.SetWidth(preview.Width());
  Step([&] { app_.catalogue.SetTreeView(); });
  const ui::Twips left = row.panelLeft * d;
  f.BackModePicture.SetLeft(left);
  f.OrderModePicture.SetLeft(left);
  f.TextModePicture.SetLeft(left - 15 * d);
  f.AllWordModePicture.SetLeft(left - 15 * d);
  for (ui::PictureBox* panel : {&f.SenModePicture, &f.VoiceModePicture, &f.WriteModePicture,
                                &f.ClickWordModePicture, &f.WriteWordModePicture})
    panel->SetLeft(left);
  f.VideoModePicture.SetLeft(left - 45 * d);
  f.CurrentWordModePicture.SetLeft(left);
  // The page view stands beside the preview as well: at its design place
  // only the smallest preview leaves room for it, a larger one would lie
  // over its left part, and the relayout fits its width from the recall
  // panel, which starts at this edge.
  f.ImageModePicture.SetLeft(left);
}

void Video::VideoSize_Click(int index) {
  if (index != 0 && index != 1) return;
  app::ViewSettings& view = app_.state.view;
  long size = view.VideoSizeIndex;
  if (size < 1 || size > 4) size = 1;
  // The items' enabled state keeps the size within 1..4; the step keeps to
  // it as well.
  size = index == 0 ? std::min<long>(size + 1, 4) : std::max<long>(size - 1, 1);
  view.VideoSizeIndex = size;
  view.CurrentVideoSize = size;
  if (app_.desktop) {
    form4().VideoSize(0).SetEnabled(size < 4);
    form4().VideoSize(1).SetEnabled(size > 1);
  }
  Step([&] { app_.layout.WinMax(); });
  if (app_.state.lesson.CurrentBook == "我的笔记本")
    Step([&] { app_.catalogue.SetNoteTreeView(); });
}

void Video::ShowSubtitles() {
  if (app_.desktop == nullptr) return;
  form15().Show();
  xdp();
}

}  // namespace video
