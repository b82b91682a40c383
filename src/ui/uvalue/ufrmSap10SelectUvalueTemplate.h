#pragma once
// "Select U-value Template": picks a construction from the U-value template files (".QTF"
// project files of the user data folder, read only for their constructions) and adds a copy of
// it to the project under a new, unique name. The dialog closes with OK only once the copy is in
// the project and the project is marked changed; a cancelled name or an unreadable template
// leaves the project as it was and the dialog open.

#include "frmQelBase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TUvalueAndSAPProject;

class TfrmSap10SelectUvalueTemplate : public TfrmQelBase {
  Q_OBJECT

public:
  // Reads every template entry and lists the makers.
  TfrmSap10SelectUvalueTemplate(QWidget *parent, TUvalueAndSAPProject &Project);

  // "|element|display name|file|index|maker|kind" per construction or dwelling of the files.
  const QStringList &AllTemplates() const { return FAllTemplates; }
  // The entry of the chosen template; empty when none is chosen.
  QString ChosenTemplate() const;
  // Name of the construction the dialog added; empty until then.
  const QString &AddedConstructionName() const { return FAddedConstructionName; }

  QComboBox *UvalueTemplatesMakersCB = nullptr; // item data: the maker's text as in the entries
  QComboBox *UvalueTemplatesCB = nullptr;       // item data: the entry
  QLabel *DisclaimerST1 = nullptr;
  QLabel *DisclaimerST2 = nullptr;
  QCheckBox *chkAgree = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;

private:
  void UvalueTemplatesMakersCBChange();
  void UpdateOKButton();
  void btnOKClick();
  // The name for the new construction; false when the user cancels.
  bool AskDescription(const QString &KindText, QString &Answer);
  // False, after telling the user, when the file or the construction in it cannot be read.
  bool AddTemplateConstruction(const QString &FileName, int Index, const QString &Name);

  TUvalueAndSAPProject &FProject;
  QStringList FAllTemplates;
  QString FAddedConstructionName;
  bool FFilling = false;
};

// The main window's "Import From U-value Template": true when a construction was added.
bool ImportFromUvalueTemplate(QWidget *Parent, TUvalueAndSAPProject &Project);
