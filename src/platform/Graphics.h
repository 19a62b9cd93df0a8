// The drawing surface. One drawing routine paints the canvas, off-screen
// pictures, printed pages and PDF pages through this class: it holds the pen
// state (colour with transparency, width, caps, joins, dashes, font) and
// turns each drawing call into QPainter work. A surface without a painter
// draws nothing; RecordingGraphics also keeps a list of what was drawn.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QRawFont>
#include <QtGui/QRegion>
#include <QtGui/QTransform>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QFont;
class HandleCells;

class Graphics {
 public:
  enum class LineCap { Flat, Round, Square };
  enum class LineJoin { Miter, Round, Bevel };

  // A request of whoever draws a drawing on the surface to the objects drawn
  // there: their line colour (an index of the standard colour table, or the
  // hexadecimal text when the index is negative) and both their opacities
  // replaced, as for a layer drawn in its own colour or the marquee.
  struct ColourSubstitute {
    bool Active = false;
    std::int64_t Colour = 0;
    QString Hex;
    std::int64_t Opacity = 100;
  };

  struct State {
    QColor DrawingColor = Qt::black;
    double PenSize = 1;
    LineCap Cap = LineCap::Flat;
    LineJoin Join = LineJoin::Miter;
    // Dash and gap lengths in multiples of the pen width, first a dash;
    // empty for a solid line.
    std::vector<double> LineDash;
    // Where along the pattern a line starts, in pen widths.
    double DashOffset = 0;
    QString FontName;  // empty: the application's font
    double FontSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool AntiAlias = true;
    ColourSubstitute Substitute;
  };

  // painter may be null: the surface then only keeps state (and records).
  Graphics(QPainter* painter, double width, double height);
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  double Width() const { return width_; }
  double Height() const { return height_; }
  // The painter, with every stroke held back (below) drawn first.
  QPainter* painter() const {
    flushStrokes();
    return painter_;
  }
  // The painter for a look at its device and transform alone: what is held
  // back stays held (a text's layout asks the resolution of every surface).
  const QPainter* painterState() const { return painter_; }

  // Strokes and fills of a translucent colour on a Picture (lines,
  // outlines, rectangles, ovals, polygons) are held back and drawn
  // in batches on a thread of Qt's global pool, in the order they came,
  // before anything else touches the picture's pixels. The raster engine
  // hands a translucent span list of a hundred spans or more to that pool
  // in pieces and waits for them, unless it already runs there: a line
  // across the window costs it a wake of other threads and a wait, some
  // four times the line itself. A batch begins with such a large call
  // (a small one the engine draws itself, and a hand-off costs more than
  // it), and the strokes and fills of any colour that follow join it
  // rather than end it: outlines over translucent fills would otherwise
  // make a hand-off of each fill. The pixels are the same either way.
  // (Tests turn it off to compare.)
  inline static bool Batch_Translucent = true;
  // From how many points a long outline running out of view is stroked
  // from its own points, thinned as they are read, rather than from a
  // thinned copy (the same pixels): where the copy's megabytes count.
  inline static std::size_t Stroke_As_Given_From = std::size_t{1} << 19;
  // What an outline of more than 4 096 points costs the painter is the
  // pixels it covers in view, not its points: an outline of scattered
  // points crosses the picture with nearly every edge, and Qt takes seconds
  // over its stroke or fill in one call. The cost, in device pixels: the
  // length of its edges within the visible area times the pen (at least
  // one pixel) for a stroke, the rows its edges cross there for a fill;
  // one pass over the points. From Costly_Outline on, a stroke is drawn in
  // pieces of about Stroke_Piece_Cost each (a piece's last edge drawn again
  // as the next one's first, which keeps the join), so that a job given up
  // ends between two of them (where the painter makes pixels: not a
  // printer's or a PDF page's); a fill is drawn by our own fill in bands of
  // rows (PolygonFill); and either is held for a job on a surface that
  // holds calls away (SetAwayFrom). An ordinary outline of thousands of
  // points costs a few thousand.
  inline static double Costly_Outline = double(1 << 18);
  // (Qt's smoothed stroke of a path whose edges cross costs more than the
  // sum of its pieces: at a pen of 2 pixels, a few thousand scattered
  // edges take 15 s in one call and under 2 s in pieces of a few edges.)
  inline static double Stroke_Piece_Cost = double(1 << 12);
  // How many pieces costly strokes were drawn in, on every thread, and a
  // call after each piece on the thread that draws it, for tests.
  static std::int64_t Stroke_Pieces();
  inline static std::function<void()> Stroke_Piece_Drawn;
  // An outline's cost in view, as above. Of 4 096 points or fewer, it is
  // weighed only past 128 points, for a stroke only at a pen wider
  // than a device pixel, and only where what its edges could cover passes
  // Costly_Outline (a bound taken with no pass, then one with no cut):
  // otherwise 0. Past the bound, such an outline is drawn as a longer one.
  double OutlineCost(const QPointF* points, std::size_t count, bool closed, bool fill) const;
  // How many outlines the surfaces of the calling thread have weighed (a
  // pass over their points), for tests.
  static std::int64_t Outlines_Weighed();
  // How many strokes the surfaces have drawn in such batches, and how many
  // batches the surfaces of the calling thread have drawn, for tests.
  // Handles written into the pixels behind held strokes are held in the
  // same batch (not counted as strokes).
  static std::int64_t Strokes_Batched();
  static std::int64_t Batches_Drawn();

  // A fill or stroke through at least `points` points on a Picture's
  // surface is held for a job of its own rather than drawn (0, the
  // default: never), and so are the fills and strokes through points that
  // follow it (an outline's arrow heads). Qt's raster engine takes seconds
  // over an outline of millions of points in one call that nothing can cut
  // short; a redraw drawn in parts hands such calls to StartAway and takes
  // the input while they are drawn. Anything else drawn on the surface
  // meanwhile draws what is held first, here, in order.
  // So is a fill or stroke of more than 4 096 points whose cost passes
  // Costly_Outline, however few its points.
  void SetAwayFrom(std::size_t points) { awayFrom_ = points; }
  bool AwayHeld() const { return !away_.empty(); }
  // The points the next fills and strokes through these very points (the
  // pointer and count they pass) are given from: one held for a job keeps
  // them as they are rather than a copy of millions of points. Cleared
  // with nullptr once they are drawn.
  void OfferPoints(std::shared_ptr<const std::vector<QPointF>> points) {
    offered_ = std::move(points);
  }
  // What is held drawn on a thread of the program's pool
  // (WorkThreads::Pool()), by a surface of its own
  // onto a copy of the picture's pixels as they stand: the same calls with
  // the same state on the same pixels. Once Done(), Pixels() is that copy
  // (a failure there rethrown), the picture as drawing the calls here would
  // have left it, as long as nothing else was drawn on the picture since.
  class AwayJob {
   public:
    // Whether a job was started: then its pixels are the picture's, however
    // soon it is done (none was when the calls were drawn here).
    bool Started() const { return shared_ != nullptr; }
    bool Done() const;
    QImage Pixels();
    // Its result is not wanted: not drawn at all unless its drawing began.
    void GiveUp();

   private:
    friend class Graphics;
    struct Shared;
    std::shared_ptr<Shared> shared_;
  };
  AwayJob StartAway() { return StartAway(nullptr); }
  // The same onto the very pixels the surface draws on, *own (the
  // picture's image), rather than a copy of them, where a copy would hold
  // them twice and nothing else is to be drawn or shown meanwhile (a
  // picture exported): once the job has them (Started()), the surface's
  // painter is ended and *own is left null, and Pixels() gives them back
  // drawn; a job given up frees them. Picture::StartAway asks this.
  AwayJob StartAway(QImage* own);
  // Called on the job's thread before it draws, for tests to hold it.
  inline static std::function<void()> Away_Starting;
  // Called here once a job is handed over, for tests to let it end first.
  inline static std::function<void(const AwayJob&)> Away_Started;

  // Screen surfaces keep strokes on the pixel grid: a line whose width
  // covers an odd number of device pixels is centred on pixel centres, so
  // that a line along whole coordinates is one crisp row of pixels rather
  // than two rows of half tone. Printed and PDF surfaces keep exact
  // geometry.
  void SetPixelGrid(bool on) { pixelGrid_ = on; }
  // A surface whose drawing is used once (an area redrawn apart and copied
  // into the picture): texts are not shaped for it, which pays only for a
  // text painted again and again.
  void SetDrawnOnce(bool on) { drawnOnce_ = on; }
  bool DrawnOnce() const { return drawnOnce_; }
  // A surface whose pixels are read only once it is gone (a Picture's) may
  // hold strokes back (Batch_Translucent, below).
  void SetHoldsStrokes(bool on) { holdsStrokes_ = on; }
  // While one lives, the translucent strokes and fills drawn on a surface
  // that draws each at once (the window's canvas, whose painter draws into
  // its window's image) are held and drawn in batches as a picture's are,
  // on the same pixels within the same clip, until it ends or anything
  // else is drawn. A run of thousands of large translucent pieces (the
  // highlight band of an outline of scattered points) is otherwise a
  // hand-off to Qt's threads and a wait for each piece. Where the painter
  // clips, or draws on anything but an image of the raster engine, each is
  // drawn at once as before.
  class HeldTogether {
   public:
    explicit HeldTogether(Graphics& g);
    ~HeldTogether();
    HeldTogether(const HeldTogether&) = delete;
    HeldTogether& operator=(const HeldTogether&) = delete;

   private:
    Graphics& g_;
    bool was_;
  };

  // What is drawn from now on is followed: the area of the painter's
  // device (in its logical pixels) that it may have touched, with room for
  // wide pens, joins and smoothing. The canvas follows what it draws over
  // its picture, so that the next paint clears it and nothing more.
  void FollowReach() {
    following_ = true;
    reachRects_.clear();
  }
  bool FollowsReach() const { return following_; }
  QRegion Reach() const;

  State& state() { return state_; }
  const State& state() const { return state_; }
  void SetColor(const QColor& c) { state_.DrawingColor = c; }
  void SetPenSize(double w) { state_.PenSize = w; }
  void SetLineDash(std::vector<double> dash) { state_.LineDash = std::move(dash); }
  void SetLineCap(LineCap c) { state_.Cap = c; }
  void SetLineJoin(LineJoin j) { state_.Join = j; }

  void DrawLine(double x1, double y1, double x2, double y2);
  void DrawRectangle(double x, double y, double w, double h);
  void FillRectangle(double x, double y, double w, double h);
  // A selection handle's square in the current colour, on a screen surface
  // (SetPixelGrid) its edges on whole device pixels: crisp, and, drawn by
  // the hundred thousand when everything is selected, a few writes each
  // rather than a smoothed fill (an opaque one on a picture is written
  // straight into its pixels; other devices fill the same pixels). Other
  // surfaces draw FillRectangle. Recorded as FillRectangle.
  void FillHandleRect(double x, double y, double w, double h);
  // A handle's disc in the oval inscribed in (x, y, w, h); on a screen
  // surface its box on whole device pixels, smoothed once for its size and
  // colour and then copied. Recorded as FillOval.
  void FillHandleDisc(double x, double y, double w, double h);
  // On a screen surface, a frame one pixel wide just inside (x, y, w, h),
  // as four handle squares; elsewhere DrawRectangle. Recorded as
  // DrawRectangle.
  void DrawHandleFrame(double x, double y, double w, double h);
  void DrawRoundRectangle(double x, double y, double w, double h, double arcW, double arcH);
  void FillRoundRectangle(double x, double y, double w, double h, double arcW, double arcH);
  void DrawOval(double x, double y, double w, double h);
  void FillOval(double x, double y, double w, double h);
  // An arc of the oval inscribed in (x, y, w, h); angles in radians,
  // clockwise on the screen from the +x axis.
  void DrawArc(double x, double y, double w, double h, double start, double sweep);
  // Appends to points the arc of the oval about centre with radii rx, ry
  // from the oval's parametric angle start through sweep (radians,
  // clockwise on the screen), as chords that stray from it by a fiftieth of
  // a pixel at most: DrawArc draws these.
  static void AppendArcPoints(std::vector<QPointF>& points, QPointF centre, double rx, double ry,
                              double start, double sweep);
  void DrawPolyline(const std::vector<QPointF>& points);
  void DrawPolygon(const std::vector<QPointF>& points);
  void FillPolygon(const std::vector<QPointF>& points);
  void DrawPath(const QPainterPath& path);
  void FillPath(const QPainterPath& path);
  // The open path through count points, stroked or filled (even-odd) as
  // DrawPath/FillPath draw and record it, in a path the surface reuses:
  // outlines are drawn by the hundred thousand, and a new path (and its
  // shifted copy) is an allocation each.
  // closed: the path closes back to its first point.
  void DrawPathPoints(const QPointF* points, std::size_t count, bool closed = false);
  void FillPathPoints(const QPointF* points, std::size_t count, bool closed = false);
  // How many points the surface's paths through points have handed its
  // painter (a long outline gives only what can show), for tests.
  std::size_t PathPointsPainted() const { return pathPointsPainted_; }
  // How many fills of more points than the painter fills (PolygonFill) the
  // surface has drawn itself, for tests.
  std::size_t LongFillsDrawn() const { return bigFills_; }
  // Text with its baseline starting at (x, y).
  void DrawText(const QString& text, double x, double y);
  // Text shaped once in the surface's font, to be drawn again and again
  // without shaping it again: the glyphs (all of one font) and their pens'
  // distances from the start of the baseline, in 64ths of a pixel, the
  // painter's own unit. False where the painter would not place them as
  // DrawText does (no painter, a device transform that is not a move, a
  // decorated font, glyphs of several fonts or off the baseline, right to
  // left): the text is then drawn with DrawText.
  // Where scalable is given, it tells whether the pens are the glyphs' own
  // advances added up, here and at a large size, in the font's first face:
  // the same glyphs then lie at another size where PlaceGlyphs puts them.
  bool ShapeText(const QString& text, QRawFont& font, std::vector<quint32>& glyphs,
                 std::vector<std::int32_t>& x64, bool* scalable = nullptr) const;
  // The pens of glyphs ShapeText found scalable, for the surface's present
  // font (another size of the same face): what shaping the text in it gives,
  // without shaping it. False where ShapeText would give nothing.
  bool PlaceGlyphs(const quint32* glyphs, std::size_t count, QRawFont& font,
                   std::vector<std::int32_t>& x64) const;
  // DrawText keeps the texts it draws again and again shaped, for every
  // surface of the thread; this drops them (the fonts installed changed, a
  // test starts afresh).
  static void DropSharedShapings();
  // How many texts the surfaces of the thread have shaped (laid out, or
  // handed to the painter to lay out), for tests.
  static std::int64_t TextsShaped();
  // Whether the shaper sets c on its glyph's advance alone: no surrogate,
  // combining mark, control, format or private character, unassigned code
  // or line or paragraph separator, which it places, hides or composes by
  // rules of its own (a tab goes to a stop that does not follow the zoom).
  static bool SetOnItsAdvance(QChar c);
  // Draws what ShapeText gave for text, on the same pixels as DrawText(text,
  // x, y); records it as DrawText.
  void DrawShapedText(const QString& text, const QRawFont& font, const quint32* glyphs,
                      const std::int32_t* x64, std::size_t count, double x, double y);
  void DrawPicture(const QImage& image, double x, double y);
  // The source rectangle (sx, sy, sw, sh) of image into (x, y, w, h).
  void DrawPicture(const QImage& image, double x, double y, double w, double h, double sx,
                   double sy, double sw, double sh);
  // The same, for a picture drawn again and again at one size (a drawing's
  // picture objects): on a raster surface drawn from a copy scaled once for
  // its place in the pixels (ScaledPictures), the same pixels. On a
  // Picture's surface the copy's opaque middle is held back until anything
  // else is drawn, and not drawn at all when the next call is such a
  // picture whose middle covers it whole: it would write every one of those
  // pixels again (many records of one picture at one place, a missing
  // picture's stand-in each). (Tests turn it off to compare.)
  void DrawKeptPicture(const QImage& image, double x, double y, double w, double h, double sx,
                       double sy, double sw, double sh);
  inline static bool Skip_Covered_Pictures = true;
  // How many pictures' middles were covered so and not drawn, for tests.
  static std::int64_t Pictures_Covered();
  // Clears to transparent (to white on a surface without alpha).
  void ClearRectangle(double x, double y, double w, double h);

  double TextWidth(const QString& text) const;
  // How many texts TextWidth has measured (shaped) so far, for tests that
  // count the work of laying texts out.
  static std::int64_t Widths_Measured();
  // How many font families the surfaces have been asked for so far, each
  // counted once: Qt matches each new family against the installed fonts,
  // and searches for a fallback when it is none of them, which costs far
  // more than a width. For tests that count that work. Family_Asked
  // notes a family a font is made of elsewhere (the text measures).
  static std::int64_t Families_Matched();
  static void Family_Asked(const QString& family);
  double TextAscent() const;
  double TextHeight() const;

  void SaveState();
  void RestoreState();
  void Translate(double dx, double dy);
  // The translation the surface's painter applies now, when it applies
  // nothing else (none otherwise).
  QPointF Translation() const;
  // Rotation by angle radians, clockwise on the screen, about (cx, cy).
  void Rotate(double angle, double cx = 0, double cy = 0);
  void ClipToRect(double x, double y, double w, double h);
  // What of the surface can be drawn on (its size, within its clip), as a
  // rectangle of the coordinates drawing calls take now, the painter's
  // transform undone: a turned surface gives the box around the turned
  // area. Whatever is drawn wholly outside it leaves no mark. Without a
  // painter, or with a transform that cannot be undone, the whole plane.
  QRectF VisibleArea() const;
  // The cells of the surface holding the handles of long outlines drawn
  // together on it (kept between the parts of a selection drawn in parts);
  // none while each outline draws its handles alone.
  void SetHandleCells(std::shared_ptr<HandleCells> cells) { handleCells_ = std::move(cells); }
  HandleCells* Handle_Cells() const { return handleCells_.get(); }
  // Given up by the surface, for its next part on another (a picture's
  // surface lasts until its pixels are read).
  std::shared_ptr<HandleCells> TakeHandleCells() { return std::move(handleCells_); }

  // What one drawing call did, for surfaces that record.
  struct Op {
    QString kind;  // the method's name: "DrawLine", "FillOval", ...
    std::vector<double> values;
    QString text;
    State state;
  };

 protected:
  // Called before each drawing call is painted, on surfaces that set
  // records_: the others skip building the Op.
  virtual void onDraw(const Op&) {}
  bool records_ = false;
  // Set the painter up for a stroke or a fill from the state; a surface
  // with state of its own (a PDF page's graphics state) adds to them.
  virtual void applyPen() const;
  virtual void applyBrush() const;
  const QFont& font() const;

 private:
  void record(const char* kind, std::vector<double> values, const QString& text = {});
  void recordPathBounds(const char* kind, const QPointF* points, std::size_t count);
  // The path through the points, shifted, in a path kept for reuse.
  const QPainterPath& pathThrough(const QPointF* points, std::size_t count, bool closed,
                                  QPointF shift);
  // DrawPathPoints without the record.
  void strokePoints(const QPointF* points, std::size_t count, bool closed);
  // The stroke of a long outline, of what the surface shows of it.
  void strokeInView(const QPointF* points, std::size_t count, bool closed);
  // The same from the points themselves, thinned as they are read, where
  // the outline runs out of view; whether it drew.
  bool strokeInViewAsGiven(const QPointF* points, std::size_t count, bool closed, double within);
  // Strokes the open path through the points walk hands its callback (which
  // answers whether to go on), in pieces of about Stroke_Piece_Cost within
  // box, its dashes starting at along. False once the job the surface
  // draws for is given up.
  template <class Walk>
  bool strokeInPieces(Walk&& walk, double along, const QRectF& box, QPointF shift);
  // An outline of 4 096 points or fewer stroked so, whole in view.
  void strokeSmallInPieces(const QPointF* points, std::size_t count, bool closed);
  // What a device pixel of a stroke's length costs (the pen, at least a
  // pixel), and a unit of the painter's coordinates in device pixels.
  double strokePixelCost() const;
  double deviceScale() const;
  // Whether the painter turns what it is given into pixels itself.
  bool rasterizes() const;
  // The surface's visible area widened by margin on every side, and the
  // distance of a quarter of a device pixel, in the coordinates drawing
  // calls take.
  QRectF inViewBox(double margin) const;
  double inViewThinning() const;
  // Lets go of the room a long outline's points took.
  void releaseInViewRoom();
  // Whether the present colour is one whose large calls are held back (on a
  // surface that holds them); paintsImageAsIs() tells the rest.
  bool defersColour() const;
  // A stroke of the present pen held back: false where it is to be drawn
  // now. kind: a HeldKind, through the points moved by shift (a
  // rectangle's or an oval's box as its corner and its size).
  bool holdStroke(int kind, const QPointF* points, std::size_t count, bool closed, QPointF shift);
  // The same for a fill of the present colour.
  bool holdFill(int kind, const QPointF* points, std::size_t count, bool closed);
  bool holdCall(bool fill, int kind, const QPointF* points, std::size_t count, bool closed,
                QPointF shift);
  // A handle's pixels (a square of value, or the disc's pixels from `from`)
  // held in the batch behind what is held: false where it is to be
  // written now.
  bool holdHandlePixels(int kind, const QRect& cut, QRgb value, const QImage* disc,
                        const QRect& from);
  bool defersHandles() const;
  // Whether a translucent call through the points (its kind's) is large
  // enough for the engine to hand its spans to other threads.
  bool startsBatch(int kind, const QPointF* points, std::size_t count, bool fill) const;
  // Draws what was held back, in order. Asked before every call drawn:
  // the look whether anything is held stays inline.
  void flushStrokes() const {
    if (middleHeld_ || !away_.empty() || !held_.empty()) drawHeld();
  }
  void drawHeld() const;
  // Draws the picture's middle held back (DrawKeptPicture), if any.
  void drawCoveredMiddle() const;
  mutable QImage middlePixels_;
  mutable QPoint middleAt_;
  // Whether middlePixels_ holds a middle.
  mutable bool middleHeld_ = false;
  // The pen or brush set up for a drawing call, after what was held back.
  void usePen() const {
    flushStrokes();
    applyPen();
  }
  void useBrush() const {
    flushStrokes();
    applyBrush();
  }
  // The pen the present state strokes with.
  const QPen& statePen() const;
  // A stroke, or a fill (Fill: no pen, a brush of Colour), held back.
  struct HeldStroke {
    QPen Pen;
    QColor Colour;
    bool AntiAlias = true;
    bool Closed = false;
    bool Fill = false;
    int Kind = 0;
    std::size_t First = 0, Count = 0;
    // A handle's device box, colour or disc, and the disc's first pixel.
    QRect Box;
    QRgb Value = 0;
    QPoint From;
    QImage Disc;
  };
  // A handle held behind an outline (a square or a disc in its colour).
  struct HeldHandle {
    double X = 0, Y = 0, W = 0, H = 0;
    QRgb Colour = 0;
    bool Oval = false;
  };
  // A fill (or a stroke) through points held for a job, with the state and
  // the painter's transform and hints it was asked with, or the handles
  // that follow it (an outline's vertices; no points). A fill and the
  // stroke of the same outline share the points.
  struct AwayCall {
    bool Fill = false;
    bool Closed = false;
    std::vector<HeldHandle> Handles;
    std::shared_ptr<const std::vector<QPointF>> Points;
    State Drawn;
    QTransform Transform;
    int Hints = 0;
    // Moved, never copied, as the list of them grows.
    AwayCall() = default;
    AwayCall(AwayCall&&) noexcept = default;
    AwayCall& operator=(AwayCall&&) noexcept = default;
  };
  mutable std::vector<AwayCall> away_;
  std::size_t awayFrom_ = 0;
  std::shared_ptr<const std::vector<QPointF>> offered_;
  // Whether a call through count points is held for a job (a handle's,
  // with no points: only behind one held).
  bool awayFits(std::size_t count) const;
  // cost: set where the call was weighed.
  bool awayFits(const QPointF* points, std::size_t count, bool closed, bool fill,
                double* cost = nullptr) const;
  void holdAway(bool fill, const QPointF* points, std::size_t count, bool closed);
  void holdHandle(double x, double y, double w, double h, bool oval);
  // The calls drawn by a surface of their own on the painter given.
  static void drawAwayCalls(QPainter& p, double width, double height, bool pixelGrid,
                            const std::vector<AwayCall>& calls,
                            const std::atomic<bool>* givenUp = nullptr);
  // Draws what is held for a job here, in order.
  void drawAwayHere() const;
  // The painter draws on an image as it stands, with no clip, opacity or
  // composition a second painter would have to take over.
  bool paintsImageAsIs() const;
  // The same for the image the painter's engine draws into (a widget's
  // painter draws into its window's image, moved and clipped to the
  // widget), within a HeldTogether.
  bool holdsOnDevice() const;
  mutable std::vector<HeldStroke> held_;
  // How many of them are handles.
  mutable std::size_t heldHandles_ = 0;
  mutable std::vector<QPointF> heldPoints_;
  mutable QTransform heldTransform_;
  mutable int heldHints_ = 0;
  // Whether what is held is drawn on the engine's image (holdsOnDevice):
  // heldTransform_ is then the painter's whole transform to its pixels.
  mutable bool heldOnDevice_ = false;
  // The offset that puts the current stroke on the pixel grid.
  QPointF strokeShift() const;
  // The painter's device pixel ratio.
  double deviceRatio() const;
  // Adds a stroke's (pen > 0) or a fill's box, in the painter's
  // coordinates, to the reach followed.
  void reach(const QRectF& box, bool stroke);
  void reachPoints(const QPointF* points, std::size_t count, bool stroke);
  void reachText(const QString& text, double x, double y);
  // A handle's box in whole device pixels (false: it leaves no mark or the
  // transform turns), and whether its pixels may be written straight into
  // the painter's picture (fast) for a colour of that opacity.
  bool handleBox(double x, double y, double w, double h, QRect& device) const;
  // A handle begun on a screen surface: recorded as the fill it stands for
  // (kind), what is held back drawn, its device box found and its reach
  // followed. False when nothing more is to be done here: no painter, no
  // mark, or drawn by the painter under a turn.
  bool handleStart(const char* kind, double x, double y, double w, double h, bool oval,
                   QRect& device);
  // The handle's plain fill, through the painter.
  void handleByPainter(double x, double y, double w, double h, bool oval) const;
  QImage* handlePicture(bool opaque) const;
  // The painter's fill of a box of device pixels.
  void fillDeviceBox(const QRect& device, const QColor& c) const;
  // Smoothed discs of handles, by size in device pixels and colour.
  struct HandleDisc {
    QSize Size;
    QRgb Colour = 0;
    QImage Image;
  };
  const QImage& handleDisc(QSize size, QRgb colour) const;
  mutable std::vector<HandleDisc> handleDiscs_;
  mutable std::size_t nextHandleDisc_ = 0;
  std::shared_ptr<HandleCells> handleCells_;
  bool following_ = false;
  // Up to a few boxes kept apart, the rest in one bound: a paint of many
  // selected objects follows them all at the cost of one box each.
  std::vector<QRect> reachRects_;

  QPainter* painter_;
  double width_;
  double height_;
  State state_;
  std::vector<State> saved_;
  bool pixelGrid_ = false;
  bool drawnOnce_ = false;
  // The flag of the job this surface draws for, once it is given up.
  const std::atomic<bool>* givenUp_ = nullptr;
  bool holdsStrokes_ = false;
  bool heldTogether_ = false;
  mutable const QPaintDevice* ratioDevice_ = nullptr;
  mutable double ratio_ = 1;
  // strokeShift's last answer and what it was for (a width of -1: none).
  mutable double shiftPen_ = -1, shiftRatio_ = 0;
  mutable QPointF shift_;
  // The pen and brush last built from the state, with what they were built
  // from: a redraw sets the same few attributes again and again, and a pen
  // (with its dash list) built per call is a good share of its time.
  struct PenKey {
    QColor Color;
    double Width = -1;
    LineCap Cap = LineCap::Flat;
    LineJoin Join = LineJoin::Miter;
    std::vector<double> Dash;
    double DashOffset = 0;
  };
  mutable QPen pen_;
  mutable PenKey penKey_;
  mutable bool penBuilt_ = false;
  // Solid pens by colour, width, cap and join, as built: a redraw passes
  // from one colour to another and back, and a pen is two allocations to
  // build and two to free. A table of open addressing, made small at the
  // first solid stroke, twice as large each time it is half full up to 512
  // places, then emptied when half full.
  struct SolidPen {
    QRgba64 Colour;
    double Width = -1;  // -1: a free slot
    LineCap Cap = LineCap::Flat;
    LineJoin Join = LineJoin::Miter;
    QPen Pen;
  };
  const QPen& solidPen(const QColor& c, double width, LineCap cap, LineJoin join) const;
  mutable std::vector<SolidPen> solidPens_;
  mutable std::size_t solidPensUsed_ = 0, lastSolidPen_ = 0;
  mutable QBrush brush_;
  mutable bool brushBuilt_ = false;
  // Likewise the font and the text pen: a text's pieces, and the texts of
  // a drawing, mostly share them.
  struct FontKey {
    QString Name;
    double Size = -1;
    bool Bold = false, Italic = false, Underline = false;
  };
  mutable QFont font_;
  mutable FontKey fontKey_;
  mutable bool fontBuilt_ = false;
  // The pen texts are drawn with.
  const QPen& textPen() const;
  mutable QPen textPen_;
  mutable QColor textPenColour_;
  mutable bool textPenBuilt_ = false;
  // Draws shaped glyphs with the text pen, the pen position at (x, y).
  void drawGlyphs(const QRawFont& font, const quint32* glyphs, const std::int32_t* x64,
                  std::size_t count, double x, double y);
  // The glyph run drawn by DrawShapedText, pointed at the glyphs drawn.
  QGlyphRun glyphRun_;
  std::vector<QPointF> glyphPositions_;
  QPainterPath pathBuffer_;
  std::size_t pathPointsPainted_ = 0;
  std::size_t bigFills_ = 0;
  std::vector<QPointF> inViewBuffer_;
  // The points of the next stroke when a job holds them and nothing after
  // it reads them: thinned where they lie rather than into a copy.
  std::vector<QPointF>* ownPoints_ = nullptr;
  std::vector<QPointF> arcBuffer_;
};

// Saves a surface's state and gives it back when it goes, or at Restore,
// also when a drawing fails half-way; saves nothing when not on.
class SavedGraphicsState {
 public:
  explicit SavedGraphicsState(Graphics& g, bool on = true) : g_(g), active_(on) {
    if (active_) g_.SaveState();
  }
  ~SavedGraphicsState() { Restore(); }
  void Restore() {
    if (active_) g_.RestoreState();
    active_ = false;
  }
  SavedGraphicsState(const SavedGraphicsState&) = delete;
  SavedGraphicsState& operator=(const SavedGraphicsState&) = delete;

 private:
  Graphics& g_;
  bool active_;
};

// A surface that keeps a list of every drawing call, with the pen state at
// the time; it also paints when given a painter.
class RecordingGraphics : public Graphics {
 public:
  explicit RecordingGraphics(QPainter* painter = nullptr, double width = 1000, double height = 1000)
      : Graphics(painter, width, height) {
    records_ = true;
  }
  std::vector<Op> ops;

 protected:
  void onDraw(const Op& op) override { ops.push_back(op); }
};
