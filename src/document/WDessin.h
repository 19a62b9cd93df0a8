// The drawing document: the drawing and every operation on it. It is not a
// widget: its window (WDessinWindow) forwards events to its handlers, and
// tests drive it without any window.
// Members are grouped by the subsystem that owns them; each group's methods
// are defined in that subsystem's files.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QRegion>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/TArrow.h"
#include "core/ToolId.h"
#include "document/DocumentChanges.h"
#include "document/DocumentEdit.h"
#include "document/DrawingView.h"
#include "document/HeadlessDrawingView.h"
#include "document/Layer.h"
#include "document/ObjectIndex.h"
#include "document/PointWait.h"
#include "document/SelectionPreview.h"
#include "document/UndoRecordMap.h"
#include "document/WDessinState.h"
#include "objects/ObjectDocument.h"
#include "objects/ObjectStyle.h"
#include "objects/Objet_Dessin.h"
#include "platform/RuntimeFailure.h"

class DrawingTool;
class Graphics;
class Objet_Picture;
class Objet_Spline;
class Objet_String;
class Picture;
class QAction;
class QMenu;
class PdfDocument;
class Undo_Data;
class QImage;
class QMimeData;
class Objet_ComposedLine;
class CanvasRenderer;
struct SelectionGesture;
namespace ToolSupport {
class NearPointer;
}

// How a marquee or lasso step finds and tests the objects. The defaults are
// the program's; the plain forms are the reference that tests and benchmarks
// compare with.
struct SelectionWalk {
  // Every object of the reached layers, instead of those from the index.
  bool plainWalk = false;
  // The lasso tests each object without the outline's cells and the
  // gesture's kept polygons.
  bool plainContainment = false;
};

// The drawing's state is grouped in the structs of WDessinState.h, named for
// what they hold, and reached through the members named for them
// (d.gesture.Fl_Create), so that a search shows who touches which state.
class WDessin : public std::enable_shared_from_this<WDessin>, public ObjectDocument {
 public:
  // --- Its state ---
  DrawingState drawing;
  FileState file;
  ViewState display;
  GestureState gesture;
  SnapState snap;
  ScriptState script;
  PdfState pdf;
  // What the marquee or the lasso being dragged shows; the parallel copies
  // of the object being drawn are the active tool's (DrawingTool::Parallels).
  SelectionPreview selectionPreview;

  // --- What its objects read of it (ObjectDocument) ---
  bool CreatingObject() const override;
  std::int64_t DraggedObject() const override;
  std::int64_t SelectedCount() const override;
  Ref<Objet_Dessin> SelectedObject(std::int64_t k) const override;
  double Zoom() const override;
  double SnapRadius2() const override;
  bool AnnotatesPdf() const override;
  const Data_Prefs* Settings() const override;
  const RegularPolygonOptions& RegularPolygon() const override;
  double PressX() const override;
  double PressY() const override;
  Tool::Id ToolAtWork() const override;
  void ObjectBoundsChanged(const Objet_Dessin& o) override;
  void RecordPerpendicularEdge(const Objet_Dessin& o, std::int64_t i) override;

  // --- Construction and life (drawing document window) ---
  // Allocates a drawing and runs its constructor; what the window adds
  // (controls, opening) follows with Canvas1_Opening and Event_Opening.
  static Ref<WDessin> Make();
  WDessin();
  ~WDessin();
  WDessin(const WDessin&) = delete;
  WDessin& operator=(const WDessin&) = delete;

  // The window's side; a headless view until a window attaches its own.
  DrawingView& view() const { return *view_; }
  void AttachView(DrawingView* view);
  // This drawing as a shared reference (empty when not made by Make).
  Ref<WDessin> Self();

  // Design values of the window.
  static constexpr int DesignWidth = 860;
  static constexpr int DesignHeight = 550;
  static constexpr int MinWidth = 320;
  static constexpr int MinHeight = 150;
  static constexpr int MaxSize = 32000;

  void Constructor();
  void Canvas1_Opening();
  void Event_Opening();
  void Event_Resized();
  void Event_ScaleFactorChanged();
  void Event_Activated();
  void Event_Deactivated();
  // True keeps the window open (and stops a quit in progress).
  bool Event_CancelClosing(bool appQuitting);
  void Event_Closing();
  // What closing keeps of a drawing read from a file: its place in Open
  // recent and, but for a library, its window's place for its next
  // opening. Nothing during a conversion.
  void Remember_For_Next_Opening() const;
  void TimerPeriodicSave_Action();

  QString Title() const { return title_; }
  void SetTitle(const QString& title);
  // The name a save dialog proposes for the drawing, ending in ending
  // (".twkd", ".dxf"): its own, as its title shows it: the file it was
  // opened from or saved as (as it is named, for ".twkd"; without a
  // drawing's or model's extension, for another ending), else the file an
  // import read ("in" of in.dxf), else its name ("Untitled 1").
  QString Proposed_File_Name(const QString& ending) const;

  // --- Document content ---
  // The object list (element 0 holds the selection's bounds) with its count,
  // and the selection (list positions from 1) with its count. Outside the
  // drawing they are read-only: they change only in the drawing's own
  // operations and through a DocumentEdit's mutators, so that a count never
  // disagrees with its list and every change is reported. An object enters
  // the list through Add_* or Adopt_Object, which make this drawing its
  // document; the objects themselves stay writable through their Ref.
  const CheckedArray<Ref<Objet_Dessin>>& Liste_Objet = liste_Objet_;
  const std::int64_t& Dim_Liste = dim_Liste_;
  const CheckedArray<std::int64_t>& Liste_Selected = liste_Selected_;
  const std::int64_t& NbSelected = nbSelected_;

  // --- The spatial index of the objects ---
  // The notification that the list's count or order changed: whatever adds,
  // removes, reorders or replaces objects calls it. It is what makes the
  // cached picture's next refresh a whole one. The index needs no word of
  // it: every write to the list's storage (DocumentEdit) tells the index
  // which positions changed, and it patches those in.
  void Objects_Changed() {
    for (DocumentChanges* c : changes_) c->List_Changed();
  }
  // A write to the list's storage (length long before) from position first
  // on, removed entries giving way to others (DocumentEdit tells every
  // one): the positions before it and after it hold what they held.
  void Objects_Spliced(std::int64_t first, std::int64_t removed, std::int64_t length) {
    for (DocumentChanges* c : changes_) c->List_Spliced(first, removed, length);
  }
  // One object's bounds change, the list staying as it is: the objects'
  // bound recomputations call it (Objet_Dessin::Bounds_Changed), so that a
  // drag moves the object's entry in the index instead of rebuilding it,
  // and the cached picture looks again at that object only.
  void Object_Reshaped(const Objet_Dessin& o) {
    selectionBounds_.reset();
    objectIndex_.Moved(&o);
    recordMap_.Note(&o);
    for (DocumentChanges* c : changes_) c->Object_Reshaped(o);
  }
  // An object of the list that may no longer match its record in the
  // latest undo snapshot: the next snapshot writes it again. Whatever
  // changes an object and is not a bounds recomputation (Min_Max), a write
  // to the list or a change of the selection tells it, through
  // DocumentEdit::Object_Touched or Selection_Touched, or the edit calls
  // Changed().
  void Object_Changed(const Objet_Dessin* o) const { recordMap_.Note(o); }
  // An object entering the selection (DocumentEdit tells every one).
  void Object_Selected(const Objet_Dessin* o) const { recordMap_.Note_Entered(o); }
  // Whether the next snapshot may write only the records of objects told
  // as changed.
  bool Undo_Records_Followed() const { return recordMap_.Known(); }
  std::int64_t Undo_Start_Tables() const { return recordMap_.Start_Tables(); }
  std::int64_t Undo_Runs_Walked() const { return recordMap_.Runs_Walked(); }
  std::int64_t Undo_Runs() const { return static_cast<std::int64_t>(recordMap_.Run_Count()); }
  // The next snapshot writes every record again.
  void Forget_Undo_Records() { recordMap_.Forget(); }
  // Objects that left the list, let go now or, past Let_Go_In_Steps_From
  // of them (an undo of a step on every object of a big drawing), a part
  // at a time between turns of the event loop rather than all within the
  // command. A batch still waiting when the next comes goes at once.
  void Let_Go_Later(std::vector<Ref<Objet_Dessin>> objects);
  static constexpr std::size_t Let_Go_In_Steps_From = 65536;
  static constexpr std::size_t Let_Go_A_Step = 16384;
  // Whether objects wait to be let go.
  bool Letting_Go() const { return !lettingGo_.empty(); }
  // The same as a snapshot read is put in place: the map's segments are
  // kept for the map made next from that snapshot (Follow_Records).
  void Forget_Undo_Records_Read_Next() { recordMap_.Forget_Handing_Over(); }
  // A write to the list (DocumentEdit tells every one): from position
  // first, removed entries gave way to added ones.
  void Undo_Records_Spliced(std::int64_t first, std::int64_t removed, std::int64_t added) const {
    recordMap_.Spliced(first, removed, added);
  }
  // Brings the index up to the objects as they are; painting does it first,
  // so that its searches (the const ones below) read a settled index.
  void Settle_Index() { objectIndex_.Settle(Liste_Objet, Dim_Liste); }
  // The positions, ascending, of the objects whose hit bounds widened by
  // tolerance contain (x, y): a search over them in list order finds what a
  // scan of the whole list finds. The index is settled first.
  // With boxes, also the hit bounds the index holds for each.
  std::vector<std::int64_t> Objects_Near(double x, double y, double tolerance,
                                         std::vector<ObjectIndex::Box>* boxes = nullptr) {
    return objectIndex_.Near(Liste_Objet, Dim_Liste, x, y, tolerance, boxes);
  }
  // The same question in two steps: those within inner first, then, asked
  // next, the whole answer within outer (ObjectIndex::Near_First).
  ObjectIndex::FirstStep Objects_Near_First(double x, double y, double inner, double outer,
                                            std::vector<ObjectIndex::Box>* boxes = nullptr) {
    return objectIndex_.Near_First(Liste_Objet, Dim_Liste, x, y, inner, outer, boxes);
  }
  std::vector<std::int64_t> Objects_Near_Rest(std::vector<ObjectIndex::Box>* boxes = nullptr) {
    return objectIndex_.Near_Rest(Liste_Objet, Dim_Liste, boxes);
  }
  // The positions, ascending, of the objects whose hit bounds meet the
  // rectangle. The index is settled first.
  std::vector<std::int64_t> Objects_Meeting(double minx, double miny, double maxx, double maxy) {
    return objectIndex_.Meeting(Liste_Objet, Dim_Liste, minx, miny, maxx, maxy);
  }
  // The same answer for a reader that may not change the drawing (painting):
  // from the index when settled, else from a scan of the list.
  std::vector<std::int64_t> Objects_Meeting(double minx, double miny, double maxx,
                                            double maxy) const {
    return std::as_const(objectIndex_).Meeting(Liste_Objet, Dim_Liste, minx, miny, maxx, maxy);
  }
  // Those meeting any of the rectangles, each once, for such a reader.
  std::vector<std::int64_t> Objects_Meeting(const std::vector<ObjectIndex::Box>& areas) const {
    return std::as_const(objectIndex_).Meeting(Liste_Objet, Dim_Liste, areas);
  }
  // Whether the index agrees with the objects (for tests); settles it first.
  bool Index_Consistent() {
    Settle_Index();
    return objectIndex_.Consistent(Liste_Objet, Dim_Liste);
  }
  bool Index_Current() const { return objectIndex_.Current(); }
  std::int64_t Index_Rebuilds() const { return objectIndex_.Rebuilds(); }
  std::int64_t Index_Patches() const { return objectIndex_.Patches(); }
  // The index entries its questions read (what a search near the pointer
  // costs, for tests).
  std::int64_t Index_Entries_Read() const { return objectIndex_.Entries_Read(); }
  std::int64_t Index_Address_Tables() const { return objectIndex_.Address_Tables(); }
  std::int64_t Index_Cell_Passes() const { return objectIndex_.Cell_Passes(); }

  // --- Scoped edits (DocumentEdit) ---
  // What the edits on this drawing did when they closed.
  const EditLog& Edit_Log() const { return editLog_; }
  // Whether an edit is open on this drawing.
  bool Edit_Open() const { return openEdit_ != nullptr; }

  // --- Layers and layouts ---
  // The label printed on page m (counted from 0); empty for an unlabelled
  // first page.
  QString Cahier_PageLabel(std::int64_t m) const;
  bool AllLayers_are_visible() const;
  std::int64_t All_Visible_Objects() const;

  // --- View: zoom, scrolling, drawing size ---
  void Init_Dessin(bool plan);
  void UpDate_Coef_Zoom(double factor, double x, double y);
  // Whether UpDate_Coef_Zoom(1, x, y) would leave the view where it stands:
  // the same offsets, and no object lit by the pointer for it to put out.
  bool View_Stands_At(double x, double y) const;
  void update_BZoom();
  void UpdateWPictAndRedraw();
  bool w_IsDarkMode() const;
  void Active_Focus();
  void Update_Mouse_Cursor();
  // Steps through the selected objects (-1, 0, +1) and shows one in the
  // edit and attribute palettes.
  void Update_Num_Displayed(std::int64_t step);
  void UpDate_Ruler();
  void UpDate_Dim_Dessin();
  // The extent of the visible layers' objects plus a quarter of the canvas,
  // then the drawing size and the scroll bars. Every change of the drawing
  // records an undo step, which calls it (Enregistre_Undo), and so do the
  // changes of the canvas's size; painting never does.
  void Update_Extent();
  // Where the visible objects reach past the sheet's left and top edges,
  // found by the index, and the scroll bars' least values with them.
  void Find_Extent_Edges();
  // Fits the drawing size around the objects of the active and visible
  // layers with a margin, moving every object so that they start there.
  void CalculDimDessin(std::int64_t margin);
  void DoEditDrawingSize();
  // The same, the dialog proposing the width and height given (points) in
  // place of the drawing's own, or, when pages is not empty, that many
  // printer pages across and down; empty sizes propose the drawing's own.
  void DoEditDrawingSize_Proposing(const QSizeF& size, const QSizeF& pages);
  void UpdatePrefGeneral();
  // The palettes that show a length unit (the Mouse position's labels, the
  // edit palette's title) take this drawing's, when it is the one in front:
  // a drawing read after its window opened shows its own unit at once.
  void Show_Own_Units();
  // The drawing's scale is its active layer's, as its title says (a
  // reading leaves the scale of the last object read): the rulers follow
  // it, and the edit palette's scale field when the drawing is in front.
  void Show_Own_Scale();
  // Sets a scroll bar's value; a change runs the bar's value-changed step.
  void SetScrollBarValue(ScrollBarState& bar, std::int64_t value);
  void ScrollBar1_ValueChanged();
  void ScrollBar1_MouseExit();
  void ScrollBar2_MouseExit();
  void TimerHideScrollBar_Action();
  // The wheel: whole steps, dX positive to the right, dY positive toward
  // the user. Never reported as handled.
  bool Event_MouseWheel(std::int64_t x, std::int64_t y, std::int64_t dX, std::int64_t dY);

  // --- Zoom commands, the zoom pop-up and the zoom tool ------------------------------
  void DoZoomIn(double factor, bool aroundClick);
  void DoZoomOut(double factor);
  void DoZoomObjects();
  void DoZoomDrawing();
  // The pop-up's row chosen by the user (the control's selection is row).
  void PopupMenuZoom_SelectionChanged(std::int64_t row);

  // --- Stored views -------------------------------------------------------------------
  // Views > Add the current view...: asks for a name and stores the view.
  bool MViews_Add();
  void Store_View(const QString& name);
  void MenuViewDisplay(const QString& name);
  void MenuViewDelete(const QString& name);
  // The views a menu has no room for: one chosen from the list of all is
  // shown, or deleted.
  void MViews_Choose(bool deleting);
  void Update_Menu_Views();

  // --- Rulers and the origin corner -----------------------------------------------------
  // Whether the rulers and their corner are shown (16 points thick).
  bool RulersShown() const;
  // What the rulers are drawn from: a step that changes none of it leaves
  // them as they are.
  struct RulerReading {
    double unit, scale, zoom, originX, originY, scrollX, scrollY;
    std::int64_t fractions, pixels;
    bool operator==(const RulerReading&) const = default;
  };
  void topRuler_Opening();
  void leftRuler_Opening();
  void Originator_Opening();
  void Originator_Paint(Graphics& g);
  bool Originator_MouseDown(std::int64_t x, std::int64_t y);
  void Originator_MouseDrag(std::int64_t x, std::int64_t y);
  void Originator_MouseUp(std::int64_t x, std::int64_t y);

  // --- Status bar ---------------------------------------------------------------------
  bool Canvas2_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas2_MouseDrag(std::int64_t x, std::int64_t y);
  void Canvas2_MouseUp(std::int64_t x, std::int64_t y);
  void Canvas2_Paint(Graphics& g);
  bool Canvas3_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas3_MouseDrag(std::int64_t x, std::int64_t y);
  void Canvas3_MouseUp(std::int64_t x, std::int64_t y);
  void Canvas3_Paint(Graphics& g);
  bool Canvas4_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas4_MouseDrag(std::int64_t x, std::int64_t y);
  void Canvas4_MouseUp(std::int64_t x, std::int64_t y);
  void Canvas4_Paint(Graphics& g);
  bool Canvas5_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas5_MouseDrag(std::int64_t x, std::int64_t y);
  void Canvas5_MouseUp(std::int64_t x, std::int64_t y);
  void Canvas5_Paint(Graphics& g);
  bool Canvas6_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas6_Paint(Graphics& g);
  bool Canvas7_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas7_Paint(Graphics& g);
  bool Canvas8_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas8_Paint(Graphics& g);
  bool Canvas9_MouseDown(std::int64_t x, std::int64_t y);
  void Canvas9_Paint(Graphics& g);
  // Whether a command button's command exists: the print and save buttons
  // follow their menu items, and show disabled and do nothing when those are.
  bool StatusButtonEnabled(int n) const;
  void TextField1_Opening();
  void TextField1_TextChanged();
  bool TextField1_MouseDown();
  void TextField1_MouseExit();

  // --- Views of the drawing and their cached pictures ---
  // A view (the canvas's CanvasRenderer) attaches itself to be told of
  // changes; the notices below forward to every attached view.
  void Attach_Changes(DocumentChanges* c);
  void Detach_Changes(DocumentChanges* c);
  // After a small change the picture is redrawn only where it changed:
  // attribute changes that leave the bounds as they are, and the undo step
  // that records them, are told through Selection_Touched (after the step)
  // or Object_Touched; anything else rebuilds the picture whole.
  void Object_Touched(std::int64_t index) const;
  // The object at index leaves the selection: the views draw it again, and
  // the next snapshot writes it again only where the selection was told as
  // changed while it may have been in it.
  void Object_Deselected(std::int64_t index) const;
  void Selection_Touched() const;
  // An undo or redo kept the objects its records left as they were: the
  // views' pictures may follow from undo step from on.
  void Step_Followed(std::int64_t from) const;
  void Step_Taken(std::int64_t from) const;
  // Whatever the views keep of the drawing is to be rebuilt whole.
  void Everything_Changed() const;
  // The selection changed: the views look again at their next paint.
  void Selection_Changed() const;
  // A new object was appended selected for the pointer to draw: the
  // pictures of the others stay as they are.
  void Object_Started() const;
  // Draws object index over the views' pictures, at once.
  void Dessine_Object(std::int64_t index) const;
  // Told of each object of the visible runs that a redraw of the content
  // comes to, drawn or not, just after it, while its memory is at hand.
  class ContentReached {
   public:
    virtual void Reached(std::int64_t index, const Objet_Dessin& o) = 0;
    // Asked after each object reached: true ends the redraw there.
    virtual bool Enough() { return false; }

   protected:
    ~ContentReached() = default;
  };
  // The cached picture's content (of the objects only given, when given).
  void Dessine_PictureContent(Graphics& g, const std::vector<std::int64_t>* only,
                              ContentReached* reached = nullptr) const;
  // The objects given (ascending positions) drawn over what g holds, as the
  // content's redraw draws them, with nothing cleared or drawn beneath.
  void Dessine_PictureObjects(Graphics& g, const std::vector<std::int64_t>& only,
                              ContentReached* reached = nullptr) const;

  // --- Canvas rendering and pointer dispatch ---
  // Painting changes nothing of the drawing; only the renderer's cached
  // picture and the handle sizes of Module1 follow it. The canvas paints
  // through its renderer (CanvasRenderer::Canvas1_Paint).
  void Canvas1_Paint(Graphics& g, CanvasRenderer& renderer) const;
  // Makes the views' pictures for the canvas's size; false when one
  // cannot be made.
  bool Make_WPict();
  void DoResized(bool live);

  // --- The gesture in progress ---
  bool No_action_en_cours() const;
  // A shape is being drawn (between its clicks or during its drag), a press
  // is in progress or a dimension is being placed: the objects after the
  // layers' runs and the selection belong to the gesture.
  bool ShapeUnderConstruction() const;
  // Beeps and answers true while a shape is under construction: a command
  // that changes the objects or the selection waits for it to end.
  bool RefusedWhileBuilding() const;
  // Removes what a gesture added after the layers' runs and leaves every
  // construction state, as Escape cancels a shape.
  void Cancel_Construction();
  void Clear_Press_State();
  // The tool the palette has chosen, as the drawing works it (the arrow
  // without a palette); made anew when the choice changes.
  DrawingTool& Active_Tool() const { return *tool_; }
  // The palette's choice is about to become next: the tool at work, when it
  // is another, leaves (DrawingTool::Leave) while it is still the one at
  // work.
  void Leave_For_Tool(Tool::Id next);
  // The palette's choice has changed: the tool is made for it.
  void Take_Palette_Tool();
  // Every drawing in existence, each once: the palette's choice is theirs all.
  static std::vector<WDessin*> All_Drawings();
  // A tool waiting for one point beside the palette's (the centre of a
  // circular duplication): the pointer and the next press snap to object
  // points or the grid, the press gives it the point (DrawingTool::Point)
  // and the palette's tool is left as it was; another choice in the palette
  // keeps it waiting. nullptr while none waits.
  DrawingTool* Point_Tool() const { return pointTool_.get(); }
  // Arms one (nullptr: none waits any more); one armed while another waits
  // takes its place.
  void Await_Point(std::unique_ptr<DrawingTool> tool);
  // Whether a tool waits, taking the canvas that way.
  bool Awaits(PointWait kind) const;
  // The paste placed at the next click (EditPasteSpecial), and the
  // rectangle whose release selects by the criteria (DoSelectSpecial), as
  // waiting tools.
  void Await_PastePlacement();
  void Await_SelectSpecial();
  // What a handle drag of this gesture is handed: the tool at work and the
  // gesture's fixed point and first click.
  HandleDrag Handle_Drag() const;
  // The end of a shape under construction for a tool without an end of its
  // own: a polygon or a spline is ended as a double click ends it, any
  // other shape is cancelled.
  void Finish_Construction();
  // The shape built click by click ends as a double click ends it, without
  // the point that followed the pointer (which falls on the last one
  // clicked); a shape its finisher could not end leaves nothing half built.
  void Finish_ClickByClick();
  // A click-click shape waiting for its second click takes it where the
  // shape now stands (the edit palette's values typed into it).
  void Take_Pending_Click();

  // --- Selection and snapping upkeep ---
  void Deselect_All(bool b);
  void DoSelect_Joined_Lines();
  void Efface_Tab_Attir();
  void Redraw_Selected();

  // --- User-script variables ---
  void Init_GlobalScript();
  // Asks for a script's count inputs (1 to 10) in the input dialog, each
  // with its prompt and default; OK writes all ten UserInput (the ones past
  // count empty) and answers true, Cancel changes nothing.
  bool DoInputScript(std::int64_t count, const std::array<QString, 10>& prompts,
                     const std::array<QString, 10>& defaults);

  // --- Object factory ---
  // Each kind enters the drawing through one Add_*: its geometry, then the
  // style it is made with (and a text's format).
  void Add_Line(double x1, double y1, double x2, double y2, const ObjectStyle& style);
  void Add_Arc(double cx, double cy, double rx, double ry, double startAngle, double sweep,
               const ObjectStyle& style);
  void Add_Rect(double x1, double y1, double x2, double y2, const ObjectStyle& style);
  void Add_Oval(double x1, double y1, double x2, double y2, const ObjectStyle& style);
  void Add_RRect(double x1, double y1, double x2, double y2, double diam1, double diam2,
                 const ObjectStyle& style);
  void Add_Polygon(double x, double y, const ObjectStyle& style);
  void Add_Spline(double x1, double y1, double x2, double y2, const ObjectStyle& style);
  void Add_String(const QString& text, double x, double y, const TextFormat& format,
                  const ObjectStyle& style);
  // How far below its box's top Add_String puts the point it is given (the
  // base line of the text's last line): a writer that gives back the point
  // gets the box back.
  static double String_Point_Depth(const QString& text, const TextFormat& format);
  // Appends an object a document record built whole, with the colours,
  // opacities, fill flag, width and scale every new object gets; its bounds
  // are computed once.
  void Add_StoredObject(const Ref<Objet_Dessin>& obj, const ObjectStyle& style);
  // A text as a document stores it: its box and styled text (the uniform
  // one when rtf is empty) are in place before the one layout that fits
  // the box to them.
  void Add_StoredString(const QString& text, const QString& rtf, double x1, double y1, double x2,
                        double y2, const TextFormat& format, const ObjectStyle& style);
  // The style a drawing tool gives its new object: the attribute palette's
  // width, colours, fill, opacities and arrow heads; not selected.
  ObjectStyle Style_FromAttributes() const;
  void Add_Pict(const Ref<Picture>& picture, double x1, double y1, double x2, double y2,
                const QString& text);
  void Add_PointToPolygon(double x, double y);
  // Makes this drawing the document of an object entering its list.
  void Adopt_Object(const Ref<Objet_Dessin>& obj);
  // The same for many, this drawing's reference taken once for them all.
  void Adopt_Objects(const std::vector<Ref<Objet_Dessin>>& objects);

  // --- Object list upkeep ---
  void Delete_Objet(std::int64_t i, bool updateLayers);
  void Clone_Objet(std::int64_t i, std::int64_t j);
  void AddArrowAtLastObject(std::int64_t n, bool atStart, bool atEnd);
  void BoundRectLastObject();

  // --- Menu commands ---
  // Binds the drawing's commands (DrawingCommands.h) by their item names.
  void AddMenuHandlers();
  // Runs the handler bound to the item; false when none is bound.
  bool HandleMenuItem(const QString& name);
  // Action > Symmetry axis: the next press, drag and release draw the axis.
  bool ActionSymetrie();
  // Window > Info...: the time spent on the drawing.
  bool WindowsInfo();

  // --- Applying attributes and arrow heads ---
  void Apply_Attributes();
  void ArrowLeft_Change(const Ref<TArrow>& arrow, bool record);
  void ArrowRight_Change(const Ref<TArrow>& arrow, bool record);

  // --- Edit commands ---
  void Hierarchise_Objets(std::int64_t first);
  void Ordonne_Liste();
  std::int64_t ObjetsHierarchises() const;
  void Efface_EditPalette(bool b);
  void Expand_Attribut_and_Edit_Palette();
  // After a command selected objects: the last one's numbers in the edit
  // palette (when shown) and its attributes in the attribute palette.
  void Show_Last_Selected();
  // After an edit changed objects: the object the edit palette shows, as it
  // now is; nothing when the palette shows none of this drawing's.
  void Show_Displayed_Again();
  // The edit palette's scale field after the drawing's scale changed to
  // what `text` says (another layer active, another page, the drawing in
  // front): while the palette shows one of this drawing's objects, its
  // numbers stand at that object's own scale and what is typed over them is
  // read at the field's, so the field keeps the object's; else `text`.
  void Show_Scale_Field(const QString& text);
  // The own scale of the object the edit palette shows, while it shows one
  // of this drawing's; 0 when it shows none or the object has no usable one.
  double Shown_Object_Scale() const;
  // The scale that lengths typed for the selection (moved, copied, offset)
  // are read at: the shown object's, as the palette's scale field says,
  // also after another layer of another scale was made active; else the
  // drawing's.
  double Selection_Typed_Scale() const;
  void Fusionne_Selection() {}
  void ColorLine_Change(std::int64_t colour, const QString& colourText, bool record);
  void ColorFond_Change(std::int64_t colour, const QString& colourText, bool record);
  void EpaisseurTrait_Change(double width, bool record);
  void Pointille_Change(bool dashed, bool record);
  void Rempli_Change(bool filled, bool record);
  void Group_Selection();
  void UnGroup_Selection();
  void Lock_Selection();
  void UnLock_Selection();
  void Liste_Duplique(bool interactive);
  void DoSendToBack();
  void DoSendToFront();

  // --- Layers ---
  void New_Layer(bool reorder, bool atEnd);
  void Update_Tab_Layers(bool withUndo);
  std::int64_t Object_LayerNumber(std::int64_t index) const;
  bool Delete_Layer(std::int64_t n, bool interactive);
  std::int64_t Delete_Layers_Without_Object();
  void ChangeNumLayer(std::int64_t a, std::int64_t b);
  // Makes layer n active from outside the layers window: title, drawing
  // scale, rulers, grid and both layers windows follow. Plan drawings only.
  void Set_Activ_Layer(std::int64_t n);
  // The layer table was rebuilt (undo, redo, a file read into the drawing):
  // the layers windows show this drawing's layers again when it is the
  // front one.
  void Show_Layers_Again();
  // Sets Fl_Fichiermodifie with the window's changed mark.
  void Mark_Modified();
  // A drawing an import made (a PDF's pages, a DXF or property-list file,
  // text pasted from the clipboard): its content is on no disk as a
  // drawing, so it counts as changed until it is saved, undone to its start
  // or not.
  void Mark_Imported();

  // --- Layouts ---
  // Shows layout n's layers, hides the others and makes its active layer
  // active; a negative n only records that no layout is active. Takes no
  // undo step: a view of the layers, not a change of the drawing.
  void Update_Activ_Layout(std::int64_t n);
  void Update_Menu_LayersLayout();
  // The layouts the menu has no room for: one chosen from the list of all
  // is applied.
  void MLayouts_Choose();
  // The layers window's commands, each one undo step: a new layout of the
  // present layer state (made active), the active layout given that state
  // and name, and the active layout deleted (the one before it active).
  // False when there was nothing to do.
  bool New_Layout(const QString& name);
  bool Update_Layout(const QString& name);
  bool Clear_Layout();

  // --- Undo snapshots ---
  Ref<Undo_Data> Enregistre_Undo(bool newChange);
  // The same, for an undo or redo: alongside, the snapshot just read (no
  // longer the top of its history), whose blocks of segments the step
  // shares where it holds the same.
  Ref<Undo_Data> Enregistre_Undo(bool newChange, const Undo_Data* alongside);
  void Reset_UndoData();
  // The latest snapshot taken again: a change that takes no step of its own
  // (a new layer) belongs to the latest step, so undoing that step takes it
  // back too while undoing a later one keeps it.
  void Retake_Last_Step();
  // Undo: back to the state below the top of the undo stack, with the view
  // recorded with the undone change. Redo: forward to the top of the redo
  // stack (a beep when it is empty). Both rebuild every object, layer and
  // layout from a snapshot read whole first: a snapshot that cannot be read
  // leaves the drawing as it was. Callers check the guards (two snapshots
  // for undo; no object being created).
  void Lit_Undo();
  void Lit_Redo();
  // After memory ran out in a command: the drawing as the latest undo step
  // has it (the command's changes gone, the view as it stands), with the
  // selection the command found and both histories as they were; what the
  // command appended goes first, its room what the reading takes.
  void Put_Back_Last_Step();

  // --- Native document file (fileformat/DocumentFile.h saves and opens) ---
  // The file at the drawing's name on disk (WDessin_FileOnDisk.cpp): taken
  // for its own once read or written with that identity and digest of its
  // bytes (a save telling the version it replaced); what to do, asked of
  // the user, about a file
  // there that is no longer that one, before a save to path (forSave) or
  // at the window's return; and the window's return, which asks once for
  // each change on disk.
  void Own_File_On_Disk(const FileGate::Identity& id, const QByteArray& digest,
                        const std::optional<FileGate::Identity>& replaced = std::nullopt);
  enum class DiskAnswer { Own, SaveOver, SaveAs, Reopen, Cancel };
  struct DiskCheck {
    DiskAnswer answer = DiskAnswer::Own;
    // What the name holds now, none when nothing is there.
    std::optional<FileGate::Identity> found;
    // Saved over, it holds a save cut short: parts of two versions, none
    // of them whole, so nothing of it is kept as a version.
    bool cut = false;
  };
  DiskCheck Check_File_On_Disk(const QString& path, bool forSave);
  // Whether the file found at path (resolved) holds the bytes the drawing
  // read or wrote, though it is no longer that version; it then becomes
  // the one the drawing knows.
  bool Holds_Own_Bytes(const QString& path, const FileGate::Identity& found);
  void Notice_File_On_Disk();
  void DoPeriodicSave();
  // The periodic save question that waited while the drawing was behind,
  // asked once it has come to the front (and nothing is being drawn).
  void Ask_Waiting_PeriodicSave();
  // Puts the periodic save timer in repeating mode with the drawing's period
  // (at least a minute) and starts it from zero.
  void Restart_PeriodicSave();
  // Appends a page picture to Liste_PDFPages, outside the object list.
  void Add_PDFPage(const Ref<Picture>& picture, double x1, double y1, double x2, double y2,
                   const QString& text);
  // The page pictures the canvas picture shows at the view's zoom are asked
  // of the page renderer without waiting: a wheel's notch shows the picture
  // it has scaled until it draws anew, and the pages are drawn meanwhile.
  void Ask_PDFPages_In_View() const;
  // Pages the page renderer drew after the paint that asked for them are
  // shown: the picture is drawn anew, unless the canvas holds its picture
  // for the wheel's notches, whose burst's end shows them. Show_PDFPages_
  // Drawn draws anew (true) where pages came while the picture was held.
  void PDFPages_Drawn();
  bool Show_PDFPages_Drawn();
  void Renum_Decompos_Groupe();

  // --- Dimension tools ---
  void Init_Data_Cote();

  // --- Text editing ---
  void Update_Menus_Font();
  // Commits the styled editor into the text at index; true only when hide
  // is set and the text was kept (an empty editor removes its text).
  bool Fin_EditString(std::int64_t index, bool hide, bool recordUndo);
  // Commits and closes the styled editor, one undo step.
  void Ferme_EditField1();
  // A key in the styled editor: Enter commits, Escape goes to the window's
  // key handler; every key then goes on to the editor.
  bool EditField1_KeyDown(const QString& key);
  // A press inside the styled editor: a preview becomes an edit and its text
  // the only selection. The press always goes on to the editor.
  bool EditField1_MouseDown(std::int64_t x, std::int64_t y);
  void EditField1_MouseEnter();
  void EditField1_MouseExit();
  void EditField1_TextChanged();
  // The palettes show the style under the editor's caret or selection.
  void EditField1_SelectionChanged();
  // Fits the styled editor to what it holds, growing right and down.
  void DoRedimEditField1();
  // The plain editor of a leader's text over the text at NumStringEdit, at
  // the window's zoom; the caret goes to the character nearest drawing x.
  void EditString_NoStyled(double x);
  // Stores text into the text at index and fits its box to it, one undo
  // step when recordUndo; an empty text removes the text. True only when
  // fromEditor (the text measured in the editor's font, the editor hidden)
  // and the text was kept.
  bool Fin_EditString_NoStyled(std::int64_t index, const QString& text, bool fromEditor,
                               bool recordUndo);
  // Commits and closes the plain editor.
  void Ferme_EditField_NoStyled();
  // The plain editor's events. Enter commits, Return makes room for a new
  // line, Escape goes to the window's key handler; keys and presses always
  // go on to the editor.
  void EditField_NoStyled_TextChanged();
  bool EditField_NoStyled_KeyDown(const QString& key);
  bool EditField_NoStyled_MouseDown(std::int64_t x, std::int64_t y);
  void EditField_NoStyled_MouseEnter();
  void EditField_NoStyled_MouseExit();
  // A copy of source whose length characters from start are in upper case
  // (mode 0), lower case (1) or title case (any other); styles and paragraph
  // alignments stay where they were. Nothing after a reported failure.
  std::optional<StyledText> TransformText(const StyledText& source, std::int64_t start,
                                          std::int64_t length, std::int64_t mode);
  // Text > Transformations: the editor's selection, else every selected text.
  // Mode 0 upper case, 1 lower case, 2 title case.
  void TransformCase(std::int64_t mode);
  // Find and replace over the plain texts, letter case ignored. Scope 1:
  // the active layers; 2: the active or visible ones; 3: every layer; 4
  // (replace only): the first selected text. FindText returns the number of
  // the first text at or after first that holds text, selected and in
  // view, else first - 1; 0 after a failure.
  std::int64_t FindText(const QString& text, std::int64_t first, std::int64_t scope);
  // Every occurrence of find in the scope's texts, one undo step. A text
  // the replacement would make longer than Max_Text_Length characters is
  // left as it was, and told; counted in tooLong instead where it is given
  // (a script tells it once its run has ended, with its line).
  static constexpr std::int64_t Max_Text_Length = 16 * 1024 * 1024;
  void ReplaceText(const QString& find, const QString& replacement, std::int64_t scope,
                   std::int64_t* tooLong = nullptr);
  // Every occurrence in text number; true when one was replaced.
  bool ReplaceText_2(std::int64_t number, std::int64_t length, const QString& find,
                     const QString& replacement, std::int64_t* tooLong = nullptr);

  // --- Command input ---
  void update_command_line(bool show);
  // The command line under the canvas. update_for_command prepares a
  // command (the empty text clears it): its captions, its fields emptied
  // and enabled as it uses them, the keyboard in field 0.
  void update_for_command(const QString& command);
  // The line shown (by the Window menu, or in a window come to the front)
  // takes the command of the tool chosen while it was hidden, by its letter
  // or elsewhere, unless values are typed in it.
  void Command_Of_Chosen_Tool();
  // The command's entry-mode number (its index in Module1::options_CL),
  // -1 for a command without one.
  static std::int64_t i_Option_Command(const QString& command);
  // A key typed in field j; true when it is used up and not typed there.
  bool Command_Input_KeyDown(std::int64_t j, const QString& key);
  // A row of the shape pop-up chosen: the tool it names.
  void PopupMenu1_SelectionChanged(const QString& row);
  // Runs one line of command text ("Rect 0 0 10 20", "DLine 5 0"): adds the
  // shape it describes, or moves the current point. User scripts call it
  // with forScript: their run places and selects what it made, and the
  // objects it added so far wait unplaced, so they must not be abandoned.
  void Do_Command_Line(const QString& text, bool forScript = false);

  // --- Transforming, arranging, converting, cutting, hatching ---
  void DoSendBackward();
  void DoSendForward();
  // Gives the selected objects a pattern, or changes or removes theirs:
  // (hatch, texture, scale, width); a negative scale stands for 1 and a
  // negative width for Module1::Epaisseur_Hachure, 0 keeps each object's
  // own; no pattern with both negative removes hatch and texture. Marks
  // the strokes stale and records one step; nothing without a selection.
  void Affecte_Hatch_Texture(const Ref<THachure>& hatch, const Ref<TTexture>& texture, double scale,
                             double width);
  // Stores the texture-editing drawing into its texture (its role): the
  // last rectangle gives the tile, every line a segment. False, with the
  // user told, when there is no rectangle.
  bool DoSaveTexture();
  void DoDecomposeCL();

  // --- Drawing-tool presses ---
  // The press of every drawing tool: creates the tool's object at the press
  // point and leaves the state the drag and release steps go on from.
  bool ClicWithDraw(const Geometrie::SnapPoint& at);
  // The text tool's press: the text under the press point opens in the
  // editor, or an empty one is made there.
  bool ClicWithText();
  // The press point as the command line shows it: relative to the user
  // origin, in the drawing's unit; empty texts for an unknown unit code.
  void Command_PressTexts(double x, double y, QString& xText, QString& yText) const;
  // The command line: whether a typed command waits for its points, and
  // writing a point into its first two fields (caret at the end of the third).
  bool Command_Waiting() const;
  void Command_SetPoint(const QString& xText, const QString& yText);
  // Composed lines: a line of the library model at that position (none
  // outside the library), or a copy of the given model (nil: no model),
  // appended unselected after every layer run (WDessin_Factory.cpp).
  void Add_ComposedLine(std::int64_t model, double x1, double y1, double x2, double y2,
                        const ObjectStyle& style);
  void Add_ComposedLine(const Ref<Objet_ComposedLine>& model, double x1, double y1, double x2,
                        double y2, const ObjectStyle& style);

  // --- Canvas painting, previews and the cached picture ---
  // The whole drawing into the views' pictures (selection included), or
  // into any surface at the picture's zoom or at the plain zoom (picture
  // export).
  void Dessine_All() const;
  void Dessine_All(Graphics& g) const;
  void Dessine_Liste_Objet(Graphics& g) const;
  // The same into a picture as long work, the same pixels: the objects
  // some at a time, step asked between them with the objects come to of
  // those to draw (true: stop there, the picture part drawn), and an
  // outline of CanvasRenderer::Draw_Away_From points or more drawn on the
  // program's pool while step is asked. False when stopped, or when the
  // drawing failed (reported).
  bool Dessine_Liste_Objet_Stepped(
      Picture& pict, const std::function<bool(std::int64_t done, std::int64_t total)>& step) const;
  // How many objects such a drawing draws between two asks.
  inline static std::int64_t Liste_Objet_Part = 512;
  // Grid and page breaks at the zoom the target is drawn with.
  // Anchored: drawn from the whole pixel the content starts at on the
  // canvas's picture (CanvasRenderer::Picture_Origin) rather than from the
  // offsets, so that the picture moved by whole pixels shows what drawing
  // it afresh shows.
  void Dessine_Grid(Graphics& g, double zoom, bool anchored = false) const;
  void Dessine_PageBreak(Graphics& g, double zoom, bool anchored = false) const;
  void Dessine_Selected(Graphics& g) const;
  // The same from position from of the selection on, until over(drawn)
  // says the part is over (asked after each object drawn, with how many
  // were): the position to go on from, or 0 once the last was drawn.
  std::int64_t Dessine_Selected(Graphics& g, std::int64_t from,
                                const std::function<bool(std::int64_t)>& over) const;
  void Dessine_Ancrage_and_LongCrossHair(Graphics& g) const;
  // Whether the next paint draws the long cross-hair, at the pointer's point.
  bool Shows_LongCrossHair() const;
  // Where the next paint draws over the picture by the pointer, in the
  // canvas's pixels: the snap mark and its name, the long cross-hair, the
  // alignment points and the objects lit.
  QRegion Overlay_Due(int width, int height) const;
  void Dessine_Ancrage_Alignment(Graphics& g) const;
  void Dessine_Ancrage_Alignment1(Graphics& g) const;
  // Whether the shape drawn with parallels is still the first selected
  // object outside the layer runs; when not, the mode ends and its copies go.
  bool Preview_Paralleles_Holds();
  void Update_Preview_Paralleles();
  // Appends to the preview the parallels of object k, the drawing unchanged.
  void Preview_Parallels_Of(std::int64_t k, std::int64_t nbIn, double dIn, std::int64_t nbOut,
                            double dOut);
  void Clear_Preview_Paralleles();
  std::int64_t Adopt_Preview_Paralleles();
  void Update_Preview_Selection(std::int64_t px, std::int64_t py);
  void Select_In_Rect_Live(std::int64_t r, std::int64_t px, std::int64_t py,
                           SelectionWalk walk = {});
  void Select_In_Polygon_Live(std::int64_t p, std::int64_t px, std::int64_t py,
                              SelectionWalk walk = {});

  // --- Drawing-tool drags and releases ---
  // One drag step at the pointer (canvas pixels), and the release that ends
  // or continues the press's action.
  void DoMouseDrag(const CanvasPoint& at);
  void DoMouseUp(const CanvasPoint& at);
  // Scrolls one line step towards each canvas edge the pointer has reached;
  // true when a scroll bar moved.
  bool DoAutoScroll(double x, double y);
  // The drag handlers the dispatcher routes to, with the document point.
  void DoMouseDrag_Main(std::int64_t px, std::int64_t py, double x, double y);
  void DoMouseDrag_Lasso(double x, double y);
  void DoMouseDrag_Objet(double x, double y);
  void DoMouseDrag_0(double x, double y);
  // Operations of other tools that the drags and releases reach.
  void DoToolZoomIn();
  void Call_Scripter();
  void DoSelectSpecial();
  void Select_In_Rect(std::int64_t i, std::int64_t x, std::int64_t y);
  void Update_SelectedListe();
  void Release_PolygonCleanUp();

  // --- Canvas input: press, pointer, keys, snapping ---
  // Pointer events of the canvas, positions in canvas pixels. contextual
  // tells a contextual click (right button, or Control-click). The press
  // returns true when the drags and the release of that press follow.
  bool Canvas1_MouseDown(std::int64_t x, std::int64_t y, bool contextual = false);
  // The one place a window position becomes a canvas point: the pixel
  // position over the zoom, with the modifier keys held now.
  CanvasPoint Pointer_At(std::int64_t x, std::int64_t y) const;
  void Canvas1_MouseDrag(std::int64_t x, std::int64_t y);
  void Canvas1_MouseUp(std::int64_t x, std::int64_t y);
  void Canvas1_DoublePressed(std::int64_t x, std::int64_t y);
  void Canvas1_MouseMove(std::int64_t x, std::int64_t y);
  void Canvas1_MouseEnter();
  void Canvas1_MouseExit();
  void Event_MouseEnter();
  void Event_MouseMove(std::int64_t x, std::int64_t y);
  void Event_MouseExit();
  // A typed key (the character as text); true: handled.
  bool Event_KeyDown(const QString& key);
  void TimerKeypressed_Action();
  bool ClicWithArrowAndShift();
  void Affiche_MousePosition();
  void Attirance_Grille();
  void Calcul_RectSelect(bool selectedOnly);
  // The bounds Calcul_RectSelect puts into list element 0, for the paint.
  struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  Bounds RectSelect(bool selectedOnly) const;
  // RectSelect(true), kept until the selection, the list or an object's
  // bounds next change: the paint draws the selection's corners from it
  // without walking a large selection again at every paint.
  Bounds SelectionBounds() const;
  // How many times SelectionBounds walked the selection, for tests.
  std::int64_t Selection_Bounds_Walks() const { return selectionBoundsWalks_; }
  // The object under the pointer and the snap to object points; both work
  // on the drawing's Pointer in canvas units.
  bool Find_Objet(std::int64_t x, std::int64_t y, bool setStart);
  bool Fly_On(std::int64_t own, std::int64_t other, double x1, double x2, double y1, double y2,
              double slope, double intercept);
  bool Find_Ancrage(std::int64_t x, std::int64_t y, bool hints);
  // The selection list: one object (with its group) in, one position out.
  void Selectionne_Objet(std::int64_t index, bool withPalette);
  void Selectionne_Objet_From(std::int64_t start, std::int64_t group);
  void Deselectionne_Objet(std::int64_t position);
  void Deselect_Object_OnLayer(std::int64_t layer);
  void DeselectionneOnLayerInvisible();
  std::int64_t LineInSelection(std::int64_t start);
  std::int64_t String_Selected();
  void Select_All();
  // Edit > Select all: everything, with the arrow tool.
  bool EditSelectAll();
  // The lasso: its press appends the outline after every layer run; the
  // release selects what it encloses and takes the outline away.
  void Select_In_Polygon(std::int64_t p);
  // Takes away a lasso outline that a press left, when its release never
  // came (Escape, another press, a tool change, the window closing).
  void Drop_Lasso_Outline();
  bool OKSelectSpecial(std::int64_t index);
  // Kind, area and point queries (offered to scripts).
  QString Return_Type_Objet(const Ref<Objet_Dessin>& obj);
  QString Return_Type_Objet(std::int64_t index);
  double Return_Surface_Object(std::int64_t index, double unit);
  double XValueObjet_Point(std::int64_t index, std::int64_t point, double unit);
  double YValueObjet_Point(std::int64_t index, std::int64_t point, double unit);
  double Global_x(double x);
  double Global_y(double y);
  // The tool an item of the Tools menu chooses; -1 for any other name.
  static Tool::Id ToolOfMenuItem(const QString& item);
  // The arrow tool's press: selects under the pointer and prepares the drag
  // (a move, a handle, or the marquee).
  bool DoToolSelectWithArrow(double x, double y);
  // Puts up to max objects under the click into the selection list as a
  // tool's operands.
  // Returns the click it searched at, in drawing units.
  Geometrie::SnapPoint Do_Find_Object_Clicked(std::int64_t max);
  // Operations the canvas reaches that do not act yet: each ends the press
  // at once (no release follows) or leaves everything as it was.
  bool DoToolLasso();
  bool DoToolZoom();
  // The press of the hand tool.
  bool PressHand();
  void Liste_Paste_Special();
  void KeyPressed(const QString& key);
  // Shift with an arrow aligns two or more selected objects; Shift-"p"
  // fixes the perpendicular reference.
  void Key_Shift(int code, const QString& key);
  // Tab centres the view on the selection; with Option the next object on
  // a shown layer becomes the selection.
  void Key_Tab(bool option);
  // The canvas's contextual menu, into base: the Action menu's own items
  // when objects are selected, else the tool picker, the stored views and
  // the layer layouts. The position does not matter.
  bool Canvas1_ConstructContextualMenu(QMenu& base, std::int64_t x, std::int64_t y);
  // The entry chosen in base, after its own behaviour ran: a tool entry
  // makes its tool current. Always false.
  bool Canvas1_ContextualMenuItemSelected(QAction* item);
  // Escape in the key handler: ends the shape under construction (finished
  // without its moving point, or removed), then goes back to the arrow.
  void Escape_Key();
  // Return or Enter in the key handler: a shape under construction or a
  // chain ends as Escape ends it, and the tool stays. Whether there was one.
  bool Return_Key();
  // What Escape ends once no button is held: the shape under construction
  // finished or removed, or the open chain ended; false when the tool and
  // the selection are to stay (a chain ended).
  bool End_Construction();
  void EditString(double x);

  // Edit commands: clipboard, delete, move, layers
  // Deletes the selected objects but the locked ones, which stay selected,
  // in one pass; with withUndo one undo step follows.
  void Liste_Clear(bool withUndo);
  // The same; false when a failure stopped it (reported) before the list
  // and its runs were whole again.
  bool Clear_Selection(bool withUndo);
  // Replaces the clipboard with copies of the selection, in selection order.
  void Liste_Copy();
  // Puts fresh copies of the clipboard at the end of the active layer's run
  // and selects them; asks whether to rescale when the clipboard's scale
  // differs from the layer's. Returns the factor applied to coordinates (1:
  // none), or 0 when nothing was pasted (an empty clipboard, a failure).
  // Records no undo step.
  double Liste_Paste(bool withPalettes);
  // Whether objects just pasted at the scale factor given are moved by
  // (dx, dy) to keep the coordinates the file of their drawing gave them:
  // both drawings carry the frames of the files they came from, and the
  // objects are as large in the world in either, whatever the files' units.
  bool Paste_Keeps_File_Place(double factor, double& dx, double& dy) const;
  // Moves every selected object by (dx, dy); locked objects beep and stay.
  void Liste_Move(double dx, double dy, bool refreshCanvas, bool withUndo);
  // Moves the selection to the end of layer n's run, keeping the active
  // layer, as one undo step; a bad n does nothing.
  void DoPutOnLayer(std::int64_t n);
  // The Edit menu's own items: clear, copy, cut, paste, redo and undo.
  bool EditClear();
  bool EditCopy();
  bool EditCut();
  bool EditPaste();
  bool EditRedo();
  bool EditUndo();

  // Edit commands: groups, attributes, edit palette, drop
  // Scripts ask for an object's group through this; it answers -1.
  std::int64_t Group_Ayant(const Ref<Objet_Dessin>& obj);
  // True when every selected object is grouped and all share their
  // outermost group (grouping them again would add nothing).
  bool notToDo_Group();
  void Transparency_Fond_Change(std::int64_t value);
  void Transparency_Line_Change(std::int64_t value);
  // One object of the list dashed with the values; a bad index does nothing.
  void Pointille_Object(std::int64_t index, const std::vector<double>& values);
  // The line colour number of an object; 0 for an index outside the list.
  std::int64_t Object_ColorLine(std::int64_t index);
  // The edit palette's typed values onto the displayed object and the
  // selected objects of its kind (Return or Enter in the palette).
  void Lit_Donnees_EditPalette();
  // A symbol dragged from the library palette, let go on the canvas with
  // the dragged rectangle's top-left at (left, top) in canvas pixels. Only
  // the library's private drag format is taken; false refuses the drop.
  bool Canvas1_DropObject(const QMimeData& data, double left, double top);
  // Copies library layer n into the active layer, moved by (dx, dy) less
  // the scroll, resized by ratio about its top-left when ratio is not 1.
  void Liste_Drop(std::int64_t n, std::int64_t dx, std::int64_t dy, double scale, double ratio);

  // Edit commands: order, duplicate, paste special
  // The selection list rebuilt from the objects' marks, in list order, with
  // no other effect (Update_SelectedListe also marks the drawing changed).
  void Rebuild_SelectedListe();
  // The paste special command: asks for the options, then pastes at once or
  // leaves a placement waiting for the next press (Await_PastePlacement).
  bool EditPasteSpecial();

  // Stores a model window's drawing, but for its hints, into the
  // composed-line library (the entry it was opened on, else a new one);
  // when closing, then hides the window and opens the editor on the
  // selected model. False, changing nothing, when the drawing is no valid
  // model.
  bool Store_ComposedLineModel(bool closing = true);

 private:
  // Steps of the public members above, for their own use, by section.
  // Construction and life (drawing document window):
  void Event_Resizing();
  void Aa_Commentaires() {}
  // View: zoom, scrolling, drawing size:
  // The rest of Update_Extent once the largest Max_x and Max_y of the
  // objects in visible layers' runs are known (0 when there are none); the
  // objects past the sheet's left and top edges are found after the step
  // that asked (Find_Extent_Edges, when the window has the time).
  void Set_Extent(double maxX, double maxY);
  void Take_Extent(double maxX, double maxY);
  void ScrollBar2_ValueChanged();
  // Rulers and the origin corner:
  RulerReading Ruler_Reading() const;
  // The rulers' thickness, the canvas and the vertical bar placed for the
  // rulers shown or hidden.
  void Place_Rulers();
  // After a change of the view (zoom, scroll) with the rulers shown: what
  // UpDate_Ruler does, but where the canvas keeps its size and the screen
  // its scale the cached picture stays (to be shifted or redrawn at the
  // next paint) and the rulers are drawn again only when what they show
  // differs from what they were last drawn from.
  void Follow_View_Rulers();
  // The rulers drawn again from the present reading; the canvas, its place
  // and its cached picture stay as they are (UpDate_Ruler also places the
  // canvas and makes the picture again).
  void Redraw_Rulers();
  // Canvas rendering and pointer dispatch:
  void Calcul_hiDPI_scale();
  // Edit commands:
  // The numbers of the selected object `index` (shown as the selection's
  // Num_Displayed-th) in the edit palette, the drawing taking its scale.
  void Show_Displayed_Numbers(std::int64_t index);
  // Text editing:
  void Change_Font(std::int64_t index, const QString& font, std::int64_t size, bool bold,
                   bool italic, bool underline);
  // The style of the styled editor's selection (of its first character; at
  // a bare caret, of the character before it, as typing takes it), its size
  // back at zoom 1, and the alignment code of the selection's paragraph.
  TextStyle EditField1_Style(std::int64_t& alignment) const;
  // Whether the styled editor is open over the text at index and holds
  // text (an empty one has only the text's own style to show).
  bool EditField1_Shows(std::int64_t index) const;
  // What closing either in-place editor does around its own commit and
  // hiding: after the commit, the kept text selected with its group and
  // shown in the edit palette (or NumStringEdit -1 when nothing was kept);
  // after the hiding, the pointer flags cleared and the canvas redrawn.
  void After_EditorCommit(bool kept);
  void After_EditorClosed();
  // A press inside either editor: its text becomes the only selection.
  void Select_EditedText();
  // Command input:
  void update_Labels_for_command(const QString& command);
  void update_Inputs_for_command(const QString& command);
  // Whether Option (else Command) is down now.
  bool IsOptionKeyDown() const;
  // Creates the shape the command line's fields describe, in one undo
  // step; the fields are emptied after it.
  void do_NewCommandLine();
  // Canvas painting, previews and the cached picture:
  void Dessine_LongCrossHair(Graphics& g) const;
  // Drawing-tool drags and releases:
  // The release's steps at a point in window pixels, whether a release or
  // a tool's end brought them.
  void End_Gesture(std::int64_t px, std::int64_t py);
  void DoMouseExitCanvas1() {}
  // The steps of the release after the press gate, in their order.
  void Release_ToolChain(std::int64_t x, std::int64_t y);
  void Release_Arrow(std::int64_t x, std::int64_t y);
  void Release_LineInput();
  void Release_Tail(bool createdByGesture);
  // Canvas input: press, pointer, keys, snapping:
  // What an object offers the snap: the points it offers (the cursor of
  // the kind found in `cursor`, not shown) or a stop over a text, its
  // crossings' partners among `near` (the objects near the pointer), and
  // the construction reference it gives where it offers no point.
  std::int64_t Find_Ancrage_Points(std::int64_t index, double nearTolerance, double hitTolerance,
                                   bool hints, std::int64_t& cursor,
                                   const ToolSupport::NearPointer& near);
  std::int64_t Find_Ancrage_Reference(std::int64_t index, double hitTolerance, bool hints);
  void Find_Ancrage_Stock_Align();
  // The search Find_Ancrage makes, pass by pass, and the state its passes
  // share (WDessin_Snap_Ancrage.cpp).
  struct AnchorSearch;
  // At a press of the line tool that took a middle point with perpendicular
  // snapping on: the object becomes the held perpendicular reference.
  void Hold_Perpendicular_From_Middle();
  bool ClicWithArrowNoShift();
  // Whether a drag of the current arrow press is still held back: the press
  // waits half a second or until the pointer has gone more than 6 pixels,
  // so that a click with a slight tremor moves nothing.
  bool ArrowPressHeld(std::int64_t x, std::int64_t y);
  // The steps of the key handler, in its order (WDessin_Keys_Steps.cpp).
  // Restarts the nudge timer, whichever window the key was typed in.
  void Arm_Key_Timer();
  // A number typed for the length field of the line or polygon shown in the
  // edit palette.
  void Key_Into_Length(const QString& key);
  // The arrow nudge of the selection: reported as touched, its undo step
  // taken once the arrow is let go (TimerKeypressed_Action).
  void Key_Nudge(int code);
  // The edit palette shows the last selected object, when it is in use.
  void Key_Palette_Refresh();
  // The caret goes to the edit palette's empty "x1 =" field.
  void Key_Focus_Edit_Palette();
  // Up and down with nothing selected: the next shown layer, or the next
  // page; with Option in a layer drawing, the next layout.
  void Key_Step_Layer(int code);
  void Key_Step_Layout(int code);
  // Escape with a selection and no button held; false when the tool and
  // the selection are to stay.
  bool Escape_Construction();
  void Affiche_Attributs_String(std::int64_t index);
  // The same; true only when every selected object was copied. A failure
  // (reported) leaves the clipboard as it was.
  bool Copy_Selection();
  // Copies, then deletes the selection with one undo step; nothing is
  // deleted unless everything was copied.
  void Liste_Cut();
  // The window itself takes no drop.
  void Event_DropObject() {}

  // The pen every redraw of the cached picture's content starts from.
  void Start_PicturePen(Graphics& g) const;
  // Appends an object made by Add_*: the list, Dim_Liste and the selection
  // change together, only once the object is complete.
  void Commit_NewObject(const Ref<Objet_Dessin>& obj, bool select);
  // A new object made for the list (Add_*'s own, converted to the base)
  // goes into it without another hold on it.
  void Commit_NewObject(Ref<Objet_Dessin>&& obj, bool select);
  // Line colour pair of a new object: the active layer's when it draws in
  // its own colour.
  void Apply_LineColour(Objet_Dessin& obj, std::int64_t cLine, const QString& hexLine) const;
  // What every Add_* form but the line's sets alike: that line colour, the
  // fill colour and flag, both opacities, the width and the drawing's scale.
  void Apply_NewAttributes(Objet_Dessin& obj, const ObjectStyle& style, double width) const;
  // A new text with its characters, font, style and attributes; no box,
  // no styled text, no layout yet.
  Ref<Objet_String> New_String(const QString& text, const TextFormat& format,
                               const ObjectStyle& style) const;

  // The storage behind Liste_Objet, Dim_Liste, Liste_Selected, NbSelected.
  CheckedArray<Ref<Objet_Dessin>> liste_Objet_;
  std::int64_t dim_Liste_ = 0;
  CheckedArray<std::int64_t> liste_Selected_{0};
  std::int64_t nbSelected_ = 0;
  friend struct DrawingTestAccess;
  // A whole plain text file read (as MacRoman) or written (unchanged), on
  // GlobalPathFile, asked for when none is held or askAgain is set. No
  // command calls them.
  QString ReadTextFile(bool askAgain);
  void WriteTextFile(bool askAgain, const QString& text);

  std::unique_ptr<HeadlessDrawingView> headless_;
  DrawingView* view_;
  // The views told of changes (not owned: each detaches as it goes).
  std::vector<DocumentChanges*> changes_;
  // The outermost edit open on this drawing, and what the edits did.
  friend class DocumentEdit;
  DocumentEdit* openEdit_ = nullptr;
  EditLog editLog_;
  // SelectionBounds' answer while nothing changed (every edit's opening and
  // closing and every bounds change forget it).
  mutable std::optional<Bounds> selectionBounds_;
  mutable std::int64_t selectionBoundsWalks_ = 0;
  // What a failed command's edit asked to be put back (Put_Back_Last_Step),
  // and the selection that command found.
  struct PutBackAsk {
    bool asked = false;
    std::int64_t startLength = 0;
    bool selectionKept = false;
  };
  PutBackAsk putBack_;
  bool puttingBack_ = false;
  std::vector<std::int64_t> selectionBefore_;
  std::int64_t nbSelectedBefore_ = 0;
  // Rebuilt on a question after a change, painting included.
  ObjectIndex objectIndex_;
  // What the rulers were last drawn from (Redraw_Rulers).
  std::optional<RulerReading> rulersDrawn_;
  // After an undo or redo: the latest snapshot's records are those of s,
  // whose segments' runs were kept from the map before where kept names
  // them (a tag of 0: read; a block of runs: s's block held whole), and
  // the drawing's extent follows.
  void Follow_Records_Read(const Undo_Data& s, UndoRecordMap::Kept& kept);
  // The map of s made, and the extent set: false when either was not.
  bool Follow_Records(const Undo_Data& s, UndoRecordMap::Kept& kept);
  // The objects let go a part at a time (Let_Go_Later), the next part.
  void Let_Go_Some();
  std::vector<Ref<Objet_Dessin>> lettingGo_;
  // What the latest undo snapshot was written from, and the objects that
  // may have changed since (told by const notices, hence mutable).
  mutable UndoRecordMap recordMap_;
  QString title_;
  // The hold of an arrow press: its tick and canvas position, while it lasts.
  bool arrowHold_ = false;
  std::int64_t arrowHoldTicks_ = 0;
  std::int64_t arrowHoldX_ = 0;
  std::int64_t arrowHoldY_ = 0;
  // Where the previous press was, for the double-click distance.
  std::int64_t lastPressX_ = 0;
  std::int64_t lastPressY_ = 0;
  // The active tool, made for the palette's choice (Active_Tool).
  std::unique_ptr<DrawingTool> tool_;
  // The tools replaced, kept until the next replacement: a tool whose own
  // step changed the palette's choice (a press that hands back to the
  // arrow) is still running that step.
  std::vector<std::unique_ptr<DrawingTool>> retiredTools_;
  // The tool whose Leave is running: a change its leaving makes (back to
  // the arrow) neither leaves it again nor lets it go.
  DrawingTool* leavingTool_ = nullptr;
  // The tool waiting for a point (Point_Tool), and the one that waited
  // last, whose point may still be running when the next is armed.
  std::unique_ptr<DrawingTool> pointTool_;
  std::unique_ptr<DrawingTool> retiredPointTool_;
};
