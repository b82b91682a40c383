#pragma once
// A captioned group of radio buttons whose choice is an item index, -1 for none, as the
// editor's pages store their codes. Setting the index in code fires no click.

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

class TSap10RadioGroup : public QGroupBox {
public:
  TSap10RadioGroup(const QString &Caption, const QStringList &Items, QWidget *Parent,
                   int Columns = 1)
      : QGroupBox(Caption, Parent), Buttons(new QButtonGroup(this)) {
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(8);
    const int rows = (int(Items.size()) + Columns - 1) / Columns;
    for (int i = 0; i < Items.size(); ++i) {
      auto *b = new QRadioButton(Items.at(i), this);
      Buttons->addButton(b, i);
      grid->addWidget(b, i % rows, i / rows);
    }
  }

  int ItemIndex() const { return Buttons->checkedId(); }
  void SetItemIndex(int Index) {
    if (QAbstractButton *b = Buttons->button(Index)) {
      b->setChecked(true);
      return;
    }
    Buttons->setExclusive(false);
    for (QAbstractButton *b : Buttons->buttons())
      b->setChecked(false);
    Buttons->setExclusive(true);
  }
  QRadioButton *Item(int Index) const {
    return qobject_cast<QRadioButton *>(Buttons->button(Index));
  }
  // Clicks the item as a user does (its handlers run).
  void ClickItem(int Index) {
    if (QAbstractButton *b = Buttons->button(Index))
      b->click();
  }

  QButtonGroup *Buttons;
};
