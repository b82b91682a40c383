#pragma once
// The start-up splash: a picture and the lines of progress sent as TSplashMessage.

#include <QStringList>
#include <QWidget>

class QLabel;

class TfrmSplashSAP10 : public QWidget {
  Q_OBJECT
public:
  explicit TfrmSplashSAP10(QWidget *centreOn = nullptr);
  ~TfrmSplashSAP10() override;

  const QStringList &ProgressLines() const { return FLines; }
  QString LabelText() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void SAP10SplashMessageListener(const QString &text);

  QLabel *FLabel;
  QStringList FLines;
  int FSplashMessageID = 0;
};
