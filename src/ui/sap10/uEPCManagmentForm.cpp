/*
 * Lists the stored EPC submissions in a grid and offers actions on the selected ones: view the
 * returned value, copy the reference number, open the certificate, extract the XML, delete, and
 * compact the database. RefillList loads the grid, SubmisionsSGClick sets the buttons and detail
 * labels from the selection, and the handlers take record ids from the id column through
 * SelectedId or SelectedIds. Database objects live only inside one handler or block, so each
 * action reads the file afresh. Deleting and compacting end in a refill, which brings the grid
 * back in line with the file.
 */
#include "uEPCManagmentForm.h"

#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uEpcDatabase.h"
#include "uGenerateRRN.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSingle.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <set>

namespace {

// The order must match the headings and widths set in the form's constructor; the delegate and the
// id lookups rely on it as well.
enum TGridColumn { gcId, gcDate, gcStatus, gcAddress };

// The status cell shows only its colour, inset by one pixel; the address cell is drawn on white,
// its text two pixels from the left and one from the top.
class TSubmissionsDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
             const QModelIndex &Index) const override {
    const QString text = Index.data(Qt::DisplayRole).toString();
    if (Index.column() == gcStatus) {
      bool ok = false;
      const int status = text.toInt(&ok);
      // A status that is not a number, or an empty cell, gets no fill. Either way the return below
      // skips the base painting, so the number itself is never drawn.
      if (ok)
        Painter->fillRect(Option.rect.adjusted(1, 1, -1, -1), EpcStatusColour(status));
      return;
    }
    if (Index.column() == gcAddress) {
      // The pen is changed for this cell, and the painter is shared with the cells drawn after it,
      // so its state is saved and restored. The fixed white and black also mean that a selected
      // row shows no highlight here.
      Painter->save();
      Painter->fillRect(Option.rect, Qt::white);
      Painter->setPen(Qt::black);
      Painter->drawText(Option.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
      Painter->restore();
      return;
    }
    QStyledItemDelegate::paint(Painter, Option, Index);
  }
};

// The caption's "&" marks the shortcut letter, and the parent owns the button.
QPushButton *Button(QWidget *Parent, const char *Name, const QString &Caption) {
  auto *b = new QPushButton(Caption, Parent);
  b->setObjectName(QString::fromLatin1(Name));
  return b;
}

// The text can be selected with the mouse, so a user can copy a path or a value out of the label.
QLabel *Static(QWidget *Parent, const char *Name) {
  auto *l = new QLabel(Parent);
  l->setObjectName(QString::fromLatin1(Name));
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// The hourglass while the list fills, restored however the fill ends.
struct TWaitCursor {
  // Override cursors stack in Qt, so each set needs exactly one restore; tying the two to an
  // object's lifetime keeps them paired when the fill throws.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Several codes share a colour: 2 and 4 are both blue, and 100 and 101 are green like 11. A code
// without a case, such as 19 or -1, comes out black, so a new status needs its own case here to be
// told apart.
QColor EpcStatusColour(int Status) {
  switch (Status) {
  case 0:
    return QColor(0x80, 0x00, 0x80); // purple
  case 1:
    return QColor(0x80, 0x00, 0x00); // maroon
  case 2:
  case 4:
    return QColor(0x00, 0x00, 0xFF); // blue
  case 3:
  case 5:
  case 7:
  case 12:
  case 14:
  case 16:
  case 18:
    return QColor(0xFF, 0x00, 0x00); // red
  case 6:
    return QColor(0x00, 0xFF, 0x00); // lime
  case 8:
    return QColor(0xFF, 0xFF, 0x00); // yellow
  case 9:
    return QColor(0xFF, 0x00, 0xFF); // fuchsia
  case 10:
    return QColor(0xA6, 0xCA, 0xF0); // sky blue
  case 11:
  case 13:
  case 15:
  case 17:
  case 100:
  case 101:
    return QColor(0x00, 0x80, 0x00); // green
  default:
    return QColor(Qt::black);
  }
}

// ---- TLodgementReturnDlg ----

TLodgementReturnDlg::TLodgementReturnDlg(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("LodgementReturnDlg"));
  setWindowTitle(QStringLiteral("Lodgement Return Values"));
  resize(560, 420);
  auto *layout = new QVBoxLayout(this);
  // The label and the memo start empty; ViewReturnedValueClick fills both before each exec, since
  // one dialog serves the form for its whole life.
  RetValueST = Static(this, "RetValueST");
  layout->addWidget(RetValueST);
  ReturnXMLMemo = new QPlainTextEdit(this);
  ReturnXMLMemo->setObjectName(QStringLiteral("ReturnXMLMemo"));
  ReturnXMLMemo->setReadOnly(true);
  layout->addWidget(ReturnXMLMemo, 1);
  auto *buttons = new QHBoxLayout();
  Button1 = Button(this, "Button1", QStringLiteral("Copy to clipboard"));
  OKBtn = Button(this, "OKBtn", QStringLiteral("OK"));
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  layout->addLayout(buttons);
  ConnectContained(Button1, &QPushButton::clicked, this, &TLodgementReturnDlg::Button1Click,
                   QStringLiteral("Button1"));
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
}

void TLodgementReturnDlg::Button1Click() {
  // Selecting everything only shows the user what was taken; the clipboard gets the memo's full
  // text regardless of the selection.
  ReturnXMLMemo->selectAll();
  QGuiApplication::clipboard()->setText(ReturnXMLMemo->toPlainText());
  PromptInformation(QStringLiteral("Switch to another application and press Ctrl+V to paste."));
}

// ---- TEPCManagmentForm ----

TEPCManagmentForm::TEPCManagmentForm(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("EPCManagmentForm"));
  setWindowTitle(QStringLiteral("EPC Request Management"));
  resize(1000, 600);
  // Held until the destructor, where Free gives it back.
  FQelSingle = TSingleton::Create<TQelSingle>();
  FLodgementReturnDlg = new TLodgementReturnDlg(this);
  // The handlers open the database under this name, while the temporary name serves only the
  // compaction. Both are read once, when the form is built.
  FDatabaseNameToUse = TQelFilenames::EPCDatabaseFileName();
  FTempDatabaseNameToUse = TQelFilenames::TempEPCDatabaseFileName();

  auto *layout = new QVBoxLayout(this);
  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  pnlTop->setAutoFillBackground(true);
  auto *top = new QHBoxLayout(pnlTop);
  lblEndpoint = Static(pnlTop, "lblEndpoint");
  QFont bannerFont = lblEndpoint->font();
  bannerFont.setBold(true);
  bannerFont.setPointSize(bannerFont.pointSize() + 4);
  lblEndpoint->setFont(bannerFont);
  lblEndpoint->setAlignment(Qt::AlignCenter);
  top->addWidget(lblEndpoint);
  layout->addWidget(pnlTop);
  // The coloured strip appears for the development and training selections only; any other value
  // hides the whole panel.
  const int selection = QelSettings().EPC_API_Selection;
  if (selection == EpcDevelopment || selection == EpcTraining) {
    QPalette p = pnlTop->palette();
    p.setColor(QPalette::Window, Qt::yellow);
    pnlTop->setPalette(p);
    lblEndpoint->setText(selection == EpcDevelopment ? QStringLiteral("Development EPC Lodgement")
                                                     : QStringLiteral("Trainng EPC Lodgement"));
  } else {
    pnlTop->hide();
  }

  auto *heading = new QHBoxLayout();
  auto *title = new QLabel(QStringLiteral("EPC Submissions"), this);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  title->setFont(titleFont);
  heading->addWidget(title);
  heading->addStretch(1);
  auto *green = new QLabel(QStringLiteral("Successfully lodged"), this);
  green->setStyleSheet(QStringLiteral("color: green"));
  auto *red = new QLabel(QStringLiteral("lodgement failed."), this);
  red->setStyleSheet(QStringLiteral("color: red"));
  heading->addWidget(green);
  heading->addWidget(new QLabel(QStringLiteral("or"), this));
  heading->addWidget(red);
  layout->addLayout(heading);

  auto *body = new QHBoxLayout();
  SubmisionsSG = new QTableWidget(this);
  SubmisionsSG->setObjectName(QStringLiteral("SubmisionsSG"));
  SubmisionsSG->setColumnCount(4);
  SubmisionsSG->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("Date Submitted"),
                                           QStringLiteral("Status"),
                                           QStringLiteral("Property address")});
  // The pairs are column index and width in pixels, in the order of TGridColumn: the address gets
  // 440, the status only 40 because it shows nothing but a colour.
  for (const auto &[column, width] : {std::pair{0, 40}, {1, 120}, {2, 40}, {3, 440}})
    SubmisionsSG->setColumnWidth(column, width);
  SubmisionsSG->verticalHeader()->hide();
  SubmisionsSG->setWordWrap(false);
  SubmisionsSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Ranges and scattered rows can be picked together, which DeleteSelectedRecordsBT depends on;
  // the single-record buttons are switched off for such a selection.
  SubmisionsSG->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SubmisionsSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A view does not take ownership of its delegate, so the grid is passed as the parent to have it
  // destroyed with the grid.
  SubmisionsSG->setItemDelegate(new TSubmissionsDelegate(SubmisionsSG));
  SubmisionsSG->setMinimumWidth(660);
  body->addWidget(SubmisionsSG, 1);

  auto *side = new QVBoxLayout();
  RefreshListBT = Button(this, "RefreshListBT", QStringLiteral("&Refresh EPC list"));
  ViewReturnedValue = Button(this, "ViewReturnedValue", QStringLiteral("&View returned value"));
  GetRRNBT = Button(this, "GetRRNBT", QStringLiteral("Get RRN"));
  OpenFinalCertificateBT =
      Button(this, "OpenFinalCertificateBT", QStringLiteral("Open &final EPC..."));
  MakeXMLBT = Button(this, "MakeXMLBT", QStringLiteral("Make &XML"));
  DeleteRecordBT = Button(this, "DeleteRecordBT", QStringLiteral("Dele&te one record..."));
  DeleteSelectedRecordsBT =
      Button(this, "DeleteSelectedRecordsBT", QStringLiteral("Delete all selected records..."));
  CompactDBBT = Button(this, "CompactDBBT", QStringLiteral("Compact database..."));
  for (QPushButton *b : {RefreshListBT, ViewReturnedValue, GetRRNBT, OpenFinalCertificateBT,
                         MakeXMLBT, DeleteRecordBT, DeleteSelectedRecordsBT, CompactDBBT})
    side->addWidget(b);
  side->addStretch(1);
  body->addLayout(side);
  layout->addLayout(body, 1);

  auto *details = new QGridLayout();
  QDPFileNameST = Static(this, "QDPFileNameST");
  DwellingDescriptionST = Static(this, "DwellingDescriptionST");
  DatabaseLocationST = Static(this, "DatabaseLocationST");
  details->addWidget(new QLabel(QStringLiteral("QDP File"), this), 0, 0);
  details->addWidget(QDPFileNameST, 0, 1);
  details->addWidget(new QLabel(QStringLiteral("Dwelling"), this), 1, 0);
  details->addWidget(DwellingDescriptionST, 1, 1);
  details->addWidget(new QLabel(QStringLiteral("Database location"), this), 2, 0);
  details->addWidget(DatabaseLocationST, 2, 1);
  details->setColumnStretch(1, 1);
  auto *bottom = new QHBoxLayout();
  bottom->addLayout(details, 1);
  OKBtn = Button(this, "OKBtn", QStringLiteral("Close"));
  bottom->addWidget(OKBtn, 0, Qt::AlignBottom);
  layout->addLayout(bottom);

  // The refill's own progress window.
  FRefillWindow = new QWidget(this, Qt::Tool);
  // As a Tool window with a parent it floats on its own yet is destroyed with the form. It is
  // built once and merely shown and hidden by RefillList.
  FRefillWindow->setObjectName(QStringLiteral("RefillProgress"));
  FRefillWindow->setWindowTitle(windowTitle());
  auto *pl = new QVBoxLayout(FRefillWindow);
  FRefillMessage = new QLabel(FRefillWindow);
  FRefillProgress = new QProgressBar(FRefillWindow);
  pl->addWidget(FRefillMessage);
  pl->addWidget(FRefillProgress);
  FRefillWindow->resize(320, 80);

  ConnectContained(RefreshListBT, &QPushButton::clicked, this, &TEPCManagmentForm::RefillList,
                   QStringLiteral("RefreshListBT"));
  ConnectContained(ViewReturnedValue, &QPushButton::clicked, this,
                   &TEPCManagmentForm::ViewReturnedValueClick, QStringLiteral("ViewReturnedValue"));
  ConnectContained(GetRRNBT, &QPushButton::clicked, this, &TEPCManagmentForm::GetRRNBTClick,
                   QStringLiteral("GetRRNBT"));
  ConnectContained(OpenFinalCertificateBT, &QPushButton::clicked, this,
                   &TEPCManagmentForm::OpenFinalCertificateBTClick,
                   QStringLiteral("OpenFinalCertificateBT"));
  ConnectContained(MakeXMLBT, &QPushButton::clicked, this, &TEPCManagmentForm::MakeXMLBTClick,
                   QStringLiteral("MakeXMLBT"));
  ConnectContained(DeleteRecordBT, &QPushButton::clicked, this,
                   &TEPCManagmentForm::DeleteRecordBTClick, QStringLiteral("DeleteRecordBT"));
  ConnectContained(DeleteSelectedRecordsBT, &QPushButton::clicked, this,
                   &TEPCManagmentForm::DeleteSelectedRecordsBTClick,
                   QStringLiteral("DeleteSelectedRecordsBT"));
  ConnectContained(CompactDBBT, &QPushButton::clicked, this, &TEPCManagmentForm::CompactDBBTClick,
                   QStringLiteral("CompactDBBT"));
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(SubmisionsSG, &QTableWidget::itemSelectionChanged, this,
                   &TEPCManagmentForm::SubmisionsSGClick, QStringLiteral("SubmisionsSG"));
}

TEPCManagmentForm::~TEPCManagmentForm() {
  if (FQelSingle)
    FQelSingle->Free();
}

void TEPCManagmentForm::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Refilling on those would throw away the user's selection.
  if (!Event->spontaneous())
    Contain(objectName(), [this] { FormShow(); });
}

void TEPCManagmentForm::FormShow() {
  RefillList();
  // Where the file really is (the EPC database folder of the settings).
  DatabaseLocationST->setText(
      QDir::toNativeSeparators(QFileInfo(FDatabaseNameToUse).absolutePath()));
}

void TEPCManagmentForm::RefillList() {
  // After a refill no row is selected, and the grid's signals are blocked during it, so
  // SubmisionsSGClick will not run to switch these off.
  for (QPushButton *b :
       {ViewReturnedValue, GetRRNBT, OpenFinalCertificateBT, MakeXMLBT, DeleteRecordBT})
    b->setEnabled(false);
  DeleteSelectedRecordsBT->setEnabled(true);
  TWaitCursor wait;
  // Hides the progress window on every way out, including an exception from the database. Declared
  // after the wait cursor, it is destroyed first, so the window goes before the cursor is
  // restored.
  struct THide {
    QWidget *W;
    ~THide() { W->hide(); }
  } hide{FRefillWindow};
  FRefillMessage->setText(QStringLiteral("Connecting..."));
  // A range of 0 to 0 makes the bar a busy indicator while the number of records is still unknown.
  FRefillProgress->setRange(0, 0);
  if (isVisible())
    FRefillWindow->show();
  // Gives the progress window a chance to be painted before the read blocks the thread. User input
  // is held back, so no click can start another handler in the middle of the refill.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  std::vector<TEpcListRow> rows;
  {
    // The inner block ends the database object's life as soon as the rows are copied, so the file
    // is not held while the grid is filled.
    TEpcDatabase db(FDatabaseNameToUse);
    rows = db.ListRecords();
  }
  // Clearing the grid also clears its selection, which would run SubmisionsSGClick on a half-built
  // list. With the signals blocked, this method has to reset the buttons and detail labels itself.
  const QSignalBlocker block(SubmisionsSG);
  SubmisionsSG->setUpdatesEnabled(false);
  SubmisionsSG->clearContents();
  // An empty list still shows one row. That row has no items, so SelectedId and SelectedIds find
  // no id in it.
  SubmisionsSG->setRowCount(qMax<int>(1, int(rows.size())));
  FRefillProgress->setRange(0, int(rows.size()));
  FRefillProgress->setValue(0);
  int row = 0;
  for (const TEpcListRow &r : rows) {
    // The progress is refreshed at rows 0, 256, 512 and so on: 600 records cause three updates
    // here, not 600. The last value is set after the loop.
    if (row % 256 == 0) {
      FRefillMessage->setText(r.PostCode);
      FRefillProgress->setValue(row);
    }
    SubmisionsSG->setItem(row, gcId, new QTableWidgetItem(QString::number(r.EPC_ID)));
    SubmisionsSG->setItem(row, gcDate, new QTableWidgetItem(r.DateAdded));
    SubmisionsSG->setItem(row, gcStatus, new QTableWidgetItem(QString::number(r.Status)));
    SubmisionsSG->setItem(row, gcAddress,
                          new QTableWidgetItem(r.Add1 + QStringLiteral(", ") + r.PostCode));
    ++row;
  }
  FRefillProgress->setValue(row);
  SubmisionsSG->setUpdatesEnabled(true);
  // These described the earlier selection, which is now gone.
  QDPFileNameST->clear();
  DwellingDescriptionST->clear();
}

// The current row decides, not the selection. No current row, a row without an id item, or a text
// that is not a number gives false and an Id of 0, so callers must test the result before using
// Id.
bool TEPCManagmentForm::SelectedId(int &Id) const {
  const int row = SubmisionsSG->currentRow();
  const QTableWidgetItem *item = row >= 0 ? SubmisionsSG->item(row, gcId) : nullptr;
  bool ok = false;
  Id = item ? item->text().toInt(&ok) : 0;
  return ok;
}

// The selection model reports single cells, so the row numbers pass through a set first: three
// full rows arrive as 12 indexes and leave as 3 ids. The set also puts the ids in grid order from
// top to bottom.
std::vector<int> TEPCManagmentForm::SelectedIds() const {
  std::set<int> rows;
  for (const QModelIndex &i : SubmisionsSG->selectionModel()->selectedIndexes())
    rows.insert(i.row());
  std::vector<int> ids;
  for (const int row : rows) {
    const QTableWidgetItem *item = SubmisionsSG->item(row, gcId);
    bool ok = false;
    const int id = item ? item->text().toInt(&ok) : 0;
    // The empty row shown for an empty list ends here, as it has no id.
    if (ok)
      ids.push_back(id);
  }
  return ids;
}

// Runs on every change of the selection. It first resets everything that depends on one record,
// then fills it in again only if exactly one row is selected and its record can still be read.
void TEPCManagmentForm::SubmisionsSGClick() {
  std::set<int> rows;
  for (const QModelIndex &i : SubmisionsSG->selectionModel()->selectedIndexes())
    rows.insert(i.row());
  // Whole rows are counted, not cells, for the same reason as in SelectedIds.
  const bool one = rows.size() == 1;
  for (QPushButton *b : {ViewReturnedValue, GetRRNBT, DeleteRecordBT})
    b->setEnabled(one);
  DeleteSelectedRecordsBT->setEnabled(rows.size() > 1);
  // Both stay off unless the record read below qualifies, so each early return leaves them
  // disabled.
  OpenFinalCertificateBT->setEnabled(false);
  MakeXMLBT->setEnabled(false);
  QDPFileNameST->clear();
  DwellingDescriptionST->clear();
  int id = 0;
  if (!one || !SelectedId(id))
    return;
  TEpcDatabase db(FDatabaseNameToUse);
  // The grid is a copy taken at the last refill, so the record may have gone since; the labels
  // then stay blank.
  if (!db.RecordExists(id))
    return;
  QDPFileNameST->setText(EpcFieldText(db.Field(id, "QEL_QDPFileName")));
  DwellingDescriptionST->setText(EpcFieldText(db.Field(id, "DwellingNameWithinQDPProject")));
  // The certificate and its XML are offered only for a record with the lodged status whose UPRN
  // text is longer than 11 characters: 12 characters pass, 11 do not.
  if (EpcFieldInteger(db.Field(id, "Status")) == EpcStatusLodged &&
      EpcFieldText(db.Field(id, "UPRN")).size() > 11) {
    OpenFinalCertificateBT->setEnabled(true);
    MakeXMLBT->setEnabled(true);
  }
}

void TEPCManagmentForm::ViewReturnedValueClick() {
  int id = 0;
  if (!SelectedId(id))
    return;
  TEpcDatabase db(FDatabaseNameToUse);
  if (!db.RecordExists(id))
    return;
  const int value = EpcFieldInteger(db.Field(id, "UploadResultID"));
  const QString text = EpcFieldText(db.Field(id, "UploadResultText")).trimmed();
  // Without any returned text, blanks included, the integer alone is shown in a prompt and the
  // dialog is not opened.
  if (text.isEmpty()) {
    PromptInformation(QStringLiteral("Returned integer : %1").arg(value));
    return;
  }
  FLodgementReturnDlg->ReturnXMLMemo->setPlainText(text.split(QLatin1Char('\n')).join('\n'));
  FLodgementReturnDlg->RetValueST->setText(QString::number(value));
  // Modal, so the reused dialog cannot be filled for another record while it is open.
  FLodgementReturnDlg->exec();
}

void TEPCManagmentForm::GetRRNBTClick() {
  int id = 0;
  if (!SelectedId(id))
    return;
  TEpcDatabase db(FDatabaseNameToUse);
  if (!db.RecordExists(id))
    return;
  // Trimmed, so that stray blanks around the stored number do not reach the clipboard.
  const QString rrn = EpcFieldText(db.Field(id, "EPCReferenceNumber")).trimmed();
  QGuiApplication::clipboard()->setText(rrn);
  PromptInformation(QStringLiteral("RRN %1 has been copied to the clipboard.").arg(rrn));
}

void TEPCManagmentForm::OpenFinalCertificateBTClick() {
  int id = 0;
  if (!SelectedId(id))
    return;
  TEpcDatabase db(FDatabaseNameToUse);
  if (!db.RecordExists(id))
    return;
  const int selection = QelSettings().EPC_API_Selection;
  // Training is turned away before the number or the site setting is looked at.
  if (selection == EpcTraining) {
    PromptError(QStringLiteral("Training not in use here"));
    return;
  }
  const QString rrn = EpcFieldText(db.Field(id, "EPCReferenceNumber")).trimmed();
  // Only a well-formed number goes into the register's address.
  if (!IsRRN(rrn)) {
    PromptError(QStringLiteral("The report reference number \"%1\" is not valid.").arg(rrn));
    return;
  }
  // Development goes to the integration site's setting; every other selection that gets this far
  // uses the search site's.
  const char *key =
      selection == EpcDevelopment ? HostKey::EpcRegisterIntegration : HostKey::EpcRegisterSearch;
  const QUrl url = HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(key)),
                                   QStringLiteral("/energy-certificate/%1").arg(rrn));
  // An empty address means that none could be made from the setting, so the message names the
  // section and key the user has to fill in.
  if (url.isEmpty()) {
    PromptError(QStringLiteral("The EPC register's site is not set up ([%1] %2 of the main ini "
                               "file).")
                    .arg(QString::fromLatin1(HostsSection), QString::fromLatin1(key)));
    return;
  }
  QDesktopServices::openUrl(url);
}

void TEPCManagmentForm::MakeXMLBTClick() {
  int id = 0;
  if (!SelectedId(id))
    return;
  TEpcDatabase db(FDatabaseNameToUse);
  if (!db.RecordExists(id))
    return;
  const QString xml = EpcFieldText(db.Field(id, "SAP05-ReportXML"));
  // QTemporaryFile replaces the XXXXXX with characters that make the name unique, so earlier
  // extracts are not overwritten.
  QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("QELXXXXXX.XML")));
  // The file has to outlive this object, because the user picks it up from the folder afterwards.
  file.setAutoRemove(false);
  // The size is compared in UTF-8 bytes, not characters, so a partial write counts as a failure.
  // The flush pushes buffered data out now, so that a full disk shows up here and not after the
  // success message.
  if (!file.open() || file.write(xml.toUtf8()) != xml.toUtf8().size() || !file.flush()) {
    // Read before remove, which can reset the error. The remove is needed because automatic
    // removal is off and a broken file would stay behind.
    const QString reason = file.errorString();
    file.remove();
    throw std::runtime_error(
        QStringLiteral("The XML file cannot be written: %1").arg(reason).toStdString());
  }
  FLastXmlFile = file.fileName();
  // Closed before the prompt, so the content is complete and the file free when the user goes to
  // it.
  file.close();
  PromptInformation(QStringLiteral("Your XML file (%1) has been extracted. Press OK to open the "
                                   "folder.")
                        .arg(QDir::toNativeSeparators(FLastXmlFile)));
  // Opens the folder, not the file itself.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FLastXmlFile).absolutePath()));
}

void TEPCManagmentForm::DeleteRecordBTClick() {
  int id = 0;
  if (!SelectedId(id))
    return;
  {
    // The block closes this database object before RefillList opens its own on the same file.
    TEpcDatabase db(FDatabaseNameToUse);
    if (!db.RecordExists(id))
      return;
    // Any answer but Yes leaves the record alone, and the list is not reloaded either.
    if (PromptQuestion(QStringLiteral("Are you sure you want to delete the selected submission "
                                      "including the Certificate?"),
                       pbYes | pbNo, pbNo) != pbYes)
      return;
    db.DeleteRecord(id);
  }
  RefillList();
}

void TEPCManagmentForm::DeleteSelectedRecordsBTClick() {
  if (PromptQuestion(QStringLiteral("Are you sure you want to delete ALL selected submission "
                                    "including the Certificates?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  {
    TEpcDatabase db(FDatabaseNameToUse);
    // The ids are collected once, before the first delete, and the grid is left untouched until
    // the refill, so deleting cannot shift the rows being worked through. With no usable row
    // selected the loop does nothing.
    for (const int id : SelectedIds())
      db.DeleteRecord(id);
  }
  RefillList();
}

void TEPCManagmentForm::CompactDBBTClick() {
  if (PromptQuestion(QStringLiteral("This operation may cause data loss. Do you have an adequate "
                                    "backup of the EPC database?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  QString error;
  // No database object of this handler is open at this point. On failure the reason comes back in
  // error and is shown to the user.
  if (!CompactEPCDatabase(FDatabaseNameToUse, FTempDatabaseNameToUse, error))
    PromptError(error);
  // Runs after success and failure alike, so the grid shows what the file holds now.
  RefillList();
}
