#pragma once
// "UPRN Address": finds the UPRN and postal address of a dwelling through the scheme's address
// service. The caller sets the text to look up and the country, shows the dialog and, after OK,
// reads the four address lines, the post code and the UPRN. "New Address..." gives an address
// the service does not list a generated reference in place of a UPRN.
//
// Replies are outside input: they are parsed as data only (nothing external is fetched) and a
// reply that lacks an expected element lists nothing for it rather than failing.

#include "Sap_Var.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

class TUPRNAddressDlg : public QDialog {
  Q_OBJECT
public:
  explicit TUPRNAddressDlg(QWidget *parent = nullptr);

  // id_Scotland selects the Scottish look-up, any other value the one for England and Wales.
  Countries Country = id_England;
  // The last list reply, made well-formed (bare "&" escaped).
  QString ShortAddressXMLList;

  void LookupPostcodeBTClick();
  void LookupUPRNBTClick();
  void NewAddressBTClick();

  // The text of list entry Row as stored (the Scottish entries carry their UPRN and parts).
  QString EntryText(int Row) const;

  QLineEdit *UserEnteredPostCodeEC = nullptr;
  QPushButton *LookupPostcodeBT = nullptr;
  QListWidget *AddressesLB = nullptr;
  QPushButton *LookupUPRNBT = nullptr;
  QLineEdit *Add1EC = nullptr;
  QLineEdit *Add2EC = nullptr;
  QLineEdit *Add3EC = nullptr;
  QLineEdit *Add4EC = nullptr;
  QLineEdit *PostCodeEC = nullptr;
  QLineEdit *UPRNEC = nullptr;
  QPushButton *NewAddressBT = nullptr;
  QPushButton *OKBtn = nullptr;
  QStatusBar *StatusBar = nullptr;

public slots:
  // Anything but Cancel needs a UPRN.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;
  void mouseDoubleClickEvent(QMouseEvent *Event) override;

private:
  void AddEntry(const QString &Entry);
  void FillEnglandAndWales();
  void FillScotland();
  QString GetAddressIdFromXML(const QString &AddressLine);
};

// Escapes every "&" that does not start a character or entity reference, so that a reply with
// bare ampersands parses while one already escaped keeps its texts.
QString EscapeBareAmpersands(const QString &Text);
