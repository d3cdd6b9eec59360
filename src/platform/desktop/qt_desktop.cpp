#include "platform/desktop/qt_desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <filesystem>

namespace platform {

namespace {
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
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
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(inside->string()))) ? OpenResult::Opened
                                                                             : OpenResult::Failed;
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
