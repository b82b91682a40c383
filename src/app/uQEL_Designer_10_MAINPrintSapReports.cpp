// "Print SAP Reports": for each selected SAP 10 dwelling its worksheets and, by the user's
// choice made for the first dwelling, its PEA, SAP input data and compliance report, as PDF
// files beside the project or collected in one zip archive, with the progress window.
//
// The run is on the GUI thread with the blocking service calls. A dwelling's files go into the
// archive only once the dwelling is complete, so a cancelled run's archive holds whole
// dwellings; the archive is written under a temporary name and put in place at the end. A
// worksheet request that fails costs that dwelling its worksheets file only, and a compliance
// report that does not come is never written: both are named at the end.

#include "SAP_10_Data.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uContainment.h"
#include "uJsonParse.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSanitizeFilename.h"
#include "uSap10CalcClient.h"
#include "uUvalueAndSAPProject.h"
#include "uZipWriter.h"
#include "udmInputDataReport.h"
#include "udmPredictiveEnergyAssessmentReport.h"
#include "udmWorksheetPrint_Quelmark.h"
#include "ufrmCompliance.h"
#include "ufrmWorksheetPrintProgress.h"
#include "ufrmWorksheetReportSelect.h"
#include "ufrmWorksheets.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace {

void SendProgress(TWorkSheetProgressType Type, const QString &Name = QString(), int Count = 0) {
  TMessageManager::DefaultManager().SendMessage(TWorkSheetProgressMessage(Type, Name, Count));
}

// "1 dwelling" / "%d dwellings".
QString DwellingCount(int N) {
  return N == 1 ? QStringLiteral("1 dwelling") : QStringLiteral("%1 dwellings").arg(N);
}

// A file name holds at most 255 UTF-16 units (Windows) and 255 UTF-8 bytes (most others).
constexpr int MaxFileNameLength = 255;
// The longest of the kinds a dwelling's file name ends with.
const QLatin1String LongestReportKind(" - Compliance.pdf");
const QLatin1String ZipKind(" - SAP Reports.zip");

int NameLength(const QString &Text) {
  return int(qMax<qsizetype>(Text.size(), Text.toUtf8().size()));
}

// The start of Text that leaves Room free in a file name, cut between characters; blanks and
// dots where it was cut go too, as Windows would drop them.
QString CutToFit(const QString &Text, int Room) {
  const int limit = MaxFileNameLength - Room;
  if (NameLength(Text) <= limit)
    return Text;
  QString cut;
  for (qsizetype i = 0; i < Text.size();) {
    const int units = Text[i].isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
    const QString next = Text.mid(i, units);
    if (NameLength(cut + next) > limit)
      break;
    cut += next;
    i += units;
  }
  while (!cut.isEmpty() && (cut.back() == QLatin1Char(' ') || cut.back() == QLatin1Char('.')))
    cut.chop(1);
  return cut.isEmpty() ? QStringLiteral("_") : cut;
}

// Whether an existing archive could be replaced: a folder of that name, or a file that cannot
// be opened for writing, cannot.
bool CanReplace(const QString &File) {
  const QFileInfo info(File);
  if (!info.exists())
    return true;
  if (info.isDir())
    return false;
  QFile f(File);
  return f.open(QIODevice::ReadWrite);
}

} // namespace

void TQEL_DESIGNER_10_MAIN::ConnectPrintSapReports() {
  QAction *print = Action(QStringLiteral("actPrintSapReports"));
  print->setProperty("waiting", false);
  SetRule(print, print->property("rule").toBool());
  ConnectContained(print, &QAction::triggered, this, [this] { actPrintSapReportsExecute(); });
}

void TQEL_DESIGNER_10_MAIN::actPrintSapReportsExecute() {
  // An older dwelling has its own print.
  if (SelectedObjectsOf(&TProjectTreeNode::OlderDwelling).size() == 1) {
    actPrintOtherSapDwellingExecute();
    return;
  }
  QList<TSAP_10_Dwelling *> dwellings;
  for (QTreeWidgetItem *item : SelectedNodes()) {
    const TProjectTreeNode *node = NodeOf(item);
    if (!node || !node->Dwelling)
      throw std::runtime_error("only dwellings should be selected");
    dwellings << node->Dwelling;
  }
  if (dwellings.isEmpty() || !FQelSingle)
    return;
  const QString projectFile = CurrentProject ? CurrentProject->ProjectFileName : QString();
  if (projectFile.isEmpty()) {
    // Without a project file there is no folder: the files would land at the root of a drive.
    PromptError(QStringLiteral("The project has not been saved yet: save it before printing its "
                               "SAP reports, so that they have a folder to go to."));
    return;
  }
  const QString D = QFileInfo(projectFile).absolutePath();
  // Room is kept for the dwelling's name (at least 16 units) and the longest kind.
  const QString B =
      CutToFit(QFileInfo(projectFile).completeBaseName(), 16 + 3 + NameLength(LongestReportKind));
  const int N = int(dwellings.size());

  CreateReportWindows();
  CreateComplianceWindow();
  TdmWorksheetPrint_Quelmark &worksheets = *FfrmWorksheets->dmWorksheetPrint();
  TfrmWorksheetReportSelect &choice = *FfrmWorksheets->frmWorksheetReportSelect();

  TfrmWorksheetPrintProgress progress(this);
  progress.SetSaveDirectory(D);
  TJsonParse parse;
  std::unique_ptr<TZipWriter> zip;
  std::unique_ptr<QTemporaryDir> temp;
  QString O = D, P = B + QStringLiteral(" - ");
  int done = 0, added = 0, noCompliance = 0, notInComplianceMode = 0;
  QStringList withoutWorksheets, complianceNotFetched;
  QSet<QString> namesUsed;
  TWorksheetSelection chosen;
  bool printPEA = false, printInputs = false, printCompliance = false;
  bool stopped = true;

  // Whatever happens: no file left half-made, the worksheets window's own tree back, no
  // current dwelling.
  struct TCleanUp {
    TQEL_DESIGNER_10_MAIN &W;
    TdmWorksheetPrint_Quelmark &Worksheets;
    std::unique_ptr<TZipWriter> &Zip;
    ~TCleanUp() {
      Zip.reset();
      Worksheets.SetItem(W.FfrmWorksheets->JsonRoot());
      Worksheets.SetDwelling(nullptr);
      W.FfrmWorksheets->CheckTabs();
      W.FQelSingle->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    }
  } cleanUp{*this, worksheets, zip};

  SendProgress(wsptStart, QString(), N);
  progress.show();
  const auto runContinues = [&] { return !stopped && !progress.Cancelled(); };

  bool first = true;
  for (TSAP_10_Dwelling *d : dwellings) {
    if (progress.Cancelled())
      break;
    stopped = false;
    SendProgress(wsptNewDwelling, d->BuildingDescription);
    FQelSingle->QelSAP10()->SetCurrent_SAP_10_Dwelling(d);
    QString xml;
    BuildDwellingXml(xml);
    SendProgress(wsptConnectToApi);
    const bool scottish = d->Country == id_Scotland;
    QString reply;
    try {
      RequestWorksheetJson(scottish ? ToComplianceXml(xml) : xml, scottish, reply);
    } catch (const std::exception &) {
      reply.clear(); // no answer: this dwelling gets no worksheets file
    }
    parse.Parse(reply);
    TJSONItem *root = parse.Root();
    worksheets.SetItem(root);

    if (first) {
      first = false;
      choice.SetWorkSheetsOnly(false);
      FfrmWorksheets->CheckTabs();
      if (choice.exec() != QDialog::Accepted) {
        stopped = true;
        break;
      }
      chosen = choice.WorksheetSelection();
      printPEA = choice.chkPEA->isChecked();
      printInputs = choice.chkSapInputsReport->isChecked();
      printCompliance = choice.chkCompliance->isChecked();
      if (choice.chkZipReports->isChecked()) {
        const QString Z = QDir(D).filePath(B + ZipKind);
        if (!CanReplace(Z)) {
          PromptError(QStringLiteral("Can't replace %1.\r\nIs it open in another program?").arg(Z));
          stopped = true;
          break;
        }
        temp = std::make_unique<QTemporaryDir>();
        if (!temp->isValid())
          throw std::runtime_error(
              QStringLiteral("No temporary folder: %1").arg(temp->errorString()).toStdString());
        O = temp->path();
        P.clear();
        zip = std::make_unique<TZipWriter>(Z);
      }
    }

    // The file-safe name, short enough for the longest kind behind it, made unique so that no
    // file or entry replaces another's.
    const QString safe = SanitizeFilename(d->BuildingDescription);
    const int room = NameLength(P) + NameLength(LongestReportKind);
    QString name = CutToFit(safe, room);
    for (int n = 2; namesUsed.contains(name.toLower()); ++n) {
      const QString counter = QStringLiteral(" (%1)").arg(n);
      name = CutToFit(safe, room + NameLength(counter)) + counter;
    }
    namesUsed.insert(name.toLower());
    const auto fileOf = [&](const char *Kind) {
      return QDir(O).filePath(P + name + QLatin1String(Kind));
    };
    QStringList files;

    // The kinds chosen for the first dwelling that this reply holds.
    TWorksheetSelection own = chosen;
    bool anyKind = false;
    for (int k = 0; k < WorksheetTypeCount; ++k) {
      own.Chosen[std::size_t(k)] =
          own.Chosen[std::size_t(k)] && root &&
          root->GetPair(QString::fromLatin1(WorksheetJsonMember(TWorksheetType(k))));
      anyKind = anyKind || own.Chosen[std::size_t(k)];
    }
    SendProgress(wsptSavePDF);
    worksheets.SetDwelling(d);
    if (!root)
      withoutWorksheets << d->BuildingDescription;
    else if (anyKind && worksheets.PrintCombined(own, fileOf(" - Worksheets.pdf")) > 0)
      files << fileOf(" - Worksheets.pdf");
    worksheets.SetItem(FfrmWorksheets->JsonRoot());
    worksheets.SetDwelling(nullptr);

    TCalcItem *result = d->SAP_10_Data()->CalcItem();
    const QString storedResults = result ? result->CalcResults() : QString();
    if (runContinues() && printPEA) {
      SendProgress(wsptSavePEA);
      TdmPredictiveEnergyAssessmentReport pea;
      pea.PrintReport(d, result, 0, fileOf(" - PEA.pdf"));
      files << fileOf(" - PEA.pdf");
    }
    if (runContinues() && printInputs) {
      SendProgress(wsptSapInputReport);
      TdmInputDataReport inputs;
      inputs.LoadXml(storedResults, d);
      inputs.PrintReport(fileOf(" - SAP Inputs.pdf"));
      files << fileOf(" - SAP Inputs.pdf");
    }
    if (runContinues() && printCompliance) {
      const TPressureTest *test = d->SAP_10_Data()->PressTest();
      if (d->XMLSAPDataTypeInt > 2 || (test && test->PressTestType() == id_CalculatedSourceOfQ50)) {
        ++noCompliance;
      } else if (scottish && !(result && result->GetIsCompliance())) {
        ++notInComplianceMode;
      } else {
        SendProgress(wsptSaveBREL);
        FfrmCompliance->SetCalcResults(storedResults);
        try {
          FfrmCompliance->CallApiManually(fileOf(" - Compliance.pdf"));
          files << fileOf(" - Compliance.pdf");
        } catch (const EComplianceWindow &) {
          complianceNotFetched << d->BuildingDescription;
        }
      }
    }
    if (!runContinues())
      break;
    // The dwelling is complete: its files join the archive together.
    if (zip)
      for (const QString &file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
          continue;
        QString error;
        if (!zip->Add(QFileInfo(file).fileName(), f.readAll(), error))
          throw std::runtime_error(error.toStdString());
        f.close();
        QFile::remove(file);
        ++added;
      }
    ++done;
  }

  QString archiveName;
  if (zip) {
    archiveName = QFileInfo(zip->Target()).fileName();
    if (added > 0) {
      QString error;
      if (!zip->Commit(error))
        throw std::runtime_error(error.toStdString());
    }
    zip.reset();
  }
  temp.reset();

  if (progress.Cancelled()) {
    progress.hide();
    PromptInformation(
        added == 0 ? QStringLiteral("Printing cancelled after %1 of %2 dwellings.").arg(done).arg(N)
                   : QStringLiteral("Printing cancelled after %1 of %2 dwellings.\r\nThe "
                                    "reports already created are in %3.")
                         .arg(done)
                         .arg(N)
                         .arg(archiveName));
    return;
  }
  if (stopped)
    return;
  SendProgress(wsptFinish, QString(), N);
  if (added > 0)
    progress.lblDwellingName->setText(QStringLiteral("Saved to %1").arg(archiveName));
  progress.hide();
  if (!withoutWorksheets.isEmpty())
    PromptError(QStringLiteral("No worksheets could be printed for %1:\r\n%2")
                    .arg(DwellingCount(int(withoutWorksheets.size())),
                         withoutWorksheets.join(QStringLiteral("\r\n"))));
  if (!complianceNotFetched.isEmpty())
    PromptError(QStringLiteral("The compliance report could not be fetched for %1:\r\n%2")
                    .arg(DwellingCount(int(complianceNotFetched.size())),
                         complianceNotFetched.join(QStringLiteral("\r\n"))));
  if (noCompliance > 0)
    PromptInformation(
        QStringLiteral("Compliance report not available for %1").arg(DwellingCount(noCompliance)));
  if (notInComplianceMode > 0)
    PromptInformation(QStringLiteral("Compliance reports can only be produced for dwelling in "
                                     "compliance mode - not available for %1")
                          .arg(DwellingCount(notInComplianceMode)));
  progress.exec();
}
