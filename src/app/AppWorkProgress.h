// The application's side of long work (platform/WorkStop.h): each work is
// shown in a window of its own with its progress and a Cancel, or, begun
// while a reading's progress window is up, in that window under the
// reading's own words. The commands whose shortcuts were pressed in a
// work's window wait here for its end.
#pragma once

#include <QtCore/QString>

namespace AppWorkProgress {

// Makes the application the host of every long work.
void Install();

// Whether commands pressed during a work still wait for their turn.
bool CommandsWaiting();

// The program ends: each command still waiting is told as not done.
void TellWaitingAtTheEnd();

// Forgets the waiting commands without a word (the runtime's reset).
void Forget();

}  // namespace AppWorkProgress
