// Action > Duplicate and move...: the selection moved and copied step by
// step along a line, a grid of copies in two directions, or copies on
// circles about a typed centre or the next click; the prompt comes back
// after each operation while "Again" is on. Each operation is one undo
// step, the copies placed in the list once.
#include <QtGui/QCursor>
#include <algorithm>
#include <limits>
#include <optional>

#include "core/CursorId.h"
#include "core/Edit_Palette.h"
#include "document/DialogMove.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WDessin_ToolSupport.h"
#include "geometry/Geometrie.h"
#include "tools/CopySeries.h"
#include "tools/MoveTools.h"

namespace {

using CopySeries::Batch;
using CopySeries::Lengths;

// The selected objects as they stand.
std::vector<Ref<Objet_Dessin>> MovedSelection(const WDessin& d) {
  std::vector<Ref<Objet_Dessin>> out;
  out.reserve(static_cast<std::size_t>(d.NbSelected));
  for (std::int64_t i = 1; i <= d.NbSelected; ++i)
    out.push_back(d.Liste_Objet[d.Liste_Selected[i]]);
  return out;
}

// The lengths of the given fields, in order; nothing when one is refused.
std::optional<std::vector<double>> ReadLengths(const DialogMove& m, const Lengths& lengths,
                                               std::initializer_list<int> fields) {
  std::vector<double> out;
  for (int f : fields) {
    const std::optional<double> v = lengths.Read(m.EditField[static_cast<std::size_t>(f)]);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// The copies of a series: each duplication is made from the previous one's
// copies and moved by its own step; the last copies end selected and the
// objects copied first leave the selection.
class Series {
 public:
  explicit Series(WDessin& d) : batch_(d), was_(MovedSelection(d)), from_(batch_.Sources()) {}

  const std::vector<Ref<Objet_Dessin>>& Sources() const { return from_; }

  void Next(double dx, double dy) {
    from_ = batch_.Duplicate(from_);
    for (const Ref<Objet_Dessin>& c : from_) c->Deplace(dx, dy);
    made_ = true;
  }

  bool Made() const { return made_; }

  void Place(DocumentEdit& edit) {
    if (made_) {
      for (const Ref<Objet_Dessin>& o : batch_.Sources()) o->isSelected = false;
      for (const Ref<Objet_Dessin>& c : from_) c->isSelected = true;
    }
    batch_.Place(edit, was_);
  }

 private:
  Batch batch_;
  std::vector<Ref<Objet_Dessin>> was_;
  std::vector<Ref<Objet_Dessin>> from_;
  bool made_ = false;
};

// Whether the selection's box, carried through the offsets the steps give
// one after the other from (x, y), stays within the largest coordinate;
// otherwise beeps. Steps that go out of reach and back are refused too: the
// copies on the way would be out of reach.
template <typename Steps>
bool StaysInReach(const WDessin& d, double x, double y, const Steps& steps) {
  const WDessin::Bounds box = d.RectSelect(true);
  bool inside = true;
  auto at = [&] {
    inside = inside && Geometrie::Within_Reach(box.minX + x) &&
             Geometrie::Within_Reach(box.maxX + x) && Geometrie::Within_Reach(box.minY + y) &&
             Geometrie::Within_Reach(box.maxY + y);
  };
  at();
  steps([&](double dx, double dy) {
    x += dx;
    y += dy;
    at();
  });
  if (!inside) Services::instance().Beep();
  return inside;
}

// "One direction": nothing when the input is refused, else whether the
// change was reported.
std::optional<bool> OneDirection(WDessin& d, DocumentEdit& edit, const DialogMove& m,
                                 const Lengths& lengths) {
  const bool moveFirst = m.RadioButton1;
  const std::int64_t n = CopySeries::Count(m.EditField[moveFirst ? 1 : 4]);
  const auto v =
      moveFirst ? ReadLengths(m, lengths, {2, 3, 20, 21}) : ReadLengths(m, lengths, {5, 6, 22, 23});
  if (!v) return std::nullopt;
  const double sign = d.file.w_Data_Prefs->fl_invert_Y_axis ? -1 : 1;
  const double dx = (*v)[0], dy = sign * (*v)[1], ix = (*v)[2], iy = sign * (*v)[3];
  Series series(d);
  if (!CopySeries::WithinBound(n, series.Sources())) return std::nullopt;
  auto steps = [&](const auto& step) {
    for (std::int64_t i = 1; i <= n; ++i)
      step(dx + static_cast<double>(i - 1) * ix, dy + static_cast<double>(i - 1) * iy);
  };
  if (!StaysInReach(d, moveFirst ? dx : 0, moveFirst ? dy : 0, steps)) return std::nullopt;
  if (moveFirst)
    for (std::int64_t i = 1; i <= d.NbSelected; ++i)
      d.Liste_Objet[d.Liste_Selected[i]]->Deplace(dx, dy);
  steps([&](double x, double y) { series.Next(x, y); });
  // Moved objects that leave the selection are told of as they leave it;
  // those that stay selected are the selection changed in place.
  if (moveFirst && !series.Made()) edit.Selection_Touched();
  series.Place(edit);
  return moveFirst || series.Made();
}

// "Two directions": rows along the first direction, one row after the
// other along the second.
std::optional<bool> TwoDirections(WDessin& d, DocumentEdit& edit, const DialogMove& m,
                                  const Lengths& lengths) {
  const std::int64_t c1 = CopySeries::Count(m.EditField[7]);
  const std::int64_t c2 = CopySeries::Count(m.EditField[10]);
  const auto v = ReadLengths(m, lengths, {8, 9, 11, 12, 24, 25, 26, 27});
  if (!v) return std::nullopt;
  const double sign = d.file.w_Data_Prefs->fl_invert_Y_axis ? -1 : 1;
  const double dx1 = (*v)[0], dy1 = sign * (*v)[1], dx2 = (*v)[2], dy2 = sign * (*v)[3];
  const double ix1 = (*v)[4], iy1 = sign * (*v)[5], ix2 = (*v)[6], iy2 = sign * (*v)[7];
  Series series(d);
  // max(c1, 1) × c2 − 1 copies of each object.
  std::int64_t copies = 0;
  if (c2 >= 1 && __builtin_mul_overflow(std::max<std::int64_t>(c1, 1), c2, &copies))
    copies = std::numeric_limits<std::int64_t>::max();
  if (!CopySeries::WithinBound(c2 >= 1 ? copies - 1 : 0, series.Sources())) return std::nullopt;
  auto steps = [&](const auto& step) {
    for (std::int64_t j = 1; j <= c2; ++j) {
      double sx = 0, sy = 0;
      for (std::int64_t i = 2; i <= c1; ++i) {
        const double mx = dx1 + static_cast<double>(i - 2) * ix1;
        const double my = dy1 + static_cast<double>(i - 2) * iy1;
        step(mx, my);
        sx += mx;
        sy += my;
      }
      if (j < c2)
        step(dx2 + static_cast<double>(j - 1) * ix2 - sx,
             dy2 + static_cast<double>(j - 1) * iy2 - sy);
    }
  };
  if (!StaysInReach(d, 0, 0, steps)) return std::nullopt;
  steps([&](double x, double y) { series.Next(x, y); });
  series.Place(edit);
  return series.Made();
}

}  // namespace

// What ends every operation: the edit palette shows the last selected
// object (or nothing), the cursor comes back, and one undo step is
// recorded, also when nothing changed (the selection then stands for the
// change; new copies among it must not, as they were drawn nowhere yet).
void MoveTools::End_Move(WDessin& d, bool reported) {
  DocumentEdit edit(d);
  if (!reported) edit.Selection_Touched();
  if (d.NbSelected > 0) {
    d.Show_Last_Selected();
    if (Module1::mEdit_Palette)
      Module1::mEdit_Palette->Update_NbSelected(d.gesture.Num_Displayed, d.NbSelected);
  } else {
    d.Efface_EditPalette(true);
  }
  d.Update_Mouse_Cursor();
}

void MoveTools::DoMove(WDessin& d) {
  Guarded("WDessin:DoMove", [&] {
    DialogMove& m = DialogMove::Instance();
    for (;;) {
      // A centre click that was awaited, or that has just been made.
      if (AwaitsCentre(d)) {
        End_Move(d);
        d.Await_Point(nullptr);
      }
      m.ShowModal();
      if (!m.IsOK) return;
      if (m.TabPanel1 == 2 && m.CheckBox1) {
        // The next press on the canvas gives the centre.
        d.Await_Point(DrawingTool::Make(Tool::CircularCentre));
        d.Update_Mouse_Cursor();
        return;
      }
      Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
      Module1::cur_Cursor = Cursor::None;
      const Lengths lengths(*d.file.w_Data_Prefs, d.Selection_Typed_Scale());
      std::optional<bool> reported = false;
      {
        DocumentEdit edit(d);
        if (m.TabPanel1 == 0) {
          reported = OneDirection(d, edit, m, lengths);
        } else if (m.TabPanel1 == 1) {
          reported = TwoDirections(d, edit, m, lengths);
        } else if (m.TabPanel1 == 2) {
          const std::optional<double> x = lengths.Read(m.EditField[15]);
          const std::optional<double> y = x ? lengths.Read(m.EditField[19]) : std::nullopt;
          // The centre is typed as the palettes and rulers show positions:
          // from the user origin, Y upward when the axis is inverted.
          // Nothing is left selected.
          const double sign = d.file.w_Data_Prefs->fl_invert_Y_axis ? -1 : 1;
          if (!(x && y &&
                DuplicCircular(d, d.display.dx_origine + *x, d.display.dy_origine + sign * *y)))
            reported = std::nullopt;
        }
        if (reported)
          End_Move(d, *reported);
        else
          edit.No_Step();
      }
      const bool done = reported.has_value();
      if (!done) d.Update_Mouse_Cursor();
      if (!m.CheckBox3) return;
    }
  });
}
