#include "app/radio_group_box.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace quilix::gui {

namespace {

// A click anywhere on the row selects the item, not only on the mark and its text.
class GroupButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 0, 4, 0);
  layout->setSpacing(0);
  for (std::int32_t i = 0; i < items.size(); ++i) {
    auto* button = new GroupButton(items[i], this);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    layout->addWidget(button);
    buttons_.addButton(button, i);
  }
  connect(&buttons_, &QButtonGroup::idClicked, this, &RadioGroupBox::Click);
  connect(&buttons_, &QButtonGroup::idToggled, this, &RadioGroupBox::TakeTabFocus);
  TakeTabFocus();
}

std::int32_t RadioGroupBox::ItemIndex() const {
  return buttons_.checkedId();
}

void RadioGroupBox::SetItemIndex(std::int32_t index) {
  if (QAbstractButton* item = buttons_.button(index)) {
    item->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its last checked button.
  buttons_.setExclusive(false);
  for (QAbstractButton* button : buttons_.buttons()) {
    button->setChecked(false);
  }
  buttons_.setExclusive(true);
  TakeTabFocus();
}

QAbstractButton* RadioGroupBox::Item(std::int32_t index) const {
  return buttons_.button(index);
}

void RadioGroupBox::TakeTabFocus() {
  // Only the selected item, or the first when none is, is a tab stop.
  const std::int32_t stop = ItemIndex() < 0 ? 0 : ItemIndex();
  for (QAbstractButton* button : buttons_.buttons()) {
    button->setFocusPolicy(buttons_.id(button) == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace quilix::gui
