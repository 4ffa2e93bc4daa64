// The main window's side of the run history: a row for every run that ends, and a row's inputs
// put back into the fields.
#include <QCheckBox>

#include "app/error_display.h"
#include "app/mask_edit.h"
#include "app/qorbtestform.h"
#include "app/radio_group_box.h"
#include "app/run_history.h"
#include "platform/text.h"

namespace quilix::gui {

// Builds the row from request_ and argument_text_, not from the fields, so both must still hold
// the ended run's values when this is called.
void TForm1::AddToHistory(const BackgroundRun::Outcome& outcome, std::int32_t elapsed_ms) {
  // With no function chosen nothing ran.
  if (!request_.function) {
    return;
  }
  RunRecord record;
  record.function = *request_.function;
  record.passes = request_.passes;
  if (Describe(record.function).takes_argument) {
    record.argument = platform::Trim(argument_text_);
  }
  record.threshold = request_.configuration.gcd_threshold;
  record.engine = request_.configuration.engine;
  switch (outcome.kind) {
    case BackgroundRun::Outcome::Kind::kDone:
      // An index outside the selector gives no text and is recorded as a finished run with an
      // empty result. The elapsed time is passed on only in this case.
      SetResult(record, outcome.text.value_or(std::string()), outcome.numerator_words,
                outcome.denominator_words, elapsed_ms);
      break;
    case BackgroundRun::Outcome::Kind::kFailed:
      record.outcome = RunRecord::Outcome::kFailed;
      record.message = outcome.message;
      break;
    case BackgroundRun::Outcome::Kind::kCancelled:
      record.outcome = RunRecord::Outcome::kCancelled;
      break;
  }
  Runs->Add(record);
}

void TForm1::RestoreRun(const RunRecord& record) {
  if (Running()) {
    return;
  }
  Guarded(this, [this, &record] {
    RadioGroup->SetItemIndex(ItemOf(record.function));
    // The click handler is called directly and before the fields are filled, so the record's
    // values written below have the last word.
    RadioGroupClick(RadioGroup);
    // SetEditText throws for a number that does not fit the mask; Guarded then shows the error and
    // the steps after it are skipped.
    Passes->SetEditText(std::to_string(record.passes));
    SimplifyThreshold->SetEditText(std::to_string(record.threshold));
    if (Describe(record.function).takes_argument) {
      Argument->SetEditText(record.argument);
    }
    PlainAlgorithms->setChecked(record.engine == Engine::kPlain);
  });
}

}  // namespace quilix::gui
