// The masked fields: what the masks admit and the text the run command reads from them.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/mask_edit.h"

namespace quilix::gui {

constexpr char kIntegerMask[] = "!99999;1; ";
constexpr char kArgumentMask[] = "!9999999.9999999;1; ";

class MaskEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window_;
  MaskEdit* integer_ = nullptr;
  MaskEdit* argument_ = nullptr;

  static void ClearByKeys(MaskEdit* field) {
    QTest::keyClick(field, Qt::Key_End);
    for (int i = 0; i < field->maxLength(); ++i) {
      QTest::keyClick(field, Qt::Key_Backspace);
    }
  }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    integer_ = new MaskEdit(kIntegerMask, window_.get());
    argument_ = new MaskEdit(kArgumentMask, window_.get());
    argument_->move(0, 30);
    integer_->SetEditText("  100");
    argument_->SetEditText("      0.1244   ");
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void masksTranslate_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("input_mask");
    QTest::addColumn<int>("lead_width");
    QTest::addColumn<bool>("has_point");
    QTest::newRow("integer") << kIntegerMask << "00000; " << 5 << false;
    QTest::newRow("argument") << kArgumentMask << "0000000\\.0000000; " << 7 << true;
    QTest::newRow("other blank") << "!99;1;_"
                                 << "00;_" << 2 << false;
  }
  void masksTranslate() {
    QFETCH(QString, mask);
    QFETCH(QString, input_mask);
    QFETCH(int, lead_width);
    QFETCH(bool, has_point);
    const EditMask parsed = ParseEditMask(mask.toStdString());
    QCOMPARE(parsed.input_mask, input_mask);
    QVERIFY(parsed.leading_blanks);
    QCOMPARE(parsed.lead_width, lead_width);
    QCOMPARE(parsed.has_point, has_point);
  }

  void masksOutsideTheNotationAreRefused_data() {
    QTest::addColumn<QString>("mask");
    QTest::newRow("literals dropped") << "!99999;0; ";
    QTest::newRow("no blank") << "!99999;1;";
    QTest::newRow("two blanks") << "!99999;1;  ";
    QTest::newRow("no settings") << "!99999";
    QTest::newRow("letter position") << "!99L99;1; ";
    QTest::newRow("required digit") << "!99099;1; ";
    QTest::newRow("two points") << "!9.9.9;1; ";
    QTest::newRow("no positions") << "!;1; ";
  }
  void masksOutsideTheNotationAreRefused() {
    QFETCH(QString, mask);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ParseEditMask(mask.toStdString()));
  }

  void fieldsHoldEveryPosition() {
    QCOMPARE(integer_->maxLength(), 5);
    QCOMPARE(argument_->maxLength(), 15);
    QCOMPARE(integer_->EditText(), std::string("  100"));
    QCOMPARE(argument_->EditText(), std::string("      0.1244   "));
  }

  void shortTextsAreRightJustifiedBeforeThePoint_data() {
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");
    QTest::newRow("digits") << false << "100"
                            << "  100";
    QTest::newRow("empty") << false << ""
                           << "     ";
    QTest::newRow("full") << false << "12345"
                          << "12345";
    QTest::newRow("fraction") << true << "0.1244"
                              << "      0.1244   ";
    QTest::newRow("point only") << true << "."
                                << "       .       ";
    QTest::newRow("full fraction") << true << "1234567.7654321"
                                   << "1234567.7654321";
  }
  void shortTextsAreRightJustifiedBeforeThePoint() {
    QFETCH(bool, argument);
    QFETCH(QString, text);
    QFETCH(QString, held);
    MaskEdit* field = argument ? argument_ : integer_;
    field->SetEditText(text.toStdString());
    QCOMPARE(QString::fromStdString(field->EditText()), held);
  }

  void typingFillsPositionsFromTheCursor_data() {
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("held");
    QTest::newRow("nothing") << false << ""
                             << "     ";
    QTest::newRow("digits") << false << "77"
                            << "77   ";
    QTest::newRow("inner blank") << false << "1 2"
                                 << "1 2  ";
    QTest::newRow("leading blanks") << false << "  512"
                                    << "  512";
    QTest::newRow("beyond five") << false << "1234567"
                                 << "12345";
    QTest::newRow("sign and letters refused") << false << "-1a+2e"
                                              << "12   ";
    QTest::newRow("argument nothing") << true << ""
                                      << "       .       ";
    QTest::newRow("point jumps to the point") << true << "12.5"
                                              << "12     .5      ";
    QTest::newRow("aligned at the point") << true << "      0.5"
                                          << "      0.5      ";
    QTest::newRow("argument sign refused") << true << "-3"
                                           << "3      .       ";
    QTest::newRow("argument beyond fifteen") << true << "1234567890123456789"
                                             << "1234567.8901234";
  }
  void typingFillsPositionsFromTheCursor() {
    QFETCH(bool, argument);
    QFETCH(QString, keys);
    QFETCH(QString, held);
    MaskEdit* field = argument ? argument_ : integer_;
    ClearByKeys(field);
    QTest::keyClicks(field, keys);
    QCOMPARE(QString::fromStdString(field->EditText()), held);
  }

  void typingOverwritesWhatIsThere() {
    QTest::keyClick(integer_, Qt::Key_Home);
    QTest::keyClicks(integer_, "9");
    QCOMPARE(integer_->EditText(), std::string("9 100"));
    QTest::keyClick(argument_, Qt::Key_Home);
    QTest::keyClicks(argument_, "      2");
    QCOMPARE(argument_->EditText(), std::string("      2.1244   "));
  }

  void deletingLeavesBlanksInPlace() {
    QTest::keyClick(integer_, Qt::Key_End);
    QTest::keyClick(integer_, Qt::Key_Left);
    QTest::keyClick(integer_, Qt::Key_Backspace);
    QCOMPARE(integer_->EditText(), std::string("  1 0"));
    integer_->selectAll();
    QTest::keyClick(integer_, Qt::Key_Delete);
    QCOMPARE(integer_->EditText(), std::string("     "));
  }
};

}  // namespace quilix::gui

QTEST_MAIN(quilix::gui::MaskEditTest)
#include "mask_edit_gui_test.moc"
