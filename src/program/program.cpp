#include "program/program.h"

#include <optional>
#include <utility>

#include "fonts/fonts.h"
#include "menus/colours.h"
#include "menus/mode_options.h"
#include "menus/settings_icons.h"
#include "menus/ordering_menus.h"
#include "menus/show_hide.h"
#include "platform/windowing/window_system.h"

namespace program {

namespace {

// The reads that run while the main window is made: the dictionary, which
// the load's first look-up would otherwise wait for. None on a folder that
// another program holds.
ui::Desktop& BeginReads(app::App& app, ui::Desktop& desktop, bool ours) {
  if (ours) app.lookup.PrepareDictionary();
  return desktop;
}

}  // namespace

Program::Program(const std::filesystem::path& folder, const Services& s)
    : folderLock_(folder),
      app(folder, s.scheduler),
      form1(BeginReads(app, s.desktop, folderLock_.Ours())),
      start(app, form1, s.clock),
      writingMenus(app),
      windows_(s.windows) {
  app.desktop = &s.desktop;
  app.dialogs = &s.dialogs;
  app.windows = &s.windows;
  app.sounds = &s.sounds;
  app.desktopServices = &s.desktopServices;

  // The screen size in pixels decides the page zoom of a first start.
  app.settings.screenPixels = [&w = s.windows] {
    const ui::Size size = w.ScreenSize();
    const int dpi = w.ScreenDpi() > 0 ? w.ScreenDpi() : 96;
    if (size.width <= 0 || size.height <= 0) return std::optional<std::pair<long, long>>{};
    return std::make_optional(std::make_pair(static_cast<long>(size.width * dpi / 1440 + 0.5),
                                             static_cast<long>(size.height * dpi / 1440 + 0.5)));
  };

  // Sound: both engines, each with its sentence and word player.
  app.playback.LessonPlayer = &s.lessonPlayer;
  app.playback.WordPlayer = &s.wordPlayer;
  app.playback.MMControl2 = &s.lessonDevice;
  app.playback.MMControl3 = &s.wordDevice;
  // The media-player window holds the sentence player; without the
  // component there is no such window and the backup engine serves.
  app.video.MediaComponent = [player = &s.lessonPlayer, ok = s.mediaPlayerAvailable] {
    return ok ? player : nullptr;
  };
  app.english.Make = s.makeEnglishVoice;
  app.chinese.Make = s.makeChineseVoice;

  app.recorder.MakeCaptureDevice = s.makeCapture;
  app.recorder.MakeSequencer = s.makeSequencer;
  app.recorder.store = &s.settingsStore;
  app.recorder.files = &s.files;
  app.recorder.clock = &s.clock;
  app.recorder.dateFormat = s.dateFormat;
  app.readAfter.MMControl1 = &s.recorderDevice;
  app.lesson.launcher = &s.launcher;
  app.layout.windows = &s.windows;

  // The main window's controls to every subsystem, the course tree and
  // the menus.
  app.BindMainForm(form1);
  catalogue::Controls tree;
  tree.Form1 = &form1;
  tree.TreeView1 = &form1.TreeView1;
  tree.Option3 = app.playback.Option3;
  tree.Image5_0 = &form1.Image5[0];
  tree.SenBegainCommand = &form1.SenBegainCommand;
  if (form1.WriteCommand.Exists(0)) tree.WriteCommand0 = &form1.WriteCommand[0];
  if (form1.BackModeCommand.Exists(0)) tree.BackModeCommand0 = &form1.BackModeCommand[0];
  tree.VideoModePicture = &form1.VideoModePicture;
  tree.Picture7_17 = form1.Picture7.Get(17);
  // Video mode: the preview above the tree, the last-sentence tip by the
  // video panel's first-sentence button.
  tree.Picture6 = &form1.Picture6;
  tree.Label1_51 = form1.Label1.Get(51);
  tree.Picture7_15 = form1.Picture7.Get(15);
  tree.Label1_131 = form1.Label1.Get(131);
  tree.VideoBegainCommand = &form1.VideoBegainCommand;
  tree.Picture4 = &form1.Picture4;
  // Sentence views: the last-sentence buttons of their panels.
  tree.WriteModeCommand3 = form1.WriteModeCommand.Get(3);
  tree.OrderModeCommand0 = form1.OrderModeCommand.Get(0);
  tree.WordBegainCommand = &form1.WordBegainCommand;
  tree.VoiceModeCommand0 = &form1.VoiceModeCommand[0];
  app.catalogue.Bind(tree);
  app.catalogue.BindMenus(app.form2());
  app.playback.BindMenus(app.form2());
  app.readAfter.BindMenus(app.form2());
  // Window layout: the mini bar's commands of the menu window.
  app.layout.BindMenus();
  // Statistics and results
  app.statisticsPage.BindMenus(app.form2());
  app.results.BindMenus(app.form2());

  // Window layout: the Chinese covers follow every new sentence.
  app.sentence.SetChineseLabel = [&l = app.layout] { l.SetChineseLabel(); };

  // Video mode: the relayout's steps of the video.
  app.layout.calls.VideoSizeZoom = [&v = app.video] { v.VideoSizeZoom(); };
  app.layout.calls.SetPos = [&v = app.video] { v.SetPos(); };
  app.layout.calls.ShowSubtitles = [&v = app.video] { v.ShowSubtitles(); };
  // Video mode: the results panel and the catalogue let the player window's
  // visibility be decided again 100 ms later.
  app.results.calls.StartTimer8 = [&v = app.video] { v.Timer8.SetEnabled(true); };
  // Video: the courseware icons of the page view, placed by the lesson load.
  app.lesson.steps.vdm = [&v = app.video] { v.vdm(); };
  app.video.BindMenus(app.form2());

  // Help: the tools menu's tutorials, the label commands that open them, and
  // their windows in the exit's closing order.
  app.help.BindMenus(app.form2());
  app.modes.calls.ShowPhoneticsChart = [&h = app.help] { h.ShowPhoneticsChart(); };
  app.modes.calls.WordHelp = [&h = app.help] { h.WordHelp(); };
  start.RegisterClosing("Form19", [&h = app.help] { h.CloseChart(); });
  start.RegisterClosing("Form5", [&h = app.help] { h.CloseGrammar(); });
  start.RegisterClosing("Form11", [&h = app.help] { h.CloseViewer(); });
  // Word look-up
  app.lookup.BindMenus(app.form2());
  // Settings menus: the background themes, the cover, key-sentence and
  // word-mark colours.
  menus::BindColourMenus(app, form1, app.form2());
  // Settings menus: the show/hide items of the views' lines and the
  // listen-and-pick style.
  menus::BindShowHideMenus(app, form1, app.form2());
  // Settings menus: the modes' own options. The tools under "辅助功能" are
  // their owners' items: "语音调整" lesson authoring's, "音标教程" and
  // "语法教程" the help windows'.
  menus::BindModeOptionMenus(app, app.form2());
  // Word ordering, listen and pick, word browsing: the ordering menu's
  // items, the listen-and-pick reset and help line, entering word browse
  // and showing its word.
  menus::BindOrderingMenus(app, app.form2());
  app.sentence.ClickModeRest = [&l = app.listenPick] { l.ClickModeRest(); };
  app.lesson.steps.ClickText = [&l = app.listenPick] { l.ClickText(); };
  app.modes.calls.IntoRecord = [&b = app.wordBrowse] { b.IntoRecord(); };
  app.words.WordView = [&b = app.wordBrowse] { b.WordView(); };
  app.modes.calls.WordChineseSet = [&b = app.wordBrowse] { b.WordChineseSet(); };
  // Full text, recall and the lesson word list: their menu commands.
  app.reading.BindMenus(app.form2());
  // Fonts: the full-text, sentence-view, mini-bar and subtitle font menus.
  fonts::BindFontMenus(app, form1, app.form2());
  app.modes.calls.HideWordPicture = [&a = app] { a.lookup.HideWordPicture(); };
  app.modes.calls.HideWordTip = [&a = app] { a.lookup.HideWordTip(); };
  // The full text's word clicks and long press look their word up.
  app.reading.calls.FindCurrentWord = [&a = app] { a.lookup.FindCurrentWord(); };
  app.reading.calls.WordPictureSet = [&a = app] { a.lookup.WordPictureSet(); };
  app.reading.calls.ShowWordPicture = [&f = form1] { f.WordPicture.SetVisible(true); };
  // Shift+click in the full text: the sentence into the chosen notebook, or
  // out of the open one.
  app.reading.calls.SetNote = [&a = app] { a.lookup.notebooks.SetNote(); };
  app.reading.calls.ToDel = [&a = app] { a.lookup.notebooks.ToDel(); };
  // The Chinese voice shows the Chinese it reads in the reading views.
  app.chinese.AutoShowChinese = [&a = app] { a.reading.AutoShowChinese(); };
  // Sentence views: the relayout re-wraps the current sentence's rows.
  app.layout.calls.WrapSentenceWords = [this] { app.sentence.WrapSentenceWords(); };

  // Sentence editors: the menu commands, the loader's add-sentence window
  // for a learner's lesson without a file, the sentence views' new-word
  // toggle, and the windows in the exit's closing order.
  app.editors.BindMenus(app.form2());
  app.lesson.steps.ShowAddSentenceWindow = [&e = app.editors] { e.ShowAddSentenceWindow(); };
  app.reading.calls.SetSenKeyWord = [&e = app.editors] { e.SetSenKeyWord(); };
  start.RegisterClosing("Form8", [&e = app.editors] { e.CloseForm8(); });
  start.RegisterClosing("Form12", [&e = app.editors] { e.CloseForm12(); });
  start.RegisterClosing("Form13", [&e = app.editors] { e.CloseForm13(); });
  // Lesson authoring: the time panel's menu item and the windows in the
  // exit's closing order.
  app.authoring.BindMenus(app.form2());
  start.RegisterClosing("Form10", [&a = app.authoring] { a.CloseForm10(); });
  start.RegisterClosing("Form14", [&a = app.authoring] { a.CloseForm14(); });
  // Real-voice timing window: its device and the main window it follows;
  // the exit closes it before the main window (its save needs the
  // sentences), so its place in the closing order finds it closed.
  app.timing.MMControl1 = &s.timingDevice;
  app.timing.Bind(form1);
  start.RegisterClosing("Form9", [&t = app.timing] { t.CloseForExit(); });
  // Word dictations: the hint panel for the mode switch, the word-order
  // dictation for every new sentence, the results panel's redo and the
  // press-and-hold buttons' steps.
  app.modes.calls.StartAutoHints = [&h = app.hints] { h.Timer20.SetEnabled(true); };
  app.modes.calls.ResetHintPanel = [&a = app] {
    a.hints.Hide();
    a.hints.ResetWidthAndRows();
    a.state.word.wnt = 0;
  };
  app.modes.calls.HintPanelShown = [&h = app.hints] { return h.Shown(); };
  app.modes.calls.SetCueStart = [&h = app.hints] { h.SetCueStart(); };
  app.sentence.FindNextWrite = [&d = app.dictation] { d.FindNextWriteForNewSentence(); };
  app.sentence.SetWritePicture = [&d = app.dictation] { d.SetWritePicture(); };
  app.results.calls.WriteToRest = [&d = app.dictation] { d.WriteToRest(); };
  auto& holds = app.modes.Holds.steps;
  holds.WriteCueMode = [&d = app.dictation] { d.WriteCueMode(); };
  holds.WriteCueClick = [&d = app.dictation](int button) { d.WriteCueClick(button); };
  holds.WritWordNext = [&d = app.dictation] { d.WritWordNext(); };
  holds.WritWordBack = [&d = app.dictation] { d.WritWordBack(); };
  holds.ReturnWrite = [&d = app.dictation] { d.ReturnWrite(); };
  holds.SetShowEnglish = [&h = app.hints] { h.SetShowEnglish(); };
  app.hints.WriteCueOrder();
  // Settings menus of the writing exercises.
  writingMenus.Bind(form1, app.form2());
  // Current word, word fill-in and the exercise keys.
  {
    auto& words = app.words;
    auto& fill = app.fillIn;
    auto& m = app.modes.calls;
    app.lesson.steps.UpdateWordNavButtons = [&words] { words.UpdateWordNavButtons(); };
    app.lesson.steps.StartTimer18 = [&t = app.panelClicks.Timer18] { t.SetEnabled(true); };
    app.layout.calls.SetCue = [&words] { words.SetCue(); };
    m.IntoWordMode = [&fill] { fill.IntoWordMode(); };
    m.SetCurrentNext = [&words] { words.SetCurrentNext(); };
    m.PreviousWord = [&f = form1, &words] {
      if (f.Command5.Enabled()) words.PreviousNewWord();
    };
    m.NextWord = [&f = form1, &words] {
      if (f.Command1.Enabled())
        words.NextNewWord();
      else if (f.Command6.Enabled())
        words.Command6_Click();
    };
    // Home goes to the first new word of the lesson; it never leaves it.
    m.FirstNewWord = [&f = form1, &words] {
      if (f.Command6.Enabled()) words.WordFrist();
    };
    m.WordReadSen = [&fill] { fill.WordReadSen(); };
    m.ExerciseKey = [&k = app.exerciseKeys](int key) { k.Key(key); };
    m.AfterKeyRules = [&k = app.exerciseKeys, &st = app.state] { k.AfterKeyRules(st.keys.LastKeyDown); };
    // The keys' steps of the hint panel, free spelling and the sentence
    // dictation.
    auto& k = app.exerciseKeys.steps;
    auto& h = app.hints;
    k.SetCueChineseLabel = [&h] { h.SetCueChineseLabel(); };
    k.SetCueFristLabel = [&h] { h.SetCueFristLabel(); };
    k.SetWordReadLabel = [&h] { h.SetWordReadLabel(); };
    k.SetCuePronLabel = [&h] { h.SetCuePronLabel(); };
    k.SetCueWordTextLabel = [&h] { h.SetCueWordTextLabel(); };
    k.SetCueWidth = [&h] { h.SetCueWidth(); };
    k.PlaceHintPanel = [&h] { h.PlaceHintPanel(); };
    k.ChargeHint = [&h] { h.ChargeHint(); };
    k.SetClickLabelHints = [&h] { h.SetClickLabelHints(); };
    k.SetBackLabel = [&h] { h.SetBackLabel(); };
    auto& fs = app.freeSpelling;
    k.BackToRest = [&fs] { fs.BackToRest(); };
    k.OrderPointBack = [&fs] { fs.OrderPointBack(); };
    k.OrderPointNext = [&fs] { fs.OrderPointNext(); };
    auto& sd = app.sentenceDictation;
    k.CueEnglishCommand = [&sd] { sd.CueEnglishCommand_Click(); };
    k.CueChineseCommand = [&sd] { sd.CueChineseCommand_Click(); };
    app.calls.SetReloadCover = [&f = form1](bool on) {
      if (ui::PictureBox* cover = f.Picture7.Get(14)) {
        cover->SetVisible(on);
        if (on) cover->ZOrder(0);
      }
    };
  }
}

void Program::Start() {
  if (!HoldsFolder()) return;
  start.Form1_Load(windows_.ScreenDpi(), windows_.WorkArea());
}

}  // namespace program
