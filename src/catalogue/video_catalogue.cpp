// The video-course catalogue: the branch "VIP课程" with its video lessons,
// films and TV series, appended once to the course tree.

#include "app/app.h"
#include "app/main_form.h"
#include "catalogue/catalogue.h"
#include "ui/controls.h"

namespace catalogue {

namespace {

// The tree nodes left open after the catalogue is added; all others close.
constexpr std::string_view kOpenAfterCatalogue[] = {
    "实用口语", "职场口语", "英语考试", "电影原声",   "品牌教材",
    "美文演讲", "出国口语", "VIP课程",  "我的笔记本", "自建课本"};

// Serves as key and text of the root node and as the parent key of the top groups in VideoGroups.
constexpr const char* kRoot = "VIP课程";

std::vector<std::string> Films() {
  std::vector<std::string> out;
  for (const char* t :
       {"阿甘正传",    "肖申克的救赎",   "费城故事",    "奔腾年代",   "傲慢与偏见",
        "泰坦尼克号",  "蒙娜丽莎的微笑", "BJ单身日记",  "公主日记",   "居家男人",
        "美丽心灵",    "电子情书",       "逃跑的新娘",  "老爸向前冲", "哈利波特与魔法石",
        "功夫熊猫1",   "功夫熊猫2",      "冰河世纪1",   "冰河世纪2",  "冰河世纪3",
        "怪物史莱克1", "怪物史莱克2",    "怪物史莱克3", "玩具总动员", "马达加斯加1",
        "马达加斯加2", "马达加斯加3",    "狮子王1",     "狮子王2",    "海底总动员"})
    out.push_back(std::string("[电影]") + t);
  return out;
}

std::vector<std::string> Seasons() {
  std::vector<std::string> out;
  for (int i = 1; i <= 10; ++i) out.push_back("老友记第" + std::to_string(i) + "季");
  return out;
}

}  // namespace

const std::vector<Catalogue::VideoGroup>& Catalogue::VideoGroups() {
  // A group must follow the group it names as parent, because AppendVideoCatalogue adds them in
  // this order: "VIP课程子1" hangs under "VIP课程父1". The table is built once, on the first call.
  static const std::vector<VideoGroup> groups = {
      {"VIP课程父1",
       "视频教程",
       kRoot,
       {"走遍美国", "纵横美国", "英语900句视频版", "实用英语情景会话", "365天口语大全"}},
      {"VIP课程子1",
       "新概念英语视频版",
       "VIP课程父1",
       {"新概念第一册视频版", "新概念第二册视频版", "新概念第三册视频版", "新概念第四册视频版"}},
      {"VIP课程父2", "电影", kRoot, Films()},
      {"VIP课程父3", "美剧", kRoot, Seasons()},
  };
  return groups;
}

// Works out the paired course's name first, then walks the catalogue for it. "[电影原声]功夫熊猫1" gives
// "[电影]功夫熊猫1", and "新概念第二册美音版" gives "新概念第二册视频版". With no pair the name stays empty and matches no
// course.
long Catalogue::LoadVideoNode() const {
  const std::string& book = app_.state.lesson.CurrentBook;
  std::string paired;
  constexpr std::string_view kFilmSound = "[电影原声]";
  static constexpr std::pair<std::string_view, const char*> kNewConcept[] = {
      {"新概念第一册", "新概念第一册视频版"},
      {"新概念第二册", "新概念第二册视频版"},
      {"新概念第三册", "新概念第三册视频版"},
      {"新概念第四册", "新概念第四册视频版"}};
  if (book.starts_with(kFilmSound)) paired = "[电影]" + book.substr(kFilmSound.size());
  for (const auto& [prefix, course] : kNewConcept)
    if (book.starts_with(prefix)) paired = course;
  long first = 0;
  for (const VideoGroup& g : VideoGroups()) {
    for (const std::string& course : g.courses) {
      const long node = FindLessonNode(course, 1);
      // A course without a lesson 1 node is passed over, even when it is the paired one; the first
      // course that has one is then the fallback.
      if (node == 0) continue;
      if (course == paired) return node;
      if (first == 0) first = node;
    }
  }
  return first;
}

bool Catalogue::AppendVideoCatalogue() {
  ui::TreeView* tree = c_.TreeView1;
  // A second branch would append every course's lessons again after the
  // last node, where they would map to the wrong course.
  if (tree == nullptr || VideoRootNode != 0) return false;
  const ui::TreeView::Batch batch(*tree);
  ui::TreeNode* root =
      tree->Add(nullptr, ui::TreeRelation::kLast, kRoot, kRoot, kCatalogueRootImage);
  if (root == nullptr) return false;
  // Set before the groups are added, so a later call is refused even if some groups or courses
  // could not be added.
  VideoRootNode = root->Index();
  app_.state.view.MoreLessonShown = 1;
  if (c_.MoreLesson) c_.MoreLesson->SetVisible(false);
  for (const VideoGroup& g : VideoGroups()) {
    // A group that cannot be added takes its courses with it; the other groups are still tried.
    if (tree->Add(g.parent, ui::TreeRelation::kChild, g.key, g.text, kCourseImage) == nullptr)
      continue;
    for (const std::string& course : g.courses) {
      // LoadBookList takes its course from BookName and hangs the lessons under the node with that
      // key, so the name is set and the course node added, keyed by its own name, before the call.
      // BookName keeps the last course tried after the loop.
      BookName = course;
      if (tree->Add(g.key, ui::TreeRelation::kChild, course, course, kCourseImage) == nullptr)
        continue;
      LoadBookList();  // a missing or damaged list keeps the lessons read
    }
  }
  return true;
}

// Goes by node text, not key, so every node with a listed text is opened, wherever it stands in
// the tree.
void Catalogue::ExpandAfterCatalogue() {
  if (c_.TreeView1 == nullptr) return;
  for (ui::TreeNode* n : c_.TreeView1->Nodes()) {
    n->SetExpanded(false);
    for (std::string_view name : kOpenAfterCatalogue)
      if (n->Text() == name) n->SetExpanded(true);
  }
}

void Catalogue::MoreLesson() {
  auto& st = app_.state;
  // Without a tree, or once the branch exists, nothing below runs: no lesson is opened and no
  // settings are saved.
  if (!AppendVideoCatalogue()) return;

  // The opening lesson; without one the open lesson stays.
  const long node = LoadVideoNode();
  if (node != 0) OpenInFullText(node);
  // Saved only after the branch is marked as shown and the opening lesson has been opened.
  app_.settings.SetDat();
  // The current-tab marks to the full-text tab.
  if (auto* form = dynamic_cast<app::MainForm*>(c_.Form1)) {
    const double dpi = st.display.DpiRatio;
    if (form->TabImage.Exists(1) && form->ModeShape.Exists(18) && form->ModeShape.Exists(27)) {
      // With a DpiRatio of 1 and the tab at 200, shape 18 goes to 170 and shape 27 to 185. Shape
      // 27 is measured from shape 18, so 18 must move first.
      form->ModeShape[18].SetLeft(form->TabImage[1].Left() - 30 * dpi);
      form->ModeShape[27].SetLeft(form->ModeShape[18].Left() + 15 * dpi);
    }
  }
  app_.video.PlaceVideoWindow();
  if (app_.results.calls.StartTimer8) app_.results.calls.StartTimer8();
  ExpandAfterCatalogue();
  // NodeIndex is read afresh here, since opening a lesson may have changed it since the start of
  // the procedure.
  SelectNode(st.lesson.NodeIndex);
}

}  // namespace catalogue
