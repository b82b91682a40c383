// Every text of the project file, whatever it holds: the project's own texts, every text row of
// a construction, its layers and tapered areas, of a layer list, of the water and psi-value
// calculations, of a multiple-dwelling group and of a SAP 2009/2012 dwelling with an element
// description, each given Welsh, Polish, CJK, emoji, control characters, line breaks, block and
// section markers, escapes typed as text and 10,000 characters. Saved, reopened and saved again
// the file is the same byte for byte and every text is as it was. A file that needs escapes says
// so on its first line and still opens line for line in a reader that knows nothing of them, as
// earlier versions do; one that needs none is written as earlier versions wrote it.

#include "ProjectTestConstructions.h"
#include "ProjectTestEnv.h"
#include "PsivalueCalculation.h"
#include "SapTextHelpers.h"
#include "WaterCalculation.h"
#include "uBuilding.h"
#include "uBuildingMultipleDwelling.h"
#include "uProjectFileOlder.h"
#include "uProjectFileParts.h"
#include "uUvalueAndSAPProject.h"

#include <functional>
#include <string>
#include <vector>

namespace {

QString U(const char *Utf8) {
  return QString::fromUtf8(Utf8);
}

struct TTextCase {
  const char *Name;
  QString Text;
  bool NeedsEscapes;
};

std::vector<TTextCase> TextCases() {
  QString tenThousand;
  while (tenThousand.size() < 10000)
    tenThousand += U("T\u0177 Newydd \u0141\u00f3d\u017a \u4e2d \U0001F600 ");
  tenThousand.truncate(10000);
  return {
      {"plain, as every earlier version wrote it", "Plain text, R&D & Co. 100%", false},
      {"an escape typed as text", "&#375; &#38; &#", false},
      {"blanks and a tab at the ends", "  padded\t ", false},
      {"Welsh", U("T\u0177 Newydd, Ffordd yr \u0174yl, d\u0175r"), true},
      {"Polish", U("\u0141\u00f3d\u017a, ul. \u017b\u00f3\u0142ta"), true},
      {"CJK", U("\u4e2d\u6587\u5730\u5740 \u6771\u4eac"), true},
      {"emoji", U("Flat \U0001F600 2 \U0001F3E0"), true},
      {"control characters",
       QString(QChar(0)) + QChar(1) + "a" + QChar(0x1A) + QChar(0x7F) + QChar(0x80) + QChar(0x9F),
       true},
      {"line breaks at the ends and inside", "\r\nFlat 2\r\nFirst\nrear\rside\n", true},
      {"block and section markers on lines of their own",
       "x\r\nSAP10_DWELLING_END\r\n{End of description}\r\nSAP10_DWELLING_Start\r\n"
       "WaterCalculationsObjectsList.Count\r\nA.36",
       true},
      {"10,000 characters", tenThousand, true},
  };
}

// The bytes a line row writes of a record, texts escaped so that any text compares.
template <class S, class T> QByteArray Written(const TFileLine<S, T> &l, S &s) {
  TProjectLineWriter w(true);
  TFileOut out{w};
  l.Write(l, out, s);
  return w.Bytes();
}

template <class S, class T> bool IsTextRow(const TFileLine<S, T> &l) {
  return l.Rule == TFileRead::frLines && l.Kind == TValueKind::fkText;
}

// Rows whose text is a record of "|"-separated fields, which the reader completes: the text goes
// into the first field.
bool IsJoinedRecord(const char *Row) {
  return std::string(Row) == "TLayer_StandardThermalBridgestr";
}

// Runs a table over a fresh record as the reader does, steps where they stand and every text row
// given the text (numbered by its row, so that two rows swapped are seen) through its own reader,
// from a file with escapes.
template <class S, class T>
void FillTexts(std::span<const TFileLine<S, T>> lines, T &target, const QString &text) {
  TBridgeWarning warning;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TFileLine<S, T> &l = lines[i];
    TProjectLineReader reader;
    TRecordReads reads(reader, false);
    TFileIn in{reads, ProjectFileWriterVersion, warning};
    if (l.Rule == TFileRead::frStep) {
      l.Read(l, in, target);
      continue;
    }
    if (!IsTextRow(l))
      continue;
    TProjectLineWriter w(true);
    w.Text(QString::number(i) + text + (IsJoinedRecord(l.Name) ? "|b|c|d|e" : ""));
    reader.SetBytes(w.Bytes());
    reader.SetUnescapeTexts(true);
    l.Read(l, in, target);
    ASSERT_EQ(reader.Error(), 0) << l.Name;
  }
}

// Every text row of the record read back writes what the record written wrote, and holds the
// text (a field that two rows write holds the later row's).
template <class S>
void ExpectTextsBack(std::span<const TFileLine<S, S>> lines, S &filled, S &back,
                     const QString &text) {
  for (const TFileLine<S, S> &l : lines) {
    if (!IsTextRow(l))
      continue;
    SCOPED_TRACE(l.Name);
    const QByteArray written = Written(l, filled);
    EXPECT_TRUE(Written(l, back) == written);
    const QString value =
        UnescapeProjectText(QString::fromLatin1(written.left(written.size() - 2)));
    EXPECT_TRUE(value.endsWith(text) && value.size() <= text.size() + 3)
        << "the row holds no text of its own";
  }
}

// The texts of the project and of the records without a field table.
template <class R> using TTexts = std::vector<std::function<QString &(R &)>>;

TTexts<TUvalueProject> ProjectTexts() {
  TTexts<TUvalueProject> t;
  for (QString TUvalueProject::*m :
       {&TUvalueProject::ProjectDescription, &TUvalueProject::ProjectDate,
        &TUvalueProject::ProjectRef,         &TUvalueProject::ClientPhone,
        &TUvalueProject::ClientFax,          &TUvalueProject::ClientEmail,
        &TUvalueProject::TechAdvisorPrefix,  &TUvalueProject::TechAdvisorName,
        &TUvalueProject::TechAdvisorPhone,   &TUvalueProject::TechAdvisorFax,
        &TUvalueProject::TechAdvisorEmail,   &TUvalueProject::LocalRepName,
        &TUvalueProject::LocalRepTitle,      &TUvalueProject::LocalRepAdd1,
        &TUvalueProject::LocalRepAdd2,       &TUvalueProject::LocalRepAdd3,
        &TUvalueProject::LocalRepAdd4,       &TUvalueProject::LocalRepPostCode,
        &TUvalueProject::LocalRepPhone,      &TUvalueProject::LocalRepFax,
        &TUvalueProject::LocalRepMobile,     &TUvalueProject::LocalRepEmail,
        &TUvalueProject::LocalRepProduct,    &TUvalueProject::LocalRepQuantity})
    t.push_back([m](TUvalueProject &p) -> QString & { return p.*m; });
  for (size_t i = 0; i < 6; ++i) {
    t.push_back([i](TUvalueProject &p) -> QString & { return p.Client[i]; });
    t.push_back([i](TUvalueProject &p) -> QString & { return p.ProjectStrs[i]; });
    t.push_back([i](TUvalueProject &p) -> QString & { return p.ProjectRepAndProductData[i]; });
  }
  return t;
}

TTexts<TWaterCalculation> WaterTexts() {
  TTexts<TWaterCalculation> t;
  for (QString TWaterCalculation::*m :
       {&TWaterCalculation::WaterCalculationName, &TWaterCalculation::WaterCalculationDescription,
        &TWaterCalculation::WaterProjectDate, &TWaterCalculation::WaterProjectRef,
        &TWaterCalculation::WaterClientTel, &TWaterCalculation::WaterClientFax,
        &TWaterCalculation::WaterClientEmail})
    t.push_back([m](TWaterCalculation &c) -> QString & { return c.*m; });
  for (size_t i = 0; i < 6; ++i) {
    t.push_back([i](TWaterCalculation &c) -> QString & { return c.WaterClient[i]; });
    t.push_back([i](TWaterCalculation &c) -> QString & { return c.WaterProjectStrs[i]; });
  }
  return t;
}

TTexts<TPlumbingItem> PlumbingTexts() {
  TTexts<TPlumbingItem> t;
  for (QString TPlumbingItem::*m :
       {&TPlumbingItem::PlumbingDescription, &TPlumbingItem::PlumbingMake,
        &TPlumbingItem::PlumbingModel, &TPlumbingItem::PlumbingRoom, &TPlumbingItem::PlumbingRef})
    t.push_back([m](TPlumbingItem &c) -> QString & { return c.*m; });
  return t;
}

TTexts<TPsivalueCalculation> PsiTexts() {
  TTexts<TPsivalueCalculation> t;
  using P = TPsivalueCalculation;
  for (QString P::*m :
       {&P::PsiCalculationName, &P::DescriptionOfElement1, &P::DescriptionOfElement2,
        &P::Construction1UvalueName, &P::Construction2UvalueName, &P::PsiProjectDate,
        &P::PsiProjectRef, &P::PsiClientTel, &P::PsiClientFax, &P::PsiClientEmail})
    t.push_back([m](P &c) -> QString & { return c.*m; });
  for (size_t i = 0; i < 6; ++i) {
    t.push_back([i](P &c) -> QString & { return c.PsiClient[i]; });
    t.push_back([i](P &c) -> QString & { return c.PsiProjectStrs[i]; });
  }
  return t;
}

// A group's texts; its house type has a setter.
TTexts<TBaseMultipleDwelling> GroupTexts() {
  TTexts<TBaseMultipleDwelling> t;
  using G = TBaseMultipleDwelling;
  for (QString TBuilding::*m : {&TBuilding::BuildingDescription, &TBuilding::BuildingProjectDate,
                                &TBuilding::BuildingProjectRef, &TBuilding::PlotNumber})
    t.push_back([m](G &g) -> QString & { return g.*m; });
  for (size_t i = 0; i < 6; ++i) {
    t.push_back([i](G &g) -> QString & { return g.BuildingClient[i]; });
    t.push_back([i](G &g) -> QString & { return g.BuildingProjectStrs[i]; });
  }
  return t;
}

template <class R> void Give(const TTexts<R> &texts, R &r, const QString &text) {
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i](r) = QString::number(i) + text;
}

template <class R> void ExpectGiven(const TTexts<R> &texts, R &r, const QString &text) {
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(texts[i](r), QString::number(i) + text) << "text " << i;
}

class ProjectFileTexts : public TProjectTestEnv {
protected:
  void TearDown() override {
    CurrentProject = nullptr;
    TProjectTestEnv::TearDown();
  }

  // A project whose every text holds the text.
  void Fill(TUvalueAndSAPProject &p, const QString &text) {
    Give(ProjectTexts(), static_cast<TUvalueProject &>(p), text);
    // A construction with a layer, a variable layer and a tapered area.
    auto c = std::make_unique<TConstruction>(QString(), QString());
    FillTexts(ConstructionFileLines(), *c, text);
    for (const bool variable : {false, true}) {
      TLayerRead t;
      FillTexts(LayerFileLines(), t, text);
      ASSERT_TRUE(t.Layer);
      AddTestLayer(*c, variable ? 0 : 1, variable, std::move(t.Layer));
    }
    auto area = std::make_unique<TTaperedArea>();
    FillTexts(TaperedAreaFileLines(), *area, text);
    const QString areaKey = area->TaperDescription;
    c->TaperedAreas.Add(areaKey, std::move(area));
    const QString name = c->ConstructionName;
    p.UvalueObjectsList.Add(name, std::move(c));
    // A layer list with a layer.
    auto list = std::make_unique<TListOfLayers>("L" + text, QString());
    FillTexts(LayerListFileLines(), *list, text);
    TLayerRead t;
    FillTexts(LayerFileLines(), t, text);
    list->LayersInThisList.Add("K" + text, std::move(t.Layer));
    p.LayerLists.Add("L" + text, std::move(list));
    // The calculations.
    auto water = std::make_unique<TWaterCalculation>(QString(), QString());
    Give(WaterTexts(), *water, text);
    auto item = std::make_unique<TPlumbingItem>();
    Give(PlumbingTexts(), *item, text);
    const QString itemKey = item->getSortationString();
    water->PlumbingItems.AddObject(itemKey, item.release());
    const QString waterName = water->WaterCalculationName;
    p.WaterCalculationsObjectsList.Add(waterName, std::move(water));
    auto psi = std::make_unique<TPsivalueCalculation>(QString());
    Give(PsiTexts(), *psi, text);
    const QString psiName = psi->PsiCalculationName;
    p.PsiValueCalculationsObjectsList.Add(psiName, std::move(psi));
    // A group of dwellings, and a SAP 2009/2012 dwelling with an element.
    auto group = std::make_unique<TSAP10MultipleDwelling>();
    Give(GroupTexts(), static_cast<TBaseMultipleDwelling &>(*group), text);
    group->SetHouseType("H" + text);
    p.AddBuilding(std::move(group));
    auto d = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    FillTexts(Sap2005FileLines(), static_cast<TSAP_V98_Dwelling &>(*d), text);
    // What the reader sets on every SAP 2009/2012 dwelling.
    d->SAP_981 = true;
    d->SetAB(13, false);
    auto *e = new TElement(id_ExposedWall, 0.3, 20, 0, 0, "E" + text, 0, QString(), 0, 0, -1, false,
                           false, QString(), 0, 0, 0, "{g}", QString());
    e->Description = "D" + text;
    d->GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
    p.AddBuilding(std::move(d));
  }

  void ExpectFilled(TUvalueAndSAPProject &filled, TUvalueAndSAPProject &back, const QString &text) {
    ExpectGiven(ProjectTexts(), static_cast<TUvalueProject &>(back), text);
    ASSERT_EQ(back.UvalueObjectsList.Count(), 1);
    TConstruction &a = *filled.UvalueObjectsList.Object(0), &b = *back.UvalueObjectsList.Object(0);
    ExpectTextsBack(ConstructionFileLines(), a, b, text);
    ASSERT_EQ(b.LayerCount(), a.LayerCount());
    for (int i = 0; i < a.LayerCount(); ++i) {
      SCOPED_TRACE(i);
      std::span<const TFileLine<TLayer, TLayerRead>> rows = LayerFileLines();
      for (const auto &l : rows) {
        if (IsTextRow(l)) {
          EXPECT_TRUE(Written(l, *b.Layer(i)) == Written(l, *a.Layer(i))) << l.Name;
        }
      }
    }
    ASSERT_EQ(b.TaperedAreas.Count(), 1);
    ExpectTextsBack(TaperedAreaFileLines(), *a.TaperedAreas.Object(0), *b.TaperedAreas.Object(0),
                    text);
    ASSERT_EQ(back.LayerLists.Count(), 1);
    EXPECT_EQ(back.LayerLists.Key(0), "L" + text);
    ExpectTextsBack(LayerListFileLines(), *filled.LayerLists.Object(0), *back.LayerLists.Object(0),
                    text);
    ASSERT_EQ(back.LayerLists.Object(0)->LayersInThisList.Count(), 1);
    EXPECT_EQ(back.LayerLists.Object(0)->LayersInThisList.Key(0), "K" + text);
    ASSERT_EQ(back.WaterCalculationsObjectsList.Count(), 1);
    TWaterCalculation &water = *back.WaterCalculationsObjectsList.Object(0);
    ExpectGiven(WaterTexts(), water, text);
    ASSERT_EQ(water.PlumbingItems.Count(), 1);
    ExpectGiven(PlumbingTexts(), *water.PlumbingItems.Objects(0), text);
    ASSERT_EQ(back.PsiValueCalculationsObjectsList.Count(), 1);
    ExpectGiven(PsiTexts(), *back.PsiValueCalculationsObjectsList.Object(0), text);
    ASSERT_EQ(back.BuildingCount(), 2);
    TBaseMultipleDwelling *group = nullptr;
    TSAP_V99_Dwelling *d = nullptr, *was = nullptr;
    for (int i = 0; i < 2; ++i) {
      if (!group)
        group = dynamic_cast<TBaseMultipleDwelling *>(back.Building(i));
      if (!d)
        d = dynamic_cast<TSAP_V99_Dwelling *>(back.Building(i));
      if (!was)
        was = dynamic_cast<TSAP_V99_Dwelling *>(filled.Building(i));
    }
    ASSERT_TRUE(group && d && was);
    ExpectGiven(GroupTexts(), *group, text);
    EXPECT_EQ(group->HouseType(), "H" + text);
    ExpectTextsBack<TSAP_V98_Dwelling>(Sap2005FileLines(), *was, *d, text);
    ASSERT_EQ(d->GetElementCollection()->Count(), 1);
    const TElement &e = *d->GetElementCollection()->Objects(0);
    EXPECT_EQ(e.Description, "D" + text);
  }
};

TEST_F(ProjectFileTexts, EveryTextComesBackAndTheFileIsWrittenAgainByteForByte) {
  int n = 0;
  for (const TTextCase &c : TextCases()) {
    SCOPED_TRACE(c.Name);
    const QString first = Path(QString("first%1.QDP10").arg(n));
    const QString again = Path(QString("again%1.QDP10").arg(n++));
    TUvalueAndSAPProject p;
    CurrentProject = &p;
    Fill(p, c.Text);
    ASSERT_EQ(p.saveProjectFile(first), 0) << Prompts.Texts().join("\n").toStdString();
    const QByteArray bytes = ReadBytes(first);
    const QList<QByteArray> lines = Lines(bytes);
    EXPECT_EQ(lines.first(), c.NeedsEscapes ? "A.36 &#N;" : "A.36");

    TUvalueAndSAPProject q;
    CurrentProject = &q;
    ASSERT_EQ(q.loadProjectFile(first, false, QString(), false), 0)
        << Prompts.Texts().join("\n").toStdString();
    ExpectFilled(p, q, c.Text);
    ASSERT_EQ(q.saveProjectFile(again), 0);
    EXPECT_TRUE(ReadBytes(again) == bytes) << "written again differently";

    // An earlier version reads the file line for line, every value in its place, and shows the
    // escapes: as it would, this reader knows nothing of the first line's mark.
    if (c.NeedsEscapes) {
      QByteArray older = bytes;
      older.replace(0, lines.first().size(), "A.36");
      const QString asOlder = Path(QString("older%1.QDP10").arg(n));
      WriteBytes(asOlder, older);
      TUvalueAndSAPProject o;
      CurrentProject = &o;
      ASSERT_EQ(o.loadProjectFile(asOlder, false, QString(), false), 0)
          << Prompts.Texts().join("\n").toStdString();
      EXPECT_EQ(o.ProjectDescription, EscapeProjectText(q.ProjectDescription));
      EXPECT_EQ(o.UvalueObjectsList.Count(), 1);
      EXPECT_EQ(o.BuildingCount(), 2);
      EXPECT_EQ(o.WaterCalculationsObjectsList.Count(), 1);
      EXPECT_EQ(o.PsiValueCalculationsObjectsList.Count(), 1);
      EXPECT_EQ(o.PsiValueCalculationsObjectsList.Object(0)->PsiClientEmail,
                EscapeProjectText(q.PsiValueCalculationsObjectsList.Object(0)->PsiClientEmail));
    }
    // The description's lines stand on lines of their own (other markers there are only text),
    // but none passes for its end line; no byte is a control.
    EXPECT_EQ(lines.count("{End of description}"), 1);
    for (const QByteArray &line : lines)
      for (const char b : line)
        ASSERT_FALSE(uchar(b) < 0x20 && b != '\t') << "control " << int(b);
  }
}

// The files earlier versions wrote read as ever and are written again byte for byte, their
// texts as they stand, an escape typed into them included.
TEST_F(ProjectFileTexts, FilesWithoutTheMarkReadTheirTextsAsTheyStand) {
  for (const char *fixture : {"golden_uvalue.QDP10", "golden_full.QDP10", "golden_older.QDP10"}) {
    SCOPED_TRACE(fixture);
    const QByteArray bytes = ReadBytes(Fixture(fixture));
    ASSERT_FALSE(bytes.isEmpty());
    TUvalueAndSAPProject p;
    CurrentProject = &p;
    ASSERT_EQ(p.loadProjectFile(Fixture(fixture), false, QString(), false), 0);
    ASSERT_EQ(p.saveProjectFile(Path("again.QDP10")), 0);
    EXPECT_TRUE(ReadBytes(Path("again.QDP10")) == bytes);
  }
  const QByteArray golden = ReadBytes(Fixture("golden_uvalue.QDP10"));
  const qsizetype at = golden.indexOf("Golden project\r\n");
  ASSERT_GT(at, 0);
  QByteArray typed = golden;
  typed.replace(at, 14, "T&#375; &#38; &#10;");
  WriteBytes(Path("typed.QDP10"), typed);
  TUvalueAndSAPProject p;
  ASSERT_EQ(p.loadProjectFile(Path("typed.QDP10"), false, QString(), false), 0);
  EXPECT_EQ(p.ProjectDescription, "T&#375; &#38; &#10;");
  ASSERT_EQ(p.saveProjectFile(Path("typed again.QDP10")), 0);
  EXPECT_TRUE(ReadBytes(Path("typed again.QDP10")) == typed);
}

} // namespace
