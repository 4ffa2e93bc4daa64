/*
 * Sets the titles, builds Form1 and runs the message loop inside one guard, so Form1 lives on the
 * stack until the loop returns.
 */
#include "app/application.h"

#include <QApplication>

#include "app/error_display.h"
#include "app/qorbtestform.h"

namespace quilix::gui {

void SetUpApplication() {
  QApplication::setApplicationName(QLatin1String(kApplicationTitle));
  QApplication::setApplicationDisplayName(QLatin1String(kApplicationTitle));
}

int RunApplication() noexcept {
  Guarded(nullptr, [] {
    SetUpApplication();
    TForm1 Form1;
    Form1.show();
    QApplication::exec();
  });
  return 0;
}

}  // namespace quilix::gui
