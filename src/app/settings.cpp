#include "app/settings.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "app/app.h"
#include "common/number.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "common/textdoc.h"

namespace app {

namespace {

constexpr const char* kSettingsFile = "SETTING\\SetFile.dat";
constexpr const char* kStudySenFile = "SETTING\\StudyData.dat";
constexpr const char* kStudyWordFile = "SETTING\\WordData.dat";

long RoundedLong(double v) { return common::RoundHalfEven(v); }

// A date as stored: "/" written as "-", and nothing that would end the value.
std::string DateValueText(const std::string& date) {
  return SettingsValueText(common::Replace(date, "/", "-"));
}

// A whole-number variable takes numbers of its range only; a value beyond
// it cannot be assigned and leaves the variable as it was.
ItemBinding NumberBinding(long& v) {
  return {[&v](const std::string& t) {
            std::optional<std::int32_t> n = ReadRoundedWay(t);
            if (!n) return false;
            v = *n;
            return true;
          },
          [&v] { return common::IntText(v); }};
}

ItemBinding NumberBinding(int& v) {
  return {[&v](const std::string& t) {
            std::optional<std::int32_t> n = ReadRoundedWay(t);
            if (!n) return false;
            v = static_cast<int>(*n);
            return true;
          },
          [&v] { return common::IntText(v); }};
}

ItemBinding NumberBinding(double& v) {
  return {[&v](const std::string& t) {
            v = ReadNumberWay(t);
            return true;
          },
          [&v] { return common::NumberText(v); }};
}

ItemBinding TextBinding(std::string& v) {
  return {[&v](const std::string& t) {
            v = t;
            return true;
          },
          [&v] { return SettingsValueText(v); }};
}

// A text item whose variable holds a whole number: a text that is not a
// number cannot be assigned and leaves the variable alone.
ItemBinding TextNumberBinding(int& v) {
  return {[&v](const std::string& t) {
            std::optional<double> n = common::ParseNumber(t);
            if (!n || *n < -32768.5 || *n > 32767.5) return false;
            v = static_cast<int>(RoundedLong(*n));
            return true;
          },
          [&v] { return common::IntText(v); }};
}

ItemBinding BoolBinding(bool& v) {
  return {[&v](const std::string& t) {
            std::optional<bool> c = ReadCheckWay(t);
            if (!c) return false;
            v = *c;
            return true;
          },
          [&v] { return CheckText(v); }};
}

// The written form of a kept item's value, as its control would give it
// back; nothing when the text does not fit the item's way.
std::optional<std::string> KeptForm(const SettingsItem& item, const std::string& text) {
  switch (item.way) {
    case ReadWay::Text:
      return text;
    case ReadWay::Number: {
      double v = ReadNumberWay(text);
      if (item.written == WrittenAs::Size) {
        if (!(v > 0.0) || v > 2160.0) return std::nullopt;
        return SizeText(static_cast<float>(v));
      }
      if (item.written == WrittenAs::Check) return CheckText(v != 0.0);
      return common::NumberText(v);
    }
    case ReadWay::Rounded:
    case ReadWay::Colour: {
      std::optional<std::int32_t> v =
          item.way == ReadWay::Rounded ? ReadRoundedWay(text) : ReadColourWay(text);
      if (!v) return std::nullopt;
      return common::IntText(*v);
    }
    case ReadWay::Size: {
      std::optional<float> v = ReadSizeWay(text);
      if (!v) return std::nullopt;
      return SizeText(*v);
    }
    case ReadWay::Check: {
      std::optional<bool> v = ReadCheckWay(text);
      if (!v) return std::nullopt;
      return CheckText(*v);
    }
    case ReadWay::Date:
      if (!ParseShortDate(text)) return std::nullopt;
      return text;
  }
  return std::nullopt;
}

}  // namespace

ItemBinding ItemBinding::Check(std::function<bool()> get, std::function<void(bool)> set) {
  return {[set](const std::string& t) {
            std::optional<bool> c = ReadCheckWay(t);
            if (!c) return false;
            set(*c);
            return true;
          },
          [get] { return CheckText(get()); }};
}

ItemBinding ItemBinding::Size(std::function<float()> get, std::function<void(float)> set) {
  return {[set](const std::string& t) {
            std::optional<float> v = ReadSizeWay(t);
            if (!v) return false;
            set(*v);
            return true;
          },
          [get] { return SizeText(get()); }};
}

ItemBinding ItemBinding::Colour(std::function<long()> get, std::function<void(long)> set) {
  return {[set](const std::string& t) {
            std::optional<std::int32_t> v = ReadColourWay(t);
            if (!v) return false;
            set(*v);
            return true;
          },
          [get] { return common::IntText(get()); }};
}

ItemBinding ItemBinding::Name(std::function<std::string()> get,
                              std::function<void(std::string)> set) {
  return {[set](const std::string& t) {
            set(t);
            return true;
          },
          [get] { return SettingsValueText(get()); }};
}

Settings::Settings(App& app) : app_(app) {
  const auto& items = SettingsItems();
  for (int k = 1; k <= kSettingsItemCount; ++k)
    kept_[static_cast<std::size_t>(k)] = std::string(items[static_cast<std::size_t>(k)].startText);
  BindDefaults();
}

void Settings::BindDefaults() {
  State& s = app_.state;
  ReadingSettings& r = s.reading;
  ViewSettings& v = s.view;
  auto bind = [this](int k, ItemBinding b) { Bind(k, std::move(b)); };

  bind(1, NumberBinding(s.lesson.NodeIndex));
  bind(2, NumberBinding(s.lesson.CurrentSenIndex));
  // The mini bar is no mode to start in: the window is saved as the mode
  // the bar would go back to, and a bar read from the file (an older save)
  // starts in the full text.
  bind(3, {[&s](const std::string& t) {
             std::optional<std::int32_t> n = ReadRoundedWay(t);
             if (!n) return false;
             s.mode.ModeIndex = *n == 12 ? 1 : static_cast<int>(*n);
             return true;
           },
           [this, &s] {
             const int mode = s.mode.ModeIndex;
             return common::IntText(mode == 12 ? app_.layout.ModeAfterMini() : mode);
           }});
  bind(6, TextBinding(s.display.WindowsMode));
  bind(7, TextBinding(r.AllChineseCheck));
  bind(8, TextNumberBinding(s.mode.ClickMode));
  bind(9, TextBinding(r.SetFraction));
  bind(10, NumberBinding(r.SenReadCount));
  bind(11, NumberBinding(r.Timer3Interval));
  bind(12, NumberBinding(r.WriteReadCount));
  bind(13, NumberBinding(r.Timer4Interval));
  bind(14, NumberBinding(r.AllReadCount));
  bind(15, NumberBinding(r.Timer5Interval));
  bind(16, NumberBinding(r.ClickReadCount));
  bind(17, NumberBinding(r.Timer6Interval));
  bind(18, NumberBinding(r.PenReadCount));
  bind(19, NumberBinding(r.Timer7Interval));
  bind(20, NumberBinding(r.SenChineseCheck));
  bind(21, NumberBinding(r.ClickChineseCheck));
  bind(22, NumberBinding(r.WordChineseCheck));
  bind(23, NumberBinding(r.WriteEnglishCheck));
  bind(24, NumberBinding(r.WriteChineseCheck));
  bind(25, NumberBinding(r.PlayMode));
  bind(26, NumberBinding(r.VideoEnglishCheck));
  bind(27, NumberBinding(r.VideoChineseCheck));
  bind(28, NumberBinding(v.WordColor));
  bind(33, TextNumberBinding(s.mode.WriteMode));
  bind(34, TextBinding(v.SoundEngineIndex));
  bind(35, TextBinding(r.ShowSenIndex));
  bind(36, NumberBinding(r.OrderReadCount));
  bind(37, NumberBinding(r.Timer9Interval));
  bind(38, NumberBinding(r.BackReadCount));
  bind(39, NumberBinding(r.Timer10Interval));
  bind(40, NumberBinding(v.SenColor));
  bind(41, NumberBinding(s.mode.ShowLessonMode));
  bind(42, NumberBinding(s.mode.WriteTestMode));
  bind(43, NumberBinding(r.MiniReadCount));
  bind(44, NumberBinding(r.Timer12Interval));
  bind(45, NumberBinding(r.MiniShowChinese));
  bind(46, NumberBinding(v.MoreLessonShown));
  bind(47, {[&v](const std::string& t) {
              // Every start counts itself.
              std::optional<std::int32_t> n = ReadRoundedWay(t);
              if (!n || *n == INT32_MAX) return false;
              v.UseNum = *n + 1;
              return true;
            },
            [&v] { return common::IntText(v.UseNum); }});
  bind(48, NumberBinding(v.ReservedItem48));
  bind(49, NumberBinding(r.MiniNextLesson));
  bind(50, NumberBinding(r.RecordMode));
  bind(56, TextBinding(r.AutoCueMode));
  bind(58, NumberBinding(s.note.NoteBookIndex));
  bind(59, NumberBinding(r.GetChineseCheck));
  bind(60, NumberBinding(r.OrderChineseCheck));
  bind(61, NumberBinding(r.BackChineseCheck));
  bind(62, NumberBinding(r.CueOrderMode));
  bind(63, NumberBinding(s.mode.WordStudyIndex));
  bind(64, NumberBinding(r.CloseWord));
  bind(67, BoolBinding(r.WordAutoMode));
  bind(68, NumberBinding(r.WordReadCount));
  // The word pause of word browse is the interval of its timer (made after
  // the settings, so it is looked up when the item is applied or written).
  bind(69, {[this](const std::string& t) {
              std::optional<std::int32_t> ms = ReadRoundedWay(t);
              if (!ms) return false;
              app_.playback.Timer25_11.SetInterval(*ms);
              return true;
            },
            [this] { return common::IntText(app_.playback.Timer25_11.Interval()); }});
  bind(70, NumberBinding(r.RecordReadCount));
  bind(71, NumberBinding(r.RecordInterval));
  bind(74, NumberBinding(s.stats.StudyTime));
  bind(75, NumberBinding(s.stats.SpokenTime));
  bind(76, NumberBinding(s.stats.SpokenNum));
  bind(80, {[this](const std::string& t) {
              SavedLastDate = t;
              return true;
            },
            [&s] { return DateValueText(s.stats.LastDate); }});
  bind(85, NumberBinding(s.stats.TodayStudyTime));
  bind(86, NumberBinding(s.stats.TodaySpokenTime));
  bind(87, {[&s](const std::string& t) {
              if (t == "0") {
                s.stats.FristDay = s.stats.LastDate;
              } else {
                if (!ParseShortDate(t)) return false;
                s.stats.FristDay = t;
              }
              auto first = ParseShortDate(s.stats.FristDay);
              auto today = ParseShortDate(s.stats.LastDate);
              if (first && today)
                s.stats.StudyDate = static_cast<double>(DaysBetween(*first, *today) + 1);
              return true;
            },
            [&s] { return DateValueText(s.stats.FristDay); }});
  bind(105, TextBinding(v.ToolColor));
  bind(106, {[&v](const std::string& t) {
               std::optional<std::int32_t> n = ReadRoundedWay(t);
               if (!n) return false;
               v.VideoSizeIndex = *n;
               v.CurrentVideoSize = v.VideoSizeIndex;
               return true;
             },
             [&v] { return common::IntText(v.CurrentVideoSize); }});
  bind(109, TextBinding(v.DicIndex));
  bind(110, TextBinding(v.GraLesson));

  // The slots. Their text is copied in when the line is read; applying a
  // slot gives it its "0" rule and hands it to the variable it copies.
  for (int slot = 1; slot <= 42; ++slot) {
    std::string& tm = s.slots.TM[slot];
    bind(ItemOfSlot(slot), {[&tm](const std::string& t) {
                              tm = t;
                              return true;
                            },
                            [&tm] { return SettingsValueText(tm); }});
  }
  auto slotThen = [this, &s](int slot, std::function<bool(const std::string&)> then) {
    std::string& tm = s.slots.TM[slot];
    const SettingsItem& item = SettingsItems()[static_cast<std::size_t>(ItemOfSlot(slot))];
    bindings_[static_cast<std::size_t>(ItemOfSlot(slot))].apply = [&tm, &item,
                                                                   then](const std::string& t) {
      tm = t;
      if (item.zero == ZeroMeaning::Replaced && tm == "0") tm = std::string(item.zeroText);
      return then(tm);
    };
  };
  slotThen(1, [&s](const std::string& t) {
    std::optional<std::int32_t> n = ReadRoundedWay(t);
    if (!n) return false;
    s.user.PickIndex = *n;
    return true;
  });
  slotThen(4, [&s](const std::string& t) {
    s.user.PickBook = t;
    return true;
  });
  slotThen(6, [&s](const std::string& t) {
    s.user.NewBook1 = t;
    return true;
  });
  slotThen(7, [&s](const std::string& t) {
    s.user.NewBook2 = t;
    return true;
  });
  slotThen(8, [&s](const std::string& t) {
    s.user.NewBook3 = t;
    return true;
  });
  slotThen(13, [](const std::string&) { return true; });
  slotThen(26, [&r](const std::string& t) {
    r.OrderRightRes = ReadNumberWay(t);
    return true;
  });
  slotThen(28, [&v](const std::string& t) {
    v.RegionWordIndex = ReadNumberWay(t);
    return true;
  });
  slotThen(29, [this, &s](const std::string& t) {
    if (t == "0") {
      std::optional<std::pair<long, long>> px = screenPixels ? screenPixels() : std::nullopt;
      if (!px) return false;
      s.display.PictureZoomIndex =
          ChoosePageZoom(px->first, px->second, s.display.DPI, s.display.DpiRatio);
      return true;
    }
    std::optional<double> z = common::ParseNumber(t);
    if (!z) return false;
    s.display.PictureZoomIndex = *z;
    return true;
  });
  // Everything bound so far is state the program itself holds; the items
  // left are the targets later parts bind, kept meanwhile.
}

void Settings::Bind(int k, ItemBinding binding) {
  if (k < 1 || k > kSettingsItemCount) return;
  bindings_[static_cast<std::size_t>(k)] = std::move(binding);
  bound_[static_cast<std::size_t>(k)] = true;
}

bool Settings::IsBound(int k) const {
  return k >= 1 && k <= kSettingsItemCount && bound_[static_cast<std::size_t>(k)];
}

void Settings::ReadSettingsFile() {
  boxText_.clear();
  std::optional<std::filesystem::path> file = app_.folder.Resolve(kSettingsFile);
  if (file) {
    if (!common::LoadTextDocument(*file, boxText_)) boxText_.clear();
  }
  line_ = SplitSettingsLine(boxText_);
  // The sentence-view English font is applied as soon as the line is read.
  ApplyItem(93);
  ApplyItem(94);
  fwl = 390;
  for (int slot = 1; slot <= 42; ++slot) {
    const std::optional<std::string>& t = line_.Item(ItemOfSlot(slot));
    if (t) app_.state.slots.TM[slot] = *t;
  }
}

bool Settings::ApplyItem(int k) {
  if (k < 1 || k > kSettingsItemCount) return false;
  const std::size_t i = static_cast<std::size_t>(k);
  std::optional<std::string> text = line_.Item(k);
  // The first-use date and the page zoom have no value of their own before
  // the program has chosen one: with no file yet, or an empty value, they are
  // taken as "0", so the first start fixes today as the first day and picks
  // the zoom that fits the screen.
  const ZeroMeaning zero = SettingsItems()[i].zero;
  if ((zero == ZeroMeaning::Today || zero == ZeroMeaning::FromScreen) &&
      (!text || common::Trim(*text).empty()))
    text = "0";
  if (!text) return false;
  // Today's counters are read only when the file was written today.
  if (k >= 81 && k <= 86) {
    const std::optional<std::string>& saved = line_.Item(80);
    if (!saved || *saved != app_.state.stats.LastDate) return false;
  }
  try {
    if (bound_[i]) return bindings_[i].apply && bindings_[i].apply(*text);
    std::optional<std::string> form = KeptForm(SettingsItems()[i], *text);
    if (!form) return false;
    kept_[i] = *form;
    return true;
  } catch (const std::exception&) {
    // A target that cannot take the value keeps its own, as every other
    // failing assignment of the start-up does.
    return false;
  }
}

void Settings::ApplyItemsOf(ApplyStage stage) {
  for (int k = 1; k <= kSettingsItemCount; ++k) {
    if (SettingsItems()[static_cast<std::size_t>(k)].stage == stage) ApplyItem(k);
  }
}

std::string Settings::ComposeItem(int k) {
  const std::size_t i = static_cast<std::size_t>(k);
  if (bound_[i] && bindings_[i].compose) return bindings_[i].compose();
  return SettingsValueText(kept_[i]);
}

std::string Settings::ComposeLine() {
  State& s = app_.state;
  s.slots.TM[1] = common::IntText(s.user.PickIndex);
  s.slots.TM[4] = s.user.PickBook;
  s.slots.TM[6] = s.user.NewBook1;
  s.slots.TM[7] = s.user.NewBook2;
  s.slots.TM[8] = s.user.NewBook3;
  s.slots.TM[26] = common::NumberText(s.reading.OrderRightRes);
  s.slots.TM[28] = common::NumberText(s.view.RegionWordIndex);
  s.slots.TM[29] = common::NumberText(s.display.PictureZoomIndex);
  s.stats.FristDay = common::Replace(s.stats.FristDay, "/", "-");
  std::string line;
  for (int k = 1; k <= kSettingsItemCount; ++k) {
    line += ComposeItem(k);
    line += '/';
  }
  return line;
}

namespace {

// What SetDat last wrote into a file, and how the file stood on disk then.
struct Written {
  std::string text;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
};
std::mutex written_lock;
std::unordered_map<std::string, Written> written_files;

bool SaveUnder(const common::ProgramFolder& folder, const char* relative, const std::string& text,
               std::vector<common::FailedWrite>& failures) {
  std::optional<std::filesystem::path> file = folder.Resolve(relative);
  if (!file) {
    failures.push_back({relative, {}});
    return false;
  }
  std::error_code ec;
  const std::string key = file->string();
  // A file left as the last save wrote it needs no second synced write
  // (a study list is saved with every setting but changes seldom). Its
  // size and time of change tell whether anything else wrote it since.
  {
    std::lock_guard<std::mutex> hold(written_lock);
    if (auto it = written_files.find(key); it != written_files.end()) {
      if (it->second.text == text) {
        const std::uintmax_t size = std::filesystem::file_size(*file, ec);
        const auto time =
            ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*file, ec);
        if (!ec && size == it->second.size && time == it->second.time) return true;
      }
      written_files.erase(it);
    }
  }
  std::filesystem::create_directories(file->parent_path(), ec);
  if (!common::SaveDocument(folder, *file, text, failures)) return false;
  Written w{text, std::filesystem::file_size(*file, ec), {}};
  if (!ec) w.time = std::filesystem::last_write_time(*file, ec);
  std::lock_guard<std::mutex> hold(written_lock);
  if (!ec) written_files[key] = std::move(w);
  return true;
}

}  // namespace

bool Settings::SetDat() {
  std::string line;
  try {
    line = ComposeLine();
    boxText_ = line;
    line_ = SplitSettingsLine(boxText_);
  } catch (const std::exception&) {
    // The line could not be composed: the text the box holds is saved.
    line = boxText_;
  }
  std::vector<common::FailedWrite> failures;
  SaveUnder(app_.folder, kSettingsFile, line, failures);
  SaveUnder(app_.folder, kStudySenFile, app_.state.stats.StudySenList, failures);
  SaveUnder(app_.folder, kStudyWordFile, app_.state.stats.StudyWordList, failures);
  if (failures.empty()) {
    lastFailure_.clear();
    return true;
  }
  lastFailure_ = common::SaveFailureNotice("设置未能保存，以下文件保持原样：", failures);
  if (reportFailure) {
    reportFailure(lastFailure_);
  } else if (app_.dialogs != nullptr) {
    app_.dialogs->Notice(lastFailure_);
  }
  return false;
}

void Settings::ReadStudyLists() {
  auto read = [this](const char* relative, std::string& list, long& count) {
    std::string text;
    std::optional<std::filesystem::path> file = app_.folder.Resolve(relative);
    if (!file || !common::LoadTextDocument(*file, text) || text.find('*') == std::string::npos) {
      text = "*";
    }
    list = std::move(text);
    count = StudyListCount(list);
  };
  read(kStudySenFile, app_.state.stats.StudySenList, app_.state.stats.StudySenCount);
  read(kStudyWordFile, app_.state.stats.StudyWordList, app_.state.stats.StudyWordCount);
}

long StudyListCount(const std::string& list) {
  long stars = static_cast<long>(common::CountOf(list, "*"));
  return stars > 0 ? stars - 1 : 0;
}

bool StudyListAdd(std::string& list, const std::string& key) {
  if (key.empty() || key.find('*') != std::string::npos) return false;
  if (list.find('*') == std::string::npos) list = "*";
  if (list.find("*" + key + "*") != std::string::npos) return false;
  if (list.back() != '*') list += '*';
  list += key;
  list += '*';
  return true;
}

std::string StudySentenceKey(long nodeIndex, long sentence) {
  return common::IntText(nodeIndex) + common::IntText(sentence);
}

}  // namespace app
