#include "app/contact.h"

#ifdef _WIN32
#include <cstdlib>
#else
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#endif

namespace quilix::gui {

std::string_view ContactAddress() {
  return QUILIX_CONTACT_ADDRESS;
}

std::string MailLink(std::string_view address) {
  return "mailto:" + std::string(address);
}

std::string ContactCommandLine(std::string_view address) {
  return R"("C:\Program Files\Internet Explorer\IEXPLORE.EXE" )" + MailLink(address);
}

void LaunchContact(std::string_view address) {
#ifdef _WIN32
  // The address is a plain mail address (checked when the project is configured), so nothing
  // in the line means anything to the interpreter.
  static_cast<void>(std::system(ContactCommandLine(address).c_str()));
#else
  QDesktopServices::openUrl(QUrl(QString::fromStdString(MailLink(address))));
#endif
}

}  // namespace quilix::gui
