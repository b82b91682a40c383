// libFuzzer target of the ini reader: any bytes load (or count as an unreadable file), every
// value reads through each typed reader, and the text we would save reads back to the same
// text: the program saves the whole file over the user's. Seeds: corpus/ini_reader.

#include "FuzzSupport.h"
#include "uIniFile.h"

#include <cstdlib>
#include <iostream>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.ini"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  const TMemIniFile ini(path);
  QStringList sections;
  ini.ReadSections(sections);
  for (const QString &section : sections) {
    QStringList keys;
    ini.ReadSection(section, keys);
    for (const QString &key : keys) {
      ini.ReadInteger(section, key, -1);
      ini.ReadFloat(section, key, -1);
      ini.ReadBool(section, key, false);
      ini.ReadDate(section, key, QDateTime());
    }
    QStringList values;
    ini.ReadSectionValues(section, values);
  }
  const QByteArray saved = ini.ContentBytes();
  const QString again = vuvfuzz::PathOf(QStringLiteral("again.ini"));
  if (!vuvfuzz::WriteInput(again, reinterpret_cast<const std::uint8_t *>(saved.constData()),
                           std::size_t(saved.size())))
    return 0;
  const QByteArray resaved = TMemIniFile(again).ContentBytes();
  if (resaved != saved) {
    std::cerr << "the saved ini does not read back as saved:\n"
              << saved.toStdString() << "\n---\n"
              << resaved.toStdString() << "\n";
    std::abort();
  }
  return 0;
}
