// The main window driven through its widgets: the controls as laid out, the visibility rule,
// runs by mouse and keyboard with the errors they show, the engine a run uses, the contact button
// and the tab order.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/configuration.h>
#include <quilix/errors.h>
#include <quilix/fixed_point.h>
#include "app/application.h"
#include "app/busy_cursor.h"
#include "app/contact.h"
#include "app/error_display.h"
#include "app/form_run_window.h"
#include "app/mask_edit.h"
#include "app/qorbtestform.h"
#include "app/radio_group_box.h"
#include "run/run_command.h"
#include "tests/support/series_texts.h"

namespace quilix::gui {

namespace {

// The selector's items, in the order of the functions' table.
constexpr std::int32_t kSinus = ItemOf(Function::kSin);
constexpr std::int32_t kCosinus = ItemOf(Function::kCos);
constexpr std::int32_t kArcTangens = ItemOf(Function::kArcTan);
constexpr std::int32_t kPiNumber = ItemOf(Function::kPi);

// The threshold's label and field must both carry this Russian hint, which says that a number
// reaching this size in processor words is reduced by its GCD.
const QString kHint = QStringLiteral(
    "Размер в словах процессора при достижении которого будет произведено упрощение числа "
    "через НОД");

// Differs from the 512 the field starts with and from the thresholds typed in the tests, so
// finding it in GcdThreshold afterwards shows that the run stored nothing there.
constexpr std::uint32_t kUntouchedThreshold = 4242;

// Empties the field by the user's own path, key events, rather than by SetEditText(). Starting
// from the end, maxLength() backspaces are enough even when the field is full.
void ClearByKeys(MaskEdit* field) {
  QTest::keyClick(field, Qt::Key_End);
  for (int i = 0; i < field->maxLength(); ++i) {
    QTest::keyClick(field, Qt::Key_Backspace);
  }
}

// An empty `keys` leaves the field cleared, which is how the tests make a blank entry.
void TypeInto(MaskEdit* field, const QString& keys) {
  ClearByKeys(field);
  QTest::keyClicks(field, keys);
}

// Plays `keys` on a field: characters are typed as keys, and "{Name}" is one special key or
// mouse click: Home, End, Left, Right, ShiftHome, ShiftLeft, Backspace, Delete, SelectAll,
// Paste, ClickLeft and ClickRight (a click near the field's left or right edge).
void Play(MaskEdit* field, const QString& keys) {
  // Goes one character at a time; a name in braces is taken whole, by moving i to its closing
  // brace and letting the loop's increment step past it.
  for (qsizetype i = 0; i < keys.size(); ++i) {
    if (keys[i].unicode() > 0x7F) {
      // A key of another script, which QTest's key names do not cover: its text alone.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(keys[i]));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(keys[i]));
      QApplication::sendEvent(field, &press);
      QApplication::sendEvent(field, &release);
      continue;
    }
    if (keys[i] != QLatin1Char('{')) {
      QTest::keyClicks(field, QString(keys[i]));
      continue;
    }
    const qsizetype close = keys.indexOf(QLatin1Char('}'), i);
    const QString name = keys.mid(i + 1, close - i - 1);
    i = close;
    const int middle = field->height() / 2;
    if (name == QLatin1String("Home")) {
      QTest::keyClick(field, Qt::Key_Home);
    } else if (name == QLatin1String("End")) {
      QTest::keyClick(field, Qt::Key_End);
    } else if (name == QLatin1String("Left")) {
      QTest::keyClick(field, Qt::Key_Left);
    } else if (name == QLatin1String("Right")) {
      QTest::keyClick(field, Qt::Key_Right);
    } else if (name == QLatin1String("ShiftHome")) {
      QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    } else if (name == QLatin1String("ShiftLeft")) {
      QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    } else if (name == QLatin1String("Backspace")) {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else if (name == QLatin1String("Delete")) {
      QTest::keyClick(field, Qt::Key_Delete);
    } else if (name == QLatin1String("SelectAll")) {
      QTest::keySequence(field, QKeySequence::SelectAll);
    } else if (name == QLatin1String("Paste")) {
      QTest::keySequence(field, QKeySequence::Paste);
    } else if (name == QLatin1String("ClickLeft")) {
      // Two pixels in from the edge, which for a short number falls in its blank padding.
      QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(2, middle));
    } else if (name == QLatin1String("ClickRight")) {
      QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 2, middle));
    } else {
      // QFAIL marks the test as failed but returns from Play alone, so the calling test goes on to
      // its own checks.
      QFAIL(qPrintable("unknown key " + name));
    }
  }
}

// The middle of a row, away from the mark and its text, which the whole row answers to.
void ClickItem(RadioGroupBox* group, std::int32_t index) {
  QAbstractButton* item = group->Item(index);
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->width() - 4, item->height() / 2));
}

}  // namespace

// Receives the mail links the contact button hands to the desktop.
class MailCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  // QDesktopServices finds this slot by the name given to setUrlHandler() as a string, so a rename
  // here has to be made there too, and the compiler will not point it out.
  void Open(const QUrl& url) { urls.push_back(url); }
};

// Qt Test calls the private slots as tests, and one with a _data partner once for each row the
// partner adds. init() and cleanup() run around each such call, so a row does not inherit the
// window, errors, threshold or engine of the row before.
class FormTest : public QObject {
  Q_OBJECT

 private:
  // The run's evaluation goes on off the interface thread; its end comes back through events.
  void WaitForTheRun() { QTRY_VERIFY_WITH_TIMEOUT(!form_->Running(), 60000); }
  // On return the run is over and its result or error is in place. The window must be idle
  // beforehand, since during a run the same button cancels.
  void ClickRun() {
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    WaitForTheRun();
  }

  // An error as the presenter received it, with the state of the cursor at that moment; by the
  // time a test looks, the cursor may have changed.
  struct ShownError {
    QString message;
    bool busy_cursor;
  };

  std::unique_ptr<TForm1> form_;
  std::vector<ShownError> errors_;
  ErrorPresenter previous_;

 private slots:
  // QTEST_MAIN makes the QApplication itself, so the program's own set-up has to be called here,
  // once, before the first window is made.
  void initTestCase() { SetUpApplication(); }

  void init() {
    GcdThreshold = 512;
    errors_.clear();
    // Stands in for the error box: the message is kept and the test goes on without a dialog to
    // close. The cursor is sampled inside the call, because the tests check that it was restored
    // before the error came up.
    previous_ = SetErrorPresenter([this](QWidget*, const QString& message) {
      errors_.push_back({message, QGuiApplication::overrideCursor() != nullptr});
    });
    form_ = std::make_unique<TForm1>();
    form_->show();
    // Clicks, focus and isVisible() need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    // The window goes while the recording presenter is still set, so an error raised during its
    // destruction would not bring up a box.
    form_.reset();
    SetErrorPresenter(previous_);
    // Process-wide state that a run or a test may have changed; without this the next test would
    // start from it.
    GcdThreshold = 512;
    SetEngine(Engine::kFast);
    // An override cursor belongs to the whole application, so one left behind would spoil later
    // cursor checks.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  void startsWithPiSelectedAndTheArgumentHidden() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Quilix library demonstrator"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Quilix library demonstrator"));
    QCOMPARE(form_->size(), QSize(492, 379));
    QCOMPARE(form_->RadioGroup->ItemIndex(), kPiNumber);
    QVERIFY(form_->RadioGroup->Item(kPiNumber)->isChecked());
    QVERIFY(form_->Label2->isHidden());
    QVERIFY(form_->Argument->isHidden());
    // EditText() includes the padding: five positions filled from the right here, and for the
    // argument seven on either side of the fixed point, fifteen characters in all.
    QCOMPARE(form_->Passes->EditText(), std::string("  100"));
    QCOMPARE(form_->Argument->EditText(), std::string("      0.1244   "));
    QCOMPARE(form_->SimplifyThreshold->EditText(), std::string("  512"));
    QCOMPARE(form_->Result->toPlainText(), QString());
    QCOMPARE(form_->TimeEllapsed->text(), QString());
    QVERIFY(!form_->PlainAlgorithms->isChecked());
    QCOMPARE(CurrentEngine(), Engine::kFast);
  }

  void controlsFollowTheLayout_data() {
    // The data for one comparison per control. `place` is relative to `parent`, so Result's (2,
    // 15) counts from the corner of GroupBox1.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("RadioGroup") << "RadioGroup"
                                << "Form1" << QRect(8, 16, 99, 129) << "Selected Function";
    QTest::newRow("Label1") << "Label1"
                            << "Form1" << QRect(120, 24, 43, 21) << "Passes:";
    QTest::newRow("Passes") << "Passes"
                            << "Form1" << QRect(168, 24, 45, 21) << "  100";
    QTest::newRow("Label3") << "Label3"
                            << "Form1" << QRect(224, 24, 89, 21) << "Simplify Threshold:";
    QTest::newRow("SimplifyThreshold") << "SimplifyThreshold"
                                       << "Form1" << QRect(320, 24, 40, 21) << "  512";
    QTest::newRow("Label2") << "Label2"
                            << "Form1" << QRect(368, 24, 49, 21) << "Argument:";
    QTest::newRow("Argument") << "Argument"
                              << "Form1" << QRect(424, 24, 66, 21) << "      0.1244   ";
    QTest::newRow("Label4") << "Label4"
                            << "Form1" << QRect(144, 56, 67, 21) << "Time ellapsed:";
    QTest::newRow("TimeEllapsed") << "TimeEllapsed"
                                  << "Form1" << QRect(224, 56, 91, 21) << "";
    QTest::newRow("Run") << "Run"
                         << "Form1" << QRect(144, 88, 75, 25) << "Run";
    QTest::newRow("PlainAlgorithms") << "PlainAlgorithms"
                                     << "Form1" << QRect(232, 91, 105, 19) << "Plain algorithms";
    QTest::newRow("Label6") << "Label6"
                            << "Form1" << QRect(304, 112, 177, 21)
                            << "Quilix exact arithmetic demonstrator";
    QTest::newRow("Button1") << "Button1"
                             << "Form1" << QRect(320, 136, 161, 25)
                             << "e-mail: " + QString::fromUtf8(ContactAddress());
    // The box fills the foot of the window: 162 + 217 = 379, the designed height, and it takes the
    // full width of 492.
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "Form1" << QRect(0, 162, 492, 217) << "Result";
    // Two pixels are left at the sides and the bottom: 2 + 488 + 2 = 492 and 15 + 200 + 2 = 217.
    QTest::newRow("Result") << "Result"
                            << "GroupBox1" << QRect(2, 15, 488, 200) << "";
  }
  void controlsFollowTheLayout() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    // The search by object name goes through nested children as well, which is how Result is found
    // inside GroupBox1.
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    // The kinds of control keep their text under different accessors. A kind not listed fails the
    // row instead of comparing an empty text.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(control)) {
      shown = label->text();
    } else if (auto* field = dynamic_cast<MaskEdit*>(control)) {
      shown = QString::fromStdString(field->EditText());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      shown = button->text();
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
      shown = box->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
      shown = box->title();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
      shown = memo->toPlainText();
    } else {
      QFAIL("unexpected kind of control");
    }
    QCOMPARE(shown, text);
  }

  // Hidden controls count too: the argument's label and field come back with their function. The
  // history's window is a window of its own, not a control.
  void noTwoControlsOverlap_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("designed") << QSize(492, 379);
    QTest::newRow("wider and taller") << QSize(700, 500);
    // Asked for less, the window keeps the designed size.
    QTest::newRow("smaller") << QSize(300, 200);
    QTest::newRow("narrower") << QSize(200, 600);
    QTest::newRow("lower") << QSize(800, 150);
  }
  void noTwoControlsOverlap() {
    QFETCH(QSize, client);
    form_->resize(client);
    // expandedTo() takes the larger value in each direction, so a request for 200 x 600 ends at
    // 492 x 600.
    QCOMPARE(form_->size(), client.expandedTo(QSize(492, 379)));
    // Direct children share one coordinate system; Result's geometry is measured within GroupBox1
    // and could not be compared with the rest.
    QList<QWidget*> controls = form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeIf([](const QWidget* child) { return child->isWindow(); });
    // Three controls that must be in the list; without these checks an empty or wrongly filtered
    // list would pass the loops below.
    QVERIFY(controls.contains(form_->History));
    QVERIFY(controls.contains(form_->PlainAlgorithms));
    QVERIFY(controls.contains(form_->GroupBox1));
    for (qsizetype i = 0; i < controls.size(); ++i) {
      // Starting at i + 1 meets each pair once and keeps a control from being compared with
      // itself.
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                 qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
      }
    }
  }

  // The window font on this machine, not the designed one, decides whether the caption is cut.
  void plainAlgorithmsCaptionFits() {
    const QSize needed = form_->PlainAlgorithms->sizeHint();
    const QSize place = form_->PlainAlgorithms->size();
    QVERIFY2(needed.width() <= place.width() && needed.height() <= place.height(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
  }

  void selectorListsTheFunctions() {
    QStringList items;
    // Item() gives null past the last entry, so an item too many shows up in the comparison as
    // surely as a missing one.
    for (std::int32_t i = 0; form_->RadioGroup->Item(i) != nullptr; ++i) {
      items << form_->RadioGroup->Item(i)->text();
    }
    QCOMPARE(items, QStringList({"Sinus", "Cosinus", "ArcTangens", "PI Number"}));
  }

  void labelsAreJustifiedAndCentred_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alignment");
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label6"}) {
      QTest::newRow(name) << name << right;
    }
    QTest::newRow("TimeEllapsed") << "TimeEllapsed" << int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  void labelsAreJustifiedAndCentred() {
    QFETCH(QString, name);
    QFETCH(int, alignment);
    QCOMPARE(int(form_->findChild<QLabel*>(name)->alignment()), alignment);
  }

  void widerAndTallerWindowMovesTheAnchoredControls() {
    // The window grows by 208 and 121. GroupBox1 keeps its height and moves down to 162 + 121 =
    // 283, while Label6 and Button1 keep their place and widen by 208, from 177 to 385 and from
    // 161 to 369.
    form_->resize(700, 500);
    QCOMPARE(form_->GroupBox1->geometry(), QRect(0, 283, 700, 217));
    QCOMPARE(form_->Result->geometry(), QRect(2, 15, 696, 200));
    QCOMPARE(form_->Label6->geometry(), QRect(304, 112, 385, 21));
    QCOMPARE(form_->Button1->geometry(), QRect(320, 136, 369, 25));
    // These three are tied to the top left corner and keep their geometry.
    QCOMPARE(form_->Run->geometry(), QRect(144, 88, 75, 25));
    QCOMPARE(form_->PlainAlgorithms->geometry(), QRect(232, 91, 105, 19));
    QCOMPARE(form_->RadioGroup->geometry(), QRect(8, 16, 99, 129));
    // Going back must restore the designed places exactly, with nothing of the larger size carried
    // over.
    form_->resize(492, 379);
    QCOMPARE(form_->GroupBox1->geometry(), QRect(0, 162, 492, 217));
    QCOMPARE(form_->Button1->geometry(), QRect(320, 136, 161, 25));
  }

  void hintsOnTheThresholdOnly() {
    QCOMPARE(form_->Label3->toolTip(), kHint);
    QCOMPARE(form_->SimplifyThreshold->toolTip(), kHint);
    // Qt passes a tooltip request on to the parent of a widget without one, so a hint on the form
    // itself would come up over the other controls.
    QVERIFY(form_->toolTip().isEmpty());
    QVERIFY(form_->Passes->toolTip().isEmpty());
  }

  void clickedFunctionDecidesTheArgumentsVisibility_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("then");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Sinus") << int(kPiNumber) << int(kSinus) << true;
    QTest::newRow("Cosinus") << int(kPiNumber) << int(kCosinus) << true;
    QTest::newRow("ArcTangens") << int(kPiNumber) << int(kArcTangens) << true;
    // The form starts on PI Number, so this row goes to Sinus first to make the click back a real
    // change.
    QTest::newRow("back to PI Number") << int(kSinus) << int(kPiNumber) << false;
    QTest::newRow("between two with it") << int(kCosinus) << int(kArcTangens) << true;
  }
  void clickedFunctionDecidesTheArgumentsVisibility() {
    QFETCH(int, first);
    QFETCH(int, then);
    QFETCH(bool, visible);
    // Marks both outputs, so the checks at the end show that choosing a function neither starts a
    // run nor clears them.
    form_->Result->setPlainText("kept");
    form_->TimeEllapsed->setText("1.5");
    ClickItem(form_->RadioGroup, first);
    ClickItem(form_->RadioGroup, then);
    QCOMPARE(form_->RadioGroup->ItemIndex(), then);
    QCOMPARE(form_->Label2->isVisible(), visible);
    QCOMPARE(form_->Argument->isVisible(), visible);
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(form_->TimeEllapsed->text(), QStringLiteral("1.5"));
  }

  void arrowKeysChooseTheFunctionToo() {
    QAbstractButton* pi = form_->RadioGroup->Item(kPiNumber);
    // Focus and key handling follow the active window, and activation comes through the window
    // system, hence the wait.
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    pi->setFocus();
    QTest::keyClick(pi, Qt::Key_Up);
    // PI Number is the last item, so one step up lands on ArcTangens, which takes an argument.
    QCOMPARE(form_->RadioGroup->ItemIndex(), kArcTangens);
    QVERIFY(form_->Argument->isVisible());
  }

  void noSelectionChangesNothing() {
    // Sinus leaves the argument shown and PI Number leaves it hidden, so "unchanged" is tried from
    // both states.
    for (const std::int32_t before : {kSinus, kPiNumber}) {
      ClickItem(form_->RadioGroup, before);
      const bool visible = form_->Argument->isVisible();
      form_->RadioGroup->SetItemIndex(-1);
      QCOMPARE(form_->RadioGroup->ItemIndex(), -1);
      // A click on an item would select it, so the handler is called directly to meet an index of
      // -1.
      form_->RadioGroupClick(form_->RadioGroup);
      QCOMPARE(form_->Label2->isVisible(), visible);
      QCOMPARE(form_->Argument->isVisible(), visible);
    }
  }

  void runWithTheDefaultsShowsPi() {
    ClickRun();
    QVERIFY(errors_.empty());
    QCOMPARE(GcdThreshold, 512u);
    QCOMPARE(form_->Result->toPlainText().toStdString(), std::string(test::kPi100Text));
    const QString seconds = form_->TimeEllapsed->text();
    // The elapsed time differs from run to run, so the test settles for its form: digits with an
    // optional fraction after a point.
    QVERIFY2(QRegularExpression("^[0-9]+(\\.[0-9]+)?$").match(seconds).hasMatch(),
             qPrintable(seconds));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  void spaceOnTheFocusedRunButtonRuns() {
    TypeInto(form_->Passes, "1");
    form_->Run->setFocus();
    QTest::keyClick(form_->Run, Qt::Key_Space);
    WaitForTheRun();
    // The value agrees with 16/5 - 4/239, the first terms of the two arctangents in Machin's
    // formula.
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("3.18326359832"));
  }

  void typedInputsReachTheRun_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("passes");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("result");
    // Clearing the argument leaves its point, which the run reads as zero: the arctangent is 0 and
    // the cosine 1.
    QTest::newRow("arctangent of the point alone") << int(kArcTangens) << "3"
                                                   << ""
                                                   << "0.0";
    QTest::newRow("cosine of the point alone") << int(kCosinus) << "3"
                                               << ""
                                               << "1.0";
    // 1/2 - 1/48 + 1/3840 - 1/645120 in 3 words each: 31 places.
    QTest::newRow("sine aligned at the point") << int(kSinus) << "4"
                                               << "      0.5"
                                               << "0.4794255332341269841269841269841";
    // 12.5 - 12.5^3 / 6: the point places the digits typed before it.
    QTest::newRow("digits typed before the point") << int(kSinus) << "2"
                                                   << "12.5"
                                                   << "-313.02083333333";
    // With one pass the arctangent's sum is its first term, x itself, so the result repeats the
    // number the run read.
    QTest::newRow("a cleared field takes the number typed") << int(kArcTangens) << "1"
                                                            << "3.75"
                                                            << "3.75";
    QTest::newRow("a leading zero") << int(kArcTangens) << "1"
                                    << "0.5"
                                    << "0.5";
    // No pass adds a term, so the sum stays at the cosine's starting 1 whatever the argument.
    QTest::newRow("passes zero") << int(kCosinus) << "0"
                                 << "      2"
                                 << "1.0";
  }
  void typedInputsReachTheRun() {
    QFETCH(int, function);
    QFETCH(QString, passes);
    QFETCH(QString, argument);
    QFETCH(QString, result);
    // The function comes first, because the argument field is hidden while PI Number is selected.
    ClickItem(form_->RadioGroup, function);
    TypeInto(form_->Passes, passes);
    TypeInto(form_->Argument, argument);
    ClickRun();
    QVERIFY(errors_.empty());
    QCOMPARE(form_->Result->toPlainText(), result);
  }

  // Every way of entering a number, as a person does it: the keys or the clipboard, the field's
  // text after, the number the run reads from the field (the threshold, the argument or the
  // passes it stores into its request, or the conversion error it raises), and how many edits
  // the field refused with a beep. Nothing that does not fit is split around the point or cut.
  void enteredNumbersAreTheNumbersRun_data() {
    // `before` is set by code rather than typed. `computes` holds either a number or "error: " and
    // the message, and is compared as text except for the argument.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("computes");
    QTest::addColumn<int>("refused");
    const QString a = QStringLiteral("Argument");
    const QString p = QStringLiteral("Passes");
    const QString t = QStringLiteral("SimplifyThreshold");
    // Pasted into the argument, selected whole.
    QTest::newRow("paste one fraction digit too many") << a << "0.1244"
                                                       << "3.14159265"
                                                       << "{SelectAll}{Paste}"
                                                       << "      0.1244   "
                                                       << "0.1244" << 1;
    // A sign has no position in the field, and dropping it would turn -2.5 into 2.5.
    QTest::newRow("paste a sign") << a << "0.1244"
                                  << "-2.5"
                                  << "{SelectAll}{Paste}"
                                  << "      0.1244   "
                                  << "0.1244" << 1;
    // Keeping the 2.5 and dropping the letters would alter what the clipboard says, so the whole
    // paste is refused.
    QTest::newRow("paste letters after") << a << "0.1244"
                                         << "2.5abc"
                                         << "{SelectAll}{Paste}"
                                         << "      0.1244   "
                                         << "0.1244" << 1;
    // strtold() would read this as 1500, but the field has no place for an e; the digits and the
    // point alone would make 1.53.
    QTest::newRow("paste an exponent") << a << "0.1244"
                                       << "1.5e3"
                                       << "{SelectAll}{Paste}"
                                       << "      0.1244   "
                                       << "0.1244" << 1;
    // Seven positions stand before the point, so the eighth digit does not fit.
    QTest::newRow("paste eight whole digits") << a << "0.1244"
                                              << "12345678"
                                              << "{SelectAll}{Paste}"
                                              << "      0.1244   "
                                              << "0.1244" << 1;
    // U+0663 and U+0665 are decimal digits to Unicode, the Arabic-Indic 3 and 5, yet the field has
    // to refuse them.
    QTest::newRow("paste Arabic-Indic digits") << a << "0.1244"
                                               << "\u0663.\u0665"
                                               << "{SelectAll}{Paste}"
                                               << "      0.1244   "
                                               << "0.1244" << 1;
    QTest::newRow("paste a comma") << a << "0.1244"
                                   << "0,5"
                                   << "{SelectAll}{Paste}"
                                   << "      0.1244   "
                                   << "0.1244" << 1;
    QTest::newRow("paste a number") << a << "0.1244"
                                    << "3.75"
                                    << "{SelectAll}{Paste}"
                                    << "      3.75     "
                                    << "3.75" << 0;
    // Blanks and line ends around a number are dropped and do not count as a refusal.
    QTest::newRow("paste with blanks and a line end") << a << "0.1244"
                                                      << " 0.5\n"
                                                      << "{SelectAll}{Paste}"
                                                      << "      0.5      "
                                                      << "0.5" << 0;
    QTest::newRow("paste every position") << a << "0.1244"
                                          << "1234567.7654321"
                                          << "{SelectAll}{Paste}"
                                          << "1234567.7654321"
                                          << "1234567.7654321" << 0;
    QTest::newRow("paste into the cleared field") << a << ""
                                                  << "2.5"
                                                  << "{ClickRight}{Paste}"
                                                  << "      2.5      "
                                                  << "2.5" << 0;
    // Without a point in it the clipboard text goes in at the cursor like typed digits: 1.5
    // followed by 25 is 1.525.
    QTest::newRow("paste digits after the cursor") << a << "1.5"
                                                   << "25"
                                                   << "{End}{Paste}"
                                                   << "      1.525    "
                                                   << "1.525" << 0;
    // A second point would come of this, so the paste is refused whole and the 1.5 stays.
    QTest::newRow("paste a point into the fraction") << a << "1.5"
                                                     << "2.5"
                                                     << "{End}{Paste}"
                                                     << "      1.5      "
                                                     << "1.5" << 1;
    // Typed into the argument.
    QTest::newRow("type nine digits") << a << ""
                                      << ""
                                      << "123456789"
                                      << "1234567.       "
                                      << "1234567" << 2;
    // The comma is refused by itself and typing goes on before the point, leaving 05, which reads
    // as 5.
    QTest::newRow("type a comma") << a << ""
                                  << ""
                                  << "0,5"
                                  << "     05.       "
                                  << "5" << 1;
    QTest::newRow("type a sign") << a << ""
                                 << ""
                                 << "-3"
                                 << "      3.       "
                                 << "3" << 1;
    // The second point is refused; the 4 after it joins the fraction, so 12.3.4 becomes 12.34.
    QTest::newRow("type a second point") << a << ""
                                         << ""
                                         << "12.3.4"
                                         << "     12.34     "
                                         << "12.34" << 1;
    // A refused key must not erase the selection it was typed over.
    QTest::newRow("type Arabic-Indic digits") << a << "0.1244"
                                              << ""
                                              << "{SelectAll}\u0663"
                                              << "      0.1244   "
                                              << "0.1244" << 1;
    // A point typed in the empty field moves on to the fraction; no zero is put before it, and the
    // run still reads 0.5.
    QTest::newRow("type the point first") << a << ""
                                          << ""
                                          << ".5"
                                          << "       .5      "
                                          << "0.5" << 0;
    QTest::newRow("type an eighth fraction digit") << a << "1.1234567"
                                                   << ""
                                                   << "{End}8"
                                                   << "      1.1234567"
                                                   << "1.1234567" << 1;
    QTest::newRow("type at Home") << a << "1.5"
                                  << ""
                                  << "{Home}2"
                                  << "     21.5      "
                                  << "21.5" << 0;
    // Three steps right of Home the cursor stands after 3.7, and Shift+Home selects that much. The
    // 9 replaces the 3, the 7 goes, and the 5 closes up to the point, giving 9.5.
    QTest::newRow("type over a selection across the point")
        << a << "3.75"
        << ""
        << "{Home}{Right}{Right}{Right}{ShiftHome}9"
        << "      9.5      "
        << "9.5" << 0;
    // A click in the blanks on the left puts the cursor before the first digit, so the 1 comes in
    // front of the 3.
    QTest::newRow("type after a click in the padding") << a << "3.75"
                                                       << ""
                                                       << "{ClickLeft}1"
                                                       << "     13.75     "
                                                       << "13.75" << 0;
    // Erased in the argument.
    QTest::newRow("backspace at the end") << a << "3.75"
                                          << ""
                                          << "{End}{Backspace}"
                                          << "      3.7      "
                                          << "3.7" << 0;
    // The first two backspaces take the 5 and the 7; the third passes the point, which cannot be
    // erased, and takes the 3. The bare point reads as 0.
    QTest::newRow("backspace over the point") << a << "3.75"
                                              << ""
                                              << "{End}{Backspace}{Backspace}{Backspace}"
                                              << "       .       "
                                              << "0" << 0;
    QTest::newRow("delete at Home") << a << "3.75"
                                    << ""
                                    << "{Home}{Delete}"
                                    << "       .75     "
                                    << "0.75" << 0;
    // The cursor stands between the 3 and the point; Delete reaches over the point and takes the
    // 7.
    QTest::newRow("delete just before the point") << a << "3.75"
                                                  << ""
                                                  << "{Home}{Right}{Delete}"
                                                  << "      3.5      "
                                                  << "3.5" << 0;
    // The passes.
    QTest::newRow("append a digit") << p << "100"
                                    << ""
                                    << "{End}0"
                                    << " 1000"
                                    << "1000" << 0;
    // End goes behind the last digit even after a click in the padding, so the 0 is appended.
    QTest::newRow("append after a click in the padding") << p << "100"
                                                         << ""
                                                         << "{ClickLeft}{End}0"
                                                         << " 1000"
                                                         << "1000" << 0;
    QTest::newRow("insert at Home") << p << "100"
                                    << ""
                                    << "{Home}9"
                                    << " 9100"
                                    << "9100" << 0;
    // Five positions hold five digits; cutting the sixth would run 10000 passes instead of the
    // 100000 asked for.
    QTest::newRow("paste six digits") << p << "100"
                                      << "100000"
                                      << "{SelectAll}{Paste}"
                                      << "  100"
                                      << "100" << 1;
    QTest::newRow("paste five digits") << p << "100"
                                       << "12345"
                                       << "{SelectAll}{Paste}"
                                       << "12345"
                                       << "12345" << 0;
    QTest::newRow("paste a point") << p << "100"
                                   << "1.5"
                                   << "{SelectAll}{Paste}"
                                   << "  100"
                                   << "100" << 1;
    // The 1 replaces the selection, the blank is refused, and the 2 follows the 1.
    QTest::newRow("type a blank") << p << "100"
                                  << ""
                                  << "{SelectAll}1 2"
                                  << "   12"
                                  << "12" << 1;
    QTest::newRow("type a sixth digit") << p << "12345"
                                        << ""
                                        << "{End}6"
                                        << "12345"
                                        << "12345" << 1;
    QTest::newRow("backspace at the end") << p << "100"
                                          << ""
                                          << "{End}{Backspace}"
                                          << "   10"
                                          << "10" << 0;
    // Leading zeros stay as they are in the field; 00 reads as 0.
    QTest::newRow("delete the first digit") << p << "100"
                                            << ""
                                            << "{Home}{Delete}"
                                            << "   00"
                                            << "0" << 0;
    // The padding is not part of the message: five blanks are reported as an empty text.
    QTest::newRow("erase everything") << p << "100"
                                      << ""
                                      << "{SelectAll}{Delete}"
                                      << "     "
                                      << "error: '' is not a valid integer value" << 0;
    // The threshold.
    QTest::newRow("threshold typed over") << t << "512"
                                          << ""
                                          << "{SelectAll}0"
                                          << "    0"
                                          << "0" << 0;
    QTest::newRow("threshold with a sign") << t << "512"
                                           << "-1"
                                           << "{SelectAll}{Paste}"
                                           << "  512"
                                           << "512" << 1;
  }
  void enteredNumbersAreTheNumbersRun() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QString, computes);
    QFETCH(int, refused);
    // Shows the argument field, which mouse clicks and keys must be able to reach.
    ClickItem(form_->RadioGroup, kSinus);
    auto* edit = form_->findChild<MaskEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->SetEditText(before.toStdString());
    QGuiApplication::clipboard()->setText(clipboard);
    // Connected after the starting text is set, so the count covers the played keys alone.
    QSignalSpy refusals(edit, &MaskEdit::Refused);
    Play(edit, keys);
    QCOMPARE(QString::fromStdString(edit->EditText()), after);
    QCOMPARE(refusals.count(), refused);

    // ReadRun() is given the form's own widgets and called without starting an evaluation, so
    // five-digit pass counts cost no computing here.
    FormRunWindow window({*form_->SimplifyThreshold, *form_->Argument, *form_->Passes,
                          *form_->RadioGroup, *form_->Result, *form_->TimeEllapsed});
    QString read;
    try {
      const RunRequest request = ReadRun(window, Engine::kFast);
      if (edit == form_->Argument) {
        // The argument is compared as a long double; a comparison of texts would depend on how the
        // number is printed.
        QCOMPARE(request.argument, std::strtold(computes.toLatin1().constData(), nullptr));
        return;
      }
      // Numbers and errors end up as text in one variable, so a single column of the data can
      // expect either.
      read = QString::number(edit == form_->Passes ? request.passes
                                                   : request.configuration.gcd_threshold);
    } catch (const EConvertError& error) {
      read = QStringLiteral("error: ") + QString::fromStdString(error.Message());
    }
    QCOMPARE(read, computes);
  }

  // The second click of a double click lands on the button that now reads Cancel: it is the
  // end of the click that started the run, not a request to stop it. A click after the
  // double-click interval cancels.
  void aDoubleClickOnRunStartsOneRunThatKeepsGoing() {
    // 2000 passes with the plain algorithms have to last long enough for the waits below to find
    // the run still going.
    TypeInto(form_->Passes, "2000");
    QTest::mouseClick(form_->PlainAlgorithms, Qt::LeftButton);
    // What the window system delivers for a double click: press, release, press, the double
    // click, release.
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    QTest::mousePress(form_->Run, Qt::LeftButton);
    QTest::mouseDClick(form_->Run, Qt::LeftButton);
    QTest::mouseRelease(form_->Run, Qt::LeftButton);
    QVERIFY(form_->Running());
    QCOMPARE(form_->Run->text(), QStringLiteral("Cancel"));
    // Lets pending events be handled, so a cancellation asked for by the second click would have
    // had time to show.
    QTest::qWait(50);
    QVERIFY(form_->Running());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    WaitForTheRun();
    QCOMPARE(form_->TimeEllapsed->text(), QStringLiteral("Cancelled"));
    QVERIFY(errors_.empty());
  }

  // The engine is seen while the run writes its result, and each run starts from the other
  // engine as the process default, so a run that follows the default would not pass; the default
  // itself stays as it was.
  void plainAlgorithmsChooseTheEngineOfTheRun_data() {
    QTest::addColumn<Engine>("before");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<Engine>("used");
    // `clicks` counts the presses of the check box: an even number leaves it unchecked.
    QTest::newRow("unchecked") << Engine::kPlain << 0 << Engine::kFast;
    QTest::newRow("checked") << Engine::kFast << 1 << Engine::kPlain;
    QTest::newRow("checked, then unchecked") << Engine::kPlain << 2 << Engine::kFast;
  }
  void plainAlgorithmsChooseTheEngineOfTheRun() {
    QFETCH(Engine, before);
    QFETCH(int, clicks);
    QFETCH(Engine, used);
    TypeInto(form_->Passes, "5");
    form_->Result->setPlainText("kept");
    form_->TimeEllapsed->setText("1.5");
    SetEngine(before);
    for (int i = 0; i < clicks; ++i) {
      QTest::mouseClick(form_->PlainAlgorithms, Qt::LeftButton);
    }
    QCOMPARE(form_->PlainAlgorithms->isChecked(), clicks % 2 == 1);
    // Ticking the box is not itself a switch of engine: the process default and both outputs stay
    // as they were until a run.
    QCOMPARE(CurrentEngine(), before);
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(form_->TimeEllapsed->text(), QStringLiteral("1.5"));

    std::vector<Engine> seen;
    // textChanged is emitted during the write, so the probe sees the engine in force inside the
    // run. The connection is made after "kept" was put in, so that write is not counted.
    const QMetaObject::Connection probe = connect(form_->Result, &QPlainTextEdit::textChanged, this,
                                                  [&seen] { seen.push_back(CurrentEngine()); });
    ClickRun();
    // The probe writes to a local vector and must not outlive it.
    disconnect(probe);
    QVERIFY(errors_.empty());
    // One entry with the right engine: the result was written once, under the box's choice.
    QCOMPARE(seen, std::vector<Engine>{used});
    QCOMPARE(CurrentEngine(), before);
    QCOMPARE(form_->Result->toPlainText().toStdString(), std::string(test::kPi5Text));
  }

  void badIntegerFieldShowsTheConversionError_data() {
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("passes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::uint32_t>("stored");
    // The threshold is stored before the passes are read, so 77 stays behind even though the run
    // fails; a blank threshold fails first and leaves the old value.
    QTest::newRow("blank passes") << "77"
                                  << ""
                                  << "'' is not a valid integer value" << 77u;
    QTest::newRow("blank threshold") << ""
                                     << "5"
                                     << "'' is not a valid integer value" << kUntouchedThreshold;
  }
  void badIntegerFieldShowsTheConversionError() {
    QFETCH(QString, threshold);
    QFETCH(QString, passes);
    QFETCH(QString, message);
    QFETCH(std::uint32_t, stored);
    GcdThreshold = kUntouchedThreshold;
    form_->Result->setPlainText("previous result");
    form_->TimeEllapsed->setText("0.25");
    TypeInto(form_->SimplifyThreshold, threshold);
    TypeInto(form_->Passes, passes);
    ClickRun();
    QCOMPARE(errors_.size(), std::size_t{1});
    QCOMPARE(errors_[0].message, message);
    QVERIFY2(!errors_[0].busy_cursor, "the box came up with the busy cursor still on");
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(GcdThreshold, stored);
    // A failed read leaves the last run's result and time in the window.
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("previous result"));
    QCOMPARE(form_->TimeEllapsed->text(), QStringLiteral("0.25"));
    QVERIFY(form_->isVisible());
  }

  void windowStaysUsableAfterAnError() {
    TypeInto(form_->Passes, "");
    ClickRun();
    QCOMPARE(errors_.size(), std::size_t{1});
    TypeInto(form_->Passes, "1");
    ClickRun();
    QCOMPARE(errors_.size(), std::size_t{1});
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("3.18326359832"));
  }

  void busyCursorLastsForItsScope() {
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    try {
      const BusyCursor busy;
      QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
      // Leaving the scope by an exception must restore the cursor just as leaving it normally
      // does.
      throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  }

  void contactButtonHandsTheMailLinkOnAndShowsNothing() {
    QCOMPARE(form_->Button1->text(), "e-mail: " + QString::fromUtf8(ContactAddress()));
    MailCatcher catcher;
    // The handler takes the place of the desktop's mail program, so the click opens nothing.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    // Taken off before the checks, which return on failure, so that mailto links do not stay
    // routed to this test's catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(catcher.urls.size(), std::size_t{1});
    QCOMPARE(catcher.urls[0].toString().toStdString(), MailLink(ContactAddress()));
    QVERIFY(errors_.empty());
    QCOMPARE(form_->Result->toPlainText(), QString());
    QCOMPARE(form_->TimeEllapsed->text(), QString());
  }

  void tabFollowsTheDesignedOrder_data() {
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("order");
    // The selector counts as one stop, at its checked item, so the names of the other functions
    // are missing from the list.
    QTest::newRow("argument hidden")
        << int(kPiNumber)
        << QStringList{"PI Number",       "Passes",  "SimplifyThreshold", "Run",
                       "PlainAlgorithms", "Button1", "History",           "Result"};
    QTest::newRow("argument shown")
        << int(kSinus) << QStringList{"Sinus", "Passes",          "Argument", "SimplifyThreshold",
                                      "Run",   "PlainAlgorithms", "Button1",  "History",
                                      "Result"};
  }
  void tabFollowsTheDesignedOrder() {
    QFETCH(int, function);
    QFETCH(QStringList, order);
    ClickItem(form_->RadioGroup, function);
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Result is the last stop: the first Tab has to leave the memo and wrap round to the selector
    // rather than type a tab character.
    form_->Result->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
      // The key goes to whichever widget has the focus now, as the keyboard would send it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      auto* item = qobject_cast<QAbstractButton*>(focus);
      // The selector's items are told by their text; Run and the other buttons, though also
      // QAbstractButtons, by object name, since their parent is not the selector.
      visited << (item != nullptr && focus->parentWidget() == form_->RadioGroup
                      ? item->text()
                      : focus->objectName());
    }
    QCOMPARE(visited, order);
  }

  // While a run goes the window answers: Run reads Cancel, the inputs wait, the time counts and
  // the bar moves. Run or Escape stop it soon after; the result box keeps its text, and the
  // next run goes as usual.
  void aLongRunCanBeCancelled_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Run again") << false;
    QTest::newRow("Escape") << true;
  }
  void aLongRunCanBeCancelled() {
    QFETCH(bool, escape);
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Taken before the run, to be compared with the figure after it: a cancelled evaluation must
    // give back what it allocated.
    const std::size_t in_use = platform::MemoryInUse();
    TypeInto(form_->Passes, "2000");
    QTest::mouseClick(form_->PlainAlgorithms, Qt::LeftButton);
    form_->Result->setPlainText("kept");
    form_->TimeEllapsed->setText("1.5");
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    QVERIFY(form_->Running());
    QCOMPARE(form_->Run->text(), QStringLiteral("Cancel"));
    // The Run button is not in this list, being the way to cancel.
    for (QWidget* input : std::initializer_list<QWidget*>{
             form_->Passes, form_->SimplifyThreshold, form_->RadioGroup, form_->PlainAlgorithms}) {
      QVERIFY2(!input->isEnabled(), qPrintable(input->objectName()));
    }
    QVERIFY(form_->Progress->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    // QTRY_VERIFY keeps handling events while it waits, so the progress and time updates can
    // arrive.
    QTRY_VERIFY(form_->Progress->value() > 0);
    QTRY_VERIFY(form_->TimeEllapsed->text() != QStringLiteral("1.5"));
    // Without this the cancellation below might meet a run that had already ended.
    QVERIFY(form_->Running());

    // A click within the double-click interval of the start would be the start's own.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const auto asked = std::chrono::steady_clock::now();
    if (escape) {
      // Sent to whatever has the focus once the inputs are disabled, so Escape has to work without
      // a certain control being focused first.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(form_->Run, Qt::LeftButton);
    }
    WaitForTheRun();
    // The limit covers the time the evaluation takes to notice the request and the trip back
    // through events.
    QVERIFY(std::chrono::steady_clock::now() - asked < std::chrono::seconds(1));
    QVERIFY(errors_.empty());
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(form_->TimeEllapsed->text(), QStringLiteral("Cancelled"));
    QCOMPARE(form_->Run->text(), QStringLiteral("Run"));
    QVERIFY(form_->Passes->isEnabled() && form_->RadioGroup->isEnabled());
    QVERIFY(!form_->Progress->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(platform::MemoryInUse(), in_use);

    // A further run checks that no stop request is left standing.
    TypeInto(form_->Passes, "1");
    ClickRun();
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("3.18326359832"));
  }

  // An error of the evaluation comes back as an error box, the time label as it was.
  void anEvaluationErrorIsShownAndTheTimeKept() {
    // Leaves room for 4096 more than is in use now, too little for 2000 passes, so the evaluation
    // fails on allocation after the inputs have been read.
    platform::SetMemoryLimit(platform::MemoryInUse() + 4096);
    TypeInto(form_->Passes, " 2000");
    form_->Result->setPlainText("kept");
    form_->TimeEllapsed->setText("1.5");
    ClickRun();
    // The limit is process-wide and goes back before the checks, as a failing one returns from the
    // test at once.
    platform::SetMemoryLimit(platform::DefaultMemoryLimit());
    QCOMPARE(errors_.size(), std::size_t{1});
    // Just the start of the message is fixed here; what follows it is left open.
    QVERIFY(errors_[0].message.startsWith(QStringLiteral("BigIntContainer::")));
    QVERIFY2(!errors_[0].busy_cursor, "the box came up with the busy cursor still on");
    QCOMPARE(form_->Result->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(form_->TimeEllapsed->text(), QStringLiteral("1.5"));
  }

  // Closing the window mid-run ends the application at once, not when the series would.
  void closingDuringARunEndsTheApplication() {
    // RunApplication() brings up its own window; the one from init() would be a second TForm1 in
    // the list searched below.
    form_.reset();
    std::chrono::steady_clock::time_point closed;
    bool was_running = false;
    // RunApplication() blocks until the window closes, so the work is queued first and fires once
    // its event loop runs.
    QTimer::singleShot(0, [&] {
      // The test has no handle to that window, so it is found by its type among the visible
      // top-level windows.
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<TForm1*>(window); form != nullptr && form->isVisible()) {
          TypeInto(form->Passes, "2000");
          QTest::mouseClick(form->PlainAlgorithms, Qt::LeftButton);
          QTest::mouseClick(form->Run, Qt::LeftButton);
          // The pause lets the run get going. With the form as context, the callback is dropped if
          // the form is destroyed first.
          QTimer::singleShot(300, form, [&, form] {
            was_running = form->Running();
            closed = std::chrono::steady_clock::now();
            form->close();
          });
        }
      }
    });
    QCOMPARE(RunApplication(), 0);
    // Had the series already ended, the timing below would prove nothing.
    QVERIFY(was_running);
    QVERIFY(std::chrono::steady_clock::now() - closed < std::chrono::seconds(1));
    QVERIFY(errors_.empty());
  }

  void startUpShowsTheWindowUntilItCloses() {
    form_.reset();
    QString title;
    bool argument_hidden = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<TForm1*>(window); form != nullptr && form->isVisible()) {
          title = form->windowTitle();
          // The title and this flag are copied out while the window exists, for the checks after
          // RunApplication() has returned.
          argument_hidden = form->Argument->isHidden();
          form->close();
        }
      }
    });
    QCOMPARE(RunApplication(), 0);
    QCOMPARE(title, QStringLiteral("Quilix library demonstrator"));
    QVERIFY(argument_hidden);
    QVERIFY(errors_.empty());
  }
};

}  // namespace quilix::gui

// Makes the QApplication and runs the slots of FormTest. The .moc include after it brings in the
// meta-object code for the Q_OBJECT classes, which are defined in this source file and not in a
// header.
QTEST_MAIN(quilix::gui::FormTest)
#include "form_test.moc"
