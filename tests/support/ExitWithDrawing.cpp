// A program that holds a drawing until its exit, as the fuzz targets hold
// theirs: the drawing goes in the exit handlers, after every static made
// once it was. Run as the test exit_with_drawing, it fails when the
// drawings' registry has gone before the drawing (the drawing would then
// take itself out of freed memory); under the sanitizers, any other read of
// what the exit has freed fails it too.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzHarness.h"

namespace {

// Made before any drawing, so that it goes after everything the drawing's
// making set up.
Ref<WDessin> g_held;

// Runs once the statics made after main began have gone, and before the
// held drawing goes: the registry must still list it.
void RegistryStillListsTheDrawing() {
  const std::vector<WDessin*> alive = WDessin::All_Drawings();
  if (std::find(alive.begin(), alive.end(), g_held.get()) == alive.end()) {
    std::fputs("The drawings' registry went before a drawing held until the exit\n", stderr);
    std::_Exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::atexit(RegistryStillListsTheDrawing);
  g_held = Fuzz::StartWithDrawing(&argc, &argv);
  Fuzz::Tidy();
  return 0;
}
