// The field tables of the dwelling's input records: complete against the declarations, and the
// copy of non-geometry data walks them.

#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10FuelList.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <typeindex>

namespace {

// The data members of a class as its header declares them, in order: the lines at the class's
// own brace level that end in ";" and call nothing. One member a line, as these headers write
// them.
QStringList DeclaredMembers(const QString &header, const QString &className) {
  // The header is read as text from the source tree when the test runs, so that tree must be
  // present beside the tests directory.
  QFile file(vuvtest::TestsDir() + QStringLiteral("/../src/sapmodel/") + header);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << qPrintable(file.fileName());
    return {};
  }
  // Captures the last identifier before the closing semicolon, passing over an initialiser:
  // "double X = 0;" and "double X{0};" both give X. Of "double X, Y;" only Y would be captured,
  // and a C array such as "int a[3];" does not match.
  static const QRegularExpression member(
      QStringLiteral(R"(([A-Za-z_]\w*)\s*(?:=[^;]*|\{[^{}]*\})?\s*;$)"));
  // These lines can end in an identifier and a semicolon too, but declare no data member of the
  // record, so they are ruled out by their first word.
  static const QRegularExpression notMember(
      QStringLiteral(R"(^(using|static|friend|enum|class|struct|return|typedef)\b)"));
  QStringList members;
  // Becomes 1 on the class's opening line, rises inside nested braces and is back at 0 on the
  // closing one.
  int depth = -1; // outside the class
  for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    // Comments are cut off before anything else, because the pattern needs the semicolon at the
    // end of the line and braces inside a comment would upset the depth.
    if (const qsizetype comment = line.indexOf(QLatin1String("//")); comment >= 0)
      line.truncate(comment);
    line = line.trimmed();
    if (depth < 0) {
      // The opening line must match exactly. With a base class or the brace on the next line it
      // would not be found, the depth would stay -1 and the check at the end would report it.
      if (line == QStringLiteral("class %1 {").arg(className))
        depth = 1;
      continue;
    }
    // Depth 1 leaves out members of nested types and the insides of functions. Lines with
    // parentheses are taken for functions, so a member initialised by a call would be passed over
    // too.
    if (depth == 1 && !line.contains(u'(') && !line.contains(u')') &&
        !notMember.match(line).hasMatch()) {
      const QRegularExpressionMatch m = member.match(line);
      if (m.hasMatch())
        members << m.captured(1);
    }
    // Counted after the line has been looked at, so a line that opens a function body affects the
    // lines after it. Balanced braces, as in "double X{0};", cancel out.
    depth += int(line.count(u'{')) - int(line.count(u'}'));
    if (depth == 0)
      break;
  }
  EXPECT_EQ(depth, 0) << "end of class " << qPrintable(className) << " not found";
  return members;
}

template <class R> QStringList TableNames() {
  QStringList names;
  for (const TRecordField<R> &f : R::Fields())
    names << QString::fromLatin1(f.Name);
  return names;
}

// The header is the reference and the table must follow it: a member added to the class without a
// row fails here, before the copy can silently leave it behind.
template <class R> void ExpectTableCoversTheRecord(const char *header, const char *className) {
  const QStringList declared = DeclaredMembers(header, className);
  const QStringList table = TableNames<R>();
  // Tells a header that was not read or was misread apart from a real difference in the next
  // check.
  EXPECT_GT(declared.size(), 20) << "the header was not read";
  // The lists are compared in order, so two swapped rows fail just as a missing one does.
  EXPECT_EQ(table, declared) << "a member of " << className
                             << " is missing from its field table (or out of order)";

  // Every row reaches its own member, inside the record.
  R record;
  // Rows are checked by byte address against the start of a live record.
  const auto *base = reinterpret_cast<const char *>(&record);
  std::set<const void *> addresses;
  std::size_t bytes = 0;
  for (const TRecordField<R> &f : R::Fields()) {
    const auto *at = static_cast<const char *>(f.Address(record));
    EXPECT_TRUE(at >= base && at + f.Size <= base + sizeof(R)) << f.Name;
    // Inserting an address a second time is refused, which exposes two rows that name the same
    // member, as after a copied line.
    EXPECT_TRUE(addresses.insert(at).second) << f.Name << " shares its member with another row";
    bytes += f.Size;
    // A row has a copy function exactly when its rule says it is copied; either one without the
    // other would make the table contradict itself.
    EXPECT_EQ(f.Copy != nullptr, f.Clone == TCloneRule::crCopied) << f.Name;
  }
  // Padding makes the sum smaller than the record. A larger sum would mean that rows overlap or
  // state a wrong size.
  EXPECT_LE(bytes, sizeof(R));
}

TEST(RecordFieldTables, CoverEveryDeclaredMember) {
  ExpectTableCoversTheRecord<TSAP_Data>("SAP_Data.h", "TSAP_Data");
  ExpectTableCoversTheRecord<TSAP_10_Data>("SAP_10_Data.h", "TSAP_10_Data");
}

// How a test gives a member of each type a value of its own and compares two of them. Fill
// is null for members a test cannot set (owned records the dwelling makes, results of other
// modules); those are still compared.
struct TValueKind {
  // Gets the address of the member and a seed; different seeds must give values that Same can tell
  // apart.
  std::function<void(void *, int seed)> Fill;
  std::function<bool(const void *, const void *)> Same;
};

// The cast is not checked: T must be the member's exact type. Looking the kinds up by the type
// stored in the row ensures that.
template <class T> const T &As(const void *p) {
  return *static_cast<const T *>(p);
}
template <class T> T &As(void *p) {
  return *static_cast<T *>(p);
}

// For types with their own assignment and comparison; only the value made from the seed has to be
// supplied.
template <class T> TValueKind Plain(std::function<T(int)> valueOf) {
  return {[valueOf](void *p, int seed) { As<T>(p) = valueOf(seed); },
          [](const void *a, const void *b) { return As<T>(a) == As<T>(b); }};
}

// Each element gets its own value, so a shifted or partial copy is noticed: seed 3 gives 3.001,
// 3.002 and so on. Even the array from 7 to 409, with 403 elements, only reaches 3.403 and stays
// clear of seed 4.
template <class A> TValueKind RealArray() {
  return {[](void *p, int seed) {
            int i = 0;
            for (double &x : As<A>(p).Items)
              x = seed + 0.001 * ++i;
          },
          [](const void *a, const void *b) { return As<A>(a).Items == As<A>(b).Items; }};
}

// The same idea for standard arrays. The branch is chosen at compile time because a number cannot
// be built the way a string is; strings become "3.1", "3.2" and so on.
template <class A> TValueKind StdArray() {
  return {[](void *p, int seed) {
            int i = 0;
            for (auto &x : As<A>(p)) {
              if constexpr (std::is_same_v<typename A::value_type, QString>)
                x = QStringLiteral("%1.%2").arg(seed).arg(++i);
              else
                x = seed + 0.001 * ++i;
            }
          },
          [](const void *a, const void *b) { return As<A>(a) == As<A>(b); }};
}

// The source is filled with odd seeds and the target with even ones, so the two hold different
// pointers before the copy.
template <class T> TValueKind Reference(T *odd, T *even) {
  return Plain<T *>([odd, even](int seed) { return seed % 2 ? odd : even; });
}

// With no Fill the member keeps what the record's constructor gave it, and is only compared after
// the copy.
template <class T> TValueKind Untouchable(std::function<bool(const T &, const T &)> same) {
  return {nullptr, [same](const void *a, const void *b) { return same(As<T>(a), As<T>(b)); }};
}

// The list takes ownership of the object that make returns. Two lists count as the same only if
// their items have equal values but are different objects, so a copy that shares items fails.
template <class L, class Item>
TValueKind OwnedList(std::function<Item *(int)> make,
                     std::function<bool(const Item &, const Item &)> same) {
  return {[make](void *p, int seed) {
            // Emptied first, so the list holds exactly one item whatever it held before.
            As<L>(p).clear();
            As<L>(p).emplace_back(make(seed));
          },
          [same](const void *a, const void *b) {
            const L &x = As<L>(a);
            const L &y = As<L>(b);
            if (x.size() != y.size())
              return false;
            for (std::size_t i = 0; i < x.size(); ++i)
              if (x[i].get() == y[i].get() || !same(*x[i], *y[i]))
                return false; // a copy of its own, with the same values
            return true;
          }};
}

class RecordCopy : public ::testing::Test {
protected:
  // Lists how to fill and compare each type found in the records. A member of a new type needs an
  // entry here unless it is one byte in size.
  RecordCopy() {
    auto &k = FKinds;
    k[typeid(double)] = Plain<double>([](int s) { return s + 0.25; });
    k[typeid(std::int32_t)] = Plain<std::int32_t>([](int s) { return s; });
    k[typeid(bool)] = Plain<bool>([](int s) { return s % 2 == 1; });
    k[typeid(QString)] = Plain<QString>([](int s) { return QString::number(s); });
    k[typeid(TRangeArray<double, 1, 7>)] = RealArray<TRangeArray<double, 1, 7>>();
    k[typeid(TRangeArray<double, 7, 409>)] = RealArray<TRangeArray<double, 7, 409>>();
    k[typeid(std::array<double, 8>)] = StdArray<std::array<double, 8>>();
    k[typeid(std::array<double, 9>)] = StdArray<std::array<double, 9>>();
    k[typeid(std::array<double, 11>)] = StdArray<std::array<double, 11>>();
    k[typeid(std::array<double, 16>)] = StdArray<std::array<double, 16>>();
    k[typeid(std::array<double, 18>)] = StdArray<std::array<double, 18>>();
    k[typeid(std::array<double, 20>)] = StdArray<std::array<double, 20>>();
    k[typeid(std::array<QString, 12>)] = StdArray<std::array<QString, 12>>();
    // One field stands for the whole record: it is enough to show whether the record was copied.
    k[typeid(EPCRecord)] = {
        [](void *p, int s) { As<EPCRecord>(p).EPCReferenceNumber = QString::number(s); },
        [](const void *a, const void *b) {
          return As<EPCRecord>(a).EPCReferenceNumber == As<EPCRecord>(b).EPCReferenceNumber;
        }};
    k[typeid(TLimitingUvalues)] = {[](void *p, int s) { As<TLimitingUvalues>(p).CurtainWalls = s; },
                                   [](const void *a, const void *b) {
                                     return As<TLimitingUvalues>(a).CurtainWalls ==
                                            As<TLimitingUvalues>(b).CurtainWalls;
                                   }};
    // Product records are the dwelling's to make and rebuild.
    k[typeid(TBoilerMaker2005 *)] = Untouchable<TBoilerMaker2005 *>(std::equal_to<>());
    k[typeid(TCentralMEV_MVHR *)] = Untouchable<TCentralMEV_MVHR *>(std::equal_to<>());
    k[typeid(TDeCentralMEV *)] = Untouchable<TDeCentralMEV *>(std::equal_to<>());

    // Both flags follow the parity of the seed, so source and target hold opposite values.
    k[typeid(TSAP_10_3_Data)] = {[](void *p, int s) {
                                   As<TSAP_10_3_Data>(p).PartOCoolingRequired = s % 2;
                                   As<TSAP_10_3_Data>(p).HeatNetworkSleeved = s % 2;
                                 },
                                 [](const void *a, const void *b) {
                                   const auto &x = As<TSAP_10_3_Data>(a);
                                   const auto &y = As<TSAP_10_3_Data>(b);
                                   return x.PartOCoolingRequired == y.PartOCoolingRequired &&
                                          x.HeatNetworkSleeved == y.HeatNetworkSleeved;
                                 }};
    // The first and last months get different values and are the only ones compared, which is
    // enough to show that the copy reaches both ends.
    k[typeid(THydroMonthData)] = {
        [](void *p, int s) {
          As<THydroMonthData>(p) = {s + 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, s + 0.75};
        },
        [](const void *a, const void *b) {
          return As<THydroMonthData>(a).Jan == As<THydroMonthData>(b).Jan &&
                 As<THydroMonthData>(a).Dec == As<THydroMonthData>(b).Dec;
        }};
    // The object is filled in place and not replaced, so the record must already have made it.
    // After a copy the two records must still have separate objects with the same values.
    k[typeid(std::unique_ptr<TCommunityHeatingSystem>)] = {
        [](void *p, int s) {
          auto &system = *As<std::unique_ptr<TCommunityHeatingSystem>>(p);
          system.SetHeatDistributionTypeCode(s);
          system.SetActive(s % 2);
        },
        [](const void *a, const void *b) {
          const auto &x = *As<std::unique_ptr<TCommunityHeatingSystem>>(a);
          const auto &y = *As<std::unique_ptr<TCommunityHeatingSystem>>(b);
          return &x != &y && x.HeatDistributionTypeCode() == y.HeatDistributionTypeCode() &&
                 x.Active() == y.Active();
        }};
    k[typeid(TSeamPtr<TCalcItem>)] = Untouchable<TSeamPtr<TCalcItem>>(
        [](const auto &x, const auto &y) { return x.get() == y.get(); });
    k[typeid(std::vector<std::unique_ptr<TSAP_10_Lighting>>)] =
        OwnedList<std::vector<std::unique_ptr<TSAP_10_Lighting>>, TSAP_10_Lighting>(
            [](int s) { return new TSAP_10_Lighting(QString::number(s), s, s + 0.5, s); },
            [](const auto &x, const auto &y) {
              return x.Name() == y.Name() && x.Power() == y.Power() &&
                     x.Efficacy() == y.Efficacy() && x.NumberOfOutlets() == y.NumberOfOutlets();
            });
    k[typeid(std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>>)] =
        OwnedList<std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>>, TSAP_10_ShowerOutlet>(
            [](int s) {
              return new TSAP_10_ShowerOutlet(sotUnventedHotWaterSystem, ctwNone, s, s);
            },
            [](const auto &x, const auto &y) {
              return x.Power() == y.Power() && x.FlowRate() == y.FlowRate();
            });
    k[typeid(std::vector<std::unique_ptr<TSapWindTurbine>>)] =
        OwnedList<std::vector<std::unique_ptr<TSapWindTurbine>>, TSapWindTurbine>(
            [](int s) { return new TSapWindTurbine(s, s + 0.5); },
            [](const auto &x, const auto &y) { return x.HubHeight() == y.HubHeight(); });
    k[typeid(std::vector<std::unique_ptr<TSAP10_OpeningType>>)] =
        OwnedList<std::vector<std::unique_ptr<TSAP10_OpeningType>>, TSAP10_OpeningType>(
            [](int s) {
              auto *type = new TSAP10_OpeningType;
              type->SetName(QString::number(s));
              return type;
            },
            [](const auto &x, const auto &y) { return x.Name() == y.Name(); });
    // A plain pointer, but treated as owned: the fill writes through it, and both sides must keep
    // distinct tests with equal contents.
    k[typeid(TPressureTest *)] = {
        [](void *p, int s) {
          As<TPressureTest *>(p)->SetSapPressureTestCode(
              s % 2 ? sptcYesMeasuredValueLowPressurePulse
                    : sptcNoTestSapAlgorithmUsedExistingDwelling);
          As<TPressureTest *>(p)->SetSmallDevelopmentNoPressureTesting(s % 2);
        },
        [](const void *a, const void *b) {
          const TPressureTest &x = *As<TPressureTest *>(a);
          const TPressureTest &y = *As<TPressureTest *>(b);
          return &x != &y && x.PressureCode() == y.PressureCode() &&
                 x.PressTestType() == y.PressTestType() &&
                 x.SmallDevelopmentNoPressureTesting() == y.SmallDevelopmentNoPressureTesting();
        }};
    k[typeid(std::unique_ptr<TSpecialFeaturesObject>)] = {
        [](void *p, int s) {
          // Reduced to a single feature with the seed as its description, which is why comparing
          // the sizes and the first item is sufficient.
          auto &items = As<std::unique_ptr<TSpecialFeaturesObject>>(p)->Items();
          items.clear();
          items.push_back(std::make_unique<TSpecialFeature>());
          items.back()->SetDescription(QString::number(s));
        },
        [](const void *a, const void *b) {
          const auto &x = As<std::unique_ptr<TSpecialFeaturesObject>>(a)->Items();
          const auto &y = As<std::unique_ptr<TSpecialFeaturesObject>>(b)->Items();
          return x.size() == y.size() && (x.empty() || x[0]->Description() == y[0]->Description());
        }};
    // Two owning pointers hold different objects, so the objects are compared by code and not by
    // address.
    k[typeid(std::unique_ptr<TSAP10HeatingSystem>)] =
        Untouchable<std::unique_ptr<TSAP10HeatingSystem>>(
            [](const auto &x, const auto &y) { return x->XMLSystemCode() == y->XMLSystemCode(); });
    // Entries of the reference tables are copied as references.
    k[typeid(TSap10Fuel *)] = Reference(&FFuels[0], &FFuels[1]);
    k[typeid(TSAP10HeatingGroup *)] = Reference(&FGroups[0], &FGroups[1]);
    k[typeid(TSAP10HeatingSystem *)] = Reference(&FSystems[0], &FSystems[1]);
    k[typeid(TSAP10ControlType *)] = Reference(&FControls[0], &FControls[1]);
  }

  // Returns null for a type that is neither listed nor one byte in size, and the caller then
  // reports the member by name.
  const TValueKind *KindOf(const std::type_info &type, std::size_t size) const {
    const auto found = FKinds.find(type);
    if (found != FKinds.end())
      return &found->second;
    // The one-byte enumerations of the SAP vocabulary.
    static const TValueKind ordinal{
        [](void *p, int seed) { *static_cast<unsigned char *>(p) = seed % 2 ? 1 : 2; },
        [](const void *a, const void *b) {
          return *static_cast<const unsigned char *>(a) == *static_cast<const unsigned char *>(b);
        }};
    // The listed types are tried first, and this matters for bool: it is also one byte, but the
    // value 2 written for an even seed is not valid in it. A wider enumeration needs its own
    // entry.
    return size == 1 ? &ordinal : nullptr;
  }

  // Source and target take values of their own in every member the test can set; after the
  // copy the copied members hold the source's values and every other member the target's.
  template <class R> void ExpectCopyFollowsTheTable(void (*clone)(R &, const R &)) {
    // The third record is filled exactly like the target but left out of the copy, so it still
    // shows what the target held before.
    R source, target, targetBefore;
    const auto fields = R::Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const TRecordField<R> &f = fields[i];
      const TValueKind *kind = KindOf(*f.Type, f.Size);
      if (!kind) {
        ADD_FAILURE() << f.Name << ": the test cannot give a value to a " << f.Type->name();
        continue;
      }
      if (!kind->Fill)
        continue;
      // Row i gives the source 2i + 1 and the target 2i + 2: 1 and 2 for the first row, 3 and 4
      // for the second. The source is thus odd and the target even, and numeric members differ
      // between rows as well.
      const int seed = 2 * int(i) + 1;
      kind->Fill(f.Address(source), seed);
      kind->Fill(f.Address(target), seed + 1);
      kind->Fill(f.Address(targetBefore), seed + 1);
      // If the two sides were equal before the copy, a member that was not copied would go
      // unnoticed.
      EXPECT_FALSE(kind->Same(f.Address(source), f.Address(target))) << f.Name << " not filled";
    }
    clone(target, source);
    for (const TRecordField<R> &f : fields) {
      // A missing kind was already reported in the first loop, so it is skipped here without a
      // second failure.
      const TValueKind *kind = KindOf(*f.Type, f.Size);
      if (!kind)
        continue;
      // Members that cannot be filled are checked as well, by comparing the values their records
      // made for themselves.
      if (f.Clone == TCloneRule::crCopied)
        EXPECT_TRUE(kind->Same(f.Address(target), f.Address(source))) << f.Name << " not copied";
      else
        EXPECT_TRUE(kind->Same(f.Address(target), f.Address(targetBefore)))
            << f.Name << " changed by the copy";
    }
  }

  // Keyed by std::type_index because std::type_info cannot itself be stored as a map key.
  std::map<std::type_index, TValueKind> FKinds;
  TSap10Fuel FFuels[2] = {{1, id_Gas, "a", "a"}, {4, id_Oil, "b", "b"}};
  TSAP10HeatingGroup FGroups[2] = {TSAP10HeatingGroup(TSAPHeatingSystemGroup::id_RoomHeaters),
                                   TSAP10HeatingGroup(TSAPHeatingSystemGroup::id_Other)};
  TSAP10HeatingSystem FSystems[2];
  TSAP10ControlType FControls[2] = {TSAP10ControlType("1|1||a|2101||2101"),
                                    TSAP10ControlType("1|2||b|2102||2102")};
};

TEST_F(RecordCopy, OlderEnginesRecordCopiesItsCopiedRowsOnly) {
  // Walks the whole table first; the checks below name a few members outright, so a wrong rule in
  // the table itself is noticed too.
  ExpectCopyFollowsTheTable<TSAP_Data>(&CloneSapData);
  // Spot checks of the inputs the copy passes on and those each dwelling keeps.
  TSAP_Data source, target;
  source.L50Value = 4.5;
  source.SetHotWaterOnlyBoiler_id(12);
  source.SetTotalFloorArea(80);
  source.UserSpecifiedHtb = true;
  CloneSapData(target, source);
  EXPECT_EQ(target.L50Value, 4.5);
  EXPECT_EQ(target.HotWaterOnlyBoiler_id(), 12);
  // The floor area of 80 stays with the source; the target keeps its initial 0.
  EXPECT_EQ(target.TotalFloorArea(), 0);
  EXPECT_FALSE(target.UserSpecifiedHtb);
}

TEST_F(RecordCopy, Sap10RecordCopiesItsCopiedRowsOnly) {
  ExpectCopyFollowsTheTable<TSAP_10_Data>(&CloneSap10Data);
}

TEST_F(RecordCopy, TheSourcesBlankHeatingSystemCopiesAsNone) {
  TSAP_10_Data source, target;
  source.SetPrimeHeatingSystem(source.BlankHeatingSystem());
  source.SetSecondHeatingSystem(&FSystems[0]);
  // The target starts with a real system, so finding its blank one afterwards proves that the copy
  // put it there.
  target.SetPrimeHeatingSystem(&FSystems[1]);
  CloneSap10Data(target, source);
  // The source's blank system must become the target's own. Copying the pointer as it is would
  // leave the target referring to an object of another record.
  EXPECT_EQ(target.GetPrimeHeatingSystem(), target.BlankHeatingSystem());
  // An ordinary system is passed on as the same pointer, since it is a reference to a table entry
  // and not the record's property.
  EXPECT_EQ(target.GetSecondHeatingSystem(), &FSystems[0]);
}

} // namespace
