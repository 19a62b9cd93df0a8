// Keys typed in a drawing window, and the timer that closes an arrow-key
// nudge: one undo snapshot for the whole nudge, once the arrow is let go.
#include "document/Undo_Data.h"
#include "document/WDessin_ToolSupport.h"

bool WDessin::Event_KeyDown(const QString& key) {
  return Guarded("WDessin:KeyDown", true, [&] {
    TimerKeypressed.RunMode = TimerState::Multiple;
    TimerKeypressed.Period = 100;
    TimerKeypressed.Restart();
    view_->ControlsChanged();
    KeyPressed(key);
    view_->RefreshCanvas();
    return true;
  });
}

void WDessin::TimerKeypressed_Action() {
  Guarded("WDessin:TimerKeypressed.Action", [&] {
    if (NbSelected > 0 && code_KeyDown > 122 && code_KeyDown < 127) {
      // The key tracker, not a poll of the keyboard: auto-repeat keeps it down.
      if (Services::instance().IsKeyDown(static_cast<int>(code_KeyDown))) return;
      if (Ref<Undo_Data> snapshot = Enregistre_Undo(true)) Array_UndoData.Append(snapshot);
    }
    TimerKeypressed.RunMode = TimerState::Off;
    code_KeyDown = 0;
    view_->ControlsChanged();
  });
}
