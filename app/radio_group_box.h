// A captioned group of radio buttons addressed by item index, one item per row spread over the
// group's height. Tab enters the group on the selected item; the arrow keys move and select.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <cstdint>

class QAbstractButton;

namespace quilix::gui {

class RadioGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent);

  // -1 when no item is selected.
  std::int32_t ItemIndex() const;
  // Any index outside the items clears the selection. Emits nothing.
  void SetItemIndex(std::int32_t index);
  QAbstractButton* Item(std::int32_t index) const;

 signals:
  // The user chose an item, by mouse or keyboard.
  void Click();

 private:
  void TakeTabFocus();

  QButtonGroup buttons_;
};

}  // namespace quilix::gui
