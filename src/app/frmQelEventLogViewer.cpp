/*
 * Lists the month files of the log folder in a combo box and loads the chosen one into the viewer
 * frame. The constructor fills FLogFiles and the combo box in the same order, so a combo index is
 * also the index into the vector. The first show selects and loads the newest file; later shows
 * keep the selection that is there.
 */
#include "frmQelEventLogViewer.h"

#include "frameQelEventLogViewer.h"
#include "uContainment.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "udmQelLogging.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>

// For "QEL_202306.qellog" the last underscore is at 3, so the year is the 4 characters from 4,
// "2023", and the month the 2 from 8, "06", giving "Jun 2023". Taking the last underscore lets the
// name contain others before it.
QString TLogFileForList::GetTitle() const {
  static const char *const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int underscore = FLogFilename.lastIndexOf(QLatin1Char('_'));
  if (underscore < 0)
    return FLogFilename;
  const QString year = FLogFilename.mid(underscore + 1, 4);
  const QString month = FLogFilename.mid(underscore + 5, 2);
  bool ok = false;
  const int m = month.toInt(&ok);
  // A month outside 1..12 is as unreadable as letters.
  if (!ok || m < 1 || m > 12) {
    qWarning().noquote() << QStringLiteral("Error Parsing date from Logfile %1 %2 %3")
                                .arg(month, year, FLogFilename);
    return FLogFilename;
  }
  return QStringLiteral("%1 %2").arg(QLatin1String(Months[m - 1]), year);
}

TfrmQelEventLogViewer::TfrmQelEventLogViewer(QWidget *parent)
    : QDialog(parent), FcbLogFiles(new QComboBox(this)), FtbOpenLogFolder(new QToolButton(this)),
      FframeViewer(new TframeQelEventLogViewer(this)) {
  setObjectName(QStringLiteral("frmQelEventLogViewer"));
  setWindowTitle(QStringLiteral("Event Log"));
  FtbOpenLogFolder->setObjectName(QStringLiteral("tbOpenLogFolder"));
  FtbOpenLogFolder->setText(QStringLiteral("Open log folder"));
  FtbOpenLogFolder->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FcbLogFiles->setObjectName(QStringLiteral("cbLogFiles"));
  FcbLogFiles->setMinimumWidth(160);
  ConnectContained(FtbOpenLogFolder, &QToolButton::clicked, this,
                   &TfrmQelEventLogViewer::tbOpenLogFolderClick);
  // Qt emits activated for a choice by the user, not for setCurrentIndex. Filling the box
  // therefore loads nothing, and FormShow has to call the handler itself.
  ConnectContained(FcbLogFiles, &QComboBox::activated, this,
                   &TfrmQelEventLogViewer::cbLogFilesClick);

  auto *top = new QHBoxLayout;
  top->addWidget(FtbOpenLogFolder);
  top->addWidget(FcbLogFiles);
  top->addStretch();
  auto *lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(FframeViewer, 1);
  resize(960, 600);
  ListLogFiles();
}

TfrmQelEventLogViewer::~TfrmQelEventLogViewer() = default;

// Asks the live logging module for its path and falls back on the static folder while there is no
// such module.
QString TfrmQelEventLogViewer::LogsFolder() const {
  if (TdmQelLogging *logging = FdmQelLoggingSingle->dmQelLogging())
    return logging->ProgramLogsPath();
  return TdmQelLoggingSingle::LogsFolder();
}

// Appends without clearing, so it must run once per window; a second run would list the files
// twice.
void TfrmQelEventLogViewer::ListLogFiles() {
  const QDir folder(LogsFolder());
  for (const QString &name : folder.entryList({QStringLiteral("*.qellog")}, QDir::Files))
    FLogFiles.push_back(std::make_unique<TLogFileForList>(name));
  // Names end in YYYYMM: descending order puts the newest month first.
  std::stable_sort(FLogFiles.begin(), FLogFiles.end(), [](const auto &a, const auto &b) {
    return QString::compare(a->LogFilename(), b->LogFilename(), Qt::CaseInsensitive) > 0;
  });
  for (const auto &file : FLogFiles)
    FcbLogFiles->addItem(file->GetTitle(), QVariant::fromValue<quintptr>(quintptr(file.get())));
  // Qt selects the first item added to an empty combo box. Resetting to -1 marks that nothing has
  // been loaded yet, which FormShow tests.
  FcbLogFiles->setCurrentIndex(-1);
}

void TfrmQelEventLogViewer::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window, and must not count as opening it.
  if (!event->spontaneous())
    Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
}

void TfrmQelEventLogViewer::FormShow() {
  if (!FLogFiles.empty() && FcbLogFiles->currentIndex() < 0) {
    FcbLogFiles->setCurrentIndex(0);
    cbLogFilesClick();
  }
}

void TfrmQelEventLogViewer::cbLogFilesClick() {
  const int index = FcbLogFiles->currentIndex();
  // The index is -1 when nothing is selected, so this check has to come before the vector is
  // indexed.
  if (index < 0 || index >= int(FLogFiles.size()))
    return;
  const QString file = TQelFilenames::JoinPath(LogsFolder(), FLogFiles[index]->LogFilename());
  try {
    // A file that cannot be read ends in a prompt, and the window stays open for another choice.
    FframeViewer->GetEventSessions(file);
  } catch (const std::exception &e) {
    PromptError(QString::fromUtf8(e.what()));
  }
}

void TfrmQelEventLogViewer::tbOpenLogFolderClick() {
  QDesktopServices::openUrl(QUrl::fromLocalFile(LogsFolder()));
}
