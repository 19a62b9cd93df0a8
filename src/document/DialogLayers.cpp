#include "document/DialogLayers.h"

#include <QtCore/QLocale>
#include <QtGui/QCursor>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/CursorId.h"
#include "core/Data_Prefs.h"
#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Module1_ColorMenu.h"
#include "core/Module1_Colors.h"
#include "core/Translation.h"
#include "core/TypedReading.h"
#include "document/DocumentEdit.h"
#include "document/DocumentHost.h"
#include "document/Layout.h"
#include "document/LittleDialogLayers.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"
#include "objects/Objet_String.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/WorkCount.h"

namespace {

enum Column : int {
  ColName = 0,
  ColRatio,
  ColScale,
  ColActive,
  ColVisible,
  ColColor,
  ColSwatch,
  ColTrans
};

// A number typed in a cell: in the user's form or the file form, the whole
// text and nothing else. False when it is not a finite number.
bool LayersTypedNumber(const QString& text, double& value) {
  const std::optional<double> v = Numbers::WholeTyped(text);
  if (!v) return false;
  value = *v;
  return true;
}

// Written out whole: a scale of 1:1 000 000 000 reads as typed, not "1e+09".
QString LayersScaleText(double scale) {
  const QString shortest = Numbers::ShowLocal(scale);
  if (!shortest.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return shortest;
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(scale, 'f', QLocale::FloatingPointShortest);
}

// A scale is the denominator of 1:scale. The cell's text as the layer shows
// it keeps the layer's scale unchecked; one typed that a layer takes shows
// from then on as the layer's do ("0,2" typed reads as a reopened window
// shows it); one that no layer takes keeps the layer's, its reason put in
// refusal, and the cell shows the layer's again before the reason is told,
// so that no write-back while the message is up asks once more.
double LayersTypedScale(LayerCell& cell, double previous, QString& refusal) {
  if (cell.Text == LayersScaleText(previous)) return previous;
  double v = 0;
  if (!LayersTypedNumber(cell.Text, v)) v = 0;
  refusal = Layer::Typed_Scale_Refusal(cell.Text, v);
  if (refusal.isEmpty()) {
    cell.Text = LayersScaleText(v);
    return v;
  }
  cell.Text = LayersScaleText(previous);
  return previous;
}

// What a layer's scale is: the sheet's scale of its objects. A new scale
// keeps each object's size in the world, as a paste onto the layer does:
// its coordinates from the drawing's origin are multiplied by its own scale
// over the new one (letters, heads and widths as they were), and it takes
// the new scale as its own. So its numbers, the rulers, the printed sheet
// and the export go on telling one size.
bool LayersKeepObjectSizes(WDessin& d, const Layer& layer, double before) {
  const double after = layer.Scale;
  const std::int64_t first = layer.first_object;
  const std::int64_t end = first + layer.nombre_object;
  bool changed = false;
  for (std::int64_t i = std::max<std::int64_t>(first, 1); i < end && i <= d.Dim_Liste; ++i) {
    const Ref<Objet_Dessin>& o = d.Liste_Objet[i];
    const double own = std::isfinite(o->Ech_Obj) && o->Ech_Obj > 0 ? o->Ech_Obj : before;
    const double factor = own / after;
    if (factor != 1 && std::isfinite(factor) && factor > 0) {
      if (const Ref<Objet_String> text = o.as<Objet_String>())
        text->Scale_KeepingLines(factor);
      else
        o->Scale(factor, factor, false, false);
      o->Min_Max();
    }
    changed = changed || o->Ech_Obj != after || factor != 1;
    o->Ech_Obj = after;
  }
  return changed;
}

void LayersTellRefusal(const QString& refusal) {
  if (refusal.isEmpty()) return;
  Services::instance().Beep();
  Services::instance().ShowMessage(refusal);
}

// An opacity is a percentage.
std::int64_t LayersTypedOpacity(const QString& text, std::int64_t previous) {
  double v = 0;
  if (!LayersTypedNumber(text, v)) return previous;
  return std::clamp<std::int64_t>(Numbers::ToInt64(v), 0, 100);
}

void LayersWaitCursor() {
  Cursors::SetApplicationCursor(QCursor(Qt::WaitCursor));
  Module1::cur_Cursor = Cursor::None;
}

void LayersArrowCursor() { Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor)); }

// The layers window records no undo step; the picture is drawn again whole.
void LayersFullRedraw(WDessin& d) {
  DocumentEdit edit(d, DocumentEdit::NoUndo);
  edit.Redraw_Whole();
}

}  // namespace

// --- The list's rows -------------------------------------------------------------------

LayerCell LayerList::ShownCell(std::int64_t row, int column) const {
  // Counted: the window asks for the cells it shows, not for every row.
  WorkCount::Add(1);
  LayerCell c;
  c.IsCheck = column == ColActive || column == ColVisible || (plan_ && column == ColColor);
  if (column == ColRatio) c.Text = "1/";
  const std::shared_ptr<Layer> record = Record(row);
  if (!record) return c;
  const Layer& l = *record;
  switch (column) {
    case ColName: c.Text = l.NameLayer; break;
    case ColScale: c.Text = LayersScaleText(l.Scale); break;
    case ColActive: c.Checked = l.Fl_Actif; break;
    case ColVisible: c.Checked = plan_ ? l.Fl_Visible : l.Fl_AImprimer; break;
    case ColColor: c.Checked = plan_ && l.Fl_Color; break;
    case ColTrans:
      if (plan_) c.Text = QString::number(l.Trans);
      break;
    default: break;
  }
  return c;
}

LayerRow LayerList::Shown(std::int64_t row) const {
  LayerRow r;
  for (int c = 0; c < 8; ++c) r.Cells[static_cast<std::size_t>(c)] = ShownCell(row, c);
  return r;
}

bool LayerList::SameRow(const LayerRow& a, const LayerRow& b) {
  for (std::size_t c = 0; c < a.Cells.size(); ++c) {
    const LayerCell &x = a.Cells[c], &y = b.Cells[c];
    if (x.Text != y.Text || x.IsCheck != y.IsCheck || x.Checked != y.Checked) return false;
  }
  return true;
}

const LayerRow LayerList::operator[](std::int64_t row) const {
  if (row < 0 || row >= count_) return {};
  const auto it = changed_.find(row);
  LayerRow r = it != changed_.end() ? it->second : Shown(row);
  r.Selected = row == selected_;
  for (int c : {ColName, ColScale, ColTrans})
    r.Cells[static_cast<std::size_t>(c)].Editable = r.Selected;
  return r;
}

const LayerCell LayerList::Cell(std::int64_t row, int column) const {
  if (row < 0 || row >= count_ || column < 0 || column > 7) return {};
  const auto it = changed_.find(row);
  LayerCell c = it != changed_.end() ? it->second.Cells[static_cast<std::size_t>(column)]
                                     : ShownCell(row, column);
  c.Editable = row == selected_ && (column == ColName || column == ColScale || column == ColTrans);
  return c;
}

LayerRow& LayerList::Own(std::int64_t row) {
  auto it = changed_.find(row);
  if (it == changed_.end()) it = changed_.emplace(row, Shown(row)).first;
  return it->second;
}

void LayerList::Settle(std::int64_t row) {
  const auto it = changed_.find(row);
  if (it != changed_.end() && SameRow(it->second, Shown(row))) changed_.erase(it);
}

void LayerList::SetText(std::int64_t row, int column, const QString& text) {
  if (row < 0 || row >= count_ || column < 0 || column > 7) return;
  if (!Changed(row) && ShownCell(row, column).Text == text) return;
  Own(row).Cells[static_cast<std::size_t>(column)].Text = text;
  Settle(row);
}

void LayerList::SetChecked(std::int64_t row, int column, bool checked) {
  if (row < 0 || row >= count_ || column < 0 || column > 7) return;
  if (!Changed(row) && ShownCell(row, column).Checked == checked) return;
  Own(row).Cells[static_cast<std::size_t>(column)].Checked = checked;
  Settle(row);
}

void LayerList::Read(const WDessin& d) {
  changed_.clear();
  selected_ = -1;
  drawing_ = &d;
  plan_ = d.drawing.Fl_Plan;
  const std::int64_t n = d.drawing.Tab_Layers.LastIndex();
  count_ = n + 1;
  records_.assign(static_cast<std::size_t>(count_), {});
  for (std::int64_t r = 0; r <= n; ++r)
    records_[static_cast<std::size_t>(r)] = d.drawing.Tab_Layers[plan_ ? n - r : r].shared();
}

void LayerList::Clear() {
  changed_.clear();
  records_.clear();
  selected_ = -1;
  drawing_ = nullptr;
  count_ = 0;
}

bool LayerList::Shows(std::int64_t row, const std::shared_ptr<Layer>& record) const {
  if (row < 0 || row >= static_cast<std::int64_t>(records_.size()) || !record) return false;
  // The same record shares its owner; a live one cannot have gone.
  const std::weak_ptr<Layer>& shown = records_[static_cast<std::size_t>(row)];
  return !shown.owner_before(record) && !record.owner_before(shown);
}

std::shared_ptr<Layer> LayerList::Record(std::int64_t row) const {
  if (row < 0 || row >= static_cast<std::int64_t>(records_.size())) return {};
  return records_[static_cast<std::size_t>(row)].lock();
}

// --- The window's state --------------------------------------------------------------

DialogLayers::DialogLayers() = default;

DialogLayers::~DialogLayers() {
  if (view_) view_->StateGone();
}

WDessin* DialogLayers::Front() const { return Module1::Activ_FDessin; }

std::int64_t DialogLayers::LastLayer() const {
  WDessin* d = Front();
  return d ? d->drawing.Tab_Layers.LastIndex() : -1;
}

std::int64_t DialogLayers::RowLayer(std::int64_t row) const {
  WDessin* d = Front();
  const std::int64_t n = LastLayer();
  if (!d || row < 0 || row > n) return -1;
  return d->drawing.Fl_Plan ? n - row : row;
}

bool DialogLayers::RowsCurrent(const WDessin& d) const {
  if (ListBox1.Drawing() != &d) return false;
  const std::int64_t n = d.drawing.Tab_Layers.LastIndex();
  if (ListBox1.Count() != n + 1) return false;
  for (std::int64_t r = 0; r <= n; ++r)
    if (!ListBox1.Shows(r, d.drawing.Tab_Layers[d.drawing.Fl_Plan ? n - r : r].shared()))
      return false;
  return true;
}

bool DialogLayers::RebuiltStaleRows(WDessin& d) {
  if (RowsCurrent(d)) return false;
  Services::instance().Beep();
  Affiche_Layers();
  return true;
}

void DialogLayers::RefreshLittle() const {
  if (Module1::mLittleDialogLayers && Module1::mLittleDialogLayers->HasControls())
    Module1::mLittleDialogLayers->UpdateData();
}

void DialogLayers::CreateControls() {
  Title = Translation::dc_Layers();
  ListBox1.Clear();
  ListBox1Control.HelpTag = Translation::dc_ListLayer();
  PushButton1 = {};
  PushButton1.Caption = Translation::dc_CNew();
  PushButton1.HelpTag = Translation::dc_NewLayer();
  PushButton2 = {};
  PushButton2.Caption = Translation::dc_Delete();
  PushButton2.HelpTag = Translation::dc_DeleteLayer();
  PushButton3 = {};
  PushButton3.Caption = Translation::dc_Up();
  PushButton3.HelpTag = Translation::dc_MoveLayerOn();
  PushButton4 = {};
  PushButton4.Caption = Translation::dc_Down();
  PushButton4.HelpTag = Translation::dc_MoveLayerDown();
  PushButton5 = {};
  PushButton5.Caption = Translation::dc_CNew();
  PushButton5.HelpTag = Translation::dc_NewLayout();
  PushButton6 = {};
  PushButton6.Caption = Translation::dc_Update();
  PushButton6.HelpTag = Translation::dc_UpdateLayout();
  PushButton7 = {};
  PushButton7.Caption = Translation::dc_Clear();
  PushButton7.HelpTag = Translation::dc_ClearLayout();
  Label15 = {};
  Label15.Text = Translation::dc_Name();
  Label16 = {};
  Label16.Text = Translation::dc_Scale();
  Label14 = {};
  Label14.Text = "A";
  Label14.HelpTag = Translation::dc_ActiveLayer();
  Label4 = {};
  Label4.Text = "V";
  Label4.HelpTag = Translation::dc_VisibleLayer();
  Label13 = {};
  Label13.Text = "P";
  Label13.HelpTag = Translation::dc_LayerToPrint();
  Label5 = {};
  Label5.Text = Translation::dc_color();
  Label5.HelpTag = Translation::dc_ColorLayer();
  GroupBox3 = {};
  GroupBox3.Left = 5;
  Label3 = {};
  Label3.Left = 15;
  Label3.Visible = false;
  GroupBox1 = {};
  GroupBox1.Left = 5;
  Label1 = {};
  Label1.Left = 17;
  GroupBox2 = {};
  GroupBox2.Left = 345;
  GroupBox2.Visible = false;
  Label2 = {};
  Label2.Left = 355;
  CheckBox1 = {};
  CheckBox2 = {};
  CheckBox3 = {};
  CheckBox4 = {};
  EditField1 = {};
  EditField1.HelpTag = Translation::dc_NameLayout();
  EditField2 = {};
  EditField2.Text = "Page ";
  EditField3 = {};
  EditField3.Text = "1";
  EditField4 = {};
  RadioButtonPosition = {false, false, false, false, true, false};
  PopupMenu1 = {};
  PopupMenu1.Rows = {Translation::dc_Nolayout()};
  PopupMenu1.ListIndex = 0;
  PopupMenu1.HelpTag = Translation::dc_ListLayerLayout();
  Row_Selected = -1;
  controls_ = true;
  view().Refresh();
}

void DialogLayers::Event_Opening() {
  if (!controls_) return;
  if (!Module1::fl_HelpTags) {
    for (PaletteControl* c : std::initializer_list<PaletteControl*>{
             &ListBox1Control, &PushButton1, &PushButton2, &PushButton3, &PushButton4, &PushButton5,
             &PushButton6, &PushButton7, &Label4, &Label5, &Label13, &Label14, &Label15, &Label16,
             &CheckBox1, &CheckBox2, &EditField1, &PopupMenu1})
      c->HelpTag.clear();
  }
  PushButton2.Enabled = false;
  PushButton3.Enabled = false;
  PushButton4.Enabled = false;
  Fl_DoUpdate = true;
  fl_is_opening = true;
  FoldShift = 0;
  if (Module1::Pallet_Tranparency > 0) view().SetOpacity(Module1::Pallet_Tranparency);
  // A height too small for the window's content (a first run stores 0).
  if (Module1::DLayers_H < 300) Module1::DLayers_H = DesignHeight;
  view().SetMinimumHeight(DesignHeight);
  view().SetBounds(QRect(static_cast<int>(Module1::DLayers_X), static_cast<int>(Module1::DLayers_Y),
                         DesignWidth, static_cast<int>(Module1::DLayers_H)));
  view().Refresh();
}

void DialogLayers::Event_Activated() {
  if (!controls_) return;
  // An activation reported after the window retracted (the window system's
  // events come late) does not undo the retract.
  if (view().IsVisible()) Fl_minimize = false;
  if (fl_is_opening) {
    if (!Module1::fl_P_Layers_Expanded) {
      // The first activation takes up the folded preference with the design
      // numbers, unscaled.
      QRect b = view().Bounds();
      view().SetMinimumHeight(200);
      b.setHeight(b.height() - 180);
      FoldShift = 180;
      view().SetBounds(b);
      view().SetTriangleOpen(false);
    }
    fl_is_opening = false;
  }
  const QRect b = view().Bounds();
  if (!Module1::Test_Position_Screen(b.left(), b.top(), b.width(), b.height(),
                                     view().AvailableAreas()))
    view().SetBounds(
        QRect(208, 59, b.width(), static_cast<int>(view().MinimumHeight() * Module1::coef_DimUI)));
}

void DialogLayers::Event_Deactivated() {
  const QRect b = view().Bounds();
  Module1::DLayers_X = b.left();
  Module1::DLayers_Y = b.top();
  // The stored height is always the unfolded one.
  Module1::DLayers_H = b.height() + (Module1::fl_P_Layers_Expanded ? 0 : 180);
}

void DialogLayers::DisclosureTriangle1_ValueChanged() {
  if (fl_is_opening) return;
  const double c = Module1::coef_DimUI;
  const int step = static_cast<int>(180 * c);
  QRect b = view().Bounds();
  if (Module1::fl_P_Layers_Expanded) {
    // The minimum comes down first, or the window could not get lower.
    view().SetMinimumHeight(static_cast<int>(250 * c));
    b.setHeight(b.height() - step);
    FoldShift += step;
    view().SetBounds(b);
    Module1::fl_P_Layers_Expanded = false;
  } else {
    b.setHeight(b.height() + step);
    FoldShift = std::max(0, FoldShift - step);
    view().SetBounds(b);
    view().SetMinimumHeight(static_cast<int>(430 * c));
    Module1::fl_P_Layers_Expanded = true;
  }
  view().SetTriangleOpen(Module1::fl_P_Layers_Expanded);
}

// --- Filling -----------------------------------------------------------------------

void DialogLayers::ClearRowSelection() {
  // A rebuilt list has no selected row: the buttons that act on one must not
  // act on a row the user no longer sees selected.
  Row_Selected = -1;
  PushButton2.Enabled = false;
  PushButton3.Enabled = false;
  PushButton4.Enabled = false;
}

void DialogLayers::Affiche_Layers() {
  Fl_DoUpdate = false;
  WDessin* d = Front();
  if (d && controls_) {
    d->drawing.Actif_Layer = -1;
    for (std::int64_t k = 0; k <= d->drawing.Tab_Layers.LastIndex(); ++k) {
      Layer& l = *d->drawing.Tab_Layers[k];
      if (!l.Fl_Actif) continue;
      if (d->drawing.Actif_Layer == -1)
        d->drawing.Actif_Layer = k;
      else
        l.Fl_Actif = false;
    }
    if (d->drawing.Actif_Layer == -1) {
      d->drawing.Tab_Layers[0]->Fl_Actif = true;
      d->drawing.Actif_Layer = 0;
    }
    ListBox1.Read(*d);
    ClearRowSelection();
    view().Refresh();
  }
  Fl_DoUpdate = true;
  RefreshLittle();
}

void DialogLayers::Update() {
  WDessin* d = Front();
  if (!d || !controls_) return;
  Affiche_Layers();
  LayersMovable* moved[] = {&GroupBox1, &GroupBox2, &GroupBox3, &Label1, &Label2, &Label3};
  if (d->drawing.Fl_Plan) {
    pageOptionsDrawing_ = nullptr;
    Affiche_Layout();
    if (GroupBox3.Left < 0)
      for (LayersMovable* c : moved) c->Left += ArrangementShift;
    GroupBox1.Visible = true;
    GroupBox2.Visible = false;
    GroupBox3.Visible = true;
    Label1.Visible = true;
    Label2.Visible = false;
    Label3.Visible = true;
    CheckBox1.Value = d->drawing.Fl_SelectWALayers;
    CheckBox2.Value = d->drawing.Fl_AttirWALayers;
    Title = Translation::dc_Layers();
    Label4.Visible = true;
    Label5.Visible = true;
    Label13.Visible = false;
    if (Module1::fl_HelpTags) Label14.HelpTag = Translation::dc_ActiveLayer();
  } else {
    if (GroupBox3.Left > 0)
      for (LayersMovable* c : moved) c->Left -= ArrangementShift;
    GroupBox1.Visible = false;
    GroupBox3.Visible = false;
    GroupBox2.Visible = true;
    Label1.Visible = false;
    Label2.Visible = true;
    Label3.Visible = false;
    Title = "Pages";
    pageOptionsDrawing_ = d;
    CheckBox3.Value = d->drawing.Cahier_Fl_NPage;
    CheckBox4.Value = d->drawing.Cahier_Fl_Sauf1;
    EditField2.Text = d->drawing.Cahier_Intitule;
    EditField3.Text = QString::number(d->drawing.Cahier_Number);
    EditField4.Text = d->drawing.Cahier_Intitule2;
    // A stored position outside the six buttons shows none of them.
    for (std::size_t j = 0; j < RadioButtonPosition.size(); ++j)
      RadioButtonPosition[j] = static_cast<std::int64_t>(j) == d->drawing.Cahier_Position;
    Label4.Visible = false;
    Label5.Visible = false;
    Label13.Visible = true;
    if (Module1::fl_HelpTags) Label14.HelpTag = Translation::dc_ActiveSheet();
  }
  view().Refresh();
}

void DialogLayers::Affiche_Layout() {
  if (!controls_) return;
  Fl_DoUpdate = false;
  PopupMenu1.Rows.clear();
  WDessin* d = Front();
  std::vector<const Layout*> layouts;
  if (d)
    for (const Ref<Layout>& l : d->drawing.Layers_Layout)
      if (l) layouts.push_back(&*l);
  if (!layouts.empty()) {
    for (const Layout* l : layouts) PopupMenu1.Rows.push_back(l->Name);
    if (d->drawing.Activ_Layout < 0 ||
        d->drawing.Activ_Layout >= static_cast<std::int64_t>(layouts.size())) {
      PopupMenu1.ListIndex = 0;
      d->drawing.Activ_Layout = 0;
    } else {
      PopupMenu1.ListIndex = static_cast<long>(d->drawing.Activ_Layout);
    }
    EditField1.Text = layouts[static_cast<std::size_t>(PopupMenu1.ListIndex)]->Name;
    PushButton6.Enabled = true;
    PushButton7.Enabled = true;
  } else {
    PopupMenu1.Rows = {Translation::dc_Nolayout()};
    PopupMenu1.ListIndex = 0;
    EditField1.Text.clear();
    PushButton5.Enabled = false;
    PushButton6.Enabled = false;
    PushButton7.Enabled = false;
  }
  Fl_DoUpdate = true;
}

void DialogLayers::Affiche_Layers_Layout(std::int64_t index) {
  WDessin* d = Front();
  if (index < 0 || !d) return;
  // The rows are read again from the layers below.
  std::int64_t k = 0;
  for (const Ref<Layout>& l : d->drawing.Layers_Layout) {
    if (!l) continue;
    if (k++ == d->drawing.Activ_Layout) EditField1.Text = l->Name;
  }
  Affiche_Layers();
}

void DialogLayers::Update_Menu_Layout(std::int64_t index) {
  if (!controls_ || index < 0 || index >= static_cast<std::int64_t>(PopupMenu1.Rows.size())) return;
  PopupMenu1.ListIndex = static_cast<long>(index);
  PopupMenu1_SelectionChanged();
}

void DialogLayers::Layout_Applied(const WDessin& d) {
  // While a layer's colour is being picked the rows stay as they are.
  if (!controls_ || Fl_ColorPalette || Front() != &d) return;
  Update();
}

void DialogLayers::PopupMenu1_SelectionChanged() {
  WDessin* d = Front();
  if (!d || !Fl_DoUpdate) return;
  const std::int64_t i = PopupMenu1.ListIndex;
  // The row "No layout", or a row the layouts no longer have.
  if (i < 0 || i > d->drawing.Layers_Layout.LastIndex() || !d->drawing.Layers_Layout[i]) return;
  LayersWaitCursor();
  // Applying it refills this window.
  d->Update_Activ_Layout(i);
  LayersArrowCursor();
}

void DialogLayers::EditField1_TextChanged() {
  if (EditField1.Text.isEmpty()) {
    PushButton5.Enabled = false;
    PushButton6.Enabled = false;
    PushButton7.Enabled = false;
  } else {
    PushButton5.Enabled = true;
  }
}

bool DialogLayers::RefusedEmptyName() const {
  if (!EditField1.Text.isEmpty()) return false;
  Services::instance().Beep();
  Services::instance().ShowMessage("You must enter a name for the layout");
  return true;
}

void DialogLayers::PushButton5_Pressed() {
  WDessin* d = Front();
  if (!d || RefusedEmptyName()) return;
  d->New_Layout(EditField1.Text);
  Affiche_Layout();
  d->Update_Menu_LayersLayout();
  view().Refresh();
}

void DialogLayers::PushButton6_Pressed() {
  WDessin* d = Front();
  if (!d || RefusedEmptyName()) return;
  if (!d->Update_Layout(EditField1.Text)) return;
  Affiche_Layout();
  view().Refresh();
}

void DialogLayers::PushButton7_Pressed() {
  WDessin* d = Front();
  if (!d || !d->Clear_Layout()) return;
  Affiche_Layout();
  // The name shown is the active layout's: the next Update must not give the
  // deleted layout's name to the one that took its place.
  if (d->drawing.Activ_Layout >= 0 &&
      d->drawing.Activ_Layout <= d->drawing.Layers_Layout.LastIndex() &&
      d->drawing.Layers_Layout[d->drawing.Activ_Layout])
    EditField1.Text = d->drawing.Layers_Layout[d->drawing.Activ_Layout]->Name;
  view().Refresh();
}

// --- Writing back ------------------------------------------------------------------

void DialogLayers::Lit_Donnees() {
  if (!controls_) return;
  WDessin* d = Front();
  QString refusal;
  std::int64_t refusedRow = -1;
  QString refusedScale;
  // Rows read from another drawing, or from layer records that undo or redo
  // replaced, would overwrite the wrong layers by their place: they are not
  // written.
  if (d && RowsCurrent(*d)) {
    const std::int64_t count = ListBox1.Count();
    if (!d->drawing.Fl_Plan && count >= 1 && pageOptionsDrawing_ == d) WritePageOptions(*d);
    auto active = [&](Layer& l, std::int64_t n) {
      l.Fl_Actif = true;
      l.Fl_Visible = true;
      d->file.w_Data_Prefs->echelle = l.Scale;
      d->drawing.Actif_Layer = n;
      d->Show_Scale_Field(LayersScaleText(l.Scale));
      d->SetTitle(d->file.WName + "-" + l.NameLayer);
    };
    const bool typed = ListBox1.AnyChanged();
    bool rescaled = false;
    // The layers whose scale changed, with the scale they had.
    std::vector<std::pair<std::int64_t, double>> scaled;
    bool renamed = false;
    for (std::int64_t i = 0; i < count && i <= d->drawing.Tab_Layers.LastIndex(); ++i) {
      const std::int64_t n = d->drawing.Fl_Plan ? count - 1 - i : i;
      Layer& l = *d->drawing.Tab_Layers[n];
      if (!typed || !ListBox1.Changed(i)) {
        // The row shows the layer's own values: they read back as they are.
        if (d->drawing.Fl_Plan && (l.Trans < 0 || l.Trans > 100))
          l.Trans = std::clamp<std::int64_t>(l.Trans, 0, 100);
        if (l.Fl_Actif) active(l, n);
        continue;
      }
      LayerRow row = ListBox1[i];
      const QString name = Layer::CleanName(row.Cells[ColName].Text);
      renamed = renamed || name != l.NameLayer;
      l.NameLayer = name;
      QString why;
      const double scaleBefore = l.Scale;
      const QString typedScale = row.Cells[ColScale].Text;
      l.Scale = LayersTypedScale(row.Cells[ColScale], l.Scale, why);
      if (l.Scale != scaleBefore) {
        rescaled = true;
        scaled.emplace_back(n, scaleBefore);
      }
      if (!why.isEmpty()) {
        // One message for the rows refused at one write-back.
        if (refusal.isEmpty()) {
          refusal = why;
          refusedRow = i;
          refusedScale = typedScale;
        }
      }
      if (row.Cells[ColScale].Text != typedScale)
        ListBox1.SetText(i, ColScale, row.Cells[ColScale].Text);
      if (d->drawing.Fl_Plan) l.Trans = LayersTypedOpacity(row.Cells[ColTrans].Text, l.Trans);
      if (row.Cells[ColActive].Checked) active(l, n);
      ListBox1.Settle(i);
    }
    if (Module1::g_Data_Prefs->fl_Rulers) d->UpDate_Ruler();
    if (Module1::g_Data_Prefs->fl_Grid_visible) LayersFullRedraw(*d);
    // A layer's scale is a step of its own: undoing a shape drawn after it
    // leaves it, and its own undo gives the old scale back to the layer,
    // the rulers and the shapes drawn next alike.
    if (rescaled) {
      bool objects = false;
      for (const auto& [n, before] : scaled)
        objects = objects || d->drawing.Tab_Layers[n]->nombre_object > 0;
      {
        DocumentEdit edit(*d, objects ? DocumentEdit::Default : DocumentEdit::NoRepaint);
        bool moved = false;
        for (const auto& [n, before] : scaled)
          moved = LayersKeepObjectSizes(*d, *d->drawing.Tab_Layers[n], before) || moved;
        if (moved) edit.Objects_Changed();
        edit.Changed();
      }
      // The shown object's numbers at its new scale.
      if (objects) d->Show_Displayed_Again();
    }
    // The edit palette names the shown object's layer as it is now called.
    if (renamed && Module1::mEdit_Palette && Module1::Activ_FDessin == d) {
      bool shown = false;
      const std::int64_t n = Module1::mEdit_Palette->Label23.Text.toLongLong(&shown);
      if (shown) Module1::mEdit_Palette->Update_Date_Layer(n);
    }
    if (!refusal.isEmpty()) view().Refresh();
  }
  RefreshLittle();
  LayersTellRefusal(refusal);
  if (refusedRow >= 0) view().EditRefused(refusedRow, ColScale, refusedScale);
}

bool DialogLayers::WritePageOptions(WDessin& d) {
  // The file separates the page fields with "//" and its lines with tabs and
  // line breaks: such a text would shift the fields when read back.
  auto clean = [](const QString& t) { return !t.contains("//"); };
  bool ok = true;
  d.drawing.Cahier_Fl_NPage = CheckBox3.Value;
  d.drawing.Cahier_Fl_Sauf1 = CheckBox4.Value;
  if (clean(EditField2.Text)) {
    d.drawing.Cahier_Intitule = Layer::CleanName(EditField2.Text);
  } else {
    ok = false;
    EditField2.Text = d.drawing.Cahier_Intitule;
  }
  // A first page number that could be read two ways ("1,500") keeps the
  // drawing's, told by the rule; the field keeps what was typed, to mend.
  QString refusedNumber;
  if (const std::optional<double> first = Numbers::ValTyped(EditField3.Text)) {
    d.drawing.Cahier_Number = Numbers::ToInt64(*first);
    pageNumberTold_.clear();
  } else {
    refusedNumber = EditField3.Text;
  }
  if (clean(EditField4.Text)) {
    d.drawing.Cahier_Intitule2 = Layer::CleanName(EditField4.Text);
  } else {
    ok = false;
    EditField4.Text = d.drawing.Cahier_Intitule2;
  }
  // No button on (a position from a file outside the six) keeps the value.
  for (std::size_t j = 0; j < RadioButtonPosition.size(); ++j)
    if (RadioButtonPosition[j]) d.drawing.Cahier_Position = static_cast<std::int64_t>(j);
  if (!refusedNumber.isEmpty()) {
    view().Refresh();
    // Told once: the write-backs that follow (the pointer leaving the
    // window while the message is up, or later) find it still in the field.
    if (refusedNumber != pageNumberTold_) {
      pageNumberTold_ = refusedNumber;
      TypedReading::Tell({refusedNumber});
      view().EditRefused(-1, 3, refusedNumber);
    }
    return false;
  }
  if (!ok) {
    Services::instance().Beep();
    view().Refresh();
  }
  return ok;
}

void DialogLayers::Copy_PageOptions(WDessin& d) {
  if (!controls_ || d.drawing.Fl_Plan || pageOptionsDrawing_ != &d) return;
  if (!DocumentHost::instance().IsMenuChecked("WindowsLayers") && !Fl_minimize) return;
  WritePageOptions(d);
}

void DialogLayers::Efface_Layers() {
  if (!controls_ || Fl_ColorPalette) return;
  ListBox1.Clear();
  pageOptionsDrawing_ = nullptr;
  ClearRowSelection();
  PopupMenu1.Rows = {Translation::dc_Nolayout()};
  PopupMenu1.ListIndex = 0;
  EditField1.Text.clear();
  PushButton5.Enabled = false;
  PushButton6.Enabled = false;
  PushButton7.Enabled = false;
  if (Module1::mLittleDialogLayers) Module1::mLittleDialogLayers->EffaceData();
  view().Refresh();
}

// --- Cell actions ------------------------------------------------------------------

void DialogLayers::BusyRedraw(WDessin& d) const {
  LayersWaitCursor();
  LayersFullRedraw(d);
  LayersArrowCursor();
}

void DialogLayers::ActivationFollowUp(WDessin& d, std::int64_t layer, std::int64_t row) {
  LayerRow r = ListBox1[row];
  Layer& l = *d.drawing.Tab_Layers[layer];
  // The cell shows the same text the write-back reads; a bad one keeps the
  // layer's scale.
  QString refusal;
  const QString typedScale = r.Cells[ColScale].Text;
  d.file.w_Data_Prefs->echelle = LayersTypedScale(r.Cells[ColScale], l.Scale, refusal);
  ListBox1.SetText(row, ColScale, r.Cells[ColScale].Text);
  LayersTellRefusal(refusal);
  if (!refusal.isEmpty()) view().EditRefused(row, ColScale, typedScale);
  d.drawing.Actif_Layer = layer;
  d.SetTitle(d.file.WName + "-" + r.Cells[ColName].Text);
  if (!CheckBox1.Value) d.Deselect_Object_OnLayer(layer);
  d.Show_Scale_Field(LayersScaleText(d.file.w_Data_Prefs->echelle));
  if (Module1::g_Data_Prefs->fl_Rulers) d.UpDate_Ruler();
  if (Module1::g_Data_Prefs->fl_Grid_visible) LayersFullRedraw(d);
}

void DialogLayers::ListBox1_CellAction(std::int64_t row, std::int64_t column) {
  WDessin* d = Front();
  if (!d || RebuiltStaleRows(*d)) return;
  d->Mark_Modified();
  const std::int64_t n = d->drawing.Tab_Layers.LastIndex();
  if (row < 0 || row > n || row >= ListBox1.Count()) return;
  auto checked = [&](std::int64_t r, int c) { return ListBox1.Cell(r, c).Checked; };
  // A cell shows its layer's flag unless the user ticked it: each flag is
  // set before its cell, which then needs nothing of its own.
  auto tick = [&](std::int64_t r, int c, bool v) { ListBox1.SetChecked(r, c, v); };
  const bool spread = Keys::IsAlt_Option_Command_KeyDown();
  if (d->drawing.Fl_Plan) {
    const std::int64_t L = n - row;
    if (column == ColActive) {
      const bool wasVisible = checked(row, ColVisible);
      for (std::int64_t m = 0; m <= n; ++m) {
        if (m == L) {
          d->drawing.Tab_Layers[L]->Fl_Actif = true;
          d->drawing.Tab_Layers[L]->Fl_Visible = true;
          tick(row, ColActive, true);
          if (!wasVisible) {
            tick(row, ColVisible, true);
            BusyRedraw(*d);
          }
          ActivationFollowUp(*d, L, row);
        } else if (checked(n - m, ColActive)) {
          d->drawing.Tab_Layers[m]->Fl_Actif = false;
          tick(n - m, ColActive, false);
        }
      }
    } else if (column == ColVisible) {
      if (checked(row, ColActive)) {
        Services::instance().Beep();
        tick(row, ColVisible, true);
      } else {
        LayersWaitCursor();
        Layer& l = *d->drawing.Tab_Layers[L];
        l.Fl_Visible = !l.Fl_Visible;
        if (spread) {
          const bool shown = checked(row, ColVisible);
          for (std::int64_t r = 0; r <= n; ++r) {
            if (r == row || checked(r, ColActive)) continue;
            d->drawing.Tab_Layers[n - r]->Fl_Visible = l.Fl_Visible;
            tick(r, ColVisible, shown);
          }
        }
        d->DeselectionneOnLayerInvisible();
        LayersFullRedraw(*d);
        LayersArrowCursor();
      }
    } else if (column == ColColor) {
      LayersWaitCursor();
      Layer& l = *d->drawing.Tab_Layers[L];
      l.Fl_Color = !l.Fl_Color;
      if (spread) {
        const bool coloured = checked(row, ColColor);
        for (std::int64_t r = 0; r <= n; ++r) {
          if (r == row) continue;
          d->drawing.Tab_Layers[n - r]->Fl_Color = l.Fl_Color;
          tick(r, ColColor, coloured);
        }
      }
      LayersFullRedraw(*d);
      LayersArrowCursor();
    }
  } else {
    const std::int64_t L = row;
    if (column == ColActive) {
      const std::int64_t A = d->drawing.Actif_Layer;
      if (A >= 0 && A <= n) {
        Layer& a = *d->drawing.Tab_Layers[A];
        a.Fl_Actif = false;
        a.Fl_Visible = false;
        a.Fl_Color = false;
        tick(A, ColActive, false);
      }
      d->drawing.Tab_Layers[L]->Fl_Actif = true;
      d->drawing.Tab_Layers[L]->Fl_Visible = true;
      tick(row, ColActive, true);
      ActivationFollowUp(*d, L, row);
    } else if (column == ColVisible) {
      Layer& l = *d->drawing.Tab_Layers[L];
      l.Fl_AImprimer = !l.Fl_AImprimer;
      if (spread) {
        const bool printed = checked(row, ColVisible);
        for (std::int64_t r = 0; r <= n; ++r) {
          if (r == row) continue;
          d->drawing.Tab_Layers[r]->Fl_AImprimer = l.Fl_AImprimer;
          tick(r, ColVisible, printed);
        }
      }
    }
    if (d->NbSelected > 0)
      d->Deselect_All(true);
    else
      BusyRedraw(*d);
  }
  // The cell the list toggled shows its layer's flag again.
  ListBox1.Settle(row);
  view().Refresh();
  RefreshLittle();
}

void DialogLayers::ToggleCell(std::int64_t row, std::int64_t column) {
  if (row < 0 || row >= ListBox1.Count() || column < 0 || column > 7) return;
  const LayerCell c = ListBox1.Cell(row, static_cast<int>(column));
  if (!c.IsCheck) return;
  ListBox1.SetChecked(row, static_cast<int>(column), !c.Checked);
  ListBox1_CellAction(row, column);
}

void DialogLayers::EditCell(std::int64_t row, std::int64_t column, const QString& text) {
  if (row < 0 || row >= ListBox1.Count() || column < 0 || column > 7) return;
  ListBox1.SetText(row, static_cast<int>(column), text);
  ListBox1_CellAction(row, column);
}

// --- Pointer, keys, selection, painting --------------------------------------------

bool DialogLayers::ListBox1_CellPressed(std::int64_t row, std::int64_t column) {
  WDessin* d = Front();
  const std::int64_t k = RowLayer(row);
  if (!d || k < 0) return false;
  if (column == ColSwatch && RebuiltStaleRows(*d)) return false;
  layer_edited = k;
  if (column != ColSwatch) return false;
  Layer& l = *d->drawing.Tab_Layers[k];
  std::int64_t index = l.Couleur;
  QString hex = l.hexCouleur;
  switch (Module1::menuChooseColor(index, hex)) {
    case Module1::ColorChoice::Chosen:
      l.Couleur = index;
      l.hexCouleur.clear();
      Affiche_Layers();
      DocumentEdit(*d, DocumentEdit::NoUndo).Changed();
      view().Refresh();
      break;
    case Module1::ColorChoice::Other:
      fl_color_edited = ColorEditing;
      Fl_ColorPalette = true;
      view().ShowColorPicker(LittleDialogLayers::PlainColor(l.Couleur, l.hexCouleur));
      break;
    case Module1::ColorChoice::Dismissed: break;
  }
  return false;
}

bool DialogLayers::ListBox1_CellKeyDown(std::int64_t row, std::int64_t, const QString& key) {
  const int c = key.isEmpty() ? 0 : key.at(0).unicode();
  if (c != 3 && c != 9 && c != 13) return false;
  // The typed text reaches the cell before the list is read back.
  view().EndCellEdit();
  if (row >= 0 && row == ListBox1.Selected()) {
    ListBox1.Select(-1);
    ListBox1_SelectionChanged();
  }
  Lit_Donnees();
  if (WDessin* d = Front()) d->Mark_Modified();
  view().Refresh();
  return true;
}

void DialogLayers::ListBox1_SelectionChanged() {
  // The selected row's name, scale and transparency are editable, no
  // other's (LayerList).
  Row_Selected = ListBox1.Selected();
  const bool any = Row_Selected != -1;
  PushButton2.Enabled = any;
  PushButton3.Enabled = any;
  PushButton4.Enabled = any;
  Lit_Donnees();
  view().Refresh();
}

void DialogLayers::SelectRow(std::int64_t row) {
  ListBox1.Select(row);
  ListBox1_SelectionChanged();
}

bool DialogLayers::ListBox1_PaintCellBackground(Graphics& g, std::int64_t row,
                                                std::int64_t column) const {
  WDessin* d = Front();
  if (!d || !d->drawing.Fl_Plan || row < 0 || row > LastLayer() || column != ColSwatch)
    return false;
  const double u = Module1::coef_DimUI;
  // Centred in its row, which is higher than the swatch.
  const double top = std::max(1 * u, std::floor((g.Height() - 12 * u) / 2));
  g.SetColor(Module1::mColors[0]);
  g.FillRectangle(4 * u, top, 12 * u, 12 * u);
  const Layer& l = *d->drawing.Tab_Layers[LastLayer() - row];
  g.SetColor(Module1::returnColor(l.Couleur, l.hexCouleur, 100));
  g.FillRectangle(5 * u, top + 1 * u, 10 * u, 10 * u);
  return true;
}

std::int64_t DialogLayers::DropRow(std::int64_t from, std::int64_t insertion,
                                   std::int64_t rowCount) {
  if (rowCount <= 0) return 0;
  std::int64_t to = insertion > from ? insertion - 1 : insertion;
  return std::clamp<std::int64_t>(to, 0, rowCount - 1);
}

void DialogLayers::ExchangeLayers(WDessin& d, std::int64_t a, std::int64_t b) const {
  d.ChangeNumLayer(a, b);
  std::swap(d.drawing.Tab_Layers[a], d.drawing.Tab_Layers[b]);
}

bool DialogLayers::ListBox1_DragReorderRows(std::int64_t newPosition) {
  WDessin* d = Front();
  if (!d || RebuiltStaleRows(*d)) return true;
  d->Mark_Modified();
  Row_Selected = ListBox1.Selected();
  const std::int64_t n = d->drawing.Tab_Layers.LastIndex();
  if (Row_Selected == -1 || Row_Selected > n) {
    Services::instance().Beep();
    return true;
  }
  LayersWaitCursor();
  newPosition = std::clamp<std::int64_t>(newPosition, 0, n);
  const std::int64_t from = d->drawing.Fl_Plan ? n - Row_Selected : Row_Selected;
  const std::int64_t to = d->drawing.Fl_Plan ? n - newPosition : newPosition;
  if (from < to)
    for (std::int64_t j = from + 1; j <= to; ++j) ExchangeLayers(*d, j - 1, j);
  else
    for (std::int64_t j = from - 1; j >= to; --j) ExchangeLayers(*d, j + 1, j);
  Affiche_Layers();
  d->Ordonne_Liste();
  d->Update_SelectedListe();
  LayersFullRedraw(*d);
  LayersArrowCursor();
  return true;
}

// --- The colour panel ----------------------------------------------------------------

void DialogLayers::LayerColorPicker_ColorSelected(const QColor& colour) {
  const QString text = Module1::ColourText(colour);
  if (fl_color_edited != ColorEditing) return;
  WDessin* d = Front();
  if (!d || layer_edited < 0 || layer_edited > d->drawing.Tab_Layers.LastIndex()) return;
  Layer& l = *d->drawing.Tab_Layers[layer_edited];
  l.Couleur = -1;
  l.hexCouleur = text;
  Affiche_Layers();
  DocumentEdit(*d, DocumentEdit::NoUndo).Changed();
  view().Refresh();
}

void DialogLayers::LayerColorPicker_Closed() {
  fl_color_edited = 0;
  Fl_ColorPalette = false;
}

// --- Buttons and options -------------------------------------------------------------

void DialogLayers::PushButton1_Pressed() {
  WDessin* d = Front();
  if (!d) return;
  d->New_Layer(true, true);
  // No step of its own, but no undo of an earlier step removes it.
  d->Retake_Last_Step();
  Affiche_Layers();
  Affiche_Layers_Layout(d->drawing.Activ_Layout);
}

void DialogLayers::PushButton2_Pressed() {
  WDessin* d = Front();
  const std::int64_t k = RowLayer(Row_Selected);
  if (!d || k < 0 || RebuiltStaleRows(*d)) return;
  if (d->Delete_Layer(k, true)) Affiche_Layers();
}

void DialogLayers::Move(bool up) {
  WDessin* d = Front();
  if (!d || d->RefusedWhileBuilding() || RebuiltStaleRows(*d)) return;
  LayersWaitCursor();
  d->Deselect_All(true);
  const std::int64_t n = d->drawing.Tab_Layers.LastIndex();
  const std::int64_t r = Row_Selected;
  const bool possible = up ? r > 0 && r <= n : r >= 0 && r < n;
  if (possible) {
    const std::int64_t k = d->drawing.Fl_Plan ? n - r : r;
    // In plan mode the row above holds the next layer; in pages mode the
    // previous one.
    const bool higher = up == d->drawing.Fl_Plan;
    if (!Keys::IsAlt_Option_Command_KeyDown()) {
      ExchangeLayers(*d, k, higher ? k + 1 : k - 1);
    } else if (higher) {
      for (std::int64_t j = k + 1; j <= n; ++j) ExchangeLayers(*d, j - 1, j);
    } else {
      for (std::int64_t j = k - 1; j >= 0; --j) ExchangeLayers(*d, j + 1, j);
    }
    FinishMove(*d);
  }
  LayersArrowCursor();
}

void DialogLayers::FinishMove(WDessin& d) {
  Affiche_Layers();
  d.Ordonne_Liste();
  d.Update_SelectedListe();
  LayersFullRedraw(d);
}

void DialogLayers::PushButton3_Pressed() { Move(true); }
void DialogLayers::PushButton4_Pressed() { Move(false); }

void DialogLayers::CheckBox1_ValueChanged() {
  WDessin* d = Front();
  if (!d) return;
  d->drawing.Fl_SelectWALayers = CheckBox1.Value;
  if (!CheckBox1.Value) d->Deselect_Object_OnLayer(d->drawing.Actif_Layer);
}

void DialogLayers::CheckBox2_ValueChanged() {
  if (WDessin* d = Front()) d->drawing.Fl_AttirWALayers = CheckBox2.Value;
}

bool DialogLayers::EditField_KeyDown(const QString& key) {
  const int c = key.isEmpty() ? 0 : key.at(0).unicode();
  if (c == 3 || c == 13) Lit_Donnees();
  return false;
}

// --- The window ----------------------------------------------------------------------

void DialogLayers::Event_MouseExit() { Event_MouseExit(view().PointerOutside()); }

void DialogLayers::Event_MouseExit(bool pointerOutside) {
  if (!DocumentHost::instance().IsMenuChecked("WindowsLayers") || !Module1::fl_doActiv_WDessin ||
      !pointerOutside)
    return;
  // A cell still being typed in is kept at once: the click that took the
  // pointer away may bring another drawing to the front.
  KeepTypedCell();
  view().SetOpacity(Module1::Pallet_Tranparency);
  Fl_Ferme = true;
  view().StartMinimizeTimer(static_cast<int>(Module1::delay_minimize));
}

void DialogLayers::TimerMinimize_Action() {
  if (!Fl_minimize && Module1::g_Data_Prefs->fl_auto_retractable && !Fl_ColorPalette)
    MinimizeDLayers();
}

void DialogLayers::MinimizeDLayers() {
  LittleDialogLayers* little = Module1::mLittleDialogLayers;
  if (!Fl_Ferme || !little) return;
  // A name or scale still being typed in a cell is kept before the window
  // hides, as Return would keep it.
  KeepTypedCell();
  const QRect b = view().Bounds();
  // The strip takes the content's place, where the user last put the full
  // window; the frames of a hidden window are not always known. Unmoved
  // since it came out of the strip, the strip's own place.
  const QPoint content = view().ContentPos();
  little->view().MoveContent(stripContent && content == unfoldedContent ? *stripContent : content);
  stripContent.reset();
  Module1::DLayers_H = b.height() + (Module1::fl_P_Layers_Expanded ? 0 : 180);
  view().HideWindow();
  little->view().ShowWindow();
  // The pair stays on screen in its compact form: the Window menu's tick
  // stays with it.
  Fl_minimize = true;
}

void DialogLayers::KeepTypedCell() {
  view().EndCellEdit();
  Lit_Donnees();
}

bool DialogLayers::PairShown() const {
  return Fl_minimize || DocumentHost::instance().IsMenuChecked("WindowsLayers");
}

bool DialogLayers::Event_CancelClosing(bool appQuitting) {
  // What is typed in the list is kept before the window hides.
  if (PaletteWindow::CloseHides(appQuitting)) KeepTypedCell();
  return PaletteWindow::CancelClosing(view(), appQuitting, "WindowsLayers");
}

bool DialogLayers::Event_KeyDown(const QString& key) { return PaletteWindow::RouteKey(key); }

void DialogLayers::Event_Moved() {
  PaletteWindow::RememberPosition(view(), Module1::DLayers_X, Module1::DLayers_Y);
}
