#pragma once

#include <string_view>

namespace catalogue {

// Every course name the course tree can hold, each between two "$". A tree
// node whose text is one of these (or one of the three user courses) is a
// course node. The list holds one empty name ("$$", after "365天口语大全").
extern const std::string_view BookNameList;

// The thirty film courses, each followed by one blank. The video-course test
// searches it as one text, so part of a film name also counts.
extern const std::string_view FilmCourseList;

// True when lesson `lesson` of course `course` plays a video (.wmv) rather
// than audio: one of ten fixed video courses, anything found inside
// FilmCourseList, the even lessons below 297 of "365天口语大全", and every
// course whose name begins with "老友记". Names compare exactly.
bool IsVideoCourse(std::string_view course, long lesson);

// True when `names` (a "$"-framed list) holds `text` as a whole name.
bool IsNameInList(std::string_view names, std::string_view text);

}  // namespace catalogue
