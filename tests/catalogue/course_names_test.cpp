#include "catalogue/course_names.h"

#include <gtest/gtest.h>

#include <string>

namespace catalogue {
namespace {

struct VideoCase {
  std::string course;
  long lesson;
  bool video;
};

TEST(IsVideoCourse, FollowsItsFourRules) {
  const VideoCase cases[] = {
      // the fixed list, by exact name
      {"走遍美国", 1, true},
      {"新概念第二册视频版", 7, true},
      {"[电影]阿甘正传", 3, true},
      {"走遍美国MP3版", 1, false},
      {"新概念第五册视频版", 1, false},
      {"ruzi8000v", 1, false},
      {"Orvina小学英语四年级下册", 2, false},
      // anything found inside the film list, part of a name included
      {"[电影]狮子王3", 1, true},
      {"[电影]冰河世纪", 1, true},
      {"傲慢与偏见", 1, true},
      {"[电影原声]阿甘正传", 1, false},
      // no course at all (a note sentence without a source) is none
      {"", 1, false},
      // the even lessons below 297 of one course
      {"365天口语大全", 2, true},
      {"365天口语大全", 296, true},
      {"365天口语大全", 0, true},
      {"365天口语大全", 1, false},
      {"365天口语大全", 295, false},
      {"365天口语大全", 297, false},
      {"365天口语大全", 298, false},
      // every name beginning with "老友记"
      {"老友记第3季", 5, true},
      {"老友记", 1, true},
      {"我的老友记", 1, false},
  };
  for (const VideoCase& c : cases) {
    EXPECT_EQ(IsVideoCourse(c.course, c.lesson), c.video) << c.course << " lesson " << c.lesson;
  }
}

TEST(IsNameInList, MatchesWholeNamesExactly) {
  EXPECT_TRUE(IsNameInList(BookNameList, "英语900句"));
  EXPECT_TRUE(IsNameInList(BookNameList, "Orvina小学英语四年级下册"));
  EXPECT_TRUE(IsNameInList(BookNameList, "ruzi8000v"));
  // Part of a longer name, or another letter case, is no name.
  EXPECT_FALSE(IsNameInList(BookNameList, "英语900句视频"));
  EXPECT_FALSE(IsNameInList(BookNameList, "RUZI8000V"));
  EXPECT_FALSE(IsNameInList(BookNameList, "视频教程"));
}

}  // namespace
}  // namespace catalogue
