#pragma once
// Room groups of a building-simulation (IES) export: finding the export that belongs to a
// chosen file, listing the room groups of its dwelling rooms, and the tests of single rooms
// in the XML export and in the comma-separated text export. Also the bounded readers both
// imports use: an export larger than IESExportMaxSize is refused before it is read, the XML
// export goes through the outside-XML gate before a tree is built, and the text exports are
// decoded as Windows-1252.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <stdexcept>

// A refused or unreadable export; the message names the file.
class EIESImport : public std::runtime_error {
public:
  explicit EIESImport(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Text() const { return QString::fromStdString(what()); }
};

inline constexpr qint64 IESExportMaxSize = qint64(64) * 1024 * 1024; // [bytes]

// Field numbers (from 1) of the grouping scheme and the room group in the fourth line of a
// text export's room block; both 0 until a text export has been read.
int IESGroupingSchemeField();
int IESRoomGroupField();
// 29 and 31; 32 and 34 for a file of version exactly 5.
void SetIESTextExportFieldsForVersion(double Version);
// Back to 0 and 0 (tests).
void ResetIESTextExportFields();

// The whole export as an XML document. Raises EIESImport for a file that is missing, too large,
// refused by the outside-XML gate or not well-formed.
QDomDocument LoadIESXmlExport(const QString &FileName);
// The lines of a text export (Windows-1252, CR LF or LF). False when the file does not exist;
// raises EIESImport for one that is too large or cannot be read.
bool ReadIESTextExport(const QString &FileName, QStringList &Lines);

// The XML export of a chosen file: the same name with ".qel", else that name in the
// "Regs/UK Dwellings" folder beside it; empty when neither exists.
QString FindIESXmlExport(const QString &ChosenFile);
// The text export of a chosen file: "apache" beside it, the name with the extension Ext
// (".DER", ".DFA").
QString IESTextExportFileName(const QString &ChosenFile, const QString &Ext);

bool IsIESDwellingRoomGroupNode(const QDomElement &RoomNode, QString &RoomGroup);
bool IsIESDwellingRoomLine(const QString &Line, QString &RoomGroup);

// The sorted room groups (duplicates dropped, case-insensitively) of the dwelling rooms of the
// export of FileName; FileName becomes the XML export's name when one is found. Without an XML
// export the text export is read.
QStringList LoadIESRoomList(QString &FileName);
// Adds the room groups of the text export of FileName to List (kept sorted, no duplicates).
// A version below 3 shows the version message and adds nothing.
void LoadIESRoomListFromDER(const QString &FileName, QStringList &List);
