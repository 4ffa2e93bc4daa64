// quilix-demonstrator: the demonstrator window. Takes no arguments of its own.
#include <QApplication>

#include <quilix/allocator.h>
#include "app/application.h"

int main(int argc, char* argv[]) {
  quilix::platform::TuneHeapForLargeNumbers();
  QApplication application(argc, argv);
  return quilix::gui::RunApplication();
}
