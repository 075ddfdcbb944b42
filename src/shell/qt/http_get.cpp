#include "shell/qt/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tesmira {

std::optional<std::string> http_get(const std::string& url_text, const http_limits& limits) {
  const QUrl url(QString::fromStdString(url_text), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return std::nullopt;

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
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  deadline.stop();

  if (!too_large && reply->error() == QNetworkReply::NoError) {
    const QByteArray rest = reply->readAll();
    if (body.size() + static_cast<std::size_t>(rest.size()) > limits.max_bytes)
      too_large = true;
    else
      body.append(rest.constData(), static_cast<std::size_t>(rest.size()));
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool ok = !too_large && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
  reply->deleteLater();
  if (!ok) return std::nullopt;
  return body;
}

}  // namespace tesmira
