// The lesson preparation tools: the developer's edits of timed lessons
// (times, speakers, picture slots and courseware marks), the new-word mark
// of a selected headword, the word-sound copies and the phrase-region check.
// No control of the main window starts them. Each writes through the held
// records, by their place, never by replacing their text wherever it
// occurs.

#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/program_folder.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "editors/editors.h"
#include "lesson/format.h"
#include "platform/dialogs/dialogs.h"

namespace editors {

namespace {

constexpr const char* kSpeakerListFile = "SETTING\\SpeakerList.txt";

// The "dd" box of the tools: that text and an OK button.
void Done(app::App& app) {
  if (app.dialogs)
    app.dialogs->MessageBox("dd", platform::MsgButtons::kOk, platform::MsgIcon::kNone, "");
}

// The record with its last `run` "#" replaced by `with`, when it ends with
// at least that many; nullopt otherwise.
std::optional<std::string> ReplaceTail(const std::string& record, std::size_t run,
                                       std::string_view with) {
  std::size_t hashes = 0;
  while (hashes < record.size() && record[record.size() - 1 - hashes] == '#') ++hashes;
  if (hashes < run) return std::nullopt;
  return record.substr(0, record.size() - run) + std::string(with);
}

// A word that may stand as the bare file name of its sound.
bool IsBareFileName(const std::string& word) {
  return !word.empty() && word.find('\\') == std::string::npos && common::IsSafePathComponent(word);
}

}  // namespace

bool Editors::Rewrite(long sentence, const std::string& record) {
  if (!app_.lesson.SetRecord(sentence, record)) return false;
  return Save();
}

void Editors::dwi() {
  const long f = app_.state.sentence.f;
  const std::string r = app_.lesson.Record(f);
  if (lesson::SeparatorPos(r, 4) == std::string::npos) return;
  // The two fields' texts change places, in the unit the record holds.
  const std::string start(lesson::Field(r, lesson::field::StartTime));
  const std::string end(lesson::Field(r, lesson::field::EndTime));
  std::string changed = lesson::ReplaceField(r, lesson::field::StartTime, end);
  changed = lesson::ReplaceField(changed, lesson::field::EndTime, start);
  Rewrite(f, changed);
  app_.layout.FocusModeInput();
}

void Editors::csd() {
  auto& st = app_.state;
  const long n = st.lesson.AllSenCount;
  for (long i = n - 1; i >= 1; --i) {
    const std::string next(lesson::Field(app_.lesson.Record(i + 1), lesson::field::StartTime));
    app_.lesson.SetRecord(
        i, lesson::ReplaceField(app_.lesson.Record(i), lesson::field::EndTime, next));
  }
  if (n >= 1) {
    st.sentence.f = 1;
    app_.sentence.GoToSentence();
  }
  Save();
  Done(app_);
}

std::string Editors::SpeakerList() const {
  app::MainForm* f = app_.lesson.form();
  if (f && f->RichTextBox3.Exists(5)) return f->RichTextBox3[5].Text();
  // Without the main window's list box, the list file of the program folder.
  std::string list;
  if (const auto path = app_.folder.Resolve(kSpeakerListFile))
    common::LoadTextDocument(*path, list);
  return list;
}

void Editors::dwo() {
  auto& st = app_.state;
  const std::string list = SpeakerList();
  const long n = st.lesson.AllSenCount;
  // Sentence 3 takes the first name, and so on, until the names run out.
  std::size_t p = list.find('*');
  for (long s = 3; s <= n && p != std::string::npos; ++s) {
    const std::size_t q = list.find('*', p + 1);
    if (q == std::string::npos) break;
    const std::string name = CleanTyped(list.substr(p + 1, q - p - 1));
    app_.lesson.SetRecord(
        s, lesson::ReplaceField(app_.lesson.Record(s), lesson::field::SpeakerName, name));
    p = q;
  }
  // The walk ends on the last sentence, made current with its new name.
  if (n >= 3) {
    st.sentence.f = n;
    app_.sentence.GoToSentence();
  }
  Save();
  Done(app_);
}

void Editors::sdw() {
  const long f = app_.state.sentence.f;
  // The last sentence has no slot after it.
  if (f < 1 || f >= app_.state.lesson.AllSenCount) return;
  if (auto r = ReplaceTail(app_.lesson.Record(f), 14, "##{############")) Rewrite(f, *r);
  app_.layout.FocusModeInput();
}

void Editors::EnterLine() {
  const long f = app_.state.sentence.f;
  if (f >= 2 && f <= app_.state.lesson.AllSenCount)
    if (auto r = ReplaceTail(app_.lesson.Record(f - 1), 17, "###|##############"))
      Rewrite(f - 1, *r);
  app_.layout.FocusModeInput();
}

void Editors::dsr() {
  auto& st = app_.state;
  const long n = st.lesson.AllSenCount;
  for (long i = 1; i < n; ++i)
    if (auto r = ReplaceTail(app_.lesson.Record(i), 16, "##|##############"))
      app_.lesson.SetRecord(i, *r);
  // The walk ends on the last sentence, made current.
  if (n >= 1) {
    st.sentence.f = n;
    app_.sentence.GoToSentence();
  }
  Save();
  app_.layout.FocusModeInput();
  Done(app_);
}

void Editors::mck() {
  const long f = app_.state.sentence.f;
  Rewrite(f, common::Replace(app_.lesson.Record(f), "#############", "######}#######"));
  app_.layout.FocusModeInput();
}

void Editors::mbk() {
  const long f = app_.state.sentence.f;
  Rewrite(f, common::Replace(app_.lesson.Record(f), "######}#######", "######}}#######"));
  app_.layout.FocusModeInput();
}

void Editors::MarkNewWord(std::string_view selection) {
  const std::string w = common::Replace(common::Trim(std::string(selection)), " ", "");
  const std::string key = "$" + w + "$";
  for (long i = 1; i <= app_.state.lesson.AllSenCount; ++i) {
    const std::string r = app_.lesson.Record(i);
    const std::size_t at = r.find(key);
    if (at == std::string::npos) continue;
    Rewrite(i, r.substr(0, at + key.size()) + std::string(lesson::kNewWordMark) +
                   r.substr(at + key.size()));
    return;
  }
}

void Editors::vct() {
  // A blank item that opens a record is removed.
  for (long i = 1; i <= app_.state.lesson.AllSenCount; ++i) {
    const std::string r = app_.lesson.Record(i);
    if (r.starts_with("^ ^")) app_.lesson.SetRecord(i, r.substr(2));
  }
  Save();
}

void Editors::cnk() {
  auto& st = app_.state;
  app::MainForm* f = app_.lesson.form();
  if (!f) return;
  // The list is written back only when what it held could be read (or it
  // was not there yet): a list it could not read is never written over.
  std::string list;
  std::error_code ec;
  const auto listPath = app_.folder.Resolve(MissingMeaningList);
  const bool listRead =
      listPath && (!std::filesystem::exists(std::filesystem::symlink_status(*listPath, ec)) ||
                   common::LoadTextDocument(*listPath, list));
  for (long i = 1; i <= st.sentence.SenWordCount; ++i) {
    st.word.SenCurrentWord = i;
    st.word.SenWordPos = i;
    st.word.PickedWordIndex = i;
    app_.lesson.ReadWordRecord();
    st.word.CurrentWord = st.word.RecordHeadword;
    app_.lookup.FindCurrentWord();
    const std::string w = f->WordEnglishTextLabel.Caption();
    const std::string meaning = f->WordChineseTextLabel.Caption();
    if (IsBareFileName(w)) {
      const std::string sub = common::Left(w, 1) + "\\" + w + ".wav";
      const auto from = app_.folder.Resolve(DeveloperWordFolder + "\\" + sub);
      const auto to = app_.folder.Resolve("Word\\" + sub);
      if (from && to && std::filesystem::is_directory(to->parent_path(), ec))
        std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing,
                                   ec);
    }
    // A blank or a mark between words has no meaning to miss.
    if (meaning == "暂无解释" && !common::Trim(w).empty() &&
        list.find("\r\n" + w + "[") == std::string::npos)
      list += w + "[]" + st.lesson.CurrentBook + common::IntText(st.lesson.LessonIndex) + "课" +
              common::IntText(st.sentence.f) + "句\r\n";
  }
  // The buttons' click handlers run, whether or not the window is shown.
  if (f->SenNextCommand.Enabled())
    app_.playback.SenNextCommand_Click();
  else
    app_.playback.SenBegainCommand_Click();
  std::vector<common::FailedWrite> failed;
  if (listRead) {
    if (!common::SaveDocument(app_.folder, *listPath, list, failed) && app_.dialogs)
      app_.dialogs->Notice(common::SaveFailureNotice(
          "缺少解释的单词列表“" + MissingMeaningList + "”没有保存。", failed));
  } else if (app_.dialogs) {
    app_.dialogs->Notice("缺少解释的单词列表“" + MissingMeaningList + "”无法读取，没有写入。");
  }
}

void Editors::ExportWordSounds() {
  auto& st = app_.state;
  app::MainForm* f = app_.lesson.form();
  if (!f) return;
  std::error_code ec;
  const long passes = st.lesson.AllSenCount;
  for (long pass = 0; pass < passes; ++pass) {
    for (long i = 1; i <= st.sentence.SenWordCount; ++i) {
      st.word.SenCurrentWord = i;
      st.word.SenWordPos = i;
      st.word.PickedWordIndex = i;
      app_.lesson.ReadWordRecord();
      st.word.CurrentWord = st.word.RecordHeadword;
      app_.lookup.FindCurrentWord();
      const std::string w = f->WordEnglishTextLabel.Caption();
      if (IsBareFileName(w)) {
        const std::string sub = common::Left(w, 1) + "\\" + w + ".wav";
        const auto from = app_.folder.Resolve("Word\\" + sub);
        const auto to = app_.folder.Resolve("copy\\" + sub);
        if (from && to && std::filesystem::is_directory(to->parent_path(), ec))
          std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing,
                                     ec);
      }
      app_.lookup.WordPictureSet();
    }
    app_.playback.SenNextCommand_Click();
  }
}

void Editors::mwz() {
  app::MainForm* f = app_.lesson.form();
  if (!f || !app_.dialogs) return;
  for (int i = 1; i < f->AllWordTextLabel.UBound(); ++i) {
    const ui::Label* word = f->AllWordTextLabel.Get(i);
    const ui::Label* region = f->PictureClickLabel.Get(i);
    if (word && region && region->Visible() && word->Caption().find(' ') != std::string::npos)
      app_.dialogs->MessageBox(word->Caption(), platform::MsgButtons::kOk, platform::MsgIcon::kNone,
                               "");
  }
}

}  // namespace editors
