// The leader-text tools' options (text with line, text with spline and
// line): the font, the text size (with "Other..." asking for any size), the
// leader's line width, the arrow head at its tip and where the text stands
// on the leader, with a preview of each. OK writes the five settings at
// once; Cancel, or closing the window, writes none.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "core/TArrow.h"
#include "document/OptionDialog.h"
#include "platform/RuntimeFailure.h"

class Graphics;
class QComboBox;

class DialogPTTA : public OptionDialog {
 public:
  DialogPTTA();

  // The working text size and arrow head, stored by OK.
  std::int64_t LTextSizePTTA = 0;
  Ref<TArrow> L_PTTA_Fleche;
  // False while the values load and while the size menu rebuilds its last
  // row itself: the menu's changes are then no choice of the user's.
  bool IsOK = false;

  // The controls as a button leaves them; PopupMenu3 is the font row, -1
  // with none chosen or the row shown at opening left as it was (the stored
  // font, which the row may only stand for, is kept).
  QString EditField4;
  bool RadioButton1 = false;
  int PopupMenu3 = -1;
  QString PopupMenu3Text;

  // The largest size the "Other..." prompt gives; the smallest is 1.
  static constexpr std::int64_t MaxTextSize = 1000;

  // OK: the five settings, together.
  void PushButton1_Pressed() override;
  // Cancel: nothing.
  void PushButton2_Pressed() override { IsOK = false; }

  // The preview of a placement type (1: Canvas1, 2: Canvas2), with the
  // spline's leader or the straight one, its points scaled by coef.
  static void PaintType(Graphics& g, int type, bool spline, double coef);
  // The arrow-head sample: a line across the canvas w × h with the head at
  // its left end.
  static void PaintArrow(Graphics& g, const TArrow& head, double w, double h, double coef);

 private:
  friend class DialogPTTAWindow;
  bool spline_ = false;
  // The prompt was opened by a change of row, which the toolkit's news of
  // the same choice follows.
  bool sizeAsked_ = false;
  // The font row shown at opening.
  int fontRowShown_ = -1;
};
