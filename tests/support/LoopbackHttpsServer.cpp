/*
 * Replies that a test has queued or computes on demand are served over TLS, all from the event
 * loop of one thread. Bytes from a connection gather in its own buffer until a whole request is
 * there; the request is then recorded, a reply is chosen, and every reply that is sent ends with
 * the connection closing. Long bodies are produced in pieces, paced by a timer or by how fast the
 * client takes them. Start has to come before TrustCertificate, because it loads the certificate
 * that is to be trusted.
 */
#include "LoopbackHttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace vuvtest {

namespace {

// An unreadable file gives an empty array, which Start then meets as an empty certificate list or
// a null key and answers with false.
QByteArray ReadCertFile(const char *Name) {
  QFile f(QStringLiteral(VUV_TEST_CERT_DIR "/") + QString::fromLatin1(Name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ReasonPhrase(int Status) {
  switch (Status) {
  case 200:
    return "OK";
  case 201:
    return "Created";
  case 301:
    return "Moved Permanently";
  case 302:
    return "Found";
  case 303:
    return "See Other";
  case 307:
    return "Temporary Redirect";
  case 308:
    return "Permanent Redirect";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 404:
    return "Not Found";
  case 500:
    return "Internal Server Error";
  // Other codes keep their number and get this neutral phrase: 503 goes out as "503 Status".
  default:
    return "Status";
  }
}

// One request being read from a connection.
struct TPartial {
  // Bytes received and not yet consumed; one request may arrive over several readyRead signals.
  QByteArray Buffer;
};

// A Stream reply's body, made piece by piece as it is sent.
struct TStreamBody {
  QByteArray Start, Fill, End;
  qint64 Total = 0;
  qint64 Sent = 0;
  bool Closing = false;

  // Fill must not be empty, as its size is a divisor here and in Next; hence the one-byte
  // fallback.
  explicit TStreamBody(const TCannedReply &Reply)
      : Start(Reply.Body), Fill(Reply.StreamFill.isEmpty() ? QByteArray("0") : Reply.StreamFill),
        End(Reply.StreamEnd) {
    // Counts whole fill pieces. With StreamBytes 100, Start 10, End 5 and Fill 20 bytes long, 85 /
    // 20 gives 4 pieces and Total is 10 + 80 + 5 = 95. If Start and End alone exceed StreamBytes
    // the count is 0 and both are still sent in full.
    const qint64 lines =
        qMax<qint64>(0, (Reply.StreamBytes - Start.size() - End.size())) / Fill.size();
    Total = Start.size() + lines * Fill.size() + End.size();
  }
  bool Done() const { return Sent >= Total; }
  // Gives the next Max bytes at most, passing from Start to Fill to End within one call where
  // there is room. Sent is the only cursor, so the joined pieces make the same body whatever Max
  // is; after Done the result is empty.
  QByteArray Next(qint64 Max) {
    QByteArray out;
    const qint64 fillEnd = Total - End.size();
    while (out.size() < Max && Sent < Total) {
      qint64 take = 0;
      if (Sent < Start.size()) {
        take = qMin<qint64>(Start.size() - Sent, Max - out.size());
        out += Start.mid(Sent, take);
      } else if (Sent < fillEnd) {
        // The place inside a fill piece where the last call stopped: with Start 10, Fill 20 and
        // Sent 47 it is 37 % 20 = 17, so 3 bytes finish that piece.
        const qint64 at = (Sent - Start.size()) % Fill.size();
        take = std::min({qint64(Fill.size()) - at, Max - qint64(out.size()), fillEnd - Sent});
        out += Fill.mid(at, take);
      } else {
        take = qMin<qint64>(Total - Sent, Max - out.size());
        out += End.mid(Sent - fillEnd, take);
      }
      Sent += take;
    }
    return out;
  }
};

// Kept unsent at most, so a fast stream waits for the client instead of filling memory.
constexpr qint64 StreamWindowBytes = 512 * 1024;
// The window is tested before each chunk, so the unsent data can pass it by about one chunk.
constexpr qint64 StreamChunkBytes = 64 * 1024;

// gzip ends in a CRC-32 where zlib has an Adler-32, so the checksum qCompress made can't be
// reused.
quint32 Crc32(const QByteArray &Data) {
  quint32 table[256];
  for (quint32 n = 0; n < 256; ++n) {
    quint32 c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  quint32 crc = 0xFFFFFFFFu;
  for (const char b : Data)
    crc = table[(crc ^ quint8(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void AppendLittleEndian32(QByteArray &To, quint32 Value) {
  for (int i = 0; i < 4; ++i)
    To += char((Value >> (8 * i)) & 0xFF);
}

} // namespace

// The unpacked array is held in memory while it is packed, so UnpackedBytes is limited by what the
// test machine can allocate.
TCannedReply GzipBomb(qint64 UnpackedBytes) {
  const QByteArray unpacked(UnpackedBytes, '\0');
  // qCompress: a 4-byte length, then a zlib stream (2-byte header, raw deflate, 4-byte Adler-32).
  const QByteArray zlib = qCompress(unpacked, 9);
  const QByteArray deflate = zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
  // The length 10 must be given: the header contains zero bytes, at which a plain C string would
  // end.
  QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
  gzip += deflate;
  AppendLittleEndian32(gzip, Crc32(unpacked));
  AppendLittleEndian32(gzip, quint32(UnpackedBytes & 0xFFFFFFFF));
  TCannedReply r;
  r.Body = gzip;
  r.ContentType = "text/plain";
  r.Headers = {{"Content-Encoding", "gzip"}};
  return r;
}

struct TLoopbackHttpsServer::TImpl {
  QSslServer Server;
  QSslCertificate Certificate;
  QSslKey Key;
  std::deque<TCannedReply> Queue;
  std::function<TCannedReply(const TReceivedRequest &)> Responder;
  QList<TReceivedRequest> Requests;
  // An entry is made at a socket's first Serve and erased by its disconnected handler; Stop takes
  // the sockets to abort from the keys.
  std::map<QSslSocket *, TPartial> Partials;
  bool Trusted = false;
  QSslConfiguration SavedDefault;
  qint64 Streamed = 0;

  // Runs after the headers are written. The lambdas share ownership of the body and are connected
  // with Socket as context, so the body lives until the socket is destroyed.
  void StartStream(QSslSocket *Socket, const TCannedReply &Reply) {
    auto body = std::make_shared<TStreamBody>(Reply);
    if (Reply.DripBytes > 0) {
      auto *timer = new QTimer(Socket);
      QObject::connect(timer, &QTimer::timeout, Socket,
                       [this, Socket, body, timer, bytes = Reply.DripBytes] {
                         const QByteArray piece = body->Next(bytes);
                         Streamed += piece.size();
                         Socket->write(piece);
                         if (body->Done()) {
                           timer->stop();
                           Socket->disconnectFromHost();
                         }
                       });
      // A QTimer with interval 0 fires on every pass of the event loop, so at least 1 ms is kept.
      timer->start(qMax(1, Reply.DripIntervalMs));
      return;
    }
    // Both counts are needed: one is plain data waiting for encryption, the other encrypted data
    // waiting to leave.
    auto pump = [this, Socket, body] {
      while (!body->Done() &&
             Socket->bytesToWrite() + Socket->encryptedBytesToWrite() < StreamWindowBytes) {
        const QByteArray piece = body->Next(StreamChunkBytes);
        Streamed += piece.size();
        Socket->write(piece);
      }
      // Closes once what is still buffered has gone.
      if (body->Done() && !body->Closing) {
        // encryptedBytesWritten still arrives while the buffers drain and runs pump again; the
        // flag keeps the disconnect to one call.
        body->Closing = true;
        Socket->disconnectFromHost();
      }
    };
    QObject::connect(Socket, &QSslSocket::encryptedBytesWritten, Socket, pump);
    // Fills the window once; from then on the signal asks for more.
    pump();
  }

  TCannedReply NextReply(const TReceivedRequest &Request) {
    if (!Queue.empty()) {
      TCannedReply r = Queue.front();
      Queue.pop_front();
      return r;
    }
    if (Responder)
      return Responder(Request);
    TCannedReply r;
    r.Status = 404;
    return r;
  }

  // Parses every complete request in the buffer and answers it.
  void Serve(QSslSocket *Socket) {
    TPartial &p = Partials[Socket];
    p.Buffer += Socket->readAll();
    for (;;) {
      const qsizetype headerEnd = p.Buffer.indexOf("\r\n\r\n");
      if (headerEnd < 0)
        return;
      const QList<QByteArray> lines = p.Buffer.left(headerEnd).split('\n');
      TReceivedRequest request;
      // value() gives an empty array for a part that is absent, so a malformed first line can't
      // index out of range.
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.Method = first.value(0);
      request.Path = first.value(1);
      qsizetype length = 0;
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
          continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.Headers.insert(name, value);
        if (name == "content-length")
          length = value.toLongLong();
      }
      // The 4 is the blank line's separator: 100 bytes of headers with a Content-Length of 20 need
      // 124 bytes. A shorter buffer stays whole and is parsed again from its start when more
      // arrives.
      if (p.Buffer.size() < headerEnd + 4 + length)
        return;
      request.Body = p.Buffer.mid(headerEnd + 4, length);
      p.Buffer.remove(0, headerEnd + 4 + length);
      // Recorded before the reply is chosen, so dropped and unanswered requests are listed too.
      Requests.append(request);

      const TCannedReply reply = NextReply(request);
      if (reply.Kind == TCannedReply::NeverAnswer)
        return; // the connection stays open and silent
      if (reply.Kind == TCannedReply::DropConnection) {
        // The disconnected handler erases this socket's entry during the call, so p must not be
        // used after it.
        Socket->abort();
        return;
      }
      QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' +
                       ReasonPhrase(reply.Status) + "\r\n";
      if (!reply.ContentType.isEmpty())
        out += "Content-Type: " + reply.ContentType + "\r\n";
      for (const auto &header : reply.Headers)
        out += header.first + ": " + header.second + "\r\n";
      if (reply.Kind == TCannedReply::Stream) {
        // The length comes from a throw-away TStreamBody, since rounding to whole fill pieces can
        // make it differ from StreamBytes.
        if (reply.AnnounceLength)
          out += "Content-Length: " + QByteArray::number(TStreamBody(reply).Total) + "\r\n";
        out += "Connection: close\r\n\r\n";
        Socket->write(out);
        StartStream(Socket, reply);
        return;
      }
      out += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n";
      out += "Connection: close\r\n\r\n";
      out += reply.Body;
      Socket->write(out);
      // Unlike abort, this lets the written reply go out before closing.
      Socket->disconnectFromHost();
      return;
    }
  }
};

TLoopbackHttpsServer::TLoopbackHttpsServer() : FImpl(std::make_unique<TImpl>()) {}

TLoopbackHttpsServer::~TLoopbackHttpsServer() {
  Stop();
  if (FImpl->Trusted)
    QSslConfiguration::setDefaultConfiguration(FImpl->SavedDefault);
}

bool TLoopbackHttpsServer::Start() {
  if (!QSslSocket::supportsSsl())
    return false;
  const QList<QSslCertificate> certs = QSslCertificate::fromData(ReadCertFile("loopback-test.crt"));
  if (certs.isEmpty())
    return false;
  FImpl->Certificate = certs.first();
  FImpl->Key = QSslKey(ReadCertFile("loopback-test.key"), QSsl::Rsa);
  if (FImpl->Key.isNull())
    return false;
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  conf.setLocalCertificate(FImpl->Certificate);
  conf.setPrivateKey(FImpl->Key);
  conf.setPeerVerifyMode(QSslSocket::VerifyNone); // the clients present no certificate
  conf.setProtocol(QSsl::TlsV1_2OrLater);
  FImpl->Server.setSslConfiguration(conf);
  TImpl *impl = FImpl.get();
  QObject::connect(&FImpl->Server, &QTcpServer::pendingConnectionAvailable, &FImpl->Server, [impl] {
    // One signal can stand for several waiting connections, so they are taken until none is left.
    while (QTcpSocket *s = impl->Server.nextPendingConnection()) {
      auto *ssl = qobject_cast<QSslSocket *>(s);
      if (!ssl) {
        s->deleteLater();
        continue;
      }
      QObject::connect(ssl, &QIODevice::readyRead, ssl, [impl, ssl] { impl->Serve(ssl); });
      QObject::connect(ssl, &QAbstractSocket::disconnected, ssl, [impl, ssl] {
        impl->Partials.erase(ssl);
        ssl->deleteLater();
      });
      // Data that came before readyRead was connected might bring no further signal.
      if (ssl->bytesAvailable() > 0)
        impl->Serve(ssl);
    }
  });
  return FImpl->Server.listen(QHostAddress::LocalHost, 0);
}

void TLoopbackHttpsServer::Stop() {
  if (FImpl->Server.isListening())
    FImpl->Server.close();
  // Aborting a socket erases it from the map through its disconnected handler.
  std::vector<QSslSocket *> open;
  // Collected first, as erasing entries inside a loop over the map would invalidate its iterator.
  for (auto &entry : FImpl->Partials)
    open.push_back(entry.first);
  for (QSslSocket *socket : open)
    socket->abort();
  FImpl->Partials.clear();
}

quint16 TLoopbackHttpsServer::Port() const {
  return FImpl->Server.serverPort();
}

QString TLoopbackHttpsServer::Host() const {
  return QStringLiteral("127.0.0.1:%1").arg(Port());
}

QString TLoopbackHttpsServer::BaseUrl() const {
  return QStringLiteral("https://") + Host();
}

void TLoopbackHttpsServer::Enqueue(const TCannedReply &Reply) {
  FImpl->Queue.push_back(Reply);
}

void TLoopbackHttpsServer::SetResponder(
    std::function<TCannedReply(const TReceivedRequest &)> Responder) {
  FImpl->Responder = std::move(Responder);
}

const QList<TReceivedRequest> &TLoopbackHttpsServer::Requests() const {
  return FImpl->Requests;
}

qint64 TLoopbackHttpsServer::StreamedBytes() const {
  return FImpl->Streamed;
}

void TLoopbackHttpsServer::TrustCertificate() {
  // Saved at the first call only; a later call would otherwise save a default that already holds
  // the test certificate, and the destructor would put that back.
  if (!FImpl->Trusted) {
    FImpl->SavedDefault = QSslConfiguration::defaultConfiguration();
    FImpl->Trusted = true;
  }
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  conf.addCaCertificate(FImpl->Certificate);
  QSslConfiguration::setDefaultConfiguration(conf);
}

} // namespace vuvtest
