/*
 * Keeps a list of members in a local SQLite table, with the chosen id in the settings and an API
 * key in the secret store. The constructor opens a connection and makes the table, then reads the
 * id, the key and the rows; later methods find that connection again through FConnectionName until
 * the destructor removes it. Callers change the public list in memory and call SaveAndCheck to
 * make the table match it, while SetUCM_ID and SetAPI_Key write their values at once. The hooks at
 * the end let TQelSingle create and free the object.
 */
#include "udmUvalueCompetentMembers.h"

#include "uIniFile.h"
#include "uPortalApi.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSecretStore.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

const char *const UcmIdKey = "UCMID";
const char *const LegacyApiKeyKey = "UCMAPIKEY";

QString Section() {
  return QString::fromLatin1(QelCommonSection);
}

// For SQL text without bound values. A failure becomes an exception with the driver's text, so
// callers need no check of their own.
void Exec(QSqlQuery &Query, const QString &Sql) {
  if (!Query.exec(Sql))
    throw EUvalueCompetentMembers(
        QStringLiteral("Competent members database: %1").arg(Query.lastError().text()));
}

} // namespace

// The fresh UUID gives each object its own connection name; with a shared name, a second object
// would replace the first one's connection in Qt's registry.
TdmUvalueCompetentMembers::TdmUvalueCompetentMembers(const QString &LocalDataPath)
    : FLocalDataPath(LocalDataPath),
      FDatabaseFileName(QDir(LocalDataPath).filePath(QStringLiteral("UCM.sqlite"))),
      FConnectionName(QStringLiteral("UCM-%1").arg(QUuid::createUuid().toString())) {
  // SQLite makes the file but not its folder. The result is not looked at, as a missing folder
  // shows up when the open below fails.
  QDir().mkpath(LocalDataPath);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
    db.setDatabaseName(FDatabaseFileName);
    if (!db.open()) {
      const QString error = db.lastError().text();
      // No destructor runs when the constructor raises, so the connection is removed here. The
      // handle must be emptied first: Qt expects no copy in use when a connection is removed.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConnectionName);
      throw EUvalueCompetentMembers(QStringLiteral("Cannot open %1: %2")
                                        .arg(QDir::toNativeSeparators(FDatabaseFileName), error));
    }
    QSqlQuery q(db);
    try {
      Exec(q, QStringLiteral("create table if not exists UCM (Id int NOT NULL, Name text NOT "
                             "NULL, MembershipNumber text, PRIMARY KEY (Id));"));
    } catch (...) {
      // The query also holds on to the connection, hence the order: query, close, handle, registry
      // entry.
      q = QSqlQuery();
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConnectionName);
      throw;
    }
  }
  TRegistryIniFile reg;
  // The default -1 is the placeholder's id, so without a stored choice GetSelectedMember gives the
  // placeholder and CheckUCM_IdInList gives false.
  FUCM_ID = reg.ReadInteger(Section(), QString::fromLatin1(UcmIdKey), -1);
  ReadApiKey();
  LoadList();
}

TdmUvalueCompetentMembers::~TdmUvalueCompetentMembers() {
  {
    // The false asks for the connection without opening it. The block ends the handle's life
    // before removeDatabase runs.
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(FConnectionName);
}

// The store comes first; the settings are looked at only when it gives no key.
void TdmUvalueCompetentMembers::ReadApiKey() {
  FAPI_Key.clear();
  // Read quietly: a start-up without a credential store warns only when a key is to be kept.
  if (SecretStore().Read(QString::fromLatin1(SecretKeyUvalueCompetentMemberApiKey), FAPI_Key) ==
      TSecretResult::Ok)
    return;
  FAPI_Key.clear();
  // An earlier version kept the key in the clear: it moves into the store, and goes from the
  // settings only once the store holds it.
  TRegistryIniFile reg;
  if (!reg.ValueExists(Section(), QString::fromLatin1(LegacyApiKeyKey)))
    return;
  FAPI_Key = reg.ReadString(Section(), QString::fromLatin1(LegacyApiKeyKey), QString());
  // An empty old value skips the store and is just deleted. If the store refuses a real key, the
  // setting stays: this run uses the key, and the next start tries the move again.
  if (FAPI_Key.isEmpty() || WriteSecret(QString::fromLatin1(SecretKeyUvalueCompetentMemberApiKey),
                                        FAPI_Key) == TSecretResult::Ok) {
    reg.DeleteKey(Section(), QString::fromLatin1(LegacyApiKeyKey));
    reg.Sync();
  }
}

// Frees the members of the old list, so pointers got from GetSelectedMember before this call are
// no longer valid. The placeholder goes in ahead of the query, so it is there even when the select
// raises.
void TdmUvalueCompetentMembers::LoadList() {
  FUvalueComnpetentMemberList.clear();
  FUvalueComnpetentMemberList.push_back(
      std::make_unique<TUvalueComnpetentMember>(-1, QString(), QString()));
  QSqlQuery q(QSqlDatabase::database(FConnectionName));
  Exec(q, QStringLiteral("select * from UCM"));
  while (q.next())
    FUvalueComnpetentMemberList.push_back(std::make_unique<TUvalueComnpetentMember>(
        q.value(QStringLiteral("Id")).toInt(),
        q.value(QStringLiteral("MembershipNumber")).toString(),
        q.value(QStringLiteral("Name")).toString()));
}

// The list keeps ownership of the result. With ids -1, 3 and 5 and a stored id of 7, the loop
// finds nothing and the front entry, -1, is returned; null comes back only from an empty list.
TUvalueComnpetentMember *TdmUvalueCompetentMembers::GetSelectedMember() const {
  for (const auto &m : FUvalueComnpetentMemberList)
    if (m->FId == FUCM_ID)
      return m.get();
  return FUvalueComnpetentMemberList.empty() ? nullptr : FUvalueComnpetentMemberList.front().get();
}

bool TdmUvalueCompetentMembers::CheckUCM_IdInList() const {
  // The placeholder is nobody's choice: a fresh installation must ask.
  if (FUCM_ID < 1)
    return false;
  for (const auto &m : FUvalueComnpetentMemberList)
    if (m->FId == FUCM_ID)
      return true;
  return false;
}

// Replaces the whole table in one transaction, so members taken off the list vanish from the file
// too. If an insert fails, say on two members with id 5 (Id is the primary key), the old rows come
// back and the exception skips LoadList, leaving the edited list in memory.
void TdmUvalueCompetentMembers::SaveAndCheck() {
  QSqlDatabase db = QSqlDatabase::database(FConnectionName);
  if (!db.transaction())
    throw EUvalueCompetentMembers(
        QStringLiteral("Competent members database: %1").arg(db.lastError().text()));
  try {
    QSqlQuery q(db);
    Exec(q, QStringLiteral("delete from UCM"));
    for (const auto &m : FUvalueComnpetentMemberList) {
      // Both conditions must hold: id -1 without a name is skipped, but id 0 with a name is
      // written.
      if (m->FId < 1 && m->FName.isEmpty())
        continue; // the placeholder, should a caller have left it in
      q.prepare(QStringLiteral("INSERT INTO UCM (Id, Name, MembershipNumber) VALUES (:Id, :Name, "
                               ":MembershipNumber)"));
      q.bindValue(QStringLiteral(":Id"), m->FId);
      q.bindValue(QStringLiteral(":Name"), m->FName);
      q.bindValue(QStringLiteral(":MembershipNumber"), m->FMembershipNumber);
      if (!q.exec())
        throw EUvalueCompetentMembers(
            QStringLiteral("Competent members database: %1").arg(q.lastError().text()));
    }
    if (!db.commit())
      throw EUvalueCompetentMembers(
          QStringLiteral("Competent members database: %1").arg(db.lastError().text()));
  } catch (...) {
    db.rollback();
    throw;
  }
  LoadList();
}

// The value is not compared with the list; an id that matches no member makes GetSelectedMember
// fall back to the front entry.
void TdmUvalueCompetentMembers::SetUCM_ID(int Value) {
  FUCM_ID = Value;
  TRegistryIniFile reg;
  reg.WriteInteger(Section(), QString::fromLatin1(UcmIdKey), Value);
  reg.Sync();
}

void TdmUvalueCompetentMembers::SetAPI_Key(const QString &Value) {
  // Set before the store is touched, so this run uses the new key whatever the store answers.
  FAPI_Key = Value;
  const QString key = QString::fromLatin1(SecretKeyUvalueCompetentMemberApiKey);
  if (Value.isEmpty())
    DeleteSecret(key);
  else
    WriteSecret(key, Value);
}

void RegisterCompetentMembersHooks() {
  // Starts from the hooks already set and changes two, so the others survive the call.
  TQelSingle::TSubsystemHooks hooks = TQelSingle::SubsystemHooks();
  // A database that cannot be opened leaves the program without a member choice (logged),
  // not without a start.
  hooks.NewCompetentMembers = [](const QString &Folder) -> TdmUvalueCompetentMembers * {
    try {
      return new TdmUvalueCompetentMembers(Folder);
    } catch (const std::exception &e) {
      LogEventQuietly(QStringLiteral("Competent members not available"),
                      QString::fromUtf8(e.what()), eltError);
      return nullptr;
    }
  };
  hooks.FreeCompetentMembers = [](TdmUvalueCompetentMembers *Members) { delete Members; };
  TQelSingle::SetSubsystemHooks(hooks);
}
