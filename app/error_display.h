// The application's display of an error that leaves a handler or the start-up: a critical
// message box titled with the application's name, replaceable so that tests capture it.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace quilix::gui {

using ErrorPresenter = std::function<void(QWidget* parent, const QString& message)>;

// The default presenter: a modal critical message box.
void ShowErrorBox(QWidget* parent, const QString& message);

// Returns the presenter it replaces.
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

void ShowError(QWidget* parent, const std::string& message);

// Inside a catch block: shows our own error classes with their message and anything else with
// an empty one. Never throws, since it runs where an exception must not reach the event loop.
void ShowCurrentError(QWidget* parent) noexcept;

// Runs a handler so that no exception leaves it.
template <class Handler>
void Guarded(QWidget* parent, Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowCurrentError(parent);
  }
}

}  // namespace quilix::gui
