/*
 * Supplies sample settings as a list of texts and turns such a list into the single slash-ended
 * line that a settings file holds. A test takes the list, changes entries by index if it needs to,
 * and then joins it; a change made after joining doesn't reach the line. Both functions count from
 * 1, with slot 0 as a filler, so an index in the list is also the field's position in the line.
 * They share no state, and being inline they can be included by several test sources without
 * clashing at link time.
 */
#pragma once

// A settings line as a learner's program would have written it, for the
// tests of the settings file and of the menus that hold its check marks.

#include <string>
#include <vector>

namespace app {

// A settings line as a learner's program would have written it.
inline std::vector<std::string> TypicalValues() {
  // Position is the only thing that identifies a value, so inserting or removing one in the middle
  // shifts all later fields; the range notes at the row ends help to check the count. The TM
  // values follow field 110, which puts TMn at index 110 + n: TM1 is v[111], TM6 is v[116] and
  // TM29 is v[139]. Numbers and True/False stay as text, so a form such as "11.25" reaches the
  // line exactly as typed here. The doubled backslash in field 110 is one backslash in the value.
  std::vector<std::string> v = {"",  // index 0 unused
                                "12",
                                "3",
                                "2",
                                "-1200",
                                "300",
                                "0",
                                "1",
                                "2",
                                "80",
                                "3",  // 1-10
                                "2000",
                                "2",
                                "3000",
                                "1",
                                "10",
                                "2",
                                "70000",
                                "1",
                                "1000",
                                "1",  // 11-20
                                "0",
                                "1",
                                "0",
                                "1",
                                "1",
                                "1",
                                "0",
                                "255",
                                "True",
                                "False",  // 21-30
                                "True",
                                "False",
                                "5",
                                "2",
                                "1",
                                "3",
                                "5000",
                                "2",
                                "10",
                                "65535",  // 31-40
                                "0",
                                "1",
                                "5",
                                "3000",
                                "0",
                                "1",
                                "41",
                                "0",
                                "1",
                                "2",  // 41-50
                                "True",
                                "False",
                                "True",
                                "False",
                                "True",
                                "1",
                                "True",
                                "3",
                                "1",
                                "0",  // 51-60
                                "1",
                                "2",
                                "1",
                                "0",
                                "True",
                                "False",
                                "False",
                                "3",
                                "2000",
                                "2",  // 61-70
                                "3000",
                                "True",
                                "False",
                                "36125",
                                "9876.5",
                                "1234",
                                "True",
                                "False",
                                "57",
                                "2026-12-15",  // 71-80
                                "4",
                                "12",
                                "3",
                                "9",
                                "600",
                                "240",
                                "2026-1-5",
                                "13434828",
                                "16.5",
                                "Times New Roman",  // 81-90
                                "11.25",
                                "新宋体",
                                "Arial",
                                "15",
                                "12",
                                "微软雅黑",
                                "26.25",
                                "Arial",
                                "21.75",
                                "新宋体",  // 91-100
                                "14.25",
                                "Times New Roman",
                                "10.5",
                                "新宋体",
                                "16711680",
                                "2",
                                "16711680",
                                "255",
                                "1",           // 101-109
                                "名词\\复数",  // 110
                                "2",
                                "0",
                                "-2",
                                "[自建]课本2",
                                "1",
                                "[自建]我的课本",
                                "[自建]课本2",
                                "[自建]课本3",
                                "",
                                "1",  // TM1-TM10
                                "0",
                                "-3",
                                "2",
                                "1",
                                "1",
                                "80",
                                "60",
                                "1",
                                "1200",
                                "800",  // TM11-TM20
                                "12255",
                                "9115",
                                "1",
                                "1",
                                "1",
                                "80",
                                "1",
                                "17",
                                "1.15"};  // TM21-TM29
  // The list above ends at index 139, so this appends 13 empty strings, for indexes 140 to 152
  // (110 + 30 to 110 + 42). Without them v[140] would be out of range and the joined line would
  // have 139 fields instead of 152. The size has to grow along with the list, because resize would
  // silently cut off entries past index 152.
  v.resize(153);                          // TM30-TM42 empty
  // Returned by value and built anew on each call, so a test can overwrite entries without
  // affecting another test.
  return v;
}

// Starts at index 1, so the filler in slot 0 never reaches the line, and puts a slash after each
// value, the last included: {"", "12", "3"} gives "12/3/". An empty value still leaves its slash,
// which keeps later fields in position; the full sample therefore has 152 slashes and ends with
// "1.15" followed by 14 of them. A list that is empty or holds only slot 0 gives an empty string.
// Values are not escaped, so none may contain a slash, or it would read as a field boundary.
inline std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (std::size_t k = 1; k < v.size(); ++k) s += v[k] + "/";
  return s;
}

}  // namespace app
