#include "app/mask_edit.h"

#include <stdexcept>

namespace quilix::gui {

namespace {

[[noreturn]] void Unsupported(std::string_view mask) {
  throw std::invalid_argument("unsupported edit mask \"" + std::string(mask) + "\"");
}

}  // namespace

EditMask ParseEditMask(std::string_view mask) {
  const std::size_t first = mask.find(';');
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
  if (mask_.leading_blanks) {
    const qsizetype point = mask_.has_point ? value.indexOf(QLatin1Char('.')) : -1;
    const qsizetype head = point < 0 ? value.size() : point;
    if (head < mask_.lead_width) {
      value.insert(0, QString(mask_.lead_width - head, mask_.blank));
    }
  }
  setText(value);
}

}  // namespace quilix::gui
