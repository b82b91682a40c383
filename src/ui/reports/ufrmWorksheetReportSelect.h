#pragma once
// "Worksheet Reports": the modal choice of the identity and the reports to print: the fourteen
// worksheet kinds and, for the batch print, the PEA, compliance and SAP input-data reports and
// whether to zip the files. The worksheets window owns the one instance and enables the boxes of
// the kinds its reply holds (CheckTabs); "Print preview" shows it in worksheets-only mode, the
// batch print in full mode.
//
// OK is enabled while any worksheet box is both enabled and checked, or any of "Compliance",
// "SAP Inputs Report" and "PEA" is checked (shown or not).
//
// Entry point for the batch print:
//   form.SetWorkSheetsOnly(false);
//   if (form.exec() != QDialog::Accepted) stop;
//   dm.PrintCombined(form.WorksheetSelection(), fileName);   // and form.chkPEA->isChecked() ...

#include "udmWorksheetPrint_Quelmark.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

class TfrmWorksheetReportSelect : public QDialog {
  Q_OBJECT

public:
  explicit TfrmWorksheetReportSelect(QWidget *Owner = nullptr);

  bool WorkSheetsOnly() const { return FWorkSheetsOnly; }
  // True hides "PEA", "Compliance", "SAP Inputs Report" and the zip box; false shows them.
  void SetWorkSheetsOnly(bool Value);

  // The box of a worksheet kind.
  QCheckBox *WorksheetCheckBox(TWorksheetType Type) const;
  // Whether the kind's box is enabled and checked.
  bool CanPrint(TWorksheetType Type) const;
  // The identity (list index: 0 none, n set n) and the kinds that can print.
  TWorksheetSelection WorksheetSelection() const;
  int IdentityIndex() const;

  void FormShow();
  void OnCheckClick();
  void SelectAll1Click();
  void Deselectall1Click();
  // The empty entry and the 20 set names, keeping the selected index.
  void FillIdentityList();

  QComboBox *CompanyDetailsArrayCB = nullptr;
  QCheckBox *chkDER = nullptr, *chkDFEE = nullptr, *chkDSHD = nullptr, *chkImproved = nullptr,
            *chkEPCCosts = nullptr, *chkImprovedEPCCosts = nullptr;
  QCheckBox *chkPEA = nullptr, *chkCompliance = nullptr;
  QCheckBox *chkISHD = nullptr, *chkTER_2 = nullptr, *chkTFEE = nullptr, *chkTER_1 = nullptr,
            *chkTER = nullptr, *chkISHD_1 = nullptr, *chkISHD_2 = nullptr, *chkRatings = nullptr;
  QCheckBox *chkSapInputsReport = nullptr;
  QCheckBox *chkZipReports = nullptr;
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  // The 17 report boxes (not the zip box).
  std::array<QCheckBox *, 17> ReportBoxes() const;

  bool FWorkSheetsOnly = false;
  std::array<QCheckBox *, WorksheetTypeCount> FKindBoxes{};
};
