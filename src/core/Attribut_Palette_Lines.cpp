// The attribute palette's line preview: the current dash pattern with the
// arrow heads while they are in play, and the menus it opens: the dash
// patterns in the middle, the heads of each end over its end zone.
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>

#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "platform/DashWalk.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Menu pictures are drawn at two pixels a point.
constexpr int kIconScale = 2;

QColor IconColour() { return Module1::g_IsDarkMode ? Module1::white : Module1::black; }

QImage Finished(Picture& p) {
  QImage image = p.image();
  image.setDevicePixelRatio(kIconScale);
  return image;
}

QAction* AddRow(QMenu& menu, const QImage& icon, const QString& text, std::int64_t tag) {
  QAction* row = menu.addAction(QIcon(QPixmap::fromImage(icon)), text);
  row->setData(QVariant::fromValue<qlonglong>(tag));
  return row;
}

// The continuous line of the dash menu's first row.
QImage ContinuousIcon() {
  Picture p(120 * kIconScale, 20 * kIconScale);
  Graphics& g = p.graphics();
  g.ClearRectangle(0, 0, p.Width(), p.Height());
  g.SetColor(IconColour());
  g.SetPenSize(kIconScale);
  g.DrawLine(0, 20, 240, 20);
  return Finished(p);
}

}  // namespace

// --- Pictures ---------------------------------------------------------------------------

QImage Attribut_Palette::DashIcon(const CheckedArray<double>& values) {
  Picture p(120 * kIconScale, 20 * kIconScale);
  Graphics& g = p.graphics();
  g.ClearRectangle(0, 0, p.Width(), p.Height());
  g.SetColor(IconColour());
  g.SetPenSize(kIconScale);
  DashWalk::Draw(g, values, 0, 240, kIconScale, 20);
  return Finished(p);
}

QImage Attribut_Palette::TextIcon(const QString& text, int widthPixels) {
  Picture p(widthPixels, 20 * kIconScale);
  Graphics& g = p.graphics();
  g.ClearRectangle(0, 0, p.Width(), p.Height());
  g.SetColor(IconColour());
  g.SetPenSize(kIconScale);
  g.state().FontSize = 14 * kIconScale;
  g.DrawText(text, 0, 18 * kIconScale);
  return Finished(p);
}

// --- The preview ------------------------------------------------------------------------

void Attribut_Palette::CDottedLine_Paint(Graphics& g, double w, double h) const {
  g.ClearRectangle(0, 0, w, h);
  g.SetColor(IconColour());
  const double y = h / 2;
  if (DottedLine->Longueur() == 0)
    g.DrawLine(7, y, w - 7, y);
  else
    DashWalk::Draw(g, DottedLine->valeurs, 7, w - 7, 1, y);
  if (fl_ObjectWithArrow) {
    if (ArrowBegin) PaletteHost::instance().DrawArrowHead(*ArrowBegin, g, 7, y, 0);
    if (ArrowEnd) PaletteHost::instance().DrawArrowHead(*ArrowEnd, g, w - 7, y, kPi);
  }
  g.SetColor(Module1::grey);
  g.DrawRectangle(0, 0, w, h);
  g.DrawLine(20, 0, 20, h);
  g.DrawLine(w - 20, 0, w - 20, h);
}

bool Attribut_Palette::CDottedLine_MouseDown(double x, double w) {
  if (fl_ObjectWithArrow && x < 21)
    ArrowMenu(true);
  else if (fl_ObjectWithArrow && x > w - 21)
    ArrowMenu(false);
  else
    DashMenu();
  CDottedLine.Invalidate();
  return false;
}

// --- The dash menu ----------------------------------------------------------------------

void Attribut_Palette::DashMenu() {
  bool named = false;
  for (long i = 0; i <= 9 && !named; ++i) {
    const Ref<TPointille>& p = Module1::Tab_Pointille[i];
    named = p && !p->Name.isEmpty();
  }
  QMenu menu;
  PopupMenu::UsePictureRows(menu, QSize(120, 20));
  AddRow(menu, ContinuousIcon(), named ? QStringLiteral("Continuous") : QString(), -1);
  for (long i = 0; i <= 9; ++i) {
    const Ref<TPointille>& p = Module1::Tab_Pointille[i];
    QString text;
    if (named)
      text =
          p && !p->Name.isEmpty() ? p->Name : Translation::dc_Dash() + " " + QString::number(i + 1);
    AddRow(menu, p ? DashIcon(p->valeurs) : ContinuousIcon(), text, i);
  }
  AddRow(menu, TextIcon(Translation::dc_Other(), 120 * kIconScale), QString(), DashOtherTag);

  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  if (!chosen || !chosen->isEnabled()) return;
  const std::int64_t tag = chosen->data().toLongLong();
  PaletteHost& host = PaletteHost::instance();
  if (tag == -1) {
    DottedLine->valeurs.clear();
    host.ApplyDashed(false);
  } else if (tag >= 0 && tag <= 9) {
    const Ref<TPointille>& p = Module1::Tab_Pointille[static_cast<long>(tag)];
    DottedLine->Affecte(p ? p->valeurs.vec() : std::vector<double>());
    host.ApplyDashed(true);
  } else if (tag == DashOtherTag) {
    std::vector<double> values;
    // Cancel leaves the pattern and the selection as they were.
    if (!PaletteDialogs::instance().AskDashPattern(values)) return;
    DottedLine->Affecte(values);
    // A pattern left with no pair is a continuous line.
    host.ApplyDashed(DashWalk::HasPairs(DottedLine->valeurs));
  }
}

// --- The arrow-head menus -----------------------------------------------------------------

void Attribut_Palette::ArrowMenu(bool atStart) {
  TArrow none;
  none.Type = 0;
  QMenu menu;
  PopupMenu::UsePictureRows(menu, QSize(60, 20));
  AddRow(menu, PaletteHost::instance().ArrowHeadIcon(none, atStart, !atStart), QString(), -1);
  for (long i = 0; i <= 15; ++i) {
    const Ref<TArrow>& head = Module1::Tab_Fleche[i];
    AddRow(menu,
           head ? PaletteHost::instance().ArrowHeadIcon(*head, atStart, !atStart)
                : PaletteHost::instance().ArrowHeadIcon(none, atStart, !atStart),
           QString(), i);
  }
  AddRow(menu, TextIcon(Translation::dc_Edit() + "...", 60 * kIconScale), QString(), ArrowEditTag);

  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  if (!chosen || !chosen->isEnabled()) return;
  const std::int64_t tag = chosen->data().toLongLong();
  TArrow& head = atStart ? *ArrowBegin : *ArrowEnd;
  PaletteHost& host = PaletteHost::instance();
  const bool front = Module1::Activ_FDessin != nullptr;
  if (tag == -1) {
    head.Type = 0;
  } else if (tag >= 0 && tag <= 15) {
    head.Affecte_avec(Module1::Tab_Fleche[static_cast<long>(tag)]);
  } else if (tag == ArrowEditTag) {
    // With a drawing and nothing selected the editor edits the set;
    // otherwise this end's head, which Apply gives back.
    fl_doEditArrow = front && !host.FrontHasSelection() ? 0 : atStart ? 1 : 2;
    const bool single = fl_doEditArrow != 0;
    // Back to the set's mode however the dialog ends, for Edit > Arrows...
    struct ModeBack {
      std::int64_t& mode;
      ~ModeBack() { mode = 0; }
    } back{fl_doEditArrow};
    // Close leaves the head and the selection as they were.
    if (!PaletteDialogs::instance().EditArrow(head, single)) return;
  } else {
    return;
  }
  if (front && !Module1::fl_AfficheAttributs)
    host.ApplyArrow(atStart, atStart ? ArrowBegin : ArrowEnd);
}
