// The closed outlines of a selection as the hatch and texture commands fill
// them: the selected lines and the outlines of the other shapes are copied
// to the end of the list, joined and chained into polygons; each shape not
// lying inside another is filled through the scratch stroke arrays, the
// others cut out of it, and its strokes kept as one new stroke object; the
// copies then go. The fill of one shape is the caller's; the rest is here.
//
// The shapes are compared through their bounds first and the chaining finds
// near ends through a grid of cells, so that a selection of many separate
// shapes costs about as much per shape as one alone; the results are those
// of comparing every pair.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "document/DocumentEdit.h"
#include "document/WDessin.h"

class FillOutlines {
 public:
  // Opens an edit on the drawing (without its own step) and records where
  // the drawing's own objects end.
  explicit FillOutlines(WDessin& d);
  ~FillOutlines();
  FillOutlines(const FillOutlines&) = delete;
  FillOutlines& operator=(const FillOutlines&) = delete;

  // Copies, joins and chains the selection's outlines and collects the
  // shapes: the selected ovals (the drawing's own, last selected first),
  // then the polygons among the copies. The selection ends empty.
  void Prepare();

  // The shapes' indices in the list, in filling order.
  const std::vector<std::int64_t>& Shapes() const { return shapes_; }
  // Whether shape k is left unfilled: it lies wholly inside another shape
  // (an island) and only cuts the others. Shapes that overlap without one
  // lying inside the other are each filled, less what the others cover.
  bool IsHole(std::size_t k);
  // Cuts every other shape, each alone selected in turn, out of the strokes
  // in the scratch arrays; the selection ends empty.
  void CutOthers(std::size_t k);
  // The strokes in the scratch arrays become a new stroke object at the end
  // of the list, when there is at least one; the arrays are emptied. They
  // go on the active layer, or on their outline's layer when the active
  // layer's scale is another, so that they keep their outline's size in the
  // world.
  void Keep_Strokes(const Objet_Dessin& outline);
  // Empties the selection and removes the copies, so that the new stroke
  // objects follow the drawing's own objects.
  void Finish();

  std::int64_t Base() const { return base_; }

 private:
  void Chain();
  void Select_Alone(std::int64_t index);
  void Clear_Selection();

  WDessin& d_;
  DocumentEdit edit_;
  std::int64_t base_;
  std::int64_t last_ = 0;
  std::vector<std::int64_t> shapes_;
  // The shapes' bounds, and a grid of cells over them for the questions
  // "which shapes meet this box".
  struct Grid;
  std::unique_ptr<Grid> grid_;
  std::vector<std::int64_t> Meeting(double minx, double miny, double maxx, double maxy) const;
};

// Whether the object is drawn as a centre line: a dash pattern with dashes
// of two lengths, the longest at least twice the shortest (dash-dot,
// dash-dot-dot).
bool Is_Centre_Line(const Objet_Dessin& o);
// Whether the fill commands pass over the selection's centre lines: they
// bound nothing while anything else selected has an outline; selected
// alone, they are filled as any shape.
bool Fill_Passes_Centre_Lines(const WDessin& d);

// The frame of the fill commands (hatches, textures) around the fill of the
// selection: the wait pointer, one edit, the new stroke objects filed at
// the end of the active layer's run and selected, the palettes, the pointer
// put back and one undo step the cached picture follows, recorded even when
// nothing was made. fill runs under origin and returns false when it
// refused and left the drawing as it was: the selection it emptied is put
// back and no step is recorded. After a failure, what the fill left after
// the drawing's own objects goes, the selection ends empty and no step is
// recorded.
// Outlines of more edges than Conversion::kMaxLines are refused with a beep
// and words before anything changes.
// Outlines of Fill_Long_From edges or more are long work: once a step is
// due it is shown with its progress and its stop, and the drawing's window
// is not painted meanwhile (the list holds the fill's working copies). A
// stop is taken as a refusal: nothing made, the selection as it was, no
// step.
// The hatch command refreshes the edit palette's data only while that
// palette is shown; the texture command always does.
enum class FillPalette { WhenShown, Always };
void RunFillCommand(WDessin& d, const char* origin, FillPalette palette,
                    const std::function<bool()>& fill);

// The edges from which a fill is long work, and how many pieces chained,
// shapes filled or cuts made lie between two of its steps.
inline double Fill_Long_From = 100000;
inline std::int64_t Fill_Step_Every = 4096;

// A beep and the message text, its %1 the number of strokes the refused
// fill would have made, its %2 the bound it passed, each written as counts
// are.
void TellFillRefused(const QString& text, double strokes, double bound);

// The line objects the outlines of the selection are followed as (one per
// edge), counted before any is made.
double Fill_Outline_Edges(const WDessin& d);

// Empties the scratch state the hatch and texture routines share.
void ClearFillScratch();

// Pieces whose ends lie nearer than this are chained into one outline.
inline constexpr double Fill_Chain_Distance = 2;
// Whether the fill of the selection would find no outline to fill: lines
// selected and nothing else but objects with no outline, no line's end
// lying near another's. Asked before anything is copied.
bool Fill_Finds_Nothing(const WDessin& d);
// The fill command over such a selection: its frame (the selection emptied,
// one step) and the words that say nothing was filled.
void RunFillOfNothing(WDessin& d, const char* origin, FillPalette palette);
