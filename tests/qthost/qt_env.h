#pragma once

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "test_support/clean_application.h"
#include "ui/form.h"

// One QApplication for the whole test binary, offscreen unless a developer
// asks for a real display (ES_TEST_QPA=xcb) and there is one. The offscreen
// screen is a full-HD one, as large as the largest window the tests try,
// so that every window they place lies on it.
inline QApplication& TestApplication() {
  static QApplication& app = []() -> QApplication& {
    const char* chosen = std::getenv("ES_TEST_QPA");
    const char* display = std::getenv("DISPLAY");
    const bool usable =
        chosen && *chosen && (std::strcmp(chosen, "xcb") != 0 || (display && *display));
    if (usable) return qthost::SharedApplication("qthost_tests", chosen);
    // The platform reads its screens when the application is made; each
    // test process writes its own file.
    const std::string config =
        QDir::tempPath().toStdString() + "/qthost-screen-" + std::to_string(getpid()) + ".json";
    std::ofstream(config) << R"({"screens": [{"name": "full-hd", "x": 0, "y": 0,)"
                          << R"( "width": 1920, "height": 1080,)"
                          << R"( "logicalDpiX": 96, "logicalDpiY": 96}]})";
    QApplication& made =
        qthost::SharedApplication("qthost_tests", ("offscreen:configfile=" + config).c_str());
    std::remove(config.c_str());
    return made;
  }();
  return app;
}

// Runs the main loop until the program ends it; one still running after
// five seconds is ended with 1. The program's end asks the loop to end a
// second time from the loop (for an end that comes before the loop runs):
// that request is taken by a loop of its own here, so it neither ends a
// later test's loop nor, taken outside any loop, makes the next message
// box return at once.
inline int RunMainLoop() {
  int code = 1;
  {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    code = QApplication::exec();
  }
  test_support::TakeWaitingLoopEnds();
  return code;
}

// A Qt host on the test application, at 15 twips a pixel, with a window
// to put controls on.
struct HostedForm {
  QApplication& qapp = TestApplication();
  qthost::QtTextMetrics metrics{15};
  qthost::QtPictureProbe pictures{15};
  ui::Desktop desktop{metrics, pictures};
  qthost::Host host{desktop, 15};
  ui::Form form{desktop, "Form1"};
};
