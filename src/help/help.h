#pragma once
// Tutorials and help: the document viewer with its link phrases, the "更多"
// menu's help commands, the phonetics chart with its symbol sounds, the
// grammar tutorial and the help box on the kinds of current word.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "help/tables.h"
#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app
namespace menus {
class Form2;
}  // namespace menus
namespace ui {
class Form;
class TreeNode;
class TreeView;
class RichTextBox;
}  // namespace ui
namespace common {
struct RichText;
}  // namespace common

namespace help {

class Form11;
class Form19;
class Form5;

// ---- Link phrases -------------------------------------------------------------

// The addresses the help opens: an http or https address (the browser), or
// a page of the program folder ("\"-separated, relative to it).
struct Addresses {
  std::string ClickHereAddress;
  std::string DownloadAddress1;
  std::string DownloadAddress2;
  std::string HomePageAddress;
};
// The file of the program folder that holds them, "Name=value" a line.
inline constexpr const char* kAddressFile = "SETTING\\help-pages.ini";
Addresses ParseAddresses(std::string_view text);

// The link a click hits in a document: 1 "点击这里", 2 "下载地址1（推荐）",
// 3 "下载地址2（备选）", 0 none. caret is the number of characters before
// the caret; only the first occurrence of each phrase is a link, and a
// caret counts from just after the phrase's first character to its span.
int LinkAt(const std::string& text, long caret);

// ---- The phonetics chart ------------------------------------------------------

// The highlight's size, whichever cell it is on.
inline constexpr ui::Twips kHighlightWidth = 570, kHighlightHeight = 540;

// ---- The grammar tutorial -----------------------------------------------------

// A node's article name: its path with everything up to the first "\" cut.
std::string ArticleName(const ui::TreeNode& node);
// True when name may stand for an article file: one bare file name.
bool IsArticleName(std::string_view name);

// Shows a document in a rich-text box: the text with its formats.
void ShowRichText(ui::RichTextBox& box, const common::RichText& doc);

class Help {
 public:
  explicit Help(app::App& app);
  ~Help();
  Help(const Help&) = delete;
  Help& operator=(const Help&) = delete;

  // The "更多" label on the main window's title strip.
  void Bind(app::MainForm& form);
  // "音标教程" and "语法教程" of the tools menu.
  void BindMenus(menus::Form2& form2);

  // ---- The document viewer --------------------------------------------------
  // Shows document (a "\"-separated path under the program folder) in the
  // viewer under title, made at its first use and brought to the front when
  // open. A document that cannot be read gives a notice naming it, and no
  // viewer; an open viewer keeps what it shows.
  void ShowDocument(const std::string& title, const std::string& document);
  Form11* viewer() { return form11_.get(); }
  void CloseViewer();
  // A click in the document: the link test.
  void DocumentClick();

  // ---- The "更多" menu --------------------------------------------------------
  // Pops the menu up under the "更多" label.
  void ShowMoreMenu();
  void tsn_Click();             // "常见问题"
  void DownLoadLesson_Click();  // "下载离线语音包"
  void WebSite_Click();         // "访问主页"
  // Opens an address in the browser or a page of the program folder with
  // the system's opener; anything else is refused. Every failure is a
  // notice naming the address.
  void OpenAddress(const std::string& address);
  Addresses ReadAddresses() const;

  // ---- The phonetics chart --------------------------------------------------
  void ShowPhoneticsChart();
  Form19* chart() { return form19_.get(); }
  void CloseChart();
  void CellDown(int index);
  void CellUp(int index);
  void CellClick(int index);

  // ---- The grammar tutorial -------------------------------------------------
  void ShowGrammar();
  Form5* grammar() { return form5_.get(); }
  void CloseGrammar();
  void NodeClick(ui::TreeNode& node);

  // The help box on the three kinds of current word.
  void WordHelp();

 private:
  std::string Picture(const std::string& relative) const;
  void Place(ui::Form& window);
  // Shows a help window owned by the main window, so that it stays above
  // it, and brings it to the front when it is open already.
  void Present(ui::Form& window);
  enum class Article { kShown, kMissing, kUnreadable };
  Article LoadArticle(const std::string& name);

  app::App& app_;
  app::MainForm* form_ = nullptr;
  std::unique_ptr<Form11> form11_;
  std::unique_ptr<Form19> form19_;
  std::unique_ptr<Form5> form5_;
};

}  // namespace help
