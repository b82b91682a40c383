// The line reader's error state: what unchecked, checked and Boolean-routine reads do after a
// failed read.

#include "uProjectTextFile.h"

#include <gtest/gtest.h>

namespace {

TProjectLineReader Reader(const QByteArray &bytes) {
  TProjectLineReader r;
  r.SetBytes(bytes);
  return r;
}

TEST(ProjectLineReader, LineEndsAndValues) {
  TProjectLineReader r = Reader("a\r\nb\nc\r  42 \r\n 1.5E+0000\r\nTRUE\r\nTRUE \r\nlast");
  EXPECT_EQ(r.Remaining(), 8);
  EXPECT_EQ(r.Text(), "a");
  EXPECT_EQ(r.Text(), "b");
  EXPECT_EQ(r.Text(), "c");
  EXPECT_EQ(r.Int(), 42);
  EXPECT_DOUBLE_EQ(r.Real(), 1.5);
  EXPECT_TRUE(r.Bool());
  EXPECT_FALSE(r.Bool()); // only "TRUE" exactly
  EXPECT_EQ(r.Text(), "last");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Error(), 0);
}

TEST(ProjectLineReader, FailedReadYieldsNothingUntilCleared) {
  TProjectLineReader r = Reader("x\r\n7\r\nTRUE\r\nnext\r\n");
  EXPECT_EQ(r.Int(), 0);
  EXPECT_EQ(r.Error(), ioInvalidNumeric);
  EXPECT_EQ(r.Int(), 0); // the 7 is not consumed
  EXPECT_EQ(r.Text(), "");
  EXPECT_FALSE(r.BoolRoutine()); // clears the failure without consuming a line
  EXPECT_EQ(r.Error(), 0);
  EXPECT_EQ(r.Int(), 7);
  EXPECT_TRUE(r.BoolRoutine());
  EXPECT_THROW(r.CheckedReal(), EProjectInOutError); // "next" is no number
  EXPECT_THROW(r.CheckedText(), EProjectInOutError); // still pending
}

TEST(ProjectLineReader, CountsBeyondTheFileFail) {
  TProjectLineReader r = Reader("3\r\na\r\nb\r\n");
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.Error(), ioReadBeyondEnd);
  TProjectLineReader n = Reader("-4\r\n");
  EXPECT_EQ(n.Count(), 0);
  EXPECT_EQ(n.Error(), 0);
  TProjectLineReader e = Reader("");
  EXPECT_FALSE(e.BoolRoutine());
  EXPECT_EQ(e.Error(), 0);
  e.Skip();
  EXPECT_EQ(e.Error(), ioReadBeyondEnd);
  TProjectLineReader big = Reader("99999999999\r\n");
  EXPECT_EQ(big.Int(), 0);
  EXPECT_EQ(big.Error(), ioInvalidNumeric);
}

// A count may claim exactly the lines left, whatever ends them, and not one more.
TEST(ProjectLineReader, CountsUpToTheLinesLeft) {
  const struct {
    QByteArray rest;
    int lines;
  } cases[] = {
      {"a\r\nb\r\n", 2}, {"a\nb", 2},       {"a\rb\r", 2}, {"\r\n\r\n\r\n", 3},
      {"a\r\r\nb", 3},   {"a\n\r\n\rb", 4}, {"", 0},       {"\n", 1},
  };
  for (const auto &c : cases) {
    for (const int claimed : {c.lines, c.lines + 1}) {
      TProjectLineReader r = Reader(QByteArray::number(claimed) + "\r\n" + c.rest);
      EXPECT_EQ(r.Remaining(), c.lines + 1) << c.rest.toStdString();
      const bool fits = claimed <= c.lines;
      EXPECT_EQ(r.Count(), fits ? claimed : 0) << c.rest.toStdString() << " " << claimed;
      EXPECT_EQ(r.Error(), fits ? 0 : int(ioReadBeyondEnd)) << c.rest.toStdString();
      if (!fits)
        continue;
      EXPECT_EQ(r.Remaining(), c.lines) << c.rest.toStdString();
      r.Skip(claimed);
      EXPECT_EQ(r.Error(), 0) << c.rest.toStdString();
      EXPECT_TRUE(r.AtEnd()) << c.rest.toStdString();
      EXPECT_EQ(r.Remaining(), 0);
      r.Skip();
      EXPECT_EQ(r.Error(), int(ioReadBeyondEnd)) << c.rest.toStdString();
    }
  }
}

TEST(ProjectLineWriter, Encodings) {
  TProjectLineWriter w;
  w.Text(QString::fromUtf8("caf\xc3\xa9"));
  w.Int(-12);
  w.Real(1.5);
  w.Real(-0.001);
  w.Bool(true);
  w.Bool(false);
  w.Empty(2);
  EXPECT_EQ(w.Bytes(), QByteArray("caf\xe9\r\n-12\r\n 1.50000000000000E+0000\r\n"
                                  "-1.00000000000000E-0003\r\nTRUE\r\nFALSE\r\n\r\n\r\n"));
}

} // namespace
