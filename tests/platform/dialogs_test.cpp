#include <gtest/gtest.h>

#include "platform/dialogs/fake_dialogs.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

TEST(FakeDialogs, AnswersFromTheScriptInOrderAndLogsWhatWasShown) {
  platform::FakeDialogs d;
  d.AnswerMessage(MsgResult::kYes);
  d.AnswerInput("第一课");
  d.AnswerColor(ui::Rgb(1, 2, 3));
  d.AnswerSave("/tmp/a.wav");
  EXPECT_EQ(d.MessageBox("删除这句吗？", MsgButtons::kYesNo, MsgIcon::kQuestion, "提示"),
            MsgResult::kYes);
  EXPECT_EQ(d.InputBox("课名", "提示", "新课"), "第一课");
  EXPECT_EQ(d.ChooseColor(0), ui::Rgb(1, 2, 3));
  EXPECT_EQ(d.SaveFile("保存", {{"录音文件", "*.wav"}}, ""), "/tmp/a.wav");
  d.Notice("已保存");
  // Four answered dialogs and the notice, which needs no scripted answer but is logged too.
  ASSERT_EQ(d.shown.size(), 5u);
  // Notice was given only a text, so title and icon are its own defaults.
  EXPECT_EQ(d.shown[4].title, "提示");
  EXPECT_EQ(d.shown[4].icon, MsgIcon::kInformation);
  EXPECT_EQ(d.shown[1].initial, "新课");
  EXPECT_TRUE(d.errors.empty());
}

TEST(FakeDialogs, CancelledAndUnscriptedDialogsGiveEmptyResults) {
  platform::FakeDialogs d;
  d.Cancel();
  d.Cancel();
  // Uses up the first Cancel; OpenFile takes the second.
  EXPECT_FALSE(d.ChooseFont({}).has_value());
  EXPECT_EQ(d.OpenFile("打开", {}, ""), "");
  // Nothing scripted: the escape answer of each box.
  EXPECT_EQ(d.MessageBox("?", MsgButtons::kYesNo, MsgIcon::kQuestion, "提示"), MsgResult::kNo);
  EXPECT_EQ(d.MessageBox("?", MsgButtons::kOkCancel, MsgIcon::kNone, "提示"), MsgResult::kCancel);
  EXPECT_EQ(d.MessageBox("!", MsgButtons::kOk, MsgIcon::kInformation, "提示"), MsgResult::kOk);
  EXPECT_EQ(d.InputBox("?", "", "x"), "");
  // An answer of the wrong kind is a script error and cancels the dialog.
  d.AnswerInput("text");
  EXPECT_FALSE(d.ChooseColor(0).has_value());
  EXPECT_EQ(d.errors.size(), 1u);
}

}  // namespace
