// The run history: a row for every run that ends, selected, copied and saved through the
// history window's own widgets, a double click putting a row's inputs back, the chart of one
// group's times, and the window's bar counting Pi's passes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include <quilix/allocator.h>
#include <quilix/configuration.h>
#include "app/application.h"
#include "app/background_run.h"
#include "app/error_display.h"
#include "app/history_window.h"
#include "app/mask_edit.h"
#include "app/qorbtestform.h"
#include "app/radio_group_box.h"
#include "app/run_chart.h"
#include "app/run_history.h"
#include "run/run_record.h"

namespace quilix::gui {
namespace {

RunRecord Done(Function function, std::uint32_t passes, std::string argument,
               std::uint32_t threshold, Engine engine, std::int32_t elapsed_ms, std::size_t digits,
               std::size_t words) {
  RunRecord record;
  record.function = function;
  record.passes = passes;
  record.argument = std::move(argument);
  record.threshold = threshold;
  record.engine = engine;
  record.elapsed_ms = elapsed_ms;
  record.digits = digits;
  record.numerator_words = words;
  record.denominator_words = words;
  return record;
}

RunRecord Ended(RunRecord record, RunRecord::Outcome outcome, std::string message = {}) {
  record.outcome = outcome;
  record.message = std::move(message);
  return record;
}

// Five rows of two groups: pi at 300 passes (three thresholds, both engines, one failure) and
// a sine, then an arctangent that was cancelled.
std::vector<RunRecord> Fixture() {
  const RunRecord pi = Done(Function::kPi, 300, "", 0, Engine::kPlain, 1234, 2182, 218);
  return {
      pi,
      Done(Function::kSin, 20, "0.5", 512, Engine::kFast, 50, 23, 2),
      Ended(Done(Function::kArcTan, 10, "1.", 64, Engine::kFast, 0, 0, 0),
            RunRecord::Outcome::kCancelled),
      Done(Function::kPi, 300, "", 512, Engine::kPlain, 250, 2182, 218),
      Done(Function::kPi, 300, "", 512, Engine::kPlain, 350, 2182, 218),
      Done(Function::kPi, 300, "", 4096, Engine::kFast, 4, 9882, 988),
      Ended(Done(Function::kPi, 300, "", 99999, Engine::kFast, 0, 0, 0),
            RunRecord::Outcome::kFailed, "BigIntContainer::Resize"),
  };
}

}  // namespace

class HistoryTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::vector<QString> errors_;
  ErrorPresenter previous_presenter_;
  CsvFileChooser previous_chooser_;
  QString chosen_path_;

  void WaitForTheRun() { QTRY_VERIFY_WITH_TIMEOUT(!form_->Running(), 60000); }
  void Fill() {
    for (const RunRecord& record : Fixture()) {
      form_->Runs->Add(record);
    }
  }
  void OpenHistory() {
    QTest::mouseClick(form_->History, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(form_->HistoryView));
  }
  QPoint RowCentre(int row) {
    return form_->HistoryView->Table->visualRect(form_->Runs->index(row, 0)).center();
  }
  QWidget* Cells() { return form_->HistoryView->Table->viewport(); }
  // The view takes a double click on the row its first click pressed.
  void DoubleClick(int row) {
    QTest::mouseClick(Cells(), Qt::LeftButton, {}, RowCentre(row));
    QTest::mouseDClick(Cells(), Qt::LeftButton, {}, RowCentre(row));
  }
  // Row `row` of the history as copied, "S" for the seconds where runs time themselves.
  QString Row(std::size_t row) {
    RecordRow fields = RecordFields(form_->Runs->Records().at(row), FunctionLabel::kCaption);
    fields[5] = fields[5].empty() ? "" : "S";
    return QString::fromStdString(TabSeparatedLine(fields));
  }

 private slots:
  void initTestCase() { SetUpApplication(); }

  void init() {
    GcdThreshold = 512;
    errors_.clear();
    previous_presenter_ =
        SetErrorPresenter([this](QWidget*, const QString& message) { errors_.push_back(message); });
    previous_chooser_ = SetCsvFileChooser([this](QWidget*) { return chosen_path_; });
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    form_.reset();
    SetErrorPresenter(previous_presenter_);
    SetCsvFileChooser(previous_chooser_);
    platform::SetMemoryLimit(platform::DefaultMemoryLimit());
    GcdThreshold = 512;
  }

  // The button and Ctrl+H open the history in a window of its own; the button keeps to the
  // right edge as Button1 does.
  void theButtonAndCtrlHOpenTheHistory() {
    QCOMPARE(form_->History->geometry(), QRect(406, 54, 75, 25));
    QVERIFY(!form_->HistoryView->isVisible());
    OpenHistory();
    QVERIFY(form_->HistoryView->isWindow());
    QCOMPARE(form_->HistoryView->windowTitle(), QStringLiteral("Run history"));
    form_->HistoryView->close();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(form_->HistoryView->isVisible());
    form_->resize(700, 500);
    QCOMPARE(form_->History->geometry(), QRect(614, 54, 75, 25));
  }

  // A finished, a cancelled and a failed run each add a row with their inputs.
  void everyRunThatEndsAddsARow() {
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    ClickItemAndRun(ItemOf(Function::kSin), "  100", "  512", false);
    form_->RadioGroup->Item(ItemOf(Function::kPi))->click();
    form_->Passes->SetEditText("2000");
    form_->PlainAlgorithms->setChecked(true);
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    QTRY_VERIFY(form_->Progress->value() > 0);
    QTest::keyClick(form_.get(), Qt::Key_Escape);
    WaitForTheRun();
    platform::SetMemoryLimit(platform::MemoryInUse() + 4096);
    form_->PlainAlgorithms->setChecked(false);
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    WaitForTheRun();
    platform::SetMemoryLimit(platform::DefaultMemoryLimit());
    QCOMPARE(errors_.size(), std::size_t{1});

    QCOMPARE(form_->Runs->rowCount(), 3);
    QCOMPARE(Row(0), QStringLiteral("Sinus\t100\t0.1244\t512\tfast\tS\t1092\t109\t109\tdone\n"));
    QCOMPARE(Row(1), QStringLiteral("PI Number\t2000\t\t512\tplain\t\t\t\t\tcancelled\n"));
    QVERIFY2(Row(2).startsWith(
                 QStringLiteral("PI Number\t2000\t\t512\tfast\t\t\t\t\tfailed: BigIntContainer::")),
             qPrintable(Row(2)));
    // The row's seconds are the caption's.
    QCOMPARE(
        QString::fromStdString(RecordFields(form_->Runs->Records()[0], FunctionLabel::kCaption)[5]),
        firstCaption_);
  }

  // Rows chosen by mouse, Shift extending the choice, copy as tab-separated lines: by Ctrl+C and
  // by the Copy button.
  void selectedRowsCopyAsTabSeparatedText() {
    Fill();
    OpenHistory();
    QTest::mouseClick(Cells(), Qt::LeftButton, {}, RowCentre(1));
    QTest::mouseClick(Cells(), Qt::LeftButton, Qt::ShiftModifier, RowCentre(2));
    const QString expected = QStringLiteral(
        "Sinus\t20\t0.5\t512\tfast\t0.05\t23\t2\t2\tdone\n"
        "ArcTangens\t10\t1.\t64\tfast\t\t\t\t\tcancelled\n");
    QApplication::clipboard()->clear();
    QTest::keyClick(form_->HistoryView->Table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);

    QTest::mouseClick(Cells(), Qt::LeftButton, Qt::ControlModifier, RowCentre(6));
    QApplication::clipboard()->clear();
    QTest::mouseClick(form_->HistoryView->Copy, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             expected + "PI Number\t300\t\t99999\tfast\t\t\t\t\tfailed: BigIntContainer::Resize\n");
  }

  void saveCsvWritesTheWholeHistory() {
    Fill();
    OpenHistory();
    const QTemporaryDir dir;
    chosen_path_ = QDir(dir.path()).filePath(QStringLiteral("runs.csv"));
    QTest::mouseClick(form_->HistoryView->SaveCsvButton, Qt::LeftButton);
    QFile file(chosen_path_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(
        QString::fromUtf8(file.readAll()),
        QStringLiteral("function,passes,argument,threshold,engine,seconds,digits,numerator words,"
                       "denominator words,outcome\r\n"
                       "PI Number,300,,0,plain,1.234,2182,218,218,done\r\n"
                       "Sinus,20,0.5,512,fast,0.05,23,2,2,done\r\n"
                       "ArcTangens,10,1.,64,fast,,,,,cancelled\r\n"
                       "PI Number,300,,512,plain,0.25,2182,218,218,done\r\n"
                       "PI Number,300,,512,plain,0.35,2182,218,218,done\r\n"
                       "PI Number,300,,4096,fast,0.004,9882,988,988,done\r\n"
                       "PI Number,300,,99999,fast,,,,,failed: BigIntContainer::Resize\r\n"));
    QVERIFY(errors_.empty());

    // A place that cannot be written says so; the dialog given up writes nothing.
    chosen_path_ = dir.path();
    QTest::mouseClick(form_->HistoryView->SaveCsvButton, Qt::LeftButton);
    QCOMPARE(errors_.size(), std::size_t{1});
    QVERIFY2(errors_[0].startsWith("Cannot write " + dir.path() + ": "), qPrintable(errors_[0]));
    chosen_path_.clear();
    QTest::mouseClick(form_->HistoryView->SaveCsvButton, Qt::LeftButton);
    QCOMPARE(errors_.size(), std::size_t{1});
  }

  // A double click puts the row's function, passes, argument, threshold and engine back; the
  // next run runs them.
  void aDoubleClickPutsTheRowsInputsBack() {
    Fill();
    OpenHistory();
    DoubleClick(1);
    QCOMPARE(form_->RadioGroup->ItemIndex(), ItemOf(Function::kSin));
    QVERIFY(form_->Argument->isVisibleTo(form_.get()));
    QCOMPARE(form_->Passes->EditText(), std::string("   20"));
    QCOMPARE(form_->Argument->EditText(), std::string("      0.5      "));
    QCOMPARE(form_->SimplifyThreshold->EditText(), std::string("  512"));
    QVERIFY(!form_->PlainAlgorithms->isChecked());

    DoubleClick(0);
    QCOMPARE(form_->RadioGroup->ItemIndex(), ItemOf(Function::kPi));
    QVERIFY(!form_->Argument->isVisibleTo(form_.get()));
    QCOMPARE(form_->Passes->EditText(), std::string("  300"));
    QCOMPARE(form_->SimplifyThreshold->EditText(), std::string("    0"));
    QVERIFY(form_->PlainAlgorithms->isChecked());
    // Pi's row leaves the argument as it was.
    QCOMPARE(form_->Argument->EditText(), std::string("      0.5      "));
    QVERIFY(errors_.empty());
  }

  // The chart takes the latest run's group until a row is chosen: its finished runs by
  // threshold, the mean of each threshold joined, one series per engine.
  void theChartShowsTheChosenRowsGroup() {
    const std::vector<RunRecord> records = Fixture();
    const ChartData pi = ChartOf(records, 6);
    QCOMPARE(pi.title, QStringLiteral("PI Number, 300 passes"));
    QCOMPARE(pi.thresholds, (std::vector<std::uint32_t>{0, 512, 4096}));
    QCOMPARE(pi.most_seconds, 1.234);
    QCOMPARE(pi.series.size(), std::size_t{2});
    QCOMPARE(pi.series[0].engine, Engine::kPlain);
    QCOMPARE(pi.series[0].runs.size(), std::size_t{3});
    QCOMPARE(pi.series[0].means.size(), std::size_t{2});
    QCOMPARE(pi.series[0].means[1].threshold_index, std::size_t{1});
    QCOMPARE(pi.series[0].means[1].seconds, 0.3);
    QCOMPARE(pi.series[1].engine, Engine::kFast);
    QCOMPARE(pi.series[1].means.size(), std::size_t{1});
    QCOMPARE(pi.series[1].means[0].threshold_index, std::size_t{2});
    // A cancelled row chooses its group, which has no finished run.
    const ChartData cancelled = ChartOf(records, 2);
    QCOMPARE(cancelled.title, QStringLiteral("ArcTangens of 1., 10 passes"));
    QVERIFY(cancelled.series.empty());
    // Another argument is another group.
    std::vector<RunRecord> sines = {records[1], records[1]};
    sines[1].argument = "0.25";
    QCOMPARE(ChartOf(sines, 0).series[0].runs.size(), std::size_t{1});

    Fill();
    OpenHistory();
    QVERIFY(form_->HistoryView->Chart->Data().has_value());
    QCOMPARE(form_->HistoryView->Chart->Data()->title, pi.title);
    QTest::mouseClick(Cells(), Qt::LeftButton, {}, RowCentre(1));
    QCOMPARE(form_->HistoryView->Chart->Data()->title, QStringLiteral("Sinus of 0.5, 20 passes"));
    QVERIFY(!form_->HistoryView->Chart->grab().isNull());
  }

  // The bar's reports of a Pi run count the passes asked for, rising, the last all of them.
  void theBarCountsPisPasses() {
    BackgroundRun run;
    QSignalSpy progress(&run, &BackgroundRun::Progress);
    QSignalSpy finished(&run, &BackgroundRun::Finished);
    RunRequest request;
    request.configuration = {.engine = Engine::kPlain};
    request.function = Function::kPi;
    request.passes = 40;
    run.Start(request);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QVERIFY(!progress.isEmpty());
    quint64 previous = 0;
    for (qsizetype i = 0; i < progress.size(); ++i) {
      QCOMPARE(progress[i][1].toULongLong(), quint64{40});
      QVERIFY(i == 0 || progress[i][0].toULongLong() > previous);
      previous = progress[i][0].toULongLong();
    }
    QCOMPARE(previous, quint64{40});
  }

 private:
  QString firstCaption_;
  void ClickItemAndRun(std::int32_t item, const char* passes, const char* threshold, bool plain) {
    form_->RadioGroup->Item(item)->click();
    form_->Passes->SetEditText(passes);
    form_->SimplifyThreshold->SetEditText(threshold);
    form_->PlainAlgorithms->setChecked(plain);
    QTest::mouseClick(form_->Run, Qt::LeftButton);
    WaitForTheRun();
    firstCaption_ = form_->TimeEllapsed->text();
  }
};

}  // namespace quilix::gui

QTEST_MAIN(quilix::gui::HistoryTest)
#include "history_gui_test.moc"
