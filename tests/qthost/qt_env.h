#pragma once

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "platform/qt/services.h"

// One QApplication for the whole test binary, offscreen unless a developer
// asks for a real display (ES_TEST_QPA=xcb) and there is one.
inline QApplication& TestApplication() {
  const char* chosen = std::getenv("ES_TEST_QPA");
  const char* display = std::getenv("DISPLAY");
  const bool usable =
      chosen && *chosen && (std::strcmp(chosen, "xcb") != 0 || (display && *display));
  return qthost::SharedApplication("qthost_tests", usable ? chosen : "offscreen");
}
