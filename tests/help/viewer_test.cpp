// The document viewer, its link phrases, the "更多" commands and the help
// box on the kinds of current word.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "common/gbk.h"
#include "common/textdoc.h"
#include "help/help.h"
#include "help/windows.h"
#include "help_fixture.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/fake_dialogs.h"
#include "platform/windowing/window_system.h"
#include "test_support/temp_folder.h"
#include "ui/fake_host.h"
#include "ui/scheduler.h"
#include "ui/text_metrics.h"
#include "video/windows.h"

namespace help {
namespace {

namespace fs = std::filesystem;
using platform::OpenResult;

// Desktop services that answer as told and log what they were asked.
class ScriptedDesktop : public platform::DesktopServices {
 public:
  // The reply to both OpenUrl and OpenPath; a test may change it between calls.
  OpenResult answer = OpenResult::Opened;
  // Filled before the reply is given, so a call that fails is logged too. The prefix "url " or
  // "path " tells which way an address was sent.
  std::vector<std::string> log;
  OpenResult OpenUrl(const std::string& url) override {
    log.push_back("url " + url);
    return answer;
  }
  // Mail and program starts are turned down without a log entry; the log speaks of web addresses
  // and paths only.
  OpenResult OpenMail(const std::string&) override { return OpenResult::Refused; }
  OpenResult OpenPath(const std::string& path) override {
    log.push_back("path " + path);
    return answer;
  }
  bool StartProgram(const std::string&, const std::vector<std::string>&, bool) override {
    return false;
  }
};

struct Viewer : HelpWorld {
  ScriptedDesktop services;

  Viewer() { app.desktopServices = &services; }
  fs::path Path(const std::string& rel) const { return folder.path() / rel; }
  // The bytes go to disk unchanged: a text that needs a byte-order mark must bring it along. Paths
  // here use forward slashes, while the program's own document names use backslashes, so the tests
  // also cover that conversion.
  void Write(const std::string& rel, const std::string& bytes) {
    fs::create_directories(Path(rel).parent_path());
    ASSERT_TRUE(common::WriteFileAtomic(Path(rel), bytes));
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& d : dialogs.shown) out.push_back(d.text);
    return out;
  }
  // A click in the pane with the caret after `caret` characters.
  void ClickAt(long caret) {
    ui::RichTextBox& pane = app.help.viewer()->RichTextBox1;
    // The click carries no position of its own, so the caret must be set first, with nothing
    // selected, as the host would do it.
    pane.HostSelectionChanged(static_cast<int>(caret), 0);
    pane.Click();
  }
};

TEST(LinkAt, CaretsFromThePhrasesFirstCharacterToItsSpan) {
  // "点击这里" at 1-based position p = 3, the download phrases later on.
  const std::string text = "请先点击这里，下载地址1（推荐）或下载地址2（备选）。再点击这里。";
  const long p = 3;  // the three characters "请先" + 1 before the phrase
  // find counts bytes and p counts characters: the two characters before the phrase take six bytes
  // in UTF-8, yet the phrase starts at character 3.
  ASSERT_EQ(text.find("点击这里"), std::string("请先").size());
  struct Case {
    long caret;
    int link;
  };
  const long d1 = 8, d2 = 18;  // 1-based positions of the two download phrases
  // The result 1 stands for "点击这里", 2 and 3 for the two download phrases, 0 for no link. The spans
  // differ: the four-character phrase at 3 answers to carets 3 to 5 and no longer to 6, while a
  // nine-character download phrase at 8 answers to its full length, 8 to 16.
  for (const Case& c : {Case{p - 1, 0}, Case{p, 1}, Case{p + 1, 1}, Case{p + 2, 1}, Case{p + 3, 0},
                        Case{d1 - 1, 0}, Case{d1, 2}, Case{d1 + 8, 2}, Case{d1 + 9, 0},
                        Case{d2 - 1, 0}, Case{d2, 3}, Case{d2 + 8, 3}, Case{d2 + 9, 0}})
    EXPECT_EQ(LinkAt(text, c.caret), c.link) << "caret " << c.caret;
  // The second "点击这里" is plain text.
  const long second = 29;
  // Only the first occurrence of the phrase is a link, so position 29, where the second one
  // starts, gives 0.
  EXPECT_EQ(LinkAt(text, second), 0);
  EXPECT_EQ(LinkAt(text, second + 1), 0);
  // A document without the phrases opens nothing anywhere.
  for (long c = -1; c < 8; ++c) EXPECT_EQ(LinkAt("点击这一个下载", c), 0);
}

TEST(Addresses, ReadByNameOneALine) {
  // The sample mixes CRLF and LF line ends, starts with a comment line and has no line end after
  // the last entry. Each entry must still come out without stray characters.
  const Addresses a = ParseAddresses(
      "# "
      "pages\r\nHomePageAddress=SETTING\\pages\\home.htm\r\nDownloadAddress1=https://a.example/x\n"
      "DownloadAddress2=\nClickHereAddress=SETTING\\pages\\word.htm");
  EXPECT_EQ(a.HomePageAddress, "SETTING\\pages\\home.htm");
  EXPECT_EQ(a.DownloadAddress1, "https://a.example/x");
  // An entry with nothing after the equals sign is read as an empty address and doesn't take over
  // the next line.
  EXPECT_EQ(a.DownloadAddress2, "");
  EXPECT_EQ(a.ClickHereAddress, "SETTING\\pages\\word.htm");
}

TEST_F(Viewer, ShowsTheDocumentFormattedAndIsReusedWithANewTitle) {
  // The Chinese text is stored as raw GBK bytes, matching the code page 936 the header declares.
  // Bold ends with its group, and \cf1 picks the red entry of the colour table.
  Write("SETTING/download.rtf",
        "{\\rtf1\\ansi\\ansicpg936{\\colortbl;\\red255\\green0\\blue0;}{\\b " +
            common::Utf8ToGbk("语音包") + "}\\par \\cf1 " + common::Utf8ToGbk("下载地址1（推荐）") +
            "}");
  Write("SETTING/word.rtf", common::TextToRtf("点击这里"));
  app.help.DownLoadLesson_Click();
  Form11* w = app.help.viewer();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(w->Label1.Caption(), "离线语音包");
  EXPECT_EQ(w->RichTextBox1.Text(), "语音包\r\n下载地址1（推荐）");
  EXPECT_TRUE(w->RichTextBox1.Formats()[0].bold);
  // Formats has one entry per character: "语音包" takes 0 to 2 and the line break 3 and 4, so 5 is
  // the first character of the red line.
  EXPECT_FALSE(w->RichTextBox1.Formats()[5].bold);
  EXPECT_EQ(w->RichTextBox1.Formats()[5].color, ui::Rgb(255, 0, 0));
  // Centred on the 1600 × 1000 screen of the fake.
  EXPECT_EQ(w->Left(), (screen.ScreenSize().width - w->Width()) / 2);
  // Away from the centre, so that the next document shows whether the window was kept where the
  // user put it or placed anew.
  w->Move(100, 200);

  app.help.ShowDocument("单词词形变化说明", "SETTING\\word.rtf");
  EXPECT_EQ(app.help.viewer(), w);
  EXPECT_EQ(w->Label1.Caption(), "单词词形变化说明");
  EXPECT_EQ(w->RichTextBox1.Text(), "点击这里");
  EXPECT_EQ(w->Left(), 100);
  EXPECT_EQ(w->Top(), 200);

  // Closed, the next opening makes a new window in the centre.
  const ui::Twips width = w->Width();
  w->ExitCommand.Click();
  EXPECT_EQ(app.help.viewer(), nullptr);
  app.help.ShowDocument("示例文本", "SETTING\\word.rtf");
  ASSERT_NE(app.help.viewer(), nullptr);
  EXPECT_EQ(app.help.viewer()->Left(), (screen.ScreenSize().width - width) / 2);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Viewer, AMissingOrUnreadableDocumentIsNamedAndTheViewerKeepsItsContent) {
  app.help.ShowDocument("离线语音包", "SETTING\\download.rtf");
  // With no viewer open, a failed load doesn't leave an empty window behind.
  EXPECT_EQ(app.help.viewer(), nullptr);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("SETTING\\download.rtf"), std::string::npos);

  Write("SETTING/1.txt", "\xEF\xBB\xBFone\r\n一");
  app.help.ShowDocument("示例文本", "SETTING\\1.txt");
  fs::create_directories(Path("SETTING/2.txt"));  // a folder in the file's place
  app.help.ShowDocument("示例文本2", "SETTING\\2.txt");
  app.help.ShowDocument("x", "..\\outside.txt");
  // One notice each for the missing file, the folder and the path that leads out of the program
  // folder; the text file in between opened without one.
  EXPECT_EQ(Notices().size(), 3u);
  // The title stays with the old text too: a failed load must not leave the new caption above the
  // former document.
  EXPECT_EQ(app.help.viewer()->Label1.Caption(), "示例文本");
  // The byte-order mark is not part of the text shown.
  EXPECT_EQ(app.help.viewer()->RichTextBox1.Text(), "one\r\n一");
}

TEST_F(Viewer, ALinkClickOpensItsAddressFromTheProgramsPageList) {
  Write("SETTING/pages/word.htm", "<html></html>");
  Write("SETTING/help-pages.ini",
        "ClickHereAddress=SETTING\\pages\\word.htm\nDownloadAddress1=https://dl.example/1\n"
        "DownloadAddress2=https://dl.example/2\n");
  // The second download phrase stands here without the first, so a link must be known by its
  // phrase and not by its order in the document.
  Write("SETTING/word.rtf", common::TextToRtf("请点击这里，下载地址2（备选）。"));
  app.help.ShowDocument("单词词形变化说明", "SETTING\\word.rtf");
  // "点击这里" at 2, "下载地址2（备选）" at 7.
  for (long caret : {0, 1, 5, 6, 16}) ClickAt(caret);
  // Carets 0 and 1 lie before the first link, 5 and 6 between the two, and 16 is one past the last
  // character of the second.
  EXPECT_TRUE(services.log.empty());
  ClickAt(2);
  // The last caret that still counts: the phrase starts at 7 and has nine characters, so it ends
  // at 15.
  ClickAt(15);
  // A page of the program folder is turned into a full path for OpenPath, while a web address goes
  // to OpenUrl as written.
  EXPECT_EQ(services.log,
            (std::vector<std::string>{"path " + Path("SETTING/pages/word.htm").string(),
                                      "url https://dl.example/2"}));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Viewer, AddressesOutsideTheBrowserAndTheFolderAreRefused) {
  Write("SETTING/question.htm", "<html></html>");
  struct Case {
    std::string address;
    // Matters only where `opens` is true; in the other cases the desktop is not asked.
    OpenResult answer;
    bool opens;  // handed to the desktop
    std::string notice;
  };
  // Web addresses and existing pages below the program folder are handed on, and a failure of the
  // desktop has its own notice for each. A page that isn't there is reported before the desktop is
  // asked. Other schemes, absolute paths, an empty address and a path that starts in SETTING but
  // climbs out with ".." are refused.
  const Case cases[] = {
      {"https://home.example/", OpenResult::Opened, true, ""},
      {"https://home.example/", OpenResult::Failed, true, "无法打开网页"},
      {"SETTING\\question.htm", OpenResult::Opened, true, ""},
      {"SETTING\\question.htm", OpenResult::Failed, true, "无法打开页面"},
      {"SETTING\\missing.htm", OpenResult::Opened, false, "找不到页面"},
      {"file:///etc/passwd", OpenResult::Opened, false, "不能打开地址"},
      {"javascript:alert(1)", OpenResult::Opened, false, "不能打开地址"},
      {"SETTING\\..\\..\\etc\\passwd", OpenResult::Opened, false, "不能打开地址"},
      {"/etc/passwd", OpenResult::Opened, false, "不能打开地址"},
      {"", OpenResult::Opened, false, "不能打开地址"},
  };
  for (const Case& c : cases) {
    // The log and the dialogs are emptied for each case, as the counts below are those of a single
    // call.
    services.log.clear();
    dialogs.shown.clear();
    services.answer = c.answer;
    app.help.OpenAddress(c.address);
    EXPECT_EQ(services.log.size(), c.opens ? 1u : 0u) << c.address;
    if (c.notice.empty()) {
      EXPECT_TRUE(Notices().empty()) << c.address;
    } else {
      ASSERT_EQ(Notices().size(), 1u) << c.address;
      EXPECT_NE(Notices()[0].find(c.notice), std::string::npos) << c.address;
      // The notice must name the address. For the empty one this holds of itself, since an empty
      // string is found in any text.
      EXPECT_NE(Notices()[0].find(c.address), std::string::npos) << c.address;
    }
  }
  // Without desktop services a page cannot be opened either.
  app.desktopServices = nullptr;
  // The last case of the loop left a notice that would spoil the count.
  dialogs.shown.clear();
  // The page itself exists, written at the start of the test, so the notice is due to the desktop
  // services being absent.
  app.help.tsn_Click();
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("SETTING\\question.htm"), std::string::npos);
}

TEST_F(Viewer, TheMoreMenuOnTheTitleStripRunsItsThreeCommands) {
  Write("SETTING/question.htm", "<html></html>");
  Write("SETTING/help-pages.ini", "HomePageAddress=https://home.example/\n");
  Write("SETTING/download.rtf", common::TextToRtf("语音包"));
  for (const char* pick : {"常见问题", "访问主页", "下载离线语音包"}) {
    // The pick is given before the click, because the menu opens within the click and takes its
    // answer from the host.
    host.ChooseNext(pick);
    form.MoreLabel.Click();
  }
  ui::MenuItem* menu = app.video.form4().FindMenu("MoreSoftware");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Children().size(), 3u);
  EXPECT_EQ(menu->Children()[0]->Name(), "tsn");
  // Two entries for three commands: the download command shows its document in the viewer and
  // doesn't involve the desktop.
  EXPECT_EQ(services.log, (std::vector<std::string>{"path " + Path("SETTING/question.htm").string(),
                                                    "url https://home.example/"}));
  ASSERT_NE(app.help.viewer(), nullptr);
  EXPECT_EQ(app.help.viewer()->Label1.Caption(), "离线语音包");
}

TEST_F(Viewer, WordHelpExplainsTheThreeKindsOfWord) {
  app.help.WordHelp();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const auto& box = dialogs.shown[0];
  EXPECT_EQ(box.title, "说明");
  EXPECT_EQ(box.icon, platform::MsgIcon::kInformation);
  // rfind with position 0 can match only at the start, so this asks that the text begins with the
  // heading and the first kind of word.
  EXPECT_EQ(box.text.rfind("“单词浏览”和“句子填空”界面中所选单词的类型：\r\n\r\n【生词】\r\n", 0),
            0u);
  EXPECT_NE(box.text.find("\r\n\r\n【用户指定单词】\r\n"), std::string::npos);
  EXPECT_NE(box.text.find("\r\n\r\n【系统指定单词】\r\n"), std::string::npos);
  // The full stop "。" takes three bytes in UTF-8, hence the last three.
  EXPECT_EQ(box.text.substr(box.text.size() - 3), "。");
}

}  // namespace
}  // namespace help
