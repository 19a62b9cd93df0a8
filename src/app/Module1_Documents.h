// Making drawing windows and keeping the list of recently used files.
#pragma once

#include <QtCore/QFileInfo>

#include "platform/RuntimeFailure.h"

class WDessin;

namespace Module1 {

// Makes a new drawing window, a plan or (plan false) a workbook, shown and
// drawn when show is true; nil when making it failed.
Ref<WDessin> New_Dessin(bool show, bool plan);

// Records the file as the most recent entry of the recent-files list (the
// last one), moving it there when it is listed already and dropping the
// oldest entry from a full list; then rebuilds File > Open recent.
void Update_OpenRecent(const QFileInfo& f);
// Takes the file's entry out of the list, the later entries moving up one
// slot, and rebuilds the submenu; nothing when it is not listed.
void Forget_OpenRecent(const QString& path);

}  // namespace Module1
