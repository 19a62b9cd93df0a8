/*
 * Fills the hatch and texture records and writes them as text, numbers passing through
 * Numbers::Str. Both hatch setters end in the six-value form, which replaces both families at
 * once. A texture collects segments through New_Line, and its two writers emit the same values in
 * the same order, so a change to one must be made in the other.
 */
#include "core/THachure.h"

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include "platform/Numbers.h"

void THachure::Affecte(double angle, double space1, double space2, bool crossed) {
  Guarded("THachure:Affecte1", [&] {
    // The sum is not wrapped: 120 crossed gives a second family at 210. Uncrossed, zeros overwrite
    // whatever second family was there.
    if (crossed)
      Affecte(angle, space1, space2, angle + 90, space1, space2);
    else
      Affecte(angle, space1, space2, 0, 0, 0);
  });
}

void THachure::Affecte(double angle1, double space1, double space2, double angle2, double space3,
                       double space4) {
  Guarded("THachure:Affecte2", [&] {
    Angle1 = angle1;
    Space1 = space1;
    Space2 = space2;
    Angle2 = angle2;
    Space3 = space3;
    Space4 = space4;
  });
}

QString THachure::Fichier_Texte() const {
  return Guarded("THachure:Fichier_Texte", QString(), [&] {
    return QStringList{Numbers::Str(Angle1), Numbers::Str(Space1), Numbers::Str(Space2),
                       Numbers::Str(Angle2), Numbers::Str(Space3), Numbers::Str(Space4)}
        .join('\t');
  });
}

TTexture::TTexture() { Constructor(); }

void TTexture::Constructor() {
  // Only the segments go; the two steps keep their values.
  Guarded("TTexture:TTexture", [&] { TabLines.clear(); });
}

void TTexture::New_Line(double x1, double y1, double x2, double y2) {
  Guarded("TTexture:New_Line", [&] { TabLines.Append(TLine(x1, y1, x2, y2)); });
}

void TTexture::Fichier_Texte(QTextStream& stream) const {
  Guarded("TTexture:Fichier_Texte", [&] {
    // An index, not a count: two segments write 1, then the steps, then eight coordinates.
    stream << TabLines.LastIndex() << '\n';
    stream << Numbers::Str(PasdeduplicationX) << '\n';
    stream << Numbers::Str(PasdeduplicationY) << '\n';
    for (const TLine& l : TabLines) {
      stream << Numbers::Str(l.Pt1X) << '\n' << Numbers::Str(l.Pt1Y) << '\n';
      stream << Numbers::Str(l.Pt2X) << '\n' << Numbers::Str(l.Pt2Y) << '\n';
    }
  });
}

QString TTexture::Fichier_Texte_OneLine() const {
  return Guarded("TTexture:Fichier_Texte_OneLine", QString(), [&] {
    QStringList f{QString::number(TabLines.LastIndex()), Numbers::Str(PasdeduplicationX),
                  Numbers::Str(PasdeduplicationY)};
    for (const TLine& l : TabLines)
      f << Numbers::Str(l.Pt1X) << Numbers::Str(l.Pt1Y) << Numbers::Str(l.Pt2X)
        << Numbers::Str(l.Pt2Y);
    return f.join('\t');
  });
}
