#include "platform/desktop/qt_desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <filesystem>

namespace platform {

namespace {
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// xdg-open hands the file to the program set for its type and exits; its
// exit status says whether one took it (3: no program for the type, 4: the
// program failed). An opener still running after a while is the program
// itself, run in its place where the desktop has no launcher of its own:
// the file is open, and the opener is left to run.
OpenResult OpenWithOpener(const QString& file) {
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return OpenResult::Failed;
  auto* run = new QProcess;
  run->setProgram(opener);
  run->setArguments({file});
  run->setStandardInputFile(QProcess::nullDevice());
  run->setStandardOutputFile(QProcess::nullDevice());
  run->setStandardErrorFile(QProcess::nullDevice());
  run->start();
  if (!run->waitForStarted(3000)) {
    delete run;
    return OpenResult::Failed;
  }
  if (!run->waitForFinished(3000)) {
    QObject::connect(run, &QProcess::finished, run, &QObject::deleteLater);
    return OpenResult::Opened;
  }
  const bool ok = run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0;
  delete run;
  return ok ? OpenResult::Opened : OpenResult::Failed;
}
}  // namespace

OpenResult QtDesktop::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) return OpenResult::Refused;
  QUrl u(Q(url), QUrl::StrictMode);
  if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https")) return OpenResult::Refused;
  return QDesktopServices::openUrl(u) ? OpenResult::Opened : OpenResult::Failed;
}

OpenResult QtDesktop::OpenMail(const std::string& address) {
  if (!IsPlainMailbox(address)) return OpenResult::Refused;
  QUrl u(Q("mailto:" + address), QUrl::StrictMode);
  if (!u.isValid()) return OpenResult::Refused;
  return QDesktopServices::openUrl(u) ? OpenResult::Opened : OpenResult::Failed;
}

OpenResult QtDesktop::OpenPath(const std::string& path) {
  auto inside = PathInsideFolder(folder_, path);
  if (!inside) return OpenResult::Refused;
  std::error_code ec;
  if (!std::filesystem::exists(*inside, ec)) return OpenResult::Missing;
  return OpenWithOpener(Q(inside->string()));
}

bool QtDesktop::StartProgram(const std::string& program, const std::vector<std::string>& args,
                             bool minimized) {
  (void)minimized;  // an X11 program decides its own first window state
  QStringList list;
  for (const auto& a : args) list << Q(a);
  return QProcess::startDetached(Q(program), list, Q(folder_));
}

std::string QtSettingsStore::Get(const std::string& app, const std::string& section,
                                 const std::string& key, const std::string& fallback) const {
  QSettings s(Q(organization_), Q(app));
  s.beginGroup(Q(section));
  QVariant v = s.value(Q(key));
  return v.isValid() ? v.toString().toStdString() : fallback;
}

void QtSettingsStore::Set(const std::string& app, const std::string& section,
                          const std::string& key, const std::string& value) {
  QSettings s(Q(organization_), Q(app));
  s.beginGroup(Q(section));
  s.setValue(Q(key), Q(value));
  s.endGroup();
  s.sync();
}

}  // namespace platform
