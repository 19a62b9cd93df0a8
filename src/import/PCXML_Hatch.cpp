// Hatch and pattern fills: the pattern object's members loaded into the
// drawing for the length of the call, read as a hatch (all lines) or a
// texture tile, then cut away again whatever happened on the way.
#include <QtCore/QScopeGuard>

#include "core/THachure.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "import/PCXML_Loaders.h"
#include "import/PCXML_class.h"
#include "objects/Objet_Dessin.h"
#include "tools/Conversion.h"

void PCXML_class::Read_XML_Hatch(const QString& hatchID, WDessin& window) {
  const auto it = hatchesDict.constFind(hatchID);
  if (it == hatchesDict.cend()) return;
  // A pattern whose members are filled with the pattern itself, or
  // nesting past the limit, fails the entry.
  if (hatchesInProgress.contains(hatchID) || nesting >= MaxNesting) throw StackOverflowException();
  hatchesInProgress.insert(hatchID);
  nesting += 1;
  const auto done = qScopeGuard([&] {
    hatchesInProgress.remove(hatchID);
    nesting -= 1;
  });

  const PCXML::Node entry = it.value();
  QRectF tile;
  std::int64_t first = 0;
  std::int64_t last = -1;
  bool loaded = false;
  // The members leave the drawing on every way out, a failure included.
  const auto cut = qScopeGuard([&] {
    if (!loaded || !edit || window.Liste_Objet.LastIndex() < first) return;
    PCXML::DeselectAll(window);
    edit->Truncate(first - 1);
    edit->Objects_Changed();
  });
  for (std::int64_t i = 0; i < entry.ChildCount() && !loaded; i += 2) {
    if (TextOf(entry.Child(i)) != QLatin1String("objectID")) continue;
    const PCXML::Node pattern = PCXML::Entry(objectsDict, TextOf(entry.Child(i + 1)));
    tile = Read_XML_Rect(Read_XML_xxxx(pattern, "bounds", 2).ToNode());
    // The first pattern object and its first variant only.
    for (std::int64_t k = 0; k < pattern.ChildCount(); k += 2) {
      if (TextOf(pattern.Child(k)) != QLatin1String("variant")) continue;
      const PCXML::Node variant = pattern.Child(k + 1);
      if (variant.IsNull()) throw NilObjectException();
      const QString listID = TextOf(variant.Child(variant.ChildCount() - 1));
      first = window.Liste_Objet.LastIndex() + 1;
      loaded = true;
      LoadPCListObjects(listID, window, -1);
      last = window.Liste_Objet.LastIndex();
      break;
    }
    break;
  }
  if (!loaded || last < first) return;

  bool hatch = true;
  for (std::int64_t j = first; j <= last; ++j)
    if (window.Liste_Objet[j]->Return_type() != 1) hatch = false;

  if (hatch) {
    auto h = Ref<THachure>::make();
    for (std::int64_t j = first; j <= last && j < first + 2; ++j) {
      const Objet_Dessin& o = *window.Liste_Objet[j];
      const double x0 = o.LPointsX[0], y0 = o.LPointsY[0];
      const double x1 = o.LPointsX[1], y1 = o.LPointsY[1];
      const double angle = Geometrie::Angle2Pt(x0, y0, x1, y1);
      const double length = Geometrie::Distance(x0, y0, x1, y1);
      if (j == first) {
        h->Angle1 = angle;
        h->Space1 = length;
      } else {
        h->Angle2 = angle;
        h->Space3 = length;
      }
    }
    atrHachure = h;
    return;
  }

  auto t = Ref<TTexture>::make();
  t->Constructor();
  const double L = tile.left(), T = tile.top(), R = tile.right(), B = tile.bottom();
  t->PasdeduplicationX = R - L;
  t->PasdeduplicationY = B - T;
  std::int64_t segments = 0;
  auto segment = [&](double x1, double y1, double x2, double y2) {
    if (++segments > MaxPoints) throw OutOfBoundsException();
    t->New_Line(x1 - L, y1 - T, x2 - L, y2 - T);
  };
  for (std::int64_t j = first; j <= last; ++j) {
    std::int64_t kind = window.Liste_Objet[j]->Return_type();
    if (kind == 3 || kind == 4 || kind == 8 || kind == 9 || kind == 14) {
      Conversion::DoConvertObjectToPolygon(window, j);
      kind = window.Liste_Objet[j]->Return_type();
      if (kind != 7) continue;
    }
    const Objet_Dessin& o = *window.Liste_Objet[j];
    const auto& xs = o.LPointsX;
    const auto& ys = o.LPointsY;
    if (kind == 1) {
      segment(xs[0], ys[0], xs[1], ys[1]);
    } else if (kind == 7) {
      for (long k = 1; k <= xs.LastIndex(); ++k) segment(xs[k - 1], ys[k - 1], xs[k], ys[k]);
    } else if (kind == 2) {
      const double x0 = xs[0], y0 = ys[0], x1 = xs[1], y1 = ys[1];
      // The tile's own frame draws nothing.
      if (x0 == L && y0 == T && x1 == R && y1 == B) continue;
      segment(x0, y0, x1, y0);
      segment(x1, y0, x1, y1);
      segment(x1, y1, x0, y1);
      segment(x0, y1, x0, y0);
    }
  }
  atrTexture = t;
}
