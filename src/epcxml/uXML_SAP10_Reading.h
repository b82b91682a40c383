#pragma once
// The reader of a SAP 10 dwelling's national EPC XML (root SAP-Report), the counterpart of
// TXML_SAP10_Generation: a document the writer made comes back as the same dwelling, and
// documents of other software are taken as far as the register's elements allow.
//
// The document comes from outside: every count and index is checked, a required element that
// is missing or a value that cannot be read stops the import with an error result, and the
// text passes the limits of outside XML (uOutsideXml.h) before its tree is built.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class TProductDatabasesSingle;
class TSAP_10_Base_Dwelling;
class TSAP_10_Dwelling;
class TSAP_10_Data;
class TSAP_Data;
class TElement;
class TGlassElementSap10;
class TSAP10_OpeningType;
class TCalcItem;
class TSap10Fuel;
class TWWHR;
class TSapTablesContext;

// Raised inside the import; the entry points turn it into the error result.
class EEpcXmlRead : public std::runtime_error {
public:
  explicit EEpcXmlRead(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

// What the reader needs from modules built apart from it; an empty hook leaves the dwelling's
// record as it was.
struct TEpcXmlReadSeams {
  // Stores a result XML in the dwelling's result record and parses it; an empty text clears it.
  std::function<void(TCalcItem *, const QString &ResultXml)> SetCalcResults;
  // The hot-water-only boiler fuel (TSAP_Data's HotWaterOnlyBoilerFuel_id) of an EPC fuel code
  // through the fuel table of the older engines; -1 when it has none.
  std::function<int(int EpcFuelCode)> HotWaterOnlyBoilerFuelFromCode;
};
TEpcXmlReadSeams &EpcXmlReadSeams();

class TXML_SAP10_Import {
public:
  TXML_SAP10_Import();
  ~TXML_SAP10_Import();
  TXML_SAP10_Import(const TXML_SAP10_Import &) = delete;
  TXML_SAP10_Import &operator=(const TXML_SAP10_Import &) = delete;

  // Reads the file (encoding from a byte-order mark, else UTF-8 when valid, else Windows-1252)
  // and imports it. Result empty on success, else the message. A file that cannot be read or
  // parsed, or has no or an unsupported SAP-Version, leaves the dwelling untouched.
  void Import_SAP10_XML(const QString &FileName, TSAP_10_Dwelling *Dwelling, QString &Result);
  // Imports the text. A text that does not parse, or has no or an unsupported version, leaves
  // the dwelling untouched; an import that stops later leaves it reset, never half read.
  void Import_SAP10_XML_FromString(const QString &Xml, TSAP_10_Dwelling *Dwelling, QString &Result);

  bool DefaultBuildingFaceToNorth() const { return FDefaultBuildingFaceToNorth; }
  void SetDefaultBuildingFaceToNorth(bool Value) { FDefaultBuildingFaceToNorth = Value; }
  bool BuildingFaceSetToNorth() const { return FBuildingFaceSetToNorth; }

private:
  void Import(const QDomDocument &Document, TSAP_10_Dwelling *Dwelling, QString &Result);
  // The whole document; false with Result set when it is not a dwelling of a supported
  // version (the dwelling is then untouched).
  bool CheckVersion(const QDomElement &Root, QString &Result);
  void ReadSapReport(const QDomElement &Root);

  // Finding elements and their texts (uXML_SAP10_Reading.cpp).
  QDomElement Child(const QDomElement &Parent, const QString &Name) const;
  QDomElement ChildInNamespace(const QDomElement &Parent, const QString &Name,
                               const QString &NameSpace) const;
  QDomElement ChildInParentNamespace(const QDomElement &Parent, const QString &Name) const;
  QString ReadNodeText(const QDomElement &Parent, const QString &Name, bool Required = false) const;
  QString ReadNodeTextIn(const QDomElement &Parent, const QString &NameSpace, const QString &Name,
                         bool Required) const;
  int FlagInt(const QDomElement &Parent, const QString &Name, bool Required = false) const;
  int StrictInt(const QDomElement &Parent, const QString &Name, bool Required = true) const;
  double Real(const QDomElement &Parent, const QString &Name, bool Required = false) const;
  bool True(const QDomElement &Parent, const QString &Name) const;
  bool Yes(const QDomElement &Parent, const QString &Name) const;
  int Truncated(const QDomElement &Parent, const QString &Name, int Fallback) const;

  void ReadReportHeader(const QDomElement &Header);
  void ReadPropertyAddress(const QDomElement &Header);
  void ReadSectionSapProject(const QDomElement &Root);
  // The own section's inputs (uEpcOwnInputs.h), applied over what the rest gave; only the
  // elements named in Only when it is not empty.
  void ReadOwnInputs(const QDomElement &Root, const QStringList &Only);

  // Property details, ventilation, cooling, lighting and special features
  // (uXML_SAP10_ReadingProperty.cpp).
  void ReadPropertyDetailsScalars(const QDomElement &Details);
  void ReadFlatDetails(const QDomElement &Details);
  void ReadSpecialFeatures(const QDomElement &Details);
  void ReadPropertyDetailsAfterFeatures(const QDomElement &Details);
  void ReadCooling(const QDomElement &Details, const QDomElement &Heating);
  void ReadLighting(const QDomElement &Details);
  void ReadVentilation(const QDomElement &Details);
  void ReadMechanicalVentilation(const QDomElement &Ventilation);
  void getCentralMEVFromIndex(int Index);
  void getDeCentralMEVFromIndex(int Index);
  void getMVHRDuctFromIndex(int Index);

  // Opening types and building parts (uXML_SAP10_ReadingFabric.cpp).
  void ReadOpeningTypes(const QDomElement &Details);
  void ReadBuildingParts(const QDomElement &Details);
  void ReadSectionBuildingPart(const QDomElement &Part);
  void ReadSectionRdSAPBuildingPart(const QDomElement &Part);
  void ReadRoofs(const QDomElement &Part, std::vector<std::unique_ptr<TElement>> &Pending);
  void ReadWalls(const QDomElement &Part, std::vector<std::unique_ptr<TElement>> &Pending);
  void ReadThermalBridges(const QDomElement &Part);
  void ReadFloors(const QDomElement &Part, std::vector<std::unique_ptr<TElement>> &Pending);
  void ReadOpenings(const QDomElement &Part);
  void ReadCommonElementValues(const QDomElement &Node, TElement &Element, bool WithUvalue);
  void ReadEnteredArea(const QDomElement &Node, TElement &Element);
  void ReadOwnOpeningTypeValues(const QDomElement &Node, TSAP10_OpeningType &Type,
                                double FrameFactor);
  void ReadOwnOpeningValues(const QDomElement &Node, TGlassElementSap10 &Opening, double Width,
                            double Height);
  void AddPendingElements(std::vector<std::unique_ptr<TElement>> &Pending);

  // Space heating (uXML_SAP10_ReadingHeating.cpp).
  void ReadSecondaryHeating(const QDomElement &Heating);
  void ReadMainHeatingDetails(const QDomElement &Heating);
  void ReadSectionMainHeating(const QDomElement &MainHeating);
  void ReadSectionCommunityHeating(const QDomElement &Heating);
  int GetBoilerByIndex(TSAP_10_Base_Dwelling &Target, int Index);
  int GetHeatPumpByIndex(TSAP_10_Base_Dwelling &Target, int Index);
  void GetFGRHFromIndex(int Index);
  void getTTZCorCompensatingSystemFromIndex(TSAP_10_Base_Dwelling &Target, int Index);
  void SetHeatingSystemFromProduct(TSAP_10_Base_Dwelling &Target);
  void AdjustDatabaseBoiler();
  void SelectSystem(TSAP_10_Base_Dwelling &Target, int Code);
  TSap10Fuel *FuelOrRaise(int Code) const;

  // Water heating (uXML_SAP10_ReadingWater.cpp).
  void ReadShowerOutlets(const QDomElement &Heating);
  void ReadSolarHeating(const QDomElement &Heating);
  void ReadWaterHeatingFirst(const QDomElement &Heating);
  void ReadWaterHeatingSecond(const QDomElement &Heating);
  void ReadWWHRS(const QDomElement &Heating);
  void ReadCylinder(const QDomElement &Heating);
  void DeriveHotWater();

  // Energy sources (uXML_SAP10_ReadingEnergy.cpp).
  void ReadEnergySourceFirst(const QDomElement &Source);
  void ReadEnergySourceSecond(const QDomElement &Source);
  void ReadPVArray(const QDomElement &Array, double &PeakPower, int &Orientation, int &Pitch,
                   int &Overshading) const;

  // The product lists exist (a look-up without them finds nothing).
  bool ProductsLoaded() const;
  TSAP_10_Dwelling &D() const { return *FSAP_10_Dwelling; }
  TSAP_10_Data &D10() const;
  TSAP_Data &DS() const;
  const TSapTablesContext &Tables() const;

  bool FDefaultBuildingFaceToNorth = false;
  bool FBuildingFaceSetToNorth = false;
  QString FNameSpace;
  double FTotalFloorArea = 0;
  bool FOpeningTypeRenameNeeded = false;
  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned
  QDomElement FGHRSEnergySourceNode;
  TProductDatabasesSingle *FProductDatabasesSingle = nullptr;
  // From the own section: which waste-water heat-recovery record holds the storage product
  // (0 when the document does not say).
  int FStorageWWHRSRecord = 0;
  // From the own section: the hot-water-only boiler and its fuel (-2 when absent).
  int FOwnHotWaterOnlyBoiler = -2;
  int FOwnHotWaterOnlyBoilerFuel = -2;
  // The document carries the own section: it was written by this system, whose writer leaves
  // out an element cost of 0.
  bool FOwnDocument = false;
  // The document says whether the cylinder is in the heated space.
  bool FCylinderInHeatedSpaceRead = false;
};

// The key of an element in a dwelling's sorted element collection: the letter of its type and
// its GUID.
QString ElementCollectionKey(int ElementType, const QString &GUID);

// The text of an EPC XML file as the reader takes it: the encoding of its byte-order mark, else
// UTF-8 when it is valid, else Windows-1252.
QString DecodeEpcXmlFile(const QByteArray &Bytes);

// Reads a SAP 10 dwelling from its EPC XML text into a new dwelling made with the given tables;
// returns "" and the dwelling, or the error text and no dwelling. What the project file and
// dwelling duplication use: the caller's own dwelling is never touched.
std::unique_ptr<TSAP_10_Dwelling>
ReadSap10DwellingFromXml(const QString &Xml, const TSapTablesContext &Tables, QString &Result);

// Reads a SAP 10 dwelling from its EPC XML text into Dwelling, with the reader's default
// orientation option clear; returns "" or the error text. A text that does not parse or has
// no or an unsupported version leaves Dwelling untouched; an import that stops later leaves
// it reset, never half read.
QString ReadSap10DwellingXml(const QString &Xml, TSAP_10_Dwelling &Dwelling);
