// A drawing for the drag and release tests: the front window, the factory
// constraint angles, no snapping, zoom 1 and the arrow tool, with helpers to
// set up what a press leaves and to drive press, drag and release.
#pragma once

#include <QtCore/QBuffer>

#include "DrawingFixture.h"
#include "fileformat/DocumentFile.h"
#include "geometry/Geometrie.h"
#include "objects/Objet_Dessin.h"
#include "objects/Undo_Data.h"
#include "support/DrawingTestAccess.h"

class DragTest : public DrawingTest {
 protected:
  // The drawing as its file would hold it: undo and redo compare these.
  QByteArray Saved() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DocumentFile::Write_Document(*d, buffer, false);
    return buffer.data();
  }
  void SetUp() override {
    DrawingTest::SetUp();
    attributes.Event_Opening();
    d = NewDrawing();
    Module1::Activ_FDessin = d.get();
    Module1::fl_AttirExt = Module1::fl_AttirCentre = Module1::fl_AttirGrille = false;
    Module1::fl_AttirInters = Module1::fl_AttirPerp = Module1::fl_AttirTang = false;
    Module1::Tab_ConstrainAngle = CheckedArray<double>{0, 45, 90, 135};
    Module1::fl_SelectOneTime = false;
    Module1::fl_ClicClic = false;
    Module1::fl_MouseDown = false;
    Module1::IDCursor = 0;
    Module1::Time0 = 0;  // the previous test's last click is no double click
    d->gesture.XP = d->gesture.YP = -1;
    Module1::MDx = Module1::MDy = 0;
    d->display.Coef_Zoom = 1;
    d->display.deltax = d->display.deltay = 0;
    tools.Set_Tool(Tool::Arrow);
  }

  void Tool(Tool::Id t) { tools.Set_Tool(t); }
  void Tool(std::int64_t n) { Tool(Tool::FromNumber(n)); }
  Ref<Objet_Dessin> Obj(std::int64_t i) const { return d->Liste_Objet[i]; }
  long Undos() const { return d->drawing.Array_UndoData.Count(); }

  // What a press leaves for the drags: the press point, a fresh bookkeeping
  // and one press counted.
  void Pressed(double x, double y) {
    d->gesture.XMDown = x;
    d->gesture.YMDown = y;
    d->gesture.XP = d->gesture.YP = -1;
    Module1::MDx = static_cast<std::int64_t>(x);
    Module1::MDy = static_cast<std::int64_t>(y);
    Module1::fl_MouseDown = true;
    d->gesture.MMouseDown += 1;
    d->gesture.Objet_Drag = 0;
    d->gesture.Fl_ObjetModif = false;
  }

  // Selects object i alone with handle 1 grabbed, as a drawing tool's
  // press leaves its new object.
  void Grab(std::int64_t i) {
    DrawingTestAccess::NbSelected(*d) = 1;
    DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0, i};
    Obj(i)->isSelected = true;
    Obj(i)->isModif = true;
    Obj(i)->x_modif = Obj(i)->y_modif = 1;
    d->gesture.Objet_Drag = i;
    d->gesture.Fl_Create = true;
  }

  void SelectAll() {
    DrawingTestAccess::NbSelected(*d) = DrawingTestAccess::Dim_Liste(*d);
    DrawingTestAccess::Liste_Selected(*d) = CheckedArray<std::int64_t>{0};
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) {
      DrawingTestAccess::Liste_Selected(*d).Append(i);
      Obj(i)->isSelected = true;
    }
  }

  void SetKeys(bool shift, bool option = false, bool control = false) {
    ui->modifiers = ::Keys::Modifiers{};
    ui->modifiers.shift = shift;
    ui->modifiers.option = option;
    ui->modifiers.control = control;
  }

  // A whole gesture through the canvas handlers, in canvas pixels.
  void Press(std::int64_t x, std::int64_t y) {
    ui->ticks += 100;  // never a double click by accident
    d->Canvas1_MouseDown(x, y);
  }
  void Drag(std::int64_t x, std::int64_t y) { d->DoMouseDrag(d->Pointer_At(x, y)); }
  void Release(std::int64_t x, std::int64_t y) { d->Canvas1_MouseUp(x, y); }
  void Gesture(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    Press(x0, y0);
    Drag((x0 + x1) / 2, (y0 + y1) / 2);
    Drag(x1, y1);
    Release(x1, y1);
  }

  Ref<WDessin> d;
};
