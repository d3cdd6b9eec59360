// The fixed tables of the tutorials: the cells of the phonetics chart and
// the grammar tree. They need nothing but the standard library, so that the
// content generator reads the same tables when it makes the sounds and the
// articles they name.

#include "help/tables.h"

namespace help {

namespace {

// Hands out two read-only tables by reference, each kept in a static local that is built at the
// first call and shared by later ones, so the functions can be called in any order. Form19's
// constructor walks the cells and makes one image per row, taking the row's index as the element
// number and its rectangle as the place. The grammar tree nests its topics in their categories,
// and its texts serve as labels and article names at once. The constants here are the cell sizes
// in twips: cells 1 to 40 take the narrow width, 41 to 48 the wide one.
constexpr double kNarrow = 570, kWide = 585, kHigh = 525;

}  // namespace

// Rows stand in index order, so cell n is at position n - 1 and cell 48 is the last, at 47. The
// array's size is part of the type: a 49th row would not compile, but a dropped row would, leaving
// a zeroed cell at the end with a null sound. Places count from the top left of Form19 at its
// design size. Cell 41, for example, covers 2820 to 3405 across and 5865 to 6390 down, and cell 42
// begins at 3420, so the two do not overlap.
const std::array<Cell, 48>& Cells() {
  // The schwa has a file of its own: sharing the "e" of cell 35 would make
  // it sound as "e".
  static const std::array<Cell, 48> kCells = {{
      {1, "p", 2835, 1410, kNarrow, kHigh},         {2, "t", 3435, 1410, kNarrow, kHigh},
      {3, "k", 4020, 1410, kNarrow, kHigh},         {4, "f", 4620, 1410, kNarrow, kHigh},
      {5, "si", 5235, 1410, kNarrow, kHigh},        {6, "s", 5835, 1410, kNarrow, kHigh},
      {7, "ss", 6435, 1410, kNarrow, kHigh},        {8, "h", 7065, 1410, kNarrow, kHigh},
      {9, "tss", 2820, 1965, kNarrow, kHigh},       {10, "ts", 3435, 1965, kNarrow, kHigh},
      {11, "tr", 4005, 1965, kNarrow, kHigh},       {12, "b", 2835, 2595, kNarrow, kHigh},
      {13, "d", 3420, 2595, kNarrow, kHigh},        {14, "g", 4020, 2595, kNarrow, kHigh},
      {15, "v", 4620, 2595, kNarrow, kHigh},        {16, "qq", 5235, 2595, kNarrow, kHigh},
      {17, "z", 5835, 2595, kNarrow, kHigh},        {18, "n3", 6435, 2595, kNarrow, kHigh},
      {19, "r", 7065, 2595, kNarrow, kHigh},        {20, "d3", 2820, 3180, kNarrow, kHigh},
      {21, "dz", 3405, 3165, kNarrow, kHigh},       {22, "dr", 4005, 3180, kNarrow, kHigh},
      {23, "j", 2820, 3735, kNarrow, kHigh},        {24, "w", 3405, 3735, kNarrow, kHigh},
      {25, "m", 4005, 3735, kNarrow, kHigh},        {26, "n", 4620, 3720, kNarrow, kHigh},
      {27, "ng", 5220, 3735, kNarrow, kHigh},       {28, "l", 5820, 3735, kNarrow, kHigh},
      {29, "i-sound2", 2820, 4605, kNarrow, kHigh}, {30, "er-sound", 3420, 4575, kNarrow, kHigh},
      {31, "a-sound2", 4035, 4575, kNarrow, kHigh}, {32, "o-sound2", 4650, 4575, kNarrow, kHigh},
      {33, "u-sound2", 5235, 4590, kNarrow, kHigh}, {34, "i-sound", 2820, 5250, kNarrow, kHigh},
      {35, "e-sound", 3420, 5250, kNarrow, kHigh},  {36, "an-sound", 4020, 5250, kNarrow, kHigh},
      {37, "schwa", 4635, 5250, kNarrow, kHigh},    {38, "^-sound", 5235, 5250, kNarrow, kHigh},
      {39, "o-sound", 5835, 5250, kNarrow, kHigh},  {40, "u-sound", 6435, 5250, kNarrow, kHigh},
      {41, "ei", 2820, 5865, kWide, kHigh},         {42, "ai", 3420, 5865, kWide, kHigh},
      {43, "oi", 4020, 5865, kWide, kHigh},         {44, "eu", 4620, 5865, kWide, kHigh},
      {45, "ao", 5235, 5865, kWide, kHigh},         {46, "ir", 5835, 5865, kWide, kHigh},
      {47, "er", 6435, 5865, kWide, kHigh},         {48, "uer", 7035, 5865, kWide, kHigh},
  }};
  // The static local outlives the call, so callers may keep the reference or loop over it without
  // copying the rows.
  return kCells;
}

// The order of the entries is the order of the tree. No text may contain "\": Form5 sets it as the
// path separator and the article name is what follows the first one, so "名词\名词的格" gives "名词的格".
// Two texts, "独立主格" and "句子的种类", are both a category and a topic inside it, and so name the same
// article twice. Changing a single character, even a space or a full-width mark, changes the file
// name that goes with it.
const std::vector<GrammarCategory>& GrammarTree() {
  // Every text is also a file name, so it is kept character for character.
  // clang-format off
  static const std::vector<GrammarCategory> kTree = {
      {"名词",
       {"名词复数的规则变化", "其它名词复数的规则变化", "名词复数的不规则变化", "不可数名词量的表示", "定语名词的复数", "不同国家的人的单复数", "名词的格"}},
      {"冠词和数词",
       {"不定冠词的用法", "定冠词的用法", "零冠词的用法", "冠词与形容词+名词结构", "冠词位置", "数词"}},
      {"代词",
       {"人称代词之主、宾格的替换", "代词的指代问题", "并列人称代词的排列顺序", "物主代词", "双重所有格", "反身代词", "相互代词", "指示代词", "疑问代词", "关系代词", "every, no, all, both, neither, nor", "none, few, some, any, one, ones", "代词比较辩异one, that和it", "one, another, the other", "“the”的妙用", "anyone,any one；no one,none；every,each", "both, either, neither, all, any, none", "many, much", "few, little, a few, a little"}},
      {"形容词和副词",
       {"形容词及其用法", "以-ly结尾的形容词", "用形容词表示类别和整体", "多个形容词修饰名词的顺序", "副词及其基本用法", "兼有两种形式的副词", "形容词与副词的比较级", "as + 形容词或副词原级 + as", "比较级形容词或副词 + than", "可修饰比较级的词", "many,old和far", "the + 最高级 + 比较范围", "和more有关的词组"}},
      {"动词",
       {"系动词", "什么是助动词", "助动词be的用法", "助动词have的用法", "助动词do 的用法", "助动词shall和will的用法", "助动词should,would的用法", "短语动词", "非谓语动词"}},
      {"动名词",
       {"动名词作主语、宾语和表语", "worth 的用法"}},
      {"动词不定式",
       {"不定式作宾语", "不定式作补语", "不定式主语", "It's for sb.和 It's of sb.", "不定式作表语", "不定式作定语", "不定式作状语", "用作介词的to", "省to 的动词不定式", "动词不定式的否定式", "不定式的特殊句型too…to…", "不定式的特殊句型so as to", "不定式的特殊句型Why not", "不定式的时态和语态", "动名词与不定式"}},
      {"特殊词精讲",
       {"stop doing,to do", "forget doing,to do", "remember doing,to do", "regret doing,to do", "cease doing,to do", "try doing,to do", "go on doing,to do", "be afraid doing,to do", "be interested doing,to do", "mean to doing,to do", "begin(start) doing,to do", "感官动词 + doing,to do"}},
      {"分词",
       {"分词作定语", "分词作状语", "连词+分词(短语)", "分词作补语", "分词作表语", "分词作插入语", "分词的时态", "分词的语态"}},
      {"独立主格",
       {"独立主格", "With的复合结构作独立主格"}},
      {"动词的时态",
       {"一般现在时的用法", "一般过去时的用法", "used to,be used to", "一般将来时", "be going to,will", "be to和be going to", "用现在进行时表示将来", "现在完成时", "比较过去时与现在完成时", "用于现在完成时的句型", "比较since和for", "since的四种用法", "延续动词与瞬间动词", "过去完成时", "用一般过去时代替完成时", "将来完成时", "现在进行时", "不用进行时的动词", "过去进行时", "将来进行时", "一般现在时代替将来时", "一般现在时代替过去时", "一般现在时代替完成时", "一般现在时代替进行时", "现在进行时代替将来时", "时态一致", "时态与时间状语"}},
      {"动词的语态",
       {"let 的用法", "短语动词的被动语态", "表示“据说”或“相信”的词组", "不用被动语态的情况", "主动形式表示被动意义", "被动形式表示主动意义", "need,want,require,worth"}},
      {"句子的种类",
       {"句子的种类", "感叹句结构", "强调句结构", "用助动词进行强调", "反意疑问句"}},
      {"倒装",
       {"倒装句之全部倒装", "倒装句之部分倒装", "以否定词开头作部分倒装", "so, neither, nor作部分倒装", "only在句首要倒装的情况", "as, though 引导的倒装句", "其他部分倒装"}},
      {"主谓一致",
       {"并列结构作主语时谓语用复数", "主谓一致中的靠近原则", "谓语动词与前面的主语一致", "谓语需用单数", "指代意义决定谓语的单复数", "与后接名词或代词保持一致"}},
      {"虚拟语气",
       {"真实条件句", "非真实条件句", "混合条件句", "虚拟条件句的倒装", "特殊的虚拟语气词：should", "wish的用法", "比较if only与only if", "It is (high) time that", "need“不必做”和“本不该做”"}},
      {"名词性从句",
       {"引导名词性从句的连接词", "名词性that-从句", "名词性wh-从句", "if, whether引导的名词从句", "否定转移"}},
      {"定语从句",
       {"关系代词引导的定语从句", "关系副词引导的定语从句", "判断关系代词与关系副词", "限制性和非限制性定语从句", "介词+关系词", "as, which 非限定性定语从句", "先行词和关系词二合一", "what,whatever;that,what; who,whoever", "关系代词that的用法"}},
      {"状语从句",
       {"地点状语从句", "方式状语从句", "原因状语从句", "目的状语从句", "结果状语从句", "条件状语从句", "让步状语从句", "比较while, when, as", "比较until和till", "表示“一…就…”的结构"}},
      {"连词",
       {"并列连词与并列结构", "比较and和or", "表示选择的并列结构", "表示转折或对比", "表原因关系", "比较so和 such"}},
      {"情态动词",
       {"情态动词的语法特征", "比较can 和be able to", "比较may和might", "比较have to和must", "must表示推测", "表示推测的用法", "情态动词+ have +过去分词", "should 和ought to", "had better表示最好", "would rather表示“宁愿”", "will和would", "情态动词的回答方式", "带to 的情态动词", "比较need和dare"}},
  };
  // clang-format on
  return kTree;
}

}  // namespace help
