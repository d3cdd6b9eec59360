#include "platform/qt/services.h"

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTranslator>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/qt/host.h"
#include "platform/qt/paint.h"
#include "platform/qt/session.h"
#include "platform/qt/widgets.h"

namespace qthost {

namespace {

// fontconfig sorts the fallbacks for Chinese characters by the language of
// the locale; the program's texts are Simplified Chinese whatever the
// locale, so they fall back on the faces kept for it (a machine with the
// Noto CJK fonts would otherwise draw them in the Japanese one under an
// English locale). A language the user set for fontconfig stays. fontconfig
// reads the language once, at the first font it matches; the program's own
// choice is taken back from the environment once its fonts are set up, so
// that the programs it starts (the desktop's opener, the browser) keep the
// learner's.
bool font_language_chosen = false;

void ChooseFontLanguage() {
  if (std::getenv("FC_LANG")) return;
  setenv("FC_LANG", "zh-cn", 1);
  font_language_chosen = true;
}

void KeepFontLanguageToTheProgram() {
  if (font_language_chosen) unsetenv("FC_LANG");
  font_language_chosen = false;
}

}  // namespace

void PrepareEnvironment() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  if ((!chosen || !*chosen) && display && *display) setenv("QT_QPA_PLATFORM", "xcb", 1);
  ChooseFontLanguage();
}

QApplication& SharedApplication(const char* program, const char* platform) {
  static std::string name;
  static int argc = 1;
  static char* argv[] = {nullptr, nullptr};
  static QApplication* app = [&] {
    name = program;
    argv[0] = name.data();
    setenv("QT_QPA_PLATFORM", platform, 1);
    ChooseFontLanguage();
    auto* a = new QApplication(argc, argv);
    PrepareApplication();
    return a;
  }();
  return *app;
}

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  // Qt's own texts (a text box's edit menu, the standard dialogs' buttons)
  // in Chinese, as the program's, whatever the locale.
  static QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_texts);
  }
  // The fonts the program names, mapped to what Debian installs: the Song
  // names to a Song face where one is installed.
  const QStringList& song = SongFamilies();
  QFont::insertSubstitutions("宋体", song);
  QFont::insertSubstitutions("新宋体", song);
  QFont::insertSubstitutions("SimSun", song);
  const QStringList& cjk = ChineseFamilies();
  // The fixed-pitch Song face: a blank half as wide as a Chinese character
  // (AR PL UMing's Latin is fixed-pitch at half width too).
  QFont::insertSubstitutions("NSimSun", QStringList{"AR PL UMing CN", "WenQuanYi Micro Hei Mono",
                                                    "Noto Sans Mono CJK SC"} +
                                            cjk);
  QFont::insertSubstitutions("黑体", cjk);
  QFont::insertSubstitutions("微软雅黑", cjk);
  // Phonetics: a font with the IPA block.
  QFont::insertSubstitutions("pron", {"DejaVu Sans", "Noto Sans", "FreeSans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
  QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
  QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Liberation Sans"});
  QFont::insertSubstitutions("Verdana", {"DejaVu Sans", "Liberation Sans"});
  // Qt's own font (message boxes, the host's dialogs) by the family it
  // stands for, with its Chinese face after it, as the program's fonts.
  QFont standard = QApplication::font();
  standard.setFamilies(InstalledFamilies(QFontInfo(standard).family().toStdString()));
  QApplication::setFont(standard);
  KeepFontLanguageToTheProgram();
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
  const QSizeF r = LabelTextSize(f, s, wrap, width_px);
  const double h = std::max(r.height(), fm.height());
  // Whole pixels, as the labels are placed on whole pixels.
  const ui::Size size{std::ceil(r.width()) * tpp, std::ceil(h) * tpp};
  cache_.emplace(std::move(key), size);
  return size;
}

std::optional<ui::Size> QtPictureProbe::PictureSize(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    known_.erase(path);
    return std::nullopt;
  }
  const std::int64_t bytes = st.st_size;
  const std::int64_t changed_ns =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  if (auto it = known_.find(path);
      it != known_.end() && it->second.bytes == bytes && it->second.changed_ns == changed_ns)
    return it->second.size;
  QImageReader reader(Q(path));
  const QSize px = reader.size();
  std::optional<ui::Size> size;
  if (px.isValid()) size = ui::Size{px.width() * tpp_, px.height() * tpp_};
  known_[path] = Known{bytes, changed_ns, size};
  return size;
}

// ---- window system ----

namespace {
QScreen* Screen() { return QGuiApplication::primaryScreen(); }

// The window a dialog is shown for: the active one while it is on the
// screen and the program has not hidden it. One hidden just before (the
// downloader's as its run ends) still shows until the end of the pass; a
// dialog shown for it would be placed over where it was.
QWidget* DialogParent() {
  QWidget* active = QApplication::activeWindow();
  if (!active || !active->isVisible()) return nullptr;
  if (const auto* form = dynamic_cast<const FormWidget*>(active); form && form->hide_pending)
    return nullptr;
  return active;
}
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
  QMessageBox box(DialogParent());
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
  // A short text makes a box narrower than its title bar needs (the window
  // manager's buttons and the title): it is kept as wide as the title and
  // room for them.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int least = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 200;
    grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  {
    const NestedLoop waiting;
    box.exec();
  }
  for (auto& [button, result] : made) {
    if (box.clickedButton() == button) return result;
  }
  return platform::EscapeAnswer(buttons);
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& default_text) {
  QInputDialog dlg(DialogParent());
  dlg.setWindowTitle(Q(title));
  dlg.setLabelText(Q(prompt));
  dlg.setTextValue(Q(default_text));
  dlg.setOkButtonText(QString::fromUtf8("确定"));
  dlg.setCancelButtonText(QString::fromUtf8("取消"));
  const NestedLoop waiting;
  if (dlg.exec() != QDialog::Accepted) return {};
  return dlg.textValue().toStdString();
}

std::optional<ui::Color> QtDialogs::ChooseColor(ui::Color initial) {
  const NestedLoop waiting;
  const QColor c = QColorDialog::getColor(
      QColor(ui::RedOf(initial), ui::GreenOf(initial), ui::BlueOf(initial)), DialogParent());
  if (!c.isValid()) return std::nullopt;
  return ui::Rgb(c.red(), c.green(), c.blue());
}

namespace {

// The sizes the size list offers; any other size can be typed.
constexpr double kFontSizes[] = {5,  5.5, 6.5, 7.5, 8,  9,  10, 10.5, 11, 12, 14,
                                 16, 18,  20,  22,  24, 26, 28, 36,   48, 72};

QString SizeText(double size) { return QString::number(size, 'g', 6); }

}  // namespace

// The font dialog: a face list and a size list, each with its box, and a
// sample. The program names faces that may not be installed (the lesson
// fonts have Windows names that stand for installed faces); such a face is
// listed first so that the dialog opens on it, and the sample shows the face
// that stands for it. Sizes are typed and shown with their fractions (10.5,
// 14.25). Only the face and the size are chosen here.
std::optional<platform::FontChoice> QtDialogs::ChooseFont(const platform::FontChoice& initial) {
  const QString face = Q(initial.font.name);
  const double size = initial.font.size > 0 ? initial.font.size : 9;
  QDialog dialog(DialogParent());
  dialog.setWindowTitle(QString::fromUtf8("字体"));
  auto* faceEdit = new QLineEdit(&dialog);
  faceEdit->setObjectName("face");
  auto* faceList = new QListWidget(&dialog);
  faceList->setObjectName("faces");
  QStringList faces;
  for (const QString& f : QFontDatabase::families())
    if (!QFontDatabase::isPrivateFamily(f)) faces << f;
  if (!face.isEmpty() && !faces.contains(face, Qt::CaseInsensitive)) faces.prepend(face);
  faceList->addItems(faces);
  auto* sizeEdit = new QLineEdit(&dialog);
  sizeEdit->setObjectName("size");
  auto* validator = new QDoubleValidator(1, 512, 2, sizeEdit);
  validator->setLocale(QLocale::c());
  validator->setNotation(QDoubleValidator::StandardNotation);
  sizeEdit->setValidator(validator);
  auto* sizeList = new QListWidget(&dialog);
  sizeList->setObjectName("sizes");
  for (double s : kFontSizes) sizeList->addItem(SizeText(s));
  auto* sample = new QLabel(QString::fromUtf8("AaBbYyZz 中文字体"), &dialog);
  sample->setObjectName("sample");
  sample->setAlignment(Qt::AlignCenter);
  sample->setMinimumHeight(60);
  sample->setFrameShape(QFrame::StyledPanel);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* grid = new QGridLayout(&dialog);
  grid->addWidget(new QLabel(QString::fromUtf8("字体："), &dialog), 0, 0);
  grid->addWidget(new QLabel(QString::fromUtf8("大小："), &dialog), 0, 1);
  grid->addWidget(faceEdit, 1, 0);
  grid->addWidget(sizeEdit, 1, 1);
  grid->addWidget(faceList, 2, 0);
  grid->addWidget(sizeList, 2, 1);
  grid->addWidget(sample, 3, 0, 1, 2);
  grid->addWidget(buttons, 4, 0, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);

  auto chosenSize = [&] {
    bool ok = false;
    const double typed = sizeEdit->text().toDouble(&ok);
    return ok && typed > 0 ? typed : size;
  };
  auto showSample = [&] {
    QFont f(faceList->currentItem() ? faceList->currentItem()->text() : face);
    f.setPointSizeF(chosenSize());
    sample->setFont(f);
  };
  QObject::connect(faceList, &QListWidget::currentTextChanged, &dialog, [&](const QString& text) {
    if (faceEdit->text() != text) faceEdit->setText(text);
    showSample();
  });
  // A face typed in the box picks the first face that begins with it.
  QObject::connect(faceEdit, &QLineEdit::textEdited, &dialog, [&](const QString& text) {
    for (int i = 0; i < faceList->count(); ++i)
      if (faceList->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
        const QSignalBlocker hold(faceEdit);
        faceList->setCurrentRow(i);
        return;
      }
  });
  QObject::connect(sizeList, &QListWidget::currentTextChanged, &dialog, [&](const QString& text) {
    if (sizeEdit->text() != text) sizeEdit->setText(text);
  });
  QObject::connect(sizeEdit, &QLineEdit::textChanged, &dialog, [&](const QString& text) {
    const auto found = sizeList->findItems(text, Qt::MatchExactly);
    const QSignalBlocker hold(sizeList);
    if (found.isEmpty())
      sizeList->clearSelection();
    else
      sizeList->setCurrentItem(found.first());
    showSample();
  });

  const auto start = faceList->findItems(face, Qt::MatchFixedString);
  if (!start.isEmpty()) faceList->setCurrentItem(start.first());
  faceEdit->setText(start.isEmpty() ? face : start.first()->text());
  sizeEdit->setText(SizeText(size));
  if (faceList->currentItem()) faceList->scrollToItem(faceList->currentItem());
  showSample();
  dialog.resize(420, 360);
  bool accepted = false;
  {
    const NestedLoop waiting;
    accepted = dialog.exec() == QDialog::Accepted;
  }
  platform::FontChoice out = initial;
  if (faceList->currentItem()) out.font.name = faceList->currentItem()->text().toStdString();
  // A size left as it opened stays exactly what it was.
  if (sizeEdit->text() != SizeText(size)) out.font.size = chosenSize();
  // The lists and boxes say nothing more while the dialog takes them down
  // (the handlers above read the boxes made first, which go first).
  for (QObject* o : dialog.findChildren<QObject*>()) o->blockSignals(true);
  if (!accepted) return std::nullopt;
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
  const NestedLoop waiting;
  return QFileDialog::getOpenFileName(DialogParent(), Q(title), Q(initial_path), Filters(filters))
      .toStdString();
}

std::string QtDialogs::SaveFile(const std::string& title,
                                const std::vector<platform::FileFilter>& filters,
                                const std::string& initial_path) {
  const NestedLoop waiting;
  return QFileDialog::getSaveFileName(DialogParent(), Q(title), Q(initial_path), Filters(filters))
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
