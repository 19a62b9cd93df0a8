// Making drawing windows and keeping the list of recently used files.
#pragma once

#include <QtCore/QFileInfo>

#include "platform/RuntimeFailure.h"

class WDessin;

namespace Module1 {

// Makes a new drawing window, a plan or (plan false) a workbook, shown and
// drawn when show is true; nil when making it failed.
Ref<WDessin> New_Dessin(bool show, bool plan);

// Puts the file first in the recent-files list, which keeps at most
// nbFilesOpenR entries.
void Update_OpenRecent(const QFileInfo& f);

}  // namespace Module1
