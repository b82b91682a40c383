/*
 * Applies a picked heating product to a main heating system and converts storage-heater lists
 * between stored and picker form. ApplyHeatingProductChoice branches on the table header: heat
 * pumps are handed to the system, storage heaters become stored text and summaries, and other
 * tables go through WriteBoiler and then WriteIntegralFGHRS, which looks at the boiler just
 * written. What other pages need is gathered in the outcome on the way. The storage-heater
 * functions look each product up again by reference, so brand, model and heat retention come from
 * the loaded records, not from the list text.
 */
#include "uSap10HeatingProductSelection.h"

#include "Sap10ProductRecords.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uSapModelSeams.h"

#include <memory>

namespace {

const QChar ItemSeparator(0x00AC); // "¬"

// Releases through the seam's Free when one is registered, otherwise with delete; null is
// accepted, so callers need not test first.
template <class T> void FreeRecord(T *Record) {
  if (!Record)
    return;
  auto &seam = TObjectSeam<T>::Get();
  if (seam.Free)
    seam.Free(Record);
  else
    delete Record;
}

// The empty table text matches every table, so the reference alone decides; the first match is
// taken, and null means the product is not loaded.
TBoilerSap10 *AnyBoiler(const TSap10HeatingProducts &Products, int Reference) {
  const std::vector<TBoilerSap10 *> found = Products.Boilers(Reference, QString());
  return found.empty() ? nullptr : found.front();
}

// Frees the system's own FGHRS record (never the blank one it reports without) and sets Made.
void ReplaceFGHRS(TSAP_10_Base_Dwelling &System, TFGHR *Made) {
  // The pointer is read before the system is cleared. If the getter still returns the same pointer
  // afterwards, it is the blank record and must not be freed.
  TFGHR *current = System.GetFGHRSystem();
  System.SetFGHRSystem(nullptr);
  if (current && current != System.GetFGHRSystem())
    FreeRecord(current);
  System.SetFGHRSystem(Made);
}

// The boiler's integral unit from the database; null when it has none or it is not loaded.
std::unique_ptr<TFGHR> IntegralFGHRS(const TBoilerSap10 *Boiler) {
  if (!Boiler || !Boiler->zgetHasIntegralFGHRInDatabaseWithSubsiduary())
    return nullptr;
  return std::unique_ptr<TFGHR>(Boiler->getIntegralFGHRInDatabase());
}

QString HeatPumpSummary(const THeatPumpSAP10 &HeatPump) {
  return Format("%s %s %s", HeatPump.Brand, HeatPump.Model, HeatPump.Quaifier);
}

void WriteBoiler(TSAP_10_Base_Dwelling &System, const TBoilerSap10 &Found, const QString &Table,
                 TSap10HeatingProductOutcome &Out) {
  // Parsed before the old record goes, so a line that does not read leaves it in place.
  auto made = std::make_unique<TBoilerSap10>(Table, Found.OriginalStr);
  FreeRecord(System.Boiler);
  System.Boiler = made.release();
  System.SetAS(AS_BoilerLine, Found.OriginalStr);
  System.SetAS(AS_BoilerTableHeader, Table);
  const TBoilerSap10 &b = *System.Boiler;
  if (Table == QLatin1String("$131,232") || Table == QLatin1String("$131,234")) {
    Out.RangeCooker = true;
    Out.CaseLossAtFullOutput = b.CaseLossAtFullOutput;
    Out.FullOutputPower = b.FullOutputPower;
  }
  Out.FromDatabase = true;
  // The hot water source, combi type and store sizes are derived for the gas and oil boiler table
  // alone; products of other tables leave them at the outcome's defaults.
  if (Table != QLatin1String(Sap10GasOilBoilerTable))
    return;
  // Main type 2 with store type 2 gives a combi with secondary storage; a store type other than 1
  // or 2 counts as instantaneous. Main type 3 is a CPSU, and other types return before the store
  // volume and insulation are copied.
  if (b.Maintype == 2) {
    Out.HotWaterSource = id_HotWaterCombiBoiler;
    Out.CombiType = b.StoreType == 1   ? id_CombiBoilerTypeStorageCombiPrim
                    : b.StoreType == 2 ? id_CombiBoilerTypeStorageCombiSecond
                                       : id_CombiBoilerTypeInstantCombi;
  } else if (b.Maintype == 3) {
    Out.HotWaterSource = id_HotWaterCPSU;
  } else {
    return;
  }
  Out.TankVolume = b.StoreVol;
  Out.InsulationThickness = b.InsThick;
}

// PreviousHadIntegral describes the boiler before the choice, while System.Boiler is already the
// new one. A unit is removed only when the old boiler had an integral one and the new boiler
// yields none; otherwise a separately chosen unit stays.
void WriteIntegralFGHRS(TSAP_10_Base_Dwelling &System, bool PreviousHadIntegral,
                        TSap10HeatingProductOutcome &Out) {
  std::unique_ptr<TFGHR> integral = IntegralFGHRS(System.Boiler);
  if (integral) {
    const TFGHR *previous = System.GetFGHRSystem();
    if (!previous || previous->IntegralOnly != 1)
      PromptInformation(QStringLiteral("Your selected FGHR system has been replaced by your "
                                       "selected Boiler's integral FGHR system"));
    Out.FGHRS = TSap10FGHRSChange::Replaced;
    // Summary, PV flag and line are taken while the pointer still owns the unit; release() then
    // passes it to the system.
    Out.FGHRSSummary = integral->getSummaryStr();
    Out.FGHRSHasPV = integral->IsPhotoVoltaic();
    System.SetAS(AS_FGHRSLine, integral->OriginalStr);
    ReplaceFGHRS(System, integral.release());
  } else if (PreviousHadIntegral) {
    // Back to the blank record a dwelling holds when no unit is chosen.
    ReplaceFGHRS(System, TSeamPtr<TFGHR>::NewBlank());
    // The line would bring the removed unit back with the next copy or reading of the system.
    System.SetAS(AS_FGHRSLine, QString());
    Out.FGHRS = TSap10FGHRSChange::Removed;
  }
}

// The maker is looked up by the manufacturer reference of the boiler the system holds now, so this
// has to run after WriteBoiler. An empty maker line leaves the present record untouched.
void WriteMaker(TSAP_10_Base_Dwelling &System, const TSap10HeatingProducts &Products) {
  if (!System.Boiler)
    return;
  const QString line = Products.MakerLine(System.Boiler->ManuRef);
  if (line.isEmpty())
    return;
  // Without a maker record class the system keeps the record it has.
  if (TBoilerMaker2005 *made = TSeamPtr<TBoilerMaker2005>::NewFromLine(QString(), line)) {
    const auto &free = TObjectSeam<TBoilerMaker2005>::Get().Free;
    if (System.BoilerMaker && free)
      free(System.BoilerMaker);
    System.BoilerMaker = made;
  }
}

} // namespace

// A stored item "2|1234|true" becomes "2|1234|brand|model": quantity and reference are carried
// over as text, and the retention flag is dropped because StorageHeatersInput derives it again
// from the product.
QStringList StoredStorageHeaterLines(const TSAP_10_Base_Dwelling &System,
                                     const TSap10HeatingProducts &Products) {
  QStringList lines;
  for (const QString &item : System.getAS(AS_StorageHeaters).split(ItemSeparator)) {
    if (item.trimmed().isEmpty())
      continue;
    const QString reference = GetField(item, u'|', 2);
    int32_t index = 0;
    if (!TryStrToInt(reference.trimmed(), index))
      continue;
    if (const TBoilerSap10 *heater = AnyBoiler(Products, index))
      lines << Format("%s|%s|%s|%s", GetField(item, u'|', 1), reference, heater->Brand,
                      heater->Model);
  }
  return lines;
}

QString PreselectedMakerEntry(const TSAP_10_Base_Dwelling &System) {
  const auto &fields = ProductFieldSeams().BoilerMakerFields;
  if (!System.BoilerMaker || !fields)
    return QString();
  const TProductFields maker = fields(System.BoilerMaker);
  return Format("%s{%d}", maker.Name, maker.Index);
}

// The reverse of StoredStorageHeaterLines: "2|1234|brand|model" becomes "2|1234|true" when the
// loaded product's high heat retention field is 1, else "2|1234|false". Lines with an unreadable
// reference or a product that is not loaded are left out.
QString StorageHeatersInput(const QStringList &Lines, const TSap10HeatingProducts &Products) {
  QStringList items;
  for (const QString &line : Lines) {
    const QString reference = GetField(line, u'|', 2);
    int32_t index = 0;
    if (!TryStrToInt(reference.trimmed(), index))
      continue;
    if (const TBoilerSap10 *heater = AnyBoiler(Products, index))
      items << Format("%d|%s|%s", ValInt(GetField(line, u'|', 1).trimmed(), false), reference,
                      heater->StorageHeaters_HighHeatRetention == 1 ? QStringLiteral("true")
                                                                    : QStringLiteral("false"));
  }
  return items.join(ItemSeparator);
}

// Skips the same lines as StorageHeatersInput, so the text shown and the text stored cover the
// same heaters.
QString StorageHeatersSummary(const QStringList &Lines, const TSap10HeatingProducts &Products,
                              const QString &Separator) {
  QStringList items;
  for (const QString &line : Lines) {
    int32_t index = 0;
    if (!TryStrToInt(GetField(line, u'|', 2).trimmed(), index))
      continue;
    if (const TBoilerSap10 *heater = AnyBoiler(Products, index))
      items << Format("%d x %s %s %s", ValInt(GetField(line, u'|', 1).trimmed(), false),
                      heater->Brand, heater->Model, heater->Quaifier);
  }
  return items.join(Separator);
}

TSap10HeatingProductOutcome ApplyHeatingProductChoice(TSAP_10_Base_Dwelling &System,
                                                      const TSap10HeatingProductChoice &Choice,
                                                      const TSap10HeatingProducts &Products) {
  TSap10HeatingProductOutcome out;
  const QString &table = Choice.Table;
  const bool heatPumps = table == QLatin1String(Sap10HeatPumpTable);
  const bool storageHeaters = table == QLatin1String(Sap10StorageHeaterTable);
  // Must be read before WriteBoiler, which frees the old boiler record.
  const bool previousHadIntegral =
      System.Boiler && System.Boiler->zgetHasIntegralFGHRInDatabaseWithSubsiduary();

  int32_t reference = 0;
  // A reference that is not a number writes no product or maker record, but the heat pump is still
  // cleared and the storage-heater text still rewritten.
  const bool chosen = TryStrToInt(Choice.Reference.trimmed(), reference);

  System.SetHeatPump(nullptr);
  if (chosen) {
    if (heatPumps) {
      // Should several records match, each is applied in turn and the last one stays in the
      // system.
      for (THeatPumpSAP10 *h : Products.HeatPumps(reference, table)) {
        System.SetHeatPump(h);
        System.SetAS(AS_HeatPumpLine, h->OriginalStr);
        out.SelectedBoilerText = HeatPumpSummary(*h);
        if (h->HWVessel == 1 || h->HWVessel == 2) {
          out.SetDeclaredLossFactor = true;
          out.DeclaredLossFactor = h->VesselHeatLoss;
        }
        out.WaterHeatingOnly = h->ServiceProvision == 4;
      }
    } else if (!storageHeaters) {
      for (const TBoilerSap10 *b : Products.Boilers(reference, table))
        WriteBoiler(System, *b, table, out);
      WriteIntegralFGHRS(System, previousHadIntegral, out);
    }
    WriteMaker(System, Products);
    // A heat pump has set its own text by now; otherwise the boiler summary is used, which the
    // storage-heater branch below replaces.
    if (out.SelectedBoilerText.isEmpty())
      out.SelectedBoilerText = System.getBoilerSummaryStr(true);
  }

  QString heaters;
  // Depends on the table alone, since the heaters come from the list and not from the selected
  // row's reference.
  if (storageHeaters) {
    heaters = StorageHeatersInput(Choice.StorageHeaters, Products);
    out.SelectedBoilerText = StorageHeatersSummary(Choice.StorageHeaters, Products, " / ");
    out.SelectedBoilerHint = StorageHeatersSummary(Choice.StorageHeaters, Products, "\n");
  }
  // Written for every table: choosing a boiler or heat pump stores an empty text and so drops
  // storage heaters chosen earlier.
  System.SetAS(AS_StorageHeaters, heaters);
  return out;
}
