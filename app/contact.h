// The contact command: a mail link to the configured address, handed to the browser.
#pragma once

#include <string>
#include <string_view>

namespace quilix::gui {

// The address chosen when the project was configured.
std::string_view ContactAddress();

std::string MailLink(std::string_view address);

// The browser at its fixed path, quoted, then the mail link:
// "C:\Program Files\Internet Explorer\IEXPLORE.EXE" mailto:<address>
std::string ContactCommandLine(std::string_view address);

// On Windows the command line goes to the command interpreter, waited for; elsewhere the mail
// link goes to the desktop's handler. The outcome is ignored either way.
void LaunchContact(std::string_view address);

}  // namespace quilix::gui
