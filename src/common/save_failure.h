#pragma once
// The notice that tells the learner a save failed: what was not saved, each
// file as the learner finds it in the program folder, and why, in Chinese.
// Every writer of the program's files tells its failures through it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/fileio.h"
#include "common/program_folder.h"

namespace common {

// A whole-file write that failed: the file's name for the learner (see
// LearnerFileName) and the cause.
struct FailedWrite {
  std::string file;
  WriteError error;
};

// A file's name as the learner finds it: its place under the program folder,
// its folders parted by "\" ("SETTING\SetFile.dat"); a file outside the
// program folder by its whole path.
std::string LearnerFileName(const ProgramFolder& folder, const std::filesystem::path& file);

// The failed write of `file` with `error`, named for the learner.
FailedWrite FailedWriteOf(const ProgramFolder& folder, const std::filesystem::path& file,
                          const WriteError& error);

// Writes text as an RTF document over file (SaveTextDocument); a failure is
// added to `failed`, the file named for the learner.
bool SaveDocument(const ProgramFolder& folder, const std::filesystem::path& file,
                  std::string_view text, std::vector<FailedWrite>& failed);

// The cause in the learner's words: "磁盘已满", "文件夹只读", "没有权限", or
// "其他" with the system's own text of the error after it.
std::string WriteCauseText(const WriteError& error);

// `lost` (what was not saved), then a line for each failed file:
// "<file>（<cause>）".
std::string SaveFailureNotice(std::string_view lost, const std::vector<FailedWrite>& failed);

}  // namespace common
