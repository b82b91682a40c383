#pragma once
// "EPC Lodgement SAP10": the modal form that lodges the current SAP 10 dwelling's EPC. When
// shown it lists every reason that forbids a lodgement in red; with none it offers "Lodge",
// which runs the lodgement sequence (uEpcLodgement.h) and writes each step into the progress
// log. The banner says whether the lodgement is live, development or training.
//
// Lodged() is true only when the scheme accepted the upload; the form then closes with OK and
// the opener shows the EPC manager. Any other outcome leaves the form open with its log.

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TAnomaliesSingle;
class TQelSingle;
class TSAP_10_Dwelling;
struct TEpcLodgementContext;

class TfrmLodge_EPC_SAP10 : public QDialog {
  Q_OBJECT
public:
  TfrmLodge_EPC_SAP10(QWidget *Owner, const QString &aCalcXML);
  ~TfrmLodge_EPC_SAP10() override;

  bool Lodged() const { return FLodged; }
  const QString &CalcXml() const { return FCalcXml; }

  void FormShow();
  void btnLodgeClick();
  void AddProgress(const QString &Title, const QString &Text);
  void AddError(const QString &Text);
  void CheckOnShow();

  QWidget *pnlTop = nullptr;
  QLabel *lblEndpoint = nullptr;
  QPlainTextEdit *MemProgress = nullptr;
  QPlainTextEdit *memErrors = nullptr;
  QPushButton *btnLodge = nullptr;
  QPushButton *Button1 = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  TEpcLodgementContext Context();

  TSAP_10_Dwelling *FCurrentDwelling = nullptr; // the current SAP 10 dwelling; not owned
  TAnomaliesSingle *FAnomaliesSingle = nullptr; // counted reference
  QString FCalcXml;
  TQelSingle *FQelSingle = nullptr; // counted reference
  QString FLastTitle;
  bool FLodged = false;
};
