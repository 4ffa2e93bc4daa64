#include "app/mask_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QValidator>
#include <algorithm>
#include <stdexcept>

namespace quilix::gui {

namespace {

[[noreturn]] void Unsupported(std::string_view mask) {
  throw std::invalid_argument("unsupported edit mask \"" + std::string(mask) + "\"");
}

// Admits only the text the field's number shows, so that nothing edits the widget's text
// behind the number's back (a drop, an undo, an editing key this class does not handle).
class ShownNumberOnly : public QValidator {
 public:
  ShownNumberOnly(const MaskedNumber& number, QObject* parent)
      : QValidator(parent), number_(number) {}
  State validate(QString& input, int& /*position*/) const override {
    return input == QString::fromStdString(number_.Text()) ? Acceptable : Invalid;
  }

 private:
  const MaskedNumber& number_;
};

}  // namespace

EditMask ParseEditMask(std::string_view mask) {
  const std::size_t first = mask.find(';');
  const std::size_t second = first == std::string_view::npos ? first : mask.find(';', first + 1);
  // Literals must stay in the text: the run command reads the fixed point from it. The number
  // is right-justified before the point, which '!' asks for.
  if (second == std::string_view::npos || mask.substr(first + 1, second - first - 1) != "1" ||
      mask.size() != second + 2 || !mask.starts_with('!')) {
    Unsupported(mask);
  }
  EditMask result;
  result.blank = mask[second + 1];
  for (const char c : mask.substr(1, first - 1)) {
    if (c == '9') {
      ++(result.has_point ? result.fraction_digits : result.whole_digits);
    } else if (c == '.' && !result.has_point) {
      result.has_point = true;
    } else {
      Unsupported(mask);
    }
  }
  if (result.whole_digits + result.fraction_digits == 0) {
    Unsupported(mask);
  }
  return result;
}

MaskEdit::MaskEdit(std::string_view mask, QWidget* parent)
    : QLineEdit(parent),
      mask_(ParseEditMask(mask)),
      number_(mask_.whole_digits, mask_.fraction_digits, mask_.has_point, mask_.blank) {
  setValidator(new ShownNumberOnly(number_, this));
  setMaxLength(static_cast<int>(number_.Text().size()));
  // A drop would land between the positions the number keeps; pasting does what it means.
  setAcceptDrops(false);
  connect(this, &QLineEdit::cursorPositionChanged, this, &MaskEdit::KeepCursorOnTheDigits);
  ShowAtTheEnd();
}

std::string MaskEdit::EditText() const {
  return number_.Text();
}

void MaskEdit::SetEditText(std::string_view text) {
  if (!number_.Set(text)) {
    throw std::invalid_argument("\"" + std::string(text) + "\" does not fit the field");
  }
  ShowAtTheEnd();
}

std::pair<std::size_t, std::size_t> MaskEdit::Selected() const {
  if (!hasSelectedText()) {
    const std::size_t at = number_.PositionAt(cursorPosition());
    return {at, at};
  }
  const int start = selectionStart();
  return {number_.PositionAt(start), number_.PositionAt(start + selectionLength())};
}

void MaskEdit::Show(std::size_t position) {
  setText(QString::fromStdString(number_.Text()));
  setCursorPosition(number_.Column(position));
}

void MaskEdit::ShowAtTheEnd() {
  // Where End puts it: after the last digit, or before the point of a field without digits.
  Show(number_.PositionAt(maxLength()));
}

void MaskEdit::Refuse() {
  QApplication::beep();
  emit Refused();
}

void MaskEdit::Type(std::string_view keys) {
  const auto [begin, end] = Selected();
  if (const std::optional<std::size_t> at = number_.Type(begin, end, keys)) {
    Show(*at);
  } else {
    Refuse();
  }
}

void MaskEdit::Copy() {
  const auto [begin, end] = Selected();
  if (begin != end) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(number_.Shown(begin, end)));
  }
}

void MaskEdit::Cut() {
  Copy();
  EraseSelection();
}

void MaskEdit::EraseSelection() {
  const auto [begin, end] = Selected();
  Show(number_.Erase(begin, end));
}

void MaskEdit::Paste() {
  // Blanks and line ends around a copied number are not part of it.
  Type(QGuiApplication::clipboard()->text().trimmed().toStdString());
}

void MaskEdit::KeepCursorOnTheDigits() {
  if (hasSelectedText()) {
    return;
  }
  const int column = number_.Column(number_.PositionAt(cursorPosition()));
  if (column != cursorPosition()) {
    setCursorPosition(column);
  }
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
  const auto [begin, end] = Selected();
  const bool selection = begin != end;
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (event->matches(QKeySequence::Paste)) {
    Paste();
  } else if (event->matches(QKeySequence::Cut)) {
    Cut();
  } else if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
    Show(number_.Erase(0, end));
  } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
    Show(number_.Erase(begin, number_.Length()));
  } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
    Show(number_.Erase(0, number_.Length()));
  } else if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
    Show(selection ? number_.Erase(begin, end) : number_.Backspace(begin));
  } else if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    Show(selection ? number_.Erase(begin, end) : number_.Delete(begin));
  } else if (!event->text().isEmpty() && event->text().front().isPrint() &&
             modifiers == Qt::NoModifier) {
    Type(event->text().toStdString());
  } else {
    // Moving, selecting, and the keys a field leaves to the window.
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) {
    Type(event->commitString().toStdString());
  }
  event->accept();
}

std::unique_ptr<QMenu> MaskEdit::ContextMenu() {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // The standard actions carry no names; their texts are QLineEdit's own translations.
  const std::pair<QString, void (MaskEdit::*)()> routes[] = {
      {QLineEdit::tr("Cu&t"), &MaskEdit::Cut},
      {QLineEdit::tr("&Copy"), &MaskEdit::Copy},
      {QLineEdit::tr("&Paste"), &MaskEdit::Paste},
      {QLineEdit::tr("Delete"), &MaskEdit::EraseSelection},
  };
  for (QAction* action : menu->actions()) {
    for (const auto& [text, route] : routes) {
      if (action->text().startsWith(text)) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, route);
      }
    }
  }
  return menu;
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The temporary pointer keeps the menu alive until exec returns, then deletes it.
  ContextMenu()->exec(event->globalPos());
}

}  // namespace quilix::gui
