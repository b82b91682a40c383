#pragma once
// "Manage environmental pre-sets": the user's own building locations and internal design
// conditions, added, edited and deleted through the entry editor "Edit pre-set", and kept in
// "UserDefinedEnvironmentalConditions.txt" once the dialog closes after a change. Both dialogs
// are shared instances kept for the rest of the run.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TEditEnvironmentalConditionDlg : public QDialog {
  Q_OBJECT

public:
  explicit TEditEnvironmentalConditionDlg(QWidget *parent = nullptr);
  static TEditEnvironmentalConditionDlg &Shared();

  // Empty cells, no kind, empty name, no climate; Region selected (none when not 0..6).
  void PrepareNew(int Region);
  // The pre-set of Kind named Name without risk offset, values as "%0.1f".
  void FillFromPreset(const QString &Kind, const QString &Name);

  // "0" internal, "1" external, empty when neither is chosen.
  QString Kind() const;
  // -1 when none is chosen.
  int Climate() const;
  int Region() const;
  // The 24 cells as typed: January temperature, January humidity, February temperature, ...
  QStringList Cells() const;

  // The checks of closing with OK, in order; false (after the message) keeps the dialog open.
  bool Validate();
  void done(int result) override;

  QLineEdit *NameEC = nullptr;
  QRadioButton *InternalRB = nullptr; // "Condition"
  QRadioButton *ExternalRB = nullptr;
  QRadioButton *MaritimeRB = nullptr; // "Climate"
  QRadioButton *ContinentalRB = nullptr;
  QComboBox *RegionCB = nullptr;       // items' data "%d|%s", shown as the names
  QTableWidget *ConditionSG = nullptr; // "°C", "%RH"; a row per month
};

class TEditEnvironmentalConditionsDlg : public QDialog {
  Q_OBJECT

public:
  explicit TEditEnvironmentalConditionsDlg(QWidget *parent = nullptr);
  static TEditEnvironmentalConditionsDlg &Shared();

  // The user's pre-sets in list order under the headings "Internal" and "External"; each
  // item's data is the kind and the name joined by "|" ("-1|Internal" for a heading).
  void FillList();
  void NewBTClick();
  void EditBTClick();
  void DeleteBTClick();

  // Saves the user file when anything has changed since the dialog was created.
  void done(int result) override;

  bool ChangesMade = false;
  QListWidget *ConditionsLB = nullptr;
  QPushButton *NewBT = nullptr;
  QPushButton *EditBT = nullptr;
  QPushButton *DeleteBT = nullptr;
  QPushButton *CloseBT = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  // Kind and name of the chosen pre-set; false after "Select a condition" when a heading or
  // nothing is chosen.
  bool SelectedPreset(QString &Kind, QString &Name);
  // Appends the editor's pre-set as a user line, its name made unique unless it is KeepName.
  void AddEditorLine(const QString &KeepName);
};
