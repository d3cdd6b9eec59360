/*
 * Builds the tree of pop-up menus and gives the rest of the program access to its entries by name
 * and index. Build creates the entries, and each one is registered for Item and Group as it is
 * made. Load then puts the notebook names and the radio look on them, and BindSettings ties some
 * check marks to settings items. Popup shows a menu at run time, running first the set-up that
 * OnOpening stored for it. The order in which Build creates entries matters, because RadioGroups
 * finds its options by position and not by name.
 */
#include "menus/form2.h"

#include <filesystem>
#include <optional>

#include "app/app.h"
#include "common/caret_list.h"
#include "common/number.h"
#include "common/textdoc.h"
#include "common/utf8.h"

namespace menus {

namespace {

// The index of an item is its position here, not the number in its caption: "5次" is index 4 and
// "20次" is index 7.
const std::vector<std::string> kReadCount = {"不朗读", "1次", "2次",  "3次",
                                             "5次",    "8次", "10次", "20次"};
// Indexes 0 to 8 are fixed pauses and 9 to 13 are multiples of the sentence's length. Build relies
// on this split twice: for the word pauses, which take the first nine, and for the marks set by
// design.
const std::vector<std::string> kReadTime = {"无间隔",  "1秒",     "2秒",     "3秒",    "5秒",
                                            "10秒",    "20秒",    "30秒",    "60秒",   "0.5句长",
                                            "1.0句长", "1.5句长", "2.0句长", "3.0句长"};
const std::vector<std::string> kSpeed = {"常速", "慢速"};
// Shared by the menus BackSet, WriteSet and PenModeSet, so a change of order here changes the
// meaning of the indexes in all three.
const std::vector<std::string> kWriteModes = {"单词顺序听写", "句子自由拼写", "听出哪词写哪词"};
const std::vector<std::string> kTestModes = {"练习模式（不计分，可以使用鼠标代替键盘输入）",
                                             "测试模式（计分，只能使用键盘输入）"};
const std::vector<std::string> kCueOrders = {"词义-字母-读音-音标-单词",
                                             "读音-字母-音标-词义-单词"};
const std::vector<std::string> kPassMarks = {"60分", "70分", "80分", "90分", "100分"};
const std::vector<std::string> kWordStudy = {"浏览模式", "看单词点出词义", "看词义点出单词",
                                             "听发音点出单词和词义"};
// The separator takes an index too, so "恢复默认" is 3 and not 2.
const std::vector<std::string> kFontMenu = {"英文字体", "中文字体", "-", "恢复默认"};

// The read-count groups and the pause groups that come checked as designed
// (every item of a read-count group, items 0-8 of a pause group); the
// word-browse groups come unchecked.
const char* const kDesignCheckedReadCounts[] = {
    "SenModeReadSet", "WriteModeReadSet", "AllModeReadSet",  "ClickModeReadSet",
    "PenModeReadSet", "OrderModeReadSet", "BackModeReadSet", "MiniModeReadSet"};
const char* const kDesignCheckedPauses[] = {
    "SenReadTimeSet", "WriteReadTimeSet", "AllReadTimeSet",  "ClickReadTimeSet",
    "PenReadTimeSet", "OrderReadTimeSet", "BackReadTimeSet", "MiniReadTimeSet"};

// Menu check marks that are settings items, by item number.
struct CheckItem {
  // The number under which the settings know this mark.
  int item;
  const char* name;
  // Together with the name this is the key for Item; -1 stands for an entry without an index.
  int index;
  // An item elsewhere that shows the same mark.
  const char* mirror = nullptr;
  // Has a meaning only when a mirror is named.
  int mirrorIndex = -1;
};
// The names must match those in Build: Item answers an unknown name with a stand-by entry, so a
// misspelt one would bind a mark that no menu shows. Of the WordOrderTab pair only index 0 is
// bound.
const CheckItem kCheckItems[] = {
    {29, "CurrentWordChinese", -1},
    {30, "CurrentWordPron", -1},
    {31, "CurrentWordEnglish", -1},
    {32, "CurrentWordRead", -1},
    {51, "CueChinese", -1},
    {52, "CueFrist", -1},
    {53, "CueRead", -1},
    {54, "CuePron", -1},
    {55, "CueWord", -1},
    {57, "CurrentWordFrist", -1},
    {65, "WriteReadWord", -1},
    {66, "BackReadWord", -1},
    {72, "WordLate", -1},
    {73, "AutoNextLesson", -1, "htm", 1},
    {77, "WordOrderTab", 0},
    {78, "ReadWordSen", -1},
};

}  // namespace

// Build has to come first, since the later steps look entries up by name and BindSettings keeps
// pointers to them.
Form2::Form2(app::App& app, ui::Desktop& desktop) : ui::Form(desktop, "Form2"), app_(app) {
  Build();
  Load();
  BindSettings();
  BindReadingMenus();
}

Form2::~Form2() {
  // The settings file reads these check marks; once the window is gone the
  // marks it last had are kept and written.
  for (const CheckItem& c : kCheckItems) {
    // The mark is copied while the entries still exist; the body of a destructor runs before the
    // members and the base class are destroyed. The bindings from BindSettings hold pointers to
    // the entries, whereas these hold only the copied value. The setter ignores its text and
    // returns false, as there is no entry left to change. The settings must therefore outlive this
    // form.
    bool checked = Item(c.name, c.index).Checked();
    app_.settings.Bind(c.item, {[](const std::string&) { return false; },
                                [checked] { return app::CheckText(checked); }});
  }
}

// Keeps two ways to an entry: by name and index in items_, and, for an index of 0 or more, by name
// alone in groups_. A group holds its entries in the order they were made, which need not be the
// order of their indexes. Separators with an index are members as well. If a name and index came
// twice, items_ would keep the later entry while the group held both, so each pair should be used
// once.
void Form2::Register(ui::MenuItem& item) {
  items_[{item.Name(), item.Index()}] = &item;
  if (item.Index() >= 0) {
    auto& g = groups_[item.Name()];
    g.push_back(&item);
  }
}

// The order of the calls gives the menus their numbers, 0 to 16, which RadioGroups uses as the
// first step of its paths.
ui::MenuItem& Form2::Top(const std::string& name, const std::string& caption) {
  ui::MenuItem& m = AddMenu(name, caption);
  Register(m);
  return m;
}

// Returns the new entry, so that a call can stand as the parent argument of Entries and make a
// submenu in one statement.
ui::MenuItem& Form2::Entry(ui::MenuItem& parent, const std::string& name,
                           const std::string& caption, int index) {
  ui::MenuItem& m = parent.Add(name, caption, index);
  Register(m);
  return m;
}

// Numbers the captions one after another, "-" separators included. Six captions from firstIndex 5
// get the indexes 5 to 10.
void Form2::Entries(ui::MenuItem& parent, const std::string& name,
                    const std::vector<std::string>& captions, int firstIndex) {
  for (std::size_t i = 0; i < captions.size(); ++i) {
    Entry(parent, name, captions[i], firstIndex + static_cast<int>(i));
  }
}

// Gives a usable entry for every name, so callers need no null test. Unknown names share one dummy
// that belongs to no menu and is not registered: what is set on it shows nowhere, and what one
// unknown name sets is seen through the next. Has tells the two cases apart.
ui::MenuItem& Form2::Item(std::string_view name, int index) {
  auto it = items_.find(std::make_pair(std::string(name), index));
  if (it != items_.end()) return *it->second;
  if (!dummy_) dummy_ = std::make_unique<ui::MenuItem>(*this, nullptr, "__missing", -1, "");
  return *dummy_;
}

bool Form2::Has(std::string_view name, int index) const {
  return items_.count(std::make_pair(std::string(name), index)) > 0;
}

// An unknown name gives a lasting empty list, so a loop over the result just does nothing. The
// pointers are in creation order, so code that needs an option's number must read Index() and not
// the position in the list.
const std::vector<ui::MenuItem*>& Form2::Group(std::string_view name) const {
  static const std::vector<ui::MenuItem*> none;
  auto it = groups_.find(name);
  return it == groups_.end() ? none : it->second;
}

// Lists the menus in creation order, hidden ones included; the form goes on owning them.
std::vector<ui::MenuItem*> Form2::TopMenus() const {
  std::vector<ui::MenuItem*> tops;
  for (const auto& m : Menus()) tops.push_back(m.get());
  return tops;
}

// The sequence of calls is a contract with RadioGroups, whose paths count the visible entries of
// each menu. Adding, moving, hiding or showing an entry shifts the positions after it, and the
// matching paths must then change too; otherwise the radio look lands on the wrong entries.
// Handlers and settings go by name and index, so they are not affected by a move but are by a new
// number. The numbers in the comments below are the menus' positions.
void Form2::Build() {
  // 0: fill-in hints.
  ui::MenuItem& wordCue = Top("WordCueMenu", "填空提示");
  Entries(wordCue, "WordCueMenuSet",
          {"词义 (F1)", "字母 (F2)", "读词 (F3)", "音标 (F4)", "单词 (F5)"});

  // 1: word-browse panel.
  ui::MenuItem& record = Top("RecordSet", "跟读对比");
  Entries(record, "RecordModeSet", {"自动模式", "手动模式"});
  Entry(record, "unq", "-");
  // This list has no "不朗读", so its indexes are one lower than in kReadCount: "1次" is 0 here and 1
  // there.
  Entries(Entry(record, "WordReadNum", "单词朗读次数"), "WordReadNumSet",
          {"1次", "2次", "3次", "5次", "8次", "10次", "20次"});
  // Only the nine fixed pauses are offered; the ones measured by a sentence's length are left out.
  Entries(Entry(record, "WordIntTime", "单词间隔时间"), "WordIntTimeSet",
          std::vector<std::string>(kReadTime.begin(), kReadTime.begin() + 9));
  Entry(record, "vju", "-");
  Entries(Entry(record, "RecordModeRead", "句子朗读次数"), "RecordModeReadSet", kReadCount);
  Entries(Entry(record, "RecordReadTime", "句子间隔时间"), "RecordReadTimeSet", kReadTime);
  Entry(record, "mbn", "-");
  Entries(Entry(record, "RecordPlayRate", "播放速度"), "RecordSpeedSet", kSpeed);
  Entry(record, "WordToolColor", "单词标注色");
  Entry(record, "mds", "-");
  Entry(record, "WordLate", "词义缓出");

  // 2: never popped up; mirrors the dictation variant.
  ui::MenuItem& studyMode = Top("StudyMode", "学习模式");
  Entries(studyMode, "WriteModeSet", {"句子填写", "自由拼写", "逆向听写"});

  // 3: mini bar.
  ui::MenuItem& mini = Top("MiniSet", "迷你模式设置");
  Entry(mini, "MiniBack", "上一句");
  Entry(mini, "MiniNext", "下一句");
  Entry(mini, "MiniPlay", "朗读");
  Entry(mini, "qty", "-");
  Entry(mini, "MiniPause", "暂停");
  Entries(Entry(mini, "MiniPlayMode", "播放模式"), "LessonReturnSet",
          {"当前课程内循环播放", "当前教材内循环播放"});
  Entry(mini, "uvq", "-");
  Entries(Entry(mini, "MiniModeRead", "朗读次数"), "MiniModeReadSet", kReadCount);
  Entries(Entry(mini, "MiniReadTime", "间隔时间"), "MiniReadTimeSet", kReadTime);
  Entries(Entry(mini, "MiniPlayRate", "播放速度"), "MiniSpeedSet", kSpeed);
  Entry(mini, "tsn", "-");
  Entry(mini, "MiniChinese", "隐藏中文");
  Entries(Entry(mini, "MinFont", "字体设置"), "MiniSize", kFontMenu);
  // The separator has the name of the command below it, so code that handles MiniExit must look at
  // the index: only 1 is the command.
  Entry(mini, "MiniExit", "-", 0);
  Entry(mini, "MiniExit", "退出", 1);

  // 4: free spelling.
  ui::MenuItem& back = Top("BackSet", "逆向听写设置");
  Entries(back, "BackWriteModeSet", kWriteModes);
  Entry(back, "mhw", "-");
  Entries(Entry(back, "BackTestCase", "听写模式"), "BackTestSet", kTestModes);
  Entries(Entry(back, "BackCueOrder", "提示顺序"), "BackOrderNum", kCueOrders);
  Entry(back, "uis", "-");
  Entries(Entry(back, "SetBackPass", "设置过关分数"), "SetPass", kPassMarks);
  Entry(back, "LookTip", "查看评分标准");
  Entry(back, "LookBackResults", "查看听写成绩");
  Entry(back, "ghd", "-");
  Entries(Entry(back, "BackModeRead", "朗读次数"), "BackModeReadSet", kReadCount);
  Entries(Entry(back, "BackReadTime", "间隔时间"), "BackReadTimeSet", kReadTime);
  Entries(Entry(back, "BackPlayRate", "播放速度"), "BackSpeedSet", kSpeed);
  Entry(back, "ihl", "-");
  Entry(back, "BackReadWord", "拼写后读词");
  Entry(back, "BackSetChinese", "隐藏中文");

  // 5: word ordering.
  ui::MenuItem& order = Top("OrderSet", "句子排序设置");
  Entries(Entry(order, "OrderModeRead", "朗读次数"), "OrderModeReadSet", kReadCount);
  Entries(Entry(order, "OrderReadTime", "间隔时间"), "OrderReadTimeSet", kReadTime);
  Entries(Entry(order, "OrderPlayRate", "播放速度"), "OrderSpeedSet", kSpeed);
  Entry(order, "pbc", "-");
  Entries(Entry(order, "WordOrderSet", "单词顺序"), "WordOrderTab",
          {"按单词首字母排列", "按单词长度排列"});
  Entry(order, "OrderSetChinese", "隐藏中文");
  // Three different things share this name: 0 is a separator, 1 opens the submenu of pass rates
  // and 2 clears the results.
  Entry(order, "OrderRightSet", "-", 0);
  Entries(Entry(order, "OrderRightSet", "句子完成标准", 1), "RightNum",
          {"正确率100%", "正确率>90%", "正确率>80%", "正确率>70%", "正确率>60%", "正确率>50%"});
  Entry(order, "OrderRightSet", "清除成绩", 2);

  // 6: play buttons.
  ui::MenuItem& right = Top("RightMenu", "右键菜单");
  Entries(right, "PlaySpeedSet", kSpeed);

  // 7: recall view.
  ui::MenuItem& yl = Top("Yl", "英汉互译设置");
  Entries(yl, "RSW", {"看中文点出英文", "看英文点出中文", "听读音点出中英文"});
  Entry(yl, "tyh", "-");
  Entries(Entry(yl, "YlPlayRate", "播放速度"), "YlSpeedSet", kSpeed);
  Entries(Entry(yl, "FaceSel", "界面设置"), "FaceColor", {"英文遮挡色", "中文遮挡色"});

  // 8: word dictation.
  ui::MenuItem& write = Top("WriteSet", "听写测试设置");
  Entries(write, "LookWriteModeSet", kWriteModes);
  Entry(write, "uyq", "-");
  ui::MenuItem& modeSelect = Entry(write, "ModeSelect", "选择拼写方式");
  Entry(modeSelect, "WordMode2", "单词拼写");
  Entry(modeSelect, "WordMode1", "句子拼写");
  // Being hidden, this entry and the separator after it are not counted in paths. "听写模式" is thus
  // at position 4, after three modes and one separator, as the PenStudySet path {8, 4} says;
  // showing both would move it to 6.
  modeSelect.SetVisible(false);
  Entry(write, "ms1", "-").SetVisible(false);
  Entries(Entry(write, "ToTestMode", "听写模式"), "PenStudySet", kTestModes);
  Entry(write, "rvt", "-");
  Entries(Entry(write, "SetCueOrder", "提示顺序"), "CueOrderNum", kCueOrders);
  Entry(write, "OpenAutoCue", "开启自动提示");
  ui::MenuItem& cueOption = Entry(write, "CueOption", "自动提示选项");
  Entry(cueOption, "CueChinese", "提示词义");
  Entry(cueOption, "CueFrist", "提示字母");
  Entry(cueOption, "CueRead", "提示读音");
  Entry(cueOption, "CuePron", "提示音标");
  Entry(cueOption, "CueWord", "提示单词");
  Entry(write, "ms7", "-");
  Entries(Entry(write, "WriteSet0", "设置过关分数"), "WriteFraSet", kPassMarks);
  Entry(write, "WriteSet6", "查看评分标准");
  Entry(write, "LookResults", "查看听写成绩");
  Entry(write, "ms2", "-");
  Entries(Entry(write, "WriteModeRead", "朗读次数"), "WriteModeReadSet", kReadCount);
  Entries(Entry(write, "WriteReadTime", "间隔时间"), "WriteReadTimeSet", kReadTime);
  Entries(Entry(write, "WritePlayRate", "播放速度"), "WriteSpeedSet", kSpeed);
  Entry(write, "sym", "-");
  Entry(write, "WriteReadWord", "拼写后读词");
  Entry(write, "SenSetChinese", "显示中文");

  // 9: listen and pick.
  ui::MenuItem& click = Top("ClickSet", "句子回想设置");
  Entries(Entry(click, "ClickModeRead", "朗读次数"), "ClickModeReadSet", kReadCount);
  Entries(Entry(click, "ClickReadTime", "间隔时间"), "ClickReadTimeSet", kReadTime);
  Entries(Entry(click, "ClickPlayRate", "播放速度"), "ClickSpeedSet", kSpeed);
  Entry(click, "CurrentClickMode", "-", 0);
  Entries(Entry(click, "CurrentClickMode", "模式选择", 1), "ClickModeNum",
          {"听单词读音点出单词和词义（鼠标悬停读词，点击显示单词，再点击显示词义）",
           "根据句子读音、译文、词义等提示点出单词（单击显示单词，双击显示整句，左键单词提示）"});
  Entry(click, "ClickSetChinese", "显示中文");

  // 10: sentence study.
  ui::MenuItem& sen = Top("SenModeSet", "句子浏览设置");
  Entries(Entry(sen, "SenModeRead", "朗读次数"), "SenModeReadSet", kReadCount);
  Entries(Entry(sen, "SenReadTime", "间隔时间"), "SenReadTimeSet", kReadTime);
  Entries(Entry(sen, "SenPlayRate", "播放速度"), "SenSpeedSet", kSpeed);
  Entry(sen, "ytl", "-");
  Entry(sen, "SenModeChinese", "显示中文");
  Entry(sen, "CopySen", "复制文本到剪切板");
  Entry(sen, "ms3", "-");
  // Hidden, so "播放模式" is at position 7 and not 8, which the SenReadSet path depends on.
  Entry(sen, "ms4", "-").SetVisible(false);
  Entries(Entry(sen, "SetPlayMode", "播放模式"), "SenReadSet",
          {"手动进入下一句", "自动进入下一句"});
  Entries(Entry(sen, "SenRecordMain", "录音引擎"), "SenRecSet", {"录音引擎1", "录音引擎2"});
  Entry(sen, "uyd", "-");
  Entry(sen, "AutoNextLesson", "自动跳转下一课");

  // 11: full text, and the tools.
  ui::MenuItem& all = Top("AllModeSet", "全文模式设置");
  Entry(all, "SetKeySen", "设当前句为重点句");
  ui::MenuItem& wmd = Entry(all, "wmd", "重点句设置");
  Entries(wmd, "ShowTextMode", {"显示全文", "只显示重点句"});
  // The separator joins the group as its third member with index 3; index 2 is not used.
  // ApplyRadioLook cuts the group to two for this reason.
  Entry(wmd, "ShowTextMode", "-", 3);
  Entry(wmd, "ShowKeySen", "重点句高亮显示");
  Entry(wmd, "SetSenColor", "设置重点句高亮色");
  Entry(all, "mrb", "-");
  Entry(all, "ToNote", "将当前句导入笔记本");
  ui::MenuItem& selectNote = Entry(all, "SelectNote", "选择笔记本");
  // Ten entries, the same limit as in NotebookNamesOf. The numbered captions remain for those
  // notebooks that LoadNotebookNames has no name for.
  for (int i = 0; i < 10; ++i)
    Entry(selectNote, "CurrentNoteIndex", "第" + common::IntText(i + 1) + "笔记本", i);
  Entries(all, "irk",
          {"重命名笔记本", "-", "添加生词", "设置生词颜色", "-", "查看/添加当前句注释",
           "复制文本到剪切板", "-"});
  ui::MenuItem& faceSet = Entry(all, "FaceSet", "界面设置");
  ui::MenuItem& setBackColor = Entry(faceSet, "SetBackColor", "设置背景颜色");
  Entries(setBackColor, "BackColorSet",
          {"默认", "护眼色（浅灰）", "护眼色（标准）", "-", "自定义"});
  Entry(faceSet, "ShowIndex", "显示句子序号");
  ui::MenuItem& setFontSize = Entry(all, "SetFontSize", "字体设置");
  Entries(Entry(setFontSize, "AllModeFont", "全文模式字体设置"), "AllFontSize", kFontMenu);
  Entries(Entry(setFontSize, "SenModeFont", "单句模式字体设置"), "SenSize", kFontMenu);
  Entry(all, "ms6", "-");
  Entries(Entry(all, "AllModeRead", "朗读次数"), "AllModeReadSet", kReadCount);
  Entries(Entry(all, "AllReadTime", "间隔时间"), "AllReadTimeSet", kReadTime);
  Entries(Entry(all, "PlayRate", "播放速度"), "AllSpeedSet", kSpeed);
  // Numbering starts at 1 here, so there is no bjk entry with index 0.
  Entries(all, "bjk", {"-", "启用中文朗读", "中文朗读设置", "-", "句子连续播放"}, 1);
  Entries(Entry(all, "hwt", "连续播放完成后", 0), "ReadEnd",
          {"停止播放", "返回首句重新播放", "跳转下一课"});
  Entry(all, "hwt", "-", 1);
  Entries(Entry(all, "WordStudyMode", "单词学习模式"), "WordPoint", kWordStudy);
  Entry(all, "CloseWordList", "隐藏单词列表");
  // The video-course catalogue, offered until it is added.
  Entry(all, "MoreLesson", "VIP课程");
  Entries(all, "ytg", {"-", "音量调节", "选择发音引擎"});
  // The ytg entries are numbered with a gap and out of order: 0 to 2, 4, 5 to 10, then 12 and 11.
  // Their place in the group therefore differs from their index from this entry on: it is fourth
  // in the list, at position 3, but has index 4.
  ui::MenuItem& tools = Entry(all, "ytg", "辅助功能", 4);
  ui::MenuItem& senEditTool = Entry(tools, "HelpTool", "句子编辑", 0);
  Entry(senEditTool, "SenEdit", "修改句子", 0);
  Entry(senEditTool, "SenEdit", "拆分句子", 1);
  // An entry of the SenEdit group that is itself the parent of a submenu; the two ways of merging
  // are told apart by the TwoSen index.
  Entries(Entry(senEditTool, "SenEdit", "合并句子", 2), "TwoSen",
          {"将当前句与上一句合并", "将当前句与下一句合并"});
  Entry(senEditTool, "SenEdit", "删除句子", 3);
  Entry(tools, "HelpTool", "语音调整", 1);
  Entry(tools, "HelpTool", "音标教程", 2);
  // A hidden entry is still registered, so Item and Group find it like the others.
  Entry(tools, "HelpTool", "语法教程", 3).SetVisible(false);
  Entry(tools, "HelpTool", "自建课本", 4).SetVisible(false);
  Entries(all, "ytg", {"-", "统计信息", "设置电子语音", "添加真人语音", "-", "课程编辑"}, 5);
  // The add-sentence window for the open lesson of the learner's own course
  // (the loader opens it only for a lesson without a file).
  Entry(all, "ytg", "添加句子", 12);
  Entry(all, "ytg", "删除当前句子", 11);

  // 12: sentence dictation.
  ui::MenuItem& pen = Top("PenModeSet", "自由拼写设置");
  Entries(pen, "PenWriteModeSet", kWriteModes);
  Entry(pen, "obv", "-");
  ui::MenuItem& modeSelect2 = Entry(pen, "ModeSelect2", "选择拼写方式");
  Entry(modeSelect2, "PenMode2", "单词拼写");
  Entry(modeSelect2, "PenMode1", "句子拼写");
  // As in the menu WriteSet, this entry and the next separator are hidden and not counted, which
  // puts "朗读次数" at position 4.
  modeSelect2.SetVisible(false);
  Entry(pen, "ms8", "-").SetVisible(false);
  Entries(Entry(pen, "PenModeRead", "朗读次数"), "PenModeReadSet", kReadCount);
  Entries(Entry(pen, "PenReadTime", "间隔时间"), "PenReadTimeSet", kReadTime);
  Entries(Entry(pen, "PenPlayRate", "播放速度"), "PenSpeedSet", kSpeed);
  Entry(pen, "ocr", "-");
  Entry(pen, "SetEnglishText", "隐藏英文");
  Entry(pen, "SetChineseText", "隐藏中文");

  // 13: word fill-in.
  ui::MenuItem& fill = Top("CurrentWordModeSet", "单词填空设置");
  ui::MenuItem& modeCue = Entry(fill, "ModeCue", "提示选项");
  Entry(modeCue, "CurrentWordChinese", "提示词义");
  Entry(modeCue, "CurrentWordFrist", "提示字母");
  Entry(modeCue, "CurrentWordRead", "提示读音");
  Entry(modeCue, "CurrentWordPron", "提示音标");
  Entry(modeCue, "CurrentWordEnglish", "提示单词");
  Entries(Entry(fill, "CurrentWordPlayRate", "播放速度"), "CurrentWordSpeedSet", kSpeed);
  Entry(fill, "cml", "-");
  Entry(fill, "ReadWordSen", "读词后朗读句子");
  Entry(fill, "GetChinese", "隐藏中文");
  Entry(fill, "SetTheWord", "-", 0);
  Entry(fill, "SetTheWord", "填空词类型", 1);

  // 14: word look-up.
  ui::MenuItem& word = Top("WordMenu", "单词菜单");
  Entry(word, "ReadThisWord", "复读单词");
  Entry(word, "AddKeyWord", "设重点词");
  Entry(word, "WriteThisWord", "用该单词做填空");
  Entry(word, "CutThisWord", "拆分词组");
  ui::MenuItem& editWord = Entry(word, "EditWord", "编辑当前单词");
  Entries(editWord, "EditSet", {"修改词义", "修改音标", "修改单词", "修改语音", "-", "添加词组"});
  // Takes away "修改单词", the separator and "添加词组"; the indexes of the remaining three stay 0, 1 and
  // 3.
  for (int i : {2, 4, 5}) Item("EditSet", i).SetVisible(false);
  ui::MenuItem& webWord = Entry(word, "WebWord", "网络查词");
  // The five equal captions stand for different words: WebFindWord_Click takes the word of each
  // index, 0 to 4, from a label of its own. Index 5 is a separator and 6, added next, holds the
  // choice of dictionary; the handler ignores both.
  Entries(webWord, "WebFindWord",
          {"查询单词", "查询单词", "查询单词", "查询单词", "查询单词", "-"});
  Entries(Entry(webWord, "WebFindWord", "选择词典", 6), "WordDic",
          {"词霸", "有道", "海词", "必应"});
  Entry(word, "rmn", "-");
  Entry(word, "WordSetSen", "将当前句设为重点句");
  Entry(word, "WordSetNote", "将当前句导入笔记本");
  Entry(word, "WordSetAll", "查看/添加当前句注释");

  // 15: video.
  ui::MenuItem& video = Top("VideoModeSet", "视频播放设置");
  Entry(video, "VideoSetEnglish", "显示中文字幕");
  Entry(video, "VideoSetChinese", "显示英文字幕");
  // Index 1 is the entry that kCheckItems names as the mirror of AutoNextLesson, so the number
  // must stay.
  Entries(video, "htm", {"-", "自动跳转下一课", "-"});
  Entry(video, "AllScreen", "全屏播放");
  Entries(Entry(video, "VideoFont", "字体设置"), "VideoSize", {"英文", "中文", "-", "恢复默认"});
  Entry(video, "mts", "-");
  Entries(Entry(video, "VideoPlayRate", "播放速度"), "VideoSpeedSet", kSpeed);

  // 16: lesson word list and the word of word browse.
  ui::MenuItem& list = Top("WordListSet", "单词列表");
  Entry(list, "ListAddWord", "添加单词至列表");
  Entry(list, "ListDelWord", "删除当前单词");
  Entry(list, "smu", "-");
  Entry(list, "ToRecordMode", "切换至词句联动");
  Entry(list, "ListToWrite", "切换至填空练习");
  Entry(list, "LookWordFind", "词组单词解释");
  Entry(list, "CutListWord", "拆分词组");
  Entries(list, "WebListWord",
          {"网络查词", "-", "查看并朗读单词所在句", "将单词所在句设为重点句",
           "将单词所在句导入笔记本", "-"});
  // These options stand directly in the menu and not in a submenu. Seven entries and the six of
  // WebListWord come before them, which is why their radio group starts at entry 13.
  Entries(list, "ClickListWord", kWordStudy);

  // The check marks the menus carry as designed.
  for (const char* g : kDesignCheckedReadCounts) {
    for (ui::MenuItem* m : Group(g)) m->SetChecked(true);
  }
  for (const char* g : kDesignCheckedPauses) {
    for (ui::MenuItem* m : Group(g)) {
      // Leaves the pauses measured by the sentence, indexes 9 to 13, unchecked.
      if (m->Index() <= 8) m->SetChecked(true);
    }
  }
  for (const char* g : {"SenReadSet", "AllSpeedSet", "PlaySpeedSet", "WriteFraSet"}) {
    for (ui::MenuItem* m : Group(g)) m->SetChecked(true);
  }
  for (const char* n :
       {"WordMode1", "WordMode2", "CurrentWordChinese", "CurrentWordFrist", "CurrentWordEnglish",
        "CurrentWordRead", "CurrentWordPron", "ReadWordSen", "AutoNextLesson"}) {
    Item(n).SetChecked(true);
  }
}

// Each row names a group, the path to the menu that holds it and the position of its first option
// there. The first step of a path is a top-level menu, and each further step is a visible entry of
// the menu reached so far. For example {11, 13, 0} goes from AllModeSet to its entry 13, "界面设置",
// and to the first entry in that, "设置背景颜色", whose options start at 0. A first option other than 0
// is needed only where options follow other entries in the same menu, as for ClickListWord.
const std::vector<Form2::RadioGroup>& Form2::RadioGroups() {
  static const std::vector<RadioGroup> groups = {
      {"RecordModeSet", {1}, 0},
      {"WordReadNumSet", {1, 3}, 0},
      {"WordIntTimeSet", {1, 4}, 0},
      {"RecordModeReadSet", {1, 6}, 0},
      {"RecordReadTimeSet", {1, 7}, 0},
      {"RecordSpeedSet", {1, 9}, 0},
      {"WriteModeSet", {2}, 0},
      {"LessonReturnSet", {3, 5}, 0},
      {"MiniModeReadSet", {3, 7}, 0},
      {"MiniReadTimeSet", {3, 8}, 0},
      {"MiniSpeedSet", {3, 9}, 0},
      {"BackWriteModeSet", {4}, 0},
      {"BackTestSet", {4, 4}, 0},
      {"BackOrderNum", {4, 5}, 0},
      {"SetPass", {4, 7}, 0},
      {"BackModeReadSet", {4, 11}, 0},
      {"BackReadTimeSet", {4, 12}, 0},
      {"BackSpeedSet", {4, 13}, 0},
      {"OrderModeReadSet", {5, 0}, 0},
      {"OrderReadTimeSet", {5, 1}, 0},
      {"OrderSpeedSet", {5, 2}, 0},
      {"WordOrderTab", {5, 4}, 0},
      {"RightNum", {5, 7}, 0},
      {"PlaySpeedSet", {6}, 0},
      {"RSW", {7}, 0},
      {"YlSpeedSet", {7, 4}, 0},
      {"LookWriteModeSet", {8}, 0},
      {"PenStudySet", {8, 4}, 0},
      {"CueOrderNum", {8, 6}, 0},
      {"WriteFraSet", {8, 10}, 0},
      {"WriteModeReadSet", {8, 14}, 0},
      {"WriteReadTimeSet", {8, 15}, 0},
      {"WriteSpeedSet", {8, 16}, 0},
      {"ClickModeReadSet", {9, 0}, 0},
      {"ClickReadTimeSet", {9, 1}, 0},
      {"ClickSpeedSet", {9, 2}, 0},
      {"ClickModeNum", {9, 4}, 0},
      {"SenModeReadSet", {10, 0}, 0},
      {"SenReadTimeSet", {10, 1}, 0},
      {"SenSpeedSet", {10, 2}, 0},
      {"SenReadSet", {10, 7}, 0},
      {"SenRecSet", {10, 8}, 0},
      {"ShowTextMode", {11, 1}, 0},
      {"CurrentNoteIndex", {11, 4}, 0},
      {"BackColorSet", {11, 13, 0}, 0},
      {"AllModeReadSet", {11, 16}, 0},
      {"AllReadTimeSet", {11, 17}, 0},
      {"AllSpeedSet", {11, 18}, 0},
      {"ReadEnd", {11, 24}, 0},
      {"WordPoint", {11, 26}, 0},
      {"PenWriteModeSet", {12}, 0},
      {"PenModeReadSet", {12, 4}, 0},
      {"PenReadTimeSet", {12, 5}, 0},
      {"PenSpeedSet", {12, 6}, 0},
      {"CurrentWordSpeedSet", {13, 1}, 0},
      {"WordDic", {14, 5, 6}, 0},
      {"VideoSpeedSet", {15, 8}, 0},
      {"ClickListWord", {16}, 13},
  };
  return groups;
}

// Follows a path down the menus and returns the entry at the given position, or null when the path
// is empty or a step leads nowhere. The top-level step takes the plain creation order and does not
// skip hidden menus, unlike the steps below it.
ui::MenuItem* Form2::EntryAt(const std::vector<int>& path, int entry) const {
  // Positions count the entries that are visible, as the window system
  // holds them; the first step picks a top-level menu.
  auto visibleAt = [](const std::vector<std::unique_ptr<ui::MenuItem>>& list,
                      int pos) -> ui::MenuItem* {
    int n = 0;
    for (const auto& m : list) {
      if (!m->Visible()) continue;
      // The count goes up only for visible entries: with a hidden second entry, position 1 gives
      // the third. A negative position matches nothing and ends in null.
      if (n++ == pos) return m.get();
    }
    return nullptr;
  };
  if (path.empty()) return nullptr;
  std::vector<ui::MenuItem*> tops = TopMenus();
  if (path[0] < 0 || path[0] >= static_cast<int>(tops.size())) return nullptr;
  ui::MenuItem* menu = tops[static_cast<std::size_t>(path[0])];
  // The loop stops as soon as a step fails, so a null menu is not followed further.
  for (std::size_t i = 1; i < path.size() && menu; ++i) menu = visibleAt(menu->Children(), path[i]);
  return menu ? visibleAt(menu->Children(), entry) : nullptr;
}

// The group only tells how many options there are; the entries themselves are found by position
// through EntryAt. The look thus depends on the paths agreeing with Build and with what is visible
// when this runs.
void Form2::ApplyRadioLook() {
  for (const RadioGroup& g : RadioGroups()) {
    const std::vector<ui::MenuItem*>& items = Group(g.group);
    // Only the option items of a group: the separator and "自定义" of the
    // colour themes and the items after the key-sentence pair keep their look.
    // Each entry keeps its own caption, so the dictation-variant menus name
    // at each entry the mode that entry opens and ticks.
    std::size_t count = items.size();
    // The group has five members, of which the first three are the ready themes.
    if (std::string_view(g.group) == "BackColorSet") count = 3;
    if (std::string_view(g.group) == "ShowTextMode") count = 2;
    for (std::size_t k = 0; k < count; ++k) {
      ui::MenuItem* entry = EntryAt(g.path, g.firstEntry + static_cast<int>(k));
      // A position that does not exist is passed over, and the rest of the group still gets its
      // look.
      if (entry != nullptr) entry->SetRadioLook(true);
    }
  }
}

// Copies at most the first ten names, since the menu has ten notebook entries; an eleventh name is
// dropped. The copies do not depend on the text after the return.
std::vector<std::string> NotebookNamesOf(const std::string& list) {
  std::vector<std::string> names;
  for (std::string_view name : common::CaretItems(list)) {
    if (names.size() == 10) break;
    names.emplace_back(name);
  }
  return names;
}

void Form2::LoadNotebookNames() {
  std::string text;
  std::optional<std::filesystem::path> file =
      app_.folder.Resolve("SETTING\\BookList\\我的笔记本.dat");
  // When the file cannot be found or read, the text is emptied, so that nothing left by a failed
  // read is taken for names.
  if (!file || !common::LoadTextDocument(*file, text)) text.clear();
  notebookNames_ = NotebookNamesOf(text);
  // Name i goes to CurrentNoteIndex(i). With four names, entries 0 to 3 are renamed and 4 to 9
  // keep their captions from Build.
  for (std::size_t i = 0; i < notebookNames_.size(); ++i) {
    Item("CurrentNoteIndex", static_cast<int>(i)).SetCaption(notebookNames_[i]);
  }
}

void Form2::Load() {
  // The set-up always runs to its end: a list that is missing or malformed
  // only leaves the design captions, never the ticks without their bullets.
  LoadNotebookNames();
  ApplyRadioLook();
}

// Gives the settings a getter and a setter for each mark in kCheckItems. They hold pointers to the
// entries, so they can be used only while this form exists; the destructor binds the items anew
// for the time after.
void Form2::BindSettings() {
  for (const CheckItem& c : kCheckItems) {
    ui::MenuItem* item = &Item(c.name, c.index);
    ui::MenuItem* mirror = c.mirror ? &Item(c.mirror, c.mirrorIndex) : nullptr;
    app_.settings.Bind(c.item, app::ItemBinding::Check([item] { return item->Checked(); },
                                                       [item, mirror](bool on) {
                                                         // A value from the settings sets both marks, but the
                                                         // getter above reads the main entry alone. A change
                                                         // made only to the mirror would therefore not be
                                                         // saved.
                                                         item->SetChecked(on);
                                                         if (mirror) mirror->SetChecked(on);
                                                       }));
  }
}

// Tells in words which action opens each menu. Popup does not consult this table, so a change here
// has no effect on what opens. WordMoreSet appears twice because ModeIndex decides between its two
// menus: 6 gives WordListSet, other values WordMenu.
const std::vector<Form2::Opener>& Form2::Openers() {
  static const std::vector<Opener> openers = {
      {"WordCueMenu",
       "right-button release on Command7(1) (placed just below it) or in CurrentWordWriteText "
       "(placed just below it)"},
      {"RecordSet", "click on Image10(9); right-button press on VoiceModePicture"},
      {"StudyMode", "nothing"},
      {"MiniSet",
       "press of any button on IconImage(17); release of any button on MiniChineseTextLabel or "
       "MiniModePicture; left-button release on a word of MiniEnglishTextLabel; press of any "
       "button "
       "but the left on Image15"},
      {"BackSet", "click on Image10(6); right-button press on BackModePicture or Picture7(3)"},
      {"OrderSet", "click on Image10(0); right-button press on OrderModePicture or Picture7(55)"},
      {"RightMenu",
       "right-button press on a play button; right-button release on AllVoiceImage(i) or "
       "HornImage(i) after it started its sentence; default engine only"},
      {"Yl", "right-button press on MainPicture or TextPicture; click on OptionCommand"},
      {"WriteSet",
       "click on Image10(3) or WriteSetLabel; right-button press on WriteWordModePicture"},
      {"ClickSet", "click on Image10(1); right-button press on ClickWordModePicture"},
      {"SenModeSet", "click on Image10(2); right-button press on SenModePicture"},
      {"AllModeSet",
       "click on Image10(4); right-button press on AllWordMainPicture, AllWordTextPicture or "
       "AllChineseLabel"},
      {"PenModeSet", "click on Image10(5); right-button press on WriteModePicture or in WriteText"},
      {"CurrentWordModeSet", "click on Image10(7); right-button press on CurrentWordModePicture"},
      {"WordMenu", "WordMoreSet while ModeIndex is not 6"},
      {"VideoModeSet",
       "click on Image10(8); right-button release on the media player while ModeIndex is 5"},
      {"WordListSet",
       "right-button press on EnglishClickLabel(i) or ChineseClickLabel(i); click on "
       "WordAddImage(i); left-button press on Label1(142); WordMoreSet while ModeIndex is 6"},
  };
  return openers;
}

// Shows a menu by name over the given form. The order counts: the name is tested first, so that
// the dummy entry is not popped up, then the engine, and only then does the stored set-up run,
// just before the menu opens and in time to change its marks. A call that returns early runs no
// set-up.
void Form2::Popup(ui::Form& opener, std::string_view menu, std::optional<ui::Point> at) {
  if (!Has(menu)) return;
  if (menu == "RightMenu" && app_.state.view.SoundEngineIndex == "1") return;
  if (auto set_up = opening_.find(menu); set_up != opening_.end()) ui::Invoke(set_up->second);
  opener.PopupMenu(Item(menu), at);
  if (menu == "Yl") {
    const int kind = app_.state.mode.ClickMode;
    // The marks are set again from ClickMode after the PopupMenu call. The first two modes are
    // crossed: mode 1 checks item 1, mode 2 item 0 and mode 3 item 2. Another value gives -1,
    // which no indexed item has, and clears them all.
    const int checked = kind == 1 ? 1 : kind == 2 ? 0 : kind == 3 ? 2 : -1;
    for (ui::MenuItem* m : Group("RSW")) m->SetChecked(m->Index() == checked);
  }
}

// Keeps one set-up for each menu; a second call for the same menu replaces the first. The function
// is kept for later openings, so what it refers to must live as long as it can be called.
void Form2::OnOpening(std::string_view menu, std::function<void()> set_up) {
  opening_[std::string(menu)] = std::move(set_up);
}

// Writes the whole tree as text, one entry on a line and two spaces for each level, hidden entries
// included. The second dictionary, three levels down, begins with six spaces and then WordDic(1)
// "有道", followed by words for its state such as checked or radio.
std::string Form2::Dump() const {
  std::string out;
  // A named std::function, captured by reference, lets the lambda call itself for the children.
  std::function<void(const ui::MenuItem&, int)> dump = [&](const ui::MenuItem& m, int depth) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += m.Name();
    if (m.Index() >= 0) out += "(" + common::IntText(m.Index()) + ")";
    out += " \"" + m.Caption() + "\"";
    if (!m.Visible()) out += " hidden";
    if (!m.Enabled()) out += " disabled";
    if (m.Checked()) out += " checked";
    if (m.RadioLook()) out += " radio";
    out += "\n";
    for (const auto& c : m.Children()) dump(*c, depth + 1);
  };
  for (ui::MenuItem* m : TopMenus()) dump(*m, 0);
  return out;
}

}  // namespace menus
