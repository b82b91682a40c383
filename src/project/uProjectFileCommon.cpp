// Header and project section of the project file.

#include "uDelphiFormat.h"
#include "uProjectFileParts.h"
#include "uPromptService.h"
#include "udmQelLogging.h"

#include <QDir>

// Returns 0 with the reader placed after the second line, -1 for a file that cannot be opened or
// is no project file, and -2 for a newer one. After -1 the version is 0; after -2 it holds the
// file's version.
int OpenProjectFile(TProjectLineReader &reader, const QString &fileName, bool CheckNewer,
                    int &version) {
  version = 0;
  QString reason;
  if (!reader.Open(fileName, reason)) {
    PromptError(Format(MsgCannotOpen, QDir::toNativeSeparators(fileName), reason));
    return -1;
  }
  // The version is the number formed by characters 3 and 4 of the first line.
  const QString first = reader.RawText();
  const QString magic = reader.TextMax(12);
  std::int32_t v = 0;
  const bool versionRead = ParseFileInteger(first.mid(2, 2), v) && v >= 0;
  if (magic != ProjectFileMagic || reader.Error() || !versionRead) {
    PromptInformation(MsgNotAProjectFile);
    return -1;
  }
  version = v;
  // The mark is whatever follows the fourth character of the first line. It has to be set before
  // the caller reads further texts, as it decides how they are decoded.
  reader.SetUnescapeTexts(first.size() > 4 && QStringView(first).mid(4) == ProjectFileEscapeMark);
  if (CheckNewer && version > ProjectFileWriterVersion) {
    PromptInformation(MsgNewerProjectFile);
    return -2;
  }
  return 0;
}

// Writes plainly first and repeats the whole run with escapes when a text turned out to need them.
// The callback may therefore run twice and must produce the same content both times.
QByteArray ProjectFileBytesOf(const std::function<void(TProjectLineWriter &)> &write) {
  {
    TProjectLineWriter plain;
    write(plain);
    if (!plain.NeedsEscapes())
      return plain.Bytes();
  }
  TProjectLineWriter escaped(true);
  write(escaped);
  return escaped.Bytes();
}

// The order of these lines is the file format and has to match ReadProjectSection.
void WriteProjectStart(TProjectLineWriter &w, const TUvalueProject &p) {
  w.RawText(w.EscapesTexts() ? ProjectFileVersionLine + ProjectFileEscapeMark
                             : ProjectFileVersionLine);
  w.Text(ProjectFileMagic);
  for (const QString *s :
       {&p.ClientPhone,     &p.ClientFax,        &p.ClientEmail,      &p.TechAdvisorPrefix,
        &p.TechAdvisorName, &p.TechAdvisorPhone, &p.TechAdvisorFax,   &p.TechAdvisorEmail,
        &p.LocalRepName,    &p.LocalRepTitle,    &p.LocalRepAdd1,     &p.LocalRepAdd2,
        &p.LocalRepAdd3,    &p.LocalRepAdd4,     &p.LocalRepPostCode, &p.LocalRepPhone,
        &p.LocalRepFax,     &p.LocalRepMobile,   &p.LocalRepEmail,    &p.LocalRepProduct,
        &p.LocalRepQuantity})
    w.Text(*s);
  w.Text(p.ProjectDescription);
  for (int i = 0; i < 6; ++i) {
    w.Text(p.Client[i]);
    w.Text(p.ProjectStrs[i]);
    w.Text(p.ProjectRepAndProductData[i]);
  }
  w.Text(p.ProjectDate);
  w.Text(p.ProjectRef);
  w.Int(int(p.ProjectRegion));
  // Five runs of 31 make the 155 reserved lines that the reader skips.
  for (int run = 0; run < 5; ++run)
    w.Empty(31);
}

void ReadProjectSection(TProjectLineReader &r, TUvalueProject &p, int version, bool merging) {
  // The line is read even when merging, to keep the reader in step; its value is then dropped and
  // the open project's own is kept.
  auto text = [&](QString &field) {
    const QString s = r.Text();
    if (!merging)
      field = s;
  };
  // Older files lack these 21 lines, and the fields stay as they are.
  if (version >= 7)
    for (QString *s :
         {&p.ClientPhone,     &p.ClientFax,        &p.ClientEmail,      &p.TechAdvisorPrefix,
          &p.TechAdvisorName, &p.TechAdvisorPhone, &p.TechAdvisorFax,   &p.TechAdvisorEmail,
          &p.LocalRepName,    &p.LocalRepTitle,    &p.LocalRepAdd1,     &p.LocalRepAdd2,
          &p.LocalRepAdd3,    &p.LocalRepAdd4,     &p.LocalRepPostCode, &p.LocalRepPhone,
          &p.LocalRepFax,     &p.LocalRepMobile,   &p.LocalRepEmail,    &p.LocalRepProduct,
          &p.LocalRepQuantity})
      text(*s);
  text(p.ProjectDescription);
  for (int i = 0; i < 6; ++i) {
    text(p.Client[i]);
    text(p.ProjectStrs[i]);
    text(p.ProjectRepAndProductData[i]);
  }
  text(p.ProjectDate);
  text(p.ProjectRef);
  if (version >= 33) {
    const std::int32_t region = r.Int();
    if (!merging)
      p.ProjectRegion = (region >= id_UK_UvalueRegion && region <= id_Europe_UvalueRegion)
                            ? UValueRegions(region)
                            : DefaultUvalueRegion();
    r.Skip(155);
  } else {
    p.ProjectRegion = DefaultUvalueRegion();
  }
}

void LogProjectFileError(const QString &title, const QString &detail) {
  LogEventQuietly(title, detail, eltError);
}
