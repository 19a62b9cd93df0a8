// The drawing document: its making, its opening and resizing, and the
// queries of the document model.
#include "document/WDessin.h"

#include <QtWidgets/QMenu>

#include "core/Edit_Palette.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/DrawingTool.h"
#include "document/WMousePosition.h"
#include "platform/PrinterSetup.h"
#include "platform/Services.h"

namespace {

// The drawings in existence, which the palette's choice of tool reaches.
// Never destroyed: a drawing held by a static of its own (a fuzz target's)
// goes at the program's exit, after the statics made before it.
std::vector<WDessin*>& Alive() {
  static auto* drawings = new std::vector<WDessin*>();
  return *drawings;
}

}  // namespace

Ref<WDessin> WDessin::Make() {
  Ref<WDessin> doc = Ref<WDessin>::make();
  // Fills file.w_Data_Cote and file.w_Data_Prefs, which both opening handlers read, so it must run
  // before either of them.
  doc->Constructor();
  return doc;
}

// The header declares headless_ before view_, and members are initialised in that order; swapped,
// view_ would be set from a pointer not yet made.
WDessin::WDessin() : headless_(std::make_unique<HeadlessDrawingView>()), view_(headless_.get()) {
  // The objects' rules that read the front window reach it here.
  ObjectDocument::Front = []() -> const ObjectDocument* { return Module1::Activ_FDessin; };
  // The controls' values at creation.
  display.PopupMenuZoom.Rows = {"3200", "1600", "800", "400", "200",
                                "100",  "50",   "25",  "-",   Translation::dc_MOther()};
  display.PopupMenuZoom.ListIndex = 6;
  // A one-shot start value: Restart_PeriodicSave in Event_Opening replaces it with the repeating
  // period, except in a library, which returns before that call.
  display.TimerPeriodicSave.RunMode = TimerState::Single;
  display.TimerPeriodicSave.Period = 10000;
  display.TimerPeriodicSave.Restart();
  display.TimerKeypressed.Period = 100;
  display.TimerHideScrollBar.RunMode = TimerState::Single;
  display.TimerHideScrollBar.Period = 1000;
  display.TimerHideScrollBar.Restart();
  // From here on tool_ must hold a tool, since Active_Tool dereferences it without a test.
  tool_ = DrawingTool::Make(ToolAtWork());
  // Registered last: if an earlier step of the constructor threw, the destructor would not run and
  // the list would keep a dead address.
  Alive().push_back(this);
}

WDessin::~WDessin() {
  RuntimeFailure::Forget_Put_Back(this);
  std::erase(Alive(), this);
  // The views are not owned and may outlive the drawing, so they are told while its members still
  // exist.
  for (DocumentChanges* c : changes_) c->Document_Gone();
  // The front-window reference must never outlive the window.
  if (Module1::Activ_FDessin == this) Module1::Activ_FDessin = nullptr;
  if (Module1::FDessin == this) Module1::FDessin = nullptr;
}

// A null view falls back to the headless one, so view_ can be used without a test. Only the
// address is kept: a window has to attach nullptr before its view is destroyed.
void WDessin::AttachView(DrawingView* view) { view_ = view ? view : headless_.get(); }

Ref<WDessin> WDessin::Self() { return Ref<WDessin>(weak_from_this().lock()); }

void WDessin::SetTitle(const QString& title) {
  title_ = title;
  view_->SetTitle(title);
}

QString WDessin::Proposed_File_Name(const QString& ending) const {
  // A drawing's own save proposes the file it has as it is named.
  if (file.MyFile && ending == QLatin1String(".twkd")) return file.MyFile->fileName();
  QString name = file.MyFile                    ? file.MyFile->fileName()
                 : !file.ImportedName.isEmpty() ? file.ImportedName
                                                : file.WName;
  for (const QLatin1String own : {QLatin1String(".twkd"), QLatin1String(".mtwkd")})
    if (name.endsWith(own, Qt::CaseInsensitive)) {
      // The match ignores case but the length is the same, so "Plan.TWKD" with ".dxf" gives
      // "Plan.dxf". Only one ending is removed, and their order does not matter: "a.mtwkd" does
      // not end in ".twkd".
      name.chop(own.size());
      break;
    }
  // Also catches a file named by its ending alone, such as ".twkd", which the loop has just cut
  // down to nothing.
  if (name.trimmed().isEmpty()) name = Translation::dc_defautfilename();
  return name + ending;
}

void WDessin::Constructor() {
  // The settings come first: the canvas's opening and the window's opening
  // already read them.
  file.w_Data_Cote = Ref<Data_Cote>::make();
  file.w_Data_Cote->Affecte(*Module1::g_Data_Cote);
  file.w_Data_Prefs = Ref<Data_Prefs>::make();
  file.w_Data_Prefs->Affecte(*Module1::g_Data_Prefs);
  Calcul_hiDPI_scale();
}

// The drawing's dimension style taken from the preferences' one.
void WDessin::Init_Data_Cote() {
  file.w_Data_Cote->Affecte(*Module1::g_Data_Cote);
  // The dash pattern last, into the drawing's own record.
  file.w_Data_Cote->mPointille->Affecte_avec(*Module1::g_Data_Cote->mPointille);
}

void WDessin::Canvas1_Opening() {
  Guarded("WDessin:Canvas1.Open", [&] {
    const int w = view_->WindowWidth();
    const int h = view_->WindowHeight();
    // The rulers take 16 from the left and the top: a window of 860 by 550 leaves the canvas 844
    // by 534 at (16, 16).
    if (file.w_Data_Prefs->fl_Rulers && !file.Is_WLibrary)
      view_->PlaceCanvas(16, 16, w - 16, h - 16);
    else
      view_->PlaceCanvas(0, 0, w, h);
  });
}

// Sets up the drawing for its new window. An ordinary drawing becomes the front one, gets its
// untitled name and enters the window list; a library does none of this. Both then get a zoom of
// 1, a single layer, scroll ranges and a title, and a library stops there.
void WDessin::Event_Opening() {
  Guarded("WDessin:Open", [&] {
    if (!Module1::fl_Is_WLibrary) {
      Module1::Activ_FDessin = this;
      file.WName = Translation::dc_defautfilename() + " " + QString::number(Module1::Num_untitled);

      DocumentHost::instance().AddWindowItem(*this, file.WName);
      Module1::Nb_0penWindows += 1;

      const QSizeF page = PrinterSetup::DefaultLayout().fullRectPoints().size();
      // A page layout without a size leaves PageW and PageH at the values they had.
      if (page.width() > 0 && page.height() > 0) {
        display.PageW = page.width();
        display.PageH = page.height();
      }
      if (DocumentHost::instance().IsMenuChecked("WindowsMouseposition") &&
          Module1::mWMousePosition)
        Module1::mWMousePosition->update_unitLabels(
            Module1::string_Unite(file.w_Data_Prefs->unite));
      if (Module1::mEdit_Palette)
        Module1::mEdit_Palette->Apply_Title(file.w_Data_Prefs->fl_Affiche_Unite,
                                            file.w_Data_Prefs->unite);
    } else {
      // The drawing keeps its own copy of the global flag, and the later steps here test that
      // copy.
      file.Is_WLibrary = true;
    }

    display.Coef_Zoom = 1;
    update_BZoom();
    display.Fl_DoDessin = true;

    auto first = Ref<Layer>::make();
    first->Init(file.w_Data_Prefs->echelle, Translation::dc_Layer() + "0");
    drawing.Tab_Layers.clear();
    drawing.Tab_Layers.Append(first);
    // The one layer must be active before the loop further down, which takes the title from the
    // first active layer.
    first->Fl_Actif = true;
    drawing.Fl_SelectWALayers = true;
    drawing.Fl_AttirWALayers = true;
    drawing.Layers_Layout.clear();
    // A negative number stands for no active layout, matching the table just emptied.
    drawing.Activ_Layout = -1;
    gesture.Fl_ClicClicLocal = false;
    file.regularPolygon.regPoly_nbSides = 6;

    // The range is what the window cannot show plus 15, never below 0: a height of 2000 in a
    // window of 550 gives 1465, while 400 gives -135 and so 0.
    display.ScrollBar2.Maximum =
        std::max<std::int64_t>(0, display.Hauteur_Dessin - view_->WindowHeight() + 15);
    display.ScrollBar1.Maximum =
        std::max<std::int64_t>(0, display.Largeur_Dessin - view_->WindowWidth() + 15);
    view_->ControlsChanged();

    for (const Ref<Layer>& layer : drawing.Tab_Layers) {
      if (layer->Fl_Actif) {
        SetTitle(file.WName + "-" + layer->NameLayer);
        break;
      }
    }

    if (file.Is_WLibrary) return;
    Efface_EditPalette(true);
    if (Module1::mEdit_Palette) Module1::mEdit_Palette->Show_Scale(1);
    Restart_PeriodicSave();
    if (file.w_Data_Prefs->fl_Rulers) UpDate_Ruler();
    file.Elapsed_Time = 0;
    file.Actived_Time = Services::instance().Ticks() / 60;
    update_command_line(DocumentHost::instance().IsMenuChecked("WindowsCommandLine"));
    Update_Menu_Views();
    Update_Menu_LayersLayout();
  });
}

// Only the steps of a resize still in progress pass true; its end and a change of screen scale
// share the other path.
void WDessin::Event_Resized() { DoResized(false); }
void WDessin::Event_Resizing() { DoResized(true); }
void WDessin::Event_ScaleFactorChanged() { DoResized(false); }

QString WDessin::Cahier_PageLabel(std::int64_t m) const {
  if (drawing.Cahier_Fl_Sauf1 && m == 0) return {};
  // With the first page unlabelled, numbering starts one page later. For a Cahier_Number of 5,
  // page 1 is labelled 5 in that case and 6 otherwise.
  const std::int64_t number =
      drawing.Cahier_Fl_Sauf1 ? m + drawing.Cahier_Number - 1 : m + drawing.Cahier_Number;
  return drawing.Cahier_Intitule + QString::number(number) + " " + drawing.Cahier_Intitule2;
}

bool WDessin::AllLayers_are_visible() const {
  for (long i = 0; i <= drawing.Tab_Layers.LastIndex(); ++i)
    if (!drawing.Tab_Layers[i]->Fl_Visible) return false;
  return true;
}

// Adds up the counts the layers keep instead of walking the list, so an object that a gesture has
// appended after the layers' runs is not included.
std::int64_t WDessin::All_Visible_Objects() const {
  std::int64_t n = 0;
  for (long i = 0; i <= drawing.Tab_Layers.LastIndex(); ++i)
    if (drawing.Tab_Layers[i]->Fl_Visible) n += drawing.Tab_Layers[i]->nombre_object;
  return n;
}

// Not the opposite of ShapeUnderConstruction: a tool that keeps itself active counts only here,
// while placing a dimension, or a press outside click-click mode recorded only in MMouseDown,
// counts only there. Pick the one that fits the command.
bool WDessin::No_action_en_cours() const {
  return !(Active_Tool().BetweenClicks(*this) || Active_Tool().KeepsTool(*this) ||
           (gesture.Fl_ClicClicLocal && gesture.MMouseDown == 1) || Module1::fl_MouseDown);
}

bool WDessin::ShapeUnderConstruction() const {
  return gesture.Fl_Create || Active_Tool().BetweenClicks(*this) || Active_Tool().Placing(*this) ||
         gesture.MMouseDown != 0 || Module1::fl_MouseDown;
}

void WDessin::Leave_For_Tool(Tool::Id next) {
  if (tool_->Id() == next || leavingTool_) return;
  // Set before Leave runs, because leaving may itself change the palette's choice: the nested call
  // then returns at the test above, and Take_Palette_Tool does not destroy the tool while its
  // Leave is on the stack.
  leavingTool_ = tool_.get();
  Guarded("WDessin:Leave_For_Tool", [&] { tool_->Leave(*this); });
  leavingTool_ = nullptr;
}

void WDessin::Take_Palette_Tool() {
  const Tool::Id id = ToolAtWork();
  if (tool_->Id() == id) return;
  // The tools replaced before go, but one whose Leave is still running.
  std::erase_if(retiredTools_,
                [&](const std::unique_ptr<DrawingTool>& t) { return t.get() != leavingTool_; });
  // The old tool is parked, not destroyed, as one of its own steps may have caused this change.
  // Going from arrow to line to rectangle, the arrow is freed at the second change and the line is
  // parked. Until the next line tool_ is empty.
  retiredTools_.push_back(std::move(tool_));
  tool_ = DrawingTool::Make(id);
}

// Returns a copy, so a caller's loop survives drawings being opened or closed meanwhile; the
// pointers own nothing, and one to a drawing closed during the loop must not be used.
std::vector<WDessin*> WDessin::All_Drawings() { return Alive(); }

void WDessin::Await_Point(std::unique_ptr<DrawingTool> tool) {
  // Arming B while A waits parks A, whose point may still be running; disarming B with nullptr
  // then parks B and frees A. With none waiting, the parked tool stays.
  if (pointTool_) retiredPointTool_ = std::move(pointTool_);
  pointTool_ = std::move(tool);
}

// The null test comes first, so with no tool waiting the answer is false for every kind.
bool WDessin::Awaits(PointWait kind) const { return pointTool_ && pointTool_->Waits() == kind; }

// Meant as a command's first test, before it changes anything: the beep sounds only when the
// command is refused.
bool WDessin::RefusedWhileBuilding() const {
  if (!ShapeUnderConstruction()) return false;
  Services::instance().Beep();
  return true;
}

void WDessin::Init_GlobalScript() {
  script.GlobalScript1 = script.GlobalScript2 = script.GlobalScript3 = script.GlobalScript4 =
      script.GlobalScript5 = -1000;
  script.GlobalScript6 = script.GlobalScript7 = script.GlobalScript8 = script.GlobalScript9 =
      script.GlobalScript10 = -1000;
}

void WDessin::update_command_line(bool show) { view_->ShowCommandLine(show); }
