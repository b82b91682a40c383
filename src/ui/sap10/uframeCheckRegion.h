#pragma once
// The region check of the main window: names the country of the computer's regional settings
// and marks it when it is not the United Kingdom, whose date and number forms the program
// expects. A click on a marked region explains why (TfrmRegionWarning).

#include <QFrame>
#include <QString>

class QLabel;

class TframeCheckRegion : public QFrame {
  Q_OBJECT
public:
  // Region: the English country name; empty takes the one of the system's regional settings.
  explicit TframeCheckRegion(QWidget *parent = nullptr, const QString &Region = QString());

  // The English name of the country of the system's regional settings.
  static QString SystemRegionName();
  const QString &Region() const { return FRegion; }

  QLabel *pnlRegion = nullptr;

protected:
  void mouseReleaseEvent(QMouseEvent *Event) override;

private:
  QString FRegion;
};
