// The number a masked field holds, apart from any widget: up to `whole` decimal digits before a
// fixed point, right-aligned in their positions, and up to `fraction` digits after it, left-
// aligned, or for a field without a point the whole digits alone. Blanks only pad the two ends,
// so the text the run command trims is always the number shown.
//
// Edits work on positions in the digits and the point the person sees (0 before the first
// character, Length() after the last), never on the padding: typing inserts, Backspace and
// Delete erase one digit, stepping over the point, and the point stays where it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quilix::gui {

class MaskedNumber {
 public:
  // A field of `whole` digits before the point and `fraction` after it (0 and no point for an
  // integer field), shown with `blank` in the unfilled positions.
  MaskedNumber(int whole, int fraction, bool has_point, char blank);

  // Every position, padding and point included: "  100", "      3.75     ".
  std::string Text() const;
  // The digits and the point alone: "100", "3.75", ".".
  std::string Shown() const { return Shown(0, Length()); }
  std::string Shown(std::size_t begin, std::size_t end) const;
  std::size_t Length() const;

  // Where in Text() a position stands, and the position nearest a column of Text() (in a
  // field without digits, before the point for every column but the one right after it).
  int Column(std::size_t position) const;
  std::size_t PositionAt(int column) const;

  // Replaces [begin, end) by `keys`, typed one at a time: a digit is inserted where it fits, a
  // point steps over the field's point from just before it (and does nothing just after it).
  // Anything else, or a digit with no room on its side, refuses the whole edit and leaves the
  // number as it was. Returns the position after the edit, or nothing when refused.
  std::optional<std::size_t> Type(std::size_t begin, std::size_t end, std::string_view keys);
  // Erases the digits of [begin, end), keeping the point; returns the position after.
  std::size_t Erase(std::size_t begin, std::size_t end);
  // Erases the digit before `position`, the one before the point when `position` is just after
  // it; with no digit there, the cursor only steps back over the point. Returns the position
  // after.
  std::size_t Backspace(std::size_t position);
  // Erases the digit after `position`, the one after the point when `position` is just before
  // it; with none, changes nothing. Returns the position after.
  std::size_t Delete(std::size_t position);

  // Takes a number as a text of the field or as digits: blanks around it are dropped, and the
  // rest must be digits that fit, with the field's point (or none, for nothing after it).
  // Returns false, keeping the number, for anything else.
  bool Set(std::string_view text);

 private:
  std::size_t Point() const { return whole_.size(); }
  bool InWhole(std::size_t position) const { return !has_point_ || position <= Point(); }

  int whole_width_;
  int fraction_width_;
  bool has_point_;
  char blank_;
  std::string whole_;
  std::string fraction_;
};

}  // namespace quilix::gui
