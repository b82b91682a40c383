#pragma once
// "U-value report NEW": the U-value report rendered by the maker's portal from the report JSON
// (uUvalueReportPortal.h). On creation it fetches the portal's templates; while they cannot be
// had the window stays empty and ignores messages. An error status of the portal shows the
// server's text in place of the PDF; a reply that is no PDF with pages is never shown or saved.
//
// The report JSON comes through ReportJson, which the lead plugs in:
//   TfrmUValueReportAPI::DefaultReportJson() = [](TConstruction &c, const TReportTemplate &t) {
//     return UvalueReportJson(c, t, *SectionsToPrint());
//   };
//
// Entry point for the card's "View U-value Report New..." (the window a child of the card, kept
// in a QPointer field):
//   ShowUvalueReportApi(FfrmApiUValueReport, this, CondensationRiskCB, construction);

#include "uUvalueReportWindow.h"

#include <QByteArray>
#include <QPointer>
#include <functional>

class QLabel;

using TUvalueReportJsonFunction =
    std::function<QByteArray(TConstruction &Construction, const TReportTemplate &Template)>;

class TfrmUValueReportAPI : public TfrmUValueReport {
  Q_OBJECT

public:
  // The position name is "UvalueReportFormAPI" when none is given. Fetches the templates.
  explicit TfrmUValueReportAPI(QWidget *AOwner, const QString &aRegistryPositionName = QString());

  // The function every new window takes as its ReportJson.
  static TUvalueReportJsonFunction &DefaultReportJson();
  TUvalueReportJsonFunction ReportJson;

  // Fetches the templates into SectionsToPrint()->TemplatesFromPortal; AllOK() tells whether
  // that worked. An error status is shown with the server's text; no answer raises.
  void GetTemplatesFromPortal();
  // GetTemplatesFromPortal with a failure to answer shown as "Can't get templates from website";
  // returns AllOK().
  bool FetchTemplates();
  void RenderReport() override;
  void ShowPrintOptions() override;
  // The print-all's rendering of one report (see DownloadReportPdf of uUvalueReportPortal.h).
  bool DownloadReportPdf(TConstruction *aConstruction, const TReportTemplate *aTemplate,
                         QString &aErrorMessage, QByteArray &aPdfStream);

  const TReportTemplate *ReportTemplate() const { return FReportTemplate; }

  QLabel *pnlBeta = nullptr;
  QLabel *pnlRetrievingReport = nullptr;

private:
  QByteArray BuildReportJson(TConstruction &Construction, const TReportTemplate &Template) const;
  void ShowReportPdf(const QByteArray &Json);

  const TReportTemplate *FReportTemplate = nullptr; // not owned
};

// "View U-value Report New...": creates the portal window on first use (position name
// "UValueReportApiTest", caption "U-value report from API", templates fetched), sends
// uurfmConstructionUpdated with the construction and shows the window.
TfrmUValueReportAPI *ShowUvalueReportApi(QPointer<TfrmUValueReportAPI> &Slot, QWidget *Owner,
                                         QCheckBox *CondensationRiskCB,
                                         TConstruction *Construction);
