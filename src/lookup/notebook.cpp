/*
 * Copies the current sentence into one of ten notebook lesson files, removes sentences from the
 * loaded notebook, renames notebooks and opens the one imports go to. The menu items run through
 * ImportOrRemove, which picks the direction from the current course. An import reads the notebook
 * file, adds a record and saves the text itself, while a removal goes through the lesson store
 * that holds the loaded records. Imports and OpenTarget follow NoteBookIndex; a rename follows
 * renaming_, fixed when its panel opens. The panels need form_, so Bind or BindButtons has to run
 * before they can show.
 */
#include "lookup/notebook.h"

#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/caret_list.h"
#include "common/number.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sounds/interface_sounds.h"
#include "results/results.h"
#include "ui/step.h"

namespace lookup {

namespace {

// The error_code overload keeps a failing query from throwing; it then reads as false, as an empty
// optional does.
bool Exists(const std::optional<std::filesystem::path>& p) {
  std::error_code ec;
  return p && std::filesystem::exists(*p, ec);
}

// k counts from 0 and the name from 1, so k = 0 gives "第1笔记本".
std::string BuiltInName(int k) { return "第" + common::IntText(k + 1) + "笔记本"; }

}  // namespace

std::string AppendNotebookRecord(std::string_view notebook_text, std::string_view record) {
  // The notebook's sentences as the lesson reader finds them, and one more.
  std::vector<std::string> records;
  // Text made of blanks alone is not cut at all, so the result then holds just the new record.
  if (notebook_text.find_first_not_of(" \t\r\n") != std::string_view::npos)
    for (std::string_view r : lesson::CutRecords(notebook_text)) records.emplace_back(r);
  records.emplace_back(record);
  return lesson::JoinRecords(records);
}

// The items are copied into strings, so the result may outlive the text behind `list`.
std::vector<std::string> NameListItems(std::string_view list) {
  std::vector<std::string> items;
  for (std::string_view item : common::CaretItems(list)) items.emplace_back(item);
  return items;
}

// With a list that reads as the two items a and b, and k = 3, the loop adds "第3笔记本" and "第4笔记本",
// the latter gives way to the name, and the result is "^a^b^第3笔记本^name^".
std::string RenameInNameList(std::string_view list, int k, std::string_view name) {
  std::vector<std::string> items = NameListItems(list);
  // Must come before the index is cast to size_t: a negative k would turn into a huge position.
  if (k < 0 || k >= 10) return std::string(list);
  while (static_cast<int>(items.size()) <= k)
    items.push_back(BuiltInName(static_cast<int>(items.size())));
  // A "^" left in the name would split the item in two and shift the names after it to other
  // notebooks.
  items[static_cast<std::size_t>(k)] = common::CaretItemText(name);
  if (items.size() > 10) items.resize(10);
  std::string out = "^";
  for (const std::string& item : items) out += item + "^";
  return out;
}

void Notebooks::BindButtons(app::MainForm& form) {
  form_ = &form;
  // `on` skips a button the form does not have. It captures by reference but is used up within
  // this method; the stored actions hold `this`, so this object has to outlive them.
  auto on = [&](int i, std::function<void()> action) {
    if (ui::CommandButton* b = form.Command12.Get(i)) b->OnClick = std::move(action);
  };
  auto closeConfirmation = [this] {
    if (ui::PictureBox* p = form_->Picture7.Get(23)) p->SetVisible(false);
    app_.layout.FocusModeInput();
  };
  on(9, closeConfirmation);
  on(10, closeConfirmation);
  on(11, [this] { OpenTarget(); });
  on(34, [this] { RenameOk(); });
  on(35, [this] { HideRename(); });
  on(36, [this] { HideRename(); });
}

void Notebooks::BindMenus(menus::Form2& m) {
  for (ui::MenuItem* item : m.Group("CurrentNoteIndex")) {
    // The index is taken now and captured by value, so the handler does not depend on the loop's
    // item.
    const int i = item->Index();
    item->OnClick = [this, i] { CurrentNoteIndex_Click(i); };
  }
  m.Item("ToNote").OnClick = [this] { ImportOrRemove(); };
  m.Item("WebListWord", 4).OnClick = [this] { ImportOrRemove(); };
}

long Notebooks::Target() const {
  const long n = app_.state.note.NoteBookIndex;
  return n >= 1 && n <= 10 ? n : 1;
}

// n is not checked against 1 to 10 here: SetNote passes Target(), which keeps that range, and
// ToDel the loaded lesson's index. The result may be empty, which both test before going on.
std::optional<std::filesystem::path> Notebooks::File(long n) const {
  return app_.folder.Resolve("Book\\" + std::string(kNotebookCourse) + "\\" + common::IntText(n) +
                             ".dat");
}

// Without dialogs the text is dropped and the caller goes on as usual.
void Notebooks::Notice(const std::string& text) {
  if (app_.dialogs) app_.dialogs->Notice(text);
}

// Every step that can refuse comes before ShowConfirmation, so the panel and the sound appear only
// after SaveDocument has reported success.
bool Notebooks::SetNote() {
  auto& st = app_.state;
  const long f = st.sentence.f;
  // Sentences count from 1, so an f of 0 means there is nothing to copy.
  if (f < 1 || f > st.lesson.AllSenCount) return false;
  const std::string record = app_.lesson.Record(f);
  if (record.empty()) return false;
  const std::string n =
      lesson::MakeNoteRecord(record, st.lesson.CurrentBook, common::IntText(st.lesson.LessonIndex));
  const std::optional<std::filesystem::path> file = File(Target());
  if (!file) return false;
  // The notebook as it is on disk now: a file that is there but cannot be
  // read is never written over.
  std::string text = "*";
  // Three outcomes: without a file the text stays "*" and the append starts from that, a readable
  // file replaces it, and an unreadable one ends the import.
  if (Exists(file) && !common::LoadTextDocument(*file, text)) {
    Notice("笔记本文件无法读取，当前句没有导入。");
    return false;
  }
  std::vector<common::FailedWrite> failed;
  // The whole notebook is written again, not just the new record; `failed` gathers the writes that
  // the notice reports.
  if (!common::SaveDocument(app_.folder, *file, AppendNotebookRecord(text, n), failed)) {
    Notice(common::SaveFailureNotice("笔记本文件无法保存，当前句没有导入。", failed));
    return false;
  }
  ShowConfirmation();
  app_.playback.VoicePause();
  // The sentence is stored by now, so a missing player or sound file does not change the result.
  if (app_.sounds) {
    if (auto wav = app_.folder.Resolve("SETTING\\Sound\\Reg.wav")) app_.sounds->Play(wav->string());
  }
  return true;
}

void Notebooks::ShowConfirmation() {
  if (!form_) return;
  ui::PictureBox* panel = form_->Picture7.Get(23);
  if (!panel) return;
  const double d = app_.state.display.DpiRatio;
  // Each size is cut to a whole number and halved before the subtraction: 10001 and 4001 give 5000
  // - 2000 = 3000.
  auto half = [](ui::Twips v) { return static_cast<long>(v) / 2; };
  panel->ZOrder(0);
  // Only the horizontal place is shifted. With a centred left of 3000 and a DpiRatio of 1 the
  // panel stands at 3760.
  panel->Move(760 * d + (half(form_->Width()) - half(panel->Width())),
              half(form_->Height()) - half(panel->Height()));
  panel->SetVisible(true);
}

void Notebooks::ImportOrRemove() {
  auto& st = app_.state;
  // The current course decides the direction; ToDel then also requires that the notebook is the
  // lesson loaded.
  if (st.lesson.CurrentBook != kNotebookCourse) {
    SetNote();
  } else if (st.mode.ShowLessonMode == 1) {
    // Told here because ToDel returns without a word in this mode.
    Notice("请切换回“显示全文”模式再删除");
  } else {
    ToDel();
  }
}

void Notebooks::ToDel() {
  auto& st = app_.state;
  auto& L = st.lesson;
  // Only the notebook that is loaded, with every sentence shown.
  if (L.LoadedBook != kNotebookCourse || L.CurrentBook != kNotebookCourse ||
      st.mode.ShowLessonMode == 1)
    return;
  const long f = st.sentence.f;
  if (f < 1 || f > L.AllSenCount) return;
  const long notebook = L.LoadedLessonIndex;
  if (!File(notebook)) return;
  // Through the lesson store, as every edit of the loaded lesson: a note
  // still being typed goes into the records first, and nothing written
  // afterwards brings the removed sentence or the deleted file back.
  if (L.AllSenCount > 1) {
    // f numbers the sentence in the view, while ReplaceRecords wants its place in the whole
    // lesson. A place below 1 is handled like a failed save.
    const long place = app_.lesson.FullPlace(f);
    if (place < 1 || !app_.lesson.ReplaceRecords(place, 1, {})) {
      app_.lesson.TellSaveFailure("笔记本文件无法保存，当前句没有删除。");
      return;
    }
    app_.catalogue.GetNodeLesson();
    // This needs AllSenCount as it was before the removal. Of 5 sentences, removing the 5th moves
    // to 4, while removing the 2nd stays at 2, which is now the sentence that followed.
    st.sentence.f = f == L.AllSenCount ? f - 1 : f;
    L.CurrentSenIndex = st.sentence.f;
    app_.lesson.LoadData();
  } else {
    app_.lesson.LetGoOfLoadedLesson();
    if (!app_.lesson.DeleteLoadedLessonFile()) {
      Notice("笔记本文件无法删除，当前句没有删除。");
      return;
    }
    app_.catalogue.OpenFirstLessonInFullText();
    PlaceTabMarkersOnTheFullText();
    // L refers to the live state, so NodeIndex is read here as OpenFirstLessonInFullText left it,
    // not as it was for the notebook.
    app_.catalogue.SelectNode(L.NodeIndex);
  }
  // Reached from both branches only when the removal succeeded; the failures have returned above.
  app_.playback.VoicePause();
  Notice("已将当前句从笔记本中删除（快捷键：Shift+鼠标点击句子）");
}

void Notebooks::PlaceTabMarkersOnTheFullText() {
  if (!form_) return;
  const double d = app_.state.display.DpiRatio;
  app_.modes.PlaceTabMarker(1);
  if (const ui::Image* tab = form_->TabImage.Get(1);
      tab && form_->ModeShape.Exists(18) && form_->ModeShape.Exists(27)) {
    // Both offsets scale with DpiRatio. For a tab at 1000 and a ratio of 1 the markers stand at
    // 970 and 985; at a ratio of 2 they stand at 940 and 970.
    form_->ModeShape[18].SetLeft(tab->Left() - 30 * d);
    form_->ModeShape[27].SetLeft(form_->ModeShape[18].Left() + 15 * d);
  }
}

void Notebooks::CurrentNoteIndex_Click(int i) {
  if (i < 0 || i > 9) return;
  app_.state.note.NoteBookIndex = i + 1;
  // Setting every item from the comparison also unchecks the one chosen before.
  for (ui::MenuItem* item : app_.form2().Group("CurrentNoteIndex"))
    item->SetChecked(item->Index() == i);
}

void Notebooks::ShowRename() {
  if (!form_) return;
  ui::PictureBox* panel = form_->Picture7.Get(53);
  ui::TextBox* box = form_->Text1.Get(9);
  if (!panel || !box) return;
  // The panel takes the place of Picture7(20) whether or not that one is visible; without it, it
  // is centred on the form.
  if (const ui::PictureBox* at = form_->Picture7.Get(20)) {
    panel->Move(at->Left(), at->Top());
  } else {
    panel->Move(form_->Width() / 2 - panel->Width() / 2, form_->Height() / 2 - panel->Height() / 2);
  }
  panel->ZOrder(0);
  panel->SetVisible(true);
  // The text goes in before the box opens for typing, so that selecting all covers it.
  box->SetText(form_->Label1.Exists(1) ? form_->Label1[1].Caption() : std::string());
  // The name typed anew replaces the old one.
  box->OpenForTyping(ui::TextBox::Caret::kSelectAll);
  // The notebook loaded now is the one the name is for, whatever opens
  // while the panel stays up.
  const auto& L = app_.state.lesson;
  // Zero marks a panel opened without a notebook loaded; RenameOk then gets k = -1 and only closes
  // the panel.
  renaming_ = L.LoadedBook == kNotebookCourse && L.CurrentBook == kNotebookCourse &&
                      L.LoadedLessonIndex >= 1 && L.LoadedLessonIndex <= 10
                  ? L.LoadedLessonIndex
                  : 0;
}

void Notebooks::HideRename() {
  renaming_ = 0;
  if (form_ && form_->Picture7.Exists(53)) form_->Picture7[53].SetVisible(false);
}

// The name list is saved first, and the results file, tree, titles and menu change only after that
// succeeds. Until then a failure returns with the panel still up and renaming_ kept, so the
// learner can try again.
void Notebooks::RenameOk() {
  if (!form_) return;
  auto& L = app_.state.lesson;
  const long notebook = renaming_;
  const int k = static_cast<int>(notebook) - 1;
  ui::TextBox* box = form_->Text1.Get(9);
  if (!box || k < 0 || k > 9) {
    HideRename();
    return;
  }
  // A blank name (common::BlankItemText) would leave a blank row in the
  // course tree; the panel stays for another.
  if (common::BlankItemText(box->Text())) {
    Notice("笔记本名称不能为空。");
    return;
  }
  const auto listFile =
      app_.folder.Resolve("SETTING\\BookList\\" + std::string(kNotebookCourse) + ".dat");
  std::string list;
  // A missing list is no error: `list` stays empty and RenameInNameList fills in the built-in
  // names before k.
  if (!listFile || (Exists(listFile) && !common::LoadTextDocument(*listFile, list))) {
    Notice("笔记本名称列表无法读取，没有重命名。");
    return;
  }
  const std::string updated = RenameInNameList(list, k, box->Text());
  // Read back from the new list, so the other places show the name as stored, not as typed.
  const std::string name = NameListItems(updated)[static_cast<std::size_t>(k)];
  std::vector<common::FailedWrite> failed;
  if (!common::SaveDocument(app_.folder, *listFile, updated, failed)) {
    Notice(common::SaveFailureNotice("笔记本名称列表无法保存，没有重命名。", failed));
    return;
  }
  // The results file names the lesson too: its item keeps its mark.
  const auto resultsFile =
      app_.folder.Resolve("SETTING\\Results\\" + std::string(kNotebookCourse) + ".dat");
  std::string results;
  // A results file that is missing or unreadable is passed over, since the rename itself is
  // already saved.
  if (Exists(resultsFile) && common::LoadTextDocument(*resultsFile, results)) {
    const auto items = results::ResultItems(results);
    if (k < static_cast<int>(items.size())) {
      const std::string_view item = items[static_cast<std::size_t>(k)];
      std::string mark;
      // An item that starts with neither mark keeps an empty `mark` and becomes the bare name.
      for (std::string_view m : {results::kDone, results::kNotDone})
        if (item.substr(0, m.size()) == m) mark = std::string(m);
      // The items are views into `results`, so the pointer difference is the item's offset and the
      // rest of the file stays as it was. The replacement can invalidate those views, which is why
      // `mark` is a copy and no item is read afterwards.
      const std::size_t at = static_cast<std::size_t>(item.data() - results.data());
      results.replace(at, item.size(), mark + name);
      if (!common::SaveDocument(app_.folder, *resultsFile, results, failed))
        Notice(common::SaveFailureNotice("成绩列表文件无法保存，其中的笔记本名称没有修改。", failed));
    }
  }
  const long node = app_.catalogue.FindLessonNode(std::string(kNotebookCourse), notebook);
  if (ui::TreeNode* item = node > 0 ? form_->TreeView1.Node(static_cast<int>(node)) : nullptr)
    item->SetText(name);
  const bool open = L.LoadedBook == kNotebookCourse && L.LoadedLessonIndex == notebook;
  // The lesson title, the results title the dictation marks by, and the
  // other panels' titles, as a new load of the notebook would show them.
  if (open)
    for (int i : {13, 7, 1, 45})
      if (form_->Label1.Exists(i)) form_->Label1[i].SetCaption(name);
  app_.form2().Item("CurrentNoteIndex", k).SetCaption(name);
  HideRename();
}

void Notebooks::OpenTarget() {
  if (!form_) return;
  auto& st = app_.state;
  const long node = app_.catalogue.FindLessonNode(std::string(kNotebookCourse), Target());
  // Without a node in the tree nothing has been changed yet, and the confirmation stays up.
  if (node == 0) return;
  st.speech.NoteReadSen = true;
  if (ui::PictureBox* p = form_->Picture7.Get(23)) p->SetVisible(false);
  app_.playback.VoicePause();
  // GetNodeLesson is passed no argument, so the chosen node has to be in the state before the
  // call.
  st.lesson.NodeIndex = node;
  app_.catalogue.GetNodeLesson();
  st.lesson.CurrentSenIndex = 1;
  st.mode.ModeIndex = 1;
  app_.catalogue.SelectNode(node);
  app_.lesson.LoadWholeText();
  app_.layout.FocusModeInput();
  app_.settings.SetDat();
  // The sentence appended last, the one just imported, plays; it plays
  // from its own lesson's sound, which the sentence change opens, and the
  // end detector stops it at its end.
  st.sentence.f = static_cast<long>(common::Val(form_->SenCountLabel.Caption()));
  app_.sentence.GoToSentence();
  app_.playback.SenPlayCommand_Click();
  app_.layout.ScrollRecallToSentence();
  app_.layout.AllSen();
  PlaceTabMarkersOnTheFullText();
}

}  // namespace lookup
