// The lesson media: which file a lesson plays, opening it, the message for a
// missing video and the hand-off of a missing lesson sound to the downloader.

#include <filesystem>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/store.h"
#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"

namespace lesson {

namespace {

constexpr std::string_view kFixedVideoCourses[] = {
    "走遍美国", "纵横美国", "英语900句视频版", "[电影]阿甘正传", "傲慢与偏见", "实用英语情景会话"};

bool BeginsWithFriends(std::string_view course) {
  return common::Left(course, 3) == "老友记";
}

// The downloader program beside the executable.
constexpr const char* kDownloader = "Zelk_DownLoad.exe";

}  // namespace

std::string LessonStore::MediaFileFor(const std::string& course, long k) const {
  if (course == "我的笔记本") return {};
  const std::string folder = "Sound\\" + course + "\\";
  if (BeginsWithFriends(course)) {
    const long m = (k % 3 == 0) ? k / 3 : k / 3 + 1;
    return folder + common::IntText(m) + ".wmv";
  }
  bool video = common::Right(course, 4) == "册视频版";
  for (std::string_view name : kFixedVideoCourses) video = video || course == name;
  // The film titles: the same list the video-course test searches.
  if (!video && IsVideoCourse(course, k) && course != "365天口语大全") video = true;
  if (course == "365天口语大全") video = k < 297 && k % 2 == 0;
  return folder + common::IntText(k) + (video ? ".wmv" : ".mp3");
}

std::string LessonStore::MediaPathFor(const std::string& course, long k) const {
  const std::string rel = MediaFileFor(course, k);
  if (rel.empty()) return {};
  const auto path = app_.folder.Resolve(rel);
  return path ? path->string() : std::string();
}

void LessonStore::OpenMedia() {
  auto& st = app_.state;
  auto& L = st.lesson;
  const long k = L.LessonIndex;
  // The wait for a downloaded sound follows only the lesson it was started
  // for: every load ends it, and the hand-off below starts it again when
  // this lesson's sound is missing too.
  app_.playback.Timer25_30.SetEnabled(false);
  Log("VoiceSet");
  app_.playback.VoiceSet();
  const std::string rel = MediaFileFor(L.CurrentBook, k);
  if (rel != missing_sound_told_) missing_sound_told_.clear();  // another lesson
  if (L.CurrentBook == "我的笔记本") return;
  L.GetCurrentPath = MediaPathFor(L.CurrentBook, k);
  const bool exists = app_.folder.Exists(rel);
  const bool video = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".wmv") == 0;
  const bool daily = L.CurrentBook == "365天口语大全";
  auto missing_video = [&] {
    const std::string title = steps.NodeText ? steps.NodeText(L.NodeIndex) : std::string();
    Notice("当前课程“" + L.CurrentBook + " " + title +
           "”没有安装语音文件，请下载并安装本课程的真人语音包，安装后即可使用真人语音朗读。");
  };
  if (daily) {
    if (k > 1 && !exists) missing_video();
    Log("VoiceOpen");
    app_.playback.VoiceOpen();
    return;
  }
  Log("VoiceOpen");
  app_.playback.VoiceOpen();
  if (video) {
    if (k > 1 && !exists) missing_video();
    return;
  }
  if (!exists && L.CurrentBook.find("自建") == std::string::npos) HandOffMissingSound(rel);
}

bool LessonStore::HasDownloader() const {
  const auto program = app_.folder.Resolve(kDownloader);
  std::error_code ec;
  return program && std::filesystem::is_regular_file(*program, ec);
}

void LessonStore::HandOffMissingSound(const std::string& sound) {
  auto& L = app_.state.lesson;
  auto& slots = app_.state.slots;
  Log("HandOff");
  // The lists are written for whoever fetches the files; only a downloader
  // that is there, with lists naming this lesson's course, fetches anything.
  Log("nct");
  const bool listed = app_.downloads.nct();
  if (!listed || !HasDownloader()) {
    // Nothing will fetch the sound: say so once for this lesson, and watch
    // for nothing.
    if (missing_sound_told_ != sound) {
      const std::string title = steps.NodeText ? steps.NodeText(L.NodeIndex) : std::string();
      Notice("当前课程“" + L.CurrentBook + " " + title + "”的语音文件“" + sound +
             "”不存在，课文将无法朗读。请安装本课程的语音文件后再使用真人语音朗读。");
      missing_sound_told_ = sound;
    }
    return;
  }
  if (slots.TM[18] == "0" || slots.TM[18].empty()) {
    Notice(
        "注意：软件需要自动下载当前课程必需的MP3语音文件，如果有安全软件出现提示，请允许本软件进行下载，"
        "否则课文将无法朗读。如果不能下载或朗读，请将软件关闭后重新运行。");
    slots.TM[18] = "1";
  }
  Log("Timer25_30");
  app_.playback.Timer25_30.SetEnabled(true);
  StartDownloader();
}

void LessonStore::StartDownloader() {
  if (!launcher) return;
  // One downloader at a time: a running one reads the new lists itself.
  if (DownloaderId > 0 && launcher->Running(DownloaderId)) return;
  DownloaderId = 0;
  const auto program = app_.folder.Resolve(kDownloader);
  if (!program || !HasDownloader()) return;
  Log("StartDownloader");
  DownloaderId = launcher->Start(*program, {});
}

}  // namespace lesson
