// Reading the recent-files list at start-up.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cmath>
#include <optional>

#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/PrefsHost.h"
#include "core/Translation.h"
#include "platform/BoundedRead.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace Module1 {

namespace {

// The count of entries the list's first line gives: a whole number, 0 or
// more, as the writer writes it.
std::optional<std::int64_t> RecentCount(const QString& line) {
  const QByteArray bytes = line.toUtf8();
  qsizetype end = 0;
  const double n = Numbers::Val(bytes, end);
  if (end == 0 || end != bytes.size() || !(n >= 0) || n != std::floor(n)) return std::nullopt;
  return Numbers::ToInt64(n);
}

}  // namespace

void Charge_OpenRecent() {
  Guarded("Module1:Charge_OpenRecent", [&] {
    QString path = Folders::ApplicationData() + "/" + Preferences::RecentFileName;
    if (!QFileInfo::exists(path)) path = Folders::Preferences() + "/" + Preferences::RecentFileName;
    // The count comes from the preferences; the list dialog keeps it to 0-50.
    nbFilesOpenR = std::clamp<std::int64_t>(nbFilesOpenR, 0, 50);
    Tab_OpenR.clear();
    Tab_OpenR.Redim(long(nbFilesOpenR));

    OpenRecent_Left.clear();
    OpenRecent_Left_Damaged = false;
    // Read as the preferences are: only a regular file (a link to one
    // included), and only up to a bound, so that a pipe or a device there
    // can neither hold the start up nor fill the memory.
    const QString notAFile =
        FileEntry::KindOf(path) == FileEntry::Kind::Absent ? QString() : FileEntry::NotAFile(path);
    QFile file(path);
    if (!notAFile.isEmpty()) {
      // Left as it is, and not written over at quit.
      OpenRecent_Left = path;
      Services::instance().ShowMessage(QDir::toNativeSeparators(path) + "\r" +
                                       "The recent-files list cannot be read: " + notAFile +
                                       ". The list starts empty, and the file is left as it is.");
    } else if (file.exists()) {
      if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = ReadBounded(file, Preferences::MaxRecentBytes);
        file.close();
        // A damaged list that could not be set aside is left as it is, and
        // not written over at the quit.
        const auto setAside = [&](bool whole) {
          bool stays = false;
          const QString told = Preferences::SetAside(path, whole ? &bytes : nullptr, &stays);
          const QString written = Folders::ApplicationData() + "/" + Preferences::RecentFileName;
          if (stays && FileEntry::Resolved(path) == FileEntry::Resolved(written)) {
            OpenRecent_Left = path;
            OpenRecent_Left_Damaged = true;
          }
          return told;
        };
        if (bytes.size() > Preferences::MaxRecentBytes) {
          Services::instance().ShowMessage(QDir::toNativeSeparators(path) + "\r" +
                                           "The recent-files list is damaged: it is larger than " +
                                           Numbers::Size(Preferences::MaxRecentBytes) +
                                           ", more than any list holds. " + setAside(false) +
                                           " The list starts empty.");
          PrefsHost::instance().ConstrucMenu_OpenRecent();
          return;
        }
        QStringList lines = QString::fromUtf8(bytes).split('\n');
        for (QString& l : lines)
          if (l.endsWith('\r')) l.chop(1);
        while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        // The writer writes a count, then two lines for each entry, none
        // holding a NUL: anything else is damage, told once, and the file
        // is set aside; the entries before it are kept.
        QString damage;
        const std::optional<std::int64_t> claimed = RecentCount(lines.value(0));
        if (!claimed)
          damage = Translation::dc_RecentBadCount();
        else if ((lines.size() - 1) % 2 != 0 || (lines.size() - 1) / 2 != *claimed)
          damage = Translation::dc_RecentWrongLines();
        const std::int64_t k = claimed ? std::min(*claimed, nbFilesOpenR) : 0;
        // An entry needs both of its lines; the file's end stops the list.
        for (std::int64_t i = 0; i < k && 2 * i + 2 < lines.size(); ++i) {
          if (lines[2 * i + 1].contains(QChar(0)) || lines[2 * i + 2].contains(QChar(0))) {
            damage = Translation::dc_RecentNul();
            break;
          }
          auto entry = Ref<TFile>::make();
          entry->TAbsolutePath = lines[2 * i + 1];
          entry->TDisplayName = lines[2 * i + 2];
          Tab_OpenR[long(i)] = entry;
        }
        if (!damage.isEmpty())
          Services::instance().ShowMessage(QDir::toNativeSeparators(path) + "\r" +
                                           Translation::dc_RecentDamaged().arg(damage) + " " +
                                           setAside(true));
      }
    } else {
      const QString examples = Folders::Documents() + "/Tarnwick/Examples/";
      for (long i = 0; i < 3 && i <= Tab_OpenR.LastIndex(); ++i) {
        const QString example = examples + QString("example%1.twkd").arg(i + 1);
        if (!QFileInfo::exists(example)) continue;
        auto entry = Ref<TFile>::make();
        entry->AffecteName(example);
        Tab_OpenR[i] = entry;
      }
    }
    PrefsHost::instance().ConstrucMenu_OpenRecent();
  });
}

}  // namespace Module1
