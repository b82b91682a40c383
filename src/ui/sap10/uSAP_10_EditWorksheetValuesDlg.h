#pragma once
// "SAP 10 Worksheet Values": the modal ten-page window in which every input of one SAP 10
// dwelling is entered. It works on the dwelling itself (not a copy): the pages' controls are
// filled from it when the window is shown and written back on "Apply" and on "&OK"; the list
// pages change it at once. Cancel discards only what the controls hold and was not written.
//
// A write is all or nothing: every page checks its fields (CheckFields) before any page
// writes, so a field that fails its strict reading shows its conversion error and leaves the
// dwelling, the project's changed flag and the calculation request as they were.

#include "frmQelBase.h"
#include "uMessages.h"

#include <array>

class QPushButton;
class QTabWidget;
class TAnomaliesSingle;
class TProductDatabasesSingle;
class TQelSingle;
class TSAP_10_Dwelling;
struct TSap10HeatingProductHooks;
class TSap10EditorPage;
class TSap10GeneralPage;

// Page index of the findings of a section (section - 2 for the editor's sections 2 to 11);
// -1 for a section that belongs to another dialog.
int AnomalySectionToPageIndex(TAnomalySectionType Section);

// Why "Select product..." has nothing to offer: SAP 10 products come only from the SAP 10
// product file, named with its folder, missing or without boilers and heat pumps.
QString SelectProductUnavailableText(const TProductDatabasesSingle &Databases);

class TSAP_10_EditWorksheetValuesDlg : public TfrmQelBase {
  Q_OBJECT
public:
  static constexpr int PageCount = 10;
  // The user manual's topic of a page (0: none), for the help asked on that page.
  static int PageHelpContext(int Index);

  // Refers to the dwelling; does not copy or own it.
  TSAP_10_EditWorksheetValuesDlg(QWidget *Owner, TSAP_10_Dwelling &Dwelling);
  ~TSAP_10_EditWorksheetValuesDlg() override;

  // 1: every page's controls from the dwelling. 2: every page checks its fields, then the
  // dwelling is marked for recalculation and every page writes; raises EConvertError (before
  // anything is written) when a field fails its strict reading.
  void TransferData(int Direction);
  // Validates the dwelling and shows the anomalies list beside the editor, or hides it when
  // nothing was found.
  void RefreshAnomalies();

  int PageIndex() const;
  void SetPageIndex(int Index);
  TSap10EditorPage *Page(int Index) const;
  TSap10GeneralPage *GeneralPage() const { return FGeneralPage; }
  // Puts Page (owned by the editor from now on) in place of the page at Index; the hot water
  // pages are wired again to what is there.
  void SetPage(int Index, TSap10EditorPage *Page);
  TSAP_10_Dwelling &Dwelling() const { return FSAP_10_Dwelling; }

  // Disables "Cancel": a change was made that Cancel can no longer undo.
  void DisableCancel();

  void ApplyBTClick();
  void LastBTClick();
  void NextBTClick();
  void TabbedNotebookChange();

  QTabWidget *TabbedNotebook = nullptr;
  QPushButton *LastBT = nullptr;
  QPushButton *NextBT = nullptr;
  QPushButton *ApplyBT = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

public slots:
  // OK writes back first and stays open when the write is refused; Cancel writes nothing.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FormShow();
  // Every page's CheckFields; raises for the first field that fails.
  void CheckFields();
  void AnomalyClickedMessageListener(const TAnomalyClickedMessage &Message);
  void PageChangedTheDwelling();
  void WirePages();
  // The primary heating, water heating and renewable hot water pages with each other.
  void WireHotWaterPages();
  void UnwireHotWaterPages();
  void SetNavigationButtons();
  // What a heating product chosen on the primary heating page changes on the other pages.
  TSap10HeatingProductHooks HeatingProductHooks();

  int FAnomalyClickedMessageID = 0;
  TQelSingle *FQelSingle = nullptr;                           // counted reference
  TProductDatabasesSingle *FProductDatabasesSingle = nullptr; // counted reference
  TAnomaliesSingle *FAnomaliesSingle = nullptr;               // counted reference
  TSAP_10_Dwelling &FSAP_10_Dwelling;                         // not owned
  std::array<TSap10EditorPage *, PageCount> FPages{};
  TSap10GeneralPage *FGeneralPage = nullptr;
};

// The main window's entry: opens the editor modally for the dwelling at the page and returns
// the modal result (QDialog::Accepted after "&OK").
int OpenEditWorksheet(QWidget *Parent, TSAP_10_Dwelling &Dwelling, int PageIndex);
