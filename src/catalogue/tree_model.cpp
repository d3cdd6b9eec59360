/*
 * Stores the course tree as a flat vector in which a node's index is its position plus one,
 * leaving 0 to mean no parent, no match or a refused Add.
 */
#include "catalogue/tree_model.h"

namespace catalogue {

long TreeModel::Add(const std::string& parentKey, const std::string& key, const std::string& text,
                    int image) {
  long parent = 0;
  if (!parentKey.empty()) {
    parent = FindKey(parentKey);
    if (parent == 0) return 0;
  }
  // Both keys are checked before anything changes, so a refused Add leaves the tree as it was.
  // Keyless nodes may repeat.
  if (!key.empty() && FindKey(key) != 0) return 0;
  TreeNode node;
  node.index = Count() + 1;
  node.key = key;
  node.text = text;
  node.image = image;
  node.parent = parent;
  nodes_.push_back(node);
  if (parent != 0) ++nodes_[parent - 1].children;
  return node.index;
}

// The pointer goes into the vector, so a later Add may invalidate it.
TreeNode* TreeModel::Node(long i) {
  if (i < 1 || i > Count()) return nullptr;
  return &nodes_[i - 1];
}

long TreeModel::FindKey(const std::string& key) const {
  for (const TreeNode& n : nodes_) {
    if (n.key == key) return n.index;
  }
  return 0;
}

}  // namespace catalogue
