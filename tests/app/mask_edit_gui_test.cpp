// The masked fields: what the masks admit and the text the run command reads from them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/mask_edit.h"

namespace quilix::gui {

// Drives two masked fields through key presses, pastes and direct setting, and compares the whole
// padded text that each returns. Qt Test calls init before each test function and each of its data
// rows, and cleanup after it, so a row always starts from "  100" and "      0.1244   " whatever
// the last one typed. Each slot ending in _data supplies the rows that the slot of the same name
// fetches. A few tests call ParseEditMask, PlaceBeforePoint and FitsField directly and leave the
// widgets alone. Blanks count in the expected strings: five characters for the integer field,
// fifteen for the argument field.
constexpr char kIntegerMask[] = "!99999;1; ";
constexpr char kArgumentMask[] = "!9999999.9999999;1; ";

class MaskEditTest : public QObject {
  Q_OBJECT

 private:
  // The only owning pointer here: the window is passed to both fields as their parent and deletes
  // them with itself, so integer_ and argument_ must not be used between cleanup and the next
  // init.
  std::unique_ptr<QWidget> window_;
  MaskEdit* integer_ = nullptr;
  MaskEdit* argument_ = nullptr;

  // Leaves the field blank with the cursor at the first position, which is where the typing tests
  // need it. Backspace works leftwards from End, so the cursor ends at the start.
  static void ClearByKeys(MaskEdit* field) {
    QTest::keyClick(field, Qt::Key_End);
    // One press for each position, blanks and the point included: fifteen for the argument field,
    // not just one for each digit held.
    for (int i = 0; i < field->maxLength(); ++i) {
      QTest::keyClick(field, Qt::Key_Backspace);
    }
  }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    integer_ = new MaskEdit(kIntegerMask, window_.get());
    argument_ = new MaskEdit(kArgumentMask, window_.get());
    // Both fields start at the window's origin, so one has to move down to keep them from
    // overlapping.
    argument_->move(0, 30);
    integer_->SetEditText("  100");
    argument_->SetEditText("      0.1244   ");
    window_->show();
    // Key and focus events need a window that is really on screen; a timeout here fails the test
    // at once.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void masksTranslate_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("input_mask");
    QTest::addColumn<int>("lead_width");
    QTest::addColumn<bool>("has_point");
    // A 9 in the source mask becomes Qt's 0, a digit that is permitted but not required, so that a
    // position may stay blank.
    QTest::newRow("integer") << kIntegerMask << "00000; " << 5 << false;
    // The C++ literal holds a single backslash, which makes the point a fixed separator. The lead
    // width of 7 counts only the digits before it.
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
    // Each row departs from the accepted form "!99999;1; " in one respect, so a refusal can be
    // traced to that part of the mask.
    QTest::addColumn<QString>("mask");
    QTest::newRow("literals dropped") << "!99999;0; ";
    QTest::newRow("no blank") << "!99999;1;";
    QTest::newRow("two blanks") << "!99999;1;  ";
    QTest::newRow("no settings") << "!99999";
    QTest::newRow("letter position") << "!99L99;1; ";
    // The 0 is valid in the translated Qt mask but is refused in the source notation.
    QTest::newRow("required digit") << "!99099;1; ";
    QTest::newRow("two points") << "!9.9.9;1; ";
    QTest::newRow("no positions") << "!;1; ";
  }
  void masksOutsideTheNotationAreRefused() {
    QFETCH(QString, mask);
    // Passes only for invalid_argument or a type derived from it; a normal return or another
    // exception fails the row.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ParseEditMask(mask.toStdString()));
  }

  void fieldsHoldEveryPosition() {
    QCOMPARE(integer_->maxLength(), 5);
    // Seven digits, the point and seven digits: the separator takes a position of its own.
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
    // One digit before the point gets six blanks ahead of it, and four digits after it get three
    // behind: 6 + 1 + 1 + 4 + 3 = 15.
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
    // Typed digits stay where the cursor put them, at the left, while SetEditText would move the
    // same text to the right.
    QTest::newRow("digits") << false << "77"
                            << "77   ";
    QTest::newRow("inner blank") << false << "1 2"
                                 << "1 2  ";
    QTest::newRow("leading blanks") << false << "  512"
                                    << "  512";
    QTest::newRow("beyond five") << false << "1234567"
                                 << "12345";
    // The four refused characters use up no position, so 1 and 2 end up side by side.
    QTest::newRow("sign and letters refused") << false << "-1a+2e"
                                              << "12   ";
    QTest::newRow("argument nothing") << true << ""
                                      << "       .       ";
    // The digits first land in positions 0 and 1. The point moves them to 5 and 6, next to the
    // separator at 7, and typing goes on at 8 with the 5.
    QTest::newRow("point places the digits before it") << true << "12.5"
                                                       << "     12.5      ";
    QTest::newRow("one digit and the point") << true << "3.75"
                                             << "      3.75     ";
    QTest::newRow("point first") << true << ".5"
                                 << "       .5      ";
    QTest::newRow("every digit before the point") << true << "1234567.5"
                                                  << "1234567.5      ";
    QTest::newRow("aligned at the point") << true << "      0.5"
                                          << "      0.5      ";
    // No point is typed, so nothing moves the 3 up to the separator.
    QTest::newRow("argument sign refused") << true << "-3"
                                           << "3      .       ";
    // Seven digits fill the whole part, the next seven carry on past the separator without a typed
    // point, and the last five of the nineteen are dropped.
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
    // Six blanks overwrite positions 0 to 5, so the 2 replaces the 0 at position 6 and the
    // fraction stays as it was.
    QTest::keyClicks(argument_, "      2");
    QCOMPARE(argument_->EditText(), std::string("      2.1244   "));
  }

  void pointPlacesTheDigitsTypedBeforeIt_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("placed");
    QTest::newRow("one digit") << "3      .75     "
                               << "      3.75     ";
    // The digits at positions 0 and 2 are joined as 12 and moved to 5 and 6; the blank between
    // them is not kept.
    QTest::newRow("inner blanks close up") << "1 2    .       "
                                           << "     12.       ";
    QTest::newRow("already placed") << "      0.1244   "
                                    << "      0.1244   ";
    QTest::newRow("none") << "       .5      "
                          << "       .5      ";
    QTest::newRow("full") << "1234567.7654321"
                          << "1234567.7654321";
  }
  void pointPlacesTheDigitsTypedBeforeIt() {
    QFETCH(QString, held);
    QFETCH(QString, placed);
    const EditMask mask = ParseEditMask(kArgumentMask);
    QCOMPARE(QString::fromStdString(PlaceBeforePoint(mask, held.toStdString())), placed);
  }

  void numbersThatFitTheField_data() {
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("digits") << false << "12345" << true;
    QTest::newRow("too many digits") << false << "123456" << false;
    QTest::newRow("point in an integer field") << false << "1.5" << false;
    QTest::newRow("sign") << false << "-1" << false;
    QTest::newRow("empty") << false << "" << false;
    QTest::newRow("fraction") << true << "3.75" << true;
    // The whole part may be missing as long as there is a digit after the point; the point alone
    // does not fit.
    QTest::newRow("point first") << true << ".5" << true;
    // Eight digits before the point against a lead width of 7.
    QTest::newRow("whole part too long") << true << "12345678.5" << false;
    QTest::newRow("fraction too long") << true << "1.12345678" << false;
    QTest::newRow("two points") << true << "1.2.3" << false;
    QTest::newRow("point alone") << true << "." << false;
    QTest::newRow("exponent") << true << "1e5" << false;
  }
  void numbersThatFitTheField() {
    QFETCH(bool, argument);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    const EditMask mask = ParseEditMask(argument ? kArgumentMask : kIntegerMask);
    QCOMPARE(FitsField(mask, text.toStdString()), fits);
  }

  // Entered by Tab, a field is selected whole, so the digits typed replace the old number.
  void typingAfterTabReplacesTheText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("held");
    // The selection is cleared before the digit goes in. Without it the 5 would only overwrite the
    // first position and give "5 100".
    QTest::newRow("one digit over 100") << "100"
                                        << "5"
                                        << "5    ";
    QTest::newRow("100 over 5000") << "5000"
                                   << "100"
                                   << "100  ";
  }
  void typingAfterTabReplacesTheText() {
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, held);
    integer_->SetEditText(before.toStdString());
    // Qt reports a focus widget only for an active window, so activation has to come before the
    // focus checks.
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    argument_->setFocus();
    // Shift+Tab goes backwards from the argument field to the integer field, which was created
    // first and so precedes it in the tab order.
    QTest::keyClick(argument_, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), integer_);
    QVERIFY(integer_->hasSelectedText());
    QTest::keyClicks(integer_, keys);
    QCOMPARE(QString::fromStdString(integer_->EditText()), held);
  }

  void pasteIntoAClearedFieldTakesTheNumber_data() {
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("held");
    QTest::newRow("fraction") << true << "3.75"
                              << "      3.75     ";
    QTest::newRow("blanks around") << true << " 0.5\n"
                                   << "      0.5      ";
    // A pasted number is right-justified as SetEditText does it; the same digits typed would give
    // "123  ".
    QTest::newRow("integer") << false << "123"
                             << "  123";
  }
  void pasteIntoAClearedFieldTakesTheNumber() {
    QFETCH(bool, argument);
    QFETCH(QString, clipboard);
    QFETCH(QString, held);
    MaskEdit* field = argument ? argument_ : integer_;
    QGuiApplication::clipboard()->setText(clipboard);
    ClearByKeys(field);
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(QString::fromStdString(field->EditText()), held);
    // Selected whole, the field counts as cleared too; and so through the context menu.
    field->SetEditText("1");
    field->selectAll();
    // The menu has to outlive the trigger call below, since the action found is only borrowed from
    // it.
    const std::unique_ptr<QMenu> menu = field->ContextMenu();
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
      // Matches the start of the text because the entry can carry its shortcut after the name; tr
      // finds the name in whatever language Qt shows.
      if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
        paste = action;
      }
    }
    // The pointer stays null if no entry matches, and QVERIFY leaves the function before it is
    // dereferenced.
    QVERIFY(paste != nullptr);
    paste->trigger();
    QCOMPARE(QString::fromStdString(field->EditText()), held);
  }

  // A paste into a field that holds a number, or of text that is no number, goes by the mask.
  void otherPastesFillPositionsFromTheCursor() {
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    // Home drops no digits and selects nothing, so the field still holds 100 and the pasted 9
    // overwrites just the first position.
    QTest::keyClick(integer_, Qt::Key_Home);
    QTest::keySequence(integer_, QKeySequence::Paste);
    QCOMPARE(integer_->EditText(), std::string("9 100"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x7"));
    ClearByKeys(argument_);
    QTest::keySequence(argument_, QKeySequence::Paste);
    // The x is refused without using a position and the 7 goes to the first one, unaligned because
    // the text is not taken as a number.
    QCOMPARE(argument_->EditText(), std::string("7      .       "));
  }

  void deletingLeavesBlanksInPlace() {
    QTest::keyClick(integer_, Qt::Key_End);
    // The cursor now stands before the last 0, so Backspace blanks the middle 0 and the digits on
    // either side keep their positions.
    QTest::keyClick(integer_, Qt::Key_Left);
    QTest::keyClick(integer_, Qt::Key_Backspace);
    QCOMPARE(integer_->EditText(), std::string("  1 0"));
    integer_->selectAll();
    QTest::keyClick(integer_, Qt::Key_Delete);
    QCOMPARE(integer_->EditText(), std::string("     "));
  }
};

}  // namespace quilix::gui

// Creates the QApplication that widgets need and runs the private slots. The moc include below has
// to stay, because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(quilix::gui::MaskEditTest)
#include "mask_edit_gui_test.moc"
