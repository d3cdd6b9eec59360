#pragma once
// The pointer members of a subsystem's struct of controls, by name, so that
// a test on the composed program can find a control the main window has but
// nobody handed on. A name "X_N" stands for element N of the array X.

#include <string>
#include <vector>

namespace ui {

struct ControlSlot {
  std::string name;
  const void* bound;
};
using ControlSlots = std::vector<ControlSlot>;

}  // namespace ui

// One slot of the struct `c` in scope.
#define ES_SLOT(member) ::ui::ControlSlot{#member, static_cast<const void*>(c.member)}
