#pragma once
// The U-value report JSON ("QDP_EXPORT_JSON", version "1") that the maker's portal renders
// into a PDF report: one compact object for one calculated construction and one report
// template, its pairs in a fixed order that mirrors the printed report, followed by the
// section groups chosen in the report sections. Reads the calculation's results, never
// calculates them (only the fastener correction is worked out again, because its text lists
// are shared and may hold another construction's lines). GUI thread only.

#include "uJsonReadWrite.h"
#include "uUvalueReportItems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TConstruction;
class TLayer;
class TReportTemplate;
class TUSectionsToPrint;
class TCondensationGraph;

class TUvalueReportExport : public TJsonReadWrite {
public:
  TUvalueReportExport();
  ~TUvalueReportExport() override;
  TUvalueReportExport(const TUvalueReportExport &) = delete;
  TUvalueReportExport &operator=(const TUvalueReportExport &) = delete;

  // The JSON text of aConstruction, which must have been calculated, for aReportTemplate.
  // Sections are read from SectionsToPrint() (the defaults when there is none) unless
  // SetSections gave others. An unreadable header-logo file raises EFOpenError.
  QString GetReportJSON(TConstruction &aConstruction, const TReportTemplate &aReportTemplate);

  // Sections to use instead of SectionsToPrint(); null goes back to it. Not owned.
  void SetSections(const TUSectionsToPrint *Sections) { FSections = Sections; }
  // The selected U-value competent member; the members' data live above this library, so the
  // caller hands it in. Without one (or with id 0) no member pairs are written.
  void SetCompetentMember(const std::optional<TReportCompetentMember> &Member) {
    FCompetentMember = Member;
  }

private:
  void BuildReportJSON(TJsonObject &o);
  // Index: the layer's entry in the layer list (-1 for none), which decides its pitch text.
  TJsonObject AddLayerRow(const TLayer &Layer, int Index, const QString &Name = {}) const;
  void AddGroundFloorDetails(TJsonObject &o) const;
  void AddCompetentMember(TJsonObject &o) const;
  // Section groups (uUvalueReportJsonSections.cpp).
  void AddBridgeDetails(TJsonObject &o) const;
  void AddNonBridgedLayers(TJsonObject &o) const;
  void AddBridgedLayersAndPaths(TJsonObject &o) const;
  void AddHeatFlowPaths(TJsonObject &o) const;
  void AddUpperResistanceFormula(TJsonObject &o) const;
  void AddLowerResistanceFormula(TJsonObject &o) const;
  void AddTotalResistanceLines(TJsonObject &o) const;
  void AddThermalMass(TJsonObject &o) const;
  void AddTaperedLayer(TJsonObject &o) const;
  void AddIsoMoisture(TJsonObject &o) const;
  void AddMonthlyConditions(TJsonObject &o) const;
  void AddVapourLayers(TJsonObject &o) const;
  void AddCondensationSeason(TJsonObject &o, bool Summer) const;
  TJsonObject AddCondensationLayerRow(const TLayer &Layer, const QString &Name, bool Summer,
                                      bool InterfaceValues) const;

  // Value forms of the document.
  void AddNumberPair(TJsonObject &o, const QString &name, double value) const;
  void AddFlagPair(TJsonObject &o, const QString &name) const;
  void AddLineList(TJsonObject &o, const QString &name, const QStringList &lines,
                   bool WithCount) const;

  TConstruction *FConstruction = nullptr;           // not owned
  const TReportTemplate *FReportTemplate = nullptr; // not owned
  const TUSectionsToPrint *FSections = nullptr;     // not owned; null = SectionsToPrint()
  TCondensationGraph *FCondensationGraph = nullptr; // owned
  std::optional<TReportCompetentMember> FCompetentMember;
};

// A number of the document: at most 15 significant digits, "." and at least one decimal
// ("20.0", "0.125", "1.5E-5"); a value that is not finite is written as 0.0, which JSON holds.
QString ReportJsonNumber(double Value);

// The document as UTF-8 bytes, for a request body or a file: the sections given, no
// competent member unless one is given.
QByteArray UvalueReportJson(TConstruction &Construction, const TReportTemplate &ReportTemplate,
                            const TUSectionsToPrint &Sections,
                            const std::optional<TReportCompetentMember> &Member = std::nullopt);
