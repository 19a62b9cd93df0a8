// The preferences window's state: working copies of the front drawing's
// settings (or of the defaults with no drawing open), the window's controls
// as plain values reached by name and index, the handlers that react to
// them, the fill at opening and the rules of OK. The widgets
// (dialogs/DialogPrefNewWindow) mirror the controls and hand the user's
// changes to the handlers; without widgets the rules run as they are.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/RuntimeFailure.h"

class Data_Cote;
class Data_Prefs;
class Graphics;
class TArrow;
class WDessin;

// One control of the window as the rules see it. Bounds are in the
// window's coordinates, also for a control inside a group box or on a tab.
struct PrefControl {
  enum class Kind {
    PushButton,
    TabPanel,
    CheckBox,
    RadioButton,
    RadioGroup,
    Label,
    TextField,
    PopupMenu,
    GroupBox,
    Canvas,
    UpDownArrows,
    ColorPicker,
    StyleButton  // a bold, italic or underline button: value is pressed
  };
  Kind kind = Kind::Label;
  QString name;
  int index = -1;  // the member's index in a control array; -1 for a single control
  QRect bounds;
  QString parent;  // "TabPanel2", a group box's name, or empty for the window
  int tab = 0;     // the tab that shows it, 1 to 6; 0 on the window itself
  int tabOrder = 0;
  QString caption;     // caption of a button, box or group; text of a label
  QString text;        // text of a text field
  QStringList rows;    // rows of a popup menu, items of a radio group or tab panel
  int row = 0;         // selected row or item; -1 none
  bool value = false;  // a check box ticked, a radio button on
  bool visible = true;
  bool enabled = true;
  int selStart = 0;  // a text field's selection
  int selLength = 0;
  bool multiline = false;
  int alignment = 0;  // 0 default, 1 left, 2 centre, 3 right
  double fontSize = 11;
  QString tooltip;
  bool focusable = false;  // a canvas that takes the keyboard focus
  bool isDefault = false;  // Return presses it
  bool isCancel = false;   // Escape presses it
  // What the fill wrote into a text field, so that OK can tell a field the
  // user left alone from one that was edited.
  QString shownText;
  bool filled = false;
};

class DialogPrefNew {
 public:
  using Control = PrefControl;

  DialogPrefNew();
  ~DialogPrefNew();
  DialogPrefNew(const DialogPrefNew&) = delete;
  DialogPrefNew& operator=(const DialogPrefNew&) = delete;

  // --- The controls --------------------------------------------------------
  // Adds a control in creation order (the layout's table); its handlers are
  // bound from then on.
  void Register(Control c);
  // The control by name (and member index for an array); throws
  // std::out_of_range for a name or index the window does not have.
  Control& C(const QString& name, int index = -1);
  const Control& C(const QString& name, int index = -1) const;
  bool Has(const QString& name, int index = -1) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // Values set from code raise the control's change event as the user's
  // action does: each of these sets and then runs the control's handler.
  void SetValue(Control& c, bool v);
  void SetRow(Control& c, int row);
  void SetText(Control& c, const QString& text);
  // The user's change, as the widgets report it: stored, then the handler.
  void UserValue(Control& c, bool v) { SetValue(c, v); }
  void UserRow(Control& c, int row) { SetRow(c, row); }
  void UserText(Control& c, const QString& text) { c.text = text; }
  // A press on a canvas, a push button or the up-down arrows (up true).
  void Press(Control& c, bool up = false);

  // --- Properties ----------------------------------------------------------
  double Coef_UAngle = 0;
  std::int64_t DimTextSize = 0;
  bool fl_update_CB_Tools = false;
  bool IsOK = false;
  Ref<TArrow> lArrowCote;
  double L_Transparency = 0;
  Ref<Data_Cote> m_Data_Cote;
  Ref<Data_Prefs> m_Data_Prefs;
  std::int64_t fl_color_edited = 0;
  std::int64_t m_mode_display = 0;
  std::int64_t lLineCap = 1;
  std::int64_t lLineJoin = 1;
  // The window hid itself (OK or Cancel): its modal showing ends.
  bool Hidden = false;

  // --- What the rules ask of the window and the application ---------------
  struct Links {
    // A control's look changed (a repaint of a canvas, a label's text).
    std::function<void(const Control&)> Repaint;
    // The window hides, ending its modal showing.
    std::function<void()> Hide;
    // The floating palettes scaled by the ratio of the new interface size
    // to the old (coef_DimUI holding the ratio while it runs).
    // The palettes laid out again for the interface size to, from from.
    std::function<void(double from, double to)> ScalePalettes;
    // Opens the colour panel on a colour; the panel reports through
    // ColorPicker1_ColorSelected and ColorPicker1_Closed.
    std::function<void(std::uint32_t colour)> ShowColorPanel;
    // Pops up the arrow-head menu: -1 the bare line, 0 to 15 an entry of
    // Tab_Fleche, nothing when dismissed.
    std::function<std::optional<int>()> ChooseArrow;
    // Gives a text field the keyboard focus with its text selected.
    std::function<void(const Control&)> Focus;
  } links;

  // --- The window's own events --------------------------------------------
  // The part of the opening that fills: working copies, captions and every
  // tab (the window scales, places and nudges itself before).
  void Event_Opening();
  void Affiche_Donnees_Angles();
  void Affiche_Donnees_Generales();
  void Affiche_Donnees_Cotations(const Data_Cote& cote);

  // --- Handlers --------------------------------------------------------------
  void PushButton1_Pressed();
  // The first field holding a number that could be meant otherwise, told
  // with its rule and given the focus; false when there is none.
  bool Refuses_Typed_Number();
  void PushButton2_Pressed();
  void PopupMenu1_SelectionChanged();
  void PopupMenu2_SelectionChanged();
  void PopupMenu3_SelectionChanged();
  void PopUpFraction_SelectionChanged();
  void CheckBox_Tools_Opening(Control& box);
  void CheckBox_Tools_ValueChanged(Control& box);
  // Notes a value OK refused or changed, named by the label beside its
  // field; all are told in one message at the end of OK.
  void Tell_NotTaken(const char* label, const QString& typed, const QString& why);
  QStringList notTaken_;
  void CheckBox_All_ValueChanged();
  void UpDownArrows1_DownPressed();
  void UpDownArrows1_UpPressed();
  void CheckBox10_ValueChanged();
  void CanvasLineCap_MouseDown(Control& canvas);
  void CanvasJoin_MouseDown(Control& canvas);
  void Color_Grid_MouseDown();
  void Color_Cross_Hair_MouseDown();
  void ColorPicker1_ColorSelected(std::uint32_t colour);
  void ColorPicker1_Closed();
  // The Dimensions tab.
  void RadioButton5_ValueChanged();
  void RadioButton6_ValueChanged();
  void PopupMenu4_SelectionChanged();
  void PopupMenu7_SelectionChanged();
  void CheckBox4_ValueChanged();
  void CheckBox5_ValueChanged();
  void PopupUnitAngle_SelectionChanged();
  void BevelButtonStyle_Action(Control& button);
  void BevelButtonStyle_Open(Control& button);
  void CArrows_MouseDown();

  // --- Painting (the widgets give the surface) ----------------------------
  void CanvasLineCap_Paint(const Control& canvas, Graphics& g) const;
  void CanvasJoin_Paint(const Control& canvas, Graphics& g) const;
  void Canvas4_Paint(Graphics& g) const;
  void Canvas2_Paint(Graphics& g) const;
  void Canvas3_Paint(Graphics& g) const;
  void Color_Grid_Paint(Graphics& g) const;
  void Color_Cross_Hair_Paint(Graphics& g) const;
  void Canvas1_Paint(Graphics& g) const;
  void CArrows_Paint(Graphics& g) const;

  // The text sizes the free row of the size popup takes: from 1 (the
  // prompt passes fractions below it) up.
  static std::int64_t TextSizeRule(double typed);

  // The unit suffix of the labels after the grid spacings (" mm"); empty
  // for a code outside the nine.
  static QString UnitSuffix(double unit);
  // A unit code's row in the unit popups; -1 for a code outside the nine.
  static int UnitRow(double unit);
  static double UnitOfRow(int row);
  // A fraction denominator's row (4 to 512 give 1 to 8, any other 0).
  static int FractionRow(std::int64_t denominator);
  // A double as the window shows it: the user's decimal sign, six
  // significant digits (the whole part in full), no trailing zeros.
  static QString DecimalText(double v);
  // The periodic save's largest period in minutes: the save timer counts
  // milliseconds in a 32-bit number.
  static constexpr std::int64_t kMaxSaveMinutes = 35791;

 private:
  void Changed(Control& c);
  void ShowLength(Control& field, double points, double c, double f);
  void ShowGridLengths();
  void PaintWell(Graphics& g, std::int64_t index, const QString& hex) const;
  void WellMouseDown(std::int64_t& index, QString& hex, int edited, const char* well);
  void Repaint(const QString& name, int index = -1);
  // OK, the part that reads the tabs into the working copies and Module1.
  void Lit_Angles();
  void Lit_Generales();
  void Lit_Cotations();
  void Apply_To_Front(WDessin& front);
  void Apply_InterfaceSize();

  // The stored dimension unit has no row: OK keeps it unless the user
  // picks a unit.
  bool coteUnitKept_ = false;
  // The font row shown for the stored dimension font, which it may only
  // stand for: OK keeps the stored font unless the user picks another row.
  int coteFontRowShown_ = -1;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::pair<QString, int>, Control*> byName_;
};
