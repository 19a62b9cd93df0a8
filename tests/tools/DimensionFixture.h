// A drawing for the dimension tools, driven by press, drag and release on
// its canvas: pixels (unit -1) at scale 1, values with no decimals and no
// unit, extension lines 5 past the dimension line and 15 towards the
// object, one layer, no snapping. The view is scrolled by 100 units, so
// that the points the tests name are drawing points and never reach the
// canvas's edges; the user's own arrow heads wait in the palette.
#pragma once

#include <QtCore/QBuffer>
#include <vector>

#include "core/CursorId.h"
#include "core/Data_Cote.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "document/Drag_Fixture.h"
#include "fileformat/DocumentFile.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_String.h"

class DimensionTest : public DragTest {
 protected:
  static constexpr double kScroll = 100;

  void SetUp() override {
    DragTest::SetUp();
    ui->modifiers = ::Keys::Modifiers{};
    Data_Cote& c = *d->file.w_Data_Cote;
    c.Cote_Unite = -1;
    c.Cote_Nb_virgule = 0;
    c.Cote_Flag_nozero = false;
    c.Cote_AfficheU = false;
    c.Cote_L1 = 5;
    c.Cote_L2 = 15;
    c.Cote_L3 = 0;
    c.Cote_L2Fixed = true;
    c.Cote_L4 = 20;
    c.Cote_TextSize = 10;
    c.Cote_TextFont = "DejaVu Sans";
    c.Cote_Text_Pos = 0;
    c.Cote_Tolerance = 0;
    c.Cote_Flag_Tournetexte = true;
    c.Angle_Nb_virgule = 0;
    c.Angle_Unite = 2;
    c.Angle_AfficheU = true;
    c.Cote_Fleche->Affecte(1, 2, 0.0);
    Scale(1);
    d->file.w_Data_Prefs->fl_Grid_Isometric = false;
    d->display.deltax = d->display.deltay = kScroll;
    // The user's own heads, different from the dimension's.
    attributes.ArrowBegin->Affecte(3, 9, 40.0);
    attributes.ArrowEnd->Affecte(2, 7, 25.0);
    d->drawing.Array_UndoData.Append(d->Enregistre_Undo(true));
  }

  // The palette's two heads, to compare before and after a step.
  struct Heads {
    std::int64_t beginType, endType;
    double beginLength, endLength;
    bool operator==(const Heads&) const = default;
  };
  Heads PaletteHeads() const {
    return {attributes.ArrowBegin->Type, attributes.ArrowEnd->Type,
            attributes.ArrowBegin->Longueur1, attributes.ArrowEnd->Longueur1};
  }

  // The user's own heads, set up above.
  bool UserHeads() const { return PaletteHeads() == Heads{3, 2, 9, 7}; }

  // The drawing's scale, which its layer keeps too.
  void Scale(double s) {
    d->file.w_Data_Prefs->echelle = s;
    for (const Ref<Layer>& l : d->drawing.Tab_Layers) l->Scale = s;
  }

  // The canvas pixel of a drawing point.
  static std::int64_t P(double v) { return static_cast<std::int64_t>(v + kScroll); }

  // Chooses the tool as the palette does, with the tool's cursor.
  void Use(Tool::Id tool) { tools.DoSelectTools(tool); }

  // The press, drag and release of a base line between two drawing points.
  void Base(double x0, double y0, double x1, double y1) { Gesture(P(x0), P(y0), P(x1), P(y1)); }
  // The pointer moving to a drawing point with the button up.
  void Hover(double x, double y) {
    d->Canvas1_MouseMove(P(x) + 3, P(y) + 3);
    d->Canvas1_MouseMove(P(x), P(y));
  }
  // The placing press, after the pointer came there; it takes no release.
  // The palette's heads are as they were before it, unless the dimension
  // lends none (an angular one shows its text's, which has none).
  void Place(double x, double y, bool headsKept = true) {
    Hover(x, y);
    const Heads before = PaletteHeads();
    ui->ticks += 100;  // never a double click by accident
    EXPECT_FALSE(d->Canvas1_MouseDown(P(x), P(y)));
    if (headsKept) {
      EXPECT_TRUE(PaletteHeads() == before);
    }
  }
  void Escape() { d->KeyPressed(QString(QChar(27))); }

  QByteArray Saved() const {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    DocumentFile::Write_Document(*d, out, false);
    return out.data();
  }
  bool Crashed() const {
    for (const QString& m : ui->messages)
      if (m.startsWith("Crash!")) return true;
    return false;
  }
  // Undo gives back the document before the step, redo the one after it.
  void UndoRedo(const QByteArray& before, const QByteArray& after) {
    d->Lit_Undo();
    EXPECT_EQ(Saved(), before);
    d->Lit_Redo();
    EXPECT_EQ(Saved(), after);
  }

  // The objects from index first on.
  std::vector<Ref<Objet_Dessin>> From(std::int64_t first) const {
    std::vector<Ref<Objet_Dessin>> v;
    for (std::int64_t i = first; i <= d->Dim_Liste; ++i) v.push_back(d->Liste_Objet[i]);
    return v;
  }
  static QString TextOf(const Ref<Objet_Dessin>& o) {
    const Ref<Objet_String> t = o.as<Objet_String>();
    return t ? t->Texte : QString("(not a text)");
  }
  struct Ends {
    double x1, y1, x2, y2;
  };
  static Ends EndsOf(const Ref<Objet_Dessin>& o) {
    return {o->LPointsX[0], o->LPointsY[0], o->LPointsX[1], o->LPointsY[1]};
  }
  static bool HeadAt(const Ref<Objet_Dessin>& o, bool start) {
    const Ref<Objet_Line> l = o.as<Objet_Line>();
    const Ref<TArrow>& h = start ? l->FlecheD : l->FlecheF;
    return h && h->Type == 1;
  }
  // Whether every object from first on is selected and in one new group.
  bool OneGroup(std::int64_t first) const {
    if (d->NbSelected != d->Dim_Liste - first + 1) return false;
    const Ref<Objet_Dessin>& a = d->Liste_Objet[first];
    if (!a->isGrouped || a->Num_Group.empty()) return false;
    const std::int64_t g = a->Num_Group[a->Num_Group.LastIndex()];
    for (std::int64_t i = first; i <= d->Dim_Liste; ++i) {
      const Objet_Dessin& o = *d->Liste_Objet[i];
      if (!o.isSelected || !o.isGrouped || o.Num_Group[o.Num_Group.LastIndex()] != g) return false;
    }
    return true;
  }
};

#define EXPECT_ENDS(o, X1, Y1, X2, Y2) \
  do {                                 \
    const auto e_ = EndsOf(o);         \
    EXPECT_NEAR(e_.x1, X1, 1e-9);      \
    EXPECT_NEAR(e_.y1, Y1, 1e-9);      \
    EXPECT_NEAR(e_.x2, X2, 1e-9);      \
    EXPECT_NEAR(e_.y2, Y2, 1e-9);      \
  } while (0)
