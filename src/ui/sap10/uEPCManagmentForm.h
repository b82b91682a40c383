#pragma once
// "EPC Request Management": the lodgement records of the local EPC database of the current
// selection, newest first, with a coloured status. The user views the scheme's reply of a
// record ("Lodgement Return Values"), copies its report reference number, opens the final
// certificate on the government register (hosts [Hosts] EpcRegisterSearch and
// EpcRegisterIntegration of the main ini), extracts the lodged XML, deletes records and compacts
// the database.
//
// The form holds no records: every refill reads the file again. Every action on the selected
// record reads the id cell of the current row, and does nothing when that is no number or names
// no record (the empty row of an empty list).

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;
class TQelSingle;

class TLodgementReturnDlg : public QDialog {
  Q_OBJECT
public:
  explicit TLodgementReturnDlg(QWidget *Parent = nullptr);
  void Button1Click();

  QLabel *RetValueST = nullptr;
  QPlainTextEdit *ReturnXMLMemo = nullptr;
  QPushButton *Button1 = nullptr;
  QPushButton *OKBtn = nullptr;
};

// The fill colour of a status cell.
QColor EpcStatusColour(int Status);

class TEPCManagmentForm : public QDialog {
  Q_OBJECT
public:
  explicit TEPCManagmentForm(QWidget *Parent = nullptr);
  ~TEPCManagmentForm() override;

  void FormShow();
  void RefillList();
  void SubmisionsSGClick();
  void ViewReturnedValueClick();
  void GetRRNBTClick();
  void OpenFinalCertificateBTClick();
  void MakeXMLBTClick();
  void DeleteRecordBTClick();
  void DeleteSelectedRecordsBTClick();
  void CompactDBBTClick();

  const QString &DatabaseNameToUse() const { return FDatabaseNameToUse; }
  const QString &TempDatabaseNameToUse() const { return FTempDatabaseNameToUse; }
  TLodgementReturnDlg *LodgementReturnDlg() const { return FLodgementReturnDlg; }
  // The refill's progress bar (kept after the refill for its last maximum).
  QProgressBar *RefillProgress() const { return FRefillProgress; }
  // The file the last "Make XML" wrote.
  const QString &LastXmlFile() const { return FLastXmlFile; }

  QTableWidget *SubmisionsSG = nullptr;
  QLabel *QDPFileNameST = nullptr;
  QLabel *DwellingDescriptionST = nullptr;
  QLabel *DatabaseLocationST = nullptr;
  QWidget *pnlTop = nullptr;
  QLabel *lblEndpoint = nullptr;
  QPushButton *RefreshListBT = nullptr;
  QPushButton *ViewReturnedValue = nullptr;
  QPushButton *GetRRNBT = nullptr;
  QPushButton *OpenFinalCertificateBT = nullptr;
  QPushButton *MakeXMLBT = nullptr;
  QPushButton *DeleteRecordBT = nullptr;
  QPushButton *DeleteSelectedRecordsBT = nullptr;
  QPushButton *CompactDBBT = nullptr;
  QPushButton *OKBtn = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  // The EPC_ID of the current row; false when the id cell is no number.
  bool SelectedId(int &Id) const;
  std::vector<int> SelectedIds() const;

  TQelSingle *FQelSingle = nullptr;                   // counted reference
  TLodgementReturnDlg *FLodgementReturnDlg = nullptr; // owned by the form
  QString FDatabaseNameToUse;
  QString FTempDatabaseNameToUse;
  QWidget *FRefillWindow = nullptr;
  QLabel *FRefillMessage = nullptr;
  QProgressBar *FRefillProgress = nullptr;
  QString FLastXmlFile;
};
