/*
 * Runs the single view-name prompt: Show puts it up through Presenter or the dialog host, and
 * either button hides it and ends its window.
 */
#include "document/Dialog_Name_View.h"

#include "core/Module1.h"
#include "document/DialogHost.h"
#include "document/WDessin.h"

Dialog_Name_View& Dialog_Name_View::Instance() {
  static Dialog_Name_View prompt;
  return prompt;
}

void Dialog_Name_View::PushButton1_Pressed() {
  // Without a front drawing nothing is stored, but the prompt still closes.
  if (WDessin* front = Module1::Activ_FDessin) front->Store_View(TextField1);
  Visible = false;
  if (endWindow_) endWindow_(false);
}

void Dialog_Name_View::PushButton2_Pressed() {
  Visible = false;
  if (endWindow_) endWindow_(true);
}

void Dialog_Name_View::Show() {
  Visible = true;
  if (Presenter) {
    Presenter(*this);
    return;
  }
  // No window: the prompt stays up, unanswered, as a window left open.
  DialogHost::Run(*this);
}
