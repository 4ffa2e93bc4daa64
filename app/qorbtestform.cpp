/*
 * Builds the window's controls and carries a run from the click to its result. RunClick reads the
 * fields into request_ and hands it to background_, which reports back through its Progress and
 * Finished signals; RunFinished then unlocks the form, writes the outcome and adds it to the
 * history. SetRunning switches what differs between idle and running, so it is called once the run
 * has started and again before its outcome is handled. What the end of a run needs from its start
 * is kept in request_, argument_text_ and caption_before_.
 */
#include "app/qorbtestform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QString>
#include <QStringList>
#include <QStyleHints>
#include <QTimer>
#include <optional>

#include <quilix/configuration.h>
#include "app/busy_cursor.h"
#include "app/contact.h"
#include "app/error_display.h"
#include "app/form_run_window.h"
#include "app/history_window.h"
#include "app/mask_edit.h"
#include "app/radio_group_box.h"
#include "app/run_history.h"
#include "app/window_font.h"
#include "platform/clock.h"
#include "run/functions.h"
#include "run/run_command.h"

namespace quilix::gui {

namespace {

// The designed client area; the anchored controls keep their distance to its right edge.
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 379;
// The designed right edge is 304 + 177 = 481, which leaves 11 of the 492 pixels as margin; Button1
// (320 + 161) and History (406 + 75) end at the same 481.
constexpr QRect kLabel6Place(304, 112, 177, 21);
constexpr QRect kButton1Place(320, 136, 161, 25);
// Right of the elapsed time, level with it, its right edge that of Button1.
constexpr QRect kHistoryPlace(406, 54, 75, 25);
// At the least client height the box starts at 379 - 217 = 162, one pixel below the bottom of
// Button1 (136 + 25 = 161); a taller box would need a larger kClientHeight.
constexpr int kGroupBox1Height = 217;
// Result fills GroupBox1 inside its frame and caption.
constexpr QMargins kResultMargins(2, 15, 2, 2);

constexpr Qt::Alignment kRightJustify = Qt::AlignRight;
constexpr char kIntegerMask[] = "!99999;1; ";
constexpr char kArgumentMask[] = "!9999999.9999999;1; ";
constexpr int kProgressSteps = 1000;
constexpr char kCancelledCaption[] = "Cancelled";

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment horizontal) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(horizontal | Qt::AlignVCenter);
  return label;
}

MaskEdit* MakeField(QWidget* parent, const char* name, const char* mask, const char* text,
                    const QRect& place) {
  auto* field = new MaskEdit(mask, parent);
  field->setObjectName(QLatin1String(name));
  field->setGeometry(place);
  field->SetEditText(text);
  return field;
}

// Moves the right edge alone, so the control widens rather than shifts: at a client width of 592,
// Label6 still starts at 304 and grows from 177 to 277 pixels.
QRect AnchoredRight(const QRect& place, int client_width) {
  return place.adjusted(0, 0, client_width - kClientWidth, 0);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QLatin1String(kApplicationTitle));
  setFont(WindowFont());
  // A widget not yet shown gets its resize event later, so resizeEvent does not reach for the
  // controls before they are made; Arrange is called directly further down for the first layout.
  resize(kClientWidth, kClientHeight);
  // Smaller, the result box would cover the controls above it.
  setMinimumSize(kClientWidth, kClientHeight);

  const QString hint = QStringLiteral(
      "Размер в словах процессора при достижении которого будет произведено упрощение числа "
      "через НОД");
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Passes:"), {120, 24, 43, 21}, kRightJustify);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Argument:"), {368, 24, 49, 21}, kRightJustify);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Simplify Threshold:"), {224, 24, 89, 21},
                     kRightJustify);
  Label3->setToolTip(hint);
  Label4 =
      MakeLabel(this, "Label4", QStringLiteral("Time ellapsed:"), {144, 56, 67, 21}, kRightJustify);
  TimeEllapsed = MakeLabel(this, "TimeEllapsed", {}, {224, 56, 91, 21}, Qt::AlignLeft);

  GroupBox1 = new QGroupBox(QStringLiteral("Result"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Result = new QPlainTextEdit(GroupBox1);
  Result->setObjectName(QStringLiteral("Result"));
  // Tab leaves the box rather than entering a tab character; digits run on to the edge.
  Result->setTabChangesFocus(true);
  Result->setWordWrapMode(QTextOption::WrapAnywhere);

  QStringList captions;
  for (const FunctionDescription& f : kFunctions) {
    captions << QString::fromLatin1(f.caption.data(), static_cast<qsizetype>(f.caption.size()));
  }
  RadioGroup = new RadioGroupBox(QStringLiteral("Selected Function"), captions, this);
  RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
  RadioGroup->setGeometry(8, 16, 99, 129);
  RadioGroup->SetItemIndex(ItemOf(Function::kPi));

  Passes = MakeField(this, "Passes", kIntegerMask, "  100", {168, 24, 45, 21});
  // The text comes padded to the field's places: 0.1244 is one digit right-aligned in seven, the
  // point, and four digits left-aligned in seven.
  Argument = MakeField(this, "Argument", kArgumentMask, "      0.1244   ", {424, 24, 66, 21});
  SimplifyThreshold =
      MakeField(this, "SimplifyThreshold", kIntegerMask, "  512", {320, 24, 40, 21});
  SimplifyThreshold->setToolTip(hint);

  Run = new QPushButton(QStringLiteral("Run"), this);
  Run->setObjectName(QStringLiteral("Run"));
  Run->setGeometry(144, 88, 75, 25);

  Label6 = MakeLabel(this, "Label6", QStringLiteral("Quilix exact arithmetic demonstrator"),
                     kLabel6Place, kRightJustify);

  Button1 = new QPushButton(QStringLiteral("e-mail: ") + QString::fromUtf8(ContactAddress()), this);
  Button1->setObjectName(QStringLiteral("Button1"));

  // Beside Run, clear of the time above and the attribution below.
  PlainAlgorithms = new QCheckBox(QStringLiteral("Plain algorithms"), this);
  PlainAlgorithms->setObjectName(QStringLiteral("PlainAlgorithms"));
  PlainAlgorithms->setGeometry(232, 91, 105, 19);

  // Below Run and the box, left of the attribution, above the result.
  Progress = new QProgressBar(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setGeometry(144, 124, 153, 17);
  Progress->setRange(0, kProgressSteps);
  Progress->setTextVisible(false);
  Progress->hide();

  History = new QPushButton(QStringLiteral("History"), this);
  History->setObjectName(QStringLiteral("History"));
  History->setToolTip(QStringLiteral("The runs so far, with a chart of their times (Ctrl+H)"));
  Runs = new RunHistory(this);
  HistoryView = new HistoryWindow(*Runs, this);
  connect(History, &QPushButton::clicked, HistoryView, &HistoryWindow::Open);
  auto* open_history = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this);
  connect(open_history, &QShortcut::activated, HistoryView, &HistoryWindow::Open);
  connect(HistoryView, &HistoryWindow::Restore, this,
          [this](const RunRecord& record) { RestoreRun(record); });

  ticker_ = new QTimer(this);
  ticker_->setInterval(100);
  // SetRunning starts the ticker after request_ has been filled and stops it when the run ends, so
  // the start subtracted here belongs to the run going.
  connect(ticker_, &QTimer::timeout, this, [this] {
    const auto elapsed = static_cast<std::int32_t>(platform::MilliClock() - request_.start_ms);
    TimeEllapsed->setText(QString::fromStdString(ElapsedCaption(elapsed)));
  });
  connect(&background_, &BackgroundRun::Progress, this, [this](quint64 done, quint64 total) {
    // Multiplied before dividing, as done / total alone stays 0 in integers until the last pass: 3
    // of 20 give 3000 / 20 = 150 steps. A total of 0 cannot be divided by and shows an empty bar.
    Progress->setValue(total == 0 ? 0 : static_cast<int>(done * kProgressSteps / total));
  });
  // With this as the context object the handler runs in the window's thread, whichever thread
  // emits, as the widget calls in RunFinished require.
  connect(&background_, &BackgroundRun::Finished, this,
          [this](const BackgroundRun::Outcome& outcome) { RunFinished(outcome); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape cancels without the double-click wait of RunClick. The shortcut works between runs too,
  // so Cancel has to accept being called with nothing going.
  connect(escape, &QShortcut::activated, &background_, &BackgroundRun::Cancel);

  Arrange(size());

  setTabOrder(Result, RadioGroup);
  setTabOrder(RadioGroup, Passes);
  setTabOrder(Passes, Argument);
  setTabOrder(Argument, SimplifyThreshold);
  setTabOrder(SimplifyThreshold, Run);
  setTabOrder(Run, PlainAlgorithms);
  setTabOrder(PlainAlgorithms, Button1);
  setTabOrder(Button1, History);

  connect(RadioGroup, &RadioGroupBox::Click, this, [this] { RadioGroupClick(RadioGroup); });
  connect(Run, &QPushButton::clicked, this, [this] { RunClick(Run); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

  // Selecting the item in code emits no Click, so the argument's label and field are shown or
  // hidden here for the starting function.
  RadioGroupClick(RadioGroup);
}

void TForm1::RadioGroupClick(QObject* /*sender*/) {
  Guarded(this, [this] {
    // With no item chosen the field stays as it was.
    if (const std::optional<Function> f = FunctionAtItem(RadioGroup->ItemIndex())) {
      Label2->setVisible(Describe(*f).takes_argument);
      Argument->setVisible(Describe(*f).takes_argument);
    }
  });
}

void TForm1::RunClick(QObject* /*sender*/) {
  Guarded(this, [this] {
    if (background_.Running()) {
      // With an interval of 400 ms, a click 150 ms after the start is ignored and one after 600 ms
      // cancels.
      if (started_.elapsed() >= QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        background_.Cancel();
      }
      return;
    }
    FormRunWindow window(
        {*SimplifyThreshold, *Argument, *Passes, *RadioGroup, *Result, *TimeEllapsed});
    // A conversion error leaves through Guarded, which shows it.
    request_ = ReadRun(window, PlainAlgorithms->isChecked() ? Engine::kPlain : Engine::kFast);
    argument_text_ = Argument->EditText();
    // The ticker overwrites the caption during the run; a failed run puts this one back.
    caption_before_ = TimeEllapsed->text();
    // Started first, so that a thread that cannot be had leaves the window as it was.
    background_.Start(request_);
    started_.start();
    SetRunning(true);
  });
}

void TForm1::RunFinished(const BackgroundRun::Outcome& outcome) {
  // First and outside Guarded, so that an error while the outcome is written cannot leave the form
  // locked.
  SetRunning(false);
  Guarded(this, [this, &outcome] {
    switch (outcome.kind) {
      case BackgroundRun::Outcome::Kind::kDone: {
        FormRunWindow window(
            {*SimplifyThreshold, *Argument, *Passes, *RadioGroup, *Result, *TimeEllapsed});
        // FinishRun is evaluated before the row is added: its return value is the row's elapsed
        // time, and if it throws, there is no row.
        AddToHistory(outcome, FinishRun(window, request_, outcome.text));
        break;
      }
      case BackgroundRun::Outcome::Kind::kFailed:
        TimeEllapsed->setText(caption_before_);
        AddToHistory(outcome, 0);
        ShowError(this, outcome.message);
        break;
      case BackgroundRun::Outcome::Kind::kCancelled:
        TimeEllapsed->setText(QLatin1String(kCancelledCaption));
        AddToHistory(outcome, 0);
        break;
    }
  });
}

// Run stays enabled, being the cancel button, and so does Result. The bar is set back to 0 in both
// directions, so a new run does not open on the last one's value.
void TForm1::SetRunning(bool running) {
  Run->setText(running ? QStringLiteral("Cancel") : QStringLiteral("Run"));
  for (QWidget* input : std::initializer_list<QWidget*>{Passes, Argument, SimplifyThreshold,
                                                        RadioGroup, PlainAlgorithms}) {
    input->setEnabled(!running);
  }
  Progress->setValue(0);
  Progress->setVisible(running);
  if (running) {
    busy_.emplace();
    ticker_->start();
  } else {
    ticker_->stop();
    busy_.reset();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  background_.Cancel();
  QWidget::closeEvent(event);
}

void TForm1::Button1Click(QObject* /*sender*/) {
  Guarded(this, [] { LaunchContact(ContactAddress()); });
}

void TForm1::resizeEvent(QResizeEvent* event) {
  Arrange(event->size());
  QWidget::resizeEvent(event);
}

void TForm1::Arrange(const QSize& client) {
  GroupBox1->setGeometry(0, client.height() - kGroupBox1Height, client.width(), kGroupBox1Height);
  // Taken from the box's new rectangle, so the box has to be placed first.
  Result->setGeometry(GroupBox1->rect().marginsRemoved(kResultMargins));
  Label6->setGeometry(AnchoredRight(kLabel6Place, client.width()));
  Button1->setGeometry(AnchoredRight(kButton1Place, client.width()));
  // Shifted, not stretched: at a client width of 592 it stands at 506 and stays 75 wide.
  History->setGeometry(kHistoryPlace.translated(client.width() - kClientWidth, 0));
}

}  // namespace quilix::gui
