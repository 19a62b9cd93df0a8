// Reading the recent-files list at start-up.
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "core/Module1.h"
#include "core/Preferences.h"
#include "core/PrefsHost.h"
#include "platform/Folders.h"
#include "platform/Numbers.h"

namespace Module1 {

void Charge_OpenRecent() {
  Guarded("Module1:Charge_OpenRecent", [&] {
    QString path = Folders::ApplicationData() + "/" + Preferences::RecentFileName;
    if (!QFileInfo::exists(path)) path = Folders::Preferences() + "/" + Preferences::RecentFileName;
    // The count comes from the preferences; the list dialog keeps it to 0-50.
    nbFilesOpenR = std::clamp<std::int64_t>(nbFilesOpenR, 0, 50);
    Tab_OpenR.clear();
    Tab_OpenR.Redim(long(nbFilesOpenR));

    QFile file(path);
    if (file.exists()) {
      if (file.open(QIODevice::ReadOnly)) {
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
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
