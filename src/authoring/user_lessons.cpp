// A lesson of the learner's own courses kept in view while it grows
// (OpenPick) and its current sentence deleted (PickDel).

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/text.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"

namespace authoring {

namespace {

// Holds the voice off for its own life, also when what it guards fails.
class InputHold {
 public:
  explicit InputHold(Authoring& a) : a_(a) { a_.HoldInput(); }
  ~InputHold() { a_.ReleaseInput(); }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 private:
  Authoring& a_;
};

}  // namespace

void Authoring::HoldInput() { ++app_.state.speech.InputLoad; }

void Authoring::ReleaseInput() {
  if (app_.state.speech.InputLoad > 0) --app_.state.speech.InputLoad;
}

void Authoring::WholeTextReset() {
  auto& st = app_.state;
  // The key-sentence view gives way to the whole text.
  if (st.mode.ShowLessonMode == 1) app_.lesson.ShowAllSen();
  app_.lesson.ShowWholeText();
}

void Authoring::FullTextTab() { app_.modes.PlaceTabMarker(1); }

void Authoring::OpenPick() {
  auto& st = app_.state;
  auto& u = st.user;
  // 1. The learner's course nodes, found by their names.
  app_.catalogue.LoadPickNode();
  // 6 first: a course that is not one of the learner's, or has no node,
  // opens nothing.
  long node = 0;
  const std::string* names[] = {&u.NewBook1, &u.NewBook2, &u.NewBook3};
  const long nodes[] = {u.PickNode1, u.PickNode2, u.PickNode3};
  for (int k = 0; k < 3; ++k)
    if (*names[k] == u.PickBook && nodes[k] > 0) node = u.PickIndex + nodes[k];
  if (node <= 0 || u.PickIndex < 1 || u.PickIndex > catalogue::Catalogue::kUserCourseLessons) {
    Tell("“" + u.PickBook + "”不是自建课本，或在课程列表中找不到它，无法打开这一课。");
    return;
  }
  // The lesson opens in the whole window: the mini bar is left through its
  // own close first, which gives the window its state and place back.
  if (st.mode.ModeIndex == 12) app_.layout.MiniExit_Click();
  // 2 to 5.
  st.speech.NoteReadSen = true;
  WholeTextReset();
  if (form_ && form_->Picture7.Exists(23)) form_->Picture7[23].SetVisible(false);
  app_.playback.VoicePause();
  st.lesson.NodeIndex = node;
  // 7 to 9.
  st.lesson.CurrentSenIndex = 1;
  app_.catalogue.GetNodeLesson();
  if (st.mode.ModeIndex != 1) {
    st.mode.ModeIndex = 1;
    app_.modes.ModeSelect();
  }
  app_.catalogue.SelectNode(node);
  // 10. The reload speaks nothing of its own.
  {
    InputHold hold(*this);
    app_.lesson.LoadData();
  }
  // 11, 12. The new last sentence, played.
  st.sentence.f = st.lesson.AllSenCount;
  if (st.sentence.f >= 1) {
    app_.sentence.GoToSentence();
    app_.playback.SenPlayCommand_Click();
  }
  // 13 to 16.
  if (form_ && form_->WindowState() != ui::WindowState::kMinimized) app_.layout.FocusModeInput();
  app_.settings.SetDat();
  FullTextTab();
  app_.layout.ScrollRecallToSentence();
  app_.layout.AllSen();
}

void Authoring::PickDel() {
  auto& st = app_.state;
  auto& L = st.lesson;
  auto& u = st.user;
  // 1. The key view holds only the key sentences.
  if (st.mode.ShowLessonMode == 1) {
    Tell("请切换回“显示全文”模式再删除");
    return;
  }
  // Only the loaded lesson of one of the learner's own courses.
  const bool own =
      L.LoadedBook == u.NewBook1 || L.LoadedBook == u.NewBook2 || L.LoadedBook == u.NewBook3;
  const long f = st.sentence.f;
  if (!own || L.LoadedLessonIndex < 1 || f < 1 || f > L.AllSenCount) {
    Tell("当前课程不是自建课本中的课程，或没有句子，没有删除。");
    return;
  }
  if (L.AllSenCount > 1) {
    // 2. Every other record written back, then reloaded on the sentence
    // that follows, or on the new last one.
    const long place = app_.lesson.FullPlace(f);
    if (place < 1 || !app_.lesson.ReplaceRecords(place, 1, {})) {
      app_.lesson.TellSaveFailure("课文文件没有保存成功，句子没有删除。");
      return;
    }
    const long next = f == L.AllSenCount ? f - 1 : f;
    st.sentence.f = next;
    L.CurrentSenIndex = next;
    app_.lesson.LoadData();
  } else {
    // 3. The only sentence: the loaded lesson's own file goes, and nothing
    // that closes with the lesson writes it back.
    app_.lesson.LetGoOfLoadedLesson();
    if (!app_.lesson.DeleteLoadedLessonFile()) {
      Tell("课文文件无法删除，句子没有删除。");
      return;
    }
    WholeTextReset();
    app_.catalogue.OpenFirstLessonInFullText();
    FullTextTab();
    app_.catalogue.SelectNode(L.NodeIndex);
  }
  // 4.
  app_.playback.VoicePause();
  Tell("已将当前句从自建课本中删除");
}

}  // namespace authoring
