#pragma once
// The fixed tables of the tutorials (standard library only).

#include <array>
#include <vector>

namespace help {

// A cell of the phonetics chart: its place in twips over the chart picture
// and the name of its sound, SETTING\Sound\pron\<sound>.mp3.
struct Cell {
  int index;  // 1 to 48
  const char* sound;
  double left, top, width, height;
};
// The 48 cells in index order.
const std::array<Cell, 48>& Cells();

// A category of the grammar tree and its topics. Every text is also the
// name of its article, SETTING\Grammar\<text>.txt.
struct GrammarCategory {
  const char* text;
  std::vector<const char*> topics;
};
// The 21 categories with their topics, in the tree's order.
const std::vector<GrammarCategory>& GrammarTree();

}  // namespace help
