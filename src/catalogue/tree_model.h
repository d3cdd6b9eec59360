#pragma once

#include <string>
#include <vector>

namespace catalogue {

// A course tree as the catalogue needs it: nodes appended in order, each with
// a 1-based index, an optional unique key, text, image and parent.
struct TreeNode {
  long index = 0;
  std::string key;
  std::string text;
  int image = 0;
  long parent = 0;  // 0: a root
  long children = 0;
  bool expanded = false;
};

class TreeModel {
 public:
  // Appends a root (parentKey empty) or a child of the node with parentKey;
  // returns the new index, or 0 when the parent key is unknown or the key is
  // already taken.
  long Add(const std::string& parentKey, const std::string& key, const std::string& text,
           int image);
  long Count() const { return static_cast<long>(nodes_.size()); }
  // Node i (1-based), or nullptr when no node has that index.
  TreeNode* Node(long i);
  long FindKey(const std::string& key) const;
  long Selected() const { return selected_; }
  // Selecting from code raises no click.
  void Select(long i) { selected_ = i; }
  void SetFocus() { ++focus_requests_; }
  long FocusRequests() const { return focus_requests_; }

 private:
  std::vector<TreeNode> nodes_;
  long selected_ = 0;
  long focus_requests_ = 0;
};

}  // namespace catalogue
