#pragma once
// The program folder and the one resolver through which every path under it
// is built. Paths are given as the data and the code spell them, relative to
// the program folder with "\" separators ("Book\<course>\3.dat",
// "SETTING\lib.dll", "\Bitmap\check_1.jpg"). Each component is matched to an
// existing file or folder without regard to ASCII case; where nothing matches
// (a file about to be created) the spelling given is used. Components that
// could lead outside the program folder are refused.

#include <filesystem>
#include <optional>
#include <string_view>

namespace common {

class ProgramFolder {
 public:
  explicit ProgramFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // The real path of relative, or nullopt when a component is empty, "." or
  // "..", or holds "/", NUL or another control character. One leading "\" is
  // allowed; "" and "\" name the program folder itself.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  // True when relative resolves to an existing file or folder.
  bool Exists(std::string_view relative) const;

  // The folder that holds the running executable.
  static std::filesystem::path OfRunningProgram();

 private:
  std::filesystem::path root_;
};

// True when name may be one component of a path under the program folder.
bool IsSafePathComponent(std::string_view name);

}  // namespace common
