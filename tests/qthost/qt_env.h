#pragma once

#include <QApplication>
#include <cstdlib>

#include "platform/qt/services.h"

// One QApplication for the whole test binary, on the offscreen platform.
inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "qthost_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Offscreen unless a developer asks for a real display (ES_TEST_QPA=xcb).
    const char* chosen = std::getenv("ES_TEST_QPA");
    setenv("QT_QPA_PLATFORM", chosen && *chosen ? chosen : "offscreen", 1);
    auto* a = new QApplication(argc, argv);
    qthost::PrepareApplication();
    return a;
  }();
  return *app;
}
