#pragma once
// "Region Warning": what a region other than the United Kingdom in the computer's regional
// settings may do to dates and U-value calculations.

#include <QDialog>
#include <QString>

class QLabel;

class TfrmRegionWarning : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRegionWarning(const QString &Region, QWidget *parent = nullptr);

  QLabel *lblRegion = nullptr;
  QLabel *lblWarning = nullptr;
  QLabel *lblRecommended = nullptr;

private:
  QString FRegion;
};
