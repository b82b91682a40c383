#pragma once
// Every dialog through which the main window asks the user for a file or an item name. The
// program uses Qt's file dialogs and the name dialogs; tests register their own chooser so
// that no dialog ever waits for a user.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What the building-description dialog shows and returns.
struct TBuildingDescriptionRequest {
  QString Name;
  bool Is10_3 = false;
  bool NameEnabled = true;
  bool VersionEnabled = true;
  // True for a name another building of the project bears.
  std::function<bool(const QString &)> NameTaken;
};

class IMainWindowChooser {
public:
  virtual ~IMainWindowChooser() = default;
  // Filter in Qt's form ("qdp10 (*.qdp10)"); the empty text when cancelled.
  virtual QString OpenFileName(QWidget *parent, const QString &filter, const QString &defaultExt,
                               const QString &folder) = 0;
  virtual QString SaveFileName(QWidget *parent, const QString &filter, const QString &defaultExt,
                               const QString &proposedName) = 0;
  // False when cancelled; on OK the request holds the entered name and version.
  virtual bool BuildingDescription(QWidget *parent, TBuildingDescriptionRequest &request) = 0;
  virtual bool UvalueName(QWidget *parent, QString &name,
                          const std::function<bool(const QString &)> &nameTaken) = 0;
  // Index of the chosen name, -1 when cancelled.
  virtual int SelectObject(QWidget *parent, const QStringList &names) = 0;
};

// The chooser in use; never null (Qt's dialogs when none is registered).
IMainWindowChooser &MainWindowChooser();
// Registers a chooser (not owned); nullptr goes back to Qt's dialogs.
void SetMainWindowChooser(IMainWindowChooser *chooser);

// Qt's file dialogs and the program's name dialogs.
class TQtMainWindowChooser : public IMainWindowChooser {
public:
  QString OpenFileName(QWidget *parent, const QString &filter, const QString &defaultExt,
                       const QString &folder) override;
  QString SaveFileName(QWidget *parent, const QString &filter, const QString &defaultExt,
                       const QString &proposedName) override;
  bool BuildingDescription(QWidget *parent, TBuildingDescriptionRequest &request) override;
  bool UvalueName(QWidget *parent, QString &name,
                  const std::function<bool(const QString &)> &nameTaken) override;
  int SelectObject(QWidget *parent, const QStringList &names) override;
};
