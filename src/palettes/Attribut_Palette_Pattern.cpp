// The attribute palette's pattern row: the hatch or texture swatch that
// pops up the chooser, the box that turns the pattern fill of the
// selection on or off, and the texture scale and stroke width fields.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/THachure.h"
#include "document/WDessin.h"
#include "palettes/Attribut_PaletteWindow.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

void Attribut_Palette::FondTexture_Paint(Graphics& g, double w, double h) const {
  Guarded("Tools_Palette:FondTexture.Paint", [&] {
    const QColor before = g.state().DrawingColor;
    g.SetColor(QColor(0, 0, 0));
    g.DrawRectangle(0, 0, w - 1, h - 1);
    g.SetColor(QColor(255, 255, 255));
    g.FillRectangle(1, 1, w - 2, h - 2);
    g.SetColor(QColor(0, 0, 0));
    // The pattern always at scale 1 with the swatches' own pen, whatever
    // the two fields hold.
    Pallet_Hatch_TextureWindow::PaintPattern(g, w, h, mType_Hatch, mType_Texture);
    g.SetColor(before);
  });
}

bool Attribut_Palette::FondTexture_MouseDown() {
  Module1::fl_AfficheAttributs = true;
  mType_Texture = nullptr;
  mType_Hatch = nullptr;
  // The chooser pops up and the press returns at once: the clicks in it
  // come later, each a choice of its own.
  view().ShowChooser();
  Module1::fl_AfficheAttributs = false;
  return false;
}

void Attribut_Palette::CheckBox2_ValueChanged() {
  Guarded("Tools_Palette:CheckBox1.Action", [&] {
    WDessin* front = Module1::Activ_FDessin;
    if (!front || Module1::fl_AfficheAttributs) return;
    if (!CheckBox2.Value) {
      mType_Texture = nullptr;
      mType_Hatch = nullptr;
      FondTexture.Invalidate();
      front->Affecte_Hatch_Texture(nullptr, nullptr, -1, -1);
    } else {
      front->Affecte_Hatch_Texture(mType_Hatch, mType_Texture, PatternScale(), PatternWidth());
    }
  });
}

bool Attribut_Palette::scale_TextField_KeyDown(const QString& key) {
  return ConfirmPatternKey(key, scale_TextField, 0.1, "1", true);
}

bool Attribut_Palette::epHT_TextField_KeyDown(const QString& key) {
  return ConfirmPatternKey(key, epHT_TextField, 0.009, Numbers::ShowLocal(0.01), false);
}

bool Attribut_Palette::ConfirmPatternKey(const QString& key, PaletteField& field, double above,
                                         const QString& refused, bool isScale) {
  if (!ConfirmsField(key)) return false;
  WDessin* front = Module1::Activ_FDessin;
  if (!front) return false;
  const double v = FieldNumber(field.Text);
  if (v > above) {
    field.Text = Numbers::ShowLocal(v);
    // 0 keeps each object's own value of the other field.
    front->Affecte_Hatch_Texture(nullptr, nullptr, isScale ? v : 0, isScale ? 0 : v);
  } else {
    Services::instance().Beep();
    field.Text = refused;
  }
  view().SelectFieldText(field);
  view().Refresh();
  return false;
}
