// The version check: one GET of the maker's version page, in the
// background, and one message when the page names a newer version than this
// one. The answer is kept in memory and read to a few kilobytes at most;
// only https is asked or followed, redirects included; 60 seconds at most.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QNetworkAccessManager;
class QNetworkReply;

class FileDownloader : public QObject {
 public:
  // The most of the answer that is read.
  static constexpr qint64 MaxAnswer = 4096;
  static constexpr int TimeoutMs = 60000;

  // Starts the check of address through network; the object deletes itself
  // when the request has ended. Nothing starts for an empty address or one
  // that is not https.
  static void Start(const QString& address, QNetworkAccessManager& network);

  // The version number, in hundredths, that a first line names (0 for a line
  // that does not start with a number).
  static std::int64_t Hundredths(const QString& text);
  // Compares the answer's first line with this version; shows the message
  // when it is newer.
  static void Event_FileReceived(const QByteArray& answer);

 private:
  explicit FileDownloader(QNetworkReply* reply);
  void Read();
  void Finished();

  QPointer<QNetworkReply> reply_;
  QByteArray answer_;
};
