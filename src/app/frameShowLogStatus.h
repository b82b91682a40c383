#pragma once
// A small panel for the main window that appears when a warning, an error or an exception has
// just been written to the event log, so that background failures do not go unnoticed.

#include "uLogEvent.h"

#include <QFrame>

class QLabel;
class QMenu;

class TframeShowLogStatus : public QFrame {
  Q_OBJECT
public:
  explicit TframeShowLogStatus(QWidget *parent = nullptr);
  ~TframeShowLogStatus() override;

  TQEL_EventLogType Current_EventLogType() const { return FCurrent_EventLogType; }
  QLabel *pnlStatus() const { return FpnlStatus; }
  QMenu *PopupMenu() const { return FPopupMenu; }
  // The pop-up menu's "Hide".
  void HideClick();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void EventLogMessageSaved(TQEL_EventLogType Type);
  void SetPanelColour(const QColor &Colour);

  QLabel *FpnlStatus;
  QMenu *FPopupMenu;
  TQEL_EventLogType FCurrent_EventLogType = eltInformation;
  int FEventLogMessageSavedID = 0;
};
