// The Qt desktop services: the settings store on QSettings, refusals before
// anything reaches the desktop, and starting a program with an argument vector.
#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <filesystem>

#include "platform/desktop/qt_desktop.h"
#include "test_media.h"

namespace {

TEST(QtDesktopServices, SettingsStoreKeepsTheRecorderValues) {
  testmedia::EnsureQtApp();
  testmedia::TempDir dir;
  // The store's files go to the test's own folder, under an organisation of
  // the test's own, so nothing of the user's is touched.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(dir.path()));
  std::string org = "EnglishStudyTest-" + std::filesystem::path(dir.path()).filename().string();
  {
    platform::QtSettingsStore store(org);
    EXPECT_EQ(store.Get("AudioRecorder", "StartUp", "Rate", "110025"), "110025");
    store.Set("AudioRecorder", "StartUp", "Rate", "22050");
    store.Set("AudioRecorder", "StartUp", "WaveFileName", "C:\\Radio 1.wav");
    store.Set("AudioRecorder", "StartUp", "WaveAutomaticSave", "False");
  }
  platform::QtSettingsStore again(org);
  EXPECT_EQ(again.Get("AudioRecorder", "StartUp", "Rate", "110025"), "22050");
  EXPECT_EQ(again.Get("AudioRecorder", "StartUp", "WaveFileName", ""), "C:\\Radio 1.wav");
  EXPECT_EQ(again.Get("AudioRecorder", "StartUp", "WaveAutomaticSave", "True"), "False");
  EXPECT_EQ(again.Get("AudioRecorder", "Other", "Rate", "none"), "none");
}

TEST(QtDesktopServices, RefusesAddressesAndPathsAndStartsProgramsWithArguments) {
  testmedia::EnsureQtApp();
  testmedia::TempDir dir;
  platform::QtDesktop desktop(dir.path());
  EXPECT_EQ(desktop.OpenUrl("file:///etc/passwd"), platform::OpenResult::Refused);
  EXPECT_EQ(desktop.OpenUrl("http://example.com/a b"), platform::OpenResult::Refused);
  EXPECT_EQ(desktop.OpenPath("/etc"), platform::OpenResult::Refused);
  EXPECT_EQ(desktop.OpenPath("../"), platform::OpenResult::Refused);
  EXPECT_EQ(desktop.OpenPath("Missing/file.htm"), platform::OpenResult::Missing);

  // Each argument arrives as one, blanks and shell characters included.
  std::string target = dir.File("a b; touch c.txt");
  ASSERT_TRUE(desktop.StartProgram("/usr/bin/touch", {target}, true));
  ASSERT_TRUE(testmedia::WaitUntil([&] { return std::filesystem::exists(target); }, 5000));
  EXPECT_FALSE(std::filesystem::exists(dir.File("c.txt")));
  EXPECT_FALSE(desktop.StartProgram(dir.File("no-such-program"), {}, false));
}

}  // namespace
