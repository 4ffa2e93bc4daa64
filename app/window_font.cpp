#include "app/window_font.h"

#include <QFontInfo>
#include <QStringList>

namespace quilix::gui {

namespace {

// The common sans-serif faces run about a quarter wider than MS Sans Serif at this height.
constexpr int kSubstituteStretch = 80;

}  // namespace

QFont WindowFont() {
  const QStringList designed = {QStringLiteral("MS Sans Serif"),
                                QStringLiteral("Microsoft Sans Serif")};
  QFont font;
  font.setFamilies(designed);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  if (!designed.contains(QFontInfo(font).family(), Qt::CaseInsensitive)) {
    font.setStretch(kSubstituteStretch);
  }
  return font;
}

}  // namespace quilix::gui
