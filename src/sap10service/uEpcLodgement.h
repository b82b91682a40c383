#pragma once
// The lodgement of a SAP 10 dwelling's EPC with the accreditation scheme: the checks that
// forbid it, and the sequence that records the attempt in the local EPC database, obtains a
// report reference number (RRN), builds and cleans the EPC XML, has the calculation service
// calculate it, uploads the result to the scheme and records the outcome, telling each step to
// a progress log.
//
// Only an upload the scheme accepted counts as lodged: the dwelling is then marked submitted
// and the project changed (so its RRN is saved). After any other outcome (no RRN, an empty
// calculation reply, a refused upload, the training selection, an error) the dwelling and its
// two EPC records go back to the blank RRN; the database record keeps what it got (RRN, XML,
// status and reply) for the EPC manager.
//
// What a user sets to lodge: the assessor's scheme, accreditation number and company e-mail (the
// accreditation dialog); the scheme's lodgement hosts, main ini [Services] LodgementServerLive
// and LodgementServerDevelopment, with the scheme password in the credential store
// ("SchemeServicePassword"); the calculation service (uSap10CalcClient.h); the lodgement
// selection EPC_API_Selection (live, development, training) on the Test Options card. The EPC
// database lives in the EPC database folder (main ini "EPCDatabasePath", else the common data
// folder). Records of an earlier installation's Access file are not read.

#include <QString>
#include <QStringList>
#include <functional>

class TSAP_10_Dwelling;

// What the lodgement needs of the project and of the window that runs it.
struct TEpcLodgementContext {
  TSAP_10_Dwelling *Dwelling = nullptr; // the dwelling to lodge; not owned
  int AnomaliesCount = 0;               // findings of the dwelling's last validation
  bool ProjectChanged = false;          // the project has unsaved changes
  QString ProjectFileName;
  std::function<void()> MarkProjectChanged;
  // One line of the progress log under its group title.
  std::function<void(const QString &Title, const QString &Text)> AddProgress;
};

// The reasons shown when the form opens; empty when the dwelling may be lodged.
QStringList LodgementCheckOnShow(const TEpcLodgementContext &Context);

// The checks before lodging: every one runs; each failure is shown as a message (unless
// QuietMode, which only silences them) and added to Failures. True when all pass.
bool LodgementCheckBeforeLodging(const TSAP_10_Dwelling &Dwelling, QStringList *Failures = nullptr);

// The EPC XML without the system's own elements.
QString CleanXML(const QString &Xml);

class TEpcLodgement {
public:
  explicit TEpcLodgement(TEpcLodgementContext Context);

  // Runs the sequence; true only when the scheme accepted the upload. Errors of the RRN
  // generator, the HTTP layer and the database are raised to the caller once the dwelling's RRN
  // is back to blank.
  bool LodgeEPC();

  // The record of the last run; 0 before one was appended.
  int EpcId() const { return FEpcId; }

private:
  void Progress(const QString &Title, const QString &Text) const;
  void RestoreBlankRRN();
  bool Lodge();

  TEpcLodgementContext FContext;
  int FEpcId = 0;
  // The upload went out and no answer came: the number may stand on the register.
  bool FMayBeLodged = false;
};
