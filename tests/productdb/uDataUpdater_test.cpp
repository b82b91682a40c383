/*
 * Exercises the materials and PCDB updaters against a loopback HTTPS server, checking what ends up
 * on disk, in the in-memory lists, in the log and in the prompts. The fixture points the user
 * folder, the log folder, the secret store, the prompt service and the download hosts at test
 * doubles, so an updater call runs its real request path. A test writes old local files, sets the
 * canned replies, runs the updater, then compares file bytes and recorded messages. The server's
 * request list and the log list grow across table rows, so tests remember a starting index or
 * clear them between rows. The rule checked throughout is that a failed, incomplete or oversized
 * download leaves the old files byte for byte as they were.
 */
#include "LoopbackHttpsServer.h"
#include "TestSupport.h"
#include "uCheckForInternet.h"
#include "uDataUpdater.h"
#include "uIniFile.h"
#include "uMaterialsObjects.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSecretStore.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Put in the secret store by SetUp, expected in the Basic authorization header of the version
// request, and searched for in the files afterwards. It must be a string that no fixture file
// contains, or that search would report a false hit.
const QString Password = QStringLiteral("abcd1234efgh5678");

// A file that cannot be opened reads as empty, the same as an empty file. Comparisons with
// non-empty expected bytes therefore fail when the file is missing.
QByteArray ReadAll(const QString &fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns only from this helper, which is why it is void; the calling test carries on
// after a failure. The QFile destructor closes the file, so the bytes are on disk when the helper
// returns.
void WriteAll(const QString &fileName, const QByteArray &bytes) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(fileName);
  f.write(bytes);
}

// The file has to be open for its time to be set. ReadWrite keeps the contents, where WriteOnly
// would truncate them. Call it after writing, since a later write moves the modification time
// again.
void SetModified(const QString &fileName, const QDateTime &when) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// The line is built by the program's own writer, so the fixture has the field layout that the
// loader and the completeness check expect.
QByteArray CategoryFile(const QString &name, int id) {
  TUvalueCategory c(false);
  c.CategoryName = name;
  c.Category_ID = id;
  return TMaterialsLoadAndSave::CategoryToLine(c).toLatin1() + "\r\n";
}

QByteArray ProductLine(int categoryId, const QString &name, double thickness) {
  TUvalueProduct p(false);
  p.ProductCategory_ID = categoryId;
  p.Name = name;
  p.Thickness = thickness;
  p.zThResV = 5;
  return TMaterialsLoadAndSave::ProductToLine(p).toLatin1() + "\r\n";
}

QStringList ProductNames() {
  QStringList out;
  for (int i = 0; i < UvalueProductsList.Count(); ++i)
    out << UvalueProductsList[i]->Name;
  return out;
}

// Leaves the reply's other settings at their defaults; the streaming and dropped-connection
// replies set Kind themselves.
vuvtest::TCannedReply Reply(int status, const QByteArray &body) {
  vuvtest::TCannedReply r;
  r.Status = status;
  r.Body = body;
  r.ContentType = "text/plain";
  return r;
}

// Noon by default, in local time. Against a server date of 20-12-2026 10:15, noon on the 19th is
// about 22 hours older and noon on the 21st about 26 hours newer, so the comparison is never
// close.
QDateTime Local(int y, int m, int d, int h = 12) {
  return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::LocalTime);
}

} // namespace

TEST(MaterialsVersionDate, RepliesOfTheVersionPage) {
  struct Row {
    const char *reply;
    bool ok;
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
  };
  // The accepted rows show what may vary: either separator, surrounding or doubled spaces, single
  // digits, no seconds, and no time at all. Missing time parts count as zero, so "5-1-2027 9:05"
  // is 5 January at 09:05:00.
  const Row rows[] = {
      {"20-12-2026 10:15:30", true, 2026, 12, 20, 10, 15, 30},
      {"20/12/2026 10:15:30", true, 2026, 12, 20, 10, 15, 30},
      {" 20-12-2026  10:15:30\r\n", true, 2026, 12, 20, 10, 15, 30},
      {"5-1-2027 9:05", true, 2027, 1, 5, 9, 5, 0},
      {"20-12-2026", true, 2026, 12, 20, 0, 0, 0},
      {"12-20-2026 10:15:30", false}, // month first is not this page's form
      {"2026-12-20 10:15:30", false}, // ISO order is not either
      {"32-12-2026", false},
      {"", false},
      {"<html><body>Login required</body></html>", false},
      {"20-12-2026 10:15:30 extra", false},
  };
  for (const Row &row : rows) {
    TDateTime value = -1;
    EXPECT_EQ(ParseMaterialsVersionDate(row.reply, value), row.ok) << row.reply;
    if (row.ok) {
      // A TDateTime is a day number plus a fraction of a day, so the expected value is the encoded
      // date and time added together.
      EXPECT_DOUBLE_EQ(value, EncodeDate(row.y, row.m, row.d) + EncodeTime(row.h, row.n, row.s, 0))
          << row.reply;
    }
  }
}

// Completeness is judged from the bytes alone, given the number of fields a line must have. That
// number differs between products and categories, so the caller has to pass the matching constant.
TEST(MaterialsFileBytes, WholeFilesOnly) {
  const QByteArray product = ProductLine(5, "Brick", 102.5);
  const QByteArray category = CategoryFile("Bricks", 5);
  EXPECT_TRUE(MaterialsFileBytesComplete(product + product, ProductLineFields));
  EXPECT_TRUE(MaterialsFileBytesComplete(category, CategoryLineFields));
  // Cut inside the last line, or inside a field of it.
  EXPECT_FALSE(MaterialsFileBytesComplete(product + product.left(40), ProductLineFields));
  // Here the cut line does end in a line break, so only its missing fields give it away. Checking
  // the last bytes for a line break would not be enough.
  EXPECT_FALSE(MaterialsFileBytesComplete(product + product.left(40) + "\r\n", ProductLineFields));
  EXPECT_FALSE(MaterialsFileBytesComplete(QByteArray(), ProductLineFields));
  EXPECT_FALSE(MaterialsFileBytesComplete("\r\n\r\n", ProductLineFields));
  // An error page served with status 200 is not a materials file.
  EXPECT_FALSE(
      MaterialsFileBytesComplete("<html><body>Not found</body></html>\r\n", CategoryLineFields));
}

// Gives each test its own folders, log capture, secrets, prompts and server. Tests read FLog and
// FSplash for what was reported and FServer.Requests() for what was asked.
class DataUpdaterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // Singletons left from an earlier test are dropped before the folders are redirected, so they
    // cannot carry their state into this one.
    FinalizeSingletons();
    FSavedUserFolder = QelSettings().UserDateSourceFolderUserDefined;
    QelSettings().UserDateSourceFolderUserDefined = UserFolder();
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.filePath("common"));
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    // The message only signals that an event was saved; its text is fetched from the log. Entries
    // are kept as "title|detail", the form the expectations match against. The handler
    // dereferences FLogging, so it may run only while that reference is held.
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          const TLogEvent &e = (*FLogging)->dmQelLogging()->LastLogEvent();
          FLog << e.Title() + "|" + e.Detail();
        });
    FSplashListener = TMessageManager::DefaultManager().SubscribeToMessage<TSplashMessage>(
        [this](const TSplashMessage &m) { FSplash << m.Title(); });
    UvalueProductsList.Clear();
    UvalueCategoriesList.Clear();
    SetDataUpdaterInternetCheck({});
    ASSERT_TRUE(FServer.Start()) << "TLS or the test certificate is unavailable";
    FServer.TrustCertificate();
    // Both sites lead to the same server, so the responder tells materials requests from PCDB
    // requests by path.
    SetHost(HostKey::DownloadSite, FServer.Host());
    SetHost(HostKey::PcdbSite, FServer.Host());
    FSecrets.Write(SecretKeyMaterialsDownloadPassword, Password);
  }

  void TearDown() override {
    SetDataUpdaterInternetCheck({});
    UvalueProductsList.Clear();
    UvalueCategoriesList.Clear();
    // Unsubscribe before FLogging is reset: the log handler reads through FLogging and would
    // otherwise dereference an empty optional if an event were saved during the shutdown.
    TMessageManager::DefaultManager().Unsubscribe<TSplashMessage>(FSplashListener);
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FListener);
    FLogging.reset();
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    QelSettings().UserDateSourceFolderUserDefined = FSavedUserFolder;
  }

  // Writes one key of the hosts section in the settings file. The download deadline lives in the
  // same section, so tests set it through here as well.
  static void SetHost(const char *key, const QString &value) {
    TIniFile(TQelFilenames::IniFileName())
        .WriteString(QLatin1String(HostsSection), QLatin1String(key), value);
  }
  QString UserFolder() const { return FDir.filePath("user"); }
  QString UserFile(const QString &name) const { return UserFolder() + "/" + name; }

  // The version page answers Version; the two files answer Products and Category.
  void Serve(const QByteArray &version, const vuvtest::TCannedReply &products,
             const vuvtest::TCannedReply &category) {
    // The replies are captured by value because the responder outlives this call and callers pass
    // temporaries.
    FServer.SetResponder([=](const vuvtest::TReceivedRequest &r) {
      if (r.Path == "/downloads/UvalueDB_version.asp")
        return Reply(200, version);
      // The two files are served only when the request carries a "t" query. A request without it
      // gets the 404 below, and the test relying on the download fails.
      if (r.Path.startsWith("/downloads/products.txt?t="))
        return products;
      if (r.Path.startsWith("/downloads/category.txt?t="))
        return category;
      return Reply(404, "");
    });
  }
  // Paths (without query) of the requests from the given one on.
  QList<QByteArray> Paths(qsizetype from) const {
    // The query is cut off because its value is not something a test can predict; the order of the
    // requests is kept.
    QList<QByteArray> out;
    for (qsizetype i = from; i < FServer.Requests().size(); ++i)
      out << FServer.Requests()[i].Path.split('?').first();
    return out;
  }
  void WriteOldFiles() {
    WriteAll(UserFile("products.txt"), OldProducts);
    WriteAll(UserFile("category.txt"), OldCategories);
  }

  // Every file under the test's folders whose bytes hold Text.
  QStringList FilesHolding(const QByteArray &text) const {
    // Walks the whole temporary folder, which holds the user folder and the redirected common data
    // folder, so logs written there are searched too.
    QStringList found;
    QDirIterator it(FDir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (ReadAll(file).contains(text))
        found << file;
    }
    return found;
  }

  const QByteArray OldProducts = ProductLine(5, "Old brick", 102.5);
  const QByteArray OldCategories = CategoryFile("Bricks", 5);
  const QByteArray NewProducts =
      ProductLine(5, "New brick", 102.5) + ProductLine(5, "Other brick", 100);
  const QByteArray NewCategories = CategoryFile("Bricks", 5) + CategoryFile("Blocks", 6);

  QTemporaryDir FDir;
  QString FSavedUserFolder;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  int FListener = 0;
  int FSplashListener = 0;
  QStringList FLog;
  QStringList FSplash;
  TMemorySecretStore FSecrets;
  // Holds a pointer to FSecrets, so it must be declared after it: members are destroyed in reverse
  // order, and the scope ends while the store still exists. The prompt service pair below follows
  // the same order.
  TScopedSecretStore FScopedSecrets{&FSecrets};
  TRecordingPromptService FPrompts;
  TScopedPromptService FScopedPrompts{&FPrompts};
  vuvtest::TLoopbackHttpsServer FServer;
};

TEST_F(DataUpdaterTest, ServerDateAgainstTheLocalProductsFile) {
  struct Row {
    const char *name;
    std::optional<QDateTime> localWritten; // none: no local products.txt
    bool downloads;
  };
  const Row rows[] = {
      {"local file a day older", Local(2026, 12, 19), true},
      {"local file a day newer", Local(2026, 12, 21), false},
      {"no local file", std::nullopt, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from an empty folder. Without this the "no local file" row would find the
    // files left by the rows before it.
    QFile::remove(UserFile("products.txt"));
    QFile::remove(UserFile("category.txt"));
    if (row.localWritten) {
      WriteOldFiles();
      SetModified(UserFile("products.txt"), *row.localWritten);
    }
    // Requests pile up over the rows, so this index marks where the current row's requests begin:
    // first is the version page, first + 1 is products.txt.
    const qsizetype first = FServer.Requests().size();
    Serve("20-12-2026 10:15:00", Reply(200, NewProducts), Reply(200, NewCategories));

    EXPECT_EQ(CheckForMaterialsUpdates(), row.downloads);

    ASSERT_GT(FServer.Requests().size(), first);
    const auto &version = FServer.Requests()[first];
    EXPECT_EQ(version.Headers.value("authorization"),
              "Basic " + ("QEL_SAP_Designer:" + Password.toUtf8()).toBase64());
    if (row.downloads) {
      EXPECT_EQ(Paths(first),
                (QList<QByteArray>{"/downloads/UvalueDB_version.asp", "/downloads/products.txt",
                                   "/downloads/category.txt"}));
      EXPECT_EQ(ReadAll(UserFile("products.txt")), NewProducts);
      EXPECT_EQ(ReadAll(UserFile("category.txt")), NewCategories);
      EXPECT_TRUE(FSplash.contains("Updating materials..."));
      // (the log holds a repeated entry back for a minute, so only the first row sees it)
      if (!row.localWritten)
        EXPECT_TRUE(FLog.isEmpty() || FLog.last().startsWith("Materials updated from server"));
      else
        EXPECT_TRUE(FLog.contains("Materials updated from server|Products.txt and Category.txt"));
      // The downloads themselves carry no credentials.
      EXPECT_FALSE(FServer.Requests()[first + 1].Headers.contains("authorization"));
    } else {
      // A local file newer than the server date ends the check after the version page; neither
      // file is requested.
      EXPECT_EQ(Paths(first), (QList<QByteArray>{"/downloads/UvalueDB_version.asp"}));
      EXPECT_EQ(ReadAll(UserFile("products.txt")), OldProducts);
      EXPECT_EQ(ReadAll(UserFile("category.txt")), OldCategories);
    }
    FSplash.clear();
    FLog.clear();
  }
  // Runs after all rows, so it covers the files written by both the downloading and the skipped
  // checks.
  EXPECT_TRUE(FilesHolding(Password.toUtf8()).isEmpty()) << "the password was written somewhere";
}

// The pair is replaced together or not at all. In three rows products.txt arrives whole and
// category.txt fails, and the old products file must still be there, since products refer to
// categories by ID.
TEST_F(DataUpdaterTest, FailedOrTruncatedDownloadsLeaveTheOldFiles) {
  struct Row {
    const char *name;
    vuvtest::TCannedReply products;
    vuvtest::TCannedReply category;
  };
  const Row rows[] = {
      {"products cut mid-line", Reply(200, NewProducts.left(NewProducts.size() - 30)),
       Reply(200, NewCategories)},
      {"category cut mid-line", Reply(200, NewProducts),
       Reply(200, NewCategories.left(NewCategories.size() - 5))},
      {"category missing", Reply(200, NewProducts), Reply(404, "Not found")},
      {"error page with status 200", Reply(200, "<html>Sorry</html>\r\n"),
       Reply(200, NewCategories)},
      {"connection dropped", Reply(200, NewProducts),
       [] {
         vuvtest::TCannedReply r;
         r.Kind = vuvtest::TCannedReply::DropConnection;
         return r;
       }()},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    WriteOldFiles();
    // Dated before the server's 20-12-2026, so every row really attempts the download instead of
    // passing because nothing was due.
    SetModified(UserFile("products.txt"), Local(2026, 12, 19));
    Serve("20-12-2026 10:15:00", row.products, row.category);
    EXPECT_FALSE(CheckForMaterialsUpdates());
    EXPECT_EQ(ReadAll(UserFile("products.txt")), OldProducts);
    EXPECT_EQ(ReadAll(UserFile("category.txt")), OldCategories);
    EXPECT_FALSE(FLog.contains("Materials updated from server|Products.txt and Category.txt"));
    ASSERT_FALSE(FLog.isEmpty());
    EXPECT_TRUE(FLog.last().startsWith("Error downloading materials from server|"))
        << qPrintable(FLog.last());
    // No temporary file is left behind next to the real ones.
    EXPECT_EQ(QDir(UserFolder()).entryList(QDir::Files),
              (QStringList{"category.txt", "products.txt"}));
    FLog.clear();
  }
}

namespace {

// Answers every request with status 200, announcing the whole body but sending only its first
// half before closing: a download cut short on the wire.
class TShortBodyServer {
public:
  // The body should be chosen with the cut in mind: half of it is sent, rounded down.
  explicit TShortBodyServer(const QByteArray &Body) : FBody(Body) {}
  bool Start() {
    auto read = [](const char *name) {
      QFile f(vuvtest::TestsDir() + "/support/certs/" + name);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QList<QSslCertificate> certs = QSslCertificate::fromData(read("loopback-test.crt"));
    const QSslKey key(read("loopback-test.key"), QSsl::Rsa);
    // An unreadable file comes back as empty bytes, which give no certificate or a null key, so a
    // missing test certificate shows up here as a failed Start.
    if (certs.isEmpty() || key.isNull())
      return false;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(certs.first());
    conf.setPrivateKey(key);
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    FServer.setSslConfiguration(conf);
    QObject::connect(&FServer, &QTcpServer::pendingConnectionAvailable, &FServer, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied each time.
      while (QTcpSocket *s = FServer.nextPendingConnection()) {
        auto answer = [this, s] {
          if (!s->readAll().contains("\r\n\r\n"))
            return;
          // Content-Length states the full size while only half the bytes follow, so the client
          // can detect the cut only by comparing the two.
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                   QByteArray::number(FBody.size()) + "\r\nConnection: close\r\n\r\n" +
                   FBody.left(FBody.size() / 2));
          s->flush();
          // Closes once the pending bytes are written; abort() could discard them and turn the
          // short body into a plain connection error.
          s->disconnectFromHost();
        };
        QObject::connect(s, &QIODevice::readyRead, s, answer);
        QObject::connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        // Data that arrived before readyRead was connected may not raise the signal again, so it
        // is answered directly.
        if (s->bytesAvailable() > 0)
          answer();
      }
    });
    // Port 0 lets the system pick a free port, so Host() is meaningful only after Start() has
    // succeeded.
    return FServer.listen(QHostAddress::LocalHost, 0);
  }
  QString Host() const { return QString("127.0.0.1:%1").arg(FServer.serverPort()); }

private:
  QByteArray FBody;
  QSslServer FServer;
};

} // namespace

TEST_F(DataUpdaterTest, ADownloadCutShortOnTheWireReplacesNothing) {
  WriteOldFiles();
  // The doubled body makes the cut fall exactly between lines: the half that arrives equals
  // NewProducts, two whole and valid lines. The field check alone would accept it, so this case
  // depends on the length mismatch being noticed.
  TShortBodyServer server(NewProducts + NewProducts);
  ASSERT_TRUE(server.Start());
  SetHost(HostKey::DownloadSite, server.Host());
  // Called directly, without the version check, because this server would answer the version page
  // with product lines too.
  EXPECT_FALSE(DownloadmaterialsFromServer());
  EXPECT_EQ(ReadAll(UserFile("products.txt")), OldProducts);
  EXPECT_EQ(ReadAll(UserFile("category.txt")), OldCategories);
  ASSERT_FALSE(FLog.isEmpty());
  EXPECT_TRUE(FLog.last().startsWith("Error downloading materials from server|products.txt"))
      << qPrintable(FLog.last());
}

TEST_F(DataUpdaterTest, TheActionSaysUpdatedOnlyWhenTheFilesWereReplaced) {
  WriteOldFiles();
  TMaterialsLoadAndSave::LoadCategoryTable(UserFile("category.txt"), false, false);
  TMaterialsLoadAndSave::LoadProductTable(UserFile("products.txt"), false, false);
  ASSERT_EQ(ProductNames(), QStringList{"Old brick"});

  // A truncated download: the lists and files stay, and the user is not told otherwise.
  Serve("", Reply(200, NewProducts.left(50)), Reply(200, NewCategories));
  // The answer has to be queued before the action runs, because the action asks its question
  // straight away. The empty version reply shows that the action does not need a server date.
  FPrompts.QueueAnswer(pbYes);
  actUpdateMaterialsFromServer();
  EXPECT_EQ(ProductNames(), QStringList{"Old brick"});
  EXPECT_EQ(UvalueCategoriesList.Count(), 1);
  EXPECT_EQ(ReadAll(UserFile("products.txt")), OldProducts);
  EXPECT_FALSE(FPrompts.Texts().contains("Materials have been updated."));
  // Exactly two prompts are expected: the question and the error.
  ASSERT_EQ(FPrompts.Entries().size(), 2);
  EXPECT_EQ(FPrompts.Entries()[0].text,
            "Are you sure you want to update materials from the server?");
  EXPECT_EQ(FPrompts.Entries()[1].kind, TPromptKind::Error);

  // A whole download: the system records are replaced by the new ones.
  FPrompts.Clear();
  Serve("", Reply(200, NewProducts), Reply(200, NewCategories));
  FPrompts.QueueAnswer(pbYes);
  actUpdateMaterialsFromServer();
  EXPECT_EQ(ProductNames(), (QStringList{"New brick", "Other brick"}));
  EXPECT_EQ(UvalueCategoriesList.Count(), 2);
  EXPECT_EQ(FPrompts.Texts().last(), "Materials have been updated.");

  // "No" asks nothing of the server.
  FPrompts.Clear();
  const auto before = FServer.Requests().size();
  FPrompts.QueueAnswer(pbNo);
  actUpdateMaterialsFromServer();
  EXPECT_EQ(FServer.Requests().size(), before);
  EXPECT_EQ(FPrompts.Entries().size(), 1);

  // Offline: nothing is asked or fetched.
  FPrompts.Clear();
  SetDataUpdaterInternetCheck([] { return false; });
  ResetAskToRunInternetCheck();
  actUpdateMaterialsFromServer();
  // The count is still the one taken before the "No" case, as neither case may send a request.
  EXPECT_EQ(FServer.Requests().size(), before);
  EXPECT_FALSE(
      FPrompts.Texts().contains("Are you sure you want to update materials from the server?"));
}

TEST_F(DataUpdaterTest, VersionPageFailuresRaise) {
  WriteOldFiles();
  struct Row {
    const char *name;
    vuvtest::TCannedReply reply;
  };
  // The 401 row carries a valid date in its body, so it throws only if the status is checked
  // before the text is parsed.
  const Row rows[] = {
      {"unauthorised", Reply(401, "20-12-2026 10:15:00")},
      {"server error", Reply(500, "")},
      {"not a date", Reply(200, "<html>Welcome</html>")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    FServer.SetResponder([&](const vuvtest::TReceivedRequest &) { return row.reply; });
    EXPECT_THROW(CheckForMaterialsUpdates(), EDataUpdateError);
    EXPECT_EQ(ReadAll(UserFile("products.txt")), OldProducts);
  }

  // Without the password nothing is sent at all.
  const auto before = FServer.Requests().size();
  FSecrets.Delete(SecretKeyMaterialsDownloadPassword);
  EXPECT_THROW(CheckForMaterialsUpdates(), EDataUpdateError);
  EXPECT_EQ(FServer.Requests().size(), before);

  // Nor without the host.
  FSecrets.Write(SecretKeyMaterialsDownloadPassword, Password);
  // The password was put back first, so the empty host is the only thing left that can cause the
  // exception.
  SetHost(HostKey::DownloadSite, "");
  EXPECT_THROW(CheckForMaterialsUpdates(), EDataUpdateError);
  EXPECT_EQ(FServer.Requests().size(), before);
}

namespace {

// Builds a small PCDB file whose first line holds the revision and date: PcdFile("100", 2026, 6,
// 1) begins "$001,100,2026,6,1". Without the "$999" line the file counts as cut short.
QByteArray PcdFile(const char *revision, int y, int m, int d, bool withEnd = true) {
  QByteArray out = QByteArray("$001,") + revision + "," + QByteArray::number(y) + "," +
                   QByteArray::number(m) + "," + QByteArray::number(d) + "\r\n";
  out += "$105,210,1,2015,12,17\r\n1,a,b\r\n";
  if (withEnd)
    out += "$999\r\n";
  return out;
}

} // namespace

// One run covers three outcomes: a later whole file is saved, a file of the same date is passed
// over even though its revision number is higher, and a later file without its end line is
// refused.
TEST_F(DataUpdaterTest, PcdbFilesAreReplacedOnlyByALaterWholeRevision) {
  TSingletonRef<TProductDatabasesSingle> db;
  const QByteArray local10 = PcdFile("100", 2026, 6, 1);
  const QByteArray local2012 = PcdFile("386", 2015, 12, 17);
  const QByteArray local2009 = PcdFile("200", 2014, 1, 1);
  WriteAll(UserFile("pcdb10.dat"), local10);
  WriteAll(UserFile("pcdf2012.dat"), local2012);
  WriteAll(UserFile("pcdf2009.dat"), local2009);

  // A Windows-1252 name must read back as it was sent.
  const QByteArray later10 = PcdFile("101", 2026, 7, 1).replace("1,a,b", "1,Caf\xE9,b");
  FServer.SetResponder([&](const vuvtest::TReceivedRequest &r) {
    if (r.Path == "/data1/pcdb10.dat")
      return Reply(200, later10);
    if (r.Path == "/data1/pcdf2012.dat") // same date: not newer
      return Reply(200, PcdFile("387", 2015, 12, 17));
    if (r.Path == "/data1/pcdf2009.dat") // later but without its end line: cut short
      return Reply(200, PcdFile("201", 2020, 1, 1, false));
    return Reply(404, "");
  });
  CheckForPCDBUpdates(*db);

  // The comparison is on raw bytes. Decoding and saving the name as UTF-8 would turn the single
  // byte E9 into two and fail here.
  EXPECT_EQ(ReadAll(UserFile("pcdb10.dat")), later10);
  EXPECT_EQ(ReadAll(UserFile("pcdf2012.dat")), local2012);
  EXPECT_EQ(ReadAll(UserFile("pcdf2009.dat")), local2009);
  // One update and one failure; the file that was not newer logs nothing.
  ASSERT_EQ(FLog.size(), 2) << qPrintable(FLog.join("\n"));
  // Dates are logged day first, so 1 June 2026 appears as 01/06/2026.
  EXPECT_EQ(FLog[0], "PCDF 10 updated|updated from\r\n  version 100, date 01/06/2026\r\nTo\r\n"
                     "  version 101, date 01/07/2026");
  EXPECT_TRUE(FLog[1].startsWith("Error downloading PCDF 2009|")) << qPrintable(FLog[1]);
  EXPECT_TRUE(FSplash.contains("PCDB10 Update found - saving"));
  EXPECT_TRUE(FSplash.contains("Error found - check log"));

  // A local file that cannot be read ends the checks with its error.
  QFile::remove(UserFile("pcdf2012.dat"));
  EXPECT_ANY_THROW(CheckForPCDBUpdates(*db));
}

namespace {

// A server that means harm, for one download. What it would hand over if read whole is a valid,
// later file, so a download that gave in would show as a replaced file.
struct THostileServer {
  const char *Name;
  vuvtest::TCannedReply Reply;
  const char *Failure; // part of the logged failure
  // The size cases get a deadline they cannot reach first, so a loaded machine still shows the cap.
  const char *DeadlineSeconds = "2";
  // The call ends within this whatever its deadline [ms]; 0: within the deadline and a margin.
  qint64 EndsWithinMs = 0;
};

// Describes a reply made of Start, repeated Fill and End, sized by Bytes. With DripBytes above
// zero it is sent in small pieces 200 ms apart; with zero there is no pause.
vuvtest::TCannedReply Streamed(const QByteArray &Start, const QByteArray &Fill,
                               const QByteArray &End, qint64 Bytes, bool Announce,
                               int DripBytes = 0) {
  vuvtest::TCannedReply r;
  r.Kind = vuvtest::TCannedReply::Stream;
  r.ContentType = "text/plain";
  r.Body = Start;
  r.StreamFill = Fill;
  r.StreamEnd = End;
  r.StreamBytes = Bytes;
  r.AnnounceLength = Announce;
  r.DripBytes = DripBytes;
  r.DripIntervalMs = DripBytes > 0 ? 200 : 0;
  return r;
}

QList<THostileServer> HostileServers(const QByteArray &Start, const QByteArray &Fill,
                                     const QByteArray &End, quint16 Port, const QByteArray &Path) {
  constexpr qint64 gigabyte = 1024LL * 1024 * 1024;
  vuvtest::TCannedReply redirect = Reply(302, "moved");
  // The same server under another name: another host, which would answer the whole file.
  redirect.Headers = {{"Location", "https://localhost:" + QByteArray::number(Port) + Path}};
  // The unannounced gigabyte has no length to refuse in advance, so the cap must also hold while
  // reading. The slow row is only 1 MB, but in 2048-byte pieces that is 512 pieces at 200 ms, far
  // beyond its 2-second deadline.
  return {
      {"a gigabyte announced", Streamed(Start, Fill, End, gigabyte, true), "too large", "60"},
      {"a gigabyte unannounced", Streamed(Start, Fill, End, gigabyte, false), "too large", "60"},
      {"2 KB every 0.2 s", Streamed(Start, Fill, End, 1024 * 1024, false, 2048),
       "did not send its whole reply within 2 seconds"},
      {"a redirect to another host", redirect, "redirected the request to https://localhost"},
      // 64 MB of zeros (seven times the cap) packed into 64 KB: refused on its headers, not
      // waited out.
      {"a gzip bomb", vuvtest::GzipBomb(64LL * 1024 * 1024),
       "sent its reply compressed (gzip); compressed replies are not accepted", "60", 5000},
  };
}

} // namespace

TEST_F(DataUpdaterTest, HostileServersEndEachDownloadInsideTheDeadlineAndChangeNoFile) {
  SetHost(HostKey::DownloadDeadlineSeconds, "2");
  // Each entry minutes after the last, so the log's repeat filter hides no failure.
  int ticks = 0;
  (*FLogging)->dmQelLogging()->SetClock(
      [&ticks] { return QDateTime(QDate(2026, 1, 10), QTime(8, 0)).addSecs(180 * ticks++); });
  TSingletonRef<TProductDatabasesSingle> db;
  const QByteArray local10 = PcdFile("100", 2026, 6, 1);
  WriteAll(UserFile("pcdb10.dat"), local10);
  // The other two local files must exist as well, because an unreadable local file makes
  // CheckForPCDBUpdates throw.
  WriteAll(UserFile("pcdf2012.dat"), PcdFile("386", 2015, 12, 17));
  WriteAll(UserFile("pcdf2009.dat"), PcdFile("200", 2014, 1, 1));
  WriteOldFiles();
  const QByteArray later10 = PcdFile("101", 2030, 1, 1);
  // Everything before the end line. Start, any number of "1,a,b" lines and "$999" then form a
  // valid file dated later than the local one, so only the download limits keep it from being
  // saved.
  const QByteArray pcdStart = later10.left(later10.indexOf("$999"));

  struct TTarget {
    const char *Name;
    QByteArray Path;
    QByteArray Start, Fill, End;
    QByteArray Whole; // what the other host answers
    std::function<void()> Run;
    const char *Logged;
  };
  const TTarget targets[] = {
      {"PCDB file", "/data1/pcdb10.dat", pcdStart, "1,a,b\r\n", "$999\r\n", later10,
       [&] { CheckForPCDBUpdates(*db); }, "Error downloading PCDF 10|"},
      {"materials file", "/downloads/products.txt", NewProducts, ProductLine(5, "Filler", 10),
       QByteArray(), NewProducts, [] { DownloadmaterialsFromServer(); },
       "Error downloading materials from server|products.txt: "},
  };
  for (const TTarget &target : targets) {
    for (const THostileServer &hostile :
         HostileServers(target.Start, target.Fill, target.End, FServer.Port(), target.Path)) {
      SCOPED_TRACE(std::string(target.Name) + ", " + hostile.Name);
      SetHost(HostKey::DownloadDeadlineSeconds, hostile.DeadlineSeconds);
      FServer.SetResponder([&](const vuvtest::TReceivedRequest &r) {
        if (r.Path.split('?').first() != target.Path)
          return r.Path == "/downloads/category.txt" ? Reply(200, NewCategories) : Reply(404, "");
        // Reached only if the redirect is followed. It then gives a complete, newer file, so the
        // mistake would show as a changed local file.
        if (r.Headers.value("host").startsWith("localhost"))
          return Reply(200, target.Whole);
        return hostile.Reply;
      });
      FLog.clear();
      QElapsedTimer clock;
      clock.start();
      target.Run();
      // The margin is for a loaded machine; the unbounded download took 91 s.
      EXPECT_LT(clock.elapsed(), hostile.EndsWithinMs > 0
                                     ? hostile.EndsWithinMs
                                     : 1000 * QByteArray(hostile.DeadlineSeconds).toInt() + 13000);
      EXPECT_EQ(ReadAll(UserFile("pcdb10.dat")), local10);
      EXPECT_EQ(ReadAll(UserFile("products.txt")), OldProducts);
      EXPECT_EQ(ReadAll(UserFile("category.txt")), OldCategories);
      // Filtered by the target's own prefix, because other PCDB paths are answered with 404 and
      // may log failures of their own.
      const QStringList failures = FLog.filter(target.Logged);
      ASSERT_EQ(failures.size(), 1) << qPrintable(FLog.join("\n"));
      EXPECT_TRUE(failures[0].contains(hostile.Failure)) << qPrintable(failures[0]);
      EXPECT_FALSE(FLog.join("\n").contains(" updated")) << qPrintable(FLog.join("\n"));
    }
  }
  // Totals the streamed bytes of all rows. Four of them offer a gigabyte each, so reading even one
  // to the end would break the limit, while data already buffered when a download is stopped fits
  // under it.
  EXPECT_LT(FServer.StreamedBytes(), 256LL * 1024 * 1024) << "a reply was read far past the cap";
}
