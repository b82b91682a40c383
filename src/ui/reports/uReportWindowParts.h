#pragma once
// Parts the SAP report windows share: the identity row above the preview, the identity list's
// entries, and the embedded preview shown from PDF bytes the window keeps.

#include <QByteArray>
#include <memory>

class QBuffer;
class QBoxLayout;
class QComboBox;
class QPdfDocument;
class QToolButton;
class QWidget;
class TPdfPagesView;

// "Identity", the list (objectName "CompanyDetailsArrayCB") and the "Edit Identities" button
// ("sbEditIdentities") on a panel "pnlOptions" of Parent.
struct TIdentityPanel {
  QWidget *Panel = nullptr;
  QComboBox *List = nullptr;
  QToolButton *Edit = nullptr;
};
TIdentityPanel MakeIdentityPanel(QWidget *Parent);

// The empty entry (no company details) and the 20 set names, keeping the selected index (the
// empty entry when it is out of range).
void FillIdentityList(QComboBox &List);

// Shows Pdf in View through Document; Bytes and Buffer are the window's and hold what is shown
// (empty bytes show nothing).
void ShowPdfInView(TPdfPagesView &View, QPdfDocument &Document, std::unique_ptr<QBuffer> &Buffer,
                   QByteArray &Bytes, const QByteArray &Pdf);

// The "Print" and "Save PDF" tool buttons, named PrintName and SaveName, in a row of their own
// added to Layout.
struct TPrintSaveButtons {
  QToolButton *Print = nullptr;
  QToolButton *Save = nullptr;
};
TPrintSaveButtons AddPrintSaveToolbar(QWidget *Parent, QBoxLayout &Layout, const char *PrintName,
                                      const char *SaveName);
