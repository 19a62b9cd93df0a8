/*
 * Turns the PDF library's reports into messages and questions for the user, and picks replacements
 * for missing fonts and colour profiles. Warnings and failed parts end in a question whose answer
 * becomes 0 (go on) or -1 (stop), with the waiting time added to AskedTicks. IgnoreWarnings is
 * shared by all warnings of one object, so only the first of them asks.
 */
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

// Errors are told even when IgnoreWarnings is set, and return -1. The flag stays set after Cancel
// too, so the -1 comes once and later warnings return 0: the caller has to stop at the first.
std::int64_t PdfEvents::Error(std::int64_t code, const QString& message, std::int64_t type) {
  qDebug().noquote() << QString::number(code) + QStringLiteral(": ") + message;
  Services& ui = Services::instance();
  if ((type & kWarning) != kWarning) {
    ui.ShowMessage(QStringLiteral("%1 cannot be read: %2").arg(Named(), Reason(message)));
    return -1;
  }
  if (IgnoreWarnings) return 0;
  // One question a file: a damaged file can raise a warning per object.
  IgnoreWarnings = true;
  const std::int64_t asked = ui.Ticks();
  // The reader's own words, unless they only say what the question does.
  const QString reason = ReasonSentence(message);
  const bool onlyDamaged =
      reason.compare(QLatin1String("File is damaged."), Qt::CaseInsensitive) == 0 ||
      reason.compare(QLatin1String("The file is damaged."), Qt::CaseInsensitive) == 0;
  const int answer =
      ui.Ask(QStringLiteral("%1 is damaged.").arg(Named()),
             (onlyDamaged ? QString() : reason + QLatin1Char(' ')) +
                 QStringLiteral("What can be read of it is read, without asking again."),
             {QStringLiteral("Continue"), QStringLiteral("Cancel")}, 0, 1);
  AskedTicks += ui.Ticks() - asked;
  return answer == 1 ? -1 : 0;
}

// Pays no heed to IgnoreWarnings, so each failed part asks anew.
std::int64_t PdfEvents::AskToGoOn(const QString& failed, const QString& why) {
  Services& ui = Services::instance();
  const std::int64_t asked = ui.Ticks();
  const int answer = ui.Ask(failed + QStringLiteral(": ") + Reason(why),
                            QStringLiteral("Continue goes on with the rest of the file."),
                            {QStringLiteral("Continue"), QStringLiteral("Cancel")}, 0, 1);
  AskedTicks += ui.Ticks() - asked;
  return answer == 1 ? -1 : 0;
}

QString PdfEvents::Named() const {
  return File.isEmpty() ? QStringLiteral("The PDF") : QStringLiteral("\"%1\"").arg(File);
}

QString PdfEvents::Reason(const QString& message) {
  QString text = message.trimmed();
  while (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // A message that is blank or holds only full stops still gives a reason.
  if (text.isEmpty()) text = QStringLiteral("the file is damaged");
  return text + QLatin1Char('.');
}

// An empty message becomes "The file is damaged.", one of the two texts that Error leaves out of
// its question.
QString PdfEvents::ReasonSentence(const QString& message) {
  QString text = Reason(message);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

std::int64_t PdfEvents::WeightFromStyle(std::int64_t style) { return (style >> 20) & 0xFFF; }

PdfEvents::FontReplacement PdfEvents::OnFontNotFound(std::int64_t style) {
  FontReplacement r;
  // 0x19000000 is weight 400 (0x190) in bits 20 and up. A style of 0x12C00002, weight 300, becomes
  // 0x19000002; 0x2BC00000, weight 700, stays as it is.
  r.style = WeightFromStyle(style) < 500 ? ((style & 15) | 0x19000000) : style;
  r.family = QStringLiteral("Arial");
  // The font database needs a QGuiApplication; without one Arial is returned unchecked.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      !QFontDatabase::families().contains(r.family)) {
    QFont sans(QStringLiteral("sans-serif"));
    sans.setStyleHint(QFont::SansSerif);
    // QFontInfo gives the family really matched, not the generic name asked for.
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

// Takes a bare file name: an empty one, one with a slash or ".." gives the empty string, and so
// does a folder.
QString PdfEvents::FindFile(const QString& name) {
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")) return {};
  const QFileInfo file(QDir(Folders::Resources()).filePath(name));
  return file.isFile() ? file.absoluteFilePath() : QString();
}
