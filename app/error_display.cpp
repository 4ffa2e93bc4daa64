#include "app/error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include <quilix/errors.h>

namespace quilix::gui {

namespace {

ErrorPresenter& Presenter() {
  static ErrorPresenter presenter = ShowErrorBox;
  return presenter;
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter) {
  return std::exchange(Presenter(), std::move(presenter));
}

void ShowError(QWidget* parent, const std::string& message) {
  Presenter()(parent, QString::fromStdString(message));
}

void ShowCurrentError(QWidget* parent) noexcept {
  try {
    try {
      // Called only from a handler, so there is always a current exception.
      // cppcheck-suppress rethrowNoCurrentException
      throw;
    } catch (const Exception& error) {
      ShowError(parent, error.Message());
    } catch (...) {
      ShowError(parent, {});
    }
  } catch (...) {
    // Showing failed as well (no memory left for the box); there is nowhere else to report.
  }
}

}  // namespace quilix::gui
