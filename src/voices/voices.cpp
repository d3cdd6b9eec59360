/*
 * Speaks English and Chinese text and runs the settings window of each voice, both built on one
 * shared base. Loading makes the voice, builds the form and applies the voice and rate saved in
 * the TM slots; later changes in the form are written back there. Nothing waits for speech to end:
 * 100 ms timers poll Done(), and when it turns true the reading is counted and control passes to
 * the playback or to the next sentence. A window need not be shown to speak, and without a desktop
 * the voice works from the slots alone.
 */
#include "voices/voices.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "platform/desktop/desktop.h"
#include "platform/windowing/window_system.h"
#include "sentence/pause_interval.h"
#include "ui/close_button.h"
#include "ui/screen_scaling.h"

namespace voices {

namespace {

// A slot read as a whole number; text that is no number gives 0, and a
// value far outside any list or rate stays far outside it.
int SlotNumber(const std::string& slot) {
  // The finite check comes first, as the clamp would let a NaN through, and the clamp precedes the
  // cast, since casting a double beyond the range of int is undefined. A value of 1e9 ends as
  // 1000000.
  const double v = common::Val(slot);
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(sentence::RoundHalfEven(std::clamp(v, -1e6, 1e6)));
}

// Loads element i of a caption array and shows it. The label sizes itself to its text, so callers
// give only the left and top; the returned reference lets them style it further.
ui::Label& PlaceCaption(ui::ControlArray<ui::Label>& labels, int i, const std::string& text,
                        ui::Twips left, ui::Twips top) {
  ui::Label& l = labels.Load(i);
  l.SetCaption(text);
  l.SetBackStyle(0);
  l.SetAutoSize(true);
  l.Move(left, top);
  l.SetVisible(true);
  return l;
}

}  // namespace

// ---- The windows ------------------------------------------------------------------

VoiceForm::VoiceForm(ui::Desktop& desktop, const std::string& name, const std::string& title,
                     ui::Twips height)
    : ui::Form(desktop, name),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      VoiceCB(Add<ui::ComboBox>("VoiceCB")),
      RateSldr(Add<ui::Slider>("RateSldr")),
      Text1(Add<ui::TextBox>("Text1")),
      Command3(Add<ui::CommandButton>("Command3")),
      Command4(Add<ui::CommandButton>("Command4")),
      Label3(Add<ui::Label>("Label3")),
      Command1(Add<ui::CommandButton>("Command1")) {
  SetCaption(title);
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 6450, height);
  const ui::Font plain{"新宋体", 9};
  SetFont(plain);
  // Element 0 is the pattern of the captions; the title is element 9.
  Label1[0].SetFont(plain);
  Label1[0].SetVisible(false);
  // Index 9 leaves the low numbers free for the derived windows, which use 1 to 3 and 1 to 4.
  ui::Label& t = PlaceCaption(Label1, 9, title, 420, 120);
  ui::Font bold = plain;
  bold.bold = true;
  t.SetFont(bold);
  t.SetForeColor(ui::kWhite);
  ui::PlaceCloseButton(ExitCommand, 5790);
  VoiceCB.SetStyle(2);  // a list only
  RateSldr.SetRange(-10, 10);
  RateSldr.SetSteps(1, 5);
  RateSldr.SetTickFrequency(1);
  Text1.SetMultiLine(true);
  Command3.SetCaption("朗读");
  Command4.SetCaption("确定");
  Label3.SetBackStyle(0);
  Label3.SetAutoSize(true);
  Label3.SetForeColor(ui::Rgb(0, 0, 128));
  Label3.SetMousePointer(ui::MousePointer::kHand);
  Label3.SetVisible(true);
  // The entry points of the main window lie outside what the window shows.
  Command1.Move(7200, 0, 375, 375);
  drag_.Attach(*this);
}

// The base constructor has already created and styled the shared controls, so what is left is to
// place them, fill in their texts and add what this window has of its own.
Form7::Form7(ui::Desktop& desktop)
    : VoiceForm(desktop, "Form7", "电子语音设置", 3990),
      Command2(Add<ui::CommandButton>("Command2")) {
  PlaceCaption(Label1, 1, "选择电子语音引擎：", 360, 600);
  VoiceCB.Move(360, 870, 5730, 315);
  PlaceCaption(Label1, 2, "朗读速度：", 360, 1350);
  RateSldr.Move(360, 1620, 5730, 435);
  PlaceCaption(Label1, 3, "朗读测试文本：", 360, 2160);
  Text1.Move(360, 2430, 4440, 930);
  Text1.SetFont(ui::Font{"Arial", 10.5});
  Text1.SetText("please input words here");
  Command3.Move(5010, 2430, 1080, 405);
  // The buttons line up with their neighbours: 5010 + 1080 = 6090 is the right edge of the voice
  // list (360 + 5730), and 2955 + 405 = 3360 is the bottom of the text box (2430 + 930).
  Command4.Move(5010, 2955, 1080, 405);
  Label3.SetCaption("下载高清电子语音引擎>>");
  Label3.Move(360, 3540);
  // The left edge at 7200 lies past the window's width of 6450, and the top at 480 clears
  // Command1, which ends at 375.
  Command2.Move(7200, 480, 375, 375);
}

Form16::Form16(ui::Desktop& desktop)
    : VoiceForm(desktop, "Form16", "中文朗读设置", 4020),
      Combo1(Add<ui::ComboBox>("Combo1")),
      Check1(Add<ui::CheckBox>("Check1")) {
  PlaceCaption(Label1, 1, "选择中文语音引擎（请选择带有\"Chinese\"或其他中文标识的引擎）：", 360,
               540);
  VoiceCB.Move(360, 810, 5730, 315);
  PlaceCaption(Label1, 2, "朗读速度：", 360, 1230);
  RateSldr.Move(360, 1470, 5730, 435);
  PlaceCaption(Label1, 3, "朗读次数：", 360, 2025);
  Combo1.SetStyle(2);
  Combo1.Move(1380, 1965, 780, 315);
  Check1.SetCaption("朗读时自动显示中文（中文关闭时）");
  Check1.Move(2400, 1965, 3690, 315);
  PlaceCaption(Label1, 4, "朗读测试文本：", 360, 2430);
  Text1.Move(360, 2700, 4440, 840);
  Text1.SetText("请在这里输入朗读测试文本\r\n");
  Command3.Move(5010, 2700, 1080, 375);
  Command4.Move(5010, 3165, 1080, 375);
  Label3.SetCaption("下载中文语音引擎>>");
  Label3.Move(360, 3645);
}

// ---- Both voices ----------------------------------------------------------------

VoiceWindow::VoiceWindow(app::App& app, std::string makeName, int voiceSlot, int rateSlot)
    : Make(std::move(makeName)), app_(app), voiceSlot_(voiceSlot), rateSlot_(rateSlot) {}

VoiceWindow::~VoiceWindow() = default;

// Works once, until Unload clears the flag. The flag is set before the voice is made, so a voice
// that could not be had is not tried again at each call; the rest of the class copes with an empty
// voice_.
void VoiceWindow::LoadWindow() {
  if (loaded_) return;
  loaded_ = true;
  if (Make) voice_ = Make();
  if (voice_) voice_->SetVolume(100);
  auto& tm = app_.state.slots.TM;
  // Read before the list's handler exists, because that handler overwrites this slot.
  const int index = SlotNumber(tm[voiceSlot_]);
  if (app_.desktop) {
    form_ = MakeForm(*app_.desktop);
    VoiceForm& w = *form_;
    if (std::optional<std::filesystem::path> p = app_.folder.Resolve("Bitmap\\face03.jpg"))
      w.SetPicture(p->string());
    // Scaled for the screen like every window, but loading never shows it:
    // it is loaded to speak, and only its menu item shows it.
    ui::ScaleWindowForScreen(w, static_cast<int>(app_.state.display.DPI), false);
    // Every change takes effect at once and lives on in the slots.
    w.VoiceCB.OnClick = [this] {
      const int i = form_->VoiceCB.ListIndex();
      // A negative index means nothing is selected; the slot then keeps its value.
      if (i < 0) return;
      if (voice_) voice_->SetVoiceIndex(i);
      app_.state.slots.TM[voiceSlot_] = common::IntText(i);
    };
    // A drag, a click on the track and the keys all move the rate.
    w.RateSldr.OnScroll = [this] {
      const int rate = form_->RateSldr.Value();
      if (voice_) voice_->SetRate(rate);
      // The slot gets the rate the voice reports after the change, not the one asked for; without
      // a voice it gets the slider's value.
      app_.state.slots.TM[rateSlot_] = common::IntText(voice_ ? voice_->Rate() : rate);
    };
    w.RateSldr.OnChange = w.RateSldr.OnScroll;
    w.Command3.OnClick = [this] {
      if (voice_) voice_->Speak(form_->Text1.Text());
    };
    w.Command4.OnClick = [this] { form_->Hide(); };
    w.ExitCommand.OnClick = [this] { form_->Hide(); };
    w.Label3.OnClick = [this] { OpenDownloadPage(); };
    // Entries go in the order of Voices(), so a position in the list is also the index
    // SetVoiceIndex takes.
    if (voice_)
      for (const platform::VoiceInfo& v : voice_->Voices()) w.VoiceCB.AddItem(v.description);
    // Selecting the entry makes the voice current and writes the slot back;
    // a position outside the list selects nothing and keeps the slot.
    w.VoiceCB.SetListIndex(index);
  } else if (voice_) {
    // Without a form there is no list whose selection would pass the index on, so it goes to the
    // voice directly.
    voice_->SetVoiceIndex(index);
  }
  // A rate outside -10..10 leaves the voice's own, which the slider shows.
  if (voice_) voice_->SetRate(SlotNumber(tm[rateSlot_]));
  if (form_ && voice_) form_->RateSldr.SetValue(voice_->Rate());
  // FillForm may rely on the form being there. AfterLoad runs in either case and has to check for
  // the window itself.
  if (form_) FillForm();
  AfterLoad();
}

// Drops the form and the voice but not the settings, which live in the slots, so the next load
// restores them. The mark that a failure was reported also stays.
void VoiceWindow::Unload() {
  if (form_) form_->Unload();
  form_.reset();
  voice_.reset();
  loaded_ = false;
}

void VoiceWindow::ShowSettings() {
  LoadWindow();
  // form_ is made only when app_.desktop is set, so the desktop is used below without another
  // check.
  if (!form_) return;
  if (app_.windows) {
    const ui::Size screen = app_.windows->ScreenSize();
    // Half of the space left over goes on each side: a window 6450 wide on a screen 15360 wide
    // starts at 4455.
    form_->Move((screen.width - form_->Width()) / 2, (screen.height - form_->Height()) / 2);
  }
  // Owned by the main window, as the other tool windows are: it stays
  // over the main window and goes with it.
  form_->SetOwner(app_.desktop->Find("Form1"));
  form_->Show();
}

// A missing voice counts as done, so a timer waiting for the end of speech fires on its next tick
// instead of polling forever.
bool VoiceWindow::Done() const { return !voice_ || voice_->State() == platform::SpeechState::Done; }

bool VoiceWindow::SpeakText(const std::string& text) {
  if (voice_ && voice_->Speak(text)) return true;
  ReportFailure();
  return false;
}

// Tells the learner once in the life of this object, so a lesson that keeps trying to speak does
// not raise a notice for each sentence.
void VoiceWindow::ReportFailure() {
  if (reported_) return;
  reported_ = true;
  if (!app_.dialogs) return;
  std::string name;
  if (voice_) {
    const std::vector<platform::VoiceInfo> list = voice_->Voices();
    const int i = voice_->VoiceIndex();
    // The name stays empty when the index lies outside the list, and the notice is then the same
    // as for no voice at all.
    if (i >= 0 && i < static_cast<int>(list.size()))
      name = list[static_cast<std::size_t>(i)].description;
  }
  if (name.empty()) {
    app_.dialogs->Notice("找不到可用的" + Kind() + "，无法朗读。请安装语音引擎后在“" +
                         SettingsItem() + "”中选择语音。");
  } else {
    app_.dialogs->Notice(Kind() + "“" + name + "”无法朗读。请在“" + SettingsItem() +
                         "”中选择其他语音。");
  }
}

// A web address goes to OpenUrl; anything else is resolved against the program's folder and opened
// only if it is a regular file. Whatever step fails, opened stays false and the notice names the
// address.
void VoiceWindow::OpenDownloadPage() {
  const std::string& address = DownloadPage;
  bool opened = false;
  if (app_.desktopServices) {
    if (platform::IsWebUrl(address)) {
      opened = app_.desktopServices->OpenUrl(address) == platform::OpenResult::Opened;
    } else if (std::optional<std::filesystem::path> page = app_.folder.Resolve(address)) {
      // With an error code the file check answers false on a failure instead of throwing.
      std::error_code ec;
      opened = std::filesystem::is_regular_file(*page, ec) &&
               app_.desktopServices->OpenPath(page->string()) == platform::OpenResult::Opened;
    }
  }
  if (!opened && app_.dialogs) app_.dialogs->Notice("无法打开下载页面“" + address + "”。");
}

// ---- English ----------------------------------------------------------------------

EnglishVoice::EnglishVoice(app::App& app)
    : VoiceWindow(app, "voices.english.Make", 2, 3),
      Timer1(app.scheduler),
      Timer2(app.scheduler),
      Timer3(app.scheduler) {
  DownloadPage = "https://github.com/espeak-ng/espeak-ng/releases";
  // Timer1 watches for the end of a word and Timer3 for the end of a sentence. Starting one kind
  // of reading switches the other's watch off, so an end is reported for the right kind.
  Timer1.SetInterval(100);
  Timer1.OnTimer = [this] {
    if (Done()) WordDone();
  };
  Timer2.SetInterval(100);
  Timer2.OnTimer = [this] {
    // TsRead is refreshed in both directions at each tick; no voice, or any state but Speaking,
    // gives 0.
    app_.state.speech.TsRead = voice_ && voice_->State() == platform::SpeechState::Speaking ? 1 : 0;
  };
  Timer3.SetInterval(100);
  Timer3.OnTimer = [this] {
    if (Done()) SentenceDone();
  };
}

// Keeps the address only, so the form must outlive its use here. Until this is called neither
// command speaks.
void EnglishVoice::Bind(app::MainForm& form) { main_ = &form; }

void EnglishVoice::Load() { LoadWindow(); }

void EnglishVoice::AfterLoad() {
  if (Form7* w = Window()) {
    w->Command1.OnClick = [this] { Command1_Click(); };
    w->Command2.OnClick = [this] { Command2_Click(); };
  }
  // Started with or without a window, since TsRead has to follow the voice in both cases.
  Timer2.SetEnabled(true);
}

void EnglishVoice::Unload() {
  // The watches live with the window; TsRead keeps its last value.
  for (ui::Timer* t : {&Timer1, &Timer2, &Timer3}) t->SetEnabled(false);
  // Must come after the timers are off: once voice_ is gone Done() is true, and a running Timer1
  // or Timer3 would report an end that never came.
  VoiceWindow::Unload();
}

void EnglishVoice::TsPause() {
  if (voice_) voice_->Pause();
}

// Acts only while a sentence is being watched, so a spoken word is left alone. With Timer3 off
// first, the broken-off sentence is neither counted nor followed by a pause.
void EnglishVoice::StopSentence() {
  if (!Timer3.Enabled()) return;
  Timer3.SetEnabled(false);
  if (voice_) voice_->Stop();
  app_.state.speech.TsRead = 0;
}

// While speech is under way the voice is paused and thrown away with its window, and Load makes a
// new one from the slots. An idle voice is used again as it is.
void EnglishVoice::SpeakSentence() {
  if (app_.state.speech.TsRead == 1) {
    TsPause();
    Unload();
  }
  Load();
  Command2_Click();
}

void EnglishVoice::SpeakWord(const std::string& word) {
  Load();
  if (SpeakText(word)) app_.state.speech.TsRead = 1;
  // Started even when speaking failed: with no voice Done() is true, so the playback still hears
  // that the word has ended and does not hang.
  Timer1.SetEnabled(true);
  Timer3.SetEnabled(false);
}

void EnglishVoice::Command1_Click() {
  if (main_) SpeakWord(main_->WordEnglishTextLabel.Caption());
}

void EnglishVoice::Command2_Click() {
  Load();
  Timer1.SetEnabled(false);
  const bool minimised = main_ && main_->WindowState() == ui::WindowState::kMinimized;
  // A sentence nobody hears is not read: no count, no pause, the reading
  // stops instead of racing on.
  if (minimised || !main_) {
    Timer3.SetEnabled(false);
    return;
  }
  // Unlike a word, a sentence that could not be spoken ends the watch, so it is not counted as
  // read.
  if (!SpeakText(main_->SenEnglishTextLabel.Caption())) {
    Timer3.SetEnabled(false);
    return;
  }
  app_.state.speech.TsRead = 1;
  Timer3.SetEnabled(true);
}

// Both timers go off before the playback is told, so a reading it starts from inside that call
// keeps its own watch.
void EnglishVoice::WordDone() {
  Timer1.SetEnabled(false);
  Timer3.SetEnabled(false);
  app_.playback.WordSoundEnded(playback::WordEnd::kVoice);
}

void EnglishVoice::SentenceDone() {
  Timer3.SetEnabled(false);
  Timer1.SetEnabled(false);
  auto& st = app_.state;
  ++st.sentence.CurrentReadCount;
  auto& p = app_.playback;
  ui::Timer* pause = nullptr;
  // Each mode listed has its own pause timer in the playback, which takes over from here; mode 4,
  // for example, starts Timer4. In other modes no timer starts, but the reading count and the
  // study record are still updated.
  switch (st.mode.ModeIndex) {
    case 2:
      pause = &p.Timer3;
      break;
    case 4:
      pause = &p.Timer4;
      break;
    case 1:
      pause = &p.Timer5;
      break;
    case 8:
      pause = &p.Timer6;
      break;
    case 7:
      pause = &p.Timer7;
      break;
    case 10:
      pause = &p.Timer9;
      break;
    case 11:
      pause = &p.Timer10;
      break;
    case 12:
      pause = &p.Timer12;
      break;
    case 6:
      pause = &p.Timer25_12;
      break;
    default:
      break;  // a spoken sentence starts no Chinese reading
  }
  if (pause) pause->SetEnabled(true);
  app_.study.SenStudyAdd();
}

std::unique_ptr<VoiceForm> EnglishVoice::MakeForm(ui::Desktop& desktop) {
  return std::make_unique<Form7>(desktop);
}

// ---- Chinese ----------------------------------------------------------------------

ChineseVoice::ChineseVoice(app::App& app)
    : VoiceWindow(app, "voices.chinese.Make", 11, 12),
      Timer1(app.scheduler),
      Timer4(app.scheduler) {
  DownloadPage = "https://github.com/espeak-ng/espeak-ng/blob/master/docs/languages.md";
  Timer1.SetInterval(100);
  // Switching Timer4 on while it runs keeps its second going.
  Timer1.OnTimer = [this] {
    if (Done()) Timer4.SetEnabled(true);
  };
  // AfterPause comes 1000 ms after Timer1 notices the end of speech, which itself takes up to 100
  // ms, so the gap between two readings is about 1 to 1.1 seconds.
  Timer4.SetInterval(1000);
  Timer4.OnTimer = [this] { AfterPause(); };
}

void ChineseVoice::Bind(app::MainForm& form) { main_ = &form; }

void ChineseVoice::Read() {
  Load();
  Command1_Click();
}

// Stops only the watches; speech already under way goes on until StopReading or Unload ends it.
void ChineseVoice::Silence() {
  Timer1.SetEnabled(false);
  Timer4.SetEnabled(false);
}

void ChineseVoice::StopReading() {
  // With neither timer running no reading is in progress, so a test text spoken from the settings
  // window is not cut off.
  if (!Timer1.Enabled() && !Timer4.Enabled()) return;
  Silence();
  if (voice_) voice_->Stop();
}

void ChineseVoice::Load() { LoadWindow(); }

void ChineseVoice::AfterLoad() {
  if (Form16* w = Window()) w->Command1.OnClick = [this] { Command1_Click(); };
}

void ChineseVoice::Unload() {
  // Needed before the voice goes, since Done() is true without one and Timer1 would start the
  // pause that leads to the next sentence.
  Silence();
  VoiceWindow::Unload();
}

void ChineseVoice::FillForm() {
  Form16& w = *Window();
  auto& tm = app_.state.slots.TM;
  w.Combo1.OnClick = [this] {
    const int i = Window()->Combo1.ListIndex();
    // Position 0 is the entry "1", so the slot holds the position plus one; the selection below
    // subtracts it again, and a slot of "3" selects position 2.
    if (i >= 0) app_.state.slots.TM[13] = common::IntText(i + 1);
  };
  // The box's value as the learner leaves it.
  w.Check1.OnClick = [this] {
    app_.state.slots.TM[23] = common::IntText(Window()->Check1.Value());
  };
  for (const char* n : {"1", "2", "3", "4", "5"}) w.Combo1.AddItem(n);
  // A count outside 1..5 selects nothing; the slot keeps it.
  w.Combo1.SetListIndex(SlotNumber(tm[13]) - 1);
  w.Check1.SetValue(tm[23] == "1" ? 1 : 0);
}

void ChineseVoice::SpeakChinese() {
  if (main_) SpeakText(main_->SenChineseLabel.Caption());
}

// Starts the count anew and speaks the first time; the repeats come from AfterPause. Without a
// voice the notice appears once, and the timers still carry the lesson on.
void ChineseVoice::Command1_Click() {
  Load();
  Timer1.SetEnabled(true);
  Timer4.SetEnabled(false);
  CurrentChineseReadCount = 0;
  SpeakChinese();
  // The box decides when there is a window, otherwise its slot does.
  const bool reveal = Window() ? Window()->Check1.Value() == 1 : app_.state.slots.TM[23] == "1";
  if (reveal) AutoShowChinese();
}

// Counts the reading just finished and repeats it until the slot's number is reached. With "3" the
// counts 1 and 2 speak again and 3 moves on, three readings in all; a slot that reads as 0 still
// gives one.
void ChineseVoice::AfterPause() {
  Timer4.SetEnabled(false);
  ++CurrentChineseReadCount;
  const auto& st = app_.state;
  if (static_cast<double>(CurrentChineseReadCount) < common::Val(st.slots.TM[13])) {
    SpeakChinese();
    return;
  }
  // Switched off before moving on, or its next tick would find the voice done and start Timer4
  // again. It also has to precede the calls below, which may begin a new reading.
  Timer1.SetEnabled(false);
  auto& p = app_.playback;
  switch (st.mode.ModeIndex) {
    case 2:
      p.SenAutoRead();
      break;
    case 12:
      p.MiniNextSen();
      break;
    case 1:
      p.AllNextSen();
      break;
    case 6:
      app_.words.WordNextSen();
      break;
    default:
      break;  // the learner moves on by hand
  }
}

std::unique_ptr<VoiceForm> ChineseVoice::MakeForm(ui::Desktop& desktop) {
  return std::make_unique<Form16>(desktop);
}

}  // namespace voices
