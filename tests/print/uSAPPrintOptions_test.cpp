// The print options of the older SAP reports: one choice per check box of "Sections To Print",
// each named and captioned once.

#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

TEST(SAPPrintOptions, ChoicesAreClearAndTheReportIsADraftUntilSet) {
  const TSAPPrintContext print;
  // A new print's options, and what the pages read outside a print.
  for (const TSAPPrintOptions *o : {&print.Options, &SAPPrintOptions()}) {
    for (const TSAPSectionChoice &c : SAPSectionChoices)
      EXPECT_FALSE(o->Sections.*c.Member) << c.Name;
    EXPECT_FALSE(o->FinalIssue);
  }
}

TEST(SAPPrintOptions, EveryChoiceHasOneCheckBox) {
  QSet<QString> names, captions;
  TSAPSectionsToPrint all;
  for (const TSAPSectionChoice &c : SAPSectionChoices) {
    names << c.Name;
    captions << c.Caption;
    all.*c.Member = true;
  }
  constexpr int count = sizeof(SAPSectionChoices) / sizeof(SAPSectionChoices[0]);
  EXPECT_EQ(names.size(), count);
  EXPECT_EQ(captions.size(), count);
  // Every member is reached by the table: a record with all of them set has no clear byte left.
  static_assert(sizeof(TSAPSectionsToPrint) == count * sizeof(bool));
  const auto *bytes = reinterpret_cast<const bool *>(&all);
  for (int i = 0; i < count; ++i)
    EXPECT_TRUE(bytes[i]) << i;
  const struct {
    const char *Name, *Caption;
  } captionsOfTheForm[] = {{"zSAPWorksheetCB", "SAP &Worksheet"},
                           {"FEEWorksheetCB", "TFEE Worksheet"},
                           {"TER_FEE_WorksheetCB", "DFEE Worksheet"},
                           {"CertificateCB", "Summary (&Certificate)"},
                           {"KeyFeaturersOnlyCB", "key featurers only"}};
  for (const auto &e : captionsOfTheForm) {
    bool found = false;
    for (const TSAPSectionChoice &c : SAPSectionChoices)
      if (QString::fromLatin1(c.Name) == e.Name) {
        EXPECT_STREQ(c.Caption, e.Caption);
        found = true;
      }
    EXPECT_TRUE(found) << e.Name;
  }
}
