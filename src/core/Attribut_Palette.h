// The attribute palette's state: the current drawing attributes (colours,
// opacities, width, dash pattern, arrow heads, hatch or texture) that new
// objects take and that a selected object shows itself in. The window that
// mirrors it comes later; Module1::mAttribut_Palette holds the one instance.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "core/PaletteControls.h"
#include "platform/RuntimeFailure.h"

class TArrow;
class THachure;
class TPointille;
class TTexture;

class Attribut_Palette {
 public:
  // The one palette, Module1::mAttribut_Palette; a missing palette is a
  // nil-object failure.
  static Attribut_Palette& Current();

  // The opening: black line, white fill, fresh heads and dash pattern,
  // the default hatch line width in the stroke width field.
  void Event_Opening();
  // Makes the current pattern continuous (empties DottedLine's values).
  void SetContinuousLine();
  // Shows a line width: selects the width menu's row that holds it, or
  // rewrites the custom row 9; stores it in LSize.
  void SetLSize(double width);
  // Rebuilds the width menu from Module1::Tab_LSize and selects the
  // default width of the preferences.
  void Update_PopupMenu1();
  // The opacity an opacity field's text stands for, as confirming the field
  // reads it: a number in the user's way of writing (none reads as 0),
  // rounded down and kept between 5 and 100.
  static std::int64_t Confirmed_Opacity(const QString& text);

  // --- Current attributes -------------------------------------------------
  Ref<TArrow> ArrowBegin;
  Ref<TArrow> ArrowEnd;
  Ref<TPointille> DottedLine;
  std::int64_t FColor = 0;
  std::int64_t fl_color_edited = 0;
  std::int64_t fl_doEditArrow = 0;
  bool Fl_EditPopupMenu = false;
  bool fl_ObjectWithArrow = false;
  QString hexColorBack;
  QString hexColorLine;
  std::int64_t LColor = 0;
  double LSize = 0;
  Ref<THachure> mType_Hatch;    // shared, not a copy
  Ref<TTexture> mType_Texture;  // shared, not a copy

  // --- Controls -------------------------------------------------------------
  PaletteLabel GroupBox2;  // "Back" group
  PaletteCanvas FondColor;
  PaletteCheckBox CheckBox1;  // filled
  PaletteField Tr_F_TextField{{}, "100"};
  PaletteLabel Label1{{}, "%"};
  PaletteCanvas FondTexture;
  PaletteCheckBox CheckBox2;  // hatch or texture on
  PaletteField scale_TextField{{}, "1"};
  PaletteLabel Label3{{}, "x"};
  PaletteLabel Label4{{}, QString::fromUtf8("\u2013")};
  PaletteField epHT_TextField{{}, "0,25"};
  PaletteLabel GroupBox1;  // "Line" group
  PaletteCanvas LineColor;
  PaletteField Tr_L_TextField{{}, "100"};
  PaletteLabel Label2{{}, "%"};
  PaletteCanvas CDottedLine;  // dash and arrow preview
  PalettePopup PopupMenu1{{}, {"0,25", "0,75", "1", "1,25", "2", "3", "4", "6", "8", "..."}, 0};
};
