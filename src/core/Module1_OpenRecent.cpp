// Reading the recent-files list at start-up.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/PrefsHost.h"
#include "platform/BoundedRead.h"
#include "platform/FileEntry.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace Module1 {

void Charge_OpenRecent() {
  Guarded("Module1:Charge_OpenRecent", [&] {
    QString path = Folders::ApplicationData() + "/" + Preferences::RecentFileName;
    if (!QFileInfo::exists(path)) path = Folders::Preferences() + "/" + Preferences::RecentFileName;
    // The count comes from the preferences; the list dialog keeps it to 0-50.
    nbFilesOpenR = std::clamp<std::int64_t>(nbFilesOpenR, 0, 50);
    Tab_OpenR.clear();
    Tab_OpenR.Redim(long(nbFilesOpenR));

    OpenRecent_Left.clear();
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
        if (bytes.size() > Preferences::MaxRecentBytes) {
          Services::instance().ShowMessage(QDir::toNativeSeparators(path) + "\r" +
                                           "The recent-files list is damaged: it is larger than " +
                                           QString::number(Preferences::MaxRecentBytes >> 20) +
                                           " MB, more than any list holds. " +
                                           Preferences::SetAside(path) + " The list starts empty.");
          PrefsHost::instance().ConstrucMenu_OpenRecent();
          return;
        }
        QStringList lines = QString::fromUtf8(bytes).split('\n');
        for (QString& l : lines)
          if (l.endsWith('\r')) l.chop(1);
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        const std::int64_t claimed = Numbers::ToInt64(Numbers::Val(lines.value(0)));
        const std::int64_t k = std::min(claimed, nbFilesOpenR);
        // An entry needs both of its lines; the file's end stops the list.
        for (std::int64_t i = 0; i < k && 2 * i + 2 < lines.size(); ++i) {
          auto entry = Ref<TFile>::make();
          entry->TAbsolutePath = lines[2 * i + 1];
          entry->TDisplayName = lines[2 * i + 2];
          Tab_OpenR[long(i)] = entry;
        }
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
