/*
 * Stores the leader-text options when OK is pressed and draws the small pictures that illustrate
 * them. The constructor looks at the current tool once and keeps the answer in spline_, which
 * picks the title. PaintType and PaintArrow are static and work from their arguments, except for
 * the ink, which follows dark mode. PushButton1_Pressed expects the public fields to be filled
 * already and writes them to Module1; a width or font that cannot be used leaves the stored one in
 * place.
 */
#include "document/DialogPTTA.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/DialogFontSize.h"
#include "objects/ArrowDrawing.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

namespace {

QColor LeaderInk() { return Module1::g_IsDarkMode ? Module1::white : Module1::black; }

// The spline leader of Canvas2, from its shoulder down to its tip.
const std::vector<QPointF>& SplineLeader() {
  // The order matters: PaintType joins each point to the one before it, so these twelve points
  // give eleven strokes ending at the tip (0, 30).
  static const std::vector<QPointF> points = {
      {19, 2},       {14.41, 3.44}, {12.29, 4.93}, {10.99, 6.75}, {10.23, 8.93}, {9.8, 11.64},
      {9.31, 19.09}, {8.92, 22.34}, {8.01, 25.25}, {6.33, 27.43}, {4.12, 28.78}, {0, 30}};
  return points;
}

bool SplineTool() {
  // Without a palette the answer is false, which gives the straight-line form.
  return Module1::mTools_Palette &&
         Tool::Has(Module1::mTools_Palette->Tool_Selected, Tool::SplineLeader);
}

}  // namespace

DialogPTTA::DialogPTTA()
    : OptionDialog(Frame{.name = "DialogPTTA",
                         .size = QSize(232, 260),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(23, 230, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(139, 230, 70, 20)}),
      spline_(SplineTool()) {
  Title = spline_ ? Translation::dc_Textwithspline() : Translation::dc_Textwithline();
}

void DialogPTTA::PaintType(Graphics& g, int type, bool spline, double c) {
  g.SetColor(LeaderInk());
  // Canvas1 draws Canvas2's strokes moved by (3, 8), its shoulder shorter.
  const double dx = type == 1 ? 3 : 0;
  const double dy = type == 1 ? 8 : 0;
  // The far end of the shoulder is an absolute x that dx does not move. At c = 1, type 1 draws the
  // straight leader's shoulder from (16, 10) to (43, 10), type 2 from (13, 2) to (52, 2).
  const double end = type == 1 ? 43 : 52;
  auto line = [&](double x1, double y1, double x2, double y2) {
    g.DrawLine((x1 + dx) * c, (y1 + dy) * c, (x2 + dx) * c, (y2 + dy) * c);
  };
  if (!spline) {
    g.DrawLine((13 + dx) * c, (2 + dy) * c, end * c, (2 + dy) * c);
    line(12, 2, 0, 30);
    line(0, 20, 0, 30);
    line(8, 24, 0, 30);
    return;
  }
  g.DrawLine((19 + dx) * c, (2 + dy) * c, end * c, (2 + dy) * c);
  const std::vector<QPointF>& p = SplineLeader();
  for (std::size_t i = 1; i < p.size(); ++i) line(p[i - 1].x(), p[i - 1].y(), p[i].x(), p[i].y());
  // The two barbs start at the tip, where the spline's last point ends.
  line(0, 30, 6.56, 22.45);
  line(0, 30, 9.98, 29.3);
}

void DialogPTTA::PaintArrow(Graphics& g, const TArrow& head, double w, double h, double c) {
  g.SetColor(LeaderInk());
  g.DrawLine(10 * c, h / 2, w - 10 * c, h / 2);
  ArrowDrawing::Draw_Arrow(head, &g, 10 * c, h / 2, 1, 0, 1, 7, QString(), 100);
}

void DialogPTTA::PushButton1_Pressed() {
  IsOK = true;
  // A width that is no finite number, or a negative one, is a typing slip:
  // the stored width stays; one that could be meant otherwise is told too.
  TypedReading typed;
  const double width = typed.Leading(EditField4, Module1::PTTA_LineSize);
  if (std::isfinite(width) && width >= 0) Module1::PTTA_LineSize = width;
  Module1::PTTA_Type = RadioButton1 ? 1 : 2;
  // With no font to choose from, the stored font stays.
  if (PopupMenu3 >= 0) Module1::PTTA_TextFont = PopupMenu3Text;
  Module1::PTTA_TextSize = LTextSizePTTA;
  // The stored arrow may not exist yet, so it is created before it takes over the working head.
  if (!Module1::PTTA_Fleche) Module1::PTTA_Fleche = Ref<TArrow>::make();
  Module1::PTTA_Fleche->Affecte_avec(L_PTTA_Fleche);
}
