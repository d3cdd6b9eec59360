/*
 * Makes the courseware file name of a sentence by editing its English line in a fixed order, and
 * tests that the result is a single path component without "..".
 */
#include "lesson/courseware.h"

#include "common/program_folder.h"

namespace lesson {

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at)) {
    s.replace(at, from.size(), to);
    at += to.size();
  }
}

std::string TrimBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

}  // namespace

std::string FlashName(const std::string& englishLine) {
  std::string name = TrimBlanks(englishLine);
  // Goes before the plain "(√)" so that the blank ahead of the mark leaves with it: "Go (√) on."
  // ends as "Go on", not with two blanks inside.
  ReplaceAll(name, " (√)", "");
  ReplaceAll(name, "(×)", "");
  ReplaceAll(name, "(√)", " ");
  ReplaceAll(name, "?", "");
  if (!name.empty() && name.back() == '.') name.pop_back();
  return TrimBlanks(name);
}

bool FlashNameIsBare(const std::string& name) {
  return common::IsSafePathComponent(name) && name.find("..") == std::string::npos;
}

}  // namespace lesson
