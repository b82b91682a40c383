#pragma once
// "Energy Assessor Accreditation Details": the assessor's accreditation scheme, number and
// e-mail address, kept in the program's assessor record and the main ini file. The main window
// keeps one instance for the whole run.

#include "uAnomaliesSingle.h"
#include "uSingle.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class TEnergyAssessorAccreditationDetailsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TEnergyAssessorAccreditationDetailsDlg(QWidget *parent = nullptr);
  ~TEnergyAssessorAccreditationDetailsDlg() override;

  void CheckAnomalies();

  QComboBox *AssessorSchemeNameCB = nullptr;
  QLineEdit *AssessorAccrediationNumberEC = nullptr;
  QLineEdit *AssessorCompanyEmailEC = nullptr;
  QWidget *pnlEpcApi = nullptr;
  QLabel *lblEpcApi = nullptr;

public slots:
  // Anything but Cancel checks the number first and stores the three values when it passes.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;
  void resizeEvent(QResizeEvent *Event) override;

private:
  TSingletonRef<TAnomaliesSingle> FAnomaliesSingle;
};
