// The attribute palette's state, its opening, the fields' one reading and
// the line width menu.
#include "core/Attribut_Palette.h"

#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "core/PaletteWindow.h"
#include "core/TArrow.h"
#include "core/TPointille.h"
#include "core/Translation.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"

namespace {

// Widths shown in the user's locale, shortest form; read back with
// FieldNumber.
// Six significant digits, as lengths show: a width turned from another
// file's units (0.2499999996) would not fit the menu's button whole.
QString WidthText(double w) { return Numbers::ShowLocal(w, 6); }

}  // namespace

// view_ starts on the headless view, so view() has a target before a window is attached. This
// relies on headless_ being declared before view_, since members are built in declaration order.
Attribut_Palette::Attribut_Palette()
    : headless_(std::make_unique<Attribut_PaletteView>()), view_(headless_.get()) {
  // A canvas asked to repaint means the state changed: the window shows it.
  for (PaletteCanvas* c : {&FondColor, &FondTexture, &LineColor, &CDottedLine})
    c->Changed = [this] { view().Refresh(); };
}

// Only an attached window is told to forget the palette; the headless view is owned here and goes
// with it.
Attribut_Palette::~Attribut_Palette() {
  if (view_ != headless_.get()) view_->PaletteGone();
}

Attribut_Palette& Attribut_Palette::Current() {
  if (!Module1::mAttribut_Palette) throw NilObjectException();
  return *Module1::mAttribut_Palette;
}

// The view is not owned: a window destroyed before the palette must pass nullptr first, or view_
// would dangle.
void Attribut_Palette::AttachView(Attribut_PaletteView* view) {
  view_ = view ? view : headless_.get();
}

void Attribut_Palette::Event_Opening() {
  LColor = 7;
  FColor = 0;
  ArrowBegin = Ref<TArrow>::make();
  ArrowEnd = Ref<TArrow>::make();
  DottedLine = Ref<TPointille>::make();
  Fl_EditPopupMenu = true;
  epHT_TextField.Text = WidthText(Module1::Epaisseur_Hachure);
  LineColor.HelpTag = Translation::dc_Linecolor();
  FondColor.HelpTag = Translation::dc_Backcolor();
  PopupMenu1.HelpTag = Translation::dc_Linesthickness();
  GroupBox1.Text = Translation::dc_Line();
  GroupBox2.Text = Translation::dc_Back();
  opened_ = true;
  view().Refresh();
}

void Attribut_Palette::Window_Opening() {
  view().SetOpacity(Module1::Pallet_Tranparency);
  view().Move(static_cast<int>(Module1::DAttribut_Palette_X),
              static_cast<int>(Module1::DAttribut_Palette_Y));
}

void Attribut_Palette::Controls_Opening() {
  // Has to run after Event_Opening, which fills three of these tags and would bring them back.
  if (Module1::fl_HelpTags) return;
  for (PaletteControl* c : std::initializer_list<PaletteControl*>{
           &LineColor, &FondColor, &CheckBox1, &PopupMenu1, &FondTexture, &CheckBox2, &CDottedLine})
    c->HelpTag.clear();
}

void Attribut_Palette::SetContinuousLine() { DottedLine->valeurs.clear(); }

void Attribut_Palette::SetLSize(double width) {
  Guarded("Attribut_Palette:SetLSize", [&] {
    // While this flag is false PopupMenu1_SelectionChanged returns at once, so showing a width is
    // not taken for a choice and applied to the selection.
    Fl_EditPopupMenu = false;
    bool matched = false;
    for (long i = 0; i <= 8; ++i) {
      // The comparison is exact: 0.2499999996 does not match a row holding 0.25, although both are
      // shown as 0.25, and goes to row 9.
      if (Module1::Tab_LSize[i] == width) {
        PopupMenu1.ListIndex = i;
        matched = true;
      }
    }
    if (!matched) {
      // Rows 0 to 8 stay and only the last is replaced, so the menu keeps ten rows in step with
      // Tab_LSize. An equal width needs no rewrite.
      if (Module1::Tab_LSize[9] != width) {
        PopupMenu1.Rows.resize(9);
        PopupMenu1.Rows.push_back(WidthText(width) + "...");
        Module1::Tab_LSize[9] = width;
      }
      PopupMenu1.ListIndex = 9;
    }
    LSize = width;
    Fl_EditPopupMenu = true;
    view().Refresh();
  });
}

void Attribut_Palette::Update_PopupMenu1() {
  Fl_EditPopupMenu = false;
  PopupMenu1.Rows.clear();
  const double byDefault = Module1::g_Data_Prefs->s_DLSize;
  // Stays -1 when no row holds the default width: no row is then checked, and the selection
  // handler ignores a negative index.
  long chosen = -1;
  for (long i = 0; i <= 8; ++i) {
    PopupMenu1.Rows.push_back(WidthText(Module1::Tab_LSize[i]));
    if (Module1::Tab_LSize[i] == byDefault) chosen = i;
  }
  // Zero marks an empty custom slot, shown as bare dots and not matched against the default.
  if (Module1::Tab_LSize[9] == 0) {
    PopupMenu1.Rows.push_back("...");
  } else {
    PopupMenu1.Rows.push_back(WidthText(Module1::Tab_LSize[9]) + "...");
    if (Module1::Tab_LSize[9] == byDefault) chosen = 9;
  }
  LSize = byDefault;
  PopupMenu1.ListIndex = chosen;
  Fl_EditPopupMenu = true;
  view().Refresh();
}

// --- The fields as new objects read them ------------------------------------------------

bool Attribut_Palette::ConfirmsField(const QString& key) {
  if (key.isEmpty()) return false;
  const char16_t c = key[0].unicode();
  return c == 13 || c == 3;
}

double Attribut_Palette::FieldNumber(const QString& text) {
  return Numbers::ValTyped(text).value_or(0);
}

std::int64_t Attribut_Palette::LineOpacity() const {
  // No range is applied here: a typed 150 stays 150, where Confirmed_Opacity gives 100.
  return Numbers::ToInt64(FieldNumber(Tr_L_TextField.Text));
}

std::int64_t Attribut_Palette::FillOpacity() const {
  return Numbers::ToInt64(FieldNumber(Tr_F_TextField.Text));
}

std::int64_t Attribut_Palette::Confirmed_Opacity(const QString& text) {
  // Rounds down before the limits apply: 72.8 gives 72, 3 gives 5 and 250 gives 100.
  const double typed = std::floor(FieldNumber(text));
  // Not a number (or not a finite one) reads as nothing, which is held to 5.
  const double held = std::isnan(typed) ? 5 : std::clamp(typed, 5.0, 100.0);
  // Holding the value to the range first matters, because casting a double too large for the
  // integer is undefined.
  return static_cast<std::int64_t>(held);
}

double Attribut_Palette::PatternScale() const { return FieldNumber(scale_TextField.Text); }

double Attribut_Palette::PatternWidth() const { return FieldNumber(epHT_TextField.Text); }

// --- The width menu --------------------------------------------------------------------

void Attribut_Palette::PopupMenu1_MouseDown() {
  QMenu menu;
  for (std::size_t i = 0; i < PopupMenu1.Rows.size(); ++i) {
    QAction* row = menu.addAction(PopupMenu1.Rows[i]);
    // The index travels with the row, so the choice does not depend on its text, which changes for
    // row 9.
    row->setData(QVariant::fromValue<qlonglong>(static_cast<qlonglong>(i)));
    row->setCheckable(true);
    row->setChecked(static_cast<long>(i) == PopupMenu1.ListIndex);
  }
  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  if (!chosen) return;
  // A row chosen again still applies: the selection may hold other widths.
  PopupMenu1.ListIndex = chosen->data().toLongLong();
  PopupMenu1_SelectionChanged();
  view().Refresh();
}

// Undoes the move to row 9 after a cancelled width dialog. If no slot equals LSize, ListIndex
// stays as it was.
void Attribut_Palette::SelectRowOfLSize() {
  for (long i = 0; i <= 9; ++i)
    if (Module1::Tab_LSize[i] == LSize) PopupMenu1.ListIndex = i;
}

void Attribut_Palette::PopupMenu1_SelectionChanged() {
  if (!Fl_EditPopupMenu) return;
  Guarded("Attribut_Palette:PopupMenu1.change", [&] {
    const long r = PopupMenu1.ListIndex;
    if (r < 0) return;
    if (r == 9) {
      double width = 0;
      // The dialog is given the present custom width, and its answer lands in a local, so
      // cancelling leaves Tab_LSize untouched.
      const bool ok = PaletteDialogs::instance().AskLineWidth(Module1::Tab_LSize[9], width);
      // The rows below change without it being the user's choice.
      Fl_EditPopupMenu = false;
      if (!ok) {
        SelectRowOfLSize();
        Fl_EditPopupMenu = true;
        return;
      }
      // Slot and row text change together, before LSize is read from the slot below: an answer of
      // 2.5 is stored in slot 9, shown with dots after it, then applied as 2.5.
      Module1::Tab_LSize[9] = width;
      PopupMenu1.Rows.resize(9);
      PopupMenu1.Rows.push_back(WidthText(Module1::Tab_LSize[9]) + "...");
      PopupMenu1.ListIndex = 9;
      Fl_EditPopupMenu = true;
    }
    LSize = Module1::Tab_LSize[PopupMenu1.ListIndex];
    PaletteHost::instance().ApplyLineWidth(LSize);
  });
}
