#pragma once
// The writer of a SAP 10 dwelling's national EPC XML (root SAP-Report, England and Wales,
// Scotland and Northern Ireland, SAP 10.2 and 10.3), ending with the system's own section
// QEL-SAP-Project. The same document serves the calculation, the lodgement, the project file
// and dwelling duplication, so the reader (and its field tables, uEpcXmlFields.h) must stay in
// step with the order and forms written here.
//
// A writer may be kept for several dwellings: every Generate_10_XML starts afresh.

#include "Sap_Var.h"
#include "uXML_Base_Generation.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

class TProductDatabasesSingle;
class TSAP_10_Base_Dwelling;
class TSAP_10_Dwelling;
class TSAP_10_Data;
class TSAP_Data;
class TElement;
class TCommunityHeatingSystem;
class TWWHR;
enum TSAP10_Version : std::uint8_t;

// The host of the EPC register's schema addresses in the root tag.
inline constexpr const char *EpcRegisterSchemaHost = "https://epbr.digital.communities.gov.uk";

// What the writer needs from modules built apart from it; an empty hook reads as nothing there.
struct TEpcXmlSeams {
  // Product index of a waste water heat recovery product.
  std::function<int(const TWWHR *)> WWHRIndex;
  // EPC fuel code of a hot-water-only boiler's fuel (TSAP_Data's HotWaterOnlyBoilerFuel_id,
  // through the fuel table of the older engines).
  std::function<int(int HotWaterOnlyBoilerFuel_id)> HotWaterOnlyBoilerFuelCode;
};
TEpcXmlSeams &EpcXmlSeams();

class TXML_SAP10_Generation : public TXML_Base_Generation {
public:
  // Takes the product-databases singleton for the revision of the loaded PCDB 10 file.
  TXML_SAP10_Generation();
  ~TXML_SAP10_Generation() override;

  // The document as UTF-8 bytes, declared UTF-8 for every country. Only HideRRN and the dwelling
  // change it; the other arguments describe the caller's lodgement and are not read. Validates the
  // dwelling first (which may change it). With HideRRN the dwelling keeps the blank reference
  // number.
  QByteArray Generate_10_XML(int EPC_DB_id, TEPC_API_Selection aEPC_API_Selection,
                             bool IncludeEPCPDF, bool IncludeInputDataPDF, bool IsDraftEPC,
                             bool HideRRN, bool OverrideSchemaAndAssessor,
                             int LocalAcreditationSchemeID, const QString &LongAddress,
                             TSAP_10_Dwelling *aSAP_10_Dwelling);

protected:
  // The document of a dwelling as it stands, without validating it first (Generate_10_XML
  // validates, then writes this).
  QByteArray WriteDocument(bool HideRRN, TSAP_10_Dwelling *aSAP_10_Dwelling);

private:
  // Document header and the sections (uXML_SAP10_Generation.cpp).
  void WriteSectionHeader();
  void WriteSectionHeaderScotland();
  void WriteSectionInsuranceDetails();
  void WriteSectionReportHeader();
  void WriteSectionEnergyAssessment();
  void WritePropertySummary();
  void WriteEnergyUse();
  void WriteSuggestedImprovements();
  void WriteLZCEnergySources();

  // SAP10-Data and SAP-Property-Details (uXML_SAP10_GenerationProperty.cpp).
  void WriteSectionSAP10Data();
  void WriteFlatDetails();
  void WriteLighting();
  void WriteVentilation();
  void WriteMechanicalVentilation(int VentType);
  void WriteSpecialFeatures();
  void WriteCooling();

  // Fabric (uXML_SAP10_GenerationFabric.cpp).
  void WriteBuildingParts();
  void WriteOpenings();
  void WriteRoofs();
  void WriteFloorDimensions();
  void WriteThermalBridges();
  void WriteWalls();
  void WriteElementTail(const TElement &Element);
  void WriteOpeningTypes();
  double StoreyHeight(int Storey) const;

  // Heating (uXML_SAP10_GenerationHeating.cpp, uXML_SAP10_GenerationWater.cpp).
  void WriteHeating();
  void WriteCommunityHeatingSystems();
  void WriteCommunityHeatingSystem(const TCommunityHeatingSystem &System);
  void WriteMainHeating(int Number, const TSAP_10_Base_Dwelling &D, double Fraction);
  void WriteSecondaryHeating();
  void WriteShowerOutlets();
  void WriteWaterHeatingUpToBaths();
  void WriteWaterHeatingFromThermalStore();
  void WriteHotWaterStore(const TSAP_10_Base_Dwelling &HotWaterObject);
  void WriteSolarHeatingDetails();
  void WriteWWHRS();
  int WaterHeatingCode() const;
  int ImmersionCode() const;

  // Energy sources and the own section (uXML_SAP10_GenerationEnergy.cpp).
  void WriteEnergySource();
  void WritePVArray(double PeakPower, int Direction, int PitchCode, int OvershadingInput);
  int ElectricityTariffCode() const;
  void WriteSectionQelProject();
  void WriteOwnRdSAPBuildingParts();

  // The SAP 10 version the document is written as: 10.2 for every Scottish dwelling.
  TSAP10_Version WrittenVersion() const;

  TSAP_10_Dwelling &D() const { return *FCurrentSAP_10_Dwelling; }
  TSAP_10_Data &D10() const;
  TSAP_Data &DS() const;

  TSAP_10_Dwelling *FCurrentSAP_10_Dwelling = nullptr; // not owned
  TProductDatabasesSingle *FProductDatabasesSingle = nullptr;
  int FSapOpeningsCount = 0;
};

// A text of a dwelling holds characters that its EPC XML cannot carry.
class EEpcXmlUncarriedText : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The dwelling's EPC XML as the project file keeps it (no EPC database record, development
// endpoints, both PDFs, not a draft, reference number kept, scheme and assessor not overridden,
// the scheme of the global assessor record, no long address). Raises EEpcXmlUncarriedText naming
// the dwelling, the elements and the characters when a text holds characters that XML cannot
// carry (controls other than tab and line breaks): a project is never saved without them.
QString ProjectFileDwellingXml(TSAP_10_Dwelling &Dwelling);
