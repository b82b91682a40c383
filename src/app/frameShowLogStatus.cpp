/*
 * Follows the event log through a subscription to TEventLogMessageSaved, made in the constructor
 * and dropped in the destructor. Each message passes through EventLogMessageSaved, which sets the
 * colour, text and stored type and shows the frame. A left click on the label only resets the
 * colour, while "Hide" in its context menu also resets the stored type to eltInformation.
 */
#include "frameShowLogStatus.h"

#include "uContainment.h"
#include "uMessages.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

TframeShowLogStatus::TframeShowLogStatus(QWidget *parent)
    : QFrame(parent), FpnlStatus(new QLabel(this)), FPopupMenu(new QMenu(this)) {
  setObjectName(QStringLiteral("frameShowLogStatus"));
  FpnlStatus->setObjectName(QStringLiteral("pnlStatus"));
  FpnlStatus->setAlignment(Qt::AlignCenter);
  // Without this the label would not paint the Window colour that SetPanelColour sets.
  FpnlStatus->setAutoFillBackground(true);
  FpnlStatus->setFrameShape(QFrame::Panel);
  FpnlStatus->setFrameShadow(QFrame::Raised);
  FpnlStatus->setMinimumHeight(24);
  FpnlStatus->setCursor(Qt::PointingHandCursor);
  // Sends the label's mouse and context menu events through eventFilter below.
  FpnlStatus->installEventFilter(this);
  FPopupMenu->addAction(QStringLiteral("Hide"), this,
                        Contained("HideClick", [this] { HideClick(); }));
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(FpnlStatus);
  SetPanelColour(palette().color(QPalette::Button));
  hide();
  FEventLogMessageSavedID =
      TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
          [this](const TEventLogMessageSaved &m) { EventLogMessageSaved(m.QEL_EventLogType()); });
}

TframeShowLogStatus::~TframeShowLogStatus() {
  // The subscribed lambda captures this, so it must not outlive the frame.
  TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FEventLogMessageSavedID);
}

void TframeShowLogStatus::SetPanelColour(const QColor &Colour) {
  QPalette p = FpnlStatus->palette();
  p.setColor(QPalette::Window, Colour);
  FpnlStatus->setPalette(p);
}

void TframeShowLogStatus::EventLogMessageSaved(TQEL_EventLogType Type) {
  switch (Type) {
  case eltWarning:
    SetPanelColour(palette().color(QPalette::Button));
    FpnlStatus->setText(QStringLiteral("Warning logged"));
    break;
  case eltError:
    SetPanelColour(Qt::red);
    FpnlStatus->setText(QStringLiteral("Error logged"));
    break;
  case eltException:
    SetPanelColour(Qt::red);
    FpnlStatus->setText(QStringLiteral("Exception logged"));
    break;
  default:
    // Other types leave the panel as it is, so an information entry after an error does not wipe
    // "Error logged".
    return;
  }
  FCurrent_EventLogType = Type;
  show();
}

void TframeShowLogStatus::HideClick() {
  FCurrent_EventLogType = eltInformation;
  hide();
}

bool TframeShowLogStatus::eventFilter(QObject *watched, QEvent *event) {
  if (watched == FpnlStatus) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      // Acknowledged: the colour calms down, the text stays.
      SetPanelColour(palette().color(QPalette::Button));
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      // popup returns at once, unlike exec, so the filter does not wait for the choice.
      FPopupMenu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}
