#pragma once
// A copy of the bundled program folder for one test: its courses, settings,
// sounds and pictures, without the settings file, so that the program
// starts as on a first run over the bundled content.

#include <filesystem>

namespace test_support {

inline void CopyBundledProgram(const std::filesystem::path& bundled,
                               const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  for (const char* dir : {"Book", "SETTING", "Sound", "Bitmap", "Picture"}) {
    if (fs::exists(bundled / dir)) fs::copy(bundled / dir, to / dir, fs::copy_options::recursive);
  }
  fs::remove(to / "SETTING" / "SetFile.dat");
}

}  // namespace test_support
