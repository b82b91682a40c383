/*
 * Reads the service addresses, time limits and secrets, and turns each into a form the callers can
 * use directly. Addresses and times come from the main ini, which is opened afresh for each value,
 * so an edit takes effect at the next call. An unusable address or secret comes back as empty
 * text, which callers must test for, while an unusable time falls back to its default.
 */
#include "uSap10ServiceSettings.h"

#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uSecretStore.h"

#include <QUrl>

QString NormaliseServiceAddress(const QString &Value) {
  QString text = Value.trimmed();
  if (text.isEmpty())
    return QString();
  const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
  if (schemeEnd < 0)
    text.prepend(QLatin1String("https://"));
  else if (text.left(schemeEnd).compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
    return QString(); // never downgrade to plain HTTP
  else
    text = QStringLiteral("https") + text.mid(schemeEnd);
  while (text.endsWith(QLatin1Char('/')))
    text.chop(1);
  // A host is needed; user names, queries and fragments have no place in a base address.
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
      url.hasFragment())
    return QString();
  return text;
}

QString ServiceBaseAddress(const char *Key) {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  return NormaliseServiceAddress(
      ini.ReadString(QLatin1String(ServicesIniSection), QLatin1String(Key), QString()));
}

namespace {

int SecondsSetting(const char *Key, int Default) {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  int seconds = ini.ReadInteger(QLatin1String(ServicesIniSection), QLatin1String(Key), Default);
  if (seconds <= 0)
    seconds = Default;
  // A day at most, so the milliseconds fit an int.
  if (seconds > 86400)
    seconds = 86400;
  // 120 gives 120000; 0 or -5 gives the default; 100000 is cut to 86400 and gives 86400000.
  return seconds * 1000;
}

} // namespace

int ServiceReadTimeoutMs() {
  return SecondsSetting(ServiceKeyReadTimeoutSeconds, DefaultServiceReadTimeoutSeconds);
}

int ServiceDeadlineMs() {
  return SecondsSetting(ServiceKeyDeadlineSeconds, DefaultServiceDeadlineSeconds);
}

QString ServiceSecret(const char *Key) {
  QString value;
  if (ReadSecret(QLatin1String(Key), value) != TSecretResult::Ok)
    return QString();
  return value.trimmed();
}
