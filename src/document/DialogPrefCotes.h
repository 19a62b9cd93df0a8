// The dimension tools' options: one window for the single, chained,
// angular, radius and diameter dimensions and the measure tool, arranged
// for the current tool when it opens. It shows the front drawing's
// dimension style (the application's default with no drawing open); OK
// writes the default style and copies it into the front drawing, so that
// the dimensions placed next use it, while objects already drawn keep
// theirs. The working arrow head, dash pattern and text size live here;
// every other value lives in the window's controls until a button is
// pressed, when ReadControls takes them into `controls`.
#pragma once

class TypedReading;

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <array>
#include <cstdint>
#include <optional>

#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "document/ModalPrompt.h"
#include "platform/RuntimeFailure.h"

class Data_Cote;
class Graphics;
class QComboBox;

class DialogPrefCotes : public ModalPrompt {
 public:
  DialogPrefCotes();

  bool IsOK = false;
  Ref<TArrow> lArrow;
  Ref<TPointille> lPointille;
  std::int64_t LTextSize = 0;

  // What the controls held when a button was pressed; -1 for a popup with
  // no row chosen.
  struct Controls {
    QString EditField1, EditField2, EditField3, EditField4, EditField5, EditField6;
    bool RadioButton1 = false;
    bool RadioButton3 = false;
    bool CheckBox1 = false, CheckBox2 = false, CheckBox3 = false, CheckBox4 = false,
         CheckBox6 = false;
    int PopupMenu1 = -1, PopupMenu2 = -1, PopupFraction = -1, PopupUnitAngle = -1,
        PopupAccurAngle = -1, PopupPositionText = -1;
    // The chosen font's row text; null with no row chosen.
    QString PopupMenu3;
    std::array<bool, 3> BevelButtonStyle{};
  };
  Controls controls;

  // OK: the controls into the default style, then into the front drawing.
  void PushButton1_Pressed() override;
  void PushButton2_Pressed() override { IsOK = false; }

  // The style shown: the front drawing's, or the default one.
  static Data_Cote& Shown();
  // The current tool of the palette (0 without one).
  static Tool::Id CurrentTool();

  // --- Rules of the value controls.
  // A witness-line length typed in pixels: the leading number, its
  // magnitude, the fraction dropped; 0 for no number, and clamped; kept
  // when typed refuses the text.
  static std::int64_t LengthRule(const QString& text, std::int64_t kept, TypedReading& typed);
  // A line thickness typed as the user writes numbers: its magnitude, 0
  // when the text is no finite number; kept when typed refuses the text.
  static double ThicknessRule(const QString& text, double kept, TypedReading& typed);
  // The text style of the bold, italic and underline buttons.
  static std::int64_t StyleCode(const std::array<bool, 3>& pressed);
  // The unit code of a unit row, and the row of a unit code (-1 for none).
  static double UnitCode(int row);
  static int UnitRow(double code);
  // The fraction row of a denominator: "1/2" for any other than 4 to 512.
  static int FractionRow(std::int64_t denominator);

  // --- The pictures.
  // Canvas1: the working dash pattern between 7 and w − 7, framed in grey.
  static void PaintDashes(Graphics& g, const TPointille& pattern, double w, double h);
  // CArrows: a sample line with the head at both ends.
  static void PaintArrows(Graphics& g, const TArrow& head, double w, double h);
  // Canvas2: the figure of the dimension for the tool, scaled by coef.
  static void PaintSketch(Graphics& g, Tool::Id tool, double coef);
  // A dash menu's row picture: the pattern along 240 × 40 pixels at two a
  // point; a pattern that cannot be walked shows continuous.
  static QImage DashIcon(const CheckedArray<double>& values);
  // Whether a pattern is walked dash by dash at unit pixels a point: whole
  // pairs of lengths that are not negative, each pair moving on at least a
  // pixel. Any other is drawn as a continuous line.
  static bool Walkable(const CheckedArray<double>& values, double unit);

 private:
  friend class DialogPrefCotesWindow;
  Tool::Id tool_ = Tool::Arrow;
  // What the tool dimensions: the page shown and the values it keeps.
  bool Has(Tool::Trait t) const { return Tool::Has(tool_, t); }
  // A stored unit that no row stands for, kept until the user picks a unit.
  std::optional<double> unitKept_;
  // The font row shown for the stored font, which it may only stand for:
  // the stored font is kept unless the user picks another row.
  int fontRowShown_ = -1;
  // The size prompt was opened by a change of row, which the toolkit's
  // news of the same choice follows.
  bool sizeAsked_ = false;
};
