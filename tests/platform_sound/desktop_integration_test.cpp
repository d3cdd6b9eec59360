// The Qt desktop services: the settings store on QSettings, refusals before
// anything reaches the desktop, and starting a program with an argument vector.
#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>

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

// A file is open only when the desktop's opener says so: an opener that
// finds no program for the file's type exits with 3.
TEST(QtDesktopServices, OpeningAFileReportsWhatTheOpenerReports) {
  testmedia::EnsureQtApp();
  testmedia::TempDir dir;
  const std::string bin = dir.File("bin");
  std::filesystem::create_directory(bin);
  const std::string opened = dir.File("opened.txt");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(bin) + ":" + path);
  platform::QtDesktop desktop(dir.path());
  const std::string file = dir.File("a b.swf");
  std::ofstream(file) << "x";
  struct Case {
    int exit_code;
    platform::OpenResult want;
  } cases[] = {{0, platform::OpenResult::Opened},
               {3, platform::OpenResult::Failed},
               {4, platform::OpenResult::Failed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exit_code);
    std::filesystem::remove(opened);
    {
      std::ofstream script(bin + "/xdg-open");
      script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << "'\nexit " << c.exit_code << "\n";
    }
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    EXPECT_EQ(desktop.OpenPath("a b.swf"), c.want);
    std::ifstream got(opened);
    std::string arg((std::istreambuf_iterator<char>(got)), std::istreambuf_iterator<char>());
    EXPECT_EQ(arg, std::filesystem::canonical(file).string());  // one argument, blanks kept
  }
  qputenv("PATH", path);
}

}  // namespace
