#pragma once
// Base of the windows that come back where the user left them: size, position, state and
// monitor are kept in section "SAP_2" of the main ini file under a per-window key prefix.

#include <QDialog>

class TfrmQelsaveposition : public QDialog {
  Q_OBJECT
public:
  // PositionName is the key prefix; derived windows pass their creator's name or their default.
  TfrmQelsaveposition(QWidget *owner, const QString &PositionName);
  ~TfrmQelsaveposition() override;

  void setVisible(bool visible) override;

  // Applies the stored size, place and state (the monitor is applied once shown); raises
  // std::runtime_error "Set FRegistryPositionName in %s" without a prefix.
  void LoadPosition();
  // Stores the position and saves the ini file; raises as LoadPosition, and EIniFileException
  // when the ini file cannot be written.
  void SavePosition();

  const QString &RegistryPositionName() const { return FRegistryPositionName; }
  bool HasSavedPosition() const { return FHasSavedPosition; }
  bool HasLoaded() const { return FHasLoaded; }
  int SavedMonitor() const { return FSavedMonitor; }
  // Number of the monitor the window is on now (0 when unknown).
  int CurrentMonitor() const;

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void CheckPositionName() const;
  // Moves the window so that it lies fully on the monitor, or on the main screen when the
  // monitor is not attached.
  void MakeFullyVisibleOn(int Monitor);

  bool FHasSavedPosition = false;
  int FSavedMonitor = 0;
  bool FHasLoaded = false;
  QString FRegistryPositionName;
};
