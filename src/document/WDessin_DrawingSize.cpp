// The drawing-size command: a width and a height typed as lengths or as
// counts of printer pages, a fit around the objects with a margin, or a
// print area drawn with the rectangle tool.
#include "core/ToolId.h"
#include "core/Translation.h"
#include "document/DDrawingSize.h"
#include "document/DocumentEdit.h"
#include "document/WDessin_ToolSupport.h"
#include "document/WDessin_ViewSupport.h"

namespace {

// Bounds of what can be typed: a drawing of 10 000 000 points (3.5 km of
// paper) and 1000 pages each way; beyond them the scroll ranges and the
// zoomed sizes would no longer hold.
constexpr double kDrawingSizeMax = 1e7;
constexpr double kPageCountMax = 1000;
constexpr double kMarginMax = 1e6;

// One side of the drawing from its field: "*" and a page count, or a
// length in the drawing's unit. A value that is no number, not above 0 or
// out of bounds beeps and leaves the side as it was.
void ReadDrawingSide(const QString& text, const DDrawingSize& dialog, bool onePage, double page,
                     double& pages, std::int64_t& size) {
  double v = 0;
  if (text.startsWith('*')) {
    const bool read = DDrawingSize::ReadTyped(text.mid(1), v);
    const double points = v * page - 1;
    if (!read || !(v > 0) || v > kPageCountMax || !(points >= 1) || points > kDrawingSizeMax) {
      Services::instance().Beep();
      return;
    }
    pages = v;
    size = Numbers::ToInt64(points);
    return;
  }
  const bool read = DDrawingSize::ReadTyped(text, v);
  const double points = v / dialog.Coef_Ech / dialog.LLUnite;
  if (!read || !(points >= 1) || points > kDrawingSizeMax) {
    Services::instance().Beep();
    return;
  }
  if (!onePage) pages = -1;
  size = Numbers::ToInt64(points);
}

}  // namespace

void WDessin::DoEditDrawingSize() { DoEditDrawingSize_Proposing({}, {}); }

void WDessin::DoEditDrawingSize_Proposing(const QSizeF& size, const QSizeF& pages) {
  Guarded("WDessin:DoEditDrawingSize", [&] {
    DDrawingSize dialog(this);
    dialog.Proposed = size;
    dialog.ProposedPages = pages;
    dialog.ShowModal();
    if (!dialog.isOk) return;
    DocumentEdit edit(*this);
    display.fl_onePage = dialog.CB_inOnePage;
    if (dialog.RadioButton0) {
      ReadDrawingSide(dialog.EditField1, dialog, display.fl_onePage, display.PageW,
                      display.nb_pages_H, display.Largeur_Dessin_initiale);
      ReadDrawingSide(dialog.EditField2, dialog, display.fl_onePage, display.PageH,
                      display.nb_pages_V, display.Hauteur_Dessin_initiale);
    } else if (dialog.RadioButton1) {
      ViewSupport::WaitCursor wait;
      const double m = Numbers::ValTyped(dialog.EditField3).value_or(-1);
      if (m < 0 || m > kMarginMax)
        Services::instance().Beep();
      else
        CalculDimDessin(Numbers::ToInt64(m));
    } else {
      Services::instance().ShowMessage(Translation::dc_drawRectanglePrintArea());
      ToolSupport::Palette().DoSelectTools(Tool::Rect);
      display.fl_drawingPrintArea = true;
      return;
    }
    // The size the user gives wins over the paper of the file the drawing
    // was read from: the DXF export prints it on the program's sheet again.
    file.File_Paper = {};
    UpDate_Dim_Dessin();
    edit.Redraw_Whole();
    edit.Changed();
    Update_Mouse_Cursor();
  });
}
