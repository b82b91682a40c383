#pragma once
// A layout that places its items left to right and starts a new row when the next one does not
// fit, so a row of buttons never hides any of them behind an overflow menu.

#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
public:
  explicit TFlowLayout(QWidget *parent = nullptr, int hSpacing = 4, int vSpacing = 2);
  ~TFlowLayout() override;

  void addItem(QLayoutItem *item) override;
  int count() const override { return int(FItems.size()); }
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
  QSize minimumSize() const override;
  QSize sizeHint() const override { return minimumSize(); }
  void setGeometry(const QRect &rect) override;

private:
  int Arrange(const QRect &rect, bool apply) const; // the height the rows take

  QList<QLayoutItem *> FItems;
  int FHSpacing;
  int FVSpacing;
};
