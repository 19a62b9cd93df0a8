// The state of a drawing document, in groups named for what they hold. The
// document (WDessin) is made of them; its operations are in WDessin.h.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/RegularPolygonOptions.h"
#include "document/CanvasPoint.h"
#include "document/Layer.h"
#include "document/Layout.h"
#include "document/RulerCanvas.h"
#include "document/SelectionCriteria.h"
#include "document/View_stored.h"
#include "geometry/EllipseFrame.h"
#include "objects/HandleDrag.h"
#include "objects/Objet_Dessin.h"
#include "objects/StyledText.h"
#include "pdfprint/PdfPageProcess.h"
#include "platform/FileGate.h"
#include "platform/RuntimeFailure.h"
#include "platform/StoredBytes.h"

class Objet_Picture;
class Objet_ComposedLine;
class PdfSource;
class QFileInfo;
class Undo_Data;

// The values of a scroll bar of the window, as the document sets and reads
// them; the window mirrors them in its scroll-bar widget.
struct ScrollBarState {
  std::int64_t Value = 0;
  std::int64_t Minimum = 0;
  std::int64_t Maximum = 1;
  std::int64_t LineStep = 50;
  std::int64_t PageStep = 150;
};

// A pop-up menu's rows and its selected row (-1: none).
struct PopupMenuState {
  QStringList Rows;
  std::int64_t ListIndex = -1;
};

// A timer of the window: off, firing once, or repeating, with its period.
// Each change of `Starts` asks the window to (re)start it.
struct TimerState {
  enum { Off = 0, Single = 1, Multiple = 2 };
  int RunMode = Off;
  std::int64_t Period = 0;
  std::int64_t Starts = 0;
  void Restart() { ++Starts; }
};

// The drawing: its bounds, groups, layers and layouts, pages, stored views and undo history.
struct DrawingState {
  std::int64_t Nb_groupe = 0;
  double BoundRectMinx = 0;
  double BoundRectMiny = 0;
  double BoundRectMaxx = 0;
  double BoundRectMaxy = 0;
  std::int64_t Last_Object_Script = 0;
  CheckedArray<Ref<Layer>> Tab_Layers;
  std::int64_t Actif_Layer = 0;
  CheckedArray<Ref<Layout>> Layers_Layout{Ref<Layout>()};
  std::int64_t Activ_Layout = 0;
  bool Fl_Plan = false;
  bool Fl_SelectWALayers = false;
  bool Fl_AttirWALayers = false;
  bool Cahier_Fl_NPage = false;
  bool Cahier_Fl_Sauf1 = false;
  QString Cahier_Intitule;
  QString Cahier_Intitule2;
  std::int64_t Cahier_Number = 0;
  std::int64_t Cahier_Position = 0;
  CheckedArray<Ref<View_stored>> Views_stored;
  CheckedArray<Ref<Undo_Data>> Array_UndoData;
  CheckedArray<Ref<Undo_Data>> Array_RedoData;
  // Grows with every snapshot taken and every rebuild from one, never
  // back: the cached picture and the drawing's extent are keyed on it.
  std::int64_t Undo_Revision = 0;
};

// Per-drawing settings, its file and identity, and what the last read found.
struct FileState {
  Ref<Data_Prefs> w_Data_Prefs;
  Ref<Data_Cote> w_Data_Cote;
  // The regular polygon tool's options, which outlive the tool.
  RegularPolygonOptions regularPolygon;
  std::int64_t w_mode_display = 0;
  std::int64_t w_LineCap = 1;
  std::int64_t w_LineJoin = 3;
  QString MySetupString;
  // A page setup the file held damaged, its lines as read (joined by line
  // feeds): saved back as they were until the user sets the page, so that a
  // save never drops what the file said for an empty or default setup.
  QByteArray SetupAsRead;
  // The file ended before its page setup (a library written so): a
  // library's save, which changes only its symbols, adds none.
  bool Setup_Absent = false;
  std::int64_t fl_AttrFreeLine = -1;
  Ref<QFileInfo> MyFile;
  QString WName;
  // The name, without its extension, of the file an import read this
  // drawing from: the first save proposes it.
  QString ImportedName;
  // Where the file an import read this drawing from has the drawing's
  // origin, in drawing units: the import moved every object by minus this
  // to place it on the sheet, and the DXF export adds it back, so that
  // each point is written where the file had it, whatever the drawing
  // holds since. 0 for a drawing no import made. Saved with the drawing.
  double File_Xo = 0;
  double File_Yo = 0;
  // The unit that file's numbers were read in, in metres (0 for a drawing
  // no import made), and the $INSUNITS it gave (-1 where it named none): the
  // export writes them back so, with the numbers it read. Saved with the
  // drawing.
  double File_Unit = 0;
  std::int64_t File_Insunits = 0;
  // The paper that file printed on, in its own numbers: its $PLIMMIN,
  // $PLIMMAX, $PSVPSCALE and $PINSBASE, each flagged in `given` (bits 1, 2,
  // 4 and 8) where the file gave it. The export writes them back instead of
  // this program's sheet, those the file lacked left out, until the user
  // sets a page of his own (none given: the program's sheet). Saved with the
  // drawing.
  struct Paper {
    static constexpr int kMin = 1, kMax = 2, kScale = 4, kBase = 8, kAll = 15;
    int given = 0;
    double minX = 0, minY = 0;
    double maxX = 0, maxY = 0;
    double scale = 0;
    double baseX = 0, baseY = 0;
  };
  Paper File_Paper;
  // The index in Module1::Tab_Textures of the texture this window edits (0
  // to 35), -1 for any other drawing, whatever its name.
  std::int64_t Texture_Edited = -1;
  // Set for a window that edits a composed-line model; only this, never the
  // window's name, makes a model window. The entry is the library model it
  // was opened on (nil for a new model): its place in the library at closing
  // time is the one replaced, and a model that left the library meanwhile
  // is appended instead.
  bool ComposedLine_ModelWindow = false;
  Ref<Objet_ComposedLine> ComposedLine_Entry;
  // The model window's drawing has been stored into the library: closing it
  // while unchanged since has nothing more to store.
  bool ComposedLine_Stored = false;
  bool Fl_Fichiermodifie = false;
  // What the history starts from was made by an import and never saved:
  // undone back to it, the drawing still holds unsaved work.
  bool Unsaved_Origin = false;
  bool Is_WLibrary = false;
  // The drawing-settings section as the file read held it, when it was of
  // the version the program writes: a symbol library, whose settings the
  // palette never changes, writes it back as read (a zoom of 0, a size the
  // reader leaves to the objects, a dimension line without its pattern).
  QByteArray Settings_As_Read;
  // While a document is read: stored picture path, replacement chosen.
  std::vector<std::array<QString, 2>> PictPath;
  // While a document is read: the pictures it names by a path outside the
  // drawing's folder and the program's own picture folder, stand-ins until
  // the user agrees to their reading at its end: the picture, the path it
  // keeps, and where its file was looked for.
  struct OutsidePicture {
    Ref<Objet_Picture> picture;
    QString path;
    QString looked;
  };
  std::vector<OutsidePicture> Read_Outside;
  // While a document is read: the pictures it names by a path where no
  // file is, stand-ins that keep their paths until they are looked for at
  // its end, in one series of questions.
  std::vector<OutsidePicture> Read_Missing;
  // While a document is read: what it could not take in of its pictures
  // (a PDF beyond what the program keeps), each said once at its end.
  QStringList Read_PictureNotes;
  bool Fl_isActive = false;
  std::int64_t Actived_Time = 0;
  std::int64_t Elapsed_Time = 0;
  // Set while a document is read when a record could not be read to its
  // end; the object section stops there.
  bool Read_Damaged = false;
  // Set while a composed line's model is read: its texts keep the box the
  // model gives them, as the library's own models do, so that the model's
  // extent across the line does not follow whatever font stands in here.
  bool Reading_Model = false;
  // The objects the last read took from its file, and whether the file was
  // damaged or cut short.
  // It stays set while the drawing holds less than its file MyFile (until
  // a save makes the file the drawing's): no save writes over that file
  // unasked.
  std::int64_t Read_Objects = 0;
  bool Read_Incomplete = false;
  // The objects the file's header counts, and whether the reading was
  // stopped by the user, which is told as a stop rather than as damage.
  std::int64_t Read_Objects_In_File = 0;
  bool Read_Stopped = false;
  // The objects the last read left out for coordinates beyond the largest
  // one a drawing takes.
  std::int64_t Read_Out_Of_Range = 0;
  // What the last read found wrong with its file, each said once, in the
  // order found.
  QStringList Read_Problems;
  // While a document is read: the pictures taken from PDFs that it draws
  // share one stop (a stop key stops them all for the rest of the read),
  // and those that could not be drawn are told once at its end, with why
  // the first was not.
  std::shared_ptr<PdfPageProcess::Watch> Read_PdfWatch;
  std::int64_t Read_PdfUndrawn = 0;
  QString Read_PdfUndrawnWhy;
  // Whether a save puts the version it replaces in the Trash; off for a
  // write that follows one whose old version is there already.
  bool Trash_Old_Version = true;
  // The file at MyFile as the drawing last read or wrote it: a save, and
  // the window's return to the front, that find another there (written by
  // another program, another window, a sync tool) ask what to do.
  std::optional<FileGate::Identity> Disk_Identity;
  // The digest of its bytes (FileGate::kDigest), empty when not known: a
  // file there whose times, permissions or device number changed but whose
  // bytes did not is still the drawing's own.
  QByteArray Disk_Content;
  // The version on disk the window's return last asked about: asked once
  // for each change on disk.
  std::optional<FileGate::Identity> Disk_Noticed;
  // The version on disk the user chose to save over, for the save that
  // follows the question.
  std::optional<FileGate::Identity> Disk_Agreed;
  // The versions of its file that this drawing's own saves replaced in
  // this run (the version it read, then those it wrote), and so kept: a
  // version kept beside the file that holds one of them may give way to a
  // newer one, as does one a drawing's save kept in a run that has ended
  // (its record says so); any other (another writer's, one kept by another
  // window's save or another running copy's) stays.
  std::vector<FileGate::Identity> Replaced_Versions;
  // The digests of those of them whose bytes the drawing knew: a copy kept
  // of one is known by them where a rename gives it a new time of change
  // (FAT's through FUSE).
  std::vector<QByteArray> Replaced_Digests;
};

// The view: zoom, scrolling, drawing size and pages, rulers, and the values of the window's
// controls, timers and menu handlers.
struct ViewState {
  double Coef_Zoom = 1;
  double deltax = 0;
  double deltay = 0;
  double dx_origine = 0;
  double dy_origine = 0;
  std::int64_t Largeur_Dessin_initiale = 0;
  std::int64_t Hauteur_Dessin_initiale = 0;
  std::int64_t Largeur_Dessin = 0;
  std::int64_t Hauteur_Dessin = 0;
  double PageW = 0;
  double PageH = 0;
  double nb_pages_H = -1;
  double nb_pages_V = -1;
  bool fl_onePage = false;
  bool fl_drawingPrintArea = false;
  std::int64_t Print_dx = 0;
  std::int64_t Print_dy = 0;
  // The extent of the drawing for the scroll bars, and the last index of
  // the undo list when it was computed: kept by Update_Extent.
  double extr_X = 0;
  double extr_Y = 0;
  // Where visible objects reach left of and above the sheet (0 where none
  // does): the bars' least values take them in.
  double extr_minX = 0;
  double extr_minY = 0;
  std::int64_t p_indexTabUndo = 0;  // Undo_Revision the extent was computed at
  std::int64_t hiDPI_scale = 1;
  bool Fl_DoDessin = false;
  bool fl_updatePMZoom = false;
  // Values of the window's controls that the view code sets.
  ScrollBarState ScrollBar1;  // horizontal
  ScrollBarState ScrollBar2;  // vertical
  PopupMenuState PopupMenuZoom;
  RulerCanvas topRuler{true};
  RulerCanvas leftRuler{false};
  // The arrow-key step field, as the window shows it.
  struct TextFieldState {
    QString Text = "1";
    bool Enabled = false;
    std::int64_t SelStart = 0;
    std::int64_t SelLength = 0;
  } TextField1;
  // The command line under the canvas, as the window shows it: the current
  // command, the nine captions, the nine fields' texts and whether each
  // takes input. The window writes back what the user types; the focus is
  // moved only when the document asks (each ask counts one up).
  struct CommandLineState {
    struct Field {
      QString Text;
      bool Enabled = true;
    };
    QString Command_Label = "Command";
    std::array<QString, 9> data_Labels{"x1", "y1", "x2", "y2", "rx", "ry", "WL", "CL", "CB"};
    std::array<Field, 9> Command_Input{};
    std::int64_t Focus = 0;
    // The field's text selected whole, or the caret after it.
    bool CaretAtEnd = false;
    std::int64_t FocusAsked = 0;
    // The object a drawing tool's press appended when it wrote its point
    // into fields 0 and 1; 0 for none.
    std::int64_t PressObject = 0;
  } CommandLine;
  // Painting falls back to drawing every object directly while the cached
  // picture cannot be made.
  bool fl_DirectPainting = false;
  // The window's timers.
  TimerState TimerPeriodicSave;
  TimerState TimerKeypressed;
  TimerState TimerHideScrollBar;
  // The window's menu handlers by item name; each returns true when it
  // handled the item.
  std::map<QString, std::function<bool()>> MenuHandlers;
};

// What the snap found, kept in SnapState::type_Attirance; an alignment on
// the points taken last is Aligned + 10 * (x's slot) + (y's slot), slot 3
// for none.
namespace SnapKind {
enum Kind : std::int64_t {
  None = 0,
  EndPoint = 1,
  Centre = 2,
  Middle = 3,
  Crossing = 4,
  CrossingWithGrabbed = 5,  // with the object being drawn
  Aligned = 600,
};
}  // namespace SnapKind

// The gesture in progress: the press, the tool's construction flags, previews and the live
// selection, and the tools' options.
struct GestureState {
  // The pointer as the canvas last took it (WDessin::Pointer_At) and the
  // snaps moved it; the paint overlay and the readouts show it.
  CanvasPoint Pointer;
  // The press point in drawing units once snapped (XMDown, YMDown), and the
  // point the gesture took last (XP, YP; -1, -1 until a drag step sets it).
  double XMDown = 0;
  double YMDown = 0;
  double XP = 0;
  double YP = 0;
  // The point the gesture's drags keep fixed and its first click, which the
  // handle drags are handed (WDessin::Handle_Drag).
  HandleDrag Drag_Points;
  std::int64_t MMouseDown = 0;
  std::int64_t Last_Time = 0;
  bool Fl_DoubleClick = false;
  bool Fl_ClicClicLocal = false;
  bool Fl_KeyOptionDown = false;
  bool Fl_KeyShiftDown = false;
  std::int64_t XPre = 0;
  std::int64_t YPre = 0;
  std::int64_t Objet_Drag = 0;
  bool Fl_Create = false;
  bool Fl_ObjetModif = false;
  double Orig_X = 0;
  double Orig_Y = 0;
  double Pr_LSize = 0;
  // The angle the rotate prompt armed the rotation tool with.
  double angleRotation = 0;
  double Firstx = 0;
  double Firsty = 0;
  bool Fl_PopUpMenu = false;
  bool fl_scale_selected = false;
  bool fl_Draw_NewHandle = true;
  bool fl_Draw_Zero = false;
  bool Fl_DoPeriodicSave = false;
  std::int64_t NumStringEdit = 0;
  bool Fl_MouseInEditField1 = false;
  // Scratch styled texts the text commands build their results in.
  StyledText mCachedTA;
  StyledText lTextEdit;
  std::int64_t Num_Displayed = 0;
  std::int64_t code_KeyDown = 0;
  double dMoveArrow = 0;
  bool FlCanvas2Down = false;
  bool FlCanvas3Down = false;
  bool FlCanvas4Down = false;
  bool FlCanvas5Down = false;
  std::int64_t nbSeg = 2;
  std::int64_t NbPartsToDivide = 0;
  // Select special: the criteria the dialog hands over, and the test.
  SelectSpecialCriteria SelectSpecial_Criteria;
};

// Snapping: the hit and snap tolerances and what the last snap search found.
struct SnapState {
  double sensitivity = 3.0;
  double AccrocheCarre = 0;
  std::int64_t First_Attirant = 0;
  std::int64_t Last_Attirant = 0;
  std::int64_t Last_Attirant2 = 0;
  bool FlTrouvePoint = false;
  bool FlDes_Ancrage = false;
  double Lastx = 0;
  double Lasty = 0;
  std::int64_t type_Attirance = 0;
  CheckedArray<double> Tab_Attir_PointX{0.0, 0.0, 0.0};
  CheckedArray<double> Tab_Attir_PointY{0.0, 0.0, 0.0};
  bool Fl_Tab_Attir_Point = false;
  // The hover's marks (the object lit, the snap's name, the points kept for
  // alignment, the long cross-hair) show while the pointer is on the
  // canvas: false from its leaving to its next move there.
  bool Fl_HoverShown = true;
  bool Fl_Perpendiculaire = false;
  bool Fl_Tangente = false;
  std::int64_t Ref_Perp = 0;
  std::int64_t Ref_Perp_Abs = 0;
  std::int64_t Ref_Perp_Poly = 0;
  // The ellipse the perpendicular and the tangent snaps were set up on, with
  // the foot and the tangent point found last (the next search starts there).
  EllipseFrame Perp_Frame;
  EllipseFrame Tang_Frame;
};

// The variables user scripts keep between runs.
struct ScriptState {
  double GlobalScript1 = 0, GlobalScript2 = 0, GlobalScript3 = 0, GlobalScript4 = 0,
         GlobalScript5 = 0, GlobalScript6 = 0, GlobalScript7 = 0, GlobalScript8 = 0,
         GlobalScript9 = 0, GlobalScript10 = 0;
  QString GblScriptString1, GblScriptString2, GblScriptString3, GblScriptString4, GblScriptString5;
  QString UserInput1, UserInput2, UserInput3, UserInput4, UserInput5, UserInput6, UserInput7,
      UserInput8, UserInput9, UserInput10;
  Ref<QFileInfo> GlobalPathFile;
  // The drawing's script engine: the source last handed to it, and the
  // engine's compiled form of it once compiled (its type is the engine's).
  struct ScripterState {
    QString Source;
    bool HasSource = false;
    std::shared_ptr<const void> Compiled;
    // Which handing of a script, counted over every drawing, gave Source:
    // an armed script runs only in the drawing it was last handed to.
    std::uint64_t Handed = 0;
    // The name of the script handed, shown while it runs long.
    QString Name;
    // A run is going on in the drawing (it lets the events in between its
    // statements once it lasts); the drawing's closing asks it to stop,
    // and it stops at its next look.
    bool Running = false;
    bool StopAsked = false;
    // The drawing closed under the run (a window closed by the program).
    bool ClosedInRun = false;
  } Scripter1;
  // The line or rectangle the press of a line-input tool (a script's input,
  // the mirror axis) made: its release takes exactly this object out.
  Ref<Objet_Dessin> LineInputMarker;
};

// The PDF imported to annotate.
struct PdfState {
  bool fl_AnnotatePDF = false;
  // The PDF being annotated; its pages render from it.
  Ref<PdfSource> pdfGbl;
  CheckedArray<Ref<Objet_Picture>> Liste_PDFPages;
  // The PDF being annotated when it was past what the program keeps: left
  // in the file the sheet was read from, which a save copies it from.
  std::shared_ptr<StoredBytes> Stored_PDF;
  double pdfOffsetY = 0;
  double pdfHPage = 0;
  // Pages came while the canvas held its picture, not yet shown.
  bool pagesWaiting = false;
};
