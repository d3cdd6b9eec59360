// The region editor's look at start-up.
#pragma once

namespace app {
class MainForm;
}

namespace reading {

// What the start-up shows for the editor's value `mode` (RegionEditMode):
// at 0 the editor's panel Picture7(58) and its cursor label Label1(266) are
// hidden; at 1 the region template PictureClickLabel(0) takes a single-line
// border, so every region loaded from it shows its outline.
void ApplyRegionEditMode(int mode, app::MainForm& form);

}  // namespace reading
