// The symbol library palette: the library drawing it holds (one symbol per
// layer), the folder tree's rules, the symbol list, the preview's fit, the
// add and delete commands, and its share in dragging a symbol onto a
// drawing. The drag carries the symbol's row under a private type that only
// a drawing canvas accepts; the system clipboard is never involved.
// Module1::mPallet_Library holds the one instance when it exists; its
// window (Pallet_LibraryWindow) mirrors it.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/PaletteControls.h"
#include "core/PaletteWindow.h"
#include "platform/RuntimeFailure.h"

class Graphics;
class QMimeData;
class WDessin;

// What the palette's rules ask of its window beyond the shared ones.
class Pallet_LibraryView : public PaletteWindowView {
 public:
  // The place and size the palette is designed at.
  static constexpr QRect Design{479, 45, 600, 200};
  Pallet_LibraryView() { bounds = Design; }
  // The tree holds only its collapsed root row again; expanded when asked.
  virtual void TreeReset(bool expandRoot) { treeResets += expandRoot ? 2 : 1; }
  // The symbol list, the read-outs or the buttons changed.
  virtual void Refresh() { ++refreshes; }
  virtual void PaletteGone() {}
  int treeResets = 0;
  int refreshes = 0;
};

// One row the tree lists under a folder.
struct LibraryEntry {
  QString name;  // as shown: a library without its extension
  QString path;
  bool folder = false;
};

class Pallet_Library : public PaletteWindowEvents {
 public:
  static constexpr int DesignWidth = 600;
  static constexpr int DesignHeight = 200;

  Pallet_Library();
  ~Pallet_Library() override;
  Pallet_Library(const Pallet_Library&) = delete;
  Pallet_Library& operator=(const Pallet_Library&) = delete;

  Pallet_LibraryView& view() const { return *view_; }
  void AttachView(Pallet_LibraryView* view);

  // --- Drag ---
  // The private drag type: the payload is the row index in decimal digits.
  static const QString DragMimeType;

  // The drag data for a symbol row.
  static QMimeData* DragData(std::int64_t row);
  // The row a drag carries: true only for a payload of the private type
  // that is nothing but 1 to 18 decimal digits.
  static bool ReadDragData(const QMimeData& data, std::int64_t& row);
  // The dragged rectangle's size in the front drawing's pixels; empty when
  // no drag can start (no front drawing, no symbol, no objects).
  QSizeF DragSize() const;

  Ref<WDessin> Library_WDessin;
  std::int64_t Row_Selected = 0;
  PaletteCheckBox CheckBox1;  // "Put at the scale"
  PaletteLabel Label3;        // the selected symbol's scale, as the user reads numbers
  // Where the pointer holds the dragged rectangle, from its top-left corner,
  // so that the canvas finds the rectangle's corner at the drop.
  QPointF DragHotSpot;

  // --- Folder tree ---
  // Where the tree starts: Documents/Tarnwick/Tarnwick Lib, else
  // Documents/Tarnwick, else beside the program.
  static QString DefaultRoot();
  // The folders and library files directly in folder, hidden items and
  // links that lead out of root left out, sorted by shown name. A failure
  // reading a child gives error "Error: " and its position; what was
  // listed is still returned, sorted.
  static std::vector<LibraryEntry> ListFolder(const QString& root, const QString& folder,
                                              QString* error = nullptr);
  // A name the user typed may become a file name: not empty, not "." or
  // "..", no separator and no NUL.
  static bool IsUsableName(const QString& name);

  QString initial_folder;
  // The open library's file; empty while none is open.
  QString mfolder;
  // Whether the open library was read damaged (shown, never written).
  bool LibraryDamaged() const { return damaged_; }
  // The path of the tree row of the open library, empty when none: the row
  // is found again by its path, whatever rows open or close above it.
  QString previousPath;
  QString previousName;

  // The tree's selection changed to the row with path (empty for none);
  // libraryRow for a row of a library file, rootRow for the root.
  // Ignored while the palette itself rebuilds the tree.
  void ListBox1_SelectionChanged(const QString& path, bool libraryRow, bool rootRow);
  // The open library's name edited to text; false when refused (one beep,
  // previousName is what the row shows again).
  bool ListBox1_CellAction(const QString& text);

  // --- Symbol list and preview ---
  bool Fl_Update_ListBox2 = false;
  QStringList ListBox2;  // one row per layer of the library drawing
  PaletteButton BevelButton3;
  PaletteCanvas Vue_Dessin;
  // The preview's size and the zoom of its last fit.
  QSizeF PreviewSize{149, 166};
  double PreviewZoom = 1;

  void Affiche_Liste_Layer();
  void ListBox2_SelectionChanged(std::int64_t row);
  // The selected symbol renamed; false when refused (a name that could not
  // be a library's, or a damaged library: one beep).
  bool ListBox2_CellAction(std::int64_t row, const QString& text);
  // Fits the visible symbol into a preview of the given size: the box goes
  // into the library drawing's object 0, the zoom into PreviewZoom. Run
  // when a symbol is shown or the preview resized, never by a paint.
  void FitPreview(double width, double height);
  // Draws the shown symbol at the last fit; changes nothing.
  void PaintPreview(Graphics& g, double width, double height) const;

  // --- Commands ---
  void BevelButton1_Pressed();
  void BevelButton2_Pressed();
  void BevelButton3_Pressed();

  // A new, empty, hidden library drawing.
  static Ref<WDessin> NewLibraryDrawing();

  // --- Window ---
  void Event_Opening();
  // Moved or resized by the user: the bounds are kept at once, since the
  // preferences are written at quit before the palettes close.
  void Event_Moved() override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  bool Event_KeyDown(const QString& key) override;
  bool Event_CancelClosing(bool appQuitting) override;

 private:
  // Writes the open library; a rename's write puts the library in the Trash
  // only for the first rename since the palette opened the library.
  void WriteLibrary(bool rename = false);
  // Before a change to the open library: true when its file is still the
  // version the palette read or last wrote, or the user says to write over
  // the other one; otherwise the version on disk is shown in its place and
  // the change is not made.
  bool LibraryMayChange();
  void CloseLibrary();
  // "-" on while a written library has a symbol to spare, its help tag
  // saying what it does or why it is off.
  void Update_DeleteButton();

  bool reloadingTree_ = false;
  // The open library was read damaged or cut short: it is shown, never
  // written back.
  bool damaged_ = false;
  // The library whose version before its first rename of this palette
  // session is in the Trash already; empty when none.
  QString renamesKeptFor_;
  // The user said to write over another version of the library's file: the
  // next write keeps that version.
  bool overAgreed_ = false;
  // The symbol the preview shows (-1 none). The library's layers keep
  // their flags as read: the preview is no state of the file.
  std::int64_t shownRow_ = -1;

  std::unique_ptr<Pallet_LibraryView> headless_;
  Pallet_LibraryView* view_;
};
