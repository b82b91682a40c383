/*
 * Shows a frameless start-up window that collects progress lines from the message bus. The
 * constructor subscribes, each message appends its title to FLines, and the label shows the joined
 * list. The listener then processes pending events itself, so the new line appears although
 * start-up has not returned to the event loop.
 */
#include "frmSplashSAP10.h"

#include "uMessages.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

// centreOn gives the position only and does not become the parent, so it will not delete the
// splash.
TfrmSplashSAP10::TfrmSplashSAP10(QWidget *centreOn)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), FLabel(new QLabel(this)) {
  setObjectName(QStringLiteral("frmSplashSAP10"));
  setFixedSize(449, 351);
  FLabel->setObjectName(QStringLiteral("lblProgress"));
  FLabel->setWordWrap(true);
  FLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FLabel->setStyleSheet(QStringLiteral("color: white;"));
  FLabel->setGeometry(24, 150, 185, 180);
  FLabel->clear();

  // Falls back from the given window to the primary screen, then to a fixed area. In that last
  // case the centre (511, 383) less (224, 175) puts the window at (287, 208).
  const QRect area = centreOn ? centreOn->frameGeometry()
                              : (QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->availableGeometry()
                                     : QRect(0, 0, 1024, 768));
  move(area.center() - rect().center());

  FSplashMessageID = TMessageManager::DefaultManager().SubscribeToMessage<TSplashMessage>(
      [this](const TSplashMessage &m) { SAP10SplashMessageListener(m.Title()); });
}

// The handler captures this, so it must be off the bus before the object is gone.
TfrmSplashSAP10::~TfrmSplashSAP10() {
  TMessageManager::DefaultManager().Unsubscribe<TSplashMessage>(FSplashMessageID);
}

QString TfrmSplashSAP10::LabelText() const {
  return FLabel->text();
}

void TfrmSplashSAP10::SAP10SplashMessageListener(const QString &text) {
  FLines.append(text);
  FLabel->setText(FLines.join(QLatin1Char('\n')));
  // Fixing the width first makes adjustSize grow the label downwards only, with long lines wrapped
  // at 185 pixels.
  FLabel->setFixedWidth(185);
  FLabel->adjustSize();
  // Repaint now: start-up blocks the event loop between lines.
  QCoreApplication::processEvents();
}

void TfrmSplashSAP10::paintEvent(QPaintEvent *) {
  // The picture is drawn, stretched over the whole window.
  QPainter p(this);
  QLinearGradient g(rect().topLeft(), rect().bottomRight());
  g.setColorAt(0, QColor(0x2b, 0x3a, 0x4a));
  g.setColorAt(1, QColor(0x5d, 0x7b, 0x8f));
  p.fillRect(rect(), g);
  p.setPen(Qt::white);
  QFont f = font();
  f.setPointSize(22);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(24, 40, width() - 48, 60), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("QEL Vuvazavi 10"));
}
