#pragma once
// A lesson open in the main window on the virtual clock with the fake
// player, laid out at fixed pane sizes so that every place is a number of
// twips one can work out by hand with the fake metrics: a character of the
// full text (Times New Roman 14.25) is 142.5 wide and its line 356.25 high,
// a Chinese character of the full text 210 wide on a line 262.5 high.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/playback_fixture.h"

namespace reading_test {

using lesson_test::Lesson;
using lesson_test::Record;
using lesson_test::Word;

// A record whose tokens are given as they stand between "^".
inline std::string Tokens(const std::vector<std::string>& items,
                          const std::string& chinese = "中文", const std::string& start = "1",
                          const std::string& end = "2") {
  return Record(items, chinese, start, end);
}

class ReadingView : public playback_test::Cycle {
 protected:
  static constexpr double kChar = 142.5;
  static constexpr double kLine = 356.25;

  // Opens `records` in `mode` and lays the text out at a frame `frame`
  // twips wide (the sheet 300 narrower) and a recall sheet `recall` wide.
  void Open(const std::vector<std::string>& records, int mode = 1, double frame = 8865,
            double recall = 8565) {
    OpenLesson(mode, records);
    Size(frame, recall);
  }
  void Size(double frame, double recall) {
    form->AllWordTextPicture.SetWidth(frame);
    form->MainPicture.SetWidth(recall);
    app.layout.ChineseLineWidth = recall - form->EnglishTextLabel[0].Left() - 60;
    app.reading.SetEnglishMode();
  }
  ui::Label& W(int k) { return form->AllWordTextLabel[k]; }
  static double Right(const ui::Control& c) { return c.Left() + c.Width(); }
  static double Bottom(const ui::Control& c) { return c.Top() + c.Height(); }

  // Every place and size of the full text and the recall view, to compare
  // two layouts.
  std::vector<double> Geometry() {
    std::vector<double> out;
    auto add = [&out](const ui::Control& c) {
      out.insert(out.end(), {c.Left(), c.Top(), c.Width(), c.Height(), c.Visible() ? 1.0 : 0.0});
    };
    for (auto& c : form->AllWordTextLabel) add(c);
    for (auto& c : form->AllChineseLabel) add(c);
    for (auto& c : form->SenNumLabel) add(c);
    for (auto& c : form->AllVoiceImage) add(c);
    for (auto& c : form->NoteImage) add(c);
    for (auto& c : form->KeyImage) add(c);
    for (auto& c : form->EnglishTextLabel) add(c);
    for (auto& c : form->Text2) add(c);
    for (auto& c : form->ChineseTextLabel) add(c);
    for (auto& c : form->ChinesePointLabel) add(c);
    for (auto& c : form->HornImage) add(c);
    add(form->AllWordMainPicture);
    add(form->MainPicture);
    add(form->WordListPicture);
    return out;
  }
};

}  // namespace reading_test
