// Linked into the test programs that lay the main window out: a layout row
// that names a control the window is not made with fails the test that ran
// it, instead of being skipped unseen.

#include <gtest/gtest.h>

#include <string>

#include "layout/steps.h"

namespace {

struct FailOnMissingControl : ::testing::Environment {
  void SetUp() override {
    ui::SetMissingElementReport([](const std::string& array, int index) {
      ADD_FAILURE() << "the window has no " << array << "(" << index << ")";
    });
  }
  void TearDown() override { ui::SetMissingElementReport({}); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FailOnMissingControl);

}  // namespace
