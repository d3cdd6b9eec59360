#pragma once
// The download lists handed to the separate downloader: which sound files of
// the open lesson are missing (downloadfile.dat), the course they belong to
// (downloadlesson.dat) and the course's folder code on the voice-file store
// (downloadindex.dat), all in the program folder.

#include <string>
#include <string_view>

namespace app {
class App;
}

namespace downloads {

class DownloadLists {
 public:
  explicit DownloadLists(app::App& app) : app_(app) {}
  DownloadLists(const DownloadLists&) = delete;
  DownloadLists& operator=(const DownloadLists&) = delete;

  // Writes downloadfile.dat ("|<lesson>.mp3|" then "<headword>.wav|" for
  // each headword of LessonText whose word sound is missing) and then
  // downloadlesson.dat (CurrentBook). False when a file could not be written
  // or the course name is not a bare name (then neither file is written).
  bool nct();
  // DownLoadIndex = the code of CurrentBook, "" when the table has none;
  // writes downloadindex.dat. A course without a code keeps no earlier
  // course's code: its sounds would be fetched from that course's folder.
  bool DownLoadBook();
  // DownLoadNoteIndex = the code of NoteCurrentBook from the first 26 rows.
  void DownLoadNote();

  // The folder code of a course (notebook: the notebook look-up), or "".
  static std::string_view CodeOf(std::string_view course, bool notebook = false);
  // True when name may go into a hand-off file as a file name: letters
  // (any non-ASCII character counts as one), digits, blank, "'", ".", "_",
  // "-"; not empty, not "." or "..".
  static bool IsBareName(std::string_view name);

  std::string DownLoadIndex;
  std::string DownLoadNoteIndex;

 private:
  app::App& app_;
};

}  // namespace downloads
