/*
 * Lets the run command read and write the window through the RunWindow interface. Fields are
 * handed over as raw text with their blanks, unconverted. Only references to the controls are
 * held, so an instance must not outlive them.
 */
#include "app/form_run_window.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "app/error_display.h"
#include "app/mask_edit.h"
#include "app/radio_group_box.h"

namespace quilix::gui {

std::string FormRunWindow::SimplifyThresholdText() const {
  return controls_.simplify_threshold.EditText();
}

std::string FormRunWindow::ArgumentText() const {
  return controls_.argument.EditText();
}

std::string FormRunWindow::PassesText() const {
  return controls_.passes.EditText();
}

std::int32_t FormRunWindow::RadioGroupItemIndex() const {
  return controls_.radio_group.ItemIndex();
}

void FormRunWindow::SetResultText(const std::string& text) {
  controls_.result.setPlainText(QString::fromStdString(text));
}

void FormRunWindow::SetTimeEllapsedCaption(const std::string& caption) {
  controls_.time_ellapsed.setText(QString::fromStdString(caption));
}

void FormRunWindow::ShowError(const std::string& message) {
  // Qualified, since the member of the same name hides the free function.
  gui::ShowError(controls_.result.window(), message);
}

}  // namespace quilix::gui
