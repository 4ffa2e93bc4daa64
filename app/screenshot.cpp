// quilix-screenshot <directory>: renders the window at its defaults, after a Sinus run and during
// a long run into window-defaults.png, window-sinus.png and window-running.png, for the
// documentation.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <cstdio>

#include <quilix/allocator.h>
#include "app/application.h"
#include "app/error_display.h"
#include "app/mask_edit.h"
#include "app/qorbtestform.h"
#include "app/radio_group_box.h"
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

// Lets the window handle its events for a while, or until `done` holds.
template <class Done>
void ProcessEventsFor(int milliseconds, Done done) {
  const QDeadlineTimer deadline(milliseconds);
  while (!deadline.hasExpired() && !done()) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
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
  form.RadioGroup->Item(quilix::ItemOf(quilix::Function::kSin))->click();
  form.Run->click();
  ProcessEventsFor(60000, [&form] { return !form.Running(); });
  if (failed || !Save(form, directory, "window-sinus.png")) {
    return 1;
  }
  form.RadioGroup->Item(quilix::ItemOf(quilix::Function::kPi))->click();
  form.Passes->SetEditText("2000");
  form.PlainAlgorithms->setChecked(true);
  form.Run->click();
  ProcessEventsFor(1500, [] { return false; });
  if (!form.Running() || !Save(form, directory, "window-running.png")) {
    return 1;
  }
  form.Run->click();
  ProcessEventsFor(5000, [&form] { return !form.Running(); });
  return failed || form.Running() ? 1 : 0;
}
