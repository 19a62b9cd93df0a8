// The text palette's rules: a font, size, style or alignment chosen on it
// goes to the front drawing; the program shows a style in it under the
// display guard; it folds to its title bar while no text work is going on.
#include "document/Text_Palette.h"

#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <cmath>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/MenuItemTargets.h"
#include "document/PaletteRules.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"

namespace {

// The guard set for the stretch in which the program fills the controls.
class DisplayGuard {
 public:
  explicit DisplayGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  // Puts back the value found at construction rather than false, so a guard nested inside another
  // leaves the outer one in force.
  ~DisplayGuard() { flag_ = was_; }
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

// view_ takes the address of the headless view, so headless_ must be initialised first; the header
// declares them in that order.
Text_Palette::Text_Palette()
    : headless_(std::make_unique<Text_PaletteView>()), view_(headless_.get()) {
  Label1.Text = Translation::dc_Font();
  Label2.Text = Translation::dc_Size();
  const QString styles[3] = {"B", "I", "U"};
  const QString styleTips[3] = {Translation::dc_Bold(), Translation::dc_Italic(),
                                Translation::dc_Underline()};
  const QString positions[3] = {"I..", ".I.", "..I"};
  const QString positionTips[3] = {Translation::dc_Left(), Translation::dc_Center(),
                                   Translation::dc_Right()};
  for (std::size_t i = 0; i < 3; ++i) {
    BevelButtonStyle[i].Caption = styles[i];
    BevelButtonStyle[i].HelpTag = styleTips[i];
    BevelButtonPos[i].Caption = positions[i];
    BevelButtonPos[i].HelpTag = positionTips[i];
  }
}

Text_Palette::~Text_Palette() {
  // Only an attached window needs telling, since the headless view dies with the palette. The call
  // goes through view_, so a window destroyed earlier must first have detached itself with
  // AttachView(nullptr).
  if (view_ != headless_.get()) view_->PaletteGone();
}

Text_Palette& Text_Palette::Current() {
  if (!Module1::mText_Palette) throw NilObjectException();
  return *Module1::mText_Palette;
}

void Text_Palette::AttachView(Text_PaletteView* view) { view_ = view ? view : headless_.get(); }

// --- Opening -----------------------------------------------------------------

void Text_Palette::Event_Opening() {
  view().SetOpacity(Module1::Pallet_Tranparency);
  view().Move(static_cast<int>(Module1::DText_Palette_X),
              static_cast<int>(Module1::DText_Palette_Y));
  // The pop-up menus sit 7 points higher than their design places.
  PopupMenuFontTop = 19 - 7;
  PopupMenu2Top = 63 - 7;
  Expanded = true;
  build_PopupMenuFont();
  // This reflects the commands installed at this moment; the two lists check again at every press.
  Update_Enabled();
  view().Refresh();
}

void Text_Palette::Controls_Opening() {
  Update_PopupMenu2();
  if (!Module1::fl_HelpTags) {
    for (PaletteToggle& b : BevelButtonStyle) b.HelpTag.clear();
    for (PaletteToggle& b : BevelButtonPos) b.HelpTag.clear();
  }
  view().Refresh();
}

// --- Showing a style --------------------------------------------------------------

void Text_Palette::Affiche_Donnees(const QString& font, double size, bool bold, bool italic,
                                   bool underline, std::int64_t alignment) {
  Guarded("Text_Palette:Affiche_Donnees", [&] {
    {
      // While this is set, the selection and button handlers return before calling a drawing
      // command, so showing a text's style cannot apply it to the front drawing. The inner block
      // ends the guard once the controls are filled.
      const DisplayGuard guard(Fl_AfficheDonnees);
      const QString wanted = font.toLower();
      for (std::size_t i = 0; i < PopupMenuFont.Rows.size(); ++i) {
        // The comparison ignores case. A font that is not in the list leaves the earlier row
        // selected, though TPFont below still takes the requested name.
        if (PopupMenuFont.Rows[i].toLower() == wanted) {
          PopupMenuFont.ListIndex = static_cast<long>(i);
          break;
        }
      }
      // Cutting the list back to its nine table rows drops the last row, which may still read
      // "13..." from an earlier style, before a plain "..." replaces it.
      PopupMenu2.Rows.resize(OtherSizeRow);
      PopupMenu2.Rows.push_back("...");
      // Rounding to hundredths lets a size such as 11.999 match a table entry of 12. A size of
      // 12.5 with no such entry falls through to the last row, shown as "12.5...".
      const double r = std::round(size * 100) / 100;
      bool listed = false;
      for (long j = 0; j <= 8; ++j) {
        if (r == static_cast<double>(Module1::Tab_TSize[j])) {
          PopupMenu2.ListIndex = j;
          listed = true;
          break;
        }
      }
      if (!listed) {
        // The label is made from the unrounded size, with the six significant digits
        // QString::number gives by default: 10.123456 reads "10.1235...".
        PopupMenu2.Rows[OtherSizeRow] = QString::number(size) + "...";
        PopupMenu2.ListIndex = OtherSizeRow;
      }
      BevelButtonStyle[0].Value = bold;
      BevelButtonStyle[1].Value = italic;
      BevelButtonStyle[2].Value = underline;
      // A code other than 0 to 2 (a damaged setting) presses none.
      for (std::size_t k = 0; k < 3; ++k)
        BevelButtonPos[k].Value = alignment == static_cast<std::int64_t>(k);
    }
    TPFont = font;
    TPSize = size;
    view().Refresh();
  });
}

void Text_Palette::Affiche_Donnees(const QString& font, std::int64_t size, bool bold, bool italic,
                                   bool underline, TextAlignments alignment) {
  // The toolkit's codes are one higher than the palette's: Center (2) becomes 1 and Right (3)
  // becomes 2. Default and Left both give 0, so a text without an explicit alignment presses the
  // left button.
  const std::int64_t a = alignment == TextAlignments::Center  ? 1
                         : alignment == TextAlignments::Right ? 2
                                                              : 0;
  Affiche_Donnees(font, static_cast<double>(size), bold, italic, underline, a);
}

void Text_Palette::ChangeTaille(bool expand) {
  Guarded("Text_Palette:ChangeTaille", [&] {
    if (expand)
      Folding.Unfold(view(), MinimumWidth, MinimumHeight);
    else
      view().StartFoldTimer(static_cast<int>(std::max<std::int64_t>(0, Module1::delay_minimize)));
    // Set at once in both directions, although a fold happens only when the timer fires.
    // TimerMinimize_Action reads this flag to learn whether the fold is still wanted.
    Expanded = expand;
  });
}

void Text_Palette::TimerMinimize_Action() {
  // An unfold during the delay has set Expanded again, so a timer that still fires does nothing.
  // The preference is also read here, at the end of the delay, so switching it off meanwhile
  // prevents the fold.
  if (!Expanded && Module1::g_Data_Prefs->fl_auto_retractable) Folding.Fold(view());
}

void Text_Palette::Update_PopupMenu2() {
  const DisplayGuard guard(Fl_AfficheDonnees);
  PopupMenu2.Rows.clear();
  // Stays -1, no row selected, when the default size is not in the table. If the table held that
  // size twice, the later row would win, as the loop does not stop at a match.
  long row = -1;
  for (long i = 0; i <= 8; ++i) {
    PopupMenu2.Rows.push_back(QString::number(Module1::Tab_TSize[i]));
    if (Module1::Tab_TSize[i] == Module1::g_Data_Prefs->s_DFSize) row = i;
  }
  // This lands at index 9, which OtherSizeRow relies on; a change in the number of table rows has
  // to change that constant and the loops up to 8 as well.
  PopupMenu2.Rows.push_back("...");
  PopupMenu2.ListIndex = row;
  view().Refresh();
}

void Text_Palette::build_PopupMenuFont() {
  PopupMenuFont.Rows.clear();
  PopupMenuFont.ListIndex = -1;
  // The font command receives only the row's index, so the rows keep the order of the source list.
  for (const QString& name : Module1::fontFNamesAvailable) PopupMenuFont.Rows.push_back(name);
  view().Refresh();
}

// --- The controls -----------------------------------------------------------------

void Text_Palette::Update_Enabled() {
  const MenuItemTargets& t = gMenuItemTargets;
  PopupMenuFont.Enabled = bool(t.DoFontFontName);
  PopupMenu2.Enabled = bool(t.DoFontSize);
  BevelButtonStyle[0].Enabled = bool(t.DoFontBold);
  BevelButtonStyle[1].Enabled = bool(t.DoFontItalic);
  BevelButtonStyle[2].Enabled = bool(t.DoFontUnderline);
  for (PaletteToggle& b : BevelButtonPos) b.Enabled = bool(t.Change_Pos_of_String);
}

long Text_Palette::ChooseRow(const PalettePopup& popup) const {
  QMenu menu;
  for (std::size_t i = 0; i < popup.Rows.size(); ++i) {
    QAction* row = menu.addAction(popup.Rows[i]);
    // The index travels with the action, so the result does not depend on the row's text, which
    // may be shared by two rows. A menu closed without a choice gives -1, which the callers take
    // as no change.
    row->setData(QVariant::fromValue<qlonglong>(static_cast<qlonglong>(i)));
    row->setCheckable(true);
    row->setChecked(static_cast<long>(i) == popup.ListIndex);
  }
  QAction* chosen = PopupMenu::Show(menu, QCursor::pos());
  return chosen ? static_cast<long>(chosen->data().toLongLong()) : -1;
}

void Text_Palette::PopupMenuFont_MouseDown() {
  Update_Enabled();
  if (!PopupMenuFont.Enabled) return;
  const long row = ChooseRow(PopupMenuFont);
  if (row < 0) return;
  PopupMenuFont.ListIndex = row;
  // Called directly rather than on a change of row, so choosing the row already selected applies
  // its font again.
  PopupMenuFont_SelectionChanged();
  view().Refresh();
}

void Text_Palette::PopupMenu2_MouseDown() {
  Update_Enabled();
  if (!PopupMenu2.Enabled) return;
  const long row = ChooseRow(PopupMenu2);
  if (row < 0) return;
  PopupMenu2.ListIndex = row;
  PopupMenu2_SelectionChanged();
  view().Refresh();
}

void Text_Palette::Reselect(PalettePopup& popup, long row) {
  const DisplayGuard guard(Fl_AfficheDonnees);
  // The command that ran before this may have led to a rebuilt, shorter list; a row beyond its end
  // is then not selected.
  if (row < static_cast<long>(popup.Rows.size())) popup.ListIndex = row;
}

void Text_Palette::PopupMenuFont_SelectionChanged() {
  WDessin* front = Module1::Activ_FDessin;
  if (!front || Fl_AfficheDonnees) return;
  // A list emptied by a rebuild reports no row: there is no font to apply.
  const long i = PopupMenuFont.ListIndex;
  if (i < 0 || !gMenuItemTargets.DoFontFontName) return;
  gMenuItemTargets.DoFontFontName(*front, i);
  Reselect(PopupMenuFont, i);
}

void Text_Palette::PopupMenu2_SelectionChanged() {
  WDessin* front = Module1::Activ_FDessin;
  if (!front || Fl_AfficheDonnees) return;
  const long i = PopupMenu2.ListIndex;
  if (i < 0 || !gMenuItemTargets.DoFontSize) return;
  // The row is passed as it stands: 0 to 8 name a table size, and 9, the "..." row, makes the
  // command ask for one.
  gMenuItemTargets.DoFontSize(*front, i);
  // Under the guard: the "..." row chosen again must not ask for a size
  // a second time.
  Reselect(PopupMenu2, i);
}

void Text_Palette::BevelButtonStyle_Action(int index) {
  // An index outside 0 to 2 throws std::out_of_range before anything has changed.
  PaletteToggle& b = BevelButtonStyle.at(static_cast<std::size_t>(index));
  // The button flips before the drawing is looked up, so it changes even when no drawing is in
  // front. The commands below receive this new value.
  b.Value = !b.Value;
  view().Refresh();
  WDessin* front = Module1::Activ_FDessin;
  if (!front || Fl_AfficheDonnees) return;
  const MenuItemTargets& t = gMenuItemTargets;
  // An open editor takes the style alone: the return below keeps the command for selected texts or
  // defaults from running too. The editor numbers styles from 1, so italic, index 1 here, is sent
  // as 2.
  if (t.EditorIsActive && t.EditorIsActive(*front)) {
    if (t.SetEditorStyle) t.SetEditorStyle(*front, index + 1, b.Value);
    return;
  }
  const std::function<void(WDessin&, bool)>& set = index == 0   ? t.DoFontBold
                                                   : index == 1 ? t.DoFontItalic
                                                                : t.DoFontUnderline;
  if (set) set(*front, b.Value);
}

void Text_Palette::BevelButtonPos_Action(int index) {
  // Releasing all three first keeps at most one pressed: index 1 ends as off, on, off. Unlike a
  // style button, pressing the one already on leaves it on.
  for (PaletteToggle& b : BevelButtonPos) b.Value = false;
  BevelButtonPos.at(static_cast<std::size_t>(index)).Value = true;
  view().Refresh();
  WDessin* front = Module1::Activ_FDessin;
  if (!front || Fl_AfficheDonnees) return;
  const MenuItemTargets& t = gMenuItemTargets;
  if (t.EditorIsActive && t.EditorIsActive(*front)) {
    // Alignment codes start at 0 on both sides, so the index goes through without the shift that
    // styles need.
    if (t.SetEditorAlignment) t.SetEditorAlignment(*front, index);
    return;
  }
  if (t.Change_Pos_of_String) t.Change_Pos_of_String(*front, index);
}

// --- Window behaviour -----------------------------------------------------------

void Text_Palette::Event_MouseEnter() {
  Guarded("Text_Palette:MouseEnter", [&] { PaletteWindow::PointerEntered(view()); });
}

void Text_Palette::Event_MouseExit() { PaletteWindow::PointerLeft(view()); }

void Text_Palette::Event_Moved() {
  // Event_Opening places the palette from this same pair of variables, so this handler and
  // Event_Deactivated must both keep to it.
  PaletteWindow::RememberPosition(view(), Module1::DText_Palette_X, Module1::DText_Palette_Y);
}

void Text_Palette::Event_Deactivated() {
  PaletteWindow::RememberPositionAlways(view(), Module1::DText_Palette_X, Module1::DText_Palette_Y);
}

void Text_Palette::Event_Activated() { PaletteWindow::KeepOnScreen(view(), 120, 400); }

bool Text_Palette::Event_KeyDown(const QString& key) { return PaletteWindow::RouteKey(key); }

bool Text_Palette::Event_CancelClosing(bool appQuitting) {
  return PaletteWindow::CancelClosing(view(), appQuitting, "WindowsText");
}
