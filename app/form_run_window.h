// The run command's view of the main window's controls.
#pragma once

#include <optional>
#include <string>

#include "run/run_command.h"

class QLabel;
class QPlainTextEdit;

namespace quilix::gui {

class MaskEdit;
class RadioGroupBox;

class FormRunWindow : public RunWindow {
 public:
  struct Controls {
    const MaskEdit& simplify_threshold;
    const MaskEdit& argument;
    const MaskEdit& passes;
    const RadioGroupBox& radio_group;
    QPlainTextEdit& result;
    QLabel& time_ellapsed;
  };

  explicit FormRunWindow(const Controls& controls) : controls_(controls) {}

  std::string SimplifyThresholdText() const override;
  std::string ArgumentText() const override;
  std::string PassesText() const override;
  std::int32_t RadioGroupItemIndex() const override;
  void SetResultText(const std::string& text) override;
  void SetTimeEllapsedCaption(const std::string& caption) override;
  // Kept for the caller to show once the run has let go of the busy cursor.
  void ShowError(const std::string& message) override;

  const std::optional<std::string>& Error() const { return error_; }

 private:
  Controls controls_;
  std::optional<std::string> error_;
};

}  // namespace quilix::gui
