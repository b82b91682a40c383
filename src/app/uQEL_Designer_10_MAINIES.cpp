// The main window's import from an IES building-simulation export.

#include "uIESImportDialogs.h"
#include "uLoadIES.h"
#include "uMainWindowChooser.h"
#include "uMainWindowSeams.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"

#include <QFileInfo>
#include <QListWidget>

namespace {

// Imports rooms from the chosen file, either as new dwellings or into an existing one. The number
// of room groups and the answer in the selection dialog decide which: mrOK adds dwellings, mrRetry
// refreshes the listed one. Both ways accept net areas only and report an import error as a plain
// message. Apart from the early returns, the command ends on the project card.
const char *const NetAreasOnly =
    "IES import can only be used with Net areas, un-check \"Only Enter gross opaque element "
    "areas\" in Project Information.";

void ShowPlain(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

} // namespace

void TQEL_DESIGNER_10_MAIN::actImportIESExecute() {
  QString file = MainWindowChooser().OpenFileName(this, QStringLiteral("QEL (*.qel)"),
                                                  QStringLiteral("qel"), QString());
  if (file.isEmpty())
    return;
  file = QFileInfo(file).absoluteFilePath();
  QStringList groups;
  try {
    groups = LoadIESRoomList(file);
  } catch (const EIESImport &e) {
    ShowPlain(e.Text());
    return;
  }
  auto *choose = findChild<TSelectBuildingToRefreshForm *>();
  if (!choose)
    choose = new TSelectBuildingToRefreshForm(this);
  // Starts as OK, so a file with several groups skips the dialog and is always imported as new
  // dwellings.
  int result = TSelectBuildingToRefreshForm::mrOK;
  // With no group or just one, the user may refresh an existing dwelling instead. The list is
  // refilled each time because the dialog is kept between imports.
  if (groups.size() <= 1) {
    choose->List()->clear();
    for (const auto &b : CurrentProject->Buildings())
      if (dynamic_cast<TSAP_10_Dwelling *>(b.get()))
        choose->List()->addItem(b->BuildingDescription);
    result = choose->exec();
  }
  if (result == TSelectBuildingToRefreshForm::mrOK) {
    // New dwellings are judged by the setting; the refresh below asks the chosen dwelling's own
    // flag instead.
    if (QelSettings().NewElementAreasAreGross) {
      ShowPlain(QString::fromLatin1(NetAreasOnly));
      return;
    }
    auto *options = findChild<TIESImportOptionsDlg *>();
    if (!options)
      options = new TIESImportOptionsDlg(this);
    if (options->exec() != QDialog::Accepted)
      return;
    const int item = options->ItemIndex();
    IESImportSettings().TargetSAPVersion = 1000;
    // Choices 0 and 2 pass through unchanged and everything else becomes 1, including -1 for no
    // selection.
    IESImportSettings().ConsolidationOption = item == 0 || item == 2 ? item : 1;
    // Comparing counts shows whether anything was added. If the third of four groups fails, the
    // loop ends there, but the first two stay and the project is still marked as changed.
    const int before = CurrentProject->BuildingCount();
    try {
      for (const QString &group : groups)
        CurrentProject->xaddIES_MITFileToProject_SAP10(file, group);
    } catch (const EIESImport &e) {
      ShowPlain(e.Text());
    }
    RebuildProjectTree();
    if (CurrentProject->BuildingCount() != before)
      MarkChanged();
  } else if (result == TSelectBuildingToRefreshForm::mrRetry && choose->List()->currentItem()) {
    // The list holds building descriptions, so the dwelling is found again by its name. The cast
    // gives null if that name belongs to no SAP 10 dwelling.
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(
        CurrentProject->FindBuilding(choose->List()->currentItem()->text()));
    if (!d)
      return;
    if (d->ElementAreasAreGross) {
      ShowPlain(QString::fromLatin1(NetAreasOnly));
      return;
    }
    try {
      TLoadIES(d).loadIESMITorXMLFile(file, QString(), true);
    } catch (const EIESImport &e) {
      ShowPlain(e.Text());
      return;
    }
    // The tree shows the refreshed dwelling's own findings.
    if (MainWindowSeams().ValidateDwelling)
      MainWindowSeams().ValidateDwelling(*d);
    ShowDwellingFindings();
    MarkChanged();
  }
  // Also reached when the selection dialog was cancelled; the returns above leave the current view
  // as it is.
  CloseSidePanel();
  ShowProjectCard();
}
