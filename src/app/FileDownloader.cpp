/*
 * Fetches the version page over https, gathers its answer up to a cap and compares the number on
 * its first line with this program's version. The downloader is a child of its reply, so deleting
 * the reply in Finished ends both. Failures end in silence.
 */
#include "app/FileDownloader.h"

#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include "app/Tarnwick.h"
#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace {

bool IsHttpsAddress(const QUrl& url) {
  return url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0;
}

}  // namespace

void FileDownloader::Start(const QString& address, QNetworkAccessManager& network) {
  const QUrl url(address);
  if (address.isEmpty() || !IsHttpsAddress(url)) return;
  QNetworkRequest request(url);
  request.setTransferTimeout(TimeoutMs);
  // Every redirect is looked at: only https ones are followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  new FileDownloader(network.get(request));
}

// With UserVerifiedRedirectPolicy a redirect waits until redirectAllowed is emitted; aborting
// instead ends the request with an error and no message.
FileDownloader::FileDownloader(QNetworkReply* reply) : QObject(reply), reply_(reply) {
  connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
    if (IsHttpsAddress(to))
      emit reply_->redirectAllowed();
    else
      reply_->abort();
  });
  connect(reply, &QNetworkReply::readyRead, this,
          GuardedSlot("FileDownloader:ReceivingProgressed", [this] { Read(); }));
  connect(reply, &QNetworkReply::finished, this,
          GuardedSlot("FileDownloader:ContentReceived", [this] { Finished(); }));
}

// With 4000 bytes held, at most 96 more are read. The abort at the cap raises finished with an
// error, which Finished accepts because of the answer's size.
void FileDownloader::Read() {
  if (!reply_) return;
  answer_ += reply_->read(MaxAnswer - answer_.size());
  // The first line is all that counts: the rest is never fetched.
  if (answer_.size() >= MaxAnswer) reply_->abort();
}

void FileDownloader::Finished() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  // A failed, refused, redirected-away or timed-out request shows nothing;
  // an answer cut at its cap is read like a whole one.
  const bool whole = reply->error() == QNetworkReply::NoError;
  // Takes what arrived after the last readyRead.
  if (whole) Read();
  if (whole || answer_.size() >= MaxAnswer) Event_FileReceived(answer_);
  reply->deleteLater();
}

// Rounding absorbs binary fractions: 0.29 times 100 falls just under 29 and still gives 29.
std::int64_t FileDownloader::Hundredths(const QString& text) {
  return Numbers::RoundToInt64(100 * Numbers::Val(text));
}

void FileDownloader::Event_FileReceived(const QByteArray& answer) {
  Guarded("FileDownloader:FileReceived", [&] {
    const qsizetype end = answer.indexOf('\n');
    const QString first = QString::fromUtf8(end < 0 ? answer : answer.left(end));
    // A first line without a leading number counts as 0, so an unrelated page announces nothing;
    // 6.30 against 6.25 compares 630 with 625 and shows the message.
    const std::int64_t remote = Hundredths(first);
    const std::int64_t local = Hundredths(Tarnwick::ShortVersion());
    if (local < remote) Services::instance().ShowMessage(Translation::dc_newVersion());
  });
}
