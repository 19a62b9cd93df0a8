// The replay of a painted path into drawing objects (doPath): lone segments
// become lines, runs of segments and curves polygons, rectangle elements
// rectangles, and a path of separate move-and-line pairs one stroke set.
#include <exception>

#include "core/Module1_Colors.h"
#include "document/DocumentEdit.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Texture.h"
#include "fileformat/pdfextract/PdfContentParser.h"
#include "fileformat/pdfextract/PdfPercent.h"

namespace {

// What a paint mode asks of the replay. With neither filled nor stroked set, doPath paints
// nothing; otherwise the two choose the outline's colour, opacity and width. closed goes on to
// endPath, which repeats a polygon's first point at its end when the two differ.
struct ReplayFlags {
  bool filled = false;
  bool stroked = false;
  bool closed = false;
};

// closedBefore is kept unless the mode itself closes, so a close that came before the painting
// mode still counts. Mode 11 closes without painting, mode 4 closes and strokes, and an unlisted
// mode returns closedBefore with nothing to paint.
ReplayFlags ReplayFlagsOf(int mode, bool closedBefore) {
  ReplayFlags f;
  f.closed = closedBefore;
  switch (mode) {
    case 0:
    case 3:
    case 6:
    case 8: f.filled = true; break;
    case 1:
    case 10: f.stroked = true; break;
    case 2:
    case 5:
    case 7:
    case 9: f.filled = f.stroked = true; break;
    case 4:
      f.stroked = true;
      f.closed = true;
      break;
    case 11: f.closed = true; break;
    default: break;
  }
  return f;
}

// Must agree with the number of values RecordElement stores for each word, since doPath moves its
// cursor through tabValues by this count. One wrong count would shift the coordinates of all the
// elements after it.
int NumbersTaken(const QString& word) {
  if (word == QLatin1String("MoveTo") || word == QLatin1String("LineTo")) return 2;
  if (word == QLatin1String("Rectangle") || word == QLatin1String("Bezier1") ||
      word == QLatin1String("Bezier2"))
    return 4;
  if (word == QLatin1String("Bezier3")) return 6;
  return 0;
}

}  // namespace

// appendPoint adds points without updating the bounds, so they are computed here, before endPath
// compares boxes to find holes. With no polygon open this does nothing, so calling it twice is
// harmless.
void PdfContentParser::Close_OpenPolygon() {
  if (openPolygon_) openPolygon_->Min_Max();
  openPolygon_ = nullptr;
}

// Replays tabCommand and tabValues under the matrix, colours and pen in force now, not those at
// the time of recording. Each finished subpath goes through finish() to endPath, which works on
// the last object of the list.
void PdfContentParser::doPath(int mode) {
  const ReplayFlags flags = ReplayFlagsOf(mode, fl_gbClosed);
  if (!flags.filled && !flags.stroked) {
    // Nothing is painted, so the recorded elements stay for the next call and only the closed
    // state is carried over to it.
    fl_gbClosed = flags.closed;
    return;
  }
  try {
    const QString strokeText = Module1::ColourText(currStrokeColor);
    const QString fillText = Module1::ColourText(currFillColor);
    // A path that is only filled takes its fill colour and alpha for the outline too, at a width
    // of 0.01, so the edge does not show in the stroke colour.
    const QString lineText = flags.stroked ? strokeText : fillText;
    const std::int64_t lineOpacity = PdfPercent(flags.stroked ? currStrokeAlpha : currFillAlpha);
    const std::int64_t fillOpacity = PdfPercent(currFillAlpha);
    const double recordedWidth = flags.stroked ? currPenSize : 0.01;

    if (!tabCommand.empty() && wDes) {
      WDessin& d = *wDes;
      const double scale = currMatrix.ScaleFactor();
      // The object count when the current subpath began. Dim_Liste above it means that there is an
      // object not yet passed to endPath.
      std::int64_t startCount = d.Dim_Liste;
      std::int64_t numSubPath = 0;
      std::int64_t nbBezier = 0;
      bool polygonOpen = false;
      openPolygon_ = nullptr;
      double cx = 0, cy = 0;
      std::size_t cursor = 0;
      const std::size_t n = tabCommand.size();

      bool pairs = false;
      if (n >= 4 && !flags.filled) {
        int moves = 0, lines = 0;
        pairs = true;
        for (std::size_t k = 0; k < n && pairs; ++k) {
          const QString& w = tabCommand[k];
          if (w == QLatin1String("MoveTo"))
            ++moves;
          else if (w == QLatin1String("LineTo"))
            ++lines;
          else
            pairs = false;
          // Each even position must hold a MoveTo with a LineTo right after it. MoveTo, LineTo,
          // MoveTo, LineTo passes; a fifth element, or two LineTo in a row, sends the path through
          // the ordinary replay.
          if (k % 2 == 0)
            pairs = pairs && w == QLatin1String("MoveTo") && k + 1 < n &&
                    tabCommand[k + 1] == QLatin1String("LineTo");
        }
        pairs = pairs && moves >= 2 && lines >= 2;
      }
      Ref<Objet_Texture> texture;

      auto style = [&](double width) {
        ObjectStyle s;
        s.width = width;
        s.lineColour = -1;
        s.lineHex = lineText;
        s.fillColour = -1;
        s.fillHex = fillText;
        s.filled = flags.filled;
        s.lineOpacity = lineOpacity;
        s.fillOpacity = fillOpacity;
        return s;
      };
      // Runs after the matrix. It shifts x by 10 and turns y over, as y grows upward in PDF: with
      // a page height of 800 and no offset, y = 100 becomes 700. Flush_Text places text in the
      // same way, so both must change together.
      auto map = [&](double& x, double& y) {
        x = x + 10;
        y = d.pdf.pdfHPage - y + d.pdf.pdfOffsetY;
      };
      auto finish = [&]() {
        Close_OpenPolygon();
        endPath(flags.closed, nbBezier, numSubPath);
      };
      auto appendPoint = [&](double x, double y) {
        if (!openPolygon_) return;
        openPolygon_->LPointsX.Append(x);
        openPolygon_->LPointsY.Append(y);
      };
      auto startPolygon = [&](double x, double y, double width) {
        const std::int64_t before = d.Dim_Liste;
        d.Add_Polygon(x, y, style(width));
        // Without this check the line below would take the previous object as the open polygon and
        // add this path's points to it. The throw ends the replay in the catch below.
        if (d.Dim_Liste == before) throw OutOfBoundsException();  // reported by Add_Polygon
        openPolygon_ = d.Liste_Objet[d.Dim_Liste];
        polygonOpen = true;
      };

      for (std::size_t k = 0; k < n; ++k) {
        const QString& word = tabCommand[k];
        const int count = NumbersTaken(word);
        if (count == 0) continue;  // an unknown word takes no numbers
        double v[6] = {0, 0, 0, 0, 0, 0};
        // at() throws when fewer numbers were recorded than the words need, which ends the replay
        // instead of reading past the end.
        for (int i = 0; i < count; ++i) v[i] = tabValues.at(cursor + static_cast<std::size_t>(i));
        cursor += static_cast<std::size_t>(count);
        double px[3] = {0, 0, 0}, py[3] = {0, 0, 0};
        int points = 0;
        if (word == QLatin1String("MoveTo")) {
          cx = v[0];
          cy = v[1];
          // A MoveTo ends the subpath before it. numSubPath is raised only after finish(), so
          // endPath sees 0 for the first subpath, 1 for the second, which starts a group with the
          // first, and 2 or more for those joining that group.
          if (polygonOpen && d.Dim_Liste > startCount) {
            finish();
            ++numSubPath;
            startCount = d.Dim_Liste;
            polygonOpen = false;
          }
          continue;
        }
        if (word == QLatin1String("LineTo")) {
          px[0] = v[0], py[0] = v[1], points = 1;
        } else if (word == QLatin1String("Rectangle")) {
          cx = v[0];
          cy = v[1];
          px[0] = v[0] + v[2], py[0] = v[1] + v[3], points = 1;
        } else if (word == QLatin1String("Bezier3")) {
          ++nbBezier;
          px[0] = v[0], py[0] = v[1], px[1] = v[2], py[1] = v[3], px[2] = v[4], py[2] = v[5];
          points = 3;
        } else {
          px[0] = v[0], py[0] = v[1], px[1] = v[2], py[1] = v[3], points = 2;
        }
        for (int i = 0; i < points; ++i) DoMulMatrix(currMatrix, px[i], py[i]);
        double width = recordedWidth * scale;
        double tx = cx, ty = cy;
        DoMulMatrix(currMatrix, tx, ty);
        // The negated comparison also catches a width that is not a number. A pen of 2 under a
        // scale of 0.5 gives 1; a pen of 0 gives 0.01.
        if (!flags.stroked || !(width >= 0.01)) width = 0.01;
        const double segment = Geometrie::Distance(tx, ty, px[0], py[0]);
        for (int i = 0; i < points; ++i) map(px[i], py[i]);
        map(tx, ty);

        if (word == QLatin1String("LineTo") && pairs) {
          // One set takes all the pairs of the path, with two entries in Tabx and Taby for each
          // segment. It is made at the first LineTo and joins the document only after the loop.
          if (!texture) {
            texture = Objet_Dessin::Make<Objet_Texture>();
            texture->Ep_Trait = width;
            texture->CLine = -1;
            texture->hexColorLine = lineText;
            texture->TrLine = lineOpacity;
            texture->Ech_Obj = d.file.w_Data_Prefs->echelle;
            // The stroke set belongs to the page being read, as every
            // other object of it.
            texture->Num_Layer = d.drawing.Actif_Layer;
          }
          if (segment > 0) {
            texture->Tabx.Append(tx);
            texture->Tabx.Append(px[0]);
            texture->Taby.Append(ty);
            texture->Taby.Append(py[0]);
          }
        } else if (word == QLatin1String("LineTo")) {
          if (segment > 0) {
            if (polygonOpen) {
              // Only the end is added: the polygon already has the segment's start as its last
              // point.
              appendPoint(px[0], py[0]);
            } else if (k + 1 == n || tabCommand[k + 1] == QLatin1String("MoveTo")) {
              ObjectStyle s;
              s.width = width;
              s.lineColour = -1;
              s.lineHex = strokeText;
              s.lineOpacity = lineOpacity;
              d.Add_Line(tx, ty, px[0], py[0], s);
              finish();
              ++numSubPath;
              // The line has been finished here, so the count moves past it; otherwise the check
              // after the loop would send it to endPath a second time.
              startCount = d.Dim_Liste;
            } else {
              // A run of segments starts its polygon, also after a
              // rectangle element of the same path.
              startPolygon(tx, ty, width);
              appendPoint(px[0], py[0]);
            }
          }
        } else if (word == QLatin1String("Rectangle")) {
          // finish() sees only the last object, so a polygon interrupted by a rectangle must get
          // its bounds before the rectangle is added.
          Close_OpenPolygon();
          d.Add_Rect(tx, ty, px[0], py[0], style(width));
          polygonOpen = false;
        } else {
          auto curve = Objet_Dessin::Make<Objet_Bezier>();
          curve->mPtsX.clear();
          curve->mPtsY.clear();
          // Start and end are entered twice, with the two control points between them. Bezier2
          // uses the start as its first control point, Bezier1 the end as its second; Bezier3
          // brings both.
          const double xs[6] = {tx,
                                tx,
                                word == QLatin1String("Bezier2") ? tx : px[0],
                                word == QLatin1String("Bezier2") ? px[0] : px[1],
                                points == 3 ? px[2] : px[1],
                                points == 3 ? px[2] : px[1]};
          const double ys[6] = {ty,
                                ty,
                                word == QLatin1String("Bezier2") ? ty : py[0],
                                word == QLatin1String("Bezier2") ? py[0] : py[1],
                                points == 3 ? py[2] : py[1],
                                points == 3 ? py[2] : py[1]};
          for (int i = 0; i < 6; ++i) {
            curve->mPtsX.Append(xs[i]);
            curve->mPtsY.Append(ys[i]);
          }
          curve->CalculCubicBezier();
          const long last = curve->LPointsX.LastIndex();
          if (last >= 0) {
            if (!polygonOpen) startPolygon(curve->LPointsX[0], curve->LPointsY[0], width);
            // Point 0 is the curve's start, which the polygon already holds, either from
            // startPolygon or from the element before.
            for (long i = 1; i <= last; ++i) appendPoint(curve->LPointsX[i], curve->LPointsY[i]);
          }
        }
        // The current point: the command's own end, untransformed.
        if (word == QLatin1String("Rectangle")) {
          cx = v[0];
          cy = v[1];
        } else {
          // Kept untransformed because the next element puts it through the matrix again as its
          // start.
          cx = v[count - 2];
          cy = v[count - 1];
        }
      }
      if (pairs && texture) {
        texture->Min_Max();
        if (edit) {
          edit->Append(texture);
        } else {
          DocumentEdit e(d, DocumentEdit::NoUndo);
          e.Append(texture);
        }
      }
      // The last subpath has no MoveTo after it to finish it.
      if (d.Dim_Liste > startCount) finish();
      Close_OpenPolygon();
    }
  } catch (...) {
    Close_OpenPolygon();
    // Other exceptions go on to the caller, and the recorded path is then not cleared. After a
    // runtime failure, objects already added stay and the path is dropped below.
    if (!RuntimeFailure::IsRuntimeFailure(std::current_exception())) throw;
    // One report a page: a damaged path must not bring a dialog per path.
    if (pathFailures++ == 0) RuntimeFailure::Crash(std::current_exception(), "PDFParse:doPath");
  }
  // Event_ClosePath relies on empty lists here when it appends the clip outline and replays it.
  tabCommand.clear();
  tabValues.clear();
  fl_gbClosed = false;
}
