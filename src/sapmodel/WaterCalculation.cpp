/*
 * Estimates a dwelling's water use from its list of fittings and lays the result out as text rows
 * for display. A constants table gives each plumbing type its factor, fixed use and texts; each
 * item works out its own use from them, and the calculation sums the items. The rounded total is
 * kept in WaterUsage and worked out again when NeedsWaterRecalc is set, so a change to the items
 * has to set that flag before the total is read.
 */
#include "WaterCalculation.h"

#include "Sap_VarLookups.h"
#include "uDelphiFormat.h"

#include <QDate>
#include <QLocale>

namespace {

// Litres per person per day are UseFactor times the entered usage and quantity, plus FixedUse.
struct TPlumbingConstants {
  double UseFactor;
  double FixedUse;
  const char *UnitText;
  const char *TypeName;
};

// Indexed by the plumbing type number, so the order of rows must follow PlumbingTypes; row 0
// stands for the undefined type.
const TPlumbingConstants PlumbingConstants[13] = {
    {0, 0, "", ""},
    {4.42, 0, "Effective flushing volumne (litres)", "WC single flush"},
    {4.42, 0, "Effective flushing volumne (litres)", "WC dual flush"},
    {1.58, 1.58, "Flow rate (litres/min)", "Tap (excluding kitchen or utility room)"},
    {0.44, 10.36, "Capacity to overflow (litres)", "Kitchen tap/utility room sink tap"},
    {0.11, 0, "Flow rate (litres/min)", "Bath with shower"},
    {0.47, 0, "Capacity to overflow (litres)", "Shower over bath"},
    {0.5, 0, "Flow rate (litres/min)", "Bath only"},
    {5.6, 0, "Flow rate (litres/min)", "Shower only"},
    {2.1, 0, "Litres/kg dry load", "Washing machine"},
    {3.6, 0, "Litres/place setting", "Dishwasher"},
    {3.08, 0, "Litres/use", "Waste disposal unit"},
    {1.0, 0, "Litres/person/day", "Water softener"},
};

// A number outside 0 to 12 falls back to row 0, whose zero factors and empty texts make such an
// item add nothing to the total.
const TPlumbingConstants &ConstantsOf(int type) {
  return PlumbingConstants[(type >= 0 && type <= 12) ? type : 0];
}

} // namespace

// Uses the application's default locale, so the month name follows its language.
QString TodayAsProjectDate() {
  return QLocale().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
}

QString PlumbingUnitText(int plumbingType) {
  return QString::fromLatin1(ConstantsOf(plumbingType).UnitText);
}

QString PlumbingTypeName(int plumbingType) {
  return QString::fromLatin1(ConstantsOf(plumbingType).TypeName);
}

double TPlumbingItem::getUseFactor() const {
  return ConstantsOf(PlumbingType).UseFactor;
}

double TPlumbingItem::getFixedUsage() const {
  return ConstantsOf(PlumbingType).FixedUse;
}

double TPlumbingItem::getInstallationWaterUsage() const {
  // Two taps entered as one item at 5 litres/min give 1.58 x 5 x 2 + 1.58 = 17.38. The fixed part
  // does not grow with the quantity, but it is added again for a second item of the same type.
  return getUseFactor() * PlumbingWaterUsage * PlumbingWaterQuatity + getFixedUsage();
}

// The type number is padded to three digits so that text order follows number order: "002" comes
// before "010".
QString TPlumbingItem::getSortationString() const {
  return Format("%s|%s|%s|%s", IntToStrZeroPad(int(PlumbingType), 3), PlumbingRoom, PlumbingMake,
                PlumbingModel);
}

QString TPlumbingItem::getFullDescription() const {
  return Format("%s - %s, %s %s ", PlumbingMake, PlumbingModel, PlumbingDescription, PlumbingRef);
}

TWaterCalculation::TWaterCalculation(const QString &NewName, const QString &NewDescription)
    : WaterCalculationName(NewName), WaterCalculationDescription(NewDescription),
      WaterProjectDate(TodayAsProjectDate()) {}

// The items are summed unrounded and the total is rounded once, so small fractions of single
// fittings are not lost.
void TWaterCalculation::WaterRecalc() {
  double total = 0;
  for (int i = 0; i < PlumbingItems.Count(); ++i)
    total += PlumbingItems.Objects(i)->getInstallationWaterUsage();
  WaterUsage = std::int32_t(Round(total));
  NeedsWaterRecalc = false;
}

std::int32_t TWaterCalculation::getWaterUsage() {
  if (NeedsWaterRecalc)
    WaterRecalc();
  return WaterUsage;
}

// The test uses the rounded total: 125.4 becomes 125 and passes, 125.6 becomes 126 and fails.
bool TWaterCalculation::getWaterUsagePass() {
  return getWaterUsage() < 126;
}

QString TWaterCalculation::getWaterUsageStr(bool incUnits) {
  QString s = Format("%d", getWaterUsage());
  if (incUnits)
    s += QStringLiteral(" litres/person/day");
  return s;
}

// Appends one row of seven texts and six numbers. Each of s0 to s5 is followed by "|" and its
// number, with "¬" before the next text; s6 ends the row with a bare "|". A reader of the rows
// depends on this layout.
void TWaterCalculation::AddCalculationResultString(const QString &s0, const QString &s1,
                                                   const QString &s2, const QString &s3,
                                                   const QString &s4, const QString &s5,
                                                   const QString &s6, int st0, int st1, int st2,
                                                   int st3, int st4, int st5) {
  CalculationResultStrings.append(Format("%s|%d¬%s|%d¬%s|%d¬%s|%d¬%s|%d¬%s|%d¬%s|", s0, st0, s1,
                                         st1, s2, st2, s3, st3, s4, st4, s5, st5, s6));
}

int TWaterCalculation::getCalculationResultStringsCount() {
  // Recalculate first when the usage is out of date.
  if (NeedsWaterRecalc)
    WaterRecalc();
  // The rows are built afresh, so repeated calls do not pile them up. With no items, the heading
  // and total rows still make the count 2.
  CalculationResultStrings.clear();
  const QString e;
  // The heading row.
  AddCalculationResultString(e, QStringLiteral("Installation type"),
                             QStringLiteral("Unit of measure"),
                             QStringLiteral("Capacity / flow rate"), QStringLiteral("Use factor"),
                             QStringLiteral("Fixed use (litrers / person / day)"),
                             QStringLiteral("Litres per person / day"), 1, 1, 1, 1, 1, 1);
  // A heading for each new plumbing type and room, then a row per item.
  int previousType = 0;
  // Starting from type 0 and an empty room means that a first item without a type or room gets no
  // heading for it. The items are compared with the one before and are not sorted here, so a type
  // that comes back later gets its heading again. Two items of one type in one named room give six
  // rows: heading, type, room, two items and total.
  QString previousRoom;
  for (int i = 0; i < PlumbingItems.Count(); ++i) {
    const TPlumbingItem *item = PlumbingItems.Objects(i);
    if (int(item->PlumbingType) != previousType)
      AddCalculationResultString(e, PlumbingTypeName(item->PlumbingType), e, e, e, e, e, 1, 1, 1, 1,
                                 1, 1);
    if (item->PlumbingRoom != previousRoom)
      AddCalculationResultString(e, QStringLiteral("Room - ") + item->PlumbingRoom, e, e, e, e, e,
                                 2, 0, 0, 0, 0, 0);
    // Cell 4 carries the fixed use and cell 5 the number of fittings.
    AddCalculationResultString(
        Format("%d", i), item->getFullDescription(), PlumbingUnitText(item->PlumbingType),
        Format("%0.2f", item->PlumbingWaterUsage), Format("%0.2f", item->getFixedUsage()),
        Format("%d", item->PlumbingWaterQuatity),
        Format("%0.2f", item->getInstallationWaterUsage()), 3, 0, 0, 0, 0, 1);
    previousType = item->PlumbingType;
    previousRoom = item->PlumbingRoom;
  }
  // The total row.
  AddCalculationResultString(e, e, e, e, e,
                             QStringLiteral("Total calculated use (litrers / person / day)"),
                             getWaterUsageStr(false), 1, 1, 1, 1, 1, 1);
  return int(CalculationResultStrings.size());
}
