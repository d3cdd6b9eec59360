#pragma once
// The current sentence: which record is current, its times, its word labels
// in the sentence-level views, where its items start in the full text, the
// navigation buttons by its place in the lesson and the pause of every mode
// after it.

#include <string>
#include <string_view>

#include "common/hook.h"
#include "ui/timer.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace sentence {

// The cover of a Chinese line: one "■" per character, the full-width
// "。", "，", "！" and "？" kept where they are.
std::string ChineseCover(std::string_view chinese);

// The masked model of an English sentence for the whole-sentence
// dictation: each letter "a" to "z" in either case shown as "_", every
// other character kept.
std::string MaskedModel(std::string_view english);

class Sentence {
 public:
  explicit Sentence(app::App& app);
  Sentence(const Sentence&) = delete;
  Sentence& operator=(const Sentence&) = delete;

  // Takes the main window's controls and the pointer rules of the
  // last-sentence tips.
  void Bind(app::MainForm& form);

  // Makes sentence f current in every view: an f outside the lesson becomes
  // 1 (an empty lesson has none: f = 0), CurrentSenIndex = f, S1..S4 from
  // the record, the per-sentence state reset, the video strip's progress,
  // the recall marker, the time boxes, SentenceLabelBase, the media of a
  // notebook sentence's source, the word labels, the note box, the
  // navigation buttons and the pause timers; a silenced media player is
  // raised to full volume. Never plays; of the timers it starts only the
  // delayed tip and look-up-word actions. Another sentence made current in
  // place of the one shown first leaves that one (Playback::LeaveSentence):
  // nothing of it plays on under the new one, except while the video mode
  // plays on through the sentences.
  void GoToSentence();
  // The word rows of sentence f in every word-by-word view: one label per
  // token of field 0, the sentence-study row wrapped at its panel's margin
  // and copied into the exercise views, each copy dressed for its exercise
  // (words masked, drawn invisible or left as empty slots), one ordering
  // tile per word, the subtitle row, the markers after the last word;
  // SenWordCount, SenLetterWordCount and SubtitleRowWidth. Elements of a
  // longer earlier sentence are hidden.
  void BuildSentenceWords();
  // Every word row hidden and the counts 0: no sentence.
  void ClearSentenceWords();
  // The finished rows moved to the panels' present widths: positions only
  // (captions, colours and visibility stay), with the underlines, the tiles,
  // the markers, the dictation's answer box and, in the word dictation and
  // listen-and-pick, the hint panel under its word. The first element
  // missing ends it.
  void WrapSentenceWords();
  // Every mode panel as for a fresh sentence, in two runs around the
  // Chinese lines: the done panels and tips hidden, the answer boxes empty,
  // A-B repeat and the read-after buttons idle (a recording under way is
  // stopped), the first-sentence substitutes and last-sentence buttons, the
  // key-sentence mark and the time boxes; then the last-sentence tips.
  void ResetViewsBeforeChinese();
  void ResetViewsAfterChinese();
  // The Chinese line of every mode and its cover for sentence f, each
  // mode's show/hide switch applied to them and to its menu item's caption.
  void ApplyChineseLines();
  // Places the cover labels over the Chinese lines of their panels (the
  // window layout's procedure).
  common::Hook<void()> SetChineseLabel{"sentence.SetChineseLabel"};
  // ---- Listen and pick: the whole sentence at once -----------------------
  // A press held 400 ms on a word (style "0", Timer25_28) or a double
  // click (style "1", Timer25_1, 200 ms later) toggles the whole sentence
  // (the exercise's WholeSentenceToggle); the exercise starts and stops them.
  ui::Timer Timer25_1, Timer25_28;
  // Masks the words of the listen-and-pick sentence again (the exercise's
  // own procedure).
  common::Hook<void()> ClickModeRest{"sentence.ClickModeRest"};

  // ---- The last-sentence tips ------------------------------------------
  // One-shot, 1500 ms: hides the tips Picture7(17) ("next lesson") and
  // Picture7(15) (the video's last sentence). A start while it runs leaves
  // its countdown as it is, so a tip goes 1.5 s after it was first shown.
  ui::Timer Timer25_7;
  // Shows tip Picture7(index) and starts Timer25_7.
  void ShowLastSentenceTip(int index);
  // The pointer rests on Picture7(17) or its labels: the tip stays.
  void KeepLastSentenceTip();
  // A pointer move over the study area (or a release on a free-spelling
  // button): a tip that stayed because the pointer rested on it goes.
  void StudyAreaMove();
  // The back and next buttons of every panel and the mini-bar menu by the
  // place of f in the lesson.
  void SetNavigationButtons();
  // ReadInterval from S1 and S2, then each mode's pause-timer interval from
  // its pause code and the tick of the matching pause-menu item.
  void SetPauseTimers();

  // The sentence-study panel's counter for f, its Chinese line shown or
  // hidden by its switch.
  void ShowSentenceText();
  // The text of f in every view that shows one sentence: the sentence-study
  // Chinese line, the Chinese and English copies, the whole-sentence dictation's English (whole or
  // as its masked model, by the show-English switch), the word dictation's answer box and hints
  // reset, CurrentSenIndex and the scored dictations' done badges.
  void CopySentenceTexts();
  // The masked model of sentence f in the whole-sentence dictation's English
  // line and its rich-text copy, in Times New Roman, the copy sized to the
  // line.
  void SetWriteSenEnglishLabel();
  // The word dictation's tallies back to "0", "0", "0", "100", the look-up
  // pop-up closed, the other panels' counters from the sentence-study one.
  void ResetExerciseTallies();
  // Each merge item enabled exactly where the merge command would merge:
  // where sentence f has that neighbour, in the notebook only within one
  // source, and never while only the key sentences are shown. The commands
  // build the merged record from the records as they are when chosen.
  void SetMergeItems();

  // Procedures of the exercises whose owners come later.
  // The word dictation's answer box onto the first word still to type.
  common::Hook<void()> FindNextWrite{"sentence.FindNextWrite"};
  // The free spelling's pointer under the first hidden word.
  common::Hook<void()> FindNextBack{"sentence.FindNextBack"};
  // The word dictation's sentence-complete prompt worded for the input
  // style and for whether a next sentence exists.
  common::Hook<void()> SetWritePicture{"sentence.SetWritePicture"};
  // The full-text and page underlines of sentence f only.
  void UnderlineSentence();
  // The look-alike back button at the first sentence, the first-sentence
  // button at the last.
  void PlaceSentenceButtons();

  // Index in AllWordTextLabel of the separator that ends the sentence before
  // f (0 for sentence 1): item n of sentence f is SentenceLabelBase + n.
  long SentenceLabelBase = 0;

 private:
  // The tips placed under the lines they follow, and the word frame of
  // listen-and-pick hidden: the closing steps of a sentence change.
  void PlaceClosingTips();
  // The listen-and-pick tip under its Chinese line, hidden: the last step.
  void PlaceListenAndPickTip();
  // In the whole-sentence dictation: the letter check from the start and
  // the rich-text copy black, not underlined, in the line's font.
  void ResetSentenceDictation();
  // The media of a notebook sentence's source lesson, opened when the
  // source changed, with a notice when its file is missing; a record
  // without a usable source closes the media.
  void OpenNoteMedia(const std::string& record);
  // The markers right of the last master label n.
  void PlaceWordMarkers(int n);

  app::App& app_;
  app::MainForm* form_ = nullptr;
  // The sentence the views show: the f the last GoToSentence made current.
  long shown_ = 0;
};

}  // namespace sentence
