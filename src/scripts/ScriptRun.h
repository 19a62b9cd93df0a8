// Running a drawing's script and adopting what it made: the objects the run
// added, found by identity, become the selection, one group, and part of
// the active layer's run, all in one DocumentEdit (one undo step). Errors
// are reported once the edit has closed, one message each.
#pragma once

#include <vector>

#include "objects/Objet_Dessin.h"
#include "platform/RuntimeFailure.h"
#include "scripts/ScriptBindings.h"

class WDessin;

namespace ScriptRun {

// Installs the engine the drawings run their scripts on; start-up calls it.
void Install();

// Runs w's source with the bindings of table and adopts the result
// (what WDessin::Call_Scripter does with the drawing's own table).
void Call_Scripter(WDessin& w, const Script::BindingTable& table = Script::DrawingBindings());

// Compiles w's source, reporting a compile error; true when it compiles.
bool Precompile(WDessin& w, const Script::BindingTable& table = Script::DrawingBindings());

// The adoption on its own: created are the objects a run added, in order.
void Adopt(WDessin& w, const std::vector<Ref<Objet_Dessin>>& created);

}  // namespace ScriptRun
