/*
 * A postcode search stores its escaped reply in ShortAddressXMLList and turns it into list
 * entries; picking an entry then fills the six result fields. A Scottish entry carries its UPRN
 * and address parts, so the pick needs no second call. For other countries the picked address line
 * is matched against the stored reply to find its tempId, and a second call fetches the details,
 * so list and stored reply must come from the same search. A new address fills the same fields
 * with a generated reference, and done() has the last word on closing.
 */
#include "uUPRNAddressDlg.h"

#include "uContainment.h"
#include "uGenerateUPRN.h"
#include "uNewAddressDialog.h"
#include "uOutsideXml.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSchemeService.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// The full entry is kept under this role beside the shortened display text, so that a pick can
// read back what the list does not show.
constexpr int EntryRole = Qt::UserRole;

// The hourglass for the length of a service call, restored however the call ends.
struct TWaitCursor {
  TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, so a copy would pop one more than was pushed.
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// A missing child gives a null element whose text is empty, so callers that must tell absent from
// empty test the element itself.
QString ChildText(const QDomElement &Parent, const char *Name) {
  return Parent.firstChildElement(QString::fromLatin1(Name)).text();
}

// The Property elements of a list reply in document order; none for a reply that does not
// parse, breaks a limit of outside XML or lacks its Property-List.
QList<QDomElement> Properties(const QString &Reply, bool *HasList = nullptr) {
  QList<QDomElement> out;
  QDomDocument doc;
  // Set before the early returns. It separates a reply without a Property-List from one whose list
  // is empty, as both return no elements.
  if (HasList)
    *HasList = false;
  // The check comes first, so text that breaks a limit never reaches the parser.
  if (!CheckOutsideXml(Reply).Accepted() || !doc.setContent(Reply))
    return out;
  const QDomElement list = doc.documentElement().firstChildElement(QStringLiteral("Property-List"));
  if (list.isNull())
    return out;
  if (HasList)
    *HasList = true;
  for (QDomElement p = list.firstChildElement(QStringLiteral("Property")); !p.isNull();
       p = p.nextSiblingElement(QStringLiteral("Property")))
    out << p;
  // QDom handles are reference counted, so the returned elements and their children stay usable
  // after doc is gone.
  return out;
}

// Read from the settings at each call, so a changed selection applies from the next request on.
TEPC_API_Selection Endpoint() {
  return TEPC_API_Selection(QelSettings().EPC_API_Selection);
}

} // namespace

QString EscapeBareAmpersands(const QString &Text) {
  // The lookahead spares the five names XML predefines and numeric references. "A & B" becomes "A
  // &amp; B", "&#38;" stays, and "&nbsp;" becomes "&amp;nbsp;" because XML does not define that
  // name. A second pass changes nothing.
  static const QRegularExpression bare(
      QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"));
  QString out = Text;
  out.replace(bare, QStringLiteral("&amp;"));
  return out;
}

TUPRNAddressDlg::TUPRNAddressDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UPRNAddressDlg"));
  setWindowTitle(QStringLiteral("UPRN Address"));
  auto *lay = new QVBoxLayout(this);
  auto *hint = new QLabel(QStringLiteral("Enter a Postcode and press, \"Look-up...\" button then "
                                         "select the address from the list and press \"Look-up "
                                         "UPRN...\" button"),
                          this);
  hint->setWordWrap(true);
  lay->addWidget(hint);
  auto *search = new QHBoxLayout;
  UserEnteredPostCodeEC = new QLineEdit(this);
  UserEnteredPostCodeEC->setObjectName(QStringLiteral("UserEnteredPostCodeEC"));
  LookupPostcodeBT = new QPushButton(QStringLiteral("Look-up..."), this);
  LookupPostcodeBT->setObjectName(QStringLiteral("LookupPostcodeBT"));
  // Push buttons in a dialog are auto-default unless told otherwise and would take Enter when
  // focused. With this off, here and on the other buttons, Enter in the postcode field goes to
  // OKBtn.
  LookupPostcodeBT->setAutoDefault(false);
  search->addWidget(new QLabel(QStringLiteral("Postcode"), this));
  search->addWidget(UserEnteredPostCodeEC, 1);
  search->addWidget(LookupPostcodeBT);
  lay->addLayout(search);
  lay->addWidget(new QLabel(QStringLiteral("Matching addresses:-"), this));
  AddressesLB = new QListWidget(this);
  AddressesLB->setObjectName(QStringLiteral("AddressesLB"));
  AddressesLB->setMinimumSize(560, 200);
  lay->addWidget(AddressesLB, 1);
  LookupUPRNBT = new QPushButton(QStringLiteral("Look-up UPRN..."), this);
  LookupUPRNBT->setObjectName(QStringLiteral("LookupUPRNBT"));
  LookupUPRNBT->setAutoDefault(false);
  lay->addWidget(LookupUPRNBT, 0, Qt::AlignLeft);

  auto *form = new QFormLayout;
  // Result fields are read-only, so their contents come from a look-up or from the new address
  // dialog, not from typing here.
  auto result = [this](const char *Name) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(Name));
    e->setReadOnly(true);
    return e;
  };
  Add1EC = result("Add1EC");
  Add2EC = result("Add2EC");
  Add3EC = result("Add3EC");
  Add4EC = result("Add4EC");
  PostCodeEC = result("PostCodeEC");
  UPRNEC = result("UPRNEC");
  form->addRow(QStringLiteral("Address 1"), Add1EC);
  form->addRow(QStringLiteral("Address 2"), Add2EC);
  form->addRow(QStringLiteral("Address 3"), Add3EC);
  form->addRow(QStringLiteral("Address 4"), Add4EC);
  form->addRow(QStringLiteral("Postcode"), PostCodeEC);
  form->addRow(QStringLiteral("UPRN"), UPRNEC);
  lay->addLayout(form);

  auto *buttons = new QHBoxLayout;
  NewAddressBT = new QPushButton(QStringLiteral("New Address..."), this);
  NewAddressBT->setObjectName(QStringLiteral("NewAddressBT"));
  NewAddressBT->setAutoDefault(false);
  // The doubled "&" shows as one; a single one would mark a keyboard shortcut.
  OKBtn = new QPushButton(QStringLiteral("Use this UPRN && address"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setAutoDefault(false);
  buttons->addWidget(NewAddressBT);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(cancel);
  lay->addLayout(buttons);
  StatusBar = new QStatusBar(this);
  StatusBar->setSizeGripEnabled(false);
  lay->addWidget(StatusBar);

  ConnectContained(LookupPostcodeBT, &QPushButton::clicked, this,
                   &TUPRNAddressDlg::LookupPostcodeBTClick);
  ConnectContained(LookupUPRNBT, &QPushButton::clicked, this, &TUPRNAddressDlg::LookupUPRNBTClick);
  // The lambda drops the item that the signal passes. LookupUPRNBTClick reads the current row,
  // which the first press of the double click has already set.
  ConnectContained(AddressesLB, &QListWidget::itemDoubleClicked, this,
                   [this] { LookupUPRNBTClick(); });
  ConnectContained(NewAddressBT, &QPushButton::clicked, this, &TUPRNAddressDlg::NewAddressBTClick);
  // Both accept and reject end in done(), where the UPRN is checked.
  ConnectContained(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A row outside the list has no item and gives an empty text.
QString TUPRNAddressDlg::EntryText(int Row) const {
  const QListWidgetItem *item = AddressesLB->item(Row);
  return item ? item->data(EntryRole).toString() : QString();
}

// Country must be set before the dialog is shown, because the state of the New Address button is
// settled here. The list starts empty, while the result fields keep what they held.
void TUPRNAddressDlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("UPRNAddressDlg.Show"), [this] {
    AddressesLB->clear();
    if (Country == id_Scotland) {
      NewAddressBT->hide();
    } else {
      NewAddressBT->show();
      // Stays disabled until a postcode look-up has been tried; LookupPostcodeBTClick enables it.
      NewAddressBT->setEnabled(false);
    }
    switch (QelSettings().EPC_API_Selection) {
    case EpcLive:
      StatusBar->showMessage(QStringLiteral("LIVE"));
      break;
    case EpcDevelopment:
      StatusBar->showMessage(QStringLiteral("Development endpoint"));
      break;
    case EpcTraining:
      StatusBar->showMessage(QStringLiteral("Training endpoint"));
      break;
    default:
      break;
    }
  });
}

// Only a double click that no child widget has accepted arrives here. It copies the UPRN field as
// it stands, so an empty field puts an empty text on the clipboard.
void TUPRNAddressDlg::mouseDoubleClickEvent(QMouseEvent *Event) {
  QDialog::mouseDoubleClickEvent(Event);
  Contain(QStringLiteral("UPRNAddressDlg.DblClick"),
          [this] { QGuiApplication::clipboard()->setText(UPRNEC->text()); });
}

// Cuts at the first "|" and then at the first "^" after it: "123|1 High St, Town^1 High St¬Town|"
// is listed as "1 High St, Town". An entry with neither mark is listed whole.
void TUPRNAddressDlg::AddEntry(const QString &Entry) {
  // Shown: the text after the UPRN (when one leads) up to the "^" of the parts.
  QString shown = Entry;
  if (const qsizetype bar = shown.indexOf(QLatin1Char('|')); bar >= 0)
    shown = shown.mid(bar + 1);
  if (const qsizetype caret = shown.indexOf(QLatin1Char('^')); caret >= 0)
    shown = shown.left(caret);
  // Passing the list to the constructor appends the item and gives the list ownership.
  auto *item = new QListWidgetItem(shown, AddressesLB);
  item->setData(EntryRole, Entry);
}

void TUPRNAddressDlg::FillEnglandAndWales() {
  AddressesLB->clear();
  for (const QDomElement &p : Properties(ShortAddressXMLList)) {
    // The mark is searched for anywhere in tempId, and a property that has it cannot be picked.
    if (ChildText(p, "tempId").contains(QLatin1String("RRN-")))
      continue;
    const QDomElement line = p.firstChildElement(QStringLiteral("addressLine"));
    if (line.isNull())
      continue; // nothing to list or to pick
    // Stored unchanged, because GetAddressIdFromXML later compares this text exactly with the
    // addressLine of the reply.
    AddEntry(line.text());
  }
}

void TUPRNAddressDlg::FillScotland() {
  AddressesLB->clear();
  for (const QDomElement &p : Properties(ShortAddressXMLList)) {
    const QDomElement uprn = p.firstChildElement(QStringLiteral("UPRN"));
    const QDomElement address = p.firstChildElement(QStringLiteral("Address"));
    // Both elements are needed, since the pick takes everything from the entry and makes no
    // further call.
    if (uprn.isNull() || address.isNull())
      continue;
    // The order must match the targets in LookupUPRNBTClick: the post town goes to the fourth
    // address field and the postcode to the last.
    const QString parts[5] = {ChildText(address, "Address-Line-1"),
                              ChildText(address, "Address-Line-2"),
                              ChildText(address, "Address-Line-3"), ChildText(address, "Post-Town"),
                              ChildText(address, "Postcode")};
    QStringList shown, kept;
    for (const QString &s : parts) {
      shown << s;
      kept << s;
    }
    // Empty parts are kept so that positions hold. UPRN 123 with "1 High St", "", "", "Town",
    // "AB1" gives "123|1 High St, , , Town, AB1^1 High St¬¬¬Town¬AB1|".
    AddEntry(uprn.text() + QLatin1Char('|') + shown.join(QStringLiteral(", ")) + QLatin1Char('^') +
             kept.join(QChar(0x00AC)) + QLatin1Char('|'));
  }
}

void TUPRNAddressDlg::LookupPostcodeBTClick() {
  AddressesLB->clear();
  // The destructor enables New Address on each way out of the handler, so a failed search or one
  // that finds nothing still lets the user enter an address by hand.
  struct TEnableNewAddress {
    TUPRNAddressDlg *D;
    ~TEnableNewAddress() {
      if (D->Country != id_Scotland)
        D->NewAddressBT->setEnabled(true);
    }
  } enableAfter{this};
  TWaitCursor wait;
  QString reply, message;
  int status = 0;
  GetAddressList(UserEnteredPostCodeEC->text(), Country, reply, message, status, Endpoint());
  // Stored before the status is tested, so a failed search also replaces the earlier reply and no
  // old one stays behind the emptied list.
  ShortAddressXMLList = EscapeBareAmpersands(reply);
  if (!IsHttpOK(status)) {
    PromptInformation(QStringLiteral("Error %1 \"%2\"").arg(status).arg(message));
    return;
  }
  if (Country == id_Scotland)
    FillScotland();
  else
    FillEnglandAndWales();
}

// The first property with exactly this line wins, so of two equal lines the earlier tempId is
// returned. Both failures prompt the user and return an empty text.
QString TUPRNAddressDlg::GetAddressIdFromXML(const QString &AddressLine) {
  bool hasList = false;
  const QList<QDomElement> properties = Properties(ShortAddressXMLList, &hasList);
  if (!hasList) {
    PromptInformation(QStringLiteral("Error in GetAddressIdFromXML, Cannot find the Address ID"));
    return QString();
  }
  for (const QDomElement &p : properties)
    if (ChildText(p, "addressLine") == AddressLine)
      return ChildText(p, "tempId");
  PromptInformation(QStringLiteral("Error in GetAddressIdFromXML, did not find tempID"));
  return QString();
}

void TUPRNAddressDlg::LookupUPRNBTClick() {
  const int row = AddressesLB->currentRow();
  // The current row can exist without being selected, so both are tested. The row comes first, as
  // item() gives null for -1.
  if (row < 0 || !AddressesLB->item(row)->isSelected()) {
    PromptInformation(QStringLiteral("Please select an address from the list above."));
    return;
  }
  TWaitCursor wait;
  // Cleared before anything can fail, so that a failed look-up does not leave the previous UPRN in
  // place for done() to accept.
  for (QLineEdit *e : {Add1EC, Add2EC, Add3EC, Add4EC, PostCodeEC, UPRNEC})
    e->clear();
  const QString entry = EntryText(row);
  if (Country == id_Scotland) {
    // With the entry "123|1 High St, Town^1 High St¬Town|", section 0 is "123" and section 1 runs
    // from "1 High St, Town" to the second "|". What follows its "^" splits into the parts.
    UPRNEC->setText(entry.section(QLatin1Char('|'), 0, 0));
    const QString between = entry.section(QLatin1Char('|'), 1, 1);
    const QStringList parts = between.section(QLatin1Char('^'), 1).split(QChar(0x00AC));
    QLineEdit *targets[5] = {Add1EC, Add2EC, Add3EC, Add4EC, PostCodeEC};
    // The second bound covers an entry with fewer than five parts; the remaining fields stay
    // empty.
    for (int i = 0; i < 5 && i < int(parts.size()); ++i)
      targets[i]->setText(parts[i]);
    return;
  }
  const QString id = GetAddressIdFromXML(entry);
  QString reply, message;
  int status = 0;
  GetAddressDetails(id, Country, Endpoint(), reply, message, status);
  if (!IsHttpOK(status)) {
    PromptInformation(
        QStringLiteral("Error ResponseCode from function getAddressDetailEngland was %1 \"%2\"")
            .arg(status)
            .arg(message));
    return;
  }
  const QString escaped = EscapeBareAmpersands(reply);
  QDomDocument doc;
  if (!CheckOutsideXml(escaped).Accepted() || !doc.setContent(escaped))
    return; // a reply that is no document, or breaks a limit, fills nothing
  const QDomElement root = doc.documentElement();
  // A missing element leaves its field empty. Without a UPRN the address still shows, but done()
  // will not close on OK.
  Add1EC->setText(ChildText(root, "addressLine1"));
  Add2EC->setText(ChildText(root, "addressLine2"));
  Add3EC->setText(ChildText(root, "addressLine3"));
  Add4EC->setText(ChildText(root, "postTown"));
  PostCodeEC->setText(ChildText(root, "postCode"));
  UPRNEC->setText(ChildText(root, "UPRN"));
}

void TUPRNAddressDlg::NewAddressBTClick() {
  TNewAddressDialog d(this);
  // The new address starts from the postcode already typed for the search.
  d.PostCodeEC->setText(UserEnteredPostCodeEC->text());
  if (d.exec() != QDialog::Accepted)
    return;
  Add1EC->setText(d.Add1EC->text());
  Add2EC->setText(d.Add2EC->text());
  Add3EC->setText(d.Add3EC->text());
  Add4EC->setText(d.Add4EC->text());
  PostCodeEC->setText(d.PostCodeEC->text());
  // Generated only after the new address dialog was accepted; cancelling it leaves all six fields
  // as they were.
  UPRNEC->setText(TGenerateUPRN::GenerateNewAddressUPRN());
}

void TUPRNAddressDlg::done(int Result) {
  // A UPRN of blanks counts as none. Returning without calling QDialog::done keeps the dialog
  // open, and Rejected skips the test so that Cancel still works.
  if (Result != QDialog::Rejected && UPRNEC->text().trimmed().isEmpty()) {
    Contain(QStringLiteral("UPRNAddressDlg.Close"),
            [] { PromptInformation(QStringLiteral("No UPRN selected.")); });
    return;
  }
  QDialog::done(Result);
}
