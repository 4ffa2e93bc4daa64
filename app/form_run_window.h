// The run command's view of the main window's controls.
#pragma once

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
  // In the application's error box, over the window of the result box.
  void ShowError(const std::string& message) override;

 private:
  Controls controls_;
};

}  // namespace quilix::gui
