// quilix-screenshot <directory>: renders the window at its defaults, after a Sinus run, during a
// long run, and beside its run history after a threshold sweep into window-defaults.png,
// window-sinus.png, window-running.png and window-history.png, for the documentation.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <cstdio>

#include <quilix/allocator.h>
#include "app/application.h"
#include "app/error_display.h"
#include "app/history_window.h"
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

// The main window and the history side by side, their tops level.
bool SaveSideBySide(QWidget& left, QWidget& right, const QDir& directory, const char* name) {
  QApplication::processEvents();
  const QPixmap first = left.grab();
  const QPixmap second = right.grab();
  constexpr int kGap = 12;
  QImage both(first.width() + kGap + second.width(), std::max(first.height(), second.height()),
              QImage::Format_RGB32);
  both.fill(left.palette().color(QPalette::Window).darker(115));
  QPainter painter(&both);
  painter.drawPixmap(0, 0, first);
  painter.drawPixmap(first.width() + kGap, 0, second);
  painter.end();
  const QString path = directory.filePath(QLatin1String(name));
  if (!both.save(path)) {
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
  if (form.Running()) {
    return 1;
  }

  // A sweep by hand: pi's time against the threshold under each engine, then the history with
  // its chart. The Sinus and the cancelled run are its first rows.
  form.Passes->SetEditText("60");
  for (const bool plain : {true, false}) {
    form.PlainAlgorithms->setChecked(plain);
    for (const char* threshold : {"0", "16", "64", "512", "4096", "99999"}) {
      form.SimplifyThreshold->SetEditText(threshold);
      form.Run->click();
      ProcessEventsFor(60000, [&form] { return !form.Running(); });
      if (failed || form.Running()) {
        return 1;
      }
    }
  }
  form.History->click();
  form.HistoryView->move(form.x() + form.width() + 12, form.y());
  return SaveSideBySide(form, *form.HistoryView, directory, "window-history.png") ? 0 : 1;
}
