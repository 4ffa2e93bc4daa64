// quilix-screenshot <directory>: renders the window at its defaults and after a Sinus run into
// window-defaults.png and window-sinus.png, for the documentation.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <cstdio>

#include "app/application.h"
#include "app/error_display.h"
#include "app/qorbtestform.h"
#include "app/radio_group_box.h"
#include "platform/allocator.h"
#include "run/run_command.h"

namespace {

bool Save(QWidget& window, const QDir& directory, const char* name) {
  QApplication::processEvents();
  const QString path = directory.filePath(QLatin1String(name));
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "quilix-screenshot: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  quilix::platform::TuneHeapForLargeNumbers();
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quilix-screenshot <directory>\n");
    return 2;
  }
  quilix::gui::SetUpApplication();
  bool failed = false;
  // A box would wait for a click that never comes.
  quilix::gui::SetErrorPresenter([&failed](QWidget*, const QString& message) {
    std::fprintf(stderr, "quilix-screenshot: the run failed: %s\n", qPrintable(message));
    failed = true;
  });
  const QDir directory(QString::fromLocal8Bit(argv[1]));
  quilix::gui::TForm1 form;
  form.show();
  if (!Save(form, directory, "window-defaults.png")) {
    return 1;
  }
  form.RadioGroup->Item(quilix::kSinus)->click();
  form.Run->click();
  if (failed || !Save(form, directory, "window-sinus.png")) {
    return 1;
  }
  return 0;
}
