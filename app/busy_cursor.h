// Shows the busy cursor for as long as it lives, so every way out of a run restores the mouse.
#pragma once

#include <QGuiApplication>

namespace quilix::gui {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace quilix::gui
