// The entry editors of the look-up pop-up, the phonetic keypad and the edit
// submenu, on the program composed on fakes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lookup/lookup.h"
#include "lookup_world.h"
#include "menus/form2.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// "dup" stored twice alike (both change), "Dup" differs in case only (it
// does not), "mean" has a long meaning.
const char* kEditorsDictionary =
    "$dup[dVp]n.重复$cat[k&t]n.猫$dup[dVp]n.重复$Dup[dVp]n.重复$"
    "mean[min]v.意思是；打算；意味着；想要；注定；有某种意义；表示$";

struct Editors : lookup_test::LookupWorld {
  Editors() : LookupWorld(kEditorsDictionary) {}
  menus::Form2& menu() { return run->program.app.form2(); }
  void Show(const std::string& word) {
    f().Show();
    look().LookUp(word, false);
  }
  std::string Saved() {
    look().dictionary.WaitSaved();
    std::string text;
    common::LoadTextDocument(tmp.path() / "SETTING" / "lib.dll", text);
    return text;
  }
};

TEST_F(Editors, APhoneticEditChangesEveryEqualEntryAndNoOther) {
  Show("dup");
  menu().Item("EditSet", 1).OnClick();
  ui::TextBox& box = f().Text1[4];
  ASSERT_TRUE(box.Visible());
  EXPECT_TRUE(f().Picture7[48].Visible());
  EXPECT_EQ(box.Text(), "dVp");
  EXPECT_EQ(box.SelLength(), 3);
  // The format's marks cannot leave the phonetic.
  box.SetText("dʌp]$");
  box.RaiseKeyDown(13, 0);
  EXPECT_FALSE(box.Visible());
  EXPECT_FALSE(f().Picture7[48].Visible());
  EXPECT_EQ(f().WordPronTextLabel.Caption(), "dʌp］＄");
  EXPECT_EQ(Saved(),
            "$dup[dʌp］＄]n.重复$cat[k&t]n.猫$dup[dʌp］＄]n.重复$Dup[dVp]n.重复$"
            "mean[min]v.意思是；打算；意味着；想要；注定；有某种意义；表示$");
  // The edited entry is still the one found first.
  look().LookUp("cat", false);
  look().LookUp("DUP", false);
  EXPECT_EQ(f().WordPronTextLabel.Caption(), "dʌp］＄");
}

TEST_F(Editors, TheKeypadTypesIpaSymbolsAtTheCaret) {
  Show("cat");
  look().EditWordPron();
  ui::TextBox& box = f().Text1[4];
  box.SetSelStart(1);
  box.SetSelLength(1);  // "&" replaced
  EXPECT_EQ(f().Label1[209].Caption(), lookup::KeypadSymbol(0));
  f().Label1[209].Click();
  EXPECT_EQ(box.Text(), "kæt");
  EXPECT_EQ(box.SelStart(), 2);
  f().Label1[218].Click();  // at the caret, nothing selected
  EXPECT_EQ(box.Text(), "kæŋt");
  for (int k = 0; k < 10; ++k) {
    const std::string s = lookup::KeypadSymbol(k);
    EXPECT_FALSE(s.empty());
    EXPECT_TRUE(s.find_first_of("0123456789") == std::string::npos) << s;
  }
}

TEST_F(Editors, AMeaningEditIsStoredOnOneLineAndWrapsAt24Widths) {
  Show("mean");
  f().Label5[2].Click();
  ui::TextBox& box = f().Text1[6];
  ASSERT_TRUE(box.Visible());
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 27);
  // Enter inserts no line break.
  int ascii = 13;
  ascii = box.RaiseKeyPress(ascii);
  EXPECT_EQ(ascii, 0);
  box.SetText("v.意思是； 打算\r\n想要$一个很长很长很长很长很长很长很长很长很长的解释");
  // A look-up of another word confirms the open editor first.
  look().LookUp("cat", false);
  EXPECT_FALSE(box.Visible());
  look().LookUp("mean", false);
  const std::string meaning = "v.意思是；打算 想要＄一个很长很长很长很长很长很长很长很长很长的解释";
  EXPECT_EQ(f().WordChineseTextLabel.Caption(), meaning);
  EXPECT_NE(Saved().find("$mean[min]" + meaning + "$"), std::string::npos);
  const double right = f().Label5[0].Width() * 24 * st().display.DpiRatio;
  EXPECT_EQ(look().MeaningWrapRight, right);
  EXPECT_GT(f().Label5[look().MeaningCharCount].Top(), f().Label5[1].Top());
}

TEST_F(Editors, AnEditFromTheMiniBarOrTheVideoShowsThePopUpCentredInTheFullText) {
  for (int mode : {12, 5}) {
    Show("cat");
    st().mode.ModeIndex = mode;
    f().WordPicture.SetVisible(false);
    menu().Item("EditSet", mode == 12 ? 1 : 0).OnClick();
    EXPECT_EQ(st().mode.ModeIndex, 1) << mode;
    ui::PictureBox& pic = f().WordPicture;
    EXPECT_TRUE(pic.Visible());
    EXPECT_EQ(pic.Left(), f().Width() / 2 - pic.Width() / 2);
    EXPECT_EQ(pic.Top(), f().Height() / 2 - pic.Height() / 2);
    ui::TextBox& box = f().Text1[mode == 12 ? 4 : 6];
    EXPECT_TRUE(box.Visible()) << mode;
    // The relayout's late focus for the mode's input leaves the editor open.
    run->clock.Advance(1000);
    EXPECT_TRUE(box.Visible()) << mode;
    EXPECT_TRUE(box.HasFocus()) << mode;
    look().ConfirmEditor();
  }
}

}  // namespace
