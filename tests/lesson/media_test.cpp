// The lesson media: the file a lesson plays, the missing-video message, the
// hand-off of a missing lesson sound and the download lists.

#include "downloads/download_lists.h"
#include "lesson/store.h"
#include "loader_fixture.h"

namespace lesson_test {
namespace {

TEST_F(Loader, ChoosesTheMediaFileByCourseAndLesson) {
  struct Case {
    const char* course;
    long lesson;
    const char* file;
  } cases[] = {
      {"老友记第1季", 7, "Sound\\老友记第1季\\3.wmv"},
      {"老友记第1季", 6, "Sound\\老友记第1季\\2.wmv"},
      {"老友记第1季", 1, "Sound\\老友记第1季\\1.wmv"},
      {"新概念第二册视频版", 4, "Sound\\新概念第二册视频版\\4.wmv"},
      {"新概念第五册视频版", 4, "Sound\\新概念第五册视频版\\4.wmv"},
      {"走遍美国", 2, "Sound\\走遍美国\\2.wmv"},
      {"ruzi8000v", 2, "Sound\\ruzi8000v\\2.mp3"},
      {"365天口语大全", 296, "Sound\\365天口语大全\\296.wmv"},
      {"365天口语大全", 2, "Sound\\365天口语大全\\2.wmv"},
      {"365天口语大全", 297, "Sound\\365天口语大全\\297.mp3"},
      {"365天口语大全", 298, "Sound\\365天口语大全\\298.mp3"},
      {"我的笔记本", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app.lesson.MediaFileFor(c.course, c.lesson), c.file) << c.course << " " << c.lesson;
}

TEST_F(Loader, MissingVideoIsAnnouncedFromLessonTwo) {
  WriteLesson("走遍美国", 1, "*");
  WriteLesson("走遍美国", 2, "*");
  Open("走遍美国", 1);
  EXPECT_TRUE(dialogs.shown.empty());
  Open("走遍美国", 2, 9);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text.rfind("当前课程“走遍美国 第9课”没有安装语音文件，", 0), 0u);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(fs::exists(Path("downloadfile.dat")));
}

TEST_F(Loader, MissingSoundIsHandedToTheDownloader) {
  WriteLesson("ruzi8000v", 3,
              Lesson({Record({Word("apple"), " ", Word("Book"), " ", Word("apple")}),
                      Record({Word("cat"), " ", "'s", " ", Word("42")})}));
  Touch("Word/c/cat.wav");
  Touch("Zelk_DownLoad.exe");
  Open("ruzi8000v", 3);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text.rfind("注意：软件需要自动下载", 0), 0u);
  EXPECT_EQ(app.state.slots.TM[18], "1");
  EXPECT_EQ(ReadDocument(Path("downloadfile.dat")), "|3.mp3|apple.wav|book.wav|");
  EXPECT_EQ(ReadDocument(Path("downloadlesson.dat")), "ruzi8000v");
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].program, Path("Zelk_DownLoad.exe"));
  EXPECT_TRUE(launcher.started[0].args.empty());
  EXPECT_TRUE(app.playback.Timer25_30.Enabled());

  // The next load writes the lists again without the notice; a downloader
  // still running is not started a second time.
  Open("ruzi8000v", 3);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(launcher.started.size(), 1u);
  launcher.End(1);
  Open("ruzi8000v", 3);
  EXPECT_EQ(launcher.started.size(), 2u);

  // Once the sound arrives the poll opens it and plays the sentence.
  const std::string mp3 = Path("Sound/ruzi8000v/3.mp3").string();
  player.AddMedia(mp3, 10);
  Touch("Sound/ruzi8000v/3.mp3");
  clock.Advance(800);
  EXPECT_FALSE(app.playback.Timer25_30.Enabled());
  EXPECT_EQ(player.Path(), mp3);
  clock.Advance(10);
  EXPECT_EQ(player.State(), platform::PlayState::Playing);
}

TEST_F(Loader, ThePollForAHandedOffSoundEndsWhenAnotherLessonLoads) {
  Touch("Zelk_DownLoad.exe");
  WriteLesson("ruzi8000v", 3, Lesson({Record({Word("one")})}));
  WriteLesson("ruzi8000v", 4, Lesson({Record({Word("two")})}));
  const std::string mp3 = Path("Sound/ruzi8000v/4.mp3").string();
  player.AddMedia(mp3, 10);
  Touch("Sound/ruzi8000v/4.mp3");
  Open("ruzi8000v", 3);
  ASSERT_TRUE(app.playback.Timer25_30.Enabled());
  Open("ruzi8000v", 4);
  EXPECT_FALSE(app.playback.Timer25_30.Enabled());
}

TEST_F(Loader, WithoutTheDownloaderTheMissingSoundIsNamedAndNothingWaitsForIt) {
  WriteLesson("ruzi8000v", 1, Lesson({Record({Word("apple")})}));
  Open("ruzi8000v", 1, 2);
  EXPECT_EQ(ReadDocument(Path("downloadfile.dat")), "|1.mp3|apple.wav|");
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(app.playback.Timer25_30.Enabled());
  // No promise of a download: the sound is named and said to be missing.
  EXPECT_THAT(Notices(), ::testing::ElementsAre(
                             "当前课程“ruzi8000v 第2课”的语音文件“Sound\\ruzi8000v\\1.mp3”不存在，"
                             "课文将无法朗读。请安装本课程的语音文件后再使用真人语音朗读。"));
  EXPECT_EQ(app.state.slots.TM[18], "0");  // the download notice is still to come
  // Reloads of the same lesson do not repeat it; opening it again later does.
  app.lesson.LoadData();
  EXPECT_EQ(dialogs.shown.size(), 1u);
  WriteLesson("走遍美国", 1, "*");
  Open("走遍美国", 1);
  Open("ruzi8000v", 1, 2);
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(Loader, ListsThatCannotBeWrittenStartNoDownloader) {
  WriteLesson("ruzi8000v", 1, Lesson({Record({Word("apple")})}));
  Touch("Zelk_DownLoad.exe");
  // downloadlesson.dat cannot be replaced: it would still name an earlier
  // course.
  fs::create_directories(Path("downloadlesson.dat"));
  Open("ruzi8000v", 1, 2);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(app.playback.Timer25_30.Enabled());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text.find("“Sound\\ruzi8000v\\1.mp3”不存在"), std::string::npos);
}

TEST_F(Loader, UserCourseNeverDownloads) {
  WriteLesson("[自建]课本1", 1, Lesson({Record({Word("apple")})}));
  Touch("Zelk_DownLoad.exe");
  Open("[自建]课本1", 1);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(fs::exists(Path("downloadfile.dat")));
  EXPECT_TRUE(launcher.started.empty());
}

TEST_F(Loader, NotebookOpensNoLessonMedia) {
  WriteLesson("我的笔记本", 1,
              Lesson({Record({Word("Hi")}) + "#ruzi8000v~2#"}));
  app.state.lesson.GetCurrentPath = "kept";
  Open("我的笔记本", 1);
  // The sentence's source lesson is opened instead.
  EXPECT_EQ(app.state.note.NoteCurrentBook, "ruzi8000v");
  EXPECT_EQ(app.state.note.NoteLessonIndex, 2);
  EXPECT_EQ(player.Path(), Path("Sound/ruzi8000v/2.mp3").string());
  // Only the first 26 courses of the code table serve notebook sentences.
  EXPECT_EQ(app.downloads.DownLoadNoteIndex, "");
}

TEST_F(Loader, ReadsTheCourseResults) {
  WriteLesson("ruzi8000v", 1, "*");
  fs::create_directories(Path("SETTING/Results"));
  common::SaveTextDocument(Path("SETTING/Results/ruzi8000v.dat"), "^★1^☆2^☆3");
  Open("ruzi8000v", 1);
  ASSERT_EQ(form->List3.ListCount(), 2);
  EXPECT_EQ(form->List3.List(0), "★1");
  EXPECT_EQ(form->BookLessonCountLabel.Caption(), "2");
  // Whatever the first character is, it stands for the opening "^".
  common::SaveTextDocument(Path("SETTING/Results/ruzi8000v.dat"), "★☆1^☆2^");
  Open("ruzi8000v", 1);
  ASSERT_EQ(form->List3.ListCount(), 2);
  EXPECT_EQ(form->List3.List(0), "☆1");
}

TEST_F(Loader, DownloadListNamesAreBareFileNames) {
  // Headwords that are not bare names never reach the list; a course name
  // that is a path writes no course file.
  app.state.lesson.LessonIndex = 5;
  app.state.lesson.CurrentBook = "ruzi8000v";
  app.state.lesson.LessonText = "*^a$../../etc/x$$$$$^b$Apple$$$$$^c$apple$$$$$^d$x\\y$$$$$^#*";
  ASSERT_TRUE(app.downloads.nct());
  EXPECT_EQ(ReadDocument(Path("downloadfile.dat")), "|5.mp3|Apple.wav|apple.wav|");
  app.state.lesson.CurrentBook = "../other";
  app.state.lesson.LessonIndex = 6;
  EXPECT_FALSE(app.downloads.nct());
  // Neither file changes: the pair still names one course's files.
  EXPECT_EQ(ReadDocument(Path("downloadfile.dat")), "|5.mp3|Apple.wav|apple.wav|");
  EXPECT_EQ(ReadDocument(Path("downloadlesson.dat")), "ruzi8000v");
}

TEST_F(Loader, CourseCodes) {
  auto& d = app.downloads;
  app.state.lesson.CurrentBook = "英语四级听力真题";
  ASSERT_TRUE(d.DownLoadBook());
  EXPECT_EQ(d.DownLoadIndex, "yysjtlzt2");
  app.state.lesson.CurrentBook = "从abc到流利口语";  // not the row's spelling
  ASSERT_TRUE(d.DownLoadBook());
  EXPECT_EQ(d.DownLoadIndex, "");
  EXPECT_EQ(ReadDocument(Path("downloadindex.dat")), "");
  app.state.note.NoteCurrentBook = "英语四级听力真题";
  d.DownLoadNote();
  EXPECT_EQ(d.DownLoadNoteIndex, "yysjtlzt");
  EXPECT_EQ(downloads::DownloadLists::CodeOf("罗安德演讲", true), "");
  EXPECT_EQ(downloads::DownloadLists::CodeOf("[电影原声]肖申克的救赎"), "dyysxhkdjs");
}

}  // namespace
}  // namespace lesson_test
