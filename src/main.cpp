#include <QApplication>

#include "app/app.h"
#include "app/main_form.h"
#include "platform/clock/clock.h"
#include "platform/qt/host.h"
#include "platform/qt/services.h"
#include "ui/form.h"

// Starts the desktop host and the main window.
int main(int argc, char** argv) {
  qthost::ChooseDisplayPlatform();
  QApplication qapp(argc, argv);
  qthost::PrepareApplication();

  qthost::QtWindowSystem windows;
  const int dpi = windows.ScreenDpi();
  const double tpp = windows.TwipsPerPixel();
  qthost::QtTextMetrics metrics(tpp);
  qthost::QtPictureProbe pictures(tpp);
  ui::Desktop desktop(metrics, pictures);
  qthost::Host host(desktop, tpp);
  qthost::QtScheduler scheduler;
  qthost::QtDialogs dialogs;
  platform::SystemClock clock;
  app::App program(QCoreApplication::applicationDirPath().toStdString(), scheduler);
  program.desktop = &desktop;
  program.dialogs = &dialogs;

  app::MainForm form1(desktop);
  catalogue::Controls tree;
  tree.Form1 = &form1;
  tree.TreeView1 = &form1.TreeView1;
  program.catalogue.Bind(tree);
  program.catalogue.BindMenus(program.form2());
  form1.Start(dpi, windows.WorkArea());
  program.state.display.DpiRatio = form1.DpiRatio();
  program.catalogue.StartUp();
  program.catalogue.SetTreeView();
  return qapp.exec();
}
