// The canvas's cached picture of a drawing's unselected objects (WPict),
// kept up to date from the drawing's change notices: a paint redraws only
// the areas a small change touched, and rebuilds the picture whole after
// anything else. The drawing window's canvas owns one; tests and
// benchmarks make their own.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "document/DocumentChanges.h"

class Graphics;
class Objet_Dessin;
class Picture;
class WDessin;

class CanvasRenderer : public DocumentChanges {
 public:
  // Attaches to the drawing's notices until either goes.
  explicit CanvasRenderer(WDessin& d);
  ~CanvasRenderer() override;
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Paints the canvas: the picture brought up to date, then what the
  // drawing draws over it.
  void Canvas1_Paint(Graphics& g);
  // Whether the document the renderer draws is d.
  bool Draws(const WDessin& d) const { return d_ == &d; }
  // The picture's size for the drawing's canvas, and whether a picture of
  // a size can be made.
  static std::int64_t Picture_Width(const WDessin& d);
  static std::int64_t Picture_Height(const WDessin& d);
  static bool Picture_Size_Allowed(std::int64_t width, std::int64_t height);
  // Where the drawing's origin falls on a picture drawn at the offsets and
  // zoom given: the nearest whole pixel, so that a scroll moves the content
  // by whole pixels. The content is drawn from there (x × zoom + origin),
  // never from the offsets themselves.
  static QPointF Picture_Origin(double deltax, double deltay, double zoom);
  static QPointF Picture_Origin(const WDessin& d);
  // The translation that puts what the canvas paint draws over the picture,
  // at the user's zoom from the offsets, on the picture's pixels.
  static QPointF Overlay_Shift(const WDessin& d);

  // The picture and the snapshot of the drawing it was drawn from: a paint
  // rebuilds it when the snapshot differs (a zoom of -1 makes sure).
  std::shared_ptr<Picture> WPict;
  bool fl_need_update_wPict = false;
  bool fl_pDarkMode = false;
  double WP_Coef_Zoom = 0;
  std::int64_t WP_deltax = 0;
  std::int64_t WP_deltay = 0;
  std::int64_t WP_nbObj = 0;
  std::int64_t WP_NbSelected = 0;
  std::int64_t WP_NumLSelected = -2;
  std::int64_t WP_TabUndo = 0;  // Undo_Revision WPict was drawn at
  std::int64_t WP_Print_dx = 0;
  std::int64_t WP_Print_dy = 0;
  bool WP_AntiAliasing = true;
  // How many times the picture was rebuilt whole, and redrawn in part.
  std::int64_t WPict_Rebuilds = 0;
  std::int64_t WPict_Partials = 0;
  // How many of the partial redraws followed a scroll, and how many drew
  // new objects over the picture without redrawing their areas.
  std::int64_t WPict_Pans = 0;
  std::int64_t WPict_DrawnOver = 0;
  // How many times the picture's record followed the list's writes.
  std::int64_t WPict_ListsFollowed = 0;
  // How many objects the partial redraws after a change drew, and how many
  // of those redraws put back what objects drawn over had covered.
  std::int64_t WPict_ObjectsRedrawn = 0;
  std::int64_t WPict_PutBack = 0;
  // How many times the record of every object was made anew: at every whole
  // rebuild but one after a scroll alone, which keeps the record it has.
  std::int64_t WPict_Recorded = 0;

  // While the view alone changes in a burst (the wheel's zoom notches that
  // follow its first), a paint shows the picture as it was, scaled and
  // moved to the present view, instead of drawing it anew (a rebuild drawn
  // in parts behind it is given up); once released, the next paint brings
  // it up to date, once for the whole burst (behind the picture shown,
  // where it is drawn in parts). Anything else that changed is drawn at
  // once as ever.
  void Hold_Rebuilds(bool hold) { holdRebuilds_ = hold; }
  bool Holding() const { return holdRebuilds_; }
  // Where the last paint's picture lies on the canvas, in the picture's
  // pixels: the picture's own rectangle, or the held picture's place in
  // the present view.
  QRectF Picture_Place() const { return place_; }
  // How many paints showed a held picture, and how many memory running
  // out ended.
  std::int64_t WPict_Held = 0;
  std::int64_t WPict_MemoryShort = 0;

  // A selection of more than Selection_In_Parts objects is drawn over the
  // picture on a layer of its own, in parts: each paint draws the next of
  // its objects until its part is over, shows what is drawn so far and asks
  // for another paint, so that the window takes keys and clicks between the
  // parts (a million selected lines take a minute to draw). Once whole, the
  // layer is shown as it stands until the selection, the view or the
  // drawing changes. So is a selection holding an outline of
  // Draw_Away_From points or more, which would cost seconds at every paint.
  // False when the selection is drawn at once instead.
  bool Draw_Selection(Graphics& g);
  // (A test raises it to see such a selection drawn at once.)
  inline static std::int64_t Selection_In_Parts = 1000;
  // Whether a part is over, given the objects it drew: some 30 ms of the
  // clock, read every 64 objects. Tests count.
  std::function<bool(std::int64_t drawn)> Selection_Part_Over = New_Selection_Part_Over;
  // How many paints drew a part of a selection, and whether the layer holds
  // the whole selection now.
  std::int64_t Selection_Parts = 0;
  bool Selection_Whole() const;

  // A change that leaves the canvas waiting for an outline drawn away (a
  // selection holding one, drawn on its layer; one let go, drawn on the
  // picture again) would show the picture without the outline and the
  // layer as it stands until the job ends: seconds, or minutes for millions
  // of points. The paints show instead the frame the canvas last showed
  // whole (the picture and the layer over it, the selection's own marks
  // drawn live over them), until the picture and the layer are both whole,
  // or until anything but the selection changes (the view, the drawing,
  // the appearance). The frame is kept only where a selection holds such
  // an outline, before or after the change. How many paints showed it.
  bool Frame_Held() const { return held_ != nullptr; }
  std::int64_t Frames_Held = 0;

  // A whole rebuild of the picture with more than Rebuild_In_Parts objects
  // in view is drawn in parts, so that the window takes keys and clicks
  // between them (a million lines across the window take a minute and a
  // half to draw): a part at each paint, and between paints a part at each
  // turn of the event loop, the canvas shown every few parts and once the
  // picture is whole. It ends: its parts are bounded by the objects in
  // view, whatever was marked before it began. A change of what it is
  // drawn for (the drawing, the selection, the view) starts it again. Once
  // whole, the picture and its record are those a rebuild at once makes.
  // A picture counts there as the objects its pixels cost: one, and one
  // more for every Picture_Pixels_An_Object device pixels it covers in view
  // (Drawing_Weight), so that ten thousand pictures across the view are
  // drawn in parts as a hundred thousand lines are.
  static constexpr std::int64_t Rebuild_In_Parts_Default = 20000;
  inline static std::int64_t Rebuild_In_Parts = Rebuild_In_Parts_Default;
  static constexpr double Picture_Pixels_An_Object = 1024;
  // A change that wrote more than Follow_List_At_Most objects anew, and
  // most of the list (an undo of a step that moved everything), is drawn by
  // a whole rebuild: following the list would look every object up and
  // redraw every area, where the rebuild draws what is in view, in parts
  // when that is much.
  static constexpr std::int64_t Follow_List_At_Most_Default = 65536;
  inline static std::int64_t Follow_List_At_Most = Follow_List_At_Most_Default;
  static std::int64_t Drawing_Weight(const Objet_Dessin& o, double zoom, double viewPixels);
  // The record of the objects a rebuild did not come to is made by the
  // program's pool beside the window's thread, a piece of the list each of
  // at least this many objects (tests lower it).
  inline static std::int64_t Record_Piece_Objects = 65536;
  // Whether a part is over, given the objects it drew (counted so): a few
  // thousand objects, or some 30 ms of the clock. Tests count.
  std::function<bool(std::int64_t drawn)> Rebuild_Part_Over = New_Rebuild_Part_Over;
  // What a new renderer's parts end by, when set, in place of the clock:
  // the test programs count the objects drawn, so that what a test sees
  // does not depend on how fast the machine draws.
  inline static std::function<bool(std::int64_t drawn)> New_Selection_Part_Over;
  inline static std::function<bool(std::int64_t drawn)> New_Rebuild_Part_Over;
  // An object of at least Draw_Away_From points in view (or one whose
  // outline costs Graphics::Costly_Outline there) has its outline
  // drawn by a job of its own on another thread while the window takes
  // input (Graphics::StartAway): the rebuild that meets it is drawn in
  // parts whatever the count of objects, and waits for the job before it
  // draws the objects after it. How many such jobs rebuilds started.
  static constexpr std::size_t Draw_Away_From_Default = std::size_t{1} << 18;
  inline static std::size_t Draw_Away_From = Draw_Away_From_Default;
  std::int64_t Drawn_Away = 0;
  // How many outlines this renderer weighed (a pass over their points) to
  // tell whether they are drawn away, for tests: each once for a view
  // until the next notice.
  mutable std::int64_t Outlines_Weighed = 0;
  // How many paints drew a part of a rebuild, how many rebuilds in parts
  // were given up before they were whole, and whether one is under way.
  std::int64_t Rebuild_Parts = 0;
  std::int64_t Rebuilds_Given_Up = 0;
  bool Rebuilding() const { return static_cast<bool>(rebuild_); }

  // A paint now would show the very picture the last paint showed, at the
  // same place: only what is drawn over it can differ, so the canvas need
  // be painted again only where that lies. False before the first paint,
  // with the objects drawn directly, and whenever the picture would be
  // brought up to date first.
  bool Paints_Same_Picture() const;
  // The paint just made showed the picture as it now stands on the whole
  // canvas; or the canvas shows no one picture (a part was painted over
  // another), and the next paint is to be whole.
  void Note_Painted();
  void Forget_Painted() { painted_ = false; }

  bool need_update_wPict() const;
  // Rebuilds the picture whole.
  void Dessine_NoSelected();
  // The picture for the paint at the appearance given (dark or not), brought
  // up to date; null when there is none and the objects are to be drawn
  // directly.
  Picture* Picture_For_Paint(bool dark);
  // The appearance changed since the last paint (it was told then).
  bool Appearance_Changed(bool dark) const { return fl_pDarkMode != dark; }
  // The application's settings every drawing is drawn with (anti-aliasing)
  // changed since the picture was rebuilt: changed for another drawing in
  // front, they reach this one's picture at its next paint.
  bool Settings_Changed() const;

  // The drawing's notices.
  void Everything_Changed() override;
  void List_Changed() override;
  void List_Spliced(std::int64_t first, std::int64_t removed, std::int64_t length) override;
  void Object_Touched(std::int64_t index) override;
  void Object_Reshaped(const Objet_Dessin& o) override;
  void Selection_Touched() override;
  void Step_Followed(std::int64_t from) override;
  void Step_Taken(std::int64_t from) override;
  void Selection_Changed() override;
  void Object_Started() override;
  bool Make_WPict(std::int64_t width, std::int64_t height) override;
  void Dessine_All() override;
  void Dessine_Object(std::int64_t index) override;
  void Document_Gone() override;

  // What each object was drawn as, kept beside the picture for the partial
  // redraw (CanvasRenderer_Partial.cpp).
  struct PictureRecord;

 private:
  // The snapshot need_update_wPict compares with.
  void Note_PictureState();
  // Draws the whole picture of the objects in view (begins it, where it is
  // drawn in parts); with keepRecord, the record as it stands holds for it
  // (only the offsets changed since it was made) and only the pixels are
  // drawn anew, unless an outline in view is drawn away (a rebuild in
  // parts makes the record again): whether it held.
  bool Draw_Whole(bool keepRecord);
  // Whether an object has at least Draw_Away_From points, or an outline
  // whose stroke or fill costs at least Graphics::Costly_Outline in the
  // present view; one of the selection. Each outline weighed is weighed
  // once for the view and the notices it was weighed at.
  bool Long_Outline(const Objet_Dessin& o) const;
  // The long outlines among the objects in view, as positions of the list
  // (ascending), once every one of them was weighed for a rebuild.
  struct LongOutlines {
    std::vector<std::int64_t> found;
    bool whole = false;
  };
  LongOutlines Long_Outlines(const std::vector<std::int64_t>& visible) const;
  // What Long_Outline has weighed, and the view and notices it holds for.
  struct WeighedFor {
    double zoom = 0, dx = 0, dy = 0, costly = 0;
    std::int64_t width = 0, height = 0;
    std::size_t awayFrom = 0;
    std::uint64_t notices = 0;
    std::int64_t revision = 0;
    bool zoomWidth = false;
    bool operator==(const WeighedFor&) const = default;
  };
  // An outline's verdict, with what it was weighed from.
  struct WeighedOutline {
    std::size_t count = 0;
    double minx = 0, miny = 0, maxx = 0, maxy = 0, pen = 0;
    bool filled = false;
    bool costly = false;
    bool Same(const WeighedOutline& o) const {
      return count == o.count && minx == o.minx && miny == o.miny && maxx == o.maxx &&
             maxy == o.maxy && pen == o.pen && filled == o.filled;
    }
  };
  mutable WeighedFor weighedFor_;
  mutable std::unordered_map<const Objet_Dessin*, WeighedOutline> weighed_;
  // Whether a whole rebuild of the objects in view given is drawn in parts:
  // more than Rebuild_In_Parts of them, counted by Drawing_Weight, or one
  // with a long outline. Unless they were, the long outlines are weighed
  // into longs with the weights (all of them, but past Rebuild_In_Parts
  // objects in view, which go in parts by their count alone).
  bool Rebuild_Goes_In_Parts(const std::vector<std::int64_t>& visible, LongOutlines& longs) const;
  bool Selection_Holds_Long_Outline() const;
  // The same, asked once a paint: the selection does not change within
  // one, and a small one's objects would be read at every paint's steps.
  bool Selection_Long_This_Paint();
  bool painting_ = false;
  int longSelection_ = -1;
  // Draws the content of the visible objects given and records what each
  // object was drawn as, filling the entries of the objects drawn as they
  // are drawn: the record is begun before the drawing and finished with the
  // objects it did not come to. Begin_Record gives nothing where no record
  // is kept; with keepShown, the record of the picture shown stays (a new
  // picture is drawn behind it).
  void Record_Drawn(Graphics& g, const std::vector<std::int64_t>& visible);
  std::shared_ptr<PictureRecord> Begin_Record(bool keepShown = false);
  void Finish_Record(std::shared_ptr<PictureRecord> record);
  // Brings the record's positions up to a list whose objects were added or
  // removed, the others keeping their order; false when it cannot.
  bool Picture_FollowList();
  // Redraws the touched areas of the picture; false when only a whole
  // rebuild can bring it up to date.
  bool Dessine_Touched();
  // After a scroll and nothing else: moves the picture's pixels and redraws
  // what came in; false when only a whole rebuild can bring it up to date.
  bool Dessine_Panned();
  bool Picture_TouchedPending() const;
  // With only the zoom and the offsets changed since the picture was
  // drawn: its place in the present view. While held, that is where the
  // paint shows it (Picture_Place).
  bool Shown_Place(QRectF& place) const;
  bool Held_Place();

  // A paint ran out of memory: the picture is made anew, and the user told
  // unless told since the last paint that ended well.
  // Raises memory short where the address space left could not take a
  // picture's drawing.
  static void Look_For_Room();
  void Memory_Ran_Out();

  // A whole rebuild drawn in parts: begun with the picture's background,
  // each part draws the next objects in the order a rebuild at once draws
  // them; whether what it is drawn for still holds. After a change of the
  // view alone it is drawn behind: the paints show the picture as it was,
  // at its place in the present view, until the new one is whole and takes
  // its place. (CanvasRenderer_Partial.cpp, beside the record it fills.)
  struct RebuildInParts;
  struct RebuildGone {
    void operator()(RebuildInParts* rebuild) const;
  };
  std::unique_ptr<RebuildInParts, RebuildGone> rebuild_;
  // longs: the long outlines in view, where all were weighed: each drawn
  // alone and held for a job without a weighing of the surface.
  void Begin_Rebuild(const std::vector<std::int64_t>& visible, bool behind,
                     const LongOutlines& longs);
  void Rebuild_Part();
  bool Rebuild_Holds() const;
  // The part drawn at a turn of the event loop, outside a paint; queued
  // once at a time, and never after the renderer goes.
  void Queue_Rebuild_Step(int afterMs = 0);
  void Rebuild_Step();
  // A rebuild given up: the next paint begins another. One drawn behind
  // the picture shown goes when that picture is drawn over.
  void Drop_Rebuild();
  void Drop_Rebuild_Behind();
  // What a record holds for the next to fill (its entries, their holds and
  // its working storage), exchanged.
  static void Swap_Storage(PictureRecord& a, PictureRecord& b);
  bool Rebuilding_Behind() const;
  bool stepQueued_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();

  // The selection's layer and what it is drawn for.
  struct SelectionLayer;
  std::unique_ptr<SelectionLayer> selection_;
  // The frame shown while a change waits for an outline drawn away, and
  // what it stands for (the view, the appearance, the drawing as told).
  struct FrameKey {
    double zoom = 0, deltax = 0, deltay = 0;
    std::int64_t width = 0, height = 0, undo = 0, count = 0;
    std::uint64_t content = 0;
    bool dark = false, smooth = false;
    bool operator==(const FrameKey&) const = default;
  };
  FrameKey Frame_Key() const;
  struct HeldFrame;
  std::unique_ptr<HeldFrame> held_;
  // At a paint's start: the frame the last paint showed is held when it
  // was whole and a selection holds a long outline, before or after.
  void Hold_Frame();
  // Shows the held frame in place of the picture and the layer while the
  // change waits; false (and let go) once both are whole, or when it no
  // longer stands for the drawing shown.
  bool Show_Held_Frame(Graphics& g, bool layered);
  // At a paint's end: what it showed, for the next to hold.
  void Note_Shown();
  // What the last paint showed: whether the picture and the layer were
  // whole, the layer shown over it and whether it held a long outline,
  // what it was shown for and the picture's writes then.
  bool shownWhole_ = false;
  bool shownLayer_ = false;
  bool shownLayerLong_ = false;
  FrameKey shownKey_;
  std::uint64_t shownWrites_ = 0;
  // Within the paint: whether the layer was shown, the held frame shown.
  bool layerShown_ = false;
  bool heldShown_ = false;
  // Counts the notices of changes to the list, the objects' shapes and the
  // whole drawing: a frame held is let go at any. (An object let go of the
  // selection is told as touched, and a change of its style comes with an
  // undo step, which the frame's key holds.)
  std::uint64_t contentNotices_ = 0;
  // A step taken of changes told before it: the layer drawn for step from
  // holds for the new one.
  void Selection_Step_Taken(std::int64_t from);
  // Counts the notices of changes: a layer drawn before one is stale.
  std::uint64_t notices_ = 0;

  WDessin* d_;
  bool holdRebuilds_ = false;
  bool memoryShortTold_ = false;
  QRectF place_;
  std::shared_ptr<PictureRecord> wpRecord_;
  bool wpListChanged_ = false;
  // The first position written since the record last matched the list:
  // those before it need no comparing when the record follows the list.
  std::int64_t wpWrittenFrom_ = 0;
  // How many entries at the list's end no write reached since then.
  std::int64_t wpUntouchedTail_ = 0;
  // Counts the writes to the picture's pixels: what a draw-over covered can
  // be put back only while no other write came after it.
  std::uint64_t wpWrites_ = 0;
  // What the last paint showed: the picture's writes and place then, and
  // whether there was one.
  std::uint64_t paintedWrites_ = 0;
  QRectF paintedPlace_;
  bool painted_ = false;
};
