// The file commands of a drawing window (save, save as, print, pictures and
// PDF in and out) and the drawing's links to its file routines, registered
// at start-up.
#pragma once

namespace FileCommands {

// Adds the file commands' rows to the drawing's command table and fills the
// drawing's links to saving and opening.
void Register();

}  // namespace FileCommands
