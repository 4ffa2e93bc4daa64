// A single-line field with an edit mask in the notation of the window's description:
// "!99999;1; " is the character positions, then whether literals stay in the text, then the
// character shown for an unfilled position. Only what the window uses is understood: a leading
// '!', '9' for an optional digit, '.' for a fixed point, literals kept (1) and any blank.
//
// The field holds a number (MaskedNumber) and shows it in every position. Every way of editing
// it (keys, paste, cut, the context menu, an input method) goes through that number; what does
// not fit the mask, surplus digits on either side of the point included, is refused whole with a
// beep, so the text the run command reads is always the number shown.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/masked_number.h"

class QMenu;

namespace quilix::gui {

struct EditMask {
  char blank = ' ';
  int whole_digits = 0;     // positions before the fixed point, or all of them
  int fraction_digits = 0;  // positions after it
  bool has_point = false;
};

// Raises std::invalid_argument for anything outside the notation above.
EditMask ParseEditMask(std::string_view mask);

class MaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  MaskEdit(std::string_view mask, QWidget* parent);

  // The text as the field holds it: every position, the point and blanks included.
  std::string EditText() const;
  // A number for the field, as its text or as digits ("  100" or "100"); raises
  // std::invalid_argument for one that does not fit.
  void SetEditText(std::string_view text);

  // The standard menu, its Cut, Copy, Paste and Delete working on the number as the keys do.
  std::unique_ptr<QMenu> ContextMenu();

 signals:
  // An edit was refused whole; the field beeped and kept its number.
  void Refused();

 protected:
  // Entered by keyboard, the field selects its text, so that typing replaces it.
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The selected positions of the number, or the cursor's twice.
  std::pair<std::size_t, std::size_t> Selected() const;
  // Shows the number with the cursor at `position`.
  void Show(std::size_t position);
  void ShowAtTheEnd();
  void Type(std::string_view keys);
  void Refuse();
  void Copy();
  void Cut();
  void EraseSelection();
  void Paste();
  // Keeps a cursor without a selection on the digits: never inside the padding.
  void KeepCursorOnTheDigits();

  EditMask mask_;
  MaskedNumber number_;
};

}  // namespace quilix::gui
