// The origin prompt: the user origin's two coordinates in the drawing's unit,
// shown when the origin corner is released; OK and Cancel set isOK and hide
// it, and the caller reads the fields. Its state and rules are this plain
// object; its window, in src/dialogs/, shows it through the dialog host.
#pragma once

#include <QtCore/QString>
#include <functional>

class WDessin;

class Dialog_Origin {
 public:
  QString TextField_x;
  QString TextField_y;
  QString Label_unitx;
  QString Label_unity;
  bool isOK = false;

  // Fills the unit labels and the fields with the drawing's origin in its
  // unit (feet-and-inch text for the fractional units).
  void Event_Activated(const WDessin& front);
  void PushButton1_Pressed() { isOK = true; }
  void PushButton2_Pressed() { isOK = false; }

  // Shows the prompt modally for the drawing; returns once it is hidden.
  void ShowModal(const WDessin& front);
  // How the prompt is shown; empty: its own window. Tests put a scripted
  // user here.
  static inline std::function<void(Dialog_Origin&)> Presenter;
};
