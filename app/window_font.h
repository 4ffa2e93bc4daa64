// The font the window's places and sizes were laid out for.
#pragma once

#include <QFont>

namespace quilix::gui {

// MS Sans Serif at 11 pixels (8 points at 96 dots per inch). Where it is missing, the system's
// sans-serif face at the same height, narrowed to about its widths so that every caption still
// fits the place laid out for it.
QFont WindowFont();

}  // namespace quilix::gui
