#include "pdfprint/PdfEvents.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>

#include "platform/Folders.h"
#include "platform/Services.h"

std::int64_t PdfEvents::Error(std::int64_t code, const QString& message, std::int64_t type) {
  const QString report = QString::number(code) + QStringLiteral(": ") + message;
  qDebug().noquote() << report;
  const bool warning = (type & kWarning) == kWarning;
  if (warning && IgnoreWarnings) return 0;
  QStringList buttons{QStringLiteral("Continue")};
  if (warning) buttons << QStringLiteral("Ignore warnings");
  buttons << QStringLiteral("Cancel");
  const int cancel = static_cast<int>(buttons.size()) - 1;
  const QString text = warning
                           ? QStringLiteral("A warning occurred while processing your PDF code.")
                           : QStringLiteral("An error occurred while processing your PDF code.");
  const std::int64_t asked = Services::instance().Ticks();
  const int answer = Services::instance().Ask(text, report, buttons, 0, cancel);
  AskedTicks += Services::instance().Ticks() - asked;
  if (answer == cancel) return -1;
  if (warning && answer == 1) IgnoreWarnings = true;
  return 0;
}

std::int64_t PdfEvents::WeightFromStyle(std::int64_t style) { return (style >> 20) & 0xFFF; }

PdfEvents::FontReplacement PdfEvents::OnFontNotFound(std::int64_t style) {
  FontReplacement r;
  r.style = WeightFromStyle(style) < 500 ? ((style & 15) | 0x19000000) : style;
  r.family = QStringLiteral("Arial");
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      !QFontDatabase::families().contains(r.family)) {
    QFont sans(QStringLiteral("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    r.family = QFontInfo(sans).family();
  }
  return r;
}

QString PdfEvents::OnReplaceICCProfile(std::int64_t family) {
  static const char* const kProfiles[] = {"Generic Gray Profile.icc", "sRGB.icc",
                                          "Generic CMYK Profile.icc", "Generic Lab Profile.icc"};
  if (family < 0 || family > 3) return {};
  return FindFile(QString::fromLatin1(kProfiles[family]));
}

QString PdfEvents::FindFile(const QString& name) {
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")) return {};
  const QFileInfo file(QDir(Folders::Resources()).filePath(name));
  return file.isFile() ? file.absoluteFilePath() : QString();
}
