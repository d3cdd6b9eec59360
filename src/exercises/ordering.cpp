#include "exercises/ordering.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/app.h"
#include "app/main_form.h"
#include "common/number.h"
#include "common/text.h"
#include "lesson/format.h"
#include "menus/form2.h"
#include "platform/sounds/interface_sounds.h"

namespace exercises {

namespace {

constexpr int kOrderScoreField = 7;
// The press offset of a tile, in twips whatever the scale.
constexpr ui::Twips kPressOffset = 15;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Characters, not bytes: a UTF-8 continuation byte does not count.
long CharCount(const std::string& s) {
  long n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool EndsWithLowerLetter(const std::string& s) {
  return !s.empty() && s.back() >= 'a' && s.back() <= 'z';
}

// The stored score's value: the number at the start of the text, 0 for
// empty or non-numeric text.
double ScoreValue(std::string_view field) { return common::Val(std::string(field)); }

}  // namespace

long OrderAccuracyOf(long words, long wrong) {
  if (words <= 0) return 0;
  const double quotient = static_cast<double>(words) / static_cast<double>(words + wrong);
  return static_cast<long>(std::trunc(100.0 * quotient));
}

std::vector<std::string> SortedTiles(std::vector<std::string> tiles, bool alphabetical) {
  if (alphabetical) {
    std::stable_sort(tiles.begin(), tiles.end(), [](const std::string& a, const std::string& b) {
      return Lower(a) < Lower(b);
    });
  } else {
    std::stable_sort(tiles.begin(), tiles.end(), [](const std::string& a, const std::string& b) {
      return CharCount(a) < CharCount(b);
    });
  }
  return tiles;
}

void WordOrdering::Bind(app::MainForm& form) {
  form_ = &form;
  form.ShowClickLabel.On(&ui::Label::OnMouseDown, [this](int k, int, int, ui::Twips, ui::Twips) {
    ShowClickLabel_MouseDown(k);
  });
  form.ShowClickLabel.On(&ui::Label::OnMouseMove, [this](int k, int, int, ui::Twips, ui::Twips) {
    ShowClickLabel_MouseMove(k);
  });
  form.ShowClickLabel.On(&ui::Label::OnMouseUp,
                         [this](int k, int button, int shift, ui::Twips, ui::Twips) {
                           ShowClickLabel_MouseUp(k, button, shift);
                         });
  // The modifier comes with the release itself, so a Ctrl or Shift click
  // acts even when the key went down before the window had the focus.
  form.OrderLabel.On(&ui::Label::OnMouseUp,
                     [this](int i, int button, int shift, ui::Twips, ui::Twips) {
                       OrderLabel_MouseUp(i, button, shift);
                     });
  form.OrderLabel.On(&ui::Label::OnMouseMove,
                     [this](int, int, int, ui::Twips, ui::Twips) { OrderLabel_MouseMove(); });
  form.OrderModePicture.OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
    OrderModePicture_MouseDown(button);
  };
  form.OrderModePicture.OnMouseMove = [this](int, int, ui::Twips, ui::Twips) {
    OrderModePicture_MouseMove();
  };
  form.OrderModePicture.OnMouseUp = [this](int, int, ui::Twips, ui::Twips) {
    OrderModePicture_MouseUp();
  };
  form.OrderModeCommand.On(&ui::CommandButton::OnClick,
                           [this](int i) { OrderModeCommand_Click(i); });
  form.OrderModeCommand.On(&ui::CommandButton::OnMouseDown,
                           [this](int i, int button, int, ui::Twips, ui::Twips) {
                             OrderModeCommand_MouseDown(i, button);
                           });
  form.OrderModeCommand.On(
      &ui::CommandButton::OnMouseMove,
      [this](int i, int, int, ui::Twips, ui::Twips) { OrderModeCommand_MouseMove(i); });
  // The score panel: a right press opens the ordering settings (its click
  // is the exercise panels' own).
  if (ui::PictureBox* score = form.Picture7.Get(55)) {
    score->OnMouseDown = [this](int button, int, ui::Twips, ui::Twips) {
      OrderModePicture_MouseDown(button);
    };
  }
  // The done marks.
  const auto star = app_.folder.Resolve("Bitmap\\Star_1.jpg");
  std::error_code ec;
  if (star && std::filesystem::is_regular_file(*star, ec))
    for (int i : {58, 59})
      if (ui::Image* mark = form.IconImage.Get(i)) mark->SetPicture(star->string());
}

// ---- The tiles ---------------------------------------------------------------

void WordOrdering::ShowClickSet() {
  if (!form_) return;
  auto& tiles = form_->ShowClickLabel;
  const long n = app_.state.sentence.SenLetterWordCount;
  std::vector<std::string> words;
  for (int k = 1; k <= n && tiles.Exists(k); ++k) words.push_back(tiles[k].Caption());
  const bool alphabetical =
      !app_.HasForm2() && !app_.desktop ? true : app_.form2().Item("WordOrderTab", 0).Checked();
  words = SortedTiles(std::move(words), alphabetical);
  pool_ = "$";
  for (std::size_t k = 0; k < words.size(); ++k) {
    tiles[static_cast<int>(k) + 1].SetCaption(words[k]);
    pool_ += words[k] + "$";
  }
  LayOutTiles();
  for (int k = 1; k <= static_cast<int>(words.size()); ++k) tiles[k].SetVisible(true);
}

void WordOrdering::LayOutTiles() {
  if (!form_) return;
  auto& F = *form_;
  auto& tiles = F.ShowClickLabel;
  const double r = app_.state.display.DpiRatio;
  const long n = app_.state.sentence.SenLetterWordCount;
  const double margin = F.OrderModePicture.Width() - 300 * r;
  const ui::Label* first = F.SenWordLabel.Get(1);
  for (int k = 1; k <= n && tiles.Exists(k); ++k) {
    ui::Label& tile = tiles[k];
    const ui::Label& prev = tiles[k - 1];
    if (first) tile.SetFontSize(first->Font().size);
    tile.Move(prev.Left() + prev.Width() + 180 * r, prev.Top());
    if (k == 1) {
      if (const ui::Label* slot = F.OrderLabel.Get(1)) tile.SetLeft(slot->Left());
    } else if (tile.Left() + tile.Width() > margin && EndsWithLowerLetter(tile.Caption())) {
      tile.Move(tiles[1].Left(), prev.Top() + prev.Height() + 60 * r);
    }
    tile.ZOrder(0);
  }
}

// ---- Slots and completion -----------------------------------------------------------

bool WordOrdering::IsWord(int i) const {
  const ui::Label* token = form_ ? form_->OrderLabel.Get(i) : nullptr;
  if (!token || token->Caption().empty()) return false;
  const char c = Lower(token->Caption().substr(0, 1))[0];
  return c >= 'a' && c <= 'z';
}

void WordOrdering::FindNextOrder() {
  if (!form_) return;
  auto& F = *form_;
  auto& w = app_.state.word;
  const double r = app_.state.display.DpiRatio;
  const long count = app_.state.sentence.SenWordCount;
  bool found = false;
  for (long k = w.OrderSlotIndex + 1; k <= count; ++k) {
    const ui::Line* line = F.OrderLine.Get(static_cast<int>(k));
    if (line && line->Visible()) {
      w.OrderSlotIndex = k;
      found = true;
      break;
    }
  }
  const ui::Label* slot = F.OrderLabel.Get(static_cast<int>(w.OrderSlotIndex));
  if (ui::Label* marker = F.Label1.Get(68); marker && slot && w.OrderSlotIndex >= 1)
    marker->Move(slot->Left() + slot->Width() / 2 - 60 * r,
                 slot->Top() + slot->Height() / 2 - 60 * r);
  if (!found && app_.state.sentence.SenLetterWordCount > 0) CompleteSentence();
}

bool WordOrdering::StoreScore(long score) {
  const long f = app_.state.sentence.f;
  const std::string record = app_.lesson.Record(f);
  if (record.empty()) return false;
  return app_.lesson.SetRecord(
      f, lesson::ReplaceField(record, kOrderScoreField, std::to_string(score)));
}

void WordOrdering::CompleteSentence() {
  auto& F = *form_;
  auto& st = app_.state;
  const double r = st.display.DpiRatio;
  const long n = st.sentence.SenLetterWordCount;
  if (ui::PictureBox* done = F.Picture7.Get(1)) done->SetVisible(true);
  const long accuracy = OrderAccuracyOf(n, st.word.OrderWrongCount);
  st.word.OrderAccuracy = accuracy;
  if (ui::Label* shown = F.Label1.Get(248)) shown->SetCaption(std::to_string(accuracy) + "%");
  // The score goes into the record through the store (the full list too in
  // the key-sentence view) and the lesson is saved; a failed save is told
  // and the score stays in memory.
  if (StoreScore(accuracy)) app_.lesson.SaveDataOrTell();
  OrderRes();
  // OrderRes shows the stored text; right after a completion it is this
  // accuracy.
  if (ui::Label* shown = F.Label1.Get(248)) shown->SetCaption(std::to_string(accuracy) + "%");

  const double mark = st.reading.OrderRightRes;
  const std::string passed = F.Label1.Exists(249) ? F.Label1[249].Caption() : "";
  const std::string all = F.Label1.Exists(251) ? F.Label1[251].Caption() : "";
  const std::string head = "本句正确率：" + std::to_string(accuracy) + "%";
  std::string message;
  if (accuracy >= mark && passed != all)
    message = head + "，您已完成本句排序，请点击页面空白处进入下一句";
  else if (accuracy >= mark)
    message = head + "，恭喜您已完成本句和本课全部句子的排序";
  else
    message = head + "，低于句子完成标准（正确率" + common::NumberText(mark) +
              "%），您未能完成本句排序，请点击页面空白处重做。";
  ui::Label* text = F.Label1.Get(61);
  if (text) text->SetCaption(message);

  ui::PictureBox* done = F.Picture7.Get(1);
  if (!done) return;
  if (text) done->SetWidth(text->Width() + 260 * r);
  if (ui::Shape* frame = F.ModeShape.Get(12)) frame->SetWidth(done->Width());
  PlaceUnderTiles();
}

void WordOrdering::PlaceUnderTiles() {
  if (!form_) return;
  auto& F = *form_;
  const double r = app_.state.display.DpiRatio;
  const ui::Label& zh = F.SenChineseLabel;
  ui::PictureBox* done = F.Picture7.Get(1);
  ui::PictureBox* score = F.Picture7.Get(55);
  auto move_line = [&F](double top) {
    for (int i : {120, 121})
      if (ui::Label* l = F.Label1.Get(i)) l->SetTop(top);
  };
  if (done && done->Visible()) {
    // Ordered: the tiles are gone; the line moves up to the sentence-study
    // line's place, the done tip and the score panel under it.
    move_line(zh.Top());
    done->SetTop(zh.Top() + zh.Height() + 138 * r);
    if (score) score->SetTop(done->Top() + done->Height() + 60 * r);
    return;
  }
  const long n = app_.state.sentence.SenLetterWordCount;
  if (const ui::Label* last = F.ShowClickLabel.Get(static_cast<int>(n)); last && n >= 1)
    move_line(last->Top() + last->Height() + 150 * r);
  if (const ui::Label* line = F.Label1.Get(120); score && line)
    score->SetTop(line->Top() + line->Height() + 135 * r);
}

void WordOrdering::RestOrder() {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  for (int i = 1; i <= st.sentence.SenWordCount; ++i) {
    ui::Label* token = F.OrderLabel.Get(i);
    ui::Line* line = F.OrderLine.Get(i);
    if (!token || !line) continue;
    const bool word = IsWord(i);
    line->SetVisible(word);
    token->SetVisible(!word);
  }
  const long n = st.sentence.SenLetterWordCount;
  const ui::Color paper = F.AllWordTextPicture.BackColor();
  for (int k = 1; k <= n; ++k)
    if (ui::Label* tile = F.ShowClickLabel.Get(k)) {
      tile->SetVisible(true);
      tile->SetBackColor(paper);
    }
  st.word.OrderSlotIndex = 0;
  st.word.OrderWrongCount = 0;
  if (ui::PictureBox* done = F.Picture7.Get(1)) done->SetVisible(false);
  FindNextOrder();
  st.word.OrderHoverIndex = 0;
  PlaceUnderTiles();
}

// ---- The score panel ---------------------------------------------------------

void WordOrdering::OrderRes() {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  const double r = st.display.DpiRatio;
  const double mark = st.reading.OrderRightRes;
  const auto label = [&F](int i) { return F.Label1.Get(i); };
  const auto caption = [&](int i, const std::string& text) {
    if (ui::Label* l = label(i)) l->SetCaption(text);
  };
  PlaceUnderTiles();

  // The current sentence.
  const std::string record = app_.lesson.Record(st.sentence.f);
  const std::string stored(lesson::Field(record, kOrderScoreField));
  ui::Image* sentenceMark = F.IconImage.Get(58);
  if (stored.empty()) {
    caption(248, "-");
    caption(255, "（未完成）");
    if (sentenceMark) sentenceMark->SetVisible(false);
  } else {
    caption(248, stored + "%");
    const bool passed = ScoreValue(stored) >= mark;
    caption(255, passed ? "（已完成）" : "（未完成）");
    if (sentenceMark) sentenceMark->SetVisible(passed);
  }
  const long words = st.sentence.SenLetterWordCount;
  caption(246, std::to_string(words));
  clicks_ = 0;
  // A score of 0 or one that is no number has no click count that gives
  // it: the count reads "0".
  const double value = ScoreValue(stored);
  if (stored.empty() || value <= 0)
    caption(247, "0");
  else
    caption(247, std::to_string(static_cast<long>(std::floor(words / (value / 100.0)))));

  // The lesson.
  const std::string total = F.SenCountLabel.Caption();
  caption(251, total);
  // The records held, never past the lesson's sentence count.
  const long count = std::min(static_cast<long>(common::Val(total)), st.lesson.AllSenCount);
  long passed = 0;
  double sum = 0;
  for (long i = 1; i <= count; ++i) {
    const ui::Label* held = F.BasicLabel.Get(static_cast<int>(i));
    if (!held) break;
    const double v = ScoreValue(lesson::Field(held->Caption(), kOrderScoreField));
    if (!lesson::Field(held->Caption(), kOrderScoreField).empty() && v >= mark) {
      ++passed;
      sum += v;
    }
  }
  caption(249, std::to_string(passed));
  // While no sentence reaches the mark the average has nothing to show.
  caption(253,
          passed > 0 ? std::to_string(static_cast<long>(std::floor(sum / passed))) + "%" : "-");
  if (ui::Image* lessonMark = F.IconImage.Get(59))
    lessonMark->SetVisible(label(249) && label(251) &&
                           label(249)->Caption() == label(251)->Caption());
  ui::PictureBox* bar = F.Picture7.Get(56);
  if (ui::Label* fill = label(257); fill && bar) {
    if (passed > 0 && count > 0) {
      fill->SetWidth(bar->Width() * (static_cast<double>(passed) / static_cast<double>(count)));
      fill->SetVisible(true);
    } else {
      fill->SetVisible(false);
    }
  }
  // An empty lesson has no bar.
  if (bar) bar->SetVisible(count > 0);

  // Each element after the one before it on its line.
  const auto after = [](ui::Control* c, const ui::Control* before, double gap) {
    if (c && before) c->SetLeft(before->Left() + before->Width() + gap);
  };
  after(label(250), label(249), 75 * r);
  after(label(251), label(250), 75 * r);
  after(label(256), label(251), 75 * r);
  after(bar, label(256), 135 * r);
  after(F.IconImage.Get(59), bar, 60 * r);
  after(label(255), label(248), 60 * r);
  after(sentenceMark, label(255), 30 * r);
}

void WordOrdering::ClearToOrder() {
  if (!form_) return;
  auto& st = app_.state;
  if (st.mode.ShowLessonMode == 1) {
    if (app_.dialogs) app_.dialogs->Notice("请切换回“显示全文”模式后再进行清除。");
    return;
  }
  // Field 7 of every held record emptied, every other field kept; the
  // lesson saved to the file it was loaded from.
  for (long i = 1; i <= st.lesson.AllSenCount; ++i) {
    const std::string record = app_.lesson.Record(i);
    if (record.empty()) continue;
    if (lesson::Field(record, kOrderScoreField).empty()) continue;
    app_.lesson.SetRecord(i, lesson::ReplaceField(record, kOrderScoreField, ""));
  }
  app_.lesson.SaveDataOrTell();
  OrderRes();
}

// ---- Pointer ------------------------------------------------------------------

void WordOrdering::PlaySound(const char* file) {
  if (!app_.sounds) return;
  // A missing sound file plays nothing.
  if (auto path = app_.folder.Resolve(std::string("SETTING\\Sound\\") + file)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(*path, ec)) app_.sounds->Play(path->string());
  }
}

int WordOrdering::TokenWithText(const std::string& text) const {
  for (int i = 1; i <= app_.state.sentence.SenWordCount; ++i)
    if (const ui::Label* token = form_->SenWordLabel.Get(i); token && token->Caption() == text)
      return i;
  return 0;
}

void WordOrdering::ShowClickLabel_MouseDown(int k) {
  if (ui::Label* tile = form_ ? form_->ShowClickLabel.Get(k) : nullptr)
    tile->Move(tile->Left() + kPressOffset, tile->Top() + kPressOffset);
}

void WordOrdering::ShowClickLabel_MouseMove(int k) {
  if (!form_) return;
  auto& F = *form_;
  auto& w = app_.state.word;
  if (k != w.OrderHoverIndex) {
    const ui::Color paper = F.AllWordTextPicture.BackColor();
    for (int j = 1; j <= app_.state.sentence.SenLetterWordCount; ++j)
      if (ui::Label* tile = F.ShowClickLabel.Get(j)) tile->SetBackColor(paper);
    w.OrderHoverIndex = k;
  }
  if (ui::Label* tile = F.ShowClickLabel.Get(k); tile && F.Label1.Exists(220))
    tile->SetBackColor(F.Label1[220].BackColor());
}

void WordOrdering::ShowClickLabel_MouseUp(int k, int button, int shift) {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  ui::Label* tile = F.ShowClickLabel.Get(k);
  if (!tile) return;
  tile->Move(tile->Left() - kPressOffset, tile->Top() - kPressOffset);
  if (button == ui::kLeftButton) {
    ++clicks_;
    if (ui::Label* shown = F.Label1.Get(247)) shown->SetCaption(std::to_string(clicks_));
    app_.lookup.HideWordPicture();
    const int slot = static_cast<int>(st.word.OrderSlotIndex);
    ui::Label* token = F.OrderLabel.Get(slot);
    if (token && slot >= 1 && tile->Caption() == token->Caption() && F.OrderLine.Exists(slot) &&
        F.OrderLine[slot].Visible()) {
      tile->SetVisible(false);
      token->SetBackColor(F.AllWordTextPicture.BackColor());
      token->SetVisible(true);
      F.OrderLine[slot].SetVisible(false);
      st.word.PickedWordIndex = slot;
      app_.words.GetWord();
      FindNextOrder();
      PlaySound("WordRight.wav");
    } else {
      if (const int same = TokenWithText(tile->Caption()); same > 0) {
        st.word.PickedWordIndex = same;
        app_.words.GetWord();
      }
      ++st.word.OrderWrongCount;
      PlaySound("wrong.wav");
    }
  } else if (button == ui::kRightButton) {
    // A right click looks the word up; it is neither a click nor an error.
    const int i = TokenWithText(tile->Caption());
    if (i == 0) return;
    st.word.SenCurrentWord = i;
    if (F.SenWordLabel[i].MousePointer() == ui::MousePointer::kCustom)
      app_.reading.SenWordLabel_MouseUp(i, ui::kRightButton, shift);
  }
}

void WordOrdering::OrderLabel_MouseUp(int i, int button, int shift) {
  if (!form_ || button != ui::kLeftButton) return;
  app_.state.word.SenCurrentWord = i;
  // A fixed label (punctuation, digits) carries the arrow and does nothing.
  const ui::Label* token = form_->OrderLabel.Get(i);
  if (!token || token->MousePointer() != ui::MousePointer::kCustom) return;
  // The same look-up as a click on the word in sentence study: the Ctrl
  // key-sentence toggle, Shift into the notebook, the word current and
  // read, the pop-up shown.
  app_.reading.SenWordLabel_MouseUp(i, ui::kLeftButton, shift);
}

void WordOrdering::HideTipUnlessTimed() {
  ui::PictureBox* tip = form_->Picture7.Get(17);
  if (tip && tip->Visible() && !app_.sentence.Timer25_7.Enabled()) tip->SetVisible(false);
}

void WordOrdering::OrderLabel_MouseMove() {
  if (form_) HideTipUnlessTimed();
}

void WordOrdering::OrderModePicture_MouseMove() {
  if (!form_) return;
  const long hovered = app_.state.word.OrderHoverIndex;
  if (ui::Label* tile = form_->ShowClickLabel.Get(static_cast<int>(hovered)); tile && hovered >= 1)
    tile->SetBackColor(form_->AllWordTextPicture.BackColor());
  HideTipUnlessTimed();
}

void WordOrdering::OrderModePicture_MouseDown(int button) {
  if (button == ui::kRightButton && form_ && (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "OrderSet");
}

void WordOrdering::OrderModePicture_MouseUp() {
  if (!form_) return;
  auto& F = *form_;
  auto& st = app_.state;
  const ui::PictureBox* done = F.Picture7.Get(1);
  if (!F.WordPicture.Visible() && done && done->Visible()) {
    if (st.word.OrderAccuracy >= st.reading.OrderRightRes) {
      if (F.SenNextCommand.Enabled())
        app_.playback.SenNextCommand_Click();
      else
        app_.playback.SenBegainCommand_Click();
    } else {
      RestOrder();
    }
  }
  // A click while the look-up pop-up is open only closes it.
  app_.lookup.HideWordPicture();
}

// ---- Buttons ---------------------------------------------------------------------

void WordOrdering::OrderModeCommand_Click(int index) {
  if (!form_) return;
  auto& F = *form_;
  auto& p = app_.playback;
  switch (index) {
    case 0:
      if (F.SenBegainCommand.Enabled()) p.SenBegainCommand_Click();
      break;
    case 1:
      if (F.SenBackCommand.Enabled()) p.SenBackCommand_Click();
      break;
    case 2:
      if (F.SenNextCommand.Enabled()) p.SenNextCommand_Click();
      break;
    case 3:
      p.SenPlayCommand_Click();
      break;
    case 4:
      RestOrder();
      break;
    case 5:
      app_.modes.SetFristCue();
      break;
    default:
      break;
  }
}

void WordOrdering::OrderModeCommand_MouseDown(int index, int button) {
  // The play button's speed menu, on the default engine only.
  if (index == 3 && button == ui::kRightButton && form_ && !app_.playback.BackupEngine() &&
      (app_.HasForm2() || app_.desktop))
    app_.form2().Popup(*form_, "RightMenu");
}

void WordOrdering::OrderModeCommand_MouseMove(int index) {
  if (index == 0) app_.sentence.ShowLastSentenceTip(17);
}

}  // namespace exercises
