#pragma once
// The U-value side's application-wide service: owner of the materials lists, the fastener
// corrections and user thermal bridges of the layer editor, and the side files read with the
// materials database (notes, environmental conditions, the template list).

#include "uMaterialsObjects.h"
#include "uSingle.h"

#include <QString>
#include <QStringList>
#include <functional>

// A sorted list of texts compared without regard to case.
class TSortedStringList {
public:
  enum TDuplicates { dupIgnore, dupError };
  explicit TSortedStringList(TDuplicates duplicates) : FDuplicates(duplicates) {}

  // Index of the text; -1 when an equal text is held (ignored, or refused with dupError).
  int Add(const QString &text);
  int IndexOf(const QString &text) const;
  int Count() const { return int(FItems.size()); }
  const QString &Strings(int index) const { return FItems.at(index); }
  const QStringList &Items() const { return FItems; }
  void Clear() { FItems.clear(); }
  TDuplicates Duplicates() const { return FDuplicates; }

private:
  bool Find(const QString &text, int &index) const;
  QStringList FItems;
  TDuplicates FDuplicates;
};

// Process-wide lists of the U-value side.
extern QStringList FastenerReportLines;
extern QStringList FastenerResultLines;
// Fastener correction lines: description|alpha|conductivity|per m2|area|recess|"on".
extern QStringList MechFastCorrList;
// description|bridging material|proportion|conductivity|"1".
extern TSortedStringList UserThermalBridgesList;
// Filled with the materials database (the product-databases singleton owns their lifetime).
extern TSortedStringList UvalueNotesList;
extern TSortedStringList EnvironmentalConditionsList;

// Font of the U-value report pages (the page drawing turns it into a real font).
struct TUvalueReportFont {
  QString Name = QStringLiteral("Arial");
  int Size = 10;
};
extern TUvalueReportFont UvalueReportFont;

// What the template picker needs of one template project file.
struct TUvalueTemplateContents {
  struct TConstructionEntry {
    QString ElementTypeName; // display name of the construction's element type
    QString ConstructionName;
  };
  struct TBuildingEntry {
    int BuildingType = 0; // 2 SAP 2005, 4 SAP 2009/2012, 5 SAP 10 make entries
    QString Description;
  };
  QString ProjectDescription;
  QList<TConstructionEntry> Constructions; // in the project's construction order
  QList<TBuildingEntry> Buildings;         // in the project's building order
};
// Reads a project file into contents; false when the project loader refuses it. Registered by
// the project-file layer, which sits above this library.
using TUvalueTemplateReader =
    std::function<bool(const QString &fileName, TUvalueTemplateContents &contents)>;
void SetUvalueTemplateReader(TUvalueTemplateReader reader);

class TUvalueSingle : public TSingleton {
  friend class TSingleton;

public:
  // Empties the product, category, fastener-text and fastener-correction lists.
  void Clear();
  void LoadUserCategoryAndProductTables();
  void LoadMechFastCorr();
  void LoadSpecificMechFastCorr(const QString &fileName);
  void LoadUserDefinedThermalBridges();
  // The heating-system and control tables of the older SAP engines (uOlderHeatingTables.h).
  void ReadControlFiles();
  // Fills the template picker's entries and the project descriptions from the ".QTF" files.
  void FillUvalueTemplateLists(QStringList &entries, QStringList &descriptions);

  // The seven fastener corrections offered when "MechFastCorr.txt" does not exist.
  static QStringList BuiltInMechFastCorrLines();

protected:
  TUvalueSingle() = default;
  ~TUvalueSingle() override = default;
  void Init() override;
  void Done() override;
};

// Side files read with the materials database.
void LoadUvalueNotesFile(const QString &fileName);
void LoadEnvironmentalConditionsFile(const QString &fileName);

// The materials part of the product-databases singleton's start-up loading: the system
// category and product tables, then the environmental conditions and the user's notes.
// Raises EMaterialsFileError when a system table cannot be read.
void LoadSystemMaterialsAndSideFiles();
