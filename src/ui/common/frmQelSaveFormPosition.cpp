/*
 * Restores a dialog's size, place and window state from the ini file before it first appears, and
 * writes them back when the dialog is destroyed. setVisible loads the stored values unless
 * LoadPosition has already succeeded, then, once the frame exists, shifts a normal top-level
 * window onto the remembered monitor. Hiding or closing just notes the monitor in FSavedMonitor
 * for the next showing; the file is written by SavePosition, which the destructor calls. Loading
 * and saving build their keys from the same prefix and suffixes, so these must change together.
 */
#include "frmQelSaveFormPosition.h"

#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uQelFilenames.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>
#include <stdexcept>

namespace {

const QString kSAP2 = QStringLiteral("SAP_2");

// Minimised is tested first, so a window that is both minimised and maximised is stored as 1.
int StateNumber(Qt::WindowStates state) {
  if (state & Qt::WindowMinimized)
    return 1;
  if (state & Qt::WindowMaximized)
    return 2;
  return 0;
}

} // namespace

TfrmQelsaveposition::TfrmQelsaveposition(QWidget *owner, const QString &PositionName)
    : QDialog(owner), FRegistryPositionName(PositionName) {}

TfrmQelsaveposition::~TfrmQelsaveposition() {
  // A destructor must not throw: a failed save only costs the remembered position.
  try {
    SavePosition();
  } catch (const std::exception &e) {
    qWarning().noquote() << QString::fromUtf8(e.what());
  }
}

void TfrmQelsaveposition::CheckPositionName() const {
  if (FRegistryPositionName.isEmpty())
    throw std::runtime_error(
        Format(QStringLiteral("Set FRegistryPositionName in %s"), metaObject()->className())
            .toStdString());
}

int TfrmQelsaveposition::CurrentMonitor() const {
  const int n = QGuiApplication::screens().indexOf(screen());
  return n < 0 ? 0 : n;
}

void TfrmQelsaveposition::MakeFullyVisibleOn(int Monitor) {
  const QList<QScreen *> screens = QGuiApplication::screens();
  QScreen *target = Monitor >= 0 && Monitor < screens.size() ? screens.at(Monitor)
                                                             : QGuiApplication::primaryScreen();
  if (!target)
    return;
  const QRect area = target->availableGeometry();
  const QRect frame = frameGeometry();
  // QRect::right() is x + width - 1, hence the + 1 below: a frame 800 wide at x = 1500 on an area
  // from 0 to 1919 ends at 2299 and moves to 1919 - 800 + 1 = 1120.
  int x = frame.x(), y = frame.y();
  if (frame.right() > area.right())
    x = area.right() - frame.width() + 1;
  if (frame.bottom() > area.bottom())
    y = area.bottom() - frame.height() + 1;
  // Applied last, so a frame larger than the area keeps its top left corner on the screen and
  // overhangs at the right or bottom.
  x = qMax(x, area.left());
  y = qMax(y, area.top());
  move(x, y);
}

void TfrmQelsaveposition::LoadPosition() {
  CheckPositionName();
  const QString &p = FRegistryPositionName;
  // Back to normal first, so that the resize and move below set the normal geometry and not that
  // of a maximised window.
  setWindowState(Qt::WindowNoState);
  const TMemIniFile ini(TQelFilenames::IniFileName());
  FHasSavedPosition = ini.ValueExists(kSAP2, p + QStringLiteral("Width"));
  FSavedMonitor = ini.ReadInteger(kSAP2, p + QStringLiteral("Monitor"), 0);
  // The size is the client area's: window decorations are not known before the first showing,
  // and a size that included them would grow at every round trip.
  const int width = ini.ReadInteger(kSAP2, p + QStringLiteral("Width"), this->width());
  const int height = ini.ReadInteger(kSAP2, p + QStringLiteral("Height"), this->height());
  const int left = ini.ReadInteger(kSAP2, p + QStringLiteral("Left"), x());
  const int top = ini.ReadInteger(kSAP2, p + QStringLiteral("Top"), y());
  resize(qMax(1, width), qMax(1, height));
  move(left, top);
  const int state = ini.ReadInteger(kSAP2, p + QStringLiteral("FormState"), 0);
  if (state == 1)
    setWindowState(Qt::WindowMinimized);
  else if (state == 2)
    setWindowState(Qt::WindowMaximized);
  FHasLoaded = true;
}

void TfrmQelsaveposition::SavePosition() {
  CheckPositionName();
  const QString &p = FRegistryPositionName;
  const int state = StateNumber(windowState());
  // A maximised or minimised window keeps its normal place for the next normal showing.
  QRect place(pos(), size());
  // normalGeometry() leaves out the frame but move() counts it, so the frame's offset is taken
  // off: a normal client corner at (108, 131) with a frame offset of (8, 31) is stored as (100,
  // 100).
  if (state != 0 && normalGeometry().isValid())
    place =
        QRect(normalGeometry().topLeft() - (geometry().topLeft() - pos()), normalGeometry().size());
  TMemIniFile ini(TQelFilenames::IniFileName());
  ini.WriteInteger(kSAP2, p + QStringLiteral("Width"), place.width());
  ini.WriteInteger(kSAP2, p + QStringLiteral("Height"), place.height());
  ini.WriteInteger(kSAP2, p + QStringLiteral("Left"), place.x());
  ini.WriteInteger(kSAP2, p + QStringLiteral("Top"), place.y());
  ini.WriteInteger(kSAP2, p + QStringLiteral("FormState"), state);
  ini.WriteInteger(kSAP2, p + QStringLiteral("Monitor"), CurrentMonitor());
  ini.UpdateFile();
  FHasSavedPosition = true;
}

void TfrmQelsaveposition::setVisible(bool visible) {
  // Read before QDialog::setVisible changes the answer; a repeated show of a visible window
  // neither loads nor moves it.
  const bool showing = visible && !isVisible();
  if (showing && !FHasLoaded) {
    try {
      // When this throws, FHasLoaded stays false: the window is still shown, and the next showing
      // tries again.
      LoadPosition();
    } catch (const std::exception &e) {
      qWarning().noquote() << QString::fromUtf8(e.what());
    }
  } else if (!visible && isVisible()) {
    FSavedMonitor = CurrentMonitor();
  }
  QDialog::setVisible(visible);
  // Once shown the decorations are known, so the whole frame can be put on the monitor. A
  // window shown inside another one stays where its parent puts it.
  if (showing && isWindow() && windowState() == Qt::WindowNoState)
    MakeFullyVisibleOn(FSavedMonitor);
}

void TfrmQelsaveposition::closeEvent(QCloseEvent *event) {
  FSavedMonitor = CurrentMonitor();
  QDialog::closeEvent(event);
}
