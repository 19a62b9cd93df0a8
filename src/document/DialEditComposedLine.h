// The composed-line editor: one model with its per-object options (stretched
// "Adap.", repeated "Rep."), a preview over one length and the result over
// 2.2 lengths. It works on a copy of a library entry; the opener applies the
// outcome. Painting lays out a temporary line, never the copy itself.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/RuntimeFailure.h"

class Graphics;
class Objet_ComposedLine;

class DialEditComposedLine {
 public:
  Ref<Objet_ComposedLine> lComposedLine;
  bool isOK = false;
  bool isEdit = false;

  // One row of the option list.
  struct Row {
    QString type;
    bool adap = false;
    bool rep = false;
  };
  std::vector<Row> rows;

  // The window's layout, design values until updateDial adapts them.
  int windowWidth = 330;
  int canvas1Width = 90;
  int canvas2Width = 198;
  static constexpr int canvasHeight = 70;
  int button1Left = 61;   // OK
  int button2Left = 195;  // Cancel
  int button3Left = 215;  // Edit
  QString label3 = "90 points";

  // Fills the rows, the canvas widths, the window width, the buttons and the
  // length label from lComposedLine; call once, before showing.
  void updateDial();
  // A check box of a row was set or cleared (column 1 "Adap.", 2 "Rep.");
  // the row's option follows both boxes and the result preview redraws.
  void ListBox1_CellAction(std::int64_t row, std::int64_t column, bool ticked);
  void Button1_Pressed();  // OK
  void Button2_Pressed();  // Cancel
  void Button3_Pressed();  // Edit

  // Paints a preview w × h: the button face, then the model laid along a
  // temporary line through the middle. Nothing of lComposedLine changes.
  void PaintPreview(Graphics& g, int w, int h) const;

  // Shows the installed window modally; without one it ends as the close box.
  void ShowModal();

  // What the window does for the state: hide itself, redraw the result.
  std::function<void()> hide;
  std::function<void()> redrawCanvas2;
  int canvas2Redraws = 0;
};

// The composed line of a preview or swatch: a copy of the model with its own
// objects, laid out from (0, h / 2) to (w, h / 2).
Ref<Objet_ComposedLine> ComposedLine_Laid(const Ref<Objet_ComposedLine>& model, double w, double h);
