#pragma once
// One running program per program folder. The first program to start on a
// folder holds it; a program that starts on a folder another one holds
// leaves it alone (it neither loads nor writes it) and asks the holder to
// come to the front.
//
// The hold is an advisory lock (flock) on the folder itself, so nothing is
// written in the folder for it and a folder that cannot be written is held
// too. The system lets go of it when its holder ends by any way, a crash or
// a kill included, so no lock is ever left behind to keep a learner out. The
// lock belongs to the open folder, not to the process: two holds asked for
// in one process exclude each other just as two programs do.

#include <filesystem>
#include <string>

namespace platform {

class FolderLock {
 public:
  enum class State {
    Held,           // this program holds the folder
    HeldElsewhere,  // another running program holds it
    Unavailable,    // the folder cannot be opened, or its file system
                    // has no locks: nothing keeps another program out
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
  // A name for the folder, the same for every path that leads to it (its
  // device and inode); empty when the lock is unavailable. The
  // holder and a later start on the folder meet under it.
  const std::string& Identity() const { return identity_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string identity_;
};

}  // namespace platform
