// What the product pickers share and their own tests do not reach: the status check of a chosen
// product (a question that defaults to No) and the manufacturer a picker opens at.

#include "uProductPickerParts.h"
#include "uPromptService.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class ProductPickerParts : public ::testing::Test {
protected:
  // Declared before the scope object that points to it. Members are destroyed in reverse, so the
  // recorder outlives its registration.
  TRecordingPromptService Prompts;
  TScopedPromptService ScopedPrompts{&Prompts};
};

TEST_F(ProductPickerParts, StatusDecidesWhetherTheProductMayBeChosen) {
  // Status 0 passes without a prompt and 1 is refused with a message. Every other number listed,
  // even -1, asks, and then the answer decides.
  const struct {
    int Status;
    int Answer; // pbNone: the default button answers
    bool Accepted;
    int Questions, Messages;
  } cases[] = {{0, pbNone, true, 0, 0},  {1, pbNone, false, 0, 1}, {2, pbYes, true, 1, 0},
               {2, pbNo, false, 1, 0},   {3, pbNone, false, 1, 0}, {4, pbYes, true, 1, 0},
               {-1, pbNone, false, 1, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.Status << ", answer " << c.Answer);
    // A recorder of its own for each case starts the counts at zero and takes the fixture's place
    // for that time.
    TRecordingPromptService prompts;
    const TScopedPromptService scoped(&prompts);
    // With nothing queued the default button answers, which is how statuses 3 and -1 show that the
    // default refuses.
    if (c.Answer != pbNone)
      prompts.QueueAnswer(c.Answer);
    EXPECT_EQ(AcceptProductStatus(c.Status, QStringLiteral("$323,431")), c.Accepted);
    int questions = 0;
    for (const auto &e : prompts.Entries())
      questions += e.question ? 1 : 0;
    EXPECT_EQ(questions, c.Questions);
    EXPECT_EQ(prompts.Entries().size() - questions, c.Messages);
  }
}

TEST_F(ProductPickerParts, OpensAtTheStoredMakerQuietly) {
  // A number in braces after the maker is ignored, so "Beta{720013}" finds "Beta" at index 1. An
  // unknown maker leaves two brands unselected, but a single brand is chosen at index 0.
  const struct {
    QStringList Brands;
    const char *Maker;
    const char *NoneText;
    int Chosen;
    const char *Shown;
  } cases[] = {
      {{"Alpha", "Beta"}, "Beta", "No products", 1, ""},
      {{"Alpha", "Beta"}, "Beta{720013}", "No products", 1, ""},
      {{"Alpha", "Beta"}, "Gamma", "No products", -1, ""},
      {{"Alpha"}, "Gamma", "No products", 0, ""},
      {{}, "Alpha", "No products", -1, "No products"},
      {{}, "Alpha", "", -1, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Maker);
    QComboBox box;
    // Old content in the box and the label proves that both are replaced, even when the new list
    // is empty.
    box.addItem(QStringLiteral("stale"));
    QLabel noProducts(QStringLiteral("stale"));
    int changes = 0;
    // Connected after the first item was added, because that already moves the index from -1 to 0
    // and would be counted.
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
    ListBrandsAtStoredMaker(&box, &noProducts, c.Brands, QString::fromLatin1(c.Maker),
                            QString::fromLatin1(c.NoneText));
    EXPECT_EQ(box.count(), c.Brands.size());
    EXPECT_EQ(box.currentIndex(), c.Chosen);
    EXPECT_EQ(noProducts.text(), QString::fromLatin1(c.Shown));
    EXPECT_EQ(changes, 0) << "the picker runs its change itself";
  }
  EXPECT_TRUE(Prompts.Entries().isEmpty());
}

} // namespace
