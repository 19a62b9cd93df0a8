// The layers window as plain state: the front drawing's layers as a list of
// rows, the layer buttons, the layer and page options, and the handlers that
// change the drawing. The window's widgets mirror this state through
// DialogLayersView and hand their events to the handlers.
#pragma once

#include <optional>

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"

class Graphics;
class Layer;
class WDessin;

// What the state asks of the window; the default does nothing, so the state
// works without one.
class DialogLayersView : public PaletteWindowView {
 public:
  DialogLayersView() { bounds = QRect(0, 0, 308, 430); }
  // The state is going: the window must no longer reach it.
  virtual void StateGone() {}
  // The state changed: rows, cells, selection or any control.
  virtual void Refresh() {}
  // Ends an edit open in a cell, its text kept in the cell.
  virtual void EndCellEdit() {}
  // A number refused by its rule, told: the field that took it (a row's
  // cell, or with row -1 the page field of that number) gets the keys,
  // holding what was typed, selected.
  virtual void EditRefused(std::int64_t row, int column, const QString& typed) {
    refused = {row, column, typed};
  }
  struct Refused {
    std::int64_t row = -1;
    int column = -1;
    QString typed;
  } refused;
  // The colour panel, without opacity, on the given colour.
  virtual void ShowColorPicker(const QColor&) {}
  virtual void StartMinimizeTimer(int) {}
  virtual int MinimumHeight() const { return minimumHeight; }
  virtual void SetMinimumHeight(int h) { minimumHeight = h; }
  // The disclosure triangle shows the lower section open.
  virtual void SetTriangleOpen(bool open) { triangleOpen = open; }
  // The pointer is outside the window at this moment (a leave event also
  // comes when it goes over a control of the window's own).
  virtual bool PointerOutside() const { return pointerOutside; }
  int minimumHeight = 430;
  bool triangleOpen = true;
  bool pointerOutside = true;
};

// One cell of the layer list.
struct LayerCell {
  QString Text;
  bool IsCheck = false;
  bool Checked = false;
  bool Editable = false;
};

struct LayerRow {
  std::array<LayerCell, 8> Cells;
  bool Selected = false;
};

// The layer list: one row per layer of the drawing it was read from, in the
// mode's order. A row shows its layer's values, or what the user typed or
// ticked in it, until the list is read again; only the rows so changed
// hold anything of their own, so that a drawing of a million layers costs
// the list its layer records and no more. One row at most is selected; the
// name, scale and transparency of the selected row are editable.
class LayerList {
 public:
  std::size_t size() const { return static_cast<std::size_t>(count_); }
  bool empty() const { return count_ == 0; }
  std::int64_t Count() const { return count_; }
  // The row as it shows; an empty row outside the list.
  const LayerRow operator[](std::int64_t row) const;
  const LayerRow back() const { return (*this)[count_ - 1]; }
  const LayerCell Cell(std::int64_t row, int column) const;
  // What the user typed into a cell or made its tick; nothing outside the
  // list.
  void SetText(std::int64_t row, int column, const QString& text);
  void SetChecked(std::int64_t row, int column, bool checked);
  // Whether the row was typed or ticked into since the list was read, and
  // a row that shows its layer's values again made to show them from it.
  bool Changed(std::int64_t row) const { return changed_.count(row) > 0; }
  bool AnyChanged() const { return !changed_.empty(); }
  void Settle(std::int64_t row);
  std::int64_t Selected() const { return selected_; }
  void Select(std::int64_t row) { selected_ = row >= 0 && row < count_ ? row : -1; }

  // The rows of d's layers: the last layer on top in plan mode, the first
  // in pages mode; none changed, none selected.
  void Read(const WDessin& d);
  void Clear();
  // The drawing the rows were read from, and the layer record a row shows
  // (null once it is gone).
  const WDessin* Drawing() const { return drawing_; }
  std::shared_ptr<Layer> Record(std::int64_t row) const;
  // Whether the row shows that very record.
  bool Shows(std::int64_t row, const std::shared_ptr<Layer>& record) const;

 private:
  LayerCell ShownCell(std::int64_t row, int column) const;
  LayerRow Shown(std::int64_t row) const;
  static bool SameRow(const LayerRow& a, const LayerRow& b);
  LayerRow& Own(std::int64_t row);

  const WDessin* drawing_ = nullptr;
  bool plan_ = true;
  std::int64_t count_ = 0;
  // Weak: a record that is gone never compares equal to a new one.
  std::vector<std::weak_ptr<Layer>> records_;
  std::unordered_map<std::int64_t, LayerRow> changed_;
  std::int64_t selected_ = -1;
};

// A control that the page arrangement moves sideways.
struct LayersMovable : PaletteControl {
  int Left = 0;
};

class DialogLayers : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 308;
  static constexpr int DesignHeight = 430;
  // The sideways move between the layers and the pages arrangement.
  static constexpr int ArrangementShift = 335;
  static constexpr std::int64_t ColorEditing = 3;

  DialogLayers();
  ~DialogLayers() override;
  DialogLayers(const DialogLayers&) = delete;
  DialogLayers& operator=(const DialogLayers&) = delete;

  void AttachView(DialogLayersView* view) { view_ = view; }
  DialogLayersView& view() const { return view_ ? *view_ : fallback_; }

  // Builds the controls with their initial values; until then the window
  // has none and its methods do nothing.
  void CreateControls();
  bool HasControls() const { return controls_; }

  // --- Filling and writing back ---
  void Affiche_Layers();
  void Update();
  void Lit_Donnees();
  void Efface_Layers();
  void Affiche_Layout();
  void Affiche_Layers_Layout(std::int64_t index);
  // Selects the layouts pop-up's row of that index, and applies it even when
  // the row was already the one shown.
  void Update_Menu_Layout(std::int64_t index);
  // A layout was just applied to d: when d is in front, this window and its
  // strip show it at once, shown or hidden, so that Update and the strip act
  // on the layout the canvas shows.
  void Layout_Applied(const WDessin& d);
  // Before the drawing closes: its page options as this window shows them,
  // when they were read from that drawing.
  void Copy_PageOptions(WDessin& d);

  // --- The layouts section ---
  // The pop-up's row is the layout's index: of two equal names either row
  // applies its own layout.
  void PopupMenu1_SelectionChanged();
  void EditField1_TextChanged();
  void PushButton5_Pressed();
  void PushButton6_Pressed();
  void PushButton7_Pressed();

  // --- The layer list ---
  void ListBox1_CellAction(std::int64_t row, std::int64_t column);
  void ListBox1_FocusReceived() { Lit_Donnees(); }
  void ListBox1_FocusLost() { Lit_Donnees(); }
  bool ListBox1_CellPressed(std::int64_t row, std::int64_t column);
  bool ListBox1_CellKeyDown(std::int64_t row, std::int64_t column, const QString& key);
  void ListBox1_SelectionChanged();
  bool ListBox1_PaintCellBackground(Graphics& g, std::int64_t row, std::int64_t column) const;
  bool ListBox1_DragReorderRows(std::int64_t newPosition);
  // The list's own selection of a row (-1 clears it), then its event.
  void SelectRow(std::int64_t row);
  // The list's own toggle of a check box, then its event.
  void ToggleCell(std::int64_t row, std::int64_t column);
  // A text typed into a cell and the end of its edit.
  void EditCell(std::int64_t row, std::int64_t column, const QString& text);
  // The place a dragged row takes: the insertion point (0 to the row
  // count, before the row leaves) turned into a row index.
  static std::int64_t DropRow(std::int64_t from, std::int64_t insertion, std::int64_t rowCount);

  // --- The colour panel ---
  void LayerColorPicker_ColorSelected(const QColor& colour);
  void LayerColorPicker_Closed();

  // --- Buttons and options ---
  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void PushButton4_Pressed();
  void CheckBox1_ValueChanged();
  void CheckBox2_ValueChanged();
  bool EditField_KeyDown(const QString& key);

  // --- The window ---
  void Event_Opening();
  // The pointer left the window: where the view says it is now.
  void Event_MouseExit() override;
  void Event_MouseExit(bool pointerOutside);
  void Event_Activated() override;
  void Event_Deactivated() override;
  // The triangle folds the lower section away or brings it back; the
  // preference, not the triangle's value, says which.
  void DisclosureTriangle1_ValueChanged();
  void TimerMinimize_Action();
  void MinimizeDLayers();
  // A cell's editor still open gives its text to the list, which is read.
  void KeepTypedCell();
  bool Event_CancelClosing(bool appQuitting) override;
  bool Event_KeyDown(const QString& key) override;
  void Event_Moved() override;

  // The layer a row shows, -1 outside the list.
  std::int64_t RowLayer(std::int64_t row) const;
  // Whether the rows are those last read from this drawing's layer table:
  // the same records in the same places. Undo, redo, opening a drawing or
  // bringing another to the front make them stale until the list is rebuilt.
  bool RowsCurrent(const WDessin& d) const;

  // Whether the pair is on: the full window, ticked in the Window menu, or
  // the compact window it retracted into (Fl_minimize, the tick cleared).
  bool PairShown() const;

  // --- State ---
  bool Fl_ColorPalette = false;
  bool Fl_DoUpdate = false;
  bool Fl_Ferme = false;
  bool fl_is_opening = false;
  bool Fl_minimize = false;
  // Where the strip stood when the full window came out of it, and where
  // the full window then stood: folded again unmoved, the strip goes back
  // to its own place (the full window may have moved up to stand whole).
  std::optional<QPoint> stripContent;
  QPoint unfoldedContent;
  std::int64_t Row_Selected = -1;
  // How far the window's bottom edge was raised over the lower section by
  // folding: the controls keep their place, the bottom ones cut off.
  int FoldShift = 0;
  std::int64_t fl_color_edited = 0;
  std::int64_t layer_edited = 0;

  // --- Controls ---
  QString Title;
  LayerList ListBox1;
  PaletteControl ListBox1Control;
  PaletteButton PushButton1, PushButton2, PushButton3, PushButton4;
  PaletteButton PushButton5, PushButton6, PushButton7;
  PaletteLabel Label4, Label5, Label13, Label14, Label15, Label16;
  LayersMovable GroupBox1, GroupBox2, GroupBox3, Label1, Label2, Label3;
  PaletteCheckBox CheckBox1, CheckBox2, CheckBox3, CheckBox4;
  PaletteField EditField1, EditField2, EditField3, EditField4;
  std::array<bool, 6> RadioButtonPosition{};
  PalettePopup PopupMenu1;

 private:
  WDessin* Front() const;
  std::int64_t LastLayer() const;
  void RefreshLittle() const;
  // The page options into d; a page text that the file would misread keeps
  // the stored one (false).
  bool WritePageOptions(WDessin& d);
  // The name field empty: a beep and the message, true.
  bool RefusedEmptyName() const;
  void ActivationFollowUp(WDessin& d, std::int64_t layer, std::int64_t row);
  void BusyRedraw(WDessin& d) const;
  void ExchangeLayers(WDessin& d, std::int64_t a, std::int64_t b) const;
  void FinishMove(WDessin& d);
  void Move(bool up);
  // After a rebuild no row is selected: the buttons that need one follow.
  void ClearRowSelection();
  // A command on stale rows rebuilds the list instead of acting on a layer
  // the user does not see: true when it did.
  bool RebuiltStaleRows(WDessin& d);

  // What the page options were read from.
  const WDessin* pageOptionsDrawing_ = nullptr;
  // The refused first page number last told, told again only once changed.
  QString pageNumberTold_;

  bool controls_ = false;
  DialogLayersView* view_ = nullptr;
  mutable DialogLayersView fallback_;
};
