// quilix-demonstrator: the demonstrator window. Takes no arguments of its own.
#include <QApplication>

#include "app/application.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  return quilix::gui::RunApplication();
}
