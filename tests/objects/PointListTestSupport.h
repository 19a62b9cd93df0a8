// Shared by the point-list object tests: object makers, a front drawing
// window, the palettes and scripted services, reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <cmath>
#include <initializer_list>

#include "app/Error_Crash.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Bezier.h"
#include "objects/Objet_Polygon.h"
#include "objects/Objet_Spline.h"
#include "ObjetDessin_TestSupport.h"
#include "support/ScriptedServices.h"

namespace PolyTest {

inline CheckedArray<double> Arr(std::initializer_list<double> v) { return CheckedArray<double>(v); }

using BaseTest::InFixtureDrawing;

// An object of kind T with the given points and its bounds computed.
template <class T>
Ref<T> With(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  Ref<T> o = Objet_Dessin::Make<T>(nullptr);
  o->LPointsX = CheckedArray<double>(xs);
  o->LPointsY = CheckedArray<double>(ys);
  o->Min_Max();
  InFixtureDrawing(o);
  return o;
}

// A Bezier curve with the given control points, sampled, bounds computed.
inline Ref<Objet_Bezier> Bezier(std::initializer_list<double> xs,
                                std::initializer_list<double> ys) {
  Ref<Objet_Bezier> b = Objet_Dessin::Make<Objet_Bezier>(nullptr);
  b->mPtsX = CheckedArray<double>(xs);
  b->mPtsY = CheckedArray<double>(ys);
  b->CalculCubicBezier();
  b->Min_Max();
  InFixtureDrawing(b);
  return b;
}

inline Ref<TArrow> Arrow(std::int64_t type, double l1, double l2, double delta = 0) {
  Ref<TArrow> a = Ref<TArrow>::make();
  a->Type = type;
  a->Longueur1 = l1;
  a->Longueur2 = l2;
  a->Angle = 30;
  a->Nombre = 1;
  a->Delta = delta;
  return a;
}

inline QString Log() {
  QFile f(Error_Crash::LogPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}
using BaseTest::Reported;

// Every point of the lists is a number.
inline bool AllFinite(DoubleView v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

class PointListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Init_Globals();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    window = Ref<WDessin>::make();
    window->display.Coef_Zoom = 1;
    window->file.w_Data_Prefs = Ref<Data_Prefs>::make();
    window->file.w_Data_Prefs->frac_Denominator = 64;
    window->file.w_Data_Prefs->unite_Angle = 2;
    Module1::Activ_FDessin = window.get();
    Module1::mEdit_Palette = &edit;
    Module1::mAttribut_Palette = &attributes;
    Module1::mTools_Palette = &tools;
    Module1::z_dim_handles = 7;
    Module1::z_dim_handles_2 = 3;
    Module1::g_IsDarkMode = false;
    Module1::fl_MouseDown = false;
    Module1::fl_AfficheAttributs = false;
    Module1::Tab_ConstrainAngle.clear();
    QFile::remove(Error_Crash::LogPath());
  }

  void TearDown() override {
    Module1::Activ_FDessin = nullptr;
    Module1::mEdit_Palette = nullptr;
    Module1::mAttribut_Palette = nullptr;
    Module1::mTools_Palette = nullptr;
    Module1::fl_MouseDown = false;
    Module1::Tab_ConstrainAngle.clear();
  }

  // The press handler's state: a button is down in the canvas.
  void Press(bool optionHeld) {
    Module1::fl_MouseDown = true;
    ui->modifiers.option = optionHeld;
  }

  ScopedServices ui;
  Ref<WDessin> window;
  Edit_Palette edit;
  Attribut_Palette attributes;
  Tools_Palette tools;
};

}  // namespace PolyTest
