// The application's side of long work (platform/WorkStop.h): each work is
// shown in a window of its own with its progress and a Cancel, or, begun
// while a reading's progress window is up, in that window under the
// reading's own words.
#pragma once

namespace AppWorkProgress {

// Makes the application the host of every long work.
void Install();

}  // namespace AppWorkProgress
