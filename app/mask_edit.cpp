/*
 * Translates a mask such as "!99999;1; " into QLineEdit's notation and keeps numbers aligned
 * against the fixed point. ParseEditMask fills the EditMask that the other functions work from:
 * typing a point, pasting a whole number and SetEditText each shift the digits by its lead_width.
 * EditText returns every position, blanks included, and the handling of the point and of paste
 * counts on that.
 */
#include "app/mask_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quilix::gui {

namespace {

[[noreturn]] void Unsupported(std::string_view mask) {
  throw std::invalid_argument("unsupported edit mask \"" + std::string(mask) + "\"");
}

}  // namespace

// The mask "!9999999.9999999;1; " gives leading_blanks, a lead_width of 7, has_point and the input
// mask "0000000\.0000000; ".
EditMask ParseEditMask(std::string_view mask) {
  const std::size_t first = mask.find(';');
  // A missing first ';' leaves second at npos as well, so one test below covers both.
  const std::size_t second = first == std::string_view::npos ? first : mask.find(';', first + 1);
  // Literals must stay in the text: the run command reads the fixed point from it.
  if (second == std::string_view::npos || mask.substr(first + 1, second - first - 1) != "1" ||
      mask.size() != second + 2) {
    Unsupported(mask);
  }
  EditMask result;
  result.blank = QChar(static_cast<unsigned char>(mask[second + 1]));
  std::string_view positions = mask.substr(0, first);
  if (positions.starts_with('!')) {
    result.leading_blanks = true;
    positions.remove_prefix(1);
  }
  for (const char c : positions) {
    if (c == '9') {
      // QLineEdit's optional digit is '0'; its '9' demands one.
      result.input_mask += QLatin1Char('0');
      if (!result.has_point) {
        ++result.lead_width;
      }
    } else if (c == '.' && !result.has_point) {
      result.input_mask += QLatin1String("\\.");
      result.has_point = true;
    } else {
      // A second point ends up here too, as does any character other than '9'.
      Unsupported(mask);
    }
  }
  if (result.input_mask.isEmpty()) {
    Unsupported(mask);
  }
  result.input_mask += QLatin1Char(';');
  result.input_mask += result.blank;
  return result;
}

// Blanks between the digits are closed up as well: with seven lead positions "1 2    ." becomes "
// 12.". A text shorter than the lead comes back unchanged.
std::string PlaceBeforePoint(const EditMask& mask, std::string_view held) {
  const auto lead = static_cast<std::size_t>(mask.lead_width);
  if (!mask.has_point || held.size() < lead) {
    return std::string(held);
  }
  const auto blank = static_cast<char>(mask.blank.unicode());
  std::string typed;
  for (const char c : held.substr(0, lead)) {
    if (c != blank) {
      typed += c;
    }
  }
  return std::string(lead - typed.size(), blank) + typed + std::string(held.substr(lead));
}

// With 7 positions on each side, "12.5", ".5" and "5." fit, while "." has no digit and fails. In
// "1.2.3" the second point lands in the fraction and fails the digit test. For a mask without a
// point the whole text counts as the whole part, so "1.5" fails the same way.
bool FitsField(const EditMask& mask, std::string_view text) {
  const std::size_t point = mask.has_point ? text.find('.') : std::string_view::npos;
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto positions = static_cast<std::size_t>(mask.input_mask.count(QLatin1Char('0')));
  const auto lead = static_cast<std::size_t>(mask.lead_width);
  return whole.size() + fraction.size() > 0 && whole.size() <= lead &&
         fraction.size() <= positions - lead && std::all_of(whole.begin(), whole.end(), is_digit) &&
         std::all_of(fraction.begin(), fraction.end(), is_digit);
}

MaskEdit::MaskEdit(std::string_view mask, QWidget* parent)
    : QLineEdit(parent), mask_(ParseEditMask(mask)) {
  setInputMask(mask_.input_mask);
}

std::string MaskEdit::EditText() const {
  // text() would drop the blanks, inner ones included, and so hide "1 2" from the conversion.
  return displayText().toStdString();
}

void MaskEdit::SetEditText(std::string_view text) {
  QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // With five lead positions "100" gets 2 blanks; with seven, "12.5" gets 5, counted up to its
  // point. A whole part that already fills the lead is not padded.
  if (mask_.leading_blanks) {
    const qsizetype point = mask_.has_point ? value.indexOf(QLatin1Char('.')) : -1;
    const qsizetype head = point < 0 ? value.size() : point;
    if (head < mask_.lead_width) {
      value.insert(0, QString(mask_.lead_width - head, mask_.blank));
    }
  }
  setText(value);
}

void MaskEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  // A mouse click is not among these reasons, so the cursor stays where the click put it.
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    selectAll();
  }
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  // The mask alone would jump over the point and leave the digits where the cursor put them.
  if (mask_.has_point && event->text() == QLatin1String(".") && !hasSelectedText() &&
      cursorPosition() <= mask_.lead_width) {
    setText(QString::fromStdString(PlaceBeforePoint(mask_, EditText())));
    // With a lead of 7 this is position 8, the first one after the point.
    setCursorPosition(mask_.lead_width + 1);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

std::unique_ptr<QMenu> MaskEdit::ContextMenu() {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // The standard actions carry no names; their texts are QLineEdit's own translations.
  const QString paste_text = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    // Compared as a prefix, since Qt may append the shortcut to the action's text.
    if (action->text().startsWith(paste_text)) {
      // Left connected, the standard paste would run in addition to Paste.
      disconnect(action, &QAction::triggered, nullptr, nullptr);
      connect(action, &QAction::triggered, this, &MaskEdit::Paste);
    }
  }
  return menu;
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The temporary pointer keeps the menu alive until exec returns, then deletes it.
  ContextMenu()->exec(event->globalPos());
}

// A wholly selected field counts as cleared, as it is after entry by Tab; otherwise nothing but
// blanks and the point may be left.
bool MaskEdit::Cleared() const {
  const QString held = displayText();
  return (selectionStart() == 0 && selectionLength() == held.size()) ||
         std::all_of(held.begin(), held.end(),
                     [this](QChar c) { return c == mask_.blank || c == QLatin1Char('.'); });
}

void MaskEdit::Paste() {
  const std::string text = QGuiApplication::clipboard()->text().trimmed().toStdString();
  if (Cleared() && FitsField(mask_, text)) {
    SetEditText(text);
    // The cursor goes behind the last character that is not a blank: "12.5" is held as "     12.5
    // ", so it lands at 9.
    setCursorPosition(static_cast<int>(EditText().find_last_not_of(mask_.blank.toLatin1()) + 1));
    return;
  }
  // Anything else goes in at the cursor under QLineEdit's own mask rules.
  paste();
}

}  // namespace quilix::gui
