/*
 * Gathers failed document writes and words them as one notice for the learner. SaveDocument
 * appends an entry to the caller's list when a write fails, so one list can span several saves;
 * SaveFailureNotice later turns the list into lines, taking each cause from WriteCauseText.
 */
#include "common/save_failure.h"

#include "common/textdoc.h"

namespace common {

std::string LearnerFileName(const ProgramFolder& folder, const std::filesystem::path& file) {
  const std::filesystem::path inside = file.lexically_normal().lexically_relative(
      folder.Root().lexically_normal());
  // The paths are compared as text, without touching the disk. No relative path, or one that
  // climbs out with "..", means the file lies outside the folder.
  if (inside.empty() || *inside.begin() == "..") return file.string();
  std::string name;
  for (const std::filesystem::path& part : inside) {
    if (part == ".") continue;
    if (!name.empty()) name += '\\';
    name += part.string();
  }
  // Empty when file is the program folder itself, whose relative path is ".".
  return name.empty() ? file.string() : name;
}

FailedWrite FailedWriteOf(const ProgramFolder& folder, const std::filesystem::path& file,
                          const WriteError& error) {
  return {LearnerFileName(folder, file), error};
}

bool SaveDocument(const ProgramFolder& folder, const std::filesystem::path& file,
                  std::string_view text, std::vector<FailedWrite>& failed) {
  WriteError error;
  if (SaveTextDocument(file, text, &error)) return true;
  failed.push_back(FailedWriteOf(folder, file, error));
  return false;
}

std::string WriteCauseText(const WriteError& error) {
  switch (error.cause) {
    case WriteCause::kDiskFull:
      return "磁盘已满";
    case WriteCause::kReadOnlyFolder:
      return "文件夹只读";
    case WriteCause::kNoPermission:
      return "没有权限";
    case WriteCause::kOther:
      break;
  }
  // Reached by kOther, the case that breaks instead of returning.
  const std::string system = SystemText(error);
  return system.empty() ? "其他" : "其他：" + system;
}

std::string SaveFailureNotice(std::string_view lost, const std::vector<FailedWrite>& failed) {
  std::string notice(lost);
  for (const FailedWrite& f : failed) {
    if (!notice.empty()) notice += '\n';
    notice += f.file + "（" + WriteCauseText(f.error) + "）";
  }
  return notice;
}

}  // namespace common
