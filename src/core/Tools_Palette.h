// The tool palette's state: the current tool number, its 42 buttons (index =
// tool number), the letter shortcuts, the options timer and the in-application
// clipboard. Tools 0 to 41 are the palette's (0 the arrow); negative numbers
// are states set from elsewhere (-1001 the symmetry axis, -1000 and -2000 the
// line and rectangle inputs a script button asks for). Its window
// (ToolsPaletteWindow) mirrors it through ToolsPaletteView; without one a
// headless view only remembers. Module1::mTools_Palette holds the one instance.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "core/PaletteWindow.h"
#include "core/ToolId.h"
#include "platform/RuntimeFailure.h"

class Graphics;
class Objet_Dessin;
class WDessin;

// What the palette's rules need of its window beyond what every palette's
// window does. The headless default keeps the values and counts the repaint
// requests.
class ToolsPaletteView : public PaletteWindowView {
 public:
  ToolsPaletteView() { bounds = QRect(0, 0, 140, 265); }

  // Deferred repaint of button i, of the whole window.
  virtual void RefreshButton(std::int64_t i) { ++buttonRepaints[i]; }
  virtual void RefreshWindow() { ++windowRepaints; }
  // A palette without controls is not repainted button by button.
  virtual bool HasControls() const { return true; }
  // (Re)starts the single run of Timer1.
  virtual void RestartTimer() {}
  // The pointer in screen coordinates.
  virtual QPoint GlobalPointer() const { return pointer; }
  // A button's help tag or bounds changed.
  virtual void ButtonChanged(std::int64_t) {}
  // The palette is being destroyed: forget it.
  virtual void PaletteGone() {}

  std::map<std::int64_t, int> buttonRepaints;
  int windowRepaints = 0;
  QPoint pointer{-1000, -1000};
};

// Calls into palettes, windows and dialogs that are built by later work,
// each named after the operation it stands for. The default bodies do the
// least: no dialog opens (Cancel), nothing else happens. Tests install a
// recording one.
class Tools_Palette_Calls {
 public:
  virtual ~Tools_Palette_Calls() = default;
  static Tools_Palette_Calls& instance();
  // Installs c (nullptr puts the default back); returns the previous one.
  static std::unique_ptr<Tools_Palette_Calls> install(std::unique_ptr<Tools_Palette_Calls> c);

  // Command line, keys and neighbouring palettes.
  virtual void WDessin_update_for_command(WDessin&, const QString&) {}
  virtual void Attir_Palette_KeyPressed(const QString&) {}
  virtual void Attribut_Palette_Expand() {}
  virtual void Attribut_Palette_Minimize() {}
  virtual bool Text_Palette_Expanded() { return false; }
  virtual void Text_Palette_ChangeTaille(bool) {}
  virtual void Text_Palette_Affiche_Donnees(const QString&, double, bool, bool, bool,
                                            std::int64_t) {}
  virtual bool ScriptTools_Visible() { return false; }
  virtual void ScriptTools_DrawUp_BScript() {}

  // The tools' option dialogs, shown modally and closed again.
  struct RegularPolygonAnswer {
    bool fl_isOK = false;
    QString EditField1;
    bool RadioButton2 = false;
    bool RadioButton3 = false;
    QString XValueText;
    std::int64_t lXType = 0;
  };
  struct VectorizeAnswer {
    bool isOK = false;
    bool CheckBox1 = false;
  };
  virtual void DialogPrefCotes() {}
  virtual void DialogConstrainAngles() {}
  virtual void DialOptionToolCutLines() {}
  virtual void DialogParallelTool() {}
  virtual void DialogPTTA() {}
  virtual RegularPolygonAnswer DialogRegularPolygon() { return {}; }
  virtual VectorizeAnswer DialogVectorize() { return {}; }
  virtual void DialOptionToolChanfrein() {}
  virtual void DialOptionToolConge() {}
  virtual void DialOptionToolScissor() {}
  virtual void Pal_Composed_Lines() {}
};

class Tools_Palette : public PaletteWindowEvents {
 public:
  // One tool button's settings: design bounds until it opens, then scaled.
  struct Button {
    std::int64_t Index = 0;
    int Left = 0;
    int Top = 0;
    int Width = 28;
    int Height = 24;
    QString HelpTag;
  };
  // The single-run options timer; Starts counts the restarts.
  struct Timer {
    std::int64_t Period = 100;
    std::int64_t Starts = 0;
  };

  static constexpr int DesignWidth = 140;
  static constexpr int DesignHeight = 265;
  static constexpr int ColumnWidth = 28;
  static constexpr std::int64_t ButtonCount = 42;

  // Runs Layout and CreateControls: the window exists, hidden.
  Tools_Palette();
  ~Tools_Palette() override;
  Tools_Palette(const Tools_Palette&) = delete;
  Tools_Palette& operator=(const Tools_Palette&) = delete;

  ToolsPaletteView& view() const { return *view_; }
  // Attaches a window; nullptr goes back to the headless view.
  void AttachView(ToolsPaletteView* view);

  // --- Construction ----------------------------------------------------------
  void Layout();
  void CreateControls();
  // Button i; an index outside 0..41 is an out-of-bounds failure.
  Button& Tools(std::int64_t i);

  // --- Button handlers ---------------------------------------------------------
  // True when the press is taken (a release follows).
  bool Tools_MouseDown(std::int64_t i);
  void Tools_MouseUp(std::int64_t i);
  void Tools_DoublePressed(std::int64_t i);
  void Tools_Opening(std::int64_t i);
  void Timer1_Action();

  // --- Window handlers -----------------------------------------------------------
  // Every button's opening, then the window's.
  void Open();
  void Event_Opening();
  // The retracting preference changed: the palette takes the width it
  // keeps from now on, folded to its first column or open.
  void Retracting_Changed();
  void Event_Activated() override;
  void Event_Moved() override;
  void Event_MouseEnter() override;
  void Event_MouseMove();
  void Event_MouseExit() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

  // --- Tool selection ------------------------------------------------------------------
  // Makes tool current; refused with a beep while there is no front drawing,
  // it has an action in progress, or tool 41 is asked for in the window that
  // edits a composed line's model.
  void DoSelectTools(Tool::Id tool);
  // The choice written without DoSelectTools's checks and palette updates
  // (the mirror axis, a button's press): every drawing hears of it, its
  // tool leaving before the choice changes and the new one made after.
  void Set_Tool(Tool::Id tool);
  // The letter shortcuts; a repeated letter steps through its family.
  void KeyPressed(const QString& key);
  // Turns the palette translucent when the pointer is outside it.
  void Test_Mouse();
  // Asks for the current tool's options dialog (after the current event).
  void Display_Options_Tools();

  // Family operations, run by DoSelectTools for the new tool (the record's
  // choose names its tool's).
  void DoSelect_Arrow();
  void DoSelect_Text();
  void DoSelect_Cutting();
  void DoSelect_Cursor();  // a tool that sets its cursor alone (zoom, lasso, hand)
  void DoSelect_Ligne();
  void DoSelect_Rect();
  void DoSelect_Oval();
  void DoSelect_Arc();
  void DoSelect_Polygon();
  void DoSelect_Cotation();
  void DoSelect_Coupe_Prolonge();
  void DoSelect_Parallel();
  void DoSelect_Rotation();
  void DoSelect_TextWithLine();

  // Whether the tool does its work yet. A tool that is not built shows
  // disabled, and neither its button, its letter nor its menu item chooses
  // it, as the menus treat commands not built yet.
  static bool IsBuilt(Tool::Id tool);

  // The leader of tool's family (the button that shows it while the palette
  // is collapsed); -1 for a number outside 0..41.
  static Tool::Id Leader(Tool::Id tool);
  // The collapsed layout: width at most one column.
  bool IsCollapsed() const;
  // The two widths, 28 and 140 times coef_DimUI, truncated.
  static int CollapsedWidth();
  static int ExpandedWidth();

  // --- In-application clipboard ---------------------------------------------------------
  // Stores the rectangle around the copied objects in element 0: its
  // smallest corner as point 0, its largest as point 1.
  void Calcul_RectBounds_Liste();

  // The icons and the buttons' painting: palettes/Tools_Palette_Icons.h.

  // --- Properties ----------------------------------------------------------------------
  // The current tool; written through Set_Tool, so that the drawings follow.
  Tool::Id Tool_Selected = Tool::Arrow;
  // The tool current before the last choice (while collapsed, the button
  // that showed it).
  Tool::Id Before = Tool::Arrow;
  // The in-application clipboard: elements 1 to Dim_Copie; element 0 holds
  // the bounds of the copied objects.
  CheckedArray<Ref<Objet_Dessin>> Liste_Copie{Ref<Objet_Dessin>()};
  std::int64_t Dim_Copie = 0;
  QStringList List_Name_Layer;
  // Where the copied objects' drawing had its file's origin, and the metres
  // of the world per drawing unit there (0: a drawing no file gave its
  // frame), so that a paste into another such drawing keeps their
  // coordinates and size in the world, whatever the two files' units.
  double Copie_File_Xo = 0;
  double Copie_File_Yo = 0;
  double Copie_File_Coef = 0;
  bool Fl_L_doubleclick = false;
  QString Last_Key;
  std::int64_t Time_Last_Key = 0;
  std::int64_t Nb_Same_Key = 0;
  // The attribute palette's line width when a leader-text tool showed its
  // own there; given back when another tool is chosen, unless the user chose
  // a width meanwhile.
  std::optional<double> Width_Before_Leader;

  std::array<Button, ButtonCount> Buttons;
  Timer Timer1;
  QString Title;

 private:
  // Whether a change of tool may happen now (no beep).
  static bool Change_Allowed(Tool::Id tool);
  // Options requested on demand: Option/Alt/Command held or a double press.
  bool On_Demand() const;
  // Names the command of the new tool on the shown command line.
  static void Name_Command(const char* name);
  void Branch_For_Tool(Tool::Id n);
  void Set_Palette_States();

  std::unique_ptr<ToolsPaletteView> headless_;
  ToolsPaletteView* view_;
};

namespace Module1 {
// Opens the options dialog of the current tool (modal) and applies what the
// regular-polygon, pencil, chamfer and fillet dialogs leave.
void DO_Display_Options_Tools();
}  // namespace Module1
