#include "downloader/download_window.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

#include "common/number.h"
#include "common/raised_flag.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "platform/dialogs/dialogs.h"
#include "platform/download/url_fetcher.h"

namespace downloader {

namespace {

const ui::Font kBold{"新宋体", 9, true};

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The first character of a UTF-8 text, whole.
std::string FirstCharacter(const std::string& s) {
  if (s.empty()) return {};
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t n = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 1;
  return s.substr(0, n);
}

// A name that may be fetched into a folder of the program folder: one path
// component with a name before its ending.
bool IsEntryName(const std::string& entry, std::string_view ending) {
  return entry.size() > ending.size() && EndsWith(entry, ending) &&
         common::IsSafePathComponent(entry);
}

// A folder of the voice-file store, as the course codes are: letters,
// digits, "-" and "_", so that no code can move the address elsewhere.
bool IsStoreFolderName(const std::string& code) {
  if (code.empty()) return false;
  for (const char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

// The status log is never shown; it keeps the latest reports only, so that
// a long list does not make every report copy a growing text.
constexpr std::size_t kLogLimit = 64 * 1024;

}  // namespace

DownLoadForm::DownLoadForm(ui::Desktop& desktop, const std::string& backgroundPicture,
                           const std::string& iconPicture)
    : ui::Form(desktop, "DownLoadForm"),
      Shape1(Add<ui::Shape>("Shape1")),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label4(Add<ui::Label>("Label4")),
      Label3(Add<ui::Label>("Label3")),
      pb(Add<ui::ProgressBar>("pb")),
      lblProgress(Add<ui::Label>("lblProgress")),
      Command12(Add<ui::CommandButton>("Command12")),
      cmdStart(Add<ui::CommandButton>("cmdStart")),
      cmdStop(Add<ui::CommandButton>("cmdStop")),
      txtStatusText(Add<ui::TextBox>("txtStatusText")) {
  SetCaption("空闲中");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  SetBackColor(0xF0F0F0);
  Move(0, 0, 5190, 1380);
  if (!backgroundPicture.empty()) SetPicture(backgroundPicture);
  Shape1.Move(30, 0, 5175, 1380);
  Shape1.SetBorderColor(0x808080);
  IconImage[0].SetVisible(false);
  IconImage.Load(7).Move(30, 15, 240, 240);
  IconImage[7].SetStretch(true);
  if (!iconPicture.empty()) IconImage[7].SetPicture(iconPicture);
  IconImage[7].SetVisible(true);
  for (ui::Label* l : {&Label4, &Label3, &lblProgress}) {
    l->SetFont(kBold);
    l->SetBackStyle(0);
    l->SetAutoSize(true);
  }
  Label4.SetForeColor(ui::kWhite);
  Label4.Move(315, 60);
  Label4.SetCaption("正在下载课文文件，请稍候...");
  Label3.Move(1020, 420);
  Label3.SetCaption("正在下载本课语音文件，请稍候...");
  pb.Move(195, 690, 4785, 225);
  pb.SetRange(0, 100);
  lblProgress.SetFont(ui::Font{"新宋体", 9, false});
  lblProgress.Move(2235, 1050);
  lblProgress.SetCaption("下载进度");
  Command12.Move(4800, 0, 315, 285);
  Command12.SetToolTipText("关闭");
  Command12.SetVisible(false);
  // Below the visible area: never seen, cmdStart's Enabled is the idle flag.
  cmdStart.SetCaption("开始下载");
  cmdStart.Move(195, 1500, 1200, 375);
  cmdStop.SetCaption("停止下载");
  cmdStop.Move(1500, 1500, 1200, 375);
  txtStatusText.SetMultiLine(true);
  txtStatusText.SetScrollBars(2);
  txtStatusText.Move(195, 2000, 4785, 1200);
  drag_.Attach(*this);
}

Downloader::Downloader(Services services, std::string baseUrl)
    : Timer1(services.scheduler),
      Timer4(services.scheduler),
      s_(services),
      base_url_(std::move(baseUrl)) {
  if (!base_url_.empty() && base_url_.back() != '/') base_url_ += '/';
  Timer1.SetInterval(10);
  Timer4.SetInterval(100);
  Timer1.OnTimer = [this] {
    Timer1.SetEnabled(false);
    Start();
  };
  Timer4.OnTimer = [this] {
    Timer4.SetEnabled(false);
    ncl();
  };
}

Downloader::~Downloader() {
  s_.scheduler.Cancel(again_);
  download_.reset();
  form_.reset();
}

std::string Downloader::HandOff() const {
  std::string list, course;
  if (auto f = s_.folder.Resolve(kListFile)) common::LoadTextDocument(*f, list);
  if (auto f = s_.folder.Resolve(kCourseFile)) common::LoadTextDocument(*f, course);
  return list + '\n' + course;
}

void Downloader::Load() {
  const auto picture = s_.folder.Resolve("Bitmap\\face01.jpg");
  const auto icon = s_.folder.Resolve("Bitmap\\ico1.gif");
  auto exists = [](const std::optional<std::filesystem::path>& p) {
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
  };
  form_ = std::make_unique<DownLoadForm>(s_.desktop, exists(picture) ? picture->string() : "",
                                         exists(icon) ? icon->string() : "");
  form_->cmdStart.OnClick = [this] { Start(); };
  form_->cmdStop.OnClick = [this] { Stop(); };
  form_->Command12.OnClick = [this] { form_->Hide(); };
  download_ = std::make_unique<FileDownload>(s_.fetcher, s_.scheduler);
  download_->MinimumSize = 100;
  download_->OnProgress = [this](long done, long max, long status, const std::string& text) {
    Progress(done, max, status, text);
  };
  download_->OnDone = [this](Outcome outcome) { Ended(outcome); };
  Idle();
  form_->cmdStop.SetEnabled(false);
  List.clear();
  Course.clear();
  Code.clear();
  if (auto f = s_.folder.Resolve(kListFile)) common::LoadTextDocument(*f, List);
  if (auto f = s_.folder.Resolve(kCourseFile)) common::LoadTextDocument(*f, Course);
  if (auto f = s_.folder.Resolve(kCodeFile)) common::LoadTextDocument(*f, Code);
}

void Downloader::Unload() {
  // Releasing the download object stops a transfer under way without an end.
  download_.reset();
  if (form_) form_->Unload();
  form_.reset();
}

void Downloader::Idle() {
  form_->cmdStart.SetEnabled(true);
  form_->cmdStop.SetEnabled(false);
  form_->SetCaption("空闲中");
  form_->lblProgress.SetCaption("下载进度");
}

Downloader::Entry Downloader::Prepare(const std::string& entry, bool first) {
  if (first && IsEntryName(entry, ".mp3")) {
    if (!common::IsSafePathComponent(Course) || !IsStoreFolderName(Code)) return Entry::kRefused;
    const auto dest = s_.folder.Resolve("Sound\\" + Course + "\\" + entry);
    if (!dest) return Entry::kRefused;
    m_sUrl = base_url_ + Code + "/" + common::PercentEncode(entry);
    m_sDestPath = *dest;
    return Entry::kFetch;
  }
  if (IsEntryName(entry, ".wav")) {
    const std::string first_char = FirstCharacter(entry);
    std::string l = first_char;
    if (l.size() == 1 && l[0] >= 'A' && l[0] <= 'Z') l[0] = static_cast<char>(l[0] - 'A' + 'a');
    const auto dest = s_.folder.Resolve("Word\\" + first_char + "\\" + entry);
    if (!dest) return Entry::kSkip;
    m_sUrl =
        base_url_ + "Word/" + common::PercentEncode(l + l) + "/" + common::PercentEncode(entry);
    m_sDestPath = *dest;
    return Entry::kFetch;
  }
  return Entry::kSkip;
}

void Downloader::ncl() {
  // A call that arrives while ncl runs (from a message box's event loop)
  // is not taken up: the run in progress goes on by itself.
  if (in_ncl_) return;
  common::RaisedFlag running(in_ncl_);

  s_.scheduler.Cancel(again_);
  again_ = 0;
  if (!form_) Load();
  if (m_lListPos == 0) run_of_ = List + '\n' + Course;

  // The next entry whose name may be fetched; others are passed over.
  // An entry counts only once its closing "|" is there.
  std::string entry;
  bool found = false;
  while (true) {
    const std::size_t pos = static_cast<std::size_t>(m_lListPos);
    if (pos >= List.size()) break;
    const bool first = pos == 0;
    const std::size_t begin = first && List[0] == '|' ? 1 : pos;
    const std::size_t end = List.find('|', begin);
    if (end == std::string::npos) break;
    entry = List.substr(begin, end - begin);
    m_lListPos = static_cast<long>(end + 1);
    const Entry e = Prepare(entry, first);
    if (e == Entry::kRefused) {
      // The lesson's sound cannot come: no request, and no "done" either.
      EndRun(kFailedMessage);
      return;
    }
    if (e == Entry::kFetch) {
      found = true;
      break;
    }
  }
  if (!found) {
    EndRun(kDoneMessage);
    return;
  }
  entry_ = entry;
  // A transfer still under way is dropped with the window.
  if (form_ && !form_->cmdStart.Enabled()) Unload();
  if (!form_) Load();
  if (!shown_once_) {
    form_->Move((s_.screen.width - form_->Width()) / 2, (s_.screen.height - form_->Height()) / 2);
    shown_once_ = true;
  }
  form_->Show();
  if (EndsWith(entry_, ".mp3")) {
    form_->Label3.SetCaption("正在下载课文语音文件，请稍候...");
    form_->pb.SetValue(0);
  }
  Timer1.SetEnabled(true);
}

void Downloader::Start() {
  if (!form_ || !download_) return;
  form_->pb.SetValue(0);
  form_->cmdStart.SetEnabled(false);
  form_->cmdStop.SetEnabled(true);
  form_->SetCaption("下载中……");
  if (EndsWith(entry_, ".mp3"))
    form_->Label3.SetCaption("正在下载课文语音文件：" + entry_ + "，请稍候...");
  else
    form_->Label3.SetCaption("正在下载单词语音文件：" + entry_);
  // This is the folder's only downloader: a temporary file beside the
  // target is what a killed run left.
  std::error_code ec;
  for (const auto& stale : FileDownload::TemporariesOf(m_sDestPath))
    std::filesystem::remove(stale, ec);
  if (!download_->StartDownloading(m_sUrl, m_sDestPath)) Ended(Outcome::kFailed);
}

void Downloader::Stop() {
  if (!form_ || !download_) return;
  Idle();
  download_->AbortDownloading();
}

void Downloader::Progress(long done, long max, long, const std::string& text) {
  if (!form_) return;
  const std::int64_t percent =
      max == 0 ? 0 : static_cast<std::int64_t>(done) * 100 / static_cast<std::int64_t>(max);
  if (percent >= 0 && percent <= 100) form_->pb.SetValue(static_cast<double>(percent));
  form_->lblProgress.SetCaption(EndsWith(entry_, ".mp3")
                                    ? "已下载" + common::IntText(static_cast<long>(percent)) + "%"
                                    : std::string("已下载100%"));
  std::string log = form_->txtStatusText.Text();
  if (log.size() > kLogLimit) log.erase(0, log.size() - kLogLimit / 2);
  log += text + "\r\n";
  form_->txtStatusText.SetText(log);
  form_->txtStatusText.SetSelStart(static_cast<int>(log.size()));
}

void Downloader::Ended(Outcome outcome) {
  // A word sound too short to be one is passed over; the lesson's sound is
  // what the program waits for, so its run fails.
  if (outcome == Outcome::kFailed ||
      (outcome == Outcome::kTooSmall && EndsWith(entry_, ".mp3"))) {
    EndRun(kFailedMessage);
    return;
  }
  Timer4.SetEnabled(true);
  if (form_) Idle();
}

void Downloader::EndRun(const char* message) {
  Timer1.SetEnabled(false);
  Timer4.SetEnabled(false);
  if (form_) form_->Hide();
  s_.dialogs.MessageBox(message, platform::MsgButtons::kOk, platform::MsgIcon::kInformation,
                        platform::kNoticeTitle);
  Unload();
  // Every run starts at the first entry. A lesson handed off while this run
  // went on is fetched next, and so is the same list once more when a
  // downloader started meanwhile asked for it; otherwise nothing is left to do.
  m_lListPos = 0;
  const bool asked = TakeRunRequest(s_.folder.Root());
  if (HandOff() != run_of_ || asked) {
    again_ = s_.scheduler.ScheduleIn(100, [this] {
      again_ = 0;
      ncl();
    });
    return;
  }
  if (OnIdle) OnIdle();
}

bool Downloader::TakeRunRequest(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::remove(folder / kRunRequestFile, ec);
}

bool Downloader::RequestAnotherRun(const std::filesystem::path& folder) {
  const int fd = ::open((folder / kRunRequestFile).c_str(),
                        O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace downloader
