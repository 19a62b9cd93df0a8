// Shared by the line and box tests: objects made as the program makes them,
// the palettes and globals they read, and the scripted services' counters.
#pragma once

#include <gtest/gtest.h>

#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_RRect.h"
#include "objects/Objet_Rect.h"
#include "objects/OwnDrawing.h"
#include "support/DrawingTestAccess.h"
#include "support/ScriptedServices.h"
#include "ObjetDessin_TestSupport.h"

namespace BoxTest {

inline ScriptedServices& Scripted() {
  return dynamic_cast<ScriptedServices&>(Services::instance());
}

using BaseTest::InFixtureDrawing;

inline Ref<Objet_Line> Line(double x0, double y0, double x1, double y1) {
  Ref<Objet_Line> l = Objet_Dessin::Make<Objet_Line>(nullptr);
  l->LPointsX[0] = x0;
  l->LPointsY[0] = y0;
  l->LPointsX[1] = x1;
  l->LPointsY[1] = y1;
  l->Min_Max();
  InFixtureDrawing(l);
  return l;
}

// A box of kind T from two corners, turned by angle, with Min_Max run.
template <class T>
Ref<T> Box(double x0, double y0, double x1, double y1, double angle = 0) {
  Ref<T> b = Objet_Dessin::Make<T>(nullptr);
  b->LPointsX[0] = x0;
  b->LPointsY[0] = y0;
  b->LPointsX[1] = x1;
  b->LPointsY[1] = y1;
  b->angle = angle;
  b->Min_Max();
  InFixtureDrawing(b);
  return b;
}

// A front drawing, the palettes and the globals as a fresh start leaves
// them; every test of these objects derives from it.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Init_Globals();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    Module1::z_dim_handles = 6;
    Module1::g_IsDarkMode = false;
    Module1::fl_Edit_Center = false;
    Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
    Module1::mEdit_Palette = &edit;
    attributes.Event_Opening();
    Module1::mAttribut_Palette = &attributes;
    Module1::mTools_Palette = &tools;
    doc = Ref<WDessin>(std::make_shared<WDessin>());
    doc->display.Coef_Zoom = 1;
    doc->file.w_Data_Prefs = Ref<Data_Prefs>::make();
    doc->file.w_Data_Prefs->frac_Denominator = 64;
    doc->file.w_Data_Prefs->unite_Angle = 2;
    Module1::Activ_FDessin = doc.get();
    Scripted().beeps = 0;
    Scripted().modifiers = Keys::Modifiers();
  }
  void TearDown() override {
    Module1::mEdit_Palette = nullptr;
    Module1::mAttribut_Palette = nullptr;
    Module1::mTools_Palette = nullptr;
    Module1::Activ_FDessin = nullptr;
    Module1::fl_Edit_Center = false;
    Module1::z_dim_handles = 0;
    Scripted().modifiers = Keys::Modifiers();
  }

  // Makes obj the first selected object of the front drawing.
  void SelectFirst(const Ref<Objet_Dessin>& obj) {
    DrawingTestAccess::Liste_Objet(*doc) =
        CheckedArray<Ref<Objet_Dessin>>{Ref<Objet_Dessin>(), obj};
    DrawingTestAccess::Liste_Selected(*doc) = CheckedArray<std::int64_t>{0, 1};
    DrawingTestAccess::NbSelected(*doc) = 1;
  }

  Edit_Palette edit;
  Attribut_Palette attributes;
  Tools_Palette tools;
  Ref<WDessin> doc;
};

}  // namespace BoxTest
