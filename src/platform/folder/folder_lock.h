#pragma once
// One running program per program folder. The first program to start on a
// folder holds it; a program that starts on a folder another one holds
// leaves it alone (it neither loads nor writes it) and asks the holder to
// come to the front.
//
// The hold is an advisory lock (flock) on a lock file in the folder. The
// system lets go of it when its holder ends by any way, a crash or a kill
// included, so no lock is ever left behind to keep a learner out. The lock
// belongs to the open file, not to the process: two holds asked for in one
// process exclude each other just as two programs do.

#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
 public:
  // The name of the lock file in the program folder.
  static constexpr const char* kFileName = ".englishstudy.lock";

  enum class State {
    Held,           // this program holds the folder
    HeldElsewhere,  // another running program holds it
    Unavailable,    // no lock file can be opened or made (a folder that
                    // cannot be written): nothing can be held, nor written
  };

  // Asks for the hold at once; never waits for another holder.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  // The folder is not another running program's: this one may load and
  // write it.
  bool Ours() const { return state_ != State::HeldElsewhere; }
  // A name for the folder, the same for every path that leads to it (the
  // lock file's device and inode); empty when the lock is unavailable. The
  // holder and a later start on the folder meet under it.
  const std::string& Identity() const { return identity_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string identity_;
};

}  // namespace platform
