#pragma once
// Set-up shared by the tests of the SAP 10 editor window, its general page and the anomalies
// list: throw-away folders and settings, recorded prompts, a project to mark changed, the
// validation singleton, and a complete SAP 10 dwelling. Also a snapshot of a dwelling's input
// fields, to prove that a refused write left every one of them as it was.

#include "../../sapmodel/Sap10ValidDwelling.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "RecordFields.h"
#include "Sap_VarLookups.h"
#include "ScopedSeam.h"
#include "uAnomaliesSingle.h"
#include "uPromptService.h"
#include "uSapModelSeams.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmSap10AnomaliesList.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>
#include <cstring>
#include <memory>

namespace sap10editor {

// Every field of the dwelling's two input records whose type can be compared here (reals,
// integers, flags, the storey arrays, texts), the numbered input store, the orientation, the
// light fittings and the recalculation flag, as "name=value" texts.
inline QStringList Snapshot(TSAP_10_Dwelling &D) {
  QStringList out;
  auto bytes = [](const void *p, std::size_t n) {
    return QString::fromLatin1(QByteArray(static_cast<const char *>(p), qsizetype(n)).toHex());
  };
  auto walk = [&](auto &record, const auto &fields) {
    for (const auto &f : fields) {
      void *p = f.Address(record);
      const std::type_info &t = *f.Type;
      if (t == typeid(QString))
        out << QString::fromLatin1(f.Name) + "=" + *static_cast<QString *>(p);
      else if (t == typeid(double) || t == typeid(std::int32_t) || t == typeid(bool) ||
               t == typeid(TRangeArray<double, 1, 7>))
        out << QString::fromLatin1(f.Name) + "=" + bytes(p, f.Size);
    }
  };
  walk(*D.SAP_Data(), TSAP_Data::Fields());
  walk(*D.SAP_10_Data(), TSAP_10_Data::Fields());
  out << QStringLiteral("TotalFloorArea=%1").arg(D.SAP_Data()->TotalFloorArea(), 0, 'g', 17);
  for (int i = 0; i < D.LengthAR(); ++i)
    out << QStringLiteral("AR%1=%2").arg(i).arg(D.getAR(i), 0, 'g', 17);
  for (int i = 0; i < D.LengthAI(); ++i)
    out << QStringLiteral("AI%1=%2").arg(i).arg(D.getAI(i));
  for (int i = 0; i < D.LengthAB(); ++i)
    out << QStringLiteral("AB%1=%2").arg(i).arg(D.getAB(i));
  for (int i = 0; i < D.LengthAS(); ++i)
    out << QStringLiteral("AS%1=%2").arg(i).arg(D.getAS(i));
  out << QStringLiteral("Faces=%1").arg(int(D.GetBuildingFaces()));
  for (const auto &l : D.SAP_10_Data()->Lighting())
    out << QStringLiteral("Light=%1|%2|%3|%4")
               .arg(l->Name())
               .arg(l->Power())
               .arg(l->Efficacy())
               .arg(l->NumberOfOutlets());
  out << QStringLiteral("NeedsRecalc=%1").arg(D.NeedsRecalc);
  return out;
}

class EditorTest : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    SetPromptService(&Prompts);
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FProject = std::make_unique<TUvalueAndSAPProject>();
    FPreviousProject = std::exchange(CurrentProject, FProject.get());
    Valid = std::make_unique<TValidSap10Dwelling>();
    FProject->SetDirty(false);
  }
  void TearDown() override {
    FreeAnomaliesListForm();
    Valid.reset();
    CurrentProject = FPreviousProject;
    FProject.reset();
    TQelSingle::SetStartupCheckHook({});
    SetPromptService(nullptr);
    DialogTest::TearDown();
  }

  TSAP_10_Dwelling &D() { return Valid->D(); }
  bool ProjectChanged() const { return FProject->Dirty(); }
  QStringList Errors() const {
    QStringList out;
    for (const auto &e : Prompts.Entries())
      if (e.kind == TPromptKind::Error)
        out << e.text;
    return out;
  }

  // Takes a picture of the widget for a person to look at.
  static void Screenshot(QWidget &W, const QString &Name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(W.grab().save(vuvtest::ScreenshotDir() + "/" + Name + ".png"));
  }

  TRecordingPromptService Prompts;
  std::unique_ptr<TValidSap10Dwelling> Valid;

private:
  std::unique_ptr<TUvalueAndSAPProject> FProject;
  TUvalueAndSAPProject *FPreviousProject = nullptr;
};

} // namespace sap10editor
