#pragma once
// The animated courseware of a textbook sentence: the file name made from
// the sentence's English line, under Flash\<lesson>\<name>.swf.

#include <string>

namespace lesson {

// Blanks trimmed, the marks " (√)" and "(×)" dropped, any other "(√)" a
// blank, every "?" and a final "." dropped, blanks trimmed again; commas,
// apostrophes, exclamation marks and inner full stops stay.
std::string FlashName(const std::string& englishLine);
// True when the name can only stand for one file of the lesson's courseware
// folder (not empty, no "/", "\", "..", NUL or control character).
bool FlashNameIsBare(const std::string& name);

}  // namespace lesson
