// The contact command: the command line for the interpreter and the mail link for the desktop.
#include <QDesktopServices>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "app/contact.h"

namespace quilix::gui {

// Takes the place of the desktop's mail program. setUrlHandler calls Open by its name, so it must
// stay a slot.
class LinkCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

class ContactTest : public QObject {
  Q_OBJECT

 private slots:
  void commandLineQuotesTheBrowserPath() {
    // The path has blanks, so it must come out inside its own quotes; the raw literal keeps the
    // backslashes as typed.
    QCOMPARE(ContactCommandLine("someone@example.org"),
             std::string(R"("C:\Program Files\Internet Explorer\IEXPLORE.EXE" )"
                         "mailto:someone@example.org"));
  }

  void configuredAddressIsPlain() {
    const QString address = QString::fromUtf8(ContactAddress());
    QVERIFY2(QRegularExpression("^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
                 .match(address)
                 .hasMatch(),
             qPrintable(address));
  }

#ifndef _WIN32
  void mailLinkGoesToTheDesktop() {
    LinkCatcher catcher;
    // The handler takes over mailto links, so the test starts no mail program.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    LaunchContact("someone@example.org");
    // Comes before the checks: a failing QCOMPARE returns at once, and the handler would keep
    // pointing at a dead catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(catcher.urls.size(), std::size_t{1});
    QCOMPARE(catcher.urls[0], QUrl(QStringLiteral("mailto:someone@example.org")));
  }
#endif
};

}  // namespace quilix::gui

QTEST_MAIN(quilix::gui::ContactTest)
#include "contact_gui_test.moc"
