// The naming window Form14: the open lesson of one of the learner's own
// courses given a new title, and the course a new name.

#include <filesystem>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/main_form.h"
#include "authoring/authoring.h"
#include "common/caret_list.h"
#include "common/save_failure.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "platform/dialogs/dialogs.h"

namespace authoring {

namespace {

constexpr const char* kPrefix = "[自建]";

bool Exists(const std::optional<std::filesystem::path>& p) {
  std::error_code ec;
  return p && std::filesystem::exists(std::filesystem::symlink_status(*p, ec));
}

}  // namespace

int Authoring::UserCourseOf(long node) const {
  const auto& u = app_.state.user;
  if (u.PickNode1 <= 0) return 0;
  if (node >= u.PickNode1 + 1 && node <= u.PickNode2 - 1) return 1;
  if (node >= u.PickNode2 + 1 && node <= u.PickNode3 - 1) return 2;
  if (node >= u.PickNode3 + 1 && node <= u.PickNode3 + 100) return 3;
  return 0;
}

void Authoring::ShowForm14() {
  if (!app_.desktop || !form_) return;
  if (form14_) {
    form14_->Show();
    form14_->SetFocus();
    return;
  }
  const auto& L = app_.state.lesson;
  form14_ = std::make_unique<Form14>(*app_.desktop, app_.scheduler, Picture("Bitmap\\face02.jpg"));
  Form14& w = *form14_;
  Centre(w);
  form14Book_ = L.LoadedBook;
  form14Lesson_ = L.LoadedLessonIndex;
  form14Node_ = L.NodeIndex;
  w.Text1.SetText(form_->Label1.Exists(1) ? form_->Label1[1].Caption() : "");
  w.Text2.SetText(common::Mid(form14Book_, 5));
  w.Command1.OnClick = [this] { Form14_Confirm(); };
  w.Command3.OnClick = [this] { CloseForm14(); };
  w.ExitCommand.OnClick = [this] { CloseForm14(); };
  w.Timer1.OnTimer = [this] {
    if (!form14_) return;
    form14_->Timer1.SetEnabled(false);
    // Brought to the front first: the host moves the keyboard only inside
    // the active window, and the menu that opened it leaves the main
    // window active.
    form14_->SetFocus();
    form14_->Text1.OpenForTyping(ui::TextBox::Caret::kAtEnd);
  };
  w.Timer1.SetEnabled(true);
  w.SetOwner(form_);
  w.Show();
}

void Authoring::CloseForm14() {
  if (!form14_) return;
  form14_->Timer1.SetEnabled(false);
  form14_->Unload();
  form14_.reset();
}

bool Authoring::RenameCourse(const std::string& from, const std::string& to) {
  const std::pair<std::string, std::string> moves[] = {{"SETTING\\BookList\\", ".dat"},
                                                       {"SETTING\\Results\\", ".dat"},
                                                       {"Book\\", ""},
                                                       {"Sound\\", ""}};
  // No target may exist already (the folder's names are matched without
  // regard to case); the course's own file is no other one, so a new name
  // that changes only letter case is taken.
  std::error_code ec;
  for (const auto& [folder, ext] : moves) {
    const auto source = app_.folder.Resolve(folder + from + ext);
    const auto target = app_.folder.Resolve(folder + to + ext);
    if (Exists(target) && !(Exists(source) && std::filesystem::equivalent(*source, *target, ec))) {
      Tell("已经有名为“" + to + "”的课本文件或文件夹，课本没有改名。");
      return false;
    }
  }
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> done;
  for (const auto& [folder, ext] : moves) {
    const auto s = app_.folder.Resolve(folder + from + ext);
    if (!Exists(s)) continue;  // nothing of the course there
    // The new name as typed, beside the old one.
    const std::filesystem::path t = s->parent_path() / (to + ext);
    if (!RenamePath(*s, t)) {
      // What was renamed takes its old name again.
      for (auto it = done.rbegin(); it != done.rend(); ++it) {
        RenamePath(it->second, it->first);
      }
      Tell("课本“" + from + "”的文件无法改名（" + folder + from + ext + "），课本没有改名。");
      return false;
    }
    done.emplace_back(*s, t);
  }
  return true;
}

void Authoring::Form14_Confirm() {
  if (!form14_ || !form_) return;
  Form14& w = *form14_;
  auto& st = app_.state;
  auto& L = st.lesson;
  auto& u = st.user;
  // The lists belong to the lesson the window was opened for.
  if (L.LoadedBook != form14Book_ || L.LoadedLessonIndex != form14Lesson_) {
    Tell("打开“课程编辑”后已经打开了其他课程，没有修改。请重新打开“课程编辑”。");
    return;
  }
  if (const std::string problem = LessonTitleProblem(w.Text1.Text()); !problem.empty()) {
    Tell(problem);
    return;
  }
  const std::string title = common::CaretItemText(w.Text1.Text());
  const std::string newBook = kPrefix + w.Text2.Text();
  const bool rename = newBook != form14Book_;
  app_.catalogue.LoadPickNode();
  const int course = UserCourseOf(form14Node_);
  if (rename) {
    if (course == 0) {
      Tell("当前课程不属于三个自建课本，课本不能改名。");
      return;
    }
    std::vector<std::string> courses;
    if (ui::TreeView* tree = app_.catalogue.controls().TreeView1)
      for (long i = 1; i <= tree->NodeCount(); ++i)
        if (!app_.catalogue.IsLessonNode(i) && i != form14Node_ - form14Lesson_)
          courses.push_back(tree->Node(static_cast<int>(i))->Text());
    for (const std::string* other : {&u.NewBook1, &u.NewBook2, &u.NewBook3})
      if (*other != form14Book_) courses.push_back(*other);
    if (const std::string problem = CourseNameProblem(w.Text2.Text(), courses); !problem.empty()) {
      Tell(problem);
      return;
    }
  }
  // 1 to 5: both lists read now and changed at the lesson's own item.
  const auto listFile = app_.folder.Resolve("SETTING\\BookList\\" + form14Book_ + ".dat");
  const auto resultsFile = app_.folder.Resolve("SETTING\\Results\\" + form14Book_ + ".dat");
  std::string list, results;
  if (!listFile || !common::LoadTextDocument(*listFile, list)) {
    Tell("课程列表文件无法读取，没有修改。");
    return;
  }
  const auto newList = ReplaceListItem(list, form14Lesson_, title);
  if (!newList) {
    Tell("课程列表中没有这一课，没有修改。");
    return;
  }
  std::optional<std::string> newResults;
  const bool hasResults = Exists(resultsFile);
  if (hasResults) {
    if (!common::LoadTextDocument(*resultsFile, results)) {
      Tell("成绩列表文件无法读取，没有修改。");
      return;
    }
    // The item keeps its star: the n-th "^" opens item n.
    std::string star = "☆";
    const std::vector<std::string_view> items = common::CaretItems(results);
    if (form14Lesson_ >= 1 && form14Lesson_ <= static_cast<long>(items.size()) &&
        items[static_cast<std::size_t>(form14Lesson_ - 1)].starts_with("★"))
      star = "★";
    newResults = ReplaceListItem(results, form14Lesson_, star + title);
  }
  std::vector<common::FailedWrite> failed;
  if (!common::SaveDocument(app_.folder, *listFile, *newList, failed) ||
      (newResults && !common::SaveDocument(app_.folder, *resultsFile, *newResults, failed))) {
    Tell(common::SaveFailureNotice("课程列表文件无法保存，课程名称没有全部修改。", failed));
    return;
  }
  if (ui::TreeView* tree = app_.catalogue.controls().TreeView1)
    if (ui::TreeNode* node = tree->Node(static_cast<int>(form14Node_))) node->SetText(title);
  if (form_->Label1.Exists(1)) form_->Label1[1].SetCaption(title);
  // 6 to 12: the course's new name.
  if (rename) {
    // What closes with the lesson saves it now, under the name it has.
    app_.lesson.LetGoOfLoadedLesson();
    app_.playback.VoiceClose();
    app_.catalogue.LoadPickNode();
    if (!RenameCourse(form14Book_, newBook)) {
      app_.playback.VoiceOpen();
      return;
    }
    L.CurrentBook = newBook;
    std::string* names[] = {&u.NewBook1, &u.NewBook2, &u.NewBook3};
    const long nodes[] = {u.PickNode1, u.PickNode2, u.PickNode3};
    *names[course - 1] = newBook;
    st.slots.TM[5 + course] = newBook;
    if (ui::TreeView* tree = app_.catalogue.controls().TreeView1)
      if (ui::TreeNode* node = tree->Node(static_cast<int>(nodes[course - 1])))
        node->SetText(newBook);
    if (u.PickBook == form14Book_) u.PickBook = newBook;
    app_.settings.SetDat();
    app_.lesson.LoadData();
  }
  CloseForm14();
}

}  // namespace authoring
