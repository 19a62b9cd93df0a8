// Making drawing windows and keeping the list of recently used files.
#pragma once

#include <QtCore/QFileInfo>

#include "platform/RuntimeFailure.h"

class WDessin;

namespace Module1 {

// Makes a new drawing window, a plan or (plan false) a workbook, shown and
// drawn when show is true; nil when making it failed. Without room for a
// window (Room_For_Window) none is begun: memory short is raised as such,
// to the opening's scope that made the call where there is one. A window
// whose making ran short of memory, or that has no picture, closes.
Ref<WDessin> New_Dessin(bool show, bool plan);

// Whether the address space left takes a drawing window beside what is
// open: its picture, Qt's image of the window and a copy drawn away, each
// of the screen's pixels, and its widgets. Qt's libraries cannot unwind a
// failure of their own: a window whose making or showing ran out of memory
// inside them is left half made in Qt's lists, and ends the program later.
bool Room_For_Window();

// Records the file as the most recent entry of the recent-files list (the
// last one), moving it there when it is listed already and dropping the
// oldest entry from a full list; then rebuilds File > Open recent.
void Update_OpenRecent(const QFileInfo& f);
// Takes the file's entry out of the list, the later entries moving up one
// slot, and rebuilds the submenu; nothing when it is not listed.
void Forget_OpenRecent(const QString& path);

}  // namespace Module1
