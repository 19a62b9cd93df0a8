// Shared by the arc tests: arcs by their numbers, a front drawing and the
// palettes the arc reads and writes, and a look at the crash log.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "app/Error_Crash.h"
#include "core/Attribut_Palette.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/TArrow.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Arc.h"
#include "platform/Services.h"
#include "support/ScriptedServices.h"
#include "ObjetDessin_TestSupport.h"

namespace ArcTest {

using BaseTest::InFixtureDrawing;

// An arc by centre, radii, start angle and sweep (degrees), box computed.
inline Ref<Objet_Arc> Arc(double cx, double cy, double rx, double ry, double A, double S) {
  Ref<Objet_Arc> a = Objet_Dessin::Make<Objet_Arc>();
  a->LPointsX = CheckedArray<double>{cx, rx, S};
  a->LPointsY = CheckedArray<double>{cy, A, ry};
  a->Min_Max();
  InFixtureDrawing(a);
  return a;
}

inline Ref<TArrow> Head(std::int64_t type, double l1, double l2, double angle, bool filled = false,
                        std::int64_t count = 1, double delta = 0) {
  Ref<TArrow> h = Ref<TArrow>::make();
  h->Type = type;
  h->Longueur1 = l1;
  h->Longueur2 = l2;
  h->Angle = angle;
  h->fl_rempli = filled;
  h->Nombre = count;
  h->Delta = delta;
  return h;
}

inline QString Log() {
  QFile f(Error_Crash::LogPath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

inline ScriptedServices& Ui() { return static_cast<ScriptedServices&>(Services::instance()); }

// A front drawing, the tool, attribute and edit palettes, the standard
// colours, and the geometry module's variables at rest.
class ArcFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::Init_Globals();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    drawing = WDessin::Make();
    drawing->display.Coef_Zoom = 1;
    Module1::Activ_FDessin = drawing.get();
    Module1::mTools_Palette = &tools;
    Module1::mAttribut_Palette = &attributes;
    Module1::mEdit_Palette = &edit;
    attributes.ArrowBegin = Ref<TArrow>::make();
    attributes.ArrowEnd = Ref<TArrow>::make();
    Module1::fl_AfficheAttributs = false;
    Module1::g_IsDarkMode = false;
    Ui().beeps = 0;
    Ui().modifiers = {};
    QFile::remove(Error_Crash::LogPath());
  }
  void TearDown() override {
    Module1::Activ_FDessin = nullptr;
    Module1::mTools_Palette = nullptr;
    Module1::mAttribut_Palette = nullptr;
    Module1::mEdit_Palette = nullptr;
  }

  Ref<WDessin> drawing;
  Tools_Palette tools;
  Attribut_Palette attributes;
  Edit_Palette edit;
};

}  // namespace ArcTest
