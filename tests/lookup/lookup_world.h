// The program composed on fakes over a program folder whose dictionary is
// the text a test gives: the look-up tests' common ground.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/main_form.h"
#include "common/textdoc.h"
#include "lookup/lookup.h"
#include "program/headless.h"
#include "test_support/temp_folder.h"

namespace lookup_test {

struct LookupWorld : ::testing::Test {
  explicit LookupWorld(const char* dictionary) {
    std::filesystem::create_directories(tmp.path() / "SETTING");
    common::SaveTextDocument(tmp.path() / "SETTING" / "lib.dll", dictionary);
    run = std::make_unique<program::Headless>(tmp.path());
    look().LoadDictionary();
    look().dictionary.saveInline = true;
  }
  lookup::Lookup& look() { return run->program.app.lookup; }
  app::MainForm& f() { return run->program.form1; }
  app::State& st() { return run->program.app.state; }

  test_support::TempFolder tmp;
  std::unique_ptr<program::Headless> run;
};

}  // namespace lookup_test
