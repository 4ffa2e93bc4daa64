// A single-line field with an edit mask in the notation of the window's description:
// "!99999;1; " is the character positions, then whether literals stay in the text, then the
// character shown for an unfilled position. Only what the window uses is understood: a leading
// '!', '9' for an optional digit, '.' for a fixed point, literals kept (1) and any blank.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

class QMenu;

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

// `held` (every position of the field) with the characters typed before the fixed point moved
// right up to it, as typing the point places them: "3      .75     " -> "      3.75     ".
std::string PlaceBeforePoint(const EditMask& mask, std::string_view held);

// Whether `text` is a number the field holds whole: digits, and for a field with a point at
// most one point, with no more digits on either side than the field has positions.
bool FitsField(const EditMask& mask, std::string_view text);

class MaskEdit : public QLineEdit {
 public:
  MaskEdit(std::string_view mask, QWidget* parent);

  // The text as the field holds it: every position, literals and blanks included.
  std::string EditText() const;
  void SetEditText(std::string_view text);

  // The standard menu, its Paste taking a number whole as the paste key does.
  std::unique_ptr<QMenu> ContextMenu();

 protected:
  // Entered by keyboard, the field selects its text, so that typing replaces it.
  void focusInEvent(QFocusEvent* event) override;
  // The point places the digits typed before it; a paste into a cleared field takes the number.
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool Cleared() const;
  void Paste();

  EditMask mask_;
};

}  // namespace quilix::gui
