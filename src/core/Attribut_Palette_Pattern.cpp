// The attribute palette's pattern row: the hatch or texture swatch that
// pops up the chooser, the box that turns the pattern fill of the
// selection on or off, and the texture scale and stroke width fields.
#include "core/Attribut_Palette.h"
#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "core/THachure.h"
#include "core/TypedReading.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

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
    if (Module1::Activ_FDessin == nullptr || Module1::fl_AfficheAttributs) return;
    if (!CheckBox2.Value) {
      mType_Texture = nullptr;
      mType_Hatch = nullptr;
      FondTexture.Invalidate();
      PaletteHost::instance().ApplyPattern(nullptr, nullptr, -1, -1);
    } else {
      PaletteHost::instance().ApplyPattern(mType_Hatch, mType_Texture, PatternScale(),
                                           PatternWidth());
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
  if (Module1::Activ_FDessin == nullptr) return false;
  // A number that could be meant otherwise is refused with the rule's
  // words: nothing changes, the field keeps the text to mend.
  if (!Numbers::FromTyped(field.Text)) {
    view().SelectFieldText(field);
    TypedReading::Tell({field.Text});
    return false;
  }
  const double v = FieldNumber(field.Text);
  if (v > above) {
    field.Text = Numbers::ShowLocal(v);
    // 0 keeps each object's own value of the other field.
    PaletteHost::instance().ApplyPattern(nullptr, nullptr, isScale ? v : 0, isScale ? 0 : v);
  } else {
    Services::instance().Beep();
    field.Text = refused;
  }
  view().SelectFieldText(field);
  view().Refresh();
  return false;
}
