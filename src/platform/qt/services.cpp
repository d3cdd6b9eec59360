#include "platform/qt/services.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/qt/host.h"
#include "platform/qt/paint.h"

namespace qthost {

namespace {
}  // namespace

void ChooseDisplayPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  if ((!chosen || !*chosen) && display && *display) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

QApplication& SharedApplication(const char* program, const char* platform) {
  static std::string name;
  static int argc = 1;
  static char* argv[] = {nullptr, nullptr};
  static QApplication* app = [&] {
    name = program;
    argv[0] = name.data();
    setenv("QT_QPA_PLATFORM", platform, 1);
    auto* a = new QApplication(argc, argv);
    PrepareApplication();
    return a;
  }();
  return *app;
}

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  // The fonts the program names, mapped to what Debian installs.
  const QStringList cjk = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC",
                           "Droid Sans Fallback"};
  QFont::insertSubstitutions("宋体", cjk);
  QFont::insertSubstitutions("新宋体", cjk);
  QFont::insertSubstitutions("SimSun", cjk);
  QFont::insertSubstitutions("黑体", cjk);
  QFont::insertSubstitutions("微软雅黑", cjk);
  // Phonetics: a font with the IPA block.
  QFont::insertSubstitutions("pron", {"DejaVu Sans", "Noto Sans", "FreeSans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
  QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
  QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Liberation Sans"});
  QFont::insertSubstitutions("Verdana", {"DejaVu Sans", "Liberation Sans"});
}

// ---- scheduler ----

QtScheduler::QtScheduler() {
  clock_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
}

void QtScheduler::WakeUp() {
  const ui::Millis next = NextDueIn();
  if (next < 0) {
    timer_.stop();
  } else {
    timer_.start(static_cast<int>(std::min<ui::Millis>(next, 1 << 30)));
  }
}

void QtScheduler::Fire() {
  RunDue();
  WakeUp();
}

// ---- metrics ----

ui::Size QtTextMetrics::Measure(const ui::Font& font, std::string_view text,
                                ui::Twips wrap_width) const {
  std::string key;
  key.reserve(font.name.size() + text.size() + 48);
  char buf[32];
  for (double v : {font.size, wrap_width}) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    key.append(buf, r.ptr).push_back('|');
  }
  for (bool b : {font.bold, font.italic, font.underline, font.strikethrough}) {
    key.push_back(b ? '1' : '0');
  }
  key.append("|").append(font.name).append("|").append(text);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() > 50000) cache_.clear();
  const QFont f = ToQFont(font, tpp_);
  const QFontMetricsF fm(f);
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  const double tpp = tpp_;
  const bool wrap = wrap_width > 0;
  const double width_px = wrap ? wrap_width / tpp : 1e6;
  const QRectF r =
      fm.boundingRect(QRectF(0, 0, width_px, 1e6), LabelTextFlags(wrap, Qt::AlignLeft), s);
  const double h = std::max(r.height(), fm.height());
  // Whole pixels, as the labels are placed on whole pixels.
  const ui::Size size{std::ceil(r.width()) * tpp, std::ceil(h) * tpp};
  cache_.emplace(std::move(key), size);
  return size;
}

std::optional<ui::Size> QtPictureProbe::PictureSize(const std::string& path) const {
  QImageReader reader(Q(path));
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  return ui::Size{size.width() * tpp_, size.height() * tpp_};
}

// ---- window system ----

namespace {
QScreen* Screen() { return QGuiApplication::primaryScreen(); }
}  // namespace

int QtWindowSystem::ScreenDpi() const {
  QScreen* s = Screen();
  if (!s) return 0;
  return static_cast<int>(std::lround(s->logicalDotsPerInchX()));
}

double QtWindowSystem::TwipsPerPixel() const {
  const int dpi = ScreenDpi();
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

ui::Size QtWindowSystem::ScreenSize() const {
  QScreen* s = Screen();
  if (!s) return {};
  const double t = TwipsPerPixel();
  return {s->geometry().width() * t, s->geometry().height() * t};
}

ui::Rect QtWindowSystem::WorkArea() const {
  QScreen* s = Screen();
  if (!s) return {};
  const double t = TwipsPerPixel();
  const QRect a = s->availableGeometry();
  return {a.x() * t, a.y() * t, a.width() * t, a.height() * t};
}

ui::Point QtWindowSystem::CursorPosition() const {
  const QPoint p = QCursor::pos();
  const double t = TwipsPerPixel();
  return {p.x() * t, p.y() * t};
}

std::string QtWindowSystem::ClipboardText() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtWindowSystem::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Q(text));
}

// ---- dialogs ----

platform::MsgResult QtDialogs::MessageBox(const std::string& text, platform::MsgButtons buttons,
                                          platform::MsgIcon icon, const std::string& title) {
  using platform::MsgButtons;
  using platform::MsgIcon;
  using platform::MsgResult;
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(Q(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text));
  switch (icon) {
    case MsgIcon::kCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::kQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::kExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::kInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  struct B {
    const char* text;
    QMessageBox::ButtonRole role;
    MsgResult result;
  };
  std::vector<B> list;
  switch (buttons) {
    case MsgButtons::kOk:
      list = {{"确定", QMessageBox::AcceptRole, MsgResult::kOk}};
      break;
    case MsgButtons::kOkCancel:
      list = {{"确定", QMessageBox::AcceptRole, MsgResult::kOk},
              {"取消", QMessageBox::RejectRole, MsgResult::kCancel}};
      break;
    case MsgButtons::kAbortRetryIgnore:
      list = {{"中止", QMessageBox::RejectRole, MsgResult::kAbort},
              {"重试", QMessageBox::AcceptRole, MsgResult::kRetry},
              {"忽略", QMessageBox::ActionRole, MsgResult::kIgnore}};
      break;
    case MsgButtons::kYesNoCancel:
      list = {{"是", QMessageBox::YesRole, MsgResult::kYes},
              {"否", QMessageBox::NoRole, MsgResult::kNo},
              {"取消", QMessageBox::RejectRole, MsgResult::kCancel}};
      break;
    case MsgButtons::kYesNo:
      list = {{"是", QMessageBox::YesRole, MsgResult::kYes},
              {"否", QMessageBox::NoRole, MsgResult::kNo}};
      break;
    case MsgButtons::kRetryCancel:
      list = {{"重试", QMessageBox::AcceptRole, MsgResult::kRetry},
              {"取消", QMessageBox::RejectRole, MsgResult::kCancel}};
      break;
  }
  std::vector<std::pair<QPushButton*, MsgResult>> made;
  made.reserve(list.size());
  for (const B& b : list) {
    made.emplace_back(box.addButton(QString::fromUtf8(b.text), b.role), b.result);
  }
  box.setDefaultButton(made.front().first);
  box.exec();
  for (auto& [button, result] : made) {
    if (box.clickedButton() == button) return result;
  }
  return platform::EscapeAnswer(buttons);
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& default_text) {
  QInputDialog dlg(QApplication::activeWindow());
  dlg.setWindowTitle(Q(title));
  dlg.setLabelText(Q(prompt));
  dlg.setTextValue(Q(default_text));
  dlg.setOkButtonText(QString::fromUtf8("确定"));
  dlg.setCancelButtonText(QString::fromUtf8("取消"));
  if (dlg.exec() != QDialog::Accepted) return {};
  return dlg.textValue().toStdString();
}

std::optional<ui::Color> QtDialogs::ChooseColor(ui::Color initial) {
  const QColor c =
      QColorDialog::getColor(QColor(ui::RedOf(initial), ui::GreenOf(initial), ui::BlueOf(initial)),
                             QApplication::activeWindow());
  if (!c.isValid()) return std::nullopt;
  return ui::Rgb(c.red(), c.green(), c.blue());
}

std::optional<platform::FontChoice> QtDialogs::ChooseFont(const platform::FontChoice& initial) {
  QFont start(Q(initial.font.name));
  start.setPointSizeF(initial.font.size > 0 ? initial.font.size : 9);
  start.setBold(initial.font.bold);
  start.setItalic(initial.font.italic);
  start.setUnderline(initial.font.underline);
  start.setStrikeOut(initial.font.strikethrough);
  // The dialog lists installed faces only: it opens on the face that
  // stands in for one that is not installed, the face the learner sees.
  start.setFamily(QFontInfo(start).family());
  QFontDialog dialog(start, QApplication::activeWindow());
  dialog.setWindowTitle(QString::fromUtf8("字体"));
  const QFont opened = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont f = dialog.selectedFont();
  platform::FontChoice out = initial;
  // A face or a size left as the dialog opened on it stays what it was:
  // the stand-in is not taken for the face, nor the dialog's whole points
  // for a size such as 14.25.
  if (f.family() != opened.family()) out.font.name = f.family().toStdString();
  if (f.pointSizeF() != opened.pointSizeF()) out.font.size = f.pointSizeF();
  out.font.bold = f.bold();
  out.font.italic = f.italic();
  out.font.underline = f.underline();
  out.font.strikethrough = f.strikeOut();
  return out;
}

namespace {
QString Filters(const std::vector<platform::FileFilter>& filters) {
  QStringList parts;
  for (const auto& f : filters) parts << Q(f.description) + " (" + Q(f.patterns) + ")";
  return parts.join(";;");
}
}  // namespace

std::string QtDialogs::OpenFile(const std::string& title,
                                const std::vector<platform::FileFilter>& filters,
                                const std::string& initial_path) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), Q(title), Q(initial_path),
                                      Filters(filters))
      .toStdString();
}

std::string QtDialogs::SaveFile(const std::string& title,
                                const std::vector<platform::FileFilter>& filters,
                                const std::string& initial_path) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), Q(title), Q(initial_path),
                                      Filters(filters))
      .toStdString();
}

platform::DateFormat SystemDateFormat() {
  const QLocale locale = QLocale::system();
  QString date = locale.dateFormat(QLocale::ShortFormat);
  QString time = locale.timeFormat(QLocale::ShortFormat);
  if (!time.contains(QLatin1Char('s'))) {
    const int m = time.lastIndexOf(QLatin1Char('m'));
    if (m >= 0) time.insert(m + 1, QStringLiteral(":ss"));
  }
  platform::DateFormat f;
  // Month and day names and quoted text are not read back: such a locale
  // keeps the numeric defaults.
  auto numeric = [](const QString& p) {
    return !p.contains(QStringLiteral("MMM")) && !p.contains(QStringLiteral("ddd")) &&
           !p.contains(QLatin1Char('\'')) && !p.contains(QLatin1Char('t'));
  };
  if (numeric(date)) f.date = date.toStdString();
  if (numeric(time)) f.time = time.toStdString();
  return f;
}

}  // namespace qthost
