// The error display: the message box itself, and which message a failing handler shows.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <new>
#include <stdexcept>
#include <vector>

#include <quilix/errors.h>
#include "app/application.h"
#include "app/error_display.h"

namespace quilix::gui {

class ErrorDisplayTest : public QObject {
  Q_OBJECT

 private:
  // The ways Fail can end. The data rows carry them as int, and the test casts them back.
  enum class Failure { kNone, kDivByZero, kOutOfMemory, kConvert, kStandard, kForeign };

  static void Fail(Failure failure) {
    switch (failure) {
      case Failure::kNone:
        return;
      case Failure::kDivByZero:
        throw EDivByZero("BigInt::Div");
      case Failure::kOutOfMemory:
        throw EOutOfMemory("BigIntContainer::Resize");
      case Failure::kConvert:
        throw EConvertError("'' is not a valid integer value");
      case Failure::kStandard:
        throw std::runtime_error("not ours");
      case Failure::kForeign:
        // An int is not a std::exception, so a catch clause for that type lets it pass.
        throw 7;
    }
  }

 private slots:
  void initTestCase() { SetUpApplication(); }

  void boxIsCriticalAndTitledAfterTheApplication() {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // ShowError blocks in the box's own event loop, so the probe is armed beforehand: the zero
    // timer fires inside that loop, copies what the box shows and accepts it, which lets ShowError
    // return.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Inside the lambda a failed check leaves the lambda alone, not the test.
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      box->accept();
    });
    ShowError(nullptr, "BigInt::NodNok");
    QCOMPARE(title, QStringLiteral("Quilix library demonstrator"));
    QCOMPARE(text, QStringLiteral("BigInt::NodNok"));
    QCOMPARE(icon, QMessageBox::Critical);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void handlerErrorsShowTheirMessage_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("shown");
    // No error means no message: an empty list, unlike the list with one empty string that the
    // last two rows expect for errors whose text is not passed on.
    QTest::newRow("none") << int(Failure::kNone) << QStringList();
    QTest::newRow("division by zero") << int(Failure::kDivByZero) << QStringList{"BigInt::Div"};
    QTest::newRow("out of memory")
        << int(Failure::kOutOfMemory) << QStringList{"BigIntContainer::Resize"};
    QTest::newRow("conversion") << int(Failure::kConvert)
                                << QStringList{"'' is not a valid integer value"};
    QTest::newRow("standard exception") << int(Failure::kStandard) << QStringList{""};
    QTest::newRow("anything else") << int(Failure::kForeign) << QStringList{""};
  }
  void handlerErrorsShowTheirMessage() {
    QFETCH(int, failure);
    QFETCH(QStringList, shown);
    QStringList messages;
    const ErrorPresenter previous =
        SetErrorPresenter([&messages](QWidget*, const QString& message) { messages << message; });
    Guarded(nullptr, [failure] { Fail(static_cast<Failure>(failure)); });
    // Put back before the comparison, which returns on failure; the presenter holds a reference to
    // the local messages.
    SetErrorPresenter(previous);
    QCOMPARE(messages, shown);
  }

  void failingDisplayStaysInsideTheHandler() {
    const ErrorPresenter previous =
        SetErrorPresenter([](QWidget*, const QString&) { throw std::bad_alloc(); });
    // Two exceptions in a row: the handler's, then the bad_alloc of the presenter showing it.
    // Passing means neither leaves Guarded; there is no value to compare.
    Guarded(nullptr, [] { Fail(Failure::kDivByZero); });
    SetErrorPresenter(previous);
  }
};

}  // namespace quilix::gui

QTEST_MAIN(quilix::gui::ErrorDisplayTest)
#include "error_display_gui_test.moc"
