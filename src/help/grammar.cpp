// The grammar tutorial: a fixed tree of 21 categories and their topics, and
// the article of the node last clicked, remembered in GraLesson.

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/app.h"
#include "app/main_form.h"
#include "common/text.h"
#include "common/textdoc.h"
#include "help/help.h"
#include "help/windows.h"
#include "platform/dialogs/dialogs.h"

namespace help {

// Cuts the path after its first backslash: "A\B" gives "B", and a category, whose path has no
// backslash, gives its own text.
std::string ArticleName(const ui::TreeNode& node) {
  const std::string path = node.FullPath();
  const std::size_t cut = path.find('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Compares whole names, case included, against categories and topics alike. LoadArticle relies on
// this to keep a remembered name that is not in the tree from becoming part of a file path.
bool IsArticleName(std::string_view name) {
  if (name.empty()) return false;
  for (const GrammarCategory& c : GrammarTree()) {
    if (name == c.text) return true;
    for (const char* t : c.topics) {
      if (name == t) return true;
    }
  }
  return false;
}

// The text box is touched only in the last step, so after kMissing or kUnreadable the article
// shown before stays in place.
Help::Article Help::LoadArticle(const std::string& name) {
  if (!form5_ || !IsArticleName(name)) return Article::kMissing;
  const std::optional<std::filesystem::path> file =
      app_.folder.Resolve("SETTING\\Grammar\\" + name + ".txt");
  // With an error code the check does not throw; a file system error simply counts as a missing
  // article.
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return Article::kMissing;
  common::RichText doc;
  if (!common::LoadRichTextDocument(*file, doc)) return Article::kUnreadable;
  ShowRichText(form5_->RichTextBox1, doc);
  return Article::kShown;
}

void Help::ShowGrammar() {
  if (!app_.desktop) return;
  if (form5_) {
    Present(*form5_);
    return;
  }
  form5_ = std::make_unique<Form5>(*app_.desktop, Picture("Bitmap\\face01.jpg"));
  Form5& w = *form5_;
  Place(w);
  w.ExitCommand.OnClick = [this] { CloseGrammar(); };
  w.TreeView1.OnNodeClick = [this](ui::TreeNode& node) { NodeClick(node); };
  ui::TreeView& tree = w.TreeView1;
  const std::string topicPicture = Picture("Bitmap\\topic.gif");
  const std::string categoryPicture = Picture("Bitmap\\category.gif");
  // The keys "1" and "2" must match the last argument of the tree.Add calls below: topics use "1",
  // categories "2".
  if (!topicPicture.empty()) tree.SetImageFile("1", topicPicture);
  if (!categoryPicture.empty()) tree.SetImageFile("2", categoryPicture);
  for (const GrammarCategory& c : GrammarTree()) {
    ui::TreeNode* category = tree.Add(nullptr, ui::TreeRelation::kLast, c.text, c.text, "2");
    for (const char* t : c.topics) {
      if (category) tree.Add(category, ui::TreeRelation::kChild, "", t, "1");
    }
  }
  for (ui::TreeNode* n : tree.Nodes()) n->SetExpanded(true);
  // The article last chosen, and its node; a name that is no article of
  // the tree loads nothing.
  const std::string& last = app_.state.view.GraLesson;
  // The result is dropped on purpose of quiet opening: unlike a click in NodeClick, a failed load
  // here shows no message. It must follow the creation of form5_, without which LoadArticle
  // returns kMissing.
  LoadArticle(last);
  if (IsArticleName(last)) {
    for (ui::TreeNode* n : tree.Nodes()) {
      if (ArticleName(*n) == last) {
        n->SetSelected(true);
        break;
      }
    }
  }
  Present(w);
}

void Help::CloseGrammar() {
  if (!form5_) return;
  form5_->Unload();
  // Clearing the pointer makes the next ShowGrammar build the window and its tree anew instead of
  // presenting the old one.
  form5_.reset();
}

void Help::NodeClick(ui::TreeNode& node) {
  const std::string name = ArticleName(node);
  const Article result = LoadArticle(name);
  if (result == Article::kMissing && app_.dialogs) {
    app_.dialogs->MessageBox("文件不存在", platform::MsgButtons::kOk, platform::MsgIcon::kNone,
                             form_ ? form_->TitleLabel.Caption() : std::string());
  } else if (result == Article::kUnreadable && app_.dialogs) {
    app_.dialogs->Notice("无法读取文章“" + name + "”。");
  }
  // Stored whatever the result, so a node whose article failed to load is still the one selected
  // when the window is next built.
  app_.state.view.GraLesson = name;
}

}  // namespace help
