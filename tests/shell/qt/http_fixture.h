#pragma once
// A one-thread HTTP server on 127.0.0.1 for the web-update tests. It lives
// as long as the test that made it, takes a bounded number of connections
// (those past the bound are closed unanswered) and serves nothing else.

#include <string>
#include <utility>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform_qt/qt_test_app.h"
#include "shell/shell_fixtures.h"

namespace tesmira::testing {

// Answers every GET with a fixed body and status (or never answers, to test
// time-outs).
class http_fixture {
 public:
  explicit http_fixture(std::string body, bool answer = true, int status = 200, int max_requests = 8)
      : body_(std::move(body)), answer_(answer), status_(status), max_requests_(max_requests) {
    qt_app();
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        if (++requests_ > max_requests_) {
          s->abort();
          continue;
        }
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          request_ += s->readAll();
          if (!answer_ || !request_.contains("\r\n\r\n")) return;
          QByteArray reply = "HTTP/1.1 " + QByteArray::number(status_) +
                             (status_ == 200 ? " OK" : " Error") +
                             "\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(static_cast<qsizetype>(body_.size())) + "\r\n\r\n";
          reply.append(body_.data(), static_cast<qsizetype>(body_.size()));
          s->write(reply);
          s->disconnectFromHost();
        });
      }
    });
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/notice.htm"; }
  int requests() const { return requests_; }

 private:
  QTcpServer server_;
  std::string body_;
  bool answer_;
  int status_;
  int max_requests_;
  int requests_ = 0;
  QByteArray request_;
};

// An address on the loopback where nothing listens: a port a server of our
// own had a moment ago, closed again.
inline std::string refusing_url() {
  qt_app();
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return "http://127.0.0.1:" + std::to_string(port) + "/notice.htm";
}

}  // namespace tesmira::testing
