// Room groups of IES exports: the XML export, the text export of either field layout, where
// the export of a chosen file is found, and the bounds of the readers.

#include "uIESRoomGroups.h"
#include "uPromptService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IESRoomGroups : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // The field positions found in a text export stay set after the reader returns, so without
    // this a case could see those of an earlier one.
    ResetIESTextExportFields();
  }
  // Creates the folders on the way, so a case can place an export in a subfolder such as "apache",
  // and returns the full path for comparing with the name that the loader reports.
  QString Write(const QString &Rel, const QByteArray &Bytes) {
    const QString path = Dir.filePath(Rel);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    return path;
  }
  // The room's Id becomes the name of its element, not an attribute or a child.
  static QByteArray Room(const char *Id, const char *Group, const char *Scheme) {
    return QByteArray("<") + Id + "><room_group>" + Group + "</room_group><grouping_scheme_name>" +
           Scheme + "</grouping_scheme_name></" + Id + ">";
  }
  static QByteArray Xml(const QByteArray &Rooms) {
    return "<?xml version=\"1.0\"?><export><rooms>" + Rooms + "</rooms></export>";
  }
  // A room block of a text export: ROOM line, two lines, the data line (scheme and group at
  // the given fields), three more lines.
  static QByteArray Block(const char *Group, int SchemeField, int GroupField,
                          const char *Scheme = "UK Dwellings") {
    // Field numbers count from 1, hence the - 1: field 29 is fields[28]. Forty fields leave room
    // for the highest one used, 34. The group is written with a blank on either side, so the
    // reader has to trim it.
    QStringList fields(40, QStringLiteral("0"));
    fields[SchemeField - 1] = QString::fromLatin1(Scheme);
    fields[GroupField - 1] = QStringLiteral(" %1 ").arg(QString::fromLatin1(Group));
    return "ROOM,R1\r\nline 2\r\nRoom name\r\n" + fields.join(u',').toLatin1() +
           "\r\nline 5\r\nline 6\r\nline 7\r\n";
  }
  QTemporaryDir Dir;
  TRecordingPromptService Prompts;
  // Must stay declared after Prompts: it is then constructed later and destroyed earlier than the
  // service it points to.
  TScopedPromptService Scope{&Prompts};
};

TEST_F(IESRoomGroups, XmlExportListsSortedGroupsOnceAndOtherOnlyInCapitals) {
  // The scheme is compared without regard to case, so R1 to R5 count and the Retail room does not.
  // Of the two spellings, "OTHER" is left out and "Other" is kept.
  const QString qel = Write(
      "B.qel", Xml(Room("R1", "Flat 2", "UK Dwellings") + Room("R2", "Flat 1", "uk dwellings") +
                   Room("R3", "Flat 2", "UK DWELLINGS") + Room("R4", "OTHER", "UK Dwellings") +
                   Room("R5", "Other", "UK Dwellings") + Room("R6", "Shop", "Retail")));
  // No B.txt exists. The loader takes the name by reference, looks for the export that belongs to
  // it and writes back the path it has read.
  QString name = Dir.filePath("B.txt");
  EXPECT_EQ(LoadIESRoomList(name), (QStringList{"Flat 1", "Flat 2", "Other"}));
  EXPECT_EQ(QDir::fromNativeSeparators(name), qel);
}

TEST_F(IESRoomGroups, ExportInTheRegsFolderIsFoundAndNamed) {
  const QString qel =
      Write("Regs/UK Dwellings/Block.qel", Xml(Room("R1", "Flat A", "UK Dwellings")));
  QString name = Dir.filePath("Block.mit");
  EXPECT_EQ(LoadIESRoomList(name), QStringList{"Flat A"});
  EXPECT_EQ(QDir::fromNativeSeparators(name), qel);
}

TEST_F(IESRoomGroups, TextExportReadsTheFieldsOfItsVersion) {
  struct Case {
    const char *Version;
    int Scheme;
    int Group;
  } cases[] = {{"4.0", 29, 31}, {"5.0", 32, 34}, {"3.0", 29, 31}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Version);
    // Clears the positions of the previous version, so that the checks at the end can only see
    // what this export has set.
    ResetIESTextExportFields();
    // The text export is found by base name in the apache folder beside the chosen file. Unlike
    // the XML export, it also drops "Other" in mixed case.
    Write("apache/T.DER",
          QByteArray("DER,") + c.Version + "\r\n" + Block("Flat 2", c.Scheme, c.Group) +
              Block("Flat 1", c.Scheme, c.Group) + Block("Flat 2", c.Scheme, c.Group) +
              Block("Other", c.Scheme, c.Group) + Block("Shop", c.Scheme, c.Group, "Retail") +
              "END\r\n");
    QString name = Dir.filePath("T.qel");
    EXPECT_EQ(LoadIESRoomList(name), (QStringList{"Flat 1", "Flat 2"}));
    EXPECT_EQ(name, Dir.filePath("T.qel")); // no XML export: the name stays
    EXPECT_EQ(IESGroupingSchemeField(), c.Scheme);
    EXPECT_EQ(IESRoomGroupField(), c.Group);
  }
}

TEST_F(IESRoomGroups, RoomLineTooCloseToTheEndAddsNothing) {
  // Splitting at the line feed leaves the carriage return on each piece, so adding "\n" below
  // restores the line ends. lines[3] is the data line.
  const QByteArray block = Block("Flat 1", 29, 31);
  const QList<QByteArray> lines = block.split('\n');
  // A complete data line is not enough: when it is the last line of the file, the room is still
  // not added.
  struct Case {
    const char *Name;
    QByteArray Tail;
    QStringList Expected;
  } cases[] = {
      {"whole block", block, {"Flat 1"}},
      {"data line is the last", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3], {}},
      {"two lines after ROOM", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    Write("apache/E.DER", "DER,4\r\n" + c.Tail);
    QStringList list;
    LoadIESRoomListFromDER(Dir.filePath("E.qel"), list);
    EXPECT_EQ(list, c.Expected);
  }
}

TEST_F(IESRoomGroups, OldTextExportIsRefusedWithItsVersion) {
  Write("apache/Old.DER", "DER,2\r\n" + Block("Flat 1", 29, 31));
  QStringList list;
  LoadIESRoomListFromDER(Dir.filePath("Old.qel"), list);
  EXPECT_TRUE(list.isEmpty());
  // An old version is reported by a prompt, not by an exception, and the "2" of the file is shown
  // as 2.00. The list stays empty and the field positions stay 0, meaning unset.
  EXPECT_EQ(
      Prompts.Texts(),
      QStringList{"DER File version 2.00 is not supported. File must be Version 3.0 or later."});
  EXPECT_EQ(IESRoomGroupField(), 0);
}

TEST_F(IESRoomGroups, RoomLineTestNeedsTheFieldsOfAReadExport) {
  const QByteArray block = Block("Flat 1", 29, 31);
  // Picks the data line out of the block and trims off the carriage return left by the split.
  const QString data = QString::fromLatin1(block.split('\n')[3]).trimmed();
  QString group;
  EXPECT_FALSE(IsIESDwellingRoomLine(data, group)); // no export read yet
  // Sets the layout without reading a file; version 4 has the scheme in field 29 and the group in
  // field 31, where the block was given them.
  SetIESTextExportFieldsForVersion(4);
  EXPECT_TRUE(IsIESDwellingRoomLine(data, group));
  EXPECT_EQ(group, "Flat 1");
}

TEST_F(IESRoomGroups, UnreadableExportsRaise) {
  QString missing = Dir.filePath("none.qel");
  EXPECT_THROW(LoadIESRoomList(missing), EIESImport); // neither export exists
  Write("bad.qel", "<export><rooms>");
  QString bad = Dir.filePath("bad.qel");
  EXPECT_THROW(LoadIESRoomList(bad), EIESImport);
  // Well formed and with a rooms element, so it is the document type declaration that gets it
  // refused.
  Write("doc.qel", "<!DOCTYPE e [<!ENTITY x \"y\">]><export><rooms/></export>");
  QString doc = Dir.filePath("doc.qel");
  EXPECT_THROW(LoadIESRoomList(doc), EIESImport);
  // Well formed too, but an export without a rooms element is an error and not an empty list.
  Write("norooms.qel", "<export/>");
  QString norooms = Dir.filePath("norooms.qel");
  EXPECT_THROW(LoadIESRoomList(norooms), EIESImport);
}

TEST_F(IESRoomGroups, TextExportIsDecodedAsWindows1252) {
  // Byte 0x80 tells the encodings apart: it is the euro sign in Windows-1252 but a control
  // character in Latin-1. Block converts through Latin-1 both ways, which leaves the bytes
  // unchanged in the file.
  Write("apache/W.DER", "DER,4\r\n" + Block("Fl\xe2t \x80", 29, 31) + "END\r\n");
  QStringList list;
  LoadIESRoomListFromDER(Dir.filePath("W.qel"), list);
  EXPECT_EQ(list, QStringList{QString::fromUtf8("Fl\xc3\xa2t \xe2\x82\xac")});
}

} // namespace
