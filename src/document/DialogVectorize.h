// The pencil tool's options: one check box, "Vectoriser", which turns shape
// recognition of freehand strokes on or off. Creating it opens it with the
// current setting; it writes nothing itself: the opener reads isOK and the
// box and stores the setting.
#pragma once

#include "document/OptionDialog.h"

class DialogVectorize : public OptionDialog {
 public:
  DialogVectorize();

  bool CheckBox1 = false;
  bool isOK = false;

  // Cancel.
  void PushButton1_Pressed() override;
  // OK.
  void PushButton2_Pressed() override;

 private:
  friend class DialogVectorizeWindow;
  void Event_Opening();
};
