// The eight factory composed-line models. Each model owns its objects and
// each dashed or arrow-headed object its own pattern or head: nothing is
// shared with another model or with the style tables.
#include <vector>

#include "core/FactoryDefaults.h"
#include "core/Module1.h"
#include "objects/Objet_ComposedLine.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Rect.h"
#include "objects/Objet_String.h"

namespace FactoryDefaults {

namespace {

// Placement options of a model object along the line.
constexpr std::int64_t kStretched = 1;
constexpr std::int64_t kRepeated = 2;
constexpr std::int64_t kFitted = 3;

// Points 0 and 1 of a new object.
template <class T>
Ref<T> ModelObject(double x1, double y1, double x2, double y2) {
  Ref<T> o = Objet_Dessin::Make<T>();
  o->LPointsX[0] = x1;
  o->LPointsY[0] = y1;
  o->LPointsX[1] = x2;
  o->LPointsY[1] = y2;
  return o;
}

void Dashed(Objet_Dessin& o, std::initializer_list<double> values) {
  o.SPointille = Ref<TPointille>::make();
  o.isPointille = true;
  o.SPointille->Affecte(values);
}

// Measures the object and appends it with its option. A label keeps the
// box the model gives it: the text's own Min_Max would fit the box's bottom
// edge to the line height of whatever font stands in for its font here, and
// the model's extent across the line would follow that font.
void AddToModel(Objet_ComposedLine& model, const Ref<Objet_Dessin>& o, std::int64_t option) {
  if (const Ref<Objet_String> text = o.as<Objet_String>())
    text->Objet_4Poignees::Min_Max();
  else
    o->Min_Max();
  model.listObjects.Append(o);
  model.optionObjects.Append(option);
}

void AppendModel(const Ref<Objet_ComposedLine>& model, double baseLength) {
  model->baseLength = baseLength;
  Module1::Tab_ComposedLines.Append(model);
}

// A dashed line 115 long and the centred label "ABC", every 150 units.
void DashedLineWithLabel() {
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  auto line = ModelObject<Objet_Line>(0, 0, 115, 0);
  line->Ep_Trait = 2;
  Dashed(*line, {10, 10});
  AddToModel(*model, line, kRepeated);

  auto text = ModelObject<Objet_String>(115, -5, 150, 9);
  text->Texte = "ABC";
  text->mFont = "Helvetica";
  text->Ep_Trait = 12;
  text->Option2 = 1;
  text->mRTFData =
      R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil Helvetica;}}{\colortbl\red0\green0\blue0;}\uc0 \qc\f0\fs24 ABC})";
  AddToModel(*model, text, kRepeated);
  AppendModel(model, 150);
}

// A zigzag arrow 100 long, all three lines with the one option.
void ZigzagArrow(std::int64_t option) {
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  AddToModel(*model, ModelObject<Objet_Line>(0, 0, 50, -5), option);
  AddToModel(*model, ModelObject<Objet_Line>(50, -5, 50, 5), option);
  auto last = ModelObject<Objet_Line>(50, 5, 100, 0);
  last->FlecheF = Ref<TArrow>::make();
  last->FlecheF->Affecte(2, 8, 25);
  AddToModel(*model, last, option);
  AppendModel(model, 100);
}

// A dash-dot line over the whole length with a filled triangle pointing
// along it, its middle at half the model length.
void DashDotLineWithHead(std::int64_t headOption) {
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  auto line = ModelObject<Objet_Line>(0, 0, 150, 0);
  line->Ep_Trait = 0.25;
  Dashed(*line, {40, 10, 1, 10});
  AddToModel(*model, line, kStretched);

  auto head = ModelObject<Objet_Polygon>(84, 0, 66, -6);
  head->LPointsX.Append(66);
  head->LPointsY.Append(6);
  head->LPointsX.Append(84);
  head->LPointsY.Append(0);
  head->Ep_Trait = 0.25;
  head->CFond = 7;
  head->isRempli = true;
  AddToModel(*model, head, headOption);
  AppendModel(model, 150);
}

// A line with a red circle on one side and a blue square on the other,
// both every 100 units.
void LineWithCirclesAndSquares() {
  auto model = Objet_Dessin::Make<Objet_ComposedLine>();
  auto line = ModelObject<Objet_Line>(0, 0, 100, 0);
  line->Ep_Trait = 0.25;
  AddToModel(*model, line, kStretched);

  auto circle = ModelObject<Objet_Oval>(20, 2, 30, 12);
  circle->Ep_Trait = 0.25;
  circle->CLine = 1;
  circle->CFond = 1;
  circle->isRempli = true;
  AddToModel(*model, circle, kRepeated);

  auto square = ModelObject<Objet_Rect>(70, -12, 80, -2);
  square->Ep_Trait = 0.25;
  square->CLine = 5;
  square->CFond = 5;
  square->isRempli = true;
  AddToModel(*model, square, kRepeated);
  AppendModel(model, 100);
}

}  // namespace

void Init_ComposedLines() {
  DashedLineWithLabel();
  ZigzagArrow(kStretched);
  ZigzagArrow(kRepeated);
  ZigzagArrow(kFitted);
  DashDotLineWithHead(kStretched);
  DashDotLineWithHead(kRepeated);
  DashDotLineWithHead(kFitted);
  LineWithCirclesAndSquares();
}

}  // namespace FactoryDefaults
