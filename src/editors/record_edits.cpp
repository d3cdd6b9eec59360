// The record edits of the main window's menus: merging the current sentence
// with a neighbour, deleting it, splitting a phrase item into its words and
// the sentence views' new-word toggle.

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "editors/editors.h"
#include "editors/tokenizer.h"
#include "lesson/format.h"
#include "lookup/notebook.h"
#include "menus/form2.h"

namespace editors {

namespace {
constexpr const char* kMerged = "句子合并完成！";
}  // namespace

// Replaces records f and f + 1 by one merged record and stays on f: at sentence 3 of 10, records 3
// and 4 become the new 3. The last sentence has no successor, so the call returns silently.
void Editors::NextSaveAdd() {
  auto& st = app_.state;
  const long f = st.sentence.f;
  if (f < 1 || f >= st.lesson.AllSenCount || RefusedInKeyView("合并")) return;
  const auto merged = lesson::MergeRecords(app_.lesson.Record(f), app_.lesson.Record(f + 1),
                                           st.lesson.CurrentBook == lookup::kNotebookCourse);
  if (!merged) return Tell("这两个句子来自不同的课文，不能合并。");
  if (!app_.lesson.ReplaceRecords(f, 2, {*merged})) return TellNotSaved();
  Reload(f);
  Tell(kMerged);
}

// The mirror of NextSaveAdd: at sentence 5, records 4 and 5 become the new 4, which is then
// current. Sentence 1 has nothing before it and returns silently.
void Editors::LastSaveAdd() {
  auto& st = app_.state;
  const long f = st.sentence.f;
  if (f <= 1 || f > st.lesson.AllSenCount || RefusedInKeyView("合并")) return;
  const auto merged = lesson::MergeRecords(app_.lesson.Record(f - 1), app_.lesson.Record(f),
                                           st.lesson.CurrentBook == lookup::kNotebookCourse);
  if (!merged) return Tell("这两个句子来自不同的课文，不能合并。");
  if (!app_.lesson.ReplaceRecords(f - 1, 2, {*merged})) return TellNotSaved();
  Reload(f - 1);
  Tell(kMerged);
}

void Editors::SenDel() {
  auto& st = app_.state;
  app::MainForm* form = app_.lesson.form();
  const long f = st.sentence.f;
  if (!form || f < 1 || f > st.lesson.AllSenCount || RefusedInKeyView("删除")) return;
  if (st.lesson.AllSenCount > 1) {
    if (!app_.lesson.ReplaceRecords(f, 1, {})) return TellNotSaved();
    // The test holds only while AllSenCount is the count from before the deletion. Deleting 10 of
    // 10 moves to 9; deleting 4 of 10 stays on 4, which is now the former 5.
    st.sentence.f = f == st.lesson.AllSenCount ? f - 1 : f;
    Reload(st.sentence.f);
  } else {
    // The file of the lesson that is loaded, whatever the tree points at;
    // nothing that closes with the lesson writes it back.
    app_.lesson.LetGoOfLoadedLesson();
    if (!app_.lesson.DeleteLoadedLessonFile()) return Tell("课文文件无法删除，句子没有删除。");
    app_.lesson.ShowWholeText();
    // With its only sentence deleted the lesson has nothing left to show, so the state moves to
    // node 2, mode 1 and sentence 1. The tab marker and the tree selection are set to the same
    // numbers at the end.
    st.lesson.NodeIndex = 2;
    app_.catalogue.GetNodeLesson();
    st.mode.ModeIndex = 1;
    Reload(1);
    app_.layout.FocusModeInput();
    app_.settings.SetDat();
    app_.modes.PlaceTabMarker(1);
    app_.catalogue.SelectNode(2);
  }
  app_.playback.VoicePause();
  Tell("已将当前句从本课删除");
}

// Replaces one phrase item of the current record by an item for each part, with separator items
// between them. The phrase comes from the label at CurrentWriteIndex; a missing label gives an
// empty phrase, which is refused below.
void Editors::CutWord() {
  auto& st = app_.state;
  app::MainForm* form = app_.lesson.form();
  if (!form) return;
  const long f = st.sentence.f;
  const long n = st.word.CurrentWriteIndex;
  const ui::Label* label = form->SenWordLabel.Get(static_cast<int>(n));
  const std::string phrase = label ? label->Caption() : std::string();
  // A hyphen wins over a blank: "x-ray machine" is cut at the hyphen into "x" and "ray machine".
  const char sep = phrase.find('-') != std::string::npos   ? '-'
                   : phrase.find(' ') != std::string::npos ? ' '
                                                           : '\0';
  // The phrase's own item of the record, by its place.
  const std::string record = app_.lesson.Record(f);
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  // The range test must come before the indexing, as n counts from 1. Comparing the item's display
  // text with the label makes sure that the item replaced is the one the learner sees.
  const bool found = sep != '\0' && n >= 1 && n <= static_cast<long>(items.size()) &&
                     lesson::IsWordItem(items[static_cast<std::size_t>(n - 1)]) &&
                     lesson::ItemDisplayText(items[static_cast<std::size_t>(n - 1)]) == phrase;
  if (!found) return Tell("当前单词不是可以拆分的词组，课文没有改变。");
  const std::string_view item = items[static_cast<std::size_t>(n - 1)];
  // The parts: before the first separator, up to the second, and the rest.
  const std::size_t one = phrase.find(sep);
  // At most three parts result, and the last keeps any further separators: "ice cream" gives two,
  // "as well as possible" gives "as", "well" and "as possible".
  const std::size_t two = phrase.find(sep, one + 1);
  std::vector<std::string> parts{phrase.substr(0, one)};
  if (two == std::string::npos) {
    parts.push_back(phrase.substr(one + 1));
  } else {
    parts.push_back(phrase.substr(one + 1, two - one - 1));
    parts.push_back(phrase.substr(two + 1));
  }
  // Each part gets its own headword from the dictionary.
  std::string replaced;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    // The separator becomes an item of its own, so a phrase of two parts turns into three items
    // and those after it move up two places.
    if (k > 0) replaced += std::string("^") + sep + "^";
    replaced += lesson::MakeWordItem(parts[k], FindHeadword(app_.lookup.dictionary, parts[k]));
  }
  // The item is a view into record, so the pointer difference is its offset there. Searching for
  // the text instead could hit an earlier, equal phrase.
  const std::size_t at = static_cast<std::size_t>(item.data() - record.data());
  const std::string changed = record.substr(0, at) + replaced + record.substr(at + item.size());
  if (!app_.lesson.SetRecord(f, changed)) return;
  if (!app_.lesson.SaveData()) {
    // Puts the old record back, so that the held lesson does not keep a split that was not saved.
    app_.lesson.SetRecord(f, record);
    return TellNotSaved();
  }
  Reload(f);
  app_.playback.VoicePause();
  Tell("词组拆分完毕");
}

// Looks up the record's headword before splitting. CutWord itself reads CurrentWriteIndex and not
// CurrentWord.
void Editors::CutListSet() {
  auto& w = app_.state.word;
  w.CurrentWord = w.RecordHeadword;
  app_.lookup.FindCurrentWord();
  app_.lookup.WordPictureSet();
  if (app_.lesson.steps.UpdateWordNavButtons) app_.lesson.steps.UpdateWordNavButtons();
  CutWord();
}

// Toggles the new-word mark of the item at SenWordPos, which counts from 1 over all items of the
// record, then recolours its labels and reloads the word list. Does nothing unless SenSetWord is
// set.
void Editors::SetSenKeyWord() {
  auto& st = app_.state;
  app::MainForm* form = app_.lesson.form();
  if (!form || !st.keys.SenSetWord) return;
  const long f = st.sentence.f;
  const long n = st.word.SenWordPos;
  const std::string record = app_.lesson.Record(f);
  const auto items = lesson::TokenItems(lesson::Field(record, lesson::field::EnglishTokens));
  if (n < 1 || n > static_cast<long>(items.size())) return;
  const std::string_view item = items[static_cast<std::size_t>(n - 1)];
  // The mark is read from the record's item, not from a colour; only a
  // "◆" there is taken away.
  const std::string toggled = lesson::ToggleNewWordMark(item);
  // An item that the toggle leaves as it was needs no write or repaint.
  if (toggled == item) return;
  const std::size_t at = static_cast<std::size_t>(item.data() - record.data());
  const std::string changed = record.substr(0, at) + toggled + record.substr(at + item.size());
  if (!app_.lesson.SetRecord(f, changed)) return;
  const bool marked = lesson::Subfield(toggled, 2).starts_with(lesson::kNewWordMark);
  const ui::Color colour = static_cast<ui::Color>(st.view.WordColor);
  // The word can have a label in each of two arrays, and either may be absent. An unmarked word
  // takes the colour of element 0 of its own array. In the second array the index is offset: base
  // 40 and item 3 give label 43.
  if (ui::Label* l = form->SenWordLabel.Get(static_cast<int>(st.word.CurrentWriteIndex)))
    l->SetForeColor(marked ? colour : form->SenWordLabel[0].ForeColor());
  if (ui::Label* l =
          form->AllWordTextLabel.Get(static_cast<int>(app_.sentence.SentenceLabelBase + n)))
    l->SetForeColor(marked ? colour : form->AllWordTextLabel[0].ForeColor());
  Save();
  app_.reading.list.LoadWordList();
  app_.reading.list.ListMode();
  st.word.ListHoverIndex = 0;
}

}  // namespace editors
