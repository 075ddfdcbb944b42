#include "shell/qt/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/qt/wait_gate.h"

namespace tesmira {

fetch_result http_get(const std::string& url_text, const http_limits& limits) {
  const QUrl url(QString::fromStdString(url_text), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
    return fetch_result::failed(fetch_failure::bad_address);

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(limits.stall_timeout_ms);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(3);
  QNetworkReply* reply = manager.get(request);

  QEventLoop loop;
  std::string body;
  bool too_large = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  QObject::connect(reply, &QNetworkReply::readyRead, [&] {
    const QByteArray chunk = reply->readAll();
    if (body.size() + static_cast<std::size_t>(chunk.size()) > limits.max_bytes) {
      too_large = true;
      reply->abort();
      return;
    }
    body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(limits.total_timeout_ms);
  if (!reply->isFinished()) {
    // Input is taken in and dropped while the loop waits: left for later, a
    // click would run once the wait is over, long after the user gave up.
    const input_block block;
    loop.exec();
  }
  deadline.stop();

  if (!too_large && reply->error() == QNetworkReply::NoError) {
    const QByteArray rest = reply->readAll();
    if (body.size() + static_cast<std::size_t>(rest.size()) > limits.max_bytes)
      too_large = true;
    else
      body.append(rest.constData(), static_cast<std::size_t>(rest.size()));
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  reply->deleteLater();
  if (too_large) return fetch_result::failed(fetch_failure::too_large);
  // An answer with an error status (404, 503) is an answer, whatever error
  // the reply reports with it.
  if (status != 0 && (status < 200 || status >= 300)) return fetch_result::failed(fetch_failure::error_status, status);
  // Only the two bounds abort the reply, and the size bound is told above.
  if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
    return fetch_result::failed(fetch_failure::timed_out);
  if (error != QNetworkReply::NoError || status == 0) return fetch_result::failed(fetch_failure::no_connection);
  return fetch_result(std::move(body));
}

}  // namespace tesmira
