#pragma once

#include <QApplication>
#include <cstdlib>

#include "platform/qt/services.h"

// One QApplication for the whole test binary, offscreen unless a developer
// asks for a real display (ES_TEST_QPA=xcb).
inline QApplication& TestApplication() {
  const char* chosen = std::getenv("ES_TEST_QPA");
  return qthost::SharedApplication("qthost_tests", chosen && *chosen ? chosen : "offscreen");
}
