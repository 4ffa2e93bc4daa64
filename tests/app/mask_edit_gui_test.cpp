// The masked fields as widgets: the masks understood, the texts set from code, and the ways of
// editing besides the typing and pasting that the form's table covers (Tab selection, the
// context menu, copying, an input method, and edits that bypass the field's own handling).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/mask_edit.h"

namespace quilix::gui {

// Drives two live masked fields, one for whole numbers and one with a decimal point, and compares
// the padded text they hold after each kind of edit. Qt Test runs init() before every test
// function, and again for every row of a data table, so no edit carries over from one case to the
// next. A refused edit has to leave the text as it was; where the user could have caused it, the
// tests also count the Refused signal. The mask tests call ParseEditMask directly and do not touch
// the widgets.
constexpr char kIntegerMask[] = "!99999;1; ";
constexpr char kArgumentMask[] = "!9999999.9999999;1; ";

class MaskEditTest : public QObject {
  Q_OBJECT

 private:
  // Owns both fields as their Qt parent. The raw pointers below are valid only between init() and
  // cleanup().
  std::unique_ptr<QWidget> window_;
  MaskEdit* integer_ = nullptr;
  MaskEdit* argument_ = nullptr;

  // Matches by prefix, so an action whose text goes on after the label, as with a shortcut, is
  // still found. Callers pass labels through QLineEdit::tr to compare them in the language the
  // menu uses.
  static QAction* MenuAction(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
      if (action->text().startsWith(text)) {
        return action;
      }
    }
    return nullptr;
  }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    integer_ = new MaskEdit(kIntegerMask, window_.get());
    argument_ = new MaskEdit(kArgumentMask, window_.get());
    // Child widgets start at the same corner; this moves the second field below the first.
    argument_->move(0, 30);
    // Both texts are given already padded to the full width, 5 and 15 characters, which the later
    // comparisons count on.
    integer_->SetEditText("  100");
    argument_->SetEditText("      0.1244   ");
    window_->show();
    // Key events and focus need a window that is really on screen. If this check fails, Qt Test
    // skips the test function itself.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { window_.reset(); }

  void masksTranslate_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("fraction");
    QTest::addColumn<bool>("has_point");
    QTest::addColumn<QChar>("blank");
    QTest::newRow("integer") << kIntegerMask << 5 << 0 << false << QChar(' ');
    QTest::newRow("argument") << kArgumentMask << 7 << 7 << true << QChar(' ');
    QTest::newRow("other blank") << "!99;1;_" << 2 << 0 << false << QChar('_');
    // No whole digits are needed as long as the mask has a digit position somewhere; compare the
    // refused "point alone" below.
    QTest::newRow("point first") << "!.99;1; " << 0 << 2 << true << QChar(' ');
  }
  void masksTranslate() {
    QFETCH(QString, mask);
    QFETCH(int, whole);
    QFETCH(int, fraction);
    QFETCH(bool, has_point);
    QFETCH(QChar, blank);
    const EditMask parsed = ParseEditMask(mask.toStdString());
    QCOMPARE(parsed.whole_digits, whole);
    QCOMPARE(parsed.fraction_digits, fraction);
    QCOMPARE(parsed.has_point, has_point);
    QCOMPARE(QChar(parsed.blank), blank);
  }

  // Nearly every row is one change away from a mask accepted above. Together the tables fix the
  // notation: a leading "!", nines with at most one point among them and at least one nine, then
  // ";1;" and exactly one blank character.
  void masksOutsideTheNotationAreRefused_data() {
    QTest::addColumn<QString>("mask");
    QTest::newRow("literals dropped") << "!99999;0; ";
    QTest::newRow("no blank") << "!99999;1;";
    QTest::newRow("two blanks") << "!99999;1;  ";
    QTest::newRow("no settings") << "!99999";
    QTest::newRow("left-justified") << "99999;1; ";
    QTest::newRow("letter position") << "!99L99;1; ";
    QTest::newRow("required digit") << "!99099;1; ";
    QTest::newRow("two points") << "!9.9.9;1; ";
    QTest::newRow("no positions") << "!;1; ";
    QTest::newRow("point alone") << "!.;1; ";
  }
  void masksOutsideTheNotationAreRefused() {
    QFETCH(QString, mask);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ParseEditMask(mask.toStdString()));
  }

  void fieldsHoldEveryPosition() {
    QCOMPARE(integer_->maxLength(), 5);
    // The point takes a position of its own: 7 + 1 + 7 = 15.
    QCOMPARE(argument_->maxLength(), 15);
    QCOMPARE(integer_->EditText(), std::string("  100"));
    QCOMPARE(argument_->EditText(), std::string("      0.1244   "));
  }

  // From code a number goes in as the field shows it or as its digits; one that does not fit
  // is a mistake of the caller.
  void textsSetFromCodeAreNumbersOfTheField_data() {
    // An empty "held" marks a text that must be refused. It cannot be confused with an emptied
    // field, which still holds its blanks, as the "empty" row shows.
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");
    QTest::newRow("digits") << false << "100"
                            << "  100";
    QTest::newRow("empty") << false << ""
                           << "     ";
    QTest::newRow("full") << false << "12345"
                          << "12345";
    // Whole digits are pushed right against the point and fraction digits left against it: six
    // blanks, "0", the point, "1244", three blanks.
    QTest::newRow("fraction") << true << "0.1244"
                              << "      0.1244   ";
    QTest::newRow("as held") << true << "     12.5      "
                             << "     12.5      ";
    QTest::newRow("point only") << true << "."
                                << "       .       ";
    // The point belongs to the field, so it is there even when the text set has none.
    QTest::newRow("no point") << true << "3"
                              << "      3.       ";
    QTest::newRow("full fraction") << true << "1234567.7654321"
                                   << "1234567.7654321";
    // Blanks are accepted as padding around a number but not between its digits.
    QTest::newRow("inner blank") << false << "1 2"
                                 << "";
    QTest::newRow("six digits") << false << "123456"
                                << "";
    QTest::newRow("sign") << false << "-1"
                          << "";
    QTest::newRow("point in an integer field") << false << "1.5"
                                               << "";
    // Each side of the point has its own limit: this text is only 10 characters long in a field of
    // 15, but has one fraction digit too many.
    QTest::newRow("eight fraction digits") << true << "1.12345678"
                                           << "";
    QTest::newRow("two points") << true << "1.2.3"
                                << "";
  }
  void textsSetFromCodeAreNumbersOfTheField() {
    QFETCH(bool, argument);
    QFETCH(QString, text);
    QFETCH(QString, held);
    MaskEdit* field = argument ? argument_ : integer_;
    const std::string before = field->EditText();
    if (held.isEmpty()) {
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, field->SetEditText(text.toStdString()));
      // A refusal must come before any change, so the number from init() is still there.
      QCOMPARE(field->EditText(), before);
      return;
    }
    field->SetEditText(text.toStdString());
    QCOMPARE(QString::fromStdString(field->EditText()), held);
  }

  // Entered by Tab, a field is selected whole, so the digits typed replace the old number.
  void typingAfterTabReplacesTheText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("held");
    QTest::newRow("one digit over 100") << "100"
                                        << "5"
                                        << "    5";
    // Only replacement can give this result: "100" added after "5000" would need seven positions,
    // and the field has five.
    QTest::newRow("100 over 5000") << "5000"
                                   << "100"
                                   << "  100";
  }
  void typingAfterTabReplacesTheText() {
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, held);
    integer_->SetEditText(before.toStdString());
    // Keyboard focus takes effect only in an active window; without this the focusWidget() check
    // below would not see the field.
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    argument_->setFocus();
    // The focus has to arrive by key, because QLineEdit selects its text on Tab or Shift+Tab but
    // not on a plain setFocus(). Shift+Tab steps back to the field created first.
    QTest::keyClick(argument_, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), integer_);
    QVERIFY(integer_->hasSelectedText());
    QTest::keyClicks(integer_, keys);
    QCOMPARE(QString::fromStdString(integer_->EditText()), held);
  }

  // Copy and Cut take the number's digits without the padding.
  void copyingTakesTheDigitsShown() {
    // The selection spans all 15 positions, blanks included, yet the clipboard must receive only
    // "0.1244".
    argument_->selectAll();
    QTest::keySequence(argument_, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0.1244"));
    integer_->selectAll();
    QTest::keySequence(integer_, QKeySequence::Cut);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100"));
    QCOMPARE(integer_->EditText(), std::string("     "));
  }

  // The context menu's actions edit the number as the keys do, refusals included.
  void contextMenuEditsTheNumber() {
    // Counts over the whole test, so the single refusal expected below also shows that the first
    // paste raised none.
    QSignalSpy refused(argument_, &MaskEdit::Refused);
    QGuiApplication::clipboard()->setText(QStringLiteral("3.75"));
    argument_->selectAll();
    std::unique_ptr<QMenu> menu = argument_->ContextMenu();
    MenuAction(*menu, QLineEdit::tr("&Paste"))->trigger();
    QCOMPARE(argument_->EditText(), std::string("      3.75     "));
    QGuiApplication::clipboard()->setText(QStringLiteral("-1"));
    // The field is selected whole again, so the refusal is due to the sign and not to a lack of
    // room. The number about to be replaced must survive it.
    argument_->selectAll();
    menu = argument_->ContextMenu();
    MenuAction(*menu, QLineEdit::tr("&Paste"))->trigger();
    QCOMPARE(argument_->EditText(), std::string("      3.75     "));
    QCOMPARE(refused.count(), 1);
    argument_->selectAll();
    menu = argument_->ContextMenu();
    MenuAction(*menu, QLineEdit::tr("Cu&t"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3.75"));
    // Cutting everything removes the digits but never the point.
    QCOMPARE(argument_->EditText(), std::string("       .       "));
    // Positions 3 and 4 of "  100" are the two zeros. Once they are deleted, the remaining 1 moves
    // right to the last position.
    integer_->setSelection(3, 2);
    menu = integer_->ContextMenu();
    MenuAction(*menu, QLineEdit::tr("Delete"))->trigger();
    QCOMPARE(integer_->EditText(), std::string("    1"));
  }

  // An input method's committed text is typed like keys; its other digits are no digits here.
  void anInputMethodTypesItsCommittedText() {
    QSignalSpy refused(integer_, &MaskEdit::Refused);
    integer_->selectAll();
    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("42"));
    QApplication::sendEvent(integer_, &digits);
    QCOMPARE(integer_->EditText(), std::string("   42"));
    QInputMethodEvent arabic_indic;
    // U+0663 is the Arabic-Indic digit three. Unicode classes it as a digit, so a check such as
    // QChar::isDigit would let it through; the field takes only 0 to 9.
    arabic_indic.setCommitString(QStringLiteral("\u0663"));
    QApplication::sendEvent(integer_, &arabic_indic);
    QCOMPARE(integer_->EditText(), std::string("   42"));
    QCOMPARE(refused.count(), 1);
  }

  // QLineEdit's own editing, which this field does not route (an insertion from code, an undo),
  // cannot change the text behind the number.
  void editsPastTheNumberAreRefused() {
    integer_->setCursorPosition(5);
    integer_->insert(QStringLiteral("9"));
    QCOMPARE(integer_->EditText(), std::string("  100"));
    // The displayed text is checked as well as EditText(), since an edit that bypassed the field
    // could make the two differ.
    QCOMPARE(integer_->text(), QStringLiteral("  100"));
    // The cursor is still at the end, so the 7 is appended and the digits shift left. Undo must
    // then leave this text alone rather than bring back "  100".
    QTest::keyClicks(integer_, "7");
    QTest::keySequence(integer_, QKeySequence::Undo);
    QCOMPARE(integer_->EditText(), std::string(" 1007"));
    // A drop would be one more way to insert text, so the field does not accept any.
    QVERIFY(!integer_->acceptDrops());
  }
};

}  // namespace quilix::gui

// Supplies main() with a QApplication and runs the private slots as tests. The moc include after
// it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(quilix::gui::MaskEditTest)
#include "mask_edit_gui_test.moc"
