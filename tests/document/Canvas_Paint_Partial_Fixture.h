// The fixture of the tests of the cached picture after a small change: a
// drawing of overlapping objects of several kinds, and the checks that a
// partial redraw gives the pixels of a whole rebuild.
#pragma once

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

#include "Drag_Fixture.h"
#include "core/Edit_Palette.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "document/CanvasRenderer.h"
#include "document/DialogMove.h"
#include "document/DialogPrefCotes.h"
#include "document/DocumentEdit.h"
#include "document/DrawingTool.h"
#include "document/Pallet_Library.h"
#include "document/TextFontCommands.h"
#include "objects/Module1_Duplicate.h"
#include "objects/Objet_Line.h"
#include "objects/Objet_Oval.h"
#include "objects/Objet_Picture.h"
#include "objects/Objet_Rect.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/ScaledPictures.h"
#include "platform/WorkThreads.h"
#include "support/Building.h"
#include "support/DialogHand.h"
#include "support/DrawingTestAccess.h"
#include "support/TestSupport.h"
#include "tools/Conversion.h"
#include "tools/DimensionSupport.h"
#include "tools/Hatches.h"

class CanvasPaintPartial : public DragTest {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    if (Module1::mColors.empty()) Module1::SetPalStandart();
    ASSERT_TRUE(Module1::fl_AntiAliasing);
    // Overlapping objects of several kinds, colours and widths, some filled
    // and half transparent, some lines half transparent (held back and drawn
    // in batches on a whole rebuild), so that a redrawn area cuts through
    // neighbours.
    for (int i = 0; i < 60; ++i) {
      const double x = 20 + (i * 53) % 500, y = 20 + (i * 31) % 380;
      const double w = 30 + (i * 7) % 60, h = 20 + (i * 11) % 50;
      const std::int64_t colour = 7 + i % 9;
      switch (i % 4) {
        case 0:
          TestSupport::Building(*d)->Add_Line(x, y, x + w, y + h,
                                              ObjectStyle{.width = static_cast<double>(1 + i % 3),
                                                          .lineColour = colour,
                                                          .lineOpacity = i % 8 == 0 ? 100 : 45});
          break;
        case 1:
          TestSupport::Building(*d)->Add_Rect(x, y, x + w, y + h,
                                              ObjectStyle{.width = 2,
                                                          .lineColour = colour,
                                                          .fillColour = 12,
                                                          .filled = i % 2 == 0,
                                                          .fillOpacity = 50});
          break;
        case 2:
          TestSupport::Building(*d)->Add_Oval(x, y, x + w, y + h,
                                              ObjectStyle{.width = 1.5,
                                                          .lineColour = colour,
                                                          .fillColour = 14,
                                                          .filled = true,
                                                          .fillOpacity = 60});
          break;
        default:
          TestSupport::Building(*d)->Add_Polygon(
              x, y, ObjectStyle{.width = 3, .lineColour = colour, .lineOpacity = 70});
          d->Add_PointToPolygon(x + w, y + 5);
          d->Add_PointToPolygon(x + w / 2, y + h);
          break;
      }
    }
    // The oval the table moves is hatched: its strokes are built when first
    // drawn, and rebuilt where it goes.
    Obj(11)->Affecte_Hatch(45, 4, 0, 0, 0, 0, 0.25);
    Obj(11)->Min_Max();
    // A rectangle with thick hatch lines, whose caps reach past its outline.
    Obj(10)->Affecte_Hatch(30, 5, 0, 0, 0, 0, 14);
    Obj(10)->Min_Max();
    DrawingTestAccess::first_object(*d->drawing.Tab_Layers[0]) = 1;
    DrawingTestAccess::nombre_object(*d->drawing.Tab_Layers[0]) = d->Dim_Liste;
    DrawingTestAccess::NbSelected(*d) = 0;
    DrawingTestAccess::Liste_Selected(*d).Redim(0);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->isSelected = false;
    d->Reset_UndoData();
    r = std::make_unique<CanvasRenderer>(*d);
    Paint();
  }

  void Paint() {
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    r->Canvas1_Paint(canvas.graphics());
  }

  // Paints after a change; answers whether only areas were redrawn, and
  // checks the picture against a whole rebuild of the same state.
  bool PaintAndCompare() {
    const std::int64_t partials = r->WPict_Partials, rebuilds = r->WPict_Rebuilds;
    Paint();
    const bool partial = r->WPict_Partials == partials + 1 && r->WPict_Rebuilds == rebuilds;
    const QImage after = r->WPict->image().copy();
    r->WP_Coef_Zoom = -1;
    Paint();
    const QImage whole = r->WPict->image();
    EXPECT_EQ(after.size(), whole.size());
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (after.pixel(x, y) != whole.pixel(x, y)) {
          if (++differ <= 3) ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    EXPECT_EQ(differ, 0);
    return partial;
  }

  void RunSmallChanges();

  // The next prompt answered with these texts (a radio button's name with
  // an empty text is switched on), then OK.
  void Answer(std::vector<std::pair<const char*, QString>> fields) {
    ui->onModal = [fields](QDialog& box) {
      for (const auto& [name, text] : fields) {
        if (auto* field = box.findChild<QLineEdit*>(name)) field->setText(text);
        if (auto* radio = box.findChild<QRadioButton*>(name)) radio->setChecked(true);
      }
      box.findChild<QPushButton*>("PushButton1")->click();
    };
  }

  // Paints as the canvas does, then checks the picture against a whole
  // rebuild made by a second renderer, so that this one's record goes on as
  // the paints left it; answers whether the paint rebuilt the whole picture.
  bool PaintRebuiltWhole() {
    const std::int64_t rebuilds = r->WPict_Rebuilds;
    Paint();
    CanvasRenderer whole(*d);
    whole.WP_Coef_Zoom = -1;
    Picture canvas(d->view().CanvasWidth(), d->view().CanvasHeight());
    whole.Canvas1_Paint(canvas.graphics());
    const QImage& a = r->WPict->image();
    const QImage& b = whole.WPict->image();
    EXPECT_EQ(a.size(), b.size());
    int differ = 0;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y) && ++differ <= 3)
          ADD_FAILURE() << "pixel " << x << ", " << y;
    EXPECT_EQ(differ, 0);
    return r->WPict_Rebuilds != rebuilds;
  }

  // Spreads the objects over three layers, the active one given.
  void ThreeLayers(std::int64_t active) {
    d->New_Layer(false, true);
    d->New_Layer(false, true);
    for (std::int64_t i = 1; i <= d->Dim_Liste; ++i) Obj(i)->Num_Layer = i % 3;
    d->Ordonne_Liste();
    d->drawing.Actif_Layer = active;
    d->Reset_UndoData();
    r->WP_Coef_Zoom = -1;
    Paint();
  }

  std::unique_ptr<CanvasRenderer> r;

  // The canvas pixel of a drawing point.
  std::int64_t Px(double v, double delta) const {
    return static_cast<std::int64_t>((v + delta) * d->display.Coef_Zoom);
  }

  // Objects added and placed in their layer's run, then painted.
  void AddPlaced(const std::function<void()>& add) {
    const std::int64_t first = d->Dim_Liste + 1;
    add();
    d->Hierarchise_Objets(first);
    PaintAndCompare();
  }
  // The tool chosen on the palette, and pressed at the first drawing point,
  // dragged through the others and released at the last; then the arrow.
  void ToolGesture(Tool::Id tool, const std::vector<std::pair<double, double>>& points) {
    tools.DoSelectTools(tool);
    ASSERT_EQ(tools.Tool_Selected, tool);
    auto px = [&](const std::pair<double, double>& p) {
      return std::pair<std::int64_t, std::int64_t>{
          std::lround((p.first + d->display.deltax) * d->display.Coef_Zoom),
          std::lround((p.second + d->display.deltay) * d->display.Coef_Zoom)};
    };
    const auto [x0, y0] = px(points.front());
    Press(x0, y0);
    for (std::size_t k = 1; k < points.size(); ++k) {
      const auto [x, y] = px(points[k]);
      Drag(x, y);
    }
    const auto [x1, y1] = px(points.back());
    Release(x1, y1);
    tools.DoSelectTools(Tool::Arrow);
  }
};
