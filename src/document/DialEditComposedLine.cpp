/*
 * Keeps the state of the composed-line editor and draws its previews. updateDial turns the model
 * into rows and layout, ticking a box writes the option back to that model, and the buttons only
 * set flags and hide the window, leaving the opener to act on them.
 */
#include "document/DialEditComposedLine.h"

#include "document/DialogHost.h"
#include "objects/Module1_ToolDrawing.h"
#include "objects/Objet_ComposedLine.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

// For a base of 100 the window becomes 2.2 * 100 + 132 = 352 wide, with buttons at 66 and 206
// before the final swap. At 90 or less the positions are not recomputed, so a second call would
// swap them back.
void DialEditComposedLine::updateDial() {
  rows.clear();
  if (!lComposedLine) return;
  const double base = lComposedLine->baseLength;
  canvas1Width = Numbers::ToInt(base);
  canvas2Width = Numbers::ToInt(base * 2.2);
  if (base > 90) {
    windowWidth = Numbers::ToInt(2.2 * base + 132);
    const double w = windowWidth;
    button1Left = Numbers::ToInt(w / 2 - 110);
    button2Left = Numbers::ToInt(w / 2 + 30);
    button3Left = 105 + canvas1Width + 20;
  }
  for (long i = 0; i <= lComposedLine->listObjects.LastIndex(); ++i) {
    const std::int64_t option = lComposedLine->OptionAt(i);
    rows.push_back(Row{lComposedLine->listObjects[i]->Return_Name(), option == 1 || option == 3,
                       option == 2 || option == 3});
  }
  // A model is drawn in the drawing's own unit, the point, at 1/1.
  label3 = Numbers::ShowLocal(base) + " points";
  // OK stands to the right of Cancel.
  std::swap(button1Left, button2Left);
}

void DialEditComposedLine::ListBox1_CellAction(std::int64_t row, std::int64_t column, bool ticked) {
  if (column <= 0 || column > 2 || !lComposedLine) return;
  if (row < 0 || row >= static_cast<std::int64_t>(rows.size())) return;
  Row& r = rows[static_cast<std::size_t>(row)];
  (column == 1 ? r.adap : r.rep) = ticked;
  lComposedLine->Fit_Options();
  // Both boxes are packed into one number, 1 for the first plus 2 for the second, so both ticked
  // gives 3; updateDial unpacks the same coding.
  lComposedLine->optionObjects[static_cast<long>(row)] = (r.adap ? 1 : 0) + (r.rep ? 2 : 0);
  ++canvas2Redraws;
  if (redrawCanvas2) redrawCanvas2();
}

void DialEditComposedLine::Button1_Pressed() {
  isOK = true;
  if (hide) hide();
}

void DialEditComposedLine::Button2_Pressed() {
  isOK = false;
  if (hide) hide();
}

void DialEditComposedLine::Button3_Pressed() {
  // isOK is left untouched here, so the opener has to test isEdit separately.
  isEdit = true;
  if (hide) hide();
}

void DialEditComposedLine::PaintPreview(Graphics& g, int w, int h) const {
  if (!lComposedLine) return;
  std::int64_t offset = 0;
  Module1::drawFond_Tool(false, g, offset);
  ComposedLine_Laid(lComposedLine, w, h)->Dessine(&g, 0, 0, 1.0, true);
}

void DialEditComposedLine::ShowModal() { DialogHost::Run(*this); }

Ref<Objet_ComposedLine> ComposedLine_Laid(const Ref<Objet_ComposedLine>& model, double w,
                                          double h) {
  auto line = Objet_Dessin::Make<Objet_ComposedLine>();
  line->Constructor(model);
  line->largDrawnCL = model->largDrawnCL;
  line->LPointsX[0] = 0;
  line->LPointsY[0] = h / 2;
  line->LPointsX[1] = w;
  line->LPointsY[1] = h / 2;
  line->isSelected = false;
  // Comes after both end points are set, so that it works from the new position.
  line->Min_Max();
  return line;
}
