/*
 * Holds the fixed course names and decides from a course's name, and for one course also from the
 * lesson number, whether a lesson plays video. IsVideoCourse runs a chain of tests in which the
 * first hit answers, from exact names through a text search to a name prefix. IsNameInList stands
 * apart from it and looks up whole names in a "$"-framed list. Both lists are constant text, so
 * the functions share no changing state.
 */
#include "catalogue/course_names.h"

#include <array>
#include <string>

namespace catalogue {

// Neighbouring names share one "$", so a name added here needs its own closing "$", also where the
// literal breaks across source lines.
const std::string_view BookNameList =
    "$ruzi8000v$英语900句$常用英语会话$办公室实用英语口语$英语会话300句$出国实用英语会话$"
    "常用口语1000句$轻松美语会话$美国观光英语会话$疯狂英语句子速成$我的笔记本$走遍美国$纵横美国$"
    "[电影]阿甘正传$[电影]傲慢与偏见$[电影]哈利波特与魔法石$[电影]泰坦尼克号$[电影]肖申克的救赎$"
    "[电影]费城故事$[电影]电子情书$[电影]逃跑的新娘$[电影]蒙娜丽莎的微笑$[电影]BJ单身日记$"
    "[电影]老爸向前冲$[电影]公主日记$[电影]居家男人$[电影]美丽心灵$[电影]奔腾年代$[电影]海底总动员$"
    "[电影]功夫熊猫1$[电影]功夫熊猫2$[电影]怪物史莱克1$[电影]怪物史莱克2$[电影]怪物史莱克3$"
    "[电影]冰河世纪1$[电影]冰河世纪2$[电影]冰河世纪3$[电影]玩具总动员$[电影]马达加斯加1$"
    "[电影]马达加斯加2$[电影]马达加斯加3$[电影]狮子王1$[电影]狮子王2$"
    "老友记第1季$老友记第2季$老友记第3季$老友记第4季$老友记第5季$老友记第6季$老友记第7季$"
    "老友记第8季$老友记第9季$老友记第10季$"
    "英语900句视频版$实用英语情景会话$新概念第一册视频版$新概念第二册视频版$新概念第三册视频版$"
    "新概念第四册视频版$英语900句经典版$新英语900句基础篇$新英语900句生活篇$英语口语900句$"
    "新东方英语900句$真实生活口语$雅思口语必背句$轻松美语会话口袋丛书$英语会话入门与提高$"
    "商务英语口语900句$新概念第一册美音版$新概念第二册美音版$新概念第三册美音版$新概念第四册美音版$"
    "365天口语大全$$新概念第一册英音版$新概念第二册英音版$新概念第三册英音版$新概念第四册英音版$"
    "新东方背诵美文30篇$实用旅游口语$从ABC到流利口语$新东方英语口语开口篇$新东方英语口语提高篇$"
    "十天学会简单英语$名人励志演讲$英语四级听力真题$听故事背六级单词$考研英语高分必背30篇$"
    "商务英语300句$求职口语300句$求职口语实战$新托福口语黄金70题$背诵为王第二册$背诵为王第一册$"
    "背诵为王第四册$背诵为王第三册$英语名篇名段背诵精华$出国口语一本通$励志美文精华$夏牧然中级美语$"
    "夏牧然美语入门$夏牧然高级美语$夏牧然初级美语$那些给我勇气的美文$职场口语急救包$商务英语300句$"
    "罗安德演讲$走遍美国MP3版$[电影原声]阿甘正传$[电影原声]冰河世纪1$[电影原声]功夫熊猫1$"
    "[电影原声]肖申克的救赎$[电影原声]泰坦尼克号$[电影原声]公主日记$[电影原声]蒙娜丽莎的微笑$"
    "[电影原声]逃跑的新娘$Orvina小学英语四年级下册$";

const std::string_view FilmCourseList =
    "[电影]哈利波特与魔法石 [电影]泰坦尼克号 [电影]肖申克的救赎 [电影]费城故事 [电影]电子情书 "
    "[电影]BJ单身日记 [电影]老爸向前冲 [电影]傲慢与偏见 [电影]公主日记 [电影]玩具总动员 "
    "[电影]冰河世纪1 [电影]冰河世纪2 [电影]冰河世纪3 [电影]功夫熊猫1 [电影]功夫熊猫2 "
    "[电影]怪物史莱克1 [电影]怪物史莱克2 [电影]怪物史莱克3 [电影]海底总动员 [电影]蒙娜丽莎的微笑 "
    "[电影]逃跑的新娘 [电影]居家男人 [电影]美丽心灵 [电影]奔腾年代 [电影]马达加斯加1 "
    "[电影]马达加斯加2 [电影]马达加斯加3 [电影]狮子王1 [电影]狮子王2 [电影]狮子王3 ";

namespace {

// These match by whole name only. "[电影]阿甘正传" has to stand here because FilmCourseList does not
// contain it.
constexpr std::array<std::string_view, 10> kVideoCourses = {
    "走遍美国",           "纵横美国",           "英语900句视频版",    "[电影]阿甘正传",
    "傲慢与偏见",         "实用英语情景会话",   "新概念第一册视频版", "新概念第二册视频版",
    "新概念第三册视频版", "新概念第四册视频版",
};

}  // namespace

bool IsVideoCourse(std::string_view course, long lesson) {
  // No course (a note sentence without a source) plays no video.
  if (course.empty()) return false;
  for (std::string_view name : kVideoCourses) {
    if (course == name) return true;
  }
  // A plain substring search: UTF-8 never matches inside a character, and an
  // empty name is found in any text.
  if (FilmCourseList.find(course) != std::string_view::npos) return true;
  // Lessons 2 and 296 play video; lessons 3 and 298 fall through to the prefix test, which this
  // name fails.
  if (course == "365天口语大全" && lesson < 297 && lesson % 2 == 0) return true;
  // The first three characters; a UTF-8 prefix of whole characters.
  return course.starts_with("老友记");
}

// The frame rules out partial names: "英语900" becomes "$英语900$", which does not occur in
// "$英语900句$".
bool IsNameInList(std::string_view names, std::string_view text) {
  std::string framed;
  framed.reserve(text.size() + 2);
  framed += '$';
  framed += text;
  framed += '$';
  return names.find(framed) != std::string_view::npos;
}

}  // namespace catalogue
