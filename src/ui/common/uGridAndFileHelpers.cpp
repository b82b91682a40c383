/*
 * Writes a grid as a small .xlsx package and gives the dialogs their shared grid, control,
 * file-name and web-page helpers. ExportGridToExcel picks a time-stamped path, WriteGridWorkbook
 * builds the five XML parts in memory and zips them, and DesktopOpener hands the file to the
 * desktop. The parts find each other by path and by the id rId1, so a renamed part must be changed
 * in the content types, the relationships and the zip entry alike. The product database page goes
 * through the same opener after its address has been checked.
 */
#include "uGridAndFileHelpers.h"

#include "uCheckForInternet.h"
#include "uDelphiFormat.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QXmlStreamWriter>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

const char *const DefaultPcdbSapPage = "https://www.ncm-pcdb.org.uk/sap/";

// XML 1.0 holds no control characters but tab, line feed and carriage return.
QString XmlSafe(const QString &Text) {
  QString out;
  out.reserve(Text.size());
  for (const QChar c : Text)
    if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
      out += c;
  return out;
}

// Body writes the root element and its content; the XML declaration before it (with standalone
// set) and the end of the document are added here, so that every part starts and ends alike.
QByteArray XmlPart(const std::function<void(QXmlStreamWriter &)> &Body) {
  QByteArray bytes;
  QXmlStreamWriter w(&bytes);
  w.writeStartDocument(QStringLiteral("1.0"), true);
  Body(w);
  w.writeEndDocument();
  return bytes;
}

QByteArray Relationships(const QString &Type, const QString &Target) {
  return XmlPart([&](QXmlStreamWriter &w) {
    // No element is open yet, so the writer puts this declaration on the start element that
    // follows; the other parts rely on the same order.
    w.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
    w.writeStartElement(QStringLiteral("Relationships"));
    w.writeStartElement(QStringLiteral("Relationship"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    w.writeAttribute(QStringLiteral("Type"), Type);
    w.writeAttribute(QStringLiteral("Target"), Target);
    w.writeEndElement();
    w.writeEndElement();
  });
}

const QString SheetNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// Serves both as the namespace of the r:id attribute and as the stem of the relationship types, to
// which WriteGridWorkbook adds "/officeDocument" and "/worksheet".
const QString RelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The two defaults go by file extension; the workbook and the sheet need overrides, because as
// .xml files they would otherwise count as plain XML. Part names start with a slash here, while
// the zip entries have none.
QByteArray ContentTypes() {
  return XmlPart([](QXmlStreamWriter &w) {
    w.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    w.writeStartElement(QStringLiteral("Types"));
    const auto def = [&](const char *Ext, const char *Type) {
      w.writeStartElement(QStringLiteral("Default"));
      w.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(Ext));
      w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(Type));
      w.writeEndElement();
    };
    const auto over = [&](const char *Part, const char *Type) {
      w.writeStartElement(QStringLiteral("Override"));
      w.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(Part));
      w.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(Type));
      w.writeEndElement();
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    over("/xl/workbook.xml",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    over("/xl/worksheets/sheet1.xml",
         "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    w.writeEndElement();
  });
}

QByteArray Workbook() {
  return XmlPart([](QXmlStreamWriter &w) {
    w.writeDefaultNamespace(SheetNs);
    w.writeNamespace(RelNs, QStringLiteral("r"));
    w.writeStartElement(QStringLiteral("workbook"));
    w.writeStartElement(QStringLiteral("sheets"));
    w.writeStartElement(QStringLiteral("sheet"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Sheet1"));
    w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    // Must equal the Id that Relationships writes, since this is how the workbook finds its sheet.
    w.writeAttribute(RelNs, QStringLiteral("id"), QStringLiteral("rId1"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
  });
}

// A row element is written even for a row without text, but empty cells are left out. Each cell
// therefore carries its own reference, counted from 1: grid row 1, column 2 becomes "C2".
QByteArray Sheet(const QTableWidget &Grid) {
  return XmlPart([&](QXmlStreamWriter &w) {
    w.writeDefaultNamespace(SheetNs);
    w.writeStartElement(QStringLiteral("worksheet"));
    w.writeStartElement(QStringLiteral("sheetData"));
    for (int r = 0; r < Grid.rowCount(); ++r) {
      w.writeStartElement(QStringLiteral("row"));
      w.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
      for (int c = 0; c < Grid.columnCount(); ++c) {
        const QTableWidgetItem *item = Grid.item(r, c);
        const QString text = item ? XmlSafe(item->text()) : QString();
        if (text.isEmpty())
          continue;
        w.writeStartElement(QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("r"), SpreadsheetColumnName(c) + QString::number(r + 1));
        // The text sits in the cell itself, so the package needs no shared-strings part, and a
        // number such as "0.18" arrives as text.
        w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
        w.writeStartElement(QStringLiteral("is"));
        w.writeStartElement(QStringLiteral("t"));
        // Without this, a spreadsheet program may drop leading and trailing spaces.
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeCharacters(text);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
      }
      w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
  });
}

} // namespace

// Letters are taken from the right in a base 26 that has no zero, hence the n - 1 in both places.
// Column 27 starts with n = 28: 27 % 26 = 1 gives "B", then n = 27 / 26 = 1 gives "A", so the name
// is "AB". Column -1 gives an empty name.
QString SpreadsheetColumnName(int Column) {
  QString name;
  for (int n = Column + 1; n > 0; n = (n - 1) / 26)
    name.prepend(QChar(u'A' + (n - 1) % 26));
  return name;
}

// Returns a reference to the one stored function, so assigning to it changes how both the grid
// export and the product database page are opened.
std::function<bool(const QUrl &)> &DesktopOpener() {
  static std::function<bool(const QUrl &)> opener = [](const QUrl &Url) {
    return QDesktopServices::openUrl(Url);
  };
  return opener;
}

// The workbook goes through QuaZip, not libxlsxwriter: both carry minizip's functions, and
// in one process libxlsxwriter's calls land in QuaZip's copies and crash.
void WriteGridWorkbook(const QTableWidget *Grid, const QString &FileName) {
  const QString where = QDir::toNativeSeparators(FileName);
  QuaZip zip(FileName);
  if (!zip.open(QuaZip::mdCreate))
    throw EGridExport(Format("Cannot write the spreadsheet %s", where));
  const std::pair<const char *, QByteArray> parts[] = {
      {"[Content_Types].xml", ContentTypes()},
      {"_rels/.rels",
       Relationships(RelNs + QStringLiteral("/officeDocument"), QStringLiteral("xl/workbook.xml"))},
      {"xl/workbook.xml", Workbook()},
      {"xl/_rels/workbook.xml.rels", Relationships(RelNs + QStringLiteral("/worksheet"),
                                                   QStringLiteral("worksheets/sheet1.xml"))},
      {"xl/worksheets/sheet1.xml", Sheet(*Grid)}};
  bool ok = true;
  for (const auto &[name, bytes] : parts) {
    QuaZipFile file(&zip);
    // A part counts as written when it opens, takes all its bytes and closes without error;
    // close() finishes the compressed entry, so the error is read after it.
    ok = file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))) &&
         file.write(bytes) == bytes.size();
    file.close();
    ok = ok && file.getZipError() == UNZ_OK;
    if (!ok)
      break;
  }
  zip.close();
  // Closing the zip writes its directory and can fail too, so it is checked even when all parts
  // went well. The incomplete file is removed before the error is raised.
  if (!ok || zip.getZipError() != UNZ_OK) {
    QFile::remove(FileName);
    throw EGridExport(Format("Cannot write the spreadsheet %s", where));
  }
}

QString ExportGridToExcel(const QTableWidget *Grid) {
  // A new file each time: the export never touches a workbook the user has open.
  const QString folder = PlatformFolder(TPlatformFolder::Temp);
  QDir().mkpath(folder);
  // Milliseconds keep the names of exports made within the same second apart.
  const QString stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
  const QString path = QDir(folder).filePath(QStringLiteral("QEL Grid %1.xlsx").arg(stamp));
  WriteGridWorkbook(Grid, path);
  if (!DesktopOpener()(QUrl::fromLocalFile(path)))
    PromptInformation(Format("No spreadsheet program opened the file. It has been saved as %s",
                             QDir::toNativeSeparators(path)));
  return path;
}

void AutoSizeGridColumns(QTableWidget *Grid) {
  const QFontMetrics metrics(Grid->font());
  for (int c = 0; c < Grid->columnCount(); ++c) {
    int width = 0;
    // The column grows when less than 4 pixels would be left beside the text, and then gets 10.
    // After a text of 40 the width is 50; a text of 45 fits, as 50 - 4 = 46 is not below it, while
    // one of 48 widens the column to 58.
    const auto widen = [&](const QString &Text) {
      const int w = metrics.horizontalAdvance(Text);
      if (width - 4 < w)
        width = std::max(width, w + 10);
    };
    if (const QTableWidgetItem *h = Grid->horizontalHeaderItem(c))
      widen(h->text());
    for (int r = 0; r < Grid->rowCount(); ++r)
      if (const QTableWidgetItem *item = Grid->item(r, c))
        widen(item->text());
    Grid->setColumnWidth(c, width);
  }
}

bool GridRowToRecordString(const QTableWidget *Grid, int Row, QString &Text) {
  QStringList cells;
  bool any = false;
  for (int c = 0; c < Grid->columnCount(); ++c) {
    const QTableWidgetItem *item = Grid->item(Row, c);
    // A missing item counts as an empty cell, so the fields keep their column positions: "a",
    // nothing, "c" gives "a||c".
    cells.append(item ? item->text() : QString());
    any = any || !cells.last().isEmpty();
  }
  // Set even when the row is empty and the result is false.
  Text = cells.join(QLatin1Char('|'));
  return any;
}

void HideAndUncheck(QWidget *Control) {
  if (!Control)
    return;
  Control->hide();
  if (auto *button = qobject_cast<QAbstractButton *>(Control); button && button->isCheckable()) {
    // A radio button of an exclusive group cannot be unchecked while the group holds it.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
  }
}

bool AskPDFFileName(QString &Name) {
  for (;;) {
    if (!PromptInputQuery(QStringLiteral("Output PDF file name"),
                          QStringLiteral("Enter a name for your PDF file:"), Name))
      return false;
    // The trimmed text serves this test alone; Name keeps its spaces. Name also goes into the next
    // question, so a rejected entry is carried over.
    if (Name.trimmed().isEmpty())
      continue;
    if (!QFileInfo::exists(Name))
      return true;
    if (PromptQuestion(QStringLiteral("The file already exists, do you want to overwrite it?"),
                       pbYes | pbNo, pbNo) == pbYes)
      return true;
  }
}

QString RemoveInvalidFileNameChars(const QString &Text) {
  static const QString invalid = QStringLiteral("\"*/:<>?\\|");
  QString out;
  out.reserve(Text.size());
  for (const QChar c : Text)
    if (!invalid.contains(c))
      out += c;
  // Trimmed after the removal, which can bring spaces to the ends: "Plot 4: A/B ?" becomes "Plot 4
  // AB". Text made up of forbidden characters gives an empty string, which callers must expect.
  return out.trimmed();
}

QUrl PCDBSapPageUrl() {
  QString text = ReadHostSetting(QString::fromLatin1(PcdbSapPageKey));
  if (text.isEmpty())
    text = QString::fromLatin1(DefaultPcdbSapPage);
  const QUrl url(text, QUrl::StrictMode);
  // An empty QUrl tells the caller that the setting cannot be used. An address with a user part is
  // refused as well, because the text before the "@" can be mistaken for the host.
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
      !url.userInfo().isEmpty())
    return QUrl();
  return url;
}

void OpenPCDBWebPage() {
  const QUrl url = PCDBSapPageUrl();
  if (url.isEmpty()) {
    PromptError(QStringLiteral("The address of the product database's SAP page ([%1] %2) is not "
                               "an https address.")
                    .arg(QString::fromLatin1(HostsSection), QString::fromLatin1(PcdbSapPageKey)));
    return;
  }
  if (!DesktopOpener()(url))
    PromptError(Format("Cannot open %s", url.toString()));
}
