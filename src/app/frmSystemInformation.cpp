/*
 * Shows the rows of the system-information singleton in a three-column tree, saves them as text,
 * and supplies the singleton with screen and printer facts from Qt. Opening the window refreshes
 * the singleton and rebuilds the tree. Saving walks the same rows without a refresh, so the file
 * holds the facts last gathered.
 */
#include "frmSystemInformation.h"

#include "WYSystemInformation.h"
#include "uContainment.h"
#include "uIniFile.h"
#include "uPromptService.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Gives an empty string on cancel, which btnSaveClick takes as no save. A name typed without an
// extension gets ".txt".
QString ChooseSaveFile(QWidget *parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("txt (*.txt)"));
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return QString();
  return dialog.selectedFiles().first();
}

// The result has three stages: no printer leaves the defaults, a printer without a valid page size
// sets Present alone, and a valid page fills in the paper fields as well. Readers must check the
// flags before the sizes.
TPrinterDeviceMode DeviceModeOf(const QPrinterInfo &printer) {
  TPrinterDeviceMode mode;
  if (printer.isNull())
    return mode;
  mode.Present = true;
  const QPageSize page = printer.defaultPageSize();
  if (!page.isValid())
    return mode;
  mode.HasPaperSize = true;
  mode.PaperSize = page.windowsId();
  const QSizeF mm = page.size(QPageSize::Millimeter);
  // Lengths are in tenths of a millimetre: A4, 210 x 297 mm, becomes 2100 x 2970. Rounding keeps a
  // product just below a whole number from losing a unit.
  mode.PaperWidth = int(std::lround(mm.width() * 10));
  mode.PaperLength = int(std::lround(mm.height() * 10));
  return mode;
}

} // namespace

TfrmSystemInformation::TfrmSystemInformation(QWidget *parent)
    : QDialog(parent), FvtInf(new QTreeWidget(this)),
      FbtnOK(new QPushButton(QStringLiteral("OK"), this)),
      FbtnSave(new QPushButton(QStringLiteral("Save"), this)), FSaveFileChooser(ChooseSaveFile) {
  setObjectName(QStringLiteral("frmSystemInformation"));
  setWindowTitle(QStringLiteral("System information"));
  FvtInf->setObjectName(QStringLiteral("vtInf"));
  FvtInf->setColumnCount(3);
  FvtInf->setHeaderLabels(
      {QStringLiteral("Title"), QStringLiteral("Value"), QStringLiteral("Error")});
  FvtInf->setRootIsDecorated(false);
  FvtInf->setUniformRowHeights(true);
  FvtInf->setAlternatingRowColors(false);
  FvtInf->header()->setStretchLastSection(true);
  ConnectContained(FbtnOK, &QPushButton::clicked, this, &QDialog::accept);
  // Unlike OK, Save leaves the window open.
  ConnectContained(FbtnSave, &QPushButton::clicked, this, &TfrmSystemInformation::btnSaveClick);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FbtnSave);
  buttons->addWidget(FbtnOK);
  auto *lay = new QVBoxLayout(this);
  lay->addWidget(FvtInf, 1);
  lay->addLayout(buttons);
  resize(760, 520);
}

TfrmSystemInformation::~TfrmSystemInformation() = default;

void TfrmSystemInformation::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // A show event from the window system, such as a restore, does not gather the facts again.
  if (!event->spontaneous())
    Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
}

void TfrmSystemInformation::FormShow() {
  // Refresh must come before Items is read, and the tree is emptied because this runs again at the
  // next opening.
  FWYSystemInformation->Refresh();
  FvtInf->clear();
  const QColor red(Qt::red);
  for (const auto &row : FWYSystemInformation->Items()) {
    // Passing the tree to the constructor appends the row and makes the tree its owner, so clear
    // deletes it.
    auto *node = new QTreeWidgetItem(FvtInf, {row->Item(), row->Value(), row->Error()});
    if (!row->Error().isEmpty())
      for (int c = 0; c < 3; ++c) {
        node->setBackground(c, red);
        node->setForeground(c, QColor(Qt::white));
      }
  }
  FvtInf->resizeColumnToContents(0);
  FvtInf->resizeColumnToContents(1);
}

// Writes the rows the singleton holds at this moment; it does not refresh them first. The lines
// carry their own CR LF because the file is opened without text translation.
bool TfrmSystemInformation::SaveToFile(const QString &FileName) {
  QString text;
  for (const auto &row : FWYSystemInformation->Items()) {
    if (row->Error().isEmpty())
      text += QStringLiteral("%1 -- %2\r\n").arg(row->Item(), row->Value());
    else
      text += QStringLiteral("%1 -- %2 (%3)\r\n").arg(row->Item(), row->Value(), row->Error());
  }
  // QSaveFile writes to a temporary file and replaces the target in commit. If opening, writing or
  // committing fails, a file already under that name keeps its old content.
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(TMemIniFile::EncodeAnsi(text)) < 0 ||
      !file.commit()) {
    PromptError(QStringLiteral("Cannot save the system information to \"%1\": %2")
                    .arg(FileName, file.errorString()));
    return false;
  }
  return true;
}

void TfrmSystemInformation::btnSaveClick() {
  // An unset chooser counts as a cancelled dialog.
  const QString name = FSaveFileChooser ? FSaveFileChooser(this) : QString();
  if (!name.isEmpty())
    SaveToFile(name);
}

// Starts from the sources already set and replaces four of them, so the others survive the final
// call. The functions are stored here and run when a fact is asked for, which lets them see the
// printers and screen of that time.
void RegisterSystemInformation() {
  RegisterSystemInformationHooks();
  TSystemInformationSources sources = SystemInformationSources();
  // Reports false without touching width and height when there is no screen. A 1280 x 720 screen
  // with a pixel ratio of 1.5 is reported as 1920 x 1080.
  sources.ScreenResolution = [](int &width, int &height) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
      return false;
    // Device pixels, as the Windows program reported them.
    const QSize size = screen->size() * screen->devicePixelRatio();
    width = size.width();
    height = size.height();
    return true;
  };
  sources.HasPrinters = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
  sources.DefaultPrinterName = [] { return QPrinterInfo::defaultPrinterName(); };
  sources.DefaultPrinterDeviceMode = [] { return DeviceModeOf(QPrinterInfo::defaultPrinter()); };
  SetSystemInformationSources(sources);
}
