/*
 * Keeps a number as two digit strings, whole and fraction, and maps them to the fixed-width text
 * of a field. A column counts every character shown, padding included; a position counts only
 * digits and the point. With widths 5 and 2, "12" and "5" show as "   12.5 ", where position 3 is
 * column 6. The editing methods work in positions and, except for Set, return where the cursor
 * goes.
 */
#include "app/masked_number.h"

#include <algorithm>

namespace quilix::gui {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

MaskedNumber::MaskedNumber(int whole, int fraction, bool has_point, char blank)
    : whole_width_(whole),
      fraction_width_(has_point ? fraction : 0),
      has_point_(has_point),
      blank_(blank) {}

std::string MaskedNumber::Text() const {
  // The subtraction is unsigned and would wrap for a string longer than its width; Type and Set
  // refuse such digits, and the fraction below relies on the same rule.
  std::string text(static_cast<std::size_t>(whole_width_) - whole_.size(), blank_);
  text += whole_;
  if (has_point_) {
    text += '.';
    text += fraction_;
    text.append(static_cast<std::size_t>(fraction_width_) - fraction_.size(), blank_);
  }
  return text;
}

std::string MaskedNumber::Shown(std::size_t begin, std::size_t end) const {
  const std::string all = has_point_ ? whole_ + '.' + fraction_ : whole_;
  return all.substr(begin, end - begin);
}

std::size_t MaskedNumber::Length() const {
  return whole_.size() + (has_point_ ? 1 + fraction_.size() : 0);
}

int MaskedNumber::Column(std::size_t position) const {
  const int lead = whole_width_ - static_cast<int>(whole_.size());
  return lead + static_cast<int>(position);
}

std::size_t MaskedNumber::PositionAt(int column) const {
  const int lead = whole_width_ - static_cast<int>(whole_.size());
  // In a field without digits, only the column right after the point is after it: a click
  // further right starts the number, as typing or pasting one expects.
  const bool empty = whole_.empty() && fraction_.empty();
  // With "   12.5 " (widths 5 and 2), column 1 lies in the padding and gives position 0, while
  // column 8 passes this test and gives 4, after the last digit. In the empty field column 6 gives
  // 1 but column 8 gives 0.
  if (!has_point_ || column <= whole_width_ || (empty && column > whole_width_ + 1)) {
    return static_cast<std::size_t>(std::clamp(column - lead, 0, static_cast<int>(Point())));
  }
  const int after = std::clamp(column - whole_width_ - 1, 0, static_cast<int>(fraction_.size()));
  return Point() + 1 + static_cast<std::size_t>(after);
}

std::optional<std::size_t> MaskedNumber::Type(std::size_t begin, std::size_t end,
                                              std::string_view keys) {
  // Works on a copy, so a key refused midway also brings back the selection erased here and the
  // keys already taken.
  MaskedNumber edited = *this;
  std::size_t at = edited.Erase(begin, end);
  for (const char key : keys) {
    if (IsDigit(key)) {
      if (edited.InWhole(at)) {
        if (edited.whole_.size() >= static_cast<std::size_t>(whole_width_)) {
          return std::nullopt;
        }
        edited.whole_.insert(at, 1, key);
      } else {
        if (edited.fraction_.size() >= static_cast<std::size_t>(fraction_width_)) {
          return std::nullopt;
        }
        edited.fraction_.insert(at - edited.Point() - 1, 1, key);
      }
      ++at;
    } else if (key == '.' && has_point_ && at == edited.Point()) {
      // A typed point steps over the fixed one, so "3.4" typed into an empty field puts 3 before
      // it and 4 after it.
      ++at;
    } else if (!(key == '.' && has_point_ && at == edited.Point() + 1)) {
      // A point typed just after the fixed one is accepted without effect; anything else that is
      // not a digit refuses the whole input.
      return std::nullopt;
    }
  }
  *this = edited;
  return at;
}

std::size_t MaskedNumber::Erase(std::size_t begin, std::size_t end) {
  // Read once, before whole_ shrinks and the point moves. Erasing 1 to 6 of "123.45" takes "23"
  // and then "45", leaving "1."; the point itself stays.
  const std::size_t point = Point();
  if (begin < point) {
    whole_.erase(begin, std::min(end, point) - begin);
  }
  if (has_point_ && end > point + 1) {
    const std::size_t from = std::max(begin, point + 1) - point - 1;
    fraction_.erase(from, end - point - 1 - from);
  }
  return begin;
}

std::size_t MaskedNumber::Backspace(std::size_t position) {
  if (position == 0) {
    return position;
  }
  if (has_point_ && position == Point() + 1) {
    // Just after the point: the digit before it goes, and the cursor stays after the point;
    // with none, the cursor steps over the point.
    if (whole_.empty()) {
      return Point();
    }
    whole_.pop_back();
    // Point() is read again after the digit went: from position 3 of "12.5" the result is "1.5"
    // with the cursor at 2.
    return Point() + 1;
  }
  return Erase(position - 1, position);
}

std::size_t MaskedNumber::Delete(std::size_t position) {
  if (position >= Length()) {
    return position;
  }
  if (has_point_ && position == Point()) {
    // The point cannot be deleted, so the digit behind it goes instead: position 2 of "12.5" gives
    // "12." with the cursor unmoved.
    if (!fraction_.empty()) {
      fraction_.erase(0, 1);
    }
    return position;
  }
  Erase(position, position + 1);
  return position;
}

bool MaskedNumber::Set(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blank_);
  const std::size_t last = text.find_last_not_of(blank_);
  const std::string_view number =
      first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
  const std::size_t point = has_point_ ? number.find('.') : std::string_view::npos;
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  // Both parts are checked before either is stored, so a refusal changes nothing. A second point
  // or an inner blank fails the digit test, while text of blanks alone passes and clears the
  // number.
  if (whole.size() > static_cast<std::size_t>(whole_width_) ||
      fraction.size() > static_cast<std::size_t>(fraction_width_) ||
      !std::all_of(whole.begin(), whole.end(), IsDigit) ||
      !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
    return false;
  }
  whole_ = whole;
  fraction_ = fraction;
  return true;
}

}  // namespace quilix::gui
