// The document viewer, its link phrases, the "更多" menu and the help box on
// the kinds of current word.

#include "help/help.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/main_form.h"
#include "common/fileio.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "help/windows.h"
#include "menus/form2.h"
#include "platform/desktop/desktop.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windowing/window_system.h"
#include "ui/close_button.h"
#include "ui/screen_scaling.h"
#include "video/windows.h"

namespace help {

namespace {

// Builds the three tool windows and runs the document viewer: ShowDocument loads a file before it
// touches any window, makes Form11 at first use and fills it through ShowRichText. A click there
// goes from DocumentClick to LinkAt, which turns the caret into a link number, then through
// ReadAddresses to OpenAddress, where the page commands of the "更多" menu end as well. Constructors
// lay the windows out at a design size in twips; Place scales and centres a new one before Present
// shows it. Bind comes before these, or the windows are shown without an owner.
const ui::Font kTitleFont{"新宋体", 9, true};
const ui::Font kPaneFont{"新宋体", 9};

// The title strip every help window shares: the icon, the white title and
// the close button at the right edge.
void TitleStrip(ui::ControlArray<ui::Image>& icon, ui::Label& title, ui::CommandButton& exit,
                ui::Twips iconLeft, ui::Twips iconTop, ui::Twips titleLeft, ui::Twips titleTop,
                ui::Twips exitLeft) {
  // The caption is left to the caller. The places are design twips, so this runs in the
  // constructors, before Help::Place scales the window.
  ui::PlaceTitleIcon(icon, iconLeft, iconTop);
  title.SetFont(kTitleFont);
  title.SetForeColor(ui::kWhite);
  title.SetBackStyle(0);
  title.SetAutoSize(true);
  title.Move(titleLeft, titleTop);
  title.SetVisible(true);
  ui::PlaceCloseButton(exit, exitLeft);
}

// span is the number of caret positions that count as a hit, from the one InStr reports onwards.
// It is not the phrase's length: "点击这里" has four characters and a span of 3.
struct LinkPhrase {
  std::string_view phrase;
  long span;
};
// A row's place gives its link number, which DocumentClick maps to an address. Swapping or adding
// rows means changing that mapping, and the loop bound in LinkAt, as well.
constexpr LinkPhrase kLinks[] = {
    {"点击这里", 3}, {"下载地址1（推荐）", 9}, {"下载地址2（备选）", 9}};

// Gives the text after "key=", or an empty view when the line holds something else. The "=" must
// follow the key at once, so "DownloadAddress1" does not match "DownloadAddress10=x", and a space
// before either makes the line a miss. The result points into the caller's text and has to be
// copied if it is to outlive it.
std::string_view Value(std::string_view line, std::string_view key) {
  if (line.substr(0, key.size()) != key || line.size() <= key.size() || line[key.size()] != '=')
    return {};
  // With the key and the tail cut, "HomePageAddress=a.htm \r" leaves "a.htm". The "\r" is there
  // when a file with "\r\n" line ends has been split at "\n".
  line.remove_prefix(key.size() + 1);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

}  // namespace

// ---- Windows --------------------------------------------------------------------

Form11::Form11(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form11"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(Add<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      RichTextBox1(Add<ui::RichTextBox>("RichTextBox1")) {
  SetCaption("示例文本");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 11985, 9000);
  // Help::Picture gives an empty path for an absent file; the window then opens without a
  // background.
  if (!backgroundPicture.empty()) SetPicture(backgroundPicture);
  ui::PlaceTitleIcon(IconImage, 90, 150);
  Label1.SetFont(kTitleFont);
  Label1.SetForeColor(ui::kWhite);
  Label1.SetBackStyle(0);
  Label1.SetAutoSize(true);
  Label1.Move(420, 180);
  Label1.SetCaption("示例文本");
  ui::PlaceCloseButton(ExitCommand, 11325);
  RichTextBox1.SetFont(kPaneFont);
  RichTextBox1.Move(60, 510, 11880, 8430);
  RichTextBox1.SetLocked(true);
  RichTextBox1.SetScrollBars(2);
  drag_.Attach(*this);
}

Form19::Form19(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form19"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      Shape1(Add<ui::Shape>("Shape1")),
      Image1(AddArray<ui::Image>("Image1")) {
  SetCaption("音标");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 8160, 7185);
  if (!backgroundPicture.empty()) SetPicture(backgroundPicture);
  Label1[0].SetVisible(false);
  ui::Label& title = Label1.Load(111);
  title.SetCaption("音标教程");
  TitleStrip(IconImage, title, ExitCommand, 90, 105, 390, 120, 7515);
  Shape1.SetShape(ui::ShapeKind::kRoundedRectangle);
  Shape1.SetBorderColor(ui::Rgb(128, 128, 128));
  Shape1.SetBorderWidth(2);
  Shape1.SetFillStyle(1);
  Shape1.Move(7035, 2580, kHighlightWidth, kHighlightHeight);
  Shape1.SetVisible(false);
  Image1[0].SetVisible(false);
  // The table's index becomes the element number, so an event's index leads straight back to the
  // cell's row. The coordinates fit the design size of 8160 by 7185 set above.
  for (const Cell& c : Cells()) {
    ui::Image& cell = Image1.Load(c.index);
    cell.Move(c.left, c.top, c.width, c.height);
    cell.SetStretch(true);
    cell.SetMousePointer(ui::MousePointer::kHand);
    cell.SetVisible(true);
  }
  drag_.Attach(*this);
}

Form5::Form5(ui::Desktop& desktop, const std::string& backgroundPicture)
    : ui::Form(desktop, "Form5"),
      IconImage(AddArray<ui::Image>("IconImage")),
      Label1(AddArray<ui::Label>("Label1")),
      ExitCommand(Add<ui::CommandButton>("ExitCommand")),
      ModeShape(AddArray<ui::Shape>("ModeShape")),
      TreeView1(Add<ui::TreeView>("TreeView1")),
      RichTextBox1(Add<ui::RichTextBox>("RichTextBox1")) {
  SetCaption("语法");
  SetBorderStyle(ui::BorderStyle::kNone);
  SetShowInTaskbar(false);
  Move(0, 0, 12000, 9000);
  if (!backgroundPicture.empty()) SetPicture(backgroundPicture);
  Label1[0].SetVisible(false);
  ui::Label& title = Label1.Load(111);
  title.SetCaption("语法教程");
  TitleStrip(IconImage, title, ExitCommand, 120, 150, 435, 165, 11355);
  const ui::Color frame = ui::Rgb(120, 155, 190);
  ModeShape.Load(1);
  for (int i : {0, 1}) {
    ui::Shape& s = ModeShape[i];
    s.SetFillStyle(0);
    s.SetFillColor(ui::kWhite);
    s.SetBorderColor(frame);
    s.SetVisible(true);
  }
  // The frames leave a gap of 30 twips between them (75 + 3180 = 3255, then 3285). The tree and
  // the pane lie inside them so that the borders stay visible: the pane runs from 3315 to 11895 in
  // a frame from 3285 to 11940.
  ModeShape[0].Move(75, 510, 3180, 8415);
  ModeShape[1].Move(3285, 510, 8655, 8415);
  TreeView1.SetFont(kPaneFont);
  // ArticleName cuts a node's path at its first "\", so the separator has to stay this character.
  TreeView1.SetPathSeparator("\\");
  TreeView1.Move(90, 540, 3120, 8340);
  RichTextBox1.SetFont(kPaneFont);
  RichTextBox1.Move(3315, 540, 8580, 8205);
  RichTextBox1.SetLocked(true);
  RichTextBox1.SetScrollBars(2);
  RichTextBox1.SetText("请在左侧选择一个语法项目。");
  drag_.Attach(*this);
}

// ---- Link phrases and addresses ---------------------------------------------------

Addresses ParseAddresses(std::string_view text) {
  Addresses a;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    // The last line may lack its "\n": substr has then taken all the rest, and dropping the whole
    // text ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    for (auto [key, value] : {std::pair{"ClickHereAddress", &a.ClickHereAddress},
                              std::pair{"DownloadAddress1", &a.DownloadAddress1},
                              std::pair{"DownloadAddress2", &a.DownloadAddress2},
                              std::pair{"HomePageAddress", &a.HomePageAddress}}) {
      const std::string_view v = Value(line, key);
      // An empty value leaves the field as it was, so when a key is repeated the last non-empty
      // value counts.
      if (!v.empty()) *value = std::string(v);
    }
  }
  return a;
}

int LinkAt(const std::string& text, long caret) {
  for (int k = 0; k < 3; ++k) {
    // The position counts from 1, and 0 or less means not found. With p = 11, carets 11 to 13 hit
    // the first phrase, while a download phrase would take 11 to 19.
    const long p = common::InStr(text, std::string(kLinks[k].phrase));
    if (p <= 0) continue;
    if (caret >= p && caret <= p + kLinks[k].span - 1) return k + 1;
  }
  return 0;
}

void ShowRichText(ui::RichTextBox& box, const common::RichText& doc) {
  box.SetText(doc.text);
  if (doc.runs.empty()) return;
  // Read after SetText, because the runs index into the formats of the new text, not those of the
  // text it replaced.
  std::vector<ui::CharFormat> formats = box.Formats();
  const ui::CharFormat plain = formats.empty() ? ui::CharFormat{} : formats.front();
  for (std::size_t r = 0; r < doc.runs.size(); ++r) {
    const common::TextFormat& t = doc.runs[r].format;
    ui::CharFormat f = plain;
    // Bold adds to what the box has, while italic, underline and size replace it. A negative
    // colour keeps the base colour.
    f.bold = plain.bold || t.bold;
    f.italic = t.italic;
    f.underline = t.underline;
    if (t.colour >= 0) f.color = static_cast<ui::Color>(t.colour);
    f.size = t.size;
    // A negative start is raised to 0 before the cast, which would otherwise turn it into a huge
    // index.
    const auto from = static_cast<std::size_t>(std::max(0L, doc.runs[r].start));
    // A run lasts until the next one starts, and the last to the end of the text: starts 0 and 5
    // in 12 characters give 0 to 4 and 5 to 11. Starts have to rise, since a run whose successor
    // begins earlier formats nothing.
    const std::size_t to = r + 1 < doc.runs.size()
                               ? static_cast<std::size_t>(std::max(0L, doc.runs[r + 1].start))
                               : formats.size();
    for (std::size_t i = from; i < to && i < formats.size(); ++i) formats[i] = f;
  }
  box.SetFormats(std::move(formats));
}

// ---- Help -----------------------------------------------------------------------

Help::Help(app::App& app) : app_(app) {}
// Defined here, where help/windows.h is included: the unique_ptr members need the complete window
// types to delete them, and help.h only declares those.
Help::~Help() = default;

void Help::Bind(app::MainForm& form) {
  form_ = &form;
  form.MoreLabel.OnClick = [this] { ShowMoreMenu(); };
}

void Help::BindMenus(menus::Form2& form2) {
  form2.Item("HelpTool", 2).OnClick = [this] { ShowPhoneticsChart(); };
  form2.Item("HelpTool", 3).OnClick = [this] { ShowGrammar(); };
}

// The error_code overload keeps a failed file check from throwing, so every failure ends as an
// empty string.
std::string Help::Picture(const std::string& relative) const {
  std::error_code ec;
  const std::optional<std::filesystem::path> p = app_.folder.Resolve(relative);
  return p && std::filesystem::is_regular_file(*p, ec) ? p->string() : std::string();
}

// A new tool window scaled to the screen and centred on it.
void Help::Place(ui::Form& window) {
  ui::ScaleWindowForScreen(window, static_cast<int>(app_.state.display.DPI));
  if (app_.windows) {
    // Taken after the scaling, since the centring needs the final size: a window 12000 wide on a
    // screen of 28800 goes to 8400.
    const ui::Size screen = app_.windows->ScreenSize();
    window.Move((screen.width - window.Width()) / 2, (screen.height - window.Height()) / 2);
  }
}

void Help::Present(ui::Form& window) {
  if (form_) window.SetOwner(form_);
  window.Show();
  window.SetFocus();
}

void Help::ShowDocument(const std::string& title, const std::string& document) {
  common::RichText doc;
  const std::optional<std::filesystem::path> path = app_.folder.Resolve(document);
  // Loading into a local first is what leaves an open viewer unchanged when the document cannot be
  // read.
  if (!path || !common::LoadRichTextDocument(*path, doc)) {
    if (app_.dialogs) app_.dialogs->Notice("无法打开文档“" + document + "”。");
    return;
  }
  if (!app_.desktop) return;
  if (!form11_) {
    // Scaling and handlers belong to a new window only; a second scaling of an open one would
    // start from its scaled size. Title and text are set below on each call.
    form11_ = std::make_unique<Form11>(*app_.desktop, Picture("Bitmap\\face01.jpg"));
    Form11& w = *form11_;
    Place(w);
    w.ExitCommand.OnClick = [this] { CloseViewer(); };
    w.RichTextBox1.OnClick = [this] { DocumentClick(); };
  }
  Form11& w = *form11_;
  w.Label1.SetCaption(title);
  ShowRichText(w.RichTextBox1, doc);
  Present(w);
}

// Resetting the pointer makes the next ShowDocument build and bind a fresh window. A call with no
// viewer open does nothing.
void Help::CloseViewer() {
  if (!form11_) return;
  form11_->Unload();
  form11_.reset();
}

void Help::DocumentClick() {
  if (!form11_) return;
  const ui::RichTextBox& pane = form11_->RichTextBox1;
  const int link = LinkAt(pane.Text(), pane.SelStart());
  if (link == 0) return;
  // Read anew at each hit, so a changed address file counts from the next click. If it cannot be
  // read the address is empty, and OpenAddress answers with a notice.
  const Addresses a = ReadAddresses();
  OpenAddress(link == 1 ? a.ClickHereAddress : link == 2 ? a.DownloadAddress1 : a.DownloadAddress2);
}

// ---- The "更多" menu ------------------------------------------------------------

void Help::ShowMoreMenu() {
  if (!app_.desktop) return;
  video::Form4& holder = app_.video.form4();
  ui::MenuItem* menu = holder.FindMenu("MoreSoftware");
  // The menu stays with its holder, so the items and their handlers are added once and later calls
  // just pop it up.
  if (!menu) {
    menu = &holder.AddMenu("MoreSoftware", "更多");
    menu->Add("tsn", "常见问题").OnClick = [this] { tsn_Click(); };
    menu->Add("DownLoadLesson", "下载离线语音包").OnClick = [this] { DownLoadLesson_Click(); };
    menu->Add("WebSite", "访问主页").OnClick = [this] { WebSite_Click(); };
  }
  holder.PopupMenu(*menu);
}

void Help::tsn_Click() { OpenAddress("SETTING\\question.htm"); }

void Help::DownLoadLesson_Click() { ShowDocument("离线语音包", "SETTING\\download.rtf"); }

void Help::WebSite_Click() { OpenAddress(ReadAddresses().HomePageAddress); }

Addresses Help::ReadAddresses() const {
  std::string bytes;
  const std::optional<std::filesystem::path> file = app_.folder.Resolve(kAddressFile);
  if (!file || !common::ReadFileBytes(*file, bytes)) return {};
  return ParseAddresses(bytes);
}

// Web addresses are tested first because the ":" in them would be refused by the second branch,
// which also stops drive paths such as "C:\a.htm". "SETTING\question.htm" passes both and is
// resolved in the program folder. The empty test must stay ahead of front(), which is undefined on
// an empty string.
void Help::OpenAddress(const std::string& address) {
  std::string problem;
  if (platform::IsWebUrl(address)) {
    if (!app_.desktopServices ||
        app_.desktopServices->OpenUrl(address) != platform::OpenResult::Opened)
      problem = "无法打开网页“" + address + "”。";
  } else if (address.empty() || address.find(':') != std::string::npos || address.front() == '/' ||
             address.front() == '\\') {
    // Another scheme or a path outside the program folder.
    problem = "不能打开地址“" + address + "”。";
  } else {
    const std::optional<std::filesystem::path> page = app_.folder.Resolve(address);
    std::error_code ec;
    if (!page) {
      problem = "不能打开地址“" + address + "”。";
    } else if (!std::filesystem::is_regular_file(*page, ec)) {
      // Checked before opening, so that a missing page gets its own message rather than the one
      // for a failed opener.
      problem = "找不到页面“" + address + "”。";
    } else if (!app_.desktopServices ||
               app_.desktopServices->OpenPath(page->string()) != platform::OpenResult::Opened) {
      problem = "无法打开页面“" + address + "”。";
    }
  }
  if (!problem.empty() && app_.dialogs) app_.dialogs->Notice(problem);
}

// ---- The kinds of current word --------------------------------------------------

void Help::WordHelp() {
  if (!app_.dialogs) return;
  // A comma ends a line of the box; neighbouring literals without one are joined into a single
  // line.
  static const char* const kLines[] = {
      "“单词浏览”和“句子填空”界面中所选单词的类型：",
      "",
      "【生词】",
      "“全文浏览”界面中高亮显示的单词为“单元词汇表”中的生词（与课文下方单词列表中的单词相同），"
      "如需添加生词请在“全文浏览”界面中Ctrl+鼠标右键点击设置。",
      "显示方式：通过“上一词”、“下一词”按钮切换显示。",
      "",
      "【用户指定单词】",
      "正在进行点击操作的单词，例如：当前界面中点击选择的单词；“全文浏览”或“听辨句子”等界面中"
      "正在查词或点击的单词。",
      "显示方式：当前界面中直接点击显示，或在其他界面进行了单词点击操作后，进入当前界面时将会显示"
      "所点击的单词。",
      "",
      "【系统指定单词】",
      "如果当前句子中既没有生词，也没有进行查词或点击操作，系统会自动指定一个单词为当前单词。",
      "显示方式：进入“单词浏览”或“句子填空”界面时自动显示。"};
  std::string text;
  for (const char* line : kLines) {
    // The break goes in front of a line once there is text, so the first gets none and an empty
    // entry becomes a blank line: "A", "", "B" gives "A\r\n\r\nB".
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  app_.dialogs->MessageBox(text, platform::MsgButtons::kOk, platform::MsgIcon::kInformation,
                           "说明");
}

}  // namespace help
