/*
 * Keeps the one-line layers strip in step with the front drawing and trades places with the full
 * layers window when the pointer enters it. UpdateData copies the active layer's values into the
 * controls, and the window repaints from those copies. The strip's place is kept in Module1's
 * DLayers_X and DLayers_Y, read on opening and written when it moves or is deactivated.
 */
#include "document/LittleDialogLayers.h"

#include <QtGui/QAction>

#include "core/Module1.h"
#include "core/Module1_Colors.h"
#include "core/Tools_Palette.h"
#include "document/DialogLayers.h"
#include "document/DocumentHost.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

LittleDialogLayers::~LittleDialogLayers() {
  if (view_) view_->StateGone();
}

void LittleDialogLayers::CreateControls() {
  CheckBox1 = {};
  CheckBox1.Value = true;
  CheckBox2 = {};
  CheckBox3 = {};
  Label1 = {};
  Label1.Text = "Layer0";
  Label2 = {};
  Label2.Text = "1/";
  Label3 = {};
  Label3.Text = "100";
  Label4 = {};
  Label4.Text = "100";
  Canvas1 = {};
  Canvas1.Enabled = false;
  CColor = 0;
  hexColor.clear();
  controls_ = true;
  view().Refresh();
}

void LittleDialogLayers::UpdateData() {
  WDessin* d = Module1::Activ_FDessin;
  if (!d) {
    EffaceData();
    return;
  }
  const Layer& l = *d->drawing.Tab_Layers[d->drawing.Actif_Layer];
  Label1.Text = l.NameLayer;
  Label3.Text = Numbers::ShowLocal(l.Scale);
  // CheckBox2 shows the layer's print flag only when Fl_Plan is off; otherwise it is simply
  // ticked, and the swatch, CheckBox3 and the opacity come into use.
  if (!d->drawing.Fl_Plan) {
    Canvas1.Visible = false;
    CheckBox2.Value = l.Fl_AImprimer;
    CheckBox3.Visible = false;
  } else {
    // Set before the canvas is invalidated, because Canvas1_Paint takes its colour from these two
    // copies and not from the layer.
    CColor = l.Couleur;
    hexColor = l.hexCouleur;
    Canvas1.Visible = true;
    Canvas1.Invalidate();
    CheckBox2.Value = true;
    CheckBox3.Visible = true;
    CheckBox3.Value = l.Fl_Color;
    Label4.Text = QString::number(l.Trans);
  }
  view().Refresh();
}

void LittleDialogLayers::EffaceData() {
  // UpdateData can come here with no drawing before CreateControls has run; there is nothing to
  // clear then.
  if (!controls_) return;
  Label1.Text.clear();
  Label3.Text.clear();
  Label4.Text.clear();
  Canvas1.Visible = false;
  CheckBox2.Value = false;
  CheckBox3.Value = false;
  view().Refresh();
}

QColor LittleDialogLayers::PlainColor(std::int64_t index, const QString& hex) {
  return Module1::PlainColor(index, hex);
}

void LittleDialogLayers::Canvas1_Paint(Graphics& g, double width, double height) const {
  g.SetColor(SwatchColor());
  g.FillRectangle(0, 0, width, height);
}

void LittleDialogLayers::Event_Opening() {
  view().Move(static_cast<int>(Module1::DLayers_X), static_cast<int>(Module1::DLayers_Y));
}

void LittleDialogLayers::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DLayers_X, Module1::DLayers_Y);
}

void LittleDialogLayers::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DLayers_X, Module1::DLayers_Y);
}

void LittleDialogLayers::Event_MouseEnter() {
  DialogLayers* full = Module1::mDialogLayers;
  // The exchange needs an existing full window that is retracted, and fl_doActiv_WDessin set.
  if (!full || !full->Fl_minimize || !Module1::fl_doActiv_WDessin) return;
  // What changed while it was retracted shows as it comes back.
  if (!full->Fl_ColorPalette) full->Update();
  // At the strip's content place, where the user last put it.
  full->view().MoveContent(view().ContentPos());
  full->stripContent = view().ContentPos();
  view().SetArrowCursor();
  view().HideWindow();
  full->view().ShowWindow();
  // Read back after showing, so that it records the place the window really has.
  full->unfoldedContent = full->view().ContentPos();
  // From here on a further enter event returns at the first test.
  full->Fl_minimize = false;
  if (QAction* item = DocumentHost::instance().MenuItem("WindowsLayers")) item->setChecked(true);
}

bool LittleDialogLayers::Event_KeyDown(const QString& key) { return PaletteWindow::RouteKey(key); }

bool LittleDialogLayers::Event_CancelClosing(bool appQuitting) {
  // The pair is off: neither window comes back until the menu asks.
  if (PaletteWindow::CloseHides(appQuitting) && Module1::mDialogLayers)
    Module1::mDialogLayers->Fl_minimize = false;
  return PaletteWindow::CancelClosing(view(), appQuitting, "WindowsLayers");
}
