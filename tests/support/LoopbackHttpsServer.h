#pragma once
// An HTTPS server on 127.0.0.1 with a test certificate, answering canned replies, so the network
// clients are tested over real TLS with verification on. It runs on the thread that made it and
// answers while that thread's event loop runs (the clients wait in a local event loop).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <functional>
#include <memory>

namespace vuvtest {

struct TReceivedRequest {
  QByteArray Method;                    // "GET", "POST"
  QByteArray Path;                      // path and query as sent
  QMap<QByteArray, QByteArray> Headers; // names in lower case
  QByteArray Body;
};

struct TCannedReply {
  // Stream: a body made as it is sent, so a reply of any size costs the server no memory.
  enum TKind { Answer, NeverAnswer, DropConnection, Stream };
  TKind Kind = Answer;
  int Status = 200;
  QByteArray Body; // Stream: the start of the body
  QByteArray ContentType = "application/xml";
  QList<QPair<QByteArray, QByteArray>> Headers; // further headers ("Location", ...)

  // Stream: about StreamBytes in all (rounded down to whole fill lines): Body, StreamFill
  // repeated, StreamEnd. Without AnnounceLength no Content-Length is sent and the end of the
  // body is the end of the connection.
  qint64 StreamBytes = 0;
  QByteArray StreamFill = "000001,filler,0123456789,abcdefghijklmnopqrstuvwxyz\r\n";
  QByteArray StreamEnd;
  bool AnnounceLength = true;
  // Stream: DripBytes every DripIntervalMs instead of as fast as the client takes them.
  int DripBytes = 0;
  int DripIntervalMs = 0;
};

// A reply whose body is a valid gzip stream of UnpackedBytes zero bytes (a few kilobytes packed
// for many megabytes unpacked), announced with "Content-Encoding: gzip".
TCannedReply GzipBomb(qint64 UnpackedBytes);

class TLoopbackHttpsServer {
public:
  TLoopbackHttpsServer();
  ~TLoopbackHttpsServer(); // stops; undoes TrustCertificate
  TLoopbackHttpsServer(const TLoopbackHttpsServer &) = delete;
  TLoopbackHttpsServer &operator=(const TLoopbackHttpsServer &) = delete;

  // Listens on 127.0.0.1 on a free port; false when TLS or the test certificate is unavailable.
  bool Start();
  void Stop();
  quint16 Port() const;
  QString Host() const;    // "127.0.0.1:<port>"
  QString BaseUrl() const; // "https://127.0.0.1:<port>"

  // Replies in the order of the requests; when the queue is empty the responder answers
  // (by default 404 with an empty body). Qt resends a GET when the connection drops before any
  // reply: a server that drops connections takes a responder answering DropConnection.
  void Enqueue(const TCannedReply &Reply);
  void SetResponder(std::function<TCannedReply(const TReceivedRequest &)> Responder);
  const QList<TReceivedRequest> &Requests() const;
  // Body bytes written for Stream replies so far, over all connections.
  qint64 StreamedBytes() const;

  // Makes the process trust the test certificate (added to the default SSL configuration), so
  // clients with verification on accept the server.
  void TrustCertificate();

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

} // namespace vuvtest
