// One object of every kind whose record is held in tests/fixtures/records,
// built field by field.
#pragma once

#include <utility>
#include <vector>

#include "RecordTestSupport.h"
#include "core/THachure.h"
#include "objects/Objet_Arc.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_Spline.h"
#include "objects/Objet_String.h"
#include "objects/Objet_Texture.h"

namespace RecordTest {

inline void SetCorners(Objet_Dessin& o, double x0, double y0, double x1, double y1) {
  o.LPointsX = CheckedArray<double>{x0, x1};
  o.LPointsY = CheckedArray<double>{y0, y1};
}

// A line from (0, 0) to (10, 5) with every attribute as a new line has it.
inline Ref<Objet_Line> FixtureLine() {
  Ref<Objet_Line> o = Objet_Dessin::Make<Objet_Line>();
  SetCorners(*o, 0, 0, 10, 5);
  return o;
}

inline Ref<Objet_Rect> FixtureRect() {
  Ref<Objet_Rect> o = Objet_Dessin::Make<Objet_Rect>();
  SetCorners(*o, -2.5, 1, 10, 20.25);
  o->Ep_Trait = 0.5;
  o->angle = 30;
  o->Ech_Obj = 50;
  o->CLine = 1;
  o->TrLine = 80;
  o->CFond = 3;
  o->TrFond = 50;
  o->isRempli = true;
  o->Num_Layer = 2;
  return o;
}

// A circle with a custom red outline, dashed 5-3, locked.
inline Ref<Objet_Oval> FixtureOval() {
  Ref<Objet_Oval> o = Objet_Dessin::Make<Objet_Oval>();
  SetCorners(*o, 0, 0, 4, 4);
  o->CLine = -1;
  o->hexColorLine = "&h00FF0000";
  o->isPointille = true;
  o->SPointille = Pattern({5, 3});
  o->isLocked = true;
  o->Num_Layer = 1;
  return o;
}

// Turned, hatched but not filled, grouped in groups 3 and 7.
inline Ref<Objet_RRect> FixtureRRect() {
  Ref<Objet_RRect> o = Objet_Dessin::Make<Objet_RRect>();
  SetCorners(*o, 0, 0, 20, 10);
  o->Ep_Trait = 2;
  o->angle = -15;
  o->CFond = 0;
  o->Affecte_Hatch(45, 2, 0, 135, 2, 0, 0.35);
  o->Diam1 = 4;
  o->Diam2 = 2.5;
  o->isGrouped = true;
  o->Num_Group = CheckedArray<std::int64_t>{3, 7};
  return o;
}

// Filled with a one-segment texture, a start head only.
inline Ref<Objet_Arc> FixtureArc() {
  Ref<Objet_Arc> o = Objet_Dessin::Make<Objet_Arc>();
  o->LPointsX = CheckedArray<double>{10, 4, 90};
  o->LPointsY = CheckedArray<double>{-5, 30, 2};
  o->Ep_Trait = 0.75;
  o->CLine = 5;
  o->CFond = 9;
  o->isRempli = true;
  Ref<TTexture> t = Ref<TTexture>::make();
  t->PasdeduplicationX = 2;
  t->PasdeduplicationY = 3;
  t->New_Line(0, 0, 1, 1);
  o->Affecte_Texture(t, 1.5, 0.25);
  o->FlecheD = Head(2, 3, 2, 30);
  o->Num_Layer = 4;
  return o;
}

// A filled triangle, dashed with six values, a filled end head of kind 7.
inline Ref<Objet_Polygon> FixturePolygon() {
  Ref<Objet_Polygon> o = Objet_Dessin::Make<Objet_Polygon>();
  o->LPointsX = CheckedArray<double>{0, 10, 5};
  o->LPointsY = CheckedArray<double>{0, 0, 8.5};
  o->Ep_Trait = 0.25;
  o->Ech_Obj = 100;
  o->CFond = 0;
  o->TrFond = 60;
  o->isRempli = true;
  o->isPointille = true;
  o->SPointille = Pattern({4, 2, 1, 2, 1, 2});
  o->FlecheF = Head(7, 5, 5, 20, true, 2, 1.5);
  o->Num_Layer = 3;
  return o;
}

// Four defining points (its computed curve is not written), a dash pattern
// of three values, which is not usable.
inline Ref<Objet_Spline> FixtureSpline() {
  Ref<Objet_Spline> o = Objet_Dessin::Make<Objet_Spline>();
  o->LPointsX = CheckedArray<double>{0, 10, 20, 30};
  o->LPointsY = CheckedArray<double>{0, 10, 0, 10};
  o->CalculSpline();
  o->isPointille = true;
  o->SPointille = Pattern({4, 2, 1});
  return o;
}

// Two anchors (six control points) with custom line and fill colours,
// grouped without group numbers.
inline Ref<Objet_Bezier> FixtureBezier() {
  Ref<Objet_Bezier> o = Objet_Dessin::Make<Objet_Bezier>();
  o->mPtsX = CheckedArray<double>{-1, 0, 1, 9, 10, 11};
  o->mPtsY = CheckedArray<double>{0, 0, 0, 10, 10, 10};
  o->CalculCubicBezier();
  o->Ep_Trait = 2;
  o->CLine = -1;
  o->hexColorLine = "&h00FE0102";
  o->CFond = -1;
  o->TrFond = 40;
  o->hexColorBack = "&h00FFFF00";
  o->isGrouped = true;
  return o;
}

// Styled text whose RTF and plain text break lines with LF, CR LF and CR,
// and a font name with a stray line break; grouped and locked.
inline Ref<Objet_String> FixtureText() {
  Ref<Objet_String> o = Objet_Dessin::Make<Objet_String>();
  SetCorners(*o, 0, 0, 40, -10);
  o->Ep_Trait = 12;
  o->mRTFData = "{\\rtf1\\fs24 A\\par\nB\\par\r\nC\\par\r}";
  o->Texte = "Hello\r\nWorld\rAgain";
  o->mFont = "Helvetica\r\n";
  o->Option1 = 2;
  o->Option2 = 1;
  o->CFond = 1;
  o->isRempli = true;
  o->angle = 15;
  o->isGrouped = true;
  o->isLocked = true;
  o->Num_Group = CheckedArray<std::int64_t>{5};
  o->Num_Layer = 6;
  return o;
}

inline Ref<Objet_Picture> FixturePicture() {
  Ref<Objet_Picture> o = Objet_Dessin::Make<Objet_Picture>();
  SetCorners(*o, 0, 0, 30, 20);
  o->angle = 90;
  o->Ech_Obj = 2;
  o->TrLine = 75;
  o->Texte = "/tmp/pictures/plan.png";
  return o;
}

// Two strokes at negative coordinates.
inline Ref<Objet_Texture> FixtureTexture() {
  Ref<Objet_Texture> o = Objet_Dessin::Make<Objet_Texture>();
  o->Tabx = CheckedArray<double>{-50, -40, -60, -55};
  o->Taby = CheckedArray<double>{-50, -45, -30, -32};
  o->Ep_Trait = 0.25;
  o->Ech_Obj = 20;
  o->Num_Layer = 1;
  o->Min_Max();
  return o;
}

// Every kind with its fixture's name.
inline std::vector<std::pair<QString, Ref<Objet_Dessin>>> FixtureObjects() {
  return {{"line.rec", FixtureLine()},      {"rect.rec", FixtureRect()},
          {"oval.rec", FixtureOval()},      {"rrect.rec", FixtureRRect()},
          {"arc.rec", FixtureArc()},        {"polygon.rec", FixturePolygon()},
          {"spline.rec", FixtureSpline()},  {"bezier.rec", FixtureBezier()},
          {"text.rec", FixtureText()},      {"picture.rec", FixturePicture()},
          {"texture.rec", FixtureTexture()}};
}

}  // namespace RecordTest
