// The edit palette's state: the numbers of the displayed object in rows of
// caption, value and entry field, the scale field and the layer row, with
// the handlers of its buttons and of its window. The objects'
// Affiche_Donnees write it and their Lit_Data_EditPalet read it; its window
// (Edit_PaletteWindow) mirrors it through Edit_PaletteView.
// Module1::mEdit_Palette holds the one instance.
#pragma once

#include <QtCore/QString>
#include <cstdint>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"
#include "platform/RuntimeFailure.h"

class Graphics;
class Objet_Dessin;

// What the palette's rules ask of its window beyond every palette's. The
// headless default counts the requests.
class Edit_PaletteView : public PaletteWindowView {
 public:
  Edit_PaletteView() { bounds = QRect(350, 765, 172, 302); }
  // The state changed: the window shows it again; program changes raise no
  // control event.
  virtual void Refresh() { ++refreshes; }
  // (Re)starts the fold timer, which then fires every ms.
  virtual void StartFoldTimer(int ms) {
    foldDelay = ms;
    ++foldStarts;
  }
  // The front drawing's window comes to the front and takes the keys.
  virtual void FocusDrawing() { ++drawingFocus; }
  // The palette takes the keys in its entry field of that name
  // ("EditField1"), with that selection; a start past the end is the end.
  virtual void FocusField(const QString& name, int start, int length) {
    focusedField = name;
    focusStart = start;
    focusLength = length;
  }
  virtual void PaletteGone() {}

  QString focusedField;
  int focusStart = -1;
  int focusLength = -1;
  int refreshes = 0;
  int foldDelay = -1;
  int foldStarts = 0;
  int drawingFocus = 0;
};

class Edit_Palette : public PaletteWindowEvents {
 public:
  static constexpr int MinimumWidth = 64;
  static constexpr int MinimumHeight = 302;
  static constexpr int WideWidth = 172;
  static constexpr int NarrowWidth = 152;
  // The fold timer repeats: a period of 0 would spin.
  static constexpr std::int64_t ShortestFoldPeriod = 100;

  Edit_Palette() = default;
  ~Edit_Palette() override;
  Edit_Palette(const Edit_Palette&) = default;
  Edit_Palette& operator=(const Edit_Palette&) = default;

  Edit_PaletteView& view() const { return view_.window ? *view_.window : headless_; }
  // Attaches a window; nullptr goes back to the headless view.
  void AttachView(Edit_PaletteView* view) { view_.window = view; }
  // The state changed in ways its callers wrote directly: shown again.
  void Refresh() { view().Refresh(); }
  // The drawing's scale in the scale field.
  void Show_Scale(double echelle) {
    EditField8.Text = QString::number(echelle);
    Refresh();
  }
  // The running count of a live selection, alone in the counter.
  void Show_Count(std::int64_t k) {
    Label16.Text = QString::number(k);
    Refresh();
  }

  // The one palette, Module1::mEdit_Palette; a missing palette is a
  // nil-object failure.
  static Edit_Palette& Current();

  // True when one of the entry fields 1 to 7, 9 and 10 holds text.
  bool Donnees_True();
  // Empties the rows and restores the default captions; asks to fold first
  // when minimize is true.
  void Efface_Donnees(bool minimize);
  // Arms the repeating fold timer when asked (the window folds on it
  // later).
  void Minimize(bool arm);
  // The fold rule, at each firing of the timer: folded while nothing is
  // selected in the front drawing.
  void TimerMinimize_Action();
  bool IsFolded() const { return Height == 0; }
  // Unfolds: full height, wide while UpDownArrows1 shows.
  void Expand();
  // Shows layer n's number in the layer row.
  void Update_Date_Layer(std::int64_t n);
  // Shows "n/m", the previous/next buttons when m > 1 and the pictogram
  // for the kinds that have one.
  void Update_NbSelected(std::int64_t n, std::int64_t m);

  // The scale typed in EditField8 when it is a usable one (finite and
  // above 0), else current: a scale of 0, below 0 or not a number would
  // later be divided by.
  double Echelle_Lue(double current) const;
  // A typed value when it is finite, else current.
  static double Valeur_Finie(double typed, double current);

  // --- Opening and painting -----------------------------------------------------
  // Translucent at its remembered place, the rows to be laid out afresh,
  // the title naming the front drawing's unit (the window then scales
  // itself).
  void Event_Opening();
  // The title for a drawing's settings; unchanged for an unknown unit.
  void Apply_Title(bool withUnit, double unit);
  void Canvas1_Paint(Graphics& g, double w, double h) const;
  void Canvas2_Paint(Graphics& g, double w, double h) const;

  // --- The controls' handlers -----------------------------------------------------
  // Return or Enter applies the values (not taken); other keys go to the
  // drawing unless a field has the focus.
  bool Event_KeyDown(const QString& key) override;
  void BevelButton3_Pressed();  // "<"
  void BevelButton4_Pressed();  // ">"
  // Centre or end-point mode; never takes the press.
  bool Canvas2_MouseDown();
  void EditField8_TextChanged();
  void LayerButton_Pressed();
  void UpDownArrows1_UpPressed();
  void UpDownArrows1_DownPressed();
  // The "-" beside row 1 (the first point shown) and beside row 4 (the
  // second).
  void BevelButton1_Pressed();
  void BevelButton2_Pressed();

  // --- Window behaviour ---------------------------------------------------------
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_Moved() override;
  void Event_Activated() override;
  void Event_Deactivated() override;
  bool Event_CancelClosing(bool appQuitting) override;

  // --- Properties -------------------------------------------------------------
  bool Fl_AsFocus = false;
  bool Fl_Echelle_Change = false;
  bool Fl_Mouse_In = false;
  Ref<Objet_Dessin> PolyEdit;  // the point list the arrows and "-" act on
  std::int64_t SegmentEdit = 0;
  std::int64_t Type_LastObject = 0;
  bool TimerArmed = false;  // the fold timer is running
  double Width = 172;       // content size in points at scale 1
  double Height = 302;
  QString Title = "Edit";

  // --- Header strip -------------------------------------------------------------
  PaletteCanvas Canvas1;
  PaletteLabel Label151{{}, "Selected"};
  PaletteLabel Label30{{}, ":"};
  PaletteLabel Label16{{}, "999999/999999"};  // n/m
  PaletteCanvas Canvas2;                      // kind pictogram
  PaletteLabel Label15{{}, "Selected"};       // kind name
  PaletteButton BevelButton3{{}, "<"};
  PaletteButton BevelButton4{{}, ">"};

  // --- Rows: caption, value, entry field ----------------------------------------
  PaletteLabel Label1{{}, "x1 ="};
  PaletteLabel Label8;
  PaletteField EditField1;
  PaletteLabel Label2{{}, "y1 ="};
  PaletteLabel Label9;
  PaletteField EditField2;
  PaletteLabel Label3{{}, "x2 ="};
  PaletteLabel Label10;
  PaletteField EditField3;
  PaletteLabel Label4{{}, "y2 ="};
  PaletteLabel Label11;
  PaletteField EditField4;
  PaletteLabel Label5{{}, "dx ="};
  PaletteLabel Label12;
  PaletteField EditField5;
  PaletteLabel Label6{{}, "dy ="};
  PaletteLabel Label13;
  PaletteField EditField6;
  PaletteLabel Label7{{}, "L ="};
  PaletteLabel Label14;
  PaletteField EditField7;
  PaletteLabel Label20{{}, "A ="};
  PaletteLabel Label21;
  PaletteField EditField9;
  PaletteLabel Label24{{}, "L ="};
  PaletteLabel Label17;
  PaletteField EditField10{{false, true, {}}, {}};  // invisible when created
  PaletteLabel Label27{{}, "P ="};
  PaletteLabel Label26;
  PaletteLabel Label25{{}, "S ="};
  PaletteLabel Label18;

  // --- Scale row, layer row, right-hand column -----------------------------------
  PaletteLabel Label19{{}, "Scale"};
  PaletteLabel Label28{{}, "= 1/"};
  PaletteField EditField8;  // scale denominator
  PaletteLabel Label22{{}, "Layer"};
  PaletteButton LayerButton{{}, "Untitled"};
  PaletteLabel Label23;  // layer number (never seen)
  PaletteButton BevelButton1{{}, "-"};
  PaletteControl UpDownArrows1;
  PaletteButton BevelButton2{{}, "-"};

 private:
  // Steps PolyEdit's shown segment by step (-1, +1), wrapping.
  void StepSegment(int step);
  // Removes the first (0) or second (1) point shown.
  void RemovePoint(int which, const char* origin);

  // A copy is of the values only: the window stays with the palette it
  // shows.
  struct WindowLink {
    WindowLink() = default;
    WindowLink(const WindowLink&) {}
    WindowLink& operator=(const WindowLink&) { return *this; }
    Edit_PaletteView* window = nullptr;
  };
  WindowLink view_;
  mutable Edit_PaletteView headless_;
};
