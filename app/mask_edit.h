// A single-line field with an edit mask in the notation of the window's description:
// "!99999;1; " is the character positions, then whether literals stay in the text, then the
// character shown for an unfilled position. Only what the window uses is understood: a leading
// '!', '9' for an optional digit, '.' for a fixed point, literals kept (1) and any blank.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

namespace quilix::gui {

struct EditMask {
  QString input_mask;  // the same positions in QLineEdit's notation
  QChar blank;
  // '!': a text given shorter than the field is right-justified within the positions before
  // the first literal, so "100" shows as "  100".
  bool leading_blanks = false;
  int lead_width = 0;  // positions before the fixed point, or all of them
  bool has_point = false;
};

// Raises std::invalid_argument for anything outside the notation above.
EditMask ParseEditMask(std::string_view mask);

class MaskEdit : public QLineEdit {
 public:
  MaskEdit(std::string_view mask, QWidget* parent);

  // The text as the field holds it: every position, literals and blanks included.
  std::string EditText() const;
  void SetEditText(std::string_view text);

 private:
  EditMask mask_;
};

}  // namespace quilix::gui
