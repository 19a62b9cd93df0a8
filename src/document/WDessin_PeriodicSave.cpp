// The periodic save reminder and the report of the drawing's editing time.
#include <QtCore/QTimer>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentFiles.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

void WDessin::TimerPeriodicSave_Action() {
  Guarded("WDessin:TimerPeriodicSave.Action", [&] {
    if (!file.Fl_Fichiermodifie) return;
    if (!file.w_Data_Prefs->fl_PeriodicSave) return;
    // A drawing behind the front one is asked when it comes to the front:
    // a question over another drawing, perhaps in the middle of a gesture
    // there, would not say which drawing it is about. One in the middle of
    // a change (a script running long lets the timers in) is asked at its
    // end.
    if (No_action_en_cours() && Module1::Activ_FDessin == this && !Edit_Open())
      DoPeriodicSave();
    else
      gesture.Fl_DoPeriodicSave = true;
  });
}

void WDessin::Ask_Waiting_PeriodicSave() {
  if (!gesture.Fl_DoPeriodicSave) return;
  // Asked once the activation is over, and only if it still waits then.
  QTimer::singleShot(0, [self = weak_from_this()] {
    const std::shared_ptr<WDessin> d = self.lock();
    if (!d || !d->gesture.Fl_DoPeriodicSave || Module1::Activ_FDessin != d.get() ||
        !d->No_action_en_cours() || Module1::fl_AppIsQuitting)
      return;
    Guarded("WDessin:TimerPeriodicSave.Action", [&] { d->DoPeriodicSave(); });
  });
}

void WDessin::DoPeriodicSave() {
  // Not saving now loses nothing and asks again a period later: the
  // answer is a Cancel, which Escape and the close box give too.
  const int answer =
      Services::instance().Ask(Translation::dc_PeriodicSave().arg(file.WName), QString(),
                               {Translation::dc_Save(), Translation::dc_CancelButton()}, 0, 1);
  if (answer == 0) DocumentFiles::links.Enregistre_Fichier(*this, false, false, false);
  gesture.Fl_DoPeriodicSave = false;
  Restart_PeriodicSave();
}

void WDessin::Restart_PeriodicSave() {
  // A period below a minute (0 in damaged preferences) would remind the
  // user without pause.
  const std::int64_t minutes =
      std::clamp<std::int64_t>(file.w_Data_Prefs->periodicSave_Time, 1, 35791);
  display.TimerPeriodicSave.RunMode = TimerState::Multiple;
  display.TimerPeriodicSave.Period = minutes * 60000;
  display.TimerPeriodicSave.Restart();
  view_->ControlsChanged();
}

bool WDessin::WindowsInfo() {
  Services& ui = Services::instance();
  if (file.Actived_Time > 0) {
    file.Elapsed_Time = Numbers::ToInt64(static_cast<double>(file.Elapsed_Time) +
                                         static_cast<double>(ui.Ticks()) / 60 -
                                         static_cast<double>(file.Actived_Time));
    file.Actived_Time = -1;
  }
  const std::int64_t hours =
      Numbers::ToInt64(std::floor(static_cast<double>(file.Elapsed_Time) / 3600.0));
  const std::int64_t rest = file.Elapsed_Time - hours * 3600;
  const std::int64_t minutes = Numbers::ToInt64(std::floor(static_cast<double>(rest) / 60.0));
  const std::int64_t seconds = file.Elapsed_Time - hours * 3600 - minutes * 60;
  // One of each is written in the singular: "1 hour", never "1 hours".
  const auto count = [](std::int64_t n, const QString& one, const QString& many) {
    return n == 1 ? one : many.arg(n);
  };
  ui.ShowMessage(Translation::dc_TimeSpent().arg(
      count(hours, Translation::dc_OneHour(), Translation::dc_Hours()),
      count(minutes, Translation::dc_OneMinute(), Translation::dc_Minutes()),
      count(seconds, Translation::dc_OneSecond(), Translation::dc_Seconds())));
  file.Actived_Time = ui.Ticks() / 60;
  return true;
}
