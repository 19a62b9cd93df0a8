// The attribute palette's state: the current drawing attributes (colours,
// opacities, width, dash pattern, arrow heads, hatch or texture) that new
// objects take, that a selected object shows itself in, and that the
// palette's controls apply to the front drawing's selection; with the
// handlers of those controls and of the palette's window. Its window
// (Attribut_PaletteWindow) mirrors it through Attribut_PaletteView;
// Module1::mAttribut_Palette holds the one instance.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"
#include "platform/RuntimeFailure.h"

class Graphics;
class TArrow;
class THachure;
class TPointille;
class TTexture;

// What the palette's rules ask of its window beyond every palette's. The
// headless default counts the requests.
class Attribut_PaletteView : public PaletteWindowView {
 public:
  Attribut_PaletteView() { bounds = QRect(340, 555, 160, 190); }

  // The state changed: the window shows it again, once, after the current
  // event; program changes raise no control event.
  virtual void Refresh() { ++refreshes; }
  // (Re)starts the single run of the fold delay.
  virtual void StartFoldTimer(int ms) { foldDelay = ms; }
  // The system colour panel on the start colour, without its opacity
  // control; not modal.
  virtual void ShowColorPicker(const QColor& start) {
    pickerStart = start;
    ++pickerShows;
  }
  // The hatch and texture chooser popped up beside the pattern swatch.
  virtual void ShowChooser() { ++chooserShows; }
  // The keyboard focus goes to the front drawing.
  virtual void FocusDrawing() { ++drawingFocus; }
  // The field's whole text selected.
  virtual void SelectFieldText(PaletteField&) {}
  // The palette is being destroyed: forget it.
  virtual void PaletteGone() {}

  int refreshes = 0;
  int foldDelay = -1;
  QColor pickerStart;
  int pickerShows = 0;
  int chooserShows = 0;
  int drawingFocus = 0;
};

class Attribut_Palette : public PaletteWindowEvents {
 public:
  static constexpr int MinimumWidth = 160;
  static constexpr int MinimumHeight = 190;
  // The colour menu's mark for "Other..."; never stored.
  static constexpr std::int64_t OtherColour = -21161;
  // The last rows of the dash and arrow menus, which open their editors.
  static constexpr std::int64_t DashOtherTag = 10;
  static constexpr std::int64_t ArrowEditTag = 16;

  Attribut_Palette();
  ~Attribut_Palette() override;
  Attribut_Palette(const Attribut_Palette&) = delete;
  Attribut_Palette& operator=(const Attribut_Palette&) = delete;

  // The one palette, Module1::mAttribut_Palette; a missing palette is a
  // nil-object failure.
  static Attribut_Palette& Current();

  Attribut_PaletteView& view() const { return *view_; }
  // Attaches a window; nullptr goes back to the headless view.
  void AttachView(Attribut_PaletteView* view);

  // The opening: black line, white fill, fresh heads and dash pattern,
  // the default hatch line width in the stroke width field.
  void Event_Opening();
  // The window's share of the opening: translucent, at its remembered place.
  void Window_Opening();
  // Makes the current pattern continuous (empties DottedLine's values).
  void SetContinuousLine();
  // Shows a line width: selects the width menu's row that holds it, or
  // rewrites the custom row 9; stores it in LSize.
  void SetLSize(double width);
  // Rebuilds the width menu from Module1::Tab_LSize and selects the
  // default width of the preferences.
  void Update_PopupMenu1();
  // Clears the help tags of the controls that have one when help tags are
  // off (the controls' opening).
  void Controls_Opening();

  // Whether a key confirms a number field: Return (13) or Enter (3).
  static bool ConfirmsField(const QString& key);

  // --- What new objects take (the one reading of the fields) ------------------
  // A typed number: the user's locale, a period accepted; 0 for no number.
  static double FieldNumber(const QString& text);
  // The opacity fields truncated to whole percents, as typed (a field not
  // yet confirmed may hold any number).
  std::int64_t LineOpacity() const;
  std::int64_t FillOpacity() const;
  // The opacity an opacity field's text stands for, as confirming the field
  // reads it: the typed number (none reads as 0) rounded down and kept
  // between 5 and 100.
  static std::int64_t Confirmed_Opacity(const QString& text);
  double PatternScale() const;
  double PatternWidth() const;

  // --- Window behaviour ---------------------------------------------------------
  // Starts (or restarts) the fold delay; nothing before the opening.
  void Minimize();
  // The fold rule, when the delay runs out.
  void TimerMinimize_Action();
  // Back to the unfolded size.
  void Expand();
  bool IsFolded() const { return Folding.Folded; }
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_Moved() override;
  void Event_Activated() override;
  void Event_Deactivated() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

  // --- Colours, fill and opacities ------------------------------------------------
  bool LineColor_MouseDown();
  bool FondColor_MouseDown();
  // A swatch: a black outline, the colour as stored inside.
  static void PaintSwatch(Graphics& g, double w, double h, std::int64_t index, const QString& hex);
  void LineColor_Paint(Graphics& g, double w, double h) const;
  void FondColor_Paint(Graphics& g, double w, double h) const;
  void ColorPicker1_ColorSelected(const QColor& colour);
  void ColorPicker1_Closed();
  void CheckBox1_ValueChanged();
  // Return (13) or Enter (3) confirms the opacity; false: the field keeps
  // the key.
  bool Tr_L_TextField_KeyDown(const QString& key);
  bool Tr_F_TextField_KeyDown(const QString& key);
  void Tr_L_TextField_FocusReceived() { view().SelectFieldText(Tr_L_TextField); }
  void Tr_F_TextField_FocusReceived() { view().SelectFieldText(Tr_F_TextField); }

  // --- Line width ------------------------------------------------------------------
  // The width menu under the pointer; a chosen row runs the selection
  // change.
  void PopupMenu1_MouseDown();
  void PopupMenu1_SelectionChanged();

  // --- Hatch and texture -----------------------------------------------------------
  bool FondTexture_MouseDown();
  void CheckBox2_ValueChanged();
  bool scale_TextField_KeyDown(const QString& key);
  bool epHT_TextField_KeyDown(const QString& key);
  void scale_TextField_FocusReceived() { view().SelectFieldText(scale_TextField); }
  void epHT_TextField_FocusReceived() { view().SelectFieldText(epHT_TextField); }

  // --- Dash pattern and arrow heads ---------------------------------------------------
  void CDottedLine_Paint(Graphics& g, double w, double h) const;
  // A press at x on the preview of width w: the arrow menus at its ends
  // (while heads are in play), the dash menu elsewhere.
  bool CDottedLine_MouseDown(double x, double w);
  // The menus' pictures: 120 × 20 points at two pixels a point.
  static QImage DashIcon(const CheckedArray<double>& values);
  static QImage TextIcon(const QString& text, int widthPixels);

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
  PaletteFolding Folding;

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

 private:
  // The box set by the program; a change runs its handler, as the
  // toolkit's box would.
  void SetCheckBox1(bool value);
  // The opacity typed in a field, confirmed: floored and held to 5..100.
  std::int64_t ConfirmOpacity(PaletteField& field);
  // Return or Enter in an opacity field: the value confirmed, then given
  // to the selection as its line's (line) or fill's opacity.
  bool ConfirmOpacityKey(const QString& key, PaletteField& field, bool line);
  // Return or Enter in the scale or width field: a value above the floor
  // goes to the selection; another beeps and puts the refused text.
  bool ConfirmPatternKey(const QString& key, PaletteField& field, double above,
                         const QString& refused, bool isScale);
  // The chosen head into H and onto the selection's ends.
  void ArrowMenu(bool atStart);
  void DashMenu();
  // Selects the rows equal to LSize (the last one wins) without a choice.
  void SelectRowOfLSize();

  bool opened_ = false;
  std::unique_ptr<Attribut_PaletteView> headless_;
  Attribut_PaletteView* view_;
};
