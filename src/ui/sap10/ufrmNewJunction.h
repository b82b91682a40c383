#pragma once
// "Junction": one thermal-bridge junction of the Htb table: its type from the junction table,
// the source of its psi value, the psi, the length and a description. Changing the type or
// the source proposes a psi. The table dialog fills it before showing it and reads it after OK.

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

class TNewJunctionForm : public QDialog {
  Q_OBJECT

public:
  explicit TNewJunctionForm(QWidget *parent = nullptr);

  // SAP 10 mode chooses the SAP 10 source list; the stored source is always the index less one.
  bool Sap10Mode() const { return FSap10Mode; }
  void SetSap10Mode(bool Value);
  // The dwelling's SAP version text ("10.00"); versions below 9.92 offer no junction that only
  // SAP 2012 knows.
  void SetVersionText(const QString &Text);
  // Rebuilds the type list from the junction table, keeping the selected index.
  void FillJunctionList();

  // Field 1 of the chosen type item ("E3"); empty when none is chosen.
  QString SelectedCode() const;
  // Chooses the item of the code; no item when there is none.
  void SelectCode(const QString &Code);
  bool HeadingChosen() const;

  // The SAP 10 default psi of a code [W/mK]; set by the opener (Table K1 of the product
  // database), 0 while unset.
  std::function<double(const QString &Code)> TableK1Default;

  QComboBox *JunctionTypeCB = nullptr;
  QComboBox *SourceOfValueCB = nullptr;
  QLineEdit *AchievedEC = nullptr;
  QLineEdit *LengthEC = nullptr;
  QLineEdit *DescriptionEC = nullptr;
  QLabel *zSAPVersionStr = nullptr;

public slots:
  // Anything but Cancel first checks the source, the length and the type.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void FillSourceList();
  // The psi the type and source propose, into the psi edit; then its enabling.
  void ProposePsi();
  bool IsSap10Dwelling() const;

  bool FSap10Mode = false;
  bool FFilling = false;
};
