// The text palette's state: the font and size lists, the bold, italic and
// underline buttons and the three alignment buttons that pass a choice to
// the front drawing (its in-place editor, its selected texts, or its
// defaults for new texts), the display of a text's style under the guard
// Fl_AfficheDonnees, and the fold to the title bar. Its window
// (Text_PaletteWindow) mirrors it through Text_PaletteView;
// Module1::mText_Palette holds the one instance.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"

// The toolkit's text alignment, as the in-place editor reports it.
enum class TextAlignments : std::int64_t { Default = 0, Left = 1, Center = 2, Right = 3 };

// What the palette's rules ask of its window beyond every palette's. The
// headless default counts the requests.
class Text_PaletteView : public PaletteWindowView {
 public:
  Text_PaletteView() { bounds = QRect(60, 385, 90, 150); }

  // The state changed: the window shows it again; program changes raise no
  // control event.
  virtual void Refresh() { ++refreshes; }
  // (Re)starts the single run of the fold delay.
  virtual void StartFoldTimer(int ms) {
    foldDelay = ms;
    ++foldStarts;
  }
  // The palette is being destroyed: forget it.
  virtual void PaletteGone() {}

  int refreshes = 0;
  int foldDelay = -1;
  int foldStarts = 0;
};

class Text_Palette : public PaletteWindowEvents {
 public:
  static constexpr int MinimumWidth = 90;
  static constexpr int MinimumHeight = 150;
  // The size list's last row, which asks for any other size.
  static constexpr long OtherSizeRow = 9;

  Text_Palette();
  ~Text_Palette() override;
  Text_Palette(const Text_Palette&) = delete;
  Text_Palette& operator=(const Text_Palette&) = delete;

  // The one palette, Module1::mText_Palette; a missing palette is a
  // nil-object failure.
  static Text_Palette& Current();

  Text_PaletteView& view() const { return *view_; }
  // Attaches a window; nullptr goes back to the headless view.
  void AttachView(Text_PaletteView* view);

  // --- Opening ----------------------------------------------------------------
  // Translucent at its remembered place, the pop-up menus 7 points higher,
  // unfolded, the font list built (the caller scales the window).
  void Event_Opening();
  // The controls' opening: the size list built, and the buttons' help tags
  // cleared when help tags are off.
  void Controls_Opening();

  // --- Showing a style (nothing is applied) ---------------------------------------
  void Affiche_Donnees(const QString& font, double size, bool bold, bool italic, bool underline,
                       std::int64_t alignment);
  void Affiche_Donnees(const QString& font, std::int64_t size, bool bold, bool italic,
                       bool underline, TextAlignments alignment);
  // True: full size at once; false: the fold after Module1::delay_minimize.
  void ChangeTaille(bool expand);
  // The size list from Module1::Tab_TSize, the application's default size
  // selected.
  void Update_PopupMenu2();
  // The font list from Module1::fontFNamesAvailable; no row selected.
  void build_PopupMenuFont();

  // --- The controls' handlers ---------------------------------------------------
  // The lists under the pointer; a chosen row runs the selection change.
  void PopupMenuFont_MouseDown();
  void PopupMenu2_MouseDown();
  void PopupMenuFont_SelectionChanged();
  void PopupMenu2_SelectionChanged();
  void PopupMenu2_Opening() { Update_PopupMenu2(); }
  // index 0 bold, 1 italic, 2 underline.
  void BevelButtonStyle_Action(int index);
  // index 0 left, 1 centre, 2 right.
  void BevelButtonPos_Action(int index);
  // The fold, when the delay runs out.
  void TimerMinimize_Action();
  // Each control is enabled only while the drawing's command it calls
  // exists.
  void Update_Enabled();

  // --- Window behaviour ---------------------------------------------------------
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_Moved() override;
  void Event_Activated() override;
  void Event_Deactivated() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;
  bool IsFolded() const { return Folding.Folded; }

  // --- Fields ---------------------------------------------------------------
  bool Expanded = false;
  bool Fl_AfficheDonnees = false;
  QString TPFont = "Helvetica";
  double TPSize = 9;
  PaletteFolding Folding;

  // --- Controls -------------------------------------------------------------
  PaletteLabel Label1{{}, "Font"};
  PalettePopup PopupMenuFont;
  PaletteLabel Label2{{}, "Size"};
  PalettePopup PopupMenu2{{}, {"9", "10", "12", "14", "18", "20", "24", "36", "42", "..."}, 0};
  std::array<PaletteToggle, 3> BevelButtonStyle;
  std::array<PaletteToggle, 3> BevelButtonPos;
  // The pop-up menus' tops, 7 points above their design places once opened.
  int PopupMenuFontTop = 19;
  int PopupMenu2Top = 63;

 private:
  // Step 4 of the lists: the user's row chosen again under the guard, the
  // drawing having perhaps shown another style meanwhile.
  void Reselect(PalettePopup& popup, long row);
  // Shows the rows of a list under the pointer; the chosen row or -1.
  long ChooseRow(const PalettePopup& popup) const;

  std::unique_ptr<Text_PaletteView> headless_;
  Text_PaletteView* view_;
};
