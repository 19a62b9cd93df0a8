// The program's global state: the front drawing window, palettes, style
// tables, flags and application-wide settings, with their starting values.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/CursorId.h"
#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/Module1_Colors.h"
#include "core/TArrow.h"
#include "core/TFile.h"
#include "core/THachure.h"
#include "core/TPointille.h"
#include "platform/RuntimeFailure.h"

class WDessin;
class Tools_Palette;
class Attribut_Palette;
class Text_Palette;
class Edit_Palette;
class Attir_Palette;
class Little_Attir_Palette;
class DialogLayers;
class LittleDialogLayers;
class WMousePosition;
class ScriptTools;
class Pallet_Library;
class Objet_ComposedLine;
class TScript;

namespace Module1 {

// Every variable of the module lives in one record, so that the whole of it
// can be put back to its starting values at once (see Reset_Globals); each
// name below is a reference to its field.
struct Globals {
  // --- Front window and documents ---------------------------------------------

  // The front drawing window; null when none is open.
  WDessin* Activ_FDessin = nullptr;
  // The drawing being created or filled by the current New, Open or import.
  WDessin* FDessin = nullptr;
  std::int64_t Nb_0penWindows = 0;
  std::int64_t Num_untitled = 0;
  bool fl_Is_WLibrary = false;
  // Folder of the last file opened, saved, imported or chosen for PDF.
  QString previous_folder;
  // Bounds of a drawing window as read from the preferences.
  std::int64_t WDleft = 0;
  std::int64_t WDtop = 0;
  std::int64_t WDwidth = 0;
  std::int64_t WDheight = 0;

  // --- Palette windows (made while the preferences are read) ------------------

  Tools_Palette* mTools_Palette = nullptr;
  Attribut_Palette* mAttribut_Palette = nullptr;
  Text_Palette* mText_Palette = nullptr;
  Edit_Palette* mEdit_Palette = nullptr;
  Attir_Palette* mAttir_Palette = nullptr;
  Little_Attir_Palette* mLittle_Attir_Palette = nullptr;
  DialogLayers* mDialogLayers = nullptr;
  LittleDialogLayers* mLittleDialogLayers = nullptr;
  WMousePosition* mWMousePosition = nullptr;
  ScriptTools* mScriptTools = nullptr;
  Pallet_Library* mPallet_Library = nullptr;

  // --- Palette and window positions (screen points) ---------------------------

  std::int64_t DTools_X = 5;
  std::int64_t DTools_Y = 25;
  std::int64_t DAttribut_Palette_X = 340;
  std::int64_t DAttribut_Palette_Y = 555;
  std::int64_t DText_Palette_X = 60;
  std::int64_t DText_Palette_Y = 385;
  std::int64_t DEdit_X = 350;
  std::int64_t DEdit_Y = 765;
  std::int64_t DAttir_X = 60;
  std::int64_t DAttir_Y = 310;
  std::int64_t DLayers_X = 35;
  std::int64_t DLayers_Y = 555;
  std::int64_t DLayers_H = 0;
  std::int64_t DMousePos_X = 482;
  std::int64_t DMousePos_Y = 269;
  std::int64_t DScriptTools_X = 2;
  std::int64_t DScriptTools_Y = 310;
  std::int64_t DScriptEdit_X = 0;
  std::int64_t DScriptEdit_Y = 0;
  std::int64_t DLibrary_x = 479;
  std::int64_t DLibrary_y = 45;
  std::int64_t DLibrary_w = 0;
  std::int64_t DLibrary_h = 0;
  std::int64_t DCommand_Line_X = 0;
  std::int64_t DCommand_Line_Y = 0;

  // --- Snapping switches --------------------------------------------------------

  bool fl_AttirExt = true;
  bool fl_AttirCentre = true;
  bool fl_AttirGrille = true;
  bool fl_AttirInters = false;
  bool fl_AttirPerp = false;
  bool fl_AttirTang = false;

  // --- Tool options -------------------------------------------------------------

  double g_DimToolChanfrein = 50.0;
  double g_DimToolConge = 50.0;
  std::int64_t OptionToolChanfrein = 0;
  std::int64_t OptionToolConge = 0;
  std::int64_t OptionToolCutLine = 0;
  bool OptionToolCutSecondLine = true;
  bool fl_OptionToolScissor = true;
  bool fl_Parallel_on_ActiveLayer = false;
  double g_para_DecalIn = 50.0;
  double g_para_DecalOut = 30.0;
  std::int64_t g_para_NbFoisIn = 1;
  std::int64_t g_para_NbFoisOut = 1;
  std::int64_t g_para_number = 1;
  double g_para_offset = 0.0;
  std::int64_t g_para_option = 0;
  std::int64_t g_para_modeStatic = 0;
  Ref<TArrow> PTTA_Fleche;
  double PTTA_LineSize = 0.0;
  QString PTTA_TextFont;
  std::int64_t PTTA_TextSize = 0;
  std::int64_t PTTA_Type = 0;
  bool fl_Vectorize = false;
  std::int64_t Option_PasteSpecial = 0;
  std::int64_t fl_Pos_Ancrage = 0;
  bool fl_scale_Arrows = true;
  bool fl_scale_Texts = true;
  bool fl_SelectOneTime = false;
  bool fl_ClicClic = false;
  double Epaisseur_Hachure = 0.0;
  CheckedArray<std::int64_t> options_CL = CheckedArray<std::int64_t>(7);
  std::int64_t selectedCL = 0;

  // --- Style tables and lists ---------------------------------------------------

  CheckedArray<Ref<TPointille>> Tab_Pointille = CheckedArray<Ref<TPointille>>(9);
  CheckedArray<Ref<TArrow>> Tab_Fleche = CheckedArray<Ref<TArrow>>(15);
  CheckedArray<Ref<THachure>> Tab_Hachure = CheckedArray<Ref<THachure>>(19);
  CheckedArray<Ref<TTexture>> Tab_Textures = CheckedArray<Ref<TTexture>>(35);
  CheckedArray<double> Tab_LSize = CheckedArray<double>(9);
  CheckedArray<std::int64_t> Tab_TSize = CheckedArray<std::int64_t>(9);
  CheckedArray<double> Tab_ConstrainAngle;
  CheckedArray<double> Tab_ConstrainAngle_niso;
  CheckedArray<Ref<Objet_ComposedLine>> Tab_ComposedLines;
  CheckedArray<Ref<TScript>> Tab_Script;
  CheckedArray<Ref<TFile>> Tab_OpenR;
  std::int64_t nbFilesOpenR = 10;
  // The recent-files list file that start-up could not read (no regular
  // file), left as it is: the quit does not write over it.
  QString OpenRecent_Left;
  // Left so because it was damaged and could not be set aside: the quit
  // says it did not write the list.
  bool OpenRecent_Left_Damaged = false;
  QStringList fontFamilyNames;
  QStringList fontFNamesAvailable;
  QString fName;

  // --- Colours ------------------------------------------------------------------

  // Pens that adapt to the appearance: drawing code takes white for black in
  // dark appearance unless printing.
  QColor black = QColor(0, 0, 0);
  QColor white = QColor(255, 255, 255);
  QColor grey = QColor(127, 127, 127);
  QColor greyLight = QColor(187, 187, 187);
  QColor greyDark = QColor(87, 87, 87);
  // The standard indexed colour table mColors lives with its conversions.
  QColor mDrawingColor = QColor(0, 0, 0);
  bool g_IsDarkMode = false;

  // --- Mouse cursor -------------------------------------------------------------

  std::int64_t cur_Cursor = Cursor::None;
  std::int64_t IDCursor = Cursor::Select;

  // --- Interface ----------------------------------------------------------------

  double coef_DimUI = 1.0;
  double Pallet_Tranparency = 0.0;
  std::int64_t delay_minimize = 1000;
  bool fl_HelpTags = true;
  bool fl_tools_retractable = true;
  bool fl_P_Layers_Expanded = true;
  bool fl_AntiAliasing = true;
  std::int64_t scrollbarSpeed = 0;
  std::int64_t g_mode_display = 0;
  bool fl_doHide_ScrollBar = true;
  bool fl_AfficheAttributs = false;
  bool fl_Edit_Center = false;
  bool fl_doActiv_WDessin = true;

  // --- Pointer and interaction state -------------------------------------------

  bool fl_MouseDown = false;
  std::int64_t Time0 = 0;
  std::int64_t MDx = 0;
  std::int64_t MDy = 0;
  CheckedArray<double> GTabx;
  CheckedArray<double> GTaby;
  std::int64_t z_dim_handles = 0;
  std::int64_t z_dim_handles_2 = 0;
  bool fl_EditHT = false;
  bool fl_Imprimante = false;

  // --- Units and settings records ----------------------------------------------

  // Points per metre; set at start-up.
  double rex = 0.0;
  Ref<Data_Prefs> g_Data_Prefs;
  Ref<Data_Cote> g_Data_Cote;

  // --- Life of the application -------------------------------------------------

  bool fl_Ouverture_finie = false;
  bool fl_AppIsQuitting = false;
  std::int64_t time_appQuitting = 0;
  bool fl_Conversion = false;
  bool fL_DWg_available = false;
  bool fl_Log_Saved_Files = false;
  // While true, a window that a file opens in keeps the size a new
  // drawing's window takes: the documents handed over at launch open where
  // the palettes were placed for the first drawing, not in a window shrunk
  // to their page beside them.
  bool OpenAtNewDrawingSize = false;

  // The first start-up steps of the global state, before the colour table,
  // the factory tables and the preferences: the named colours, rex, the
  // default settings records and the leader tool's arrow head and font.
};

inline Globals g_globals;

inline WDessin*& Activ_FDessin = g_globals.Activ_FDessin;
inline WDessin*& FDessin = g_globals.FDessin;
inline std::int64_t& Nb_0penWindows = g_globals.Nb_0penWindows;
inline std::int64_t& Num_untitled = g_globals.Num_untitled;
inline bool& fl_Is_WLibrary = g_globals.fl_Is_WLibrary;
inline QString& previous_folder = g_globals.previous_folder;
inline std::int64_t& WDleft = g_globals.WDleft;
inline std::int64_t& WDtop = g_globals.WDtop;
inline std::int64_t& WDwidth = g_globals.WDwidth;
inline std::int64_t& WDheight = g_globals.WDheight;
inline Tools_Palette*& mTools_Palette = g_globals.mTools_Palette;
inline Attribut_Palette*& mAttribut_Palette = g_globals.mAttribut_Palette;
inline Text_Palette*& mText_Palette = g_globals.mText_Palette;
inline Edit_Palette*& mEdit_Palette = g_globals.mEdit_Palette;
inline Attir_Palette*& mAttir_Palette = g_globals.mAttir_Palette;
inline Little_Attir_Palette*& mLittle_Attir_Palette = g_globals.mLittle_Attir_Palette;
inline DialogLayers*& mDialogLayers = g_globals.mDialogLayers;
inline LittleDialogLayers*& mLittleDialogLayers = g_globals.mLittleDialogLayers;
inline WMousePosition*& mWMousePosition = g_globals.mWMousePosition;
inline ScriptTools*& mScriptTools = g_globals.mScriptTools;
inline Pallet_Library*& mPallet_Library = g_globals.mPallet_Library;
inline std::int64_t& DTools_X = g_globals.DTools_X;
inline std::int64_t& DTools_Y = g_globals.DTools_Y;
inline std::int64_t& DAttribut_Palette_X = g_globals.DAttribut_Palette_X;
inline std::int64_t& DAttribut_Palette_Y = g_globals.DAttribut_Palette_Y;
inline std::int64_t& DText_Palette_X = g_globals.DText_Palette_X;
inline std::int64_t& DText_Palette_Y = g_globals.DText_Palette_Y;
inline std::int64_t& DEdit_X = g_globals.DEdit_X;
inline std::int64_t& DEdit_Y = g_globals.DEdit_Y;
inline std::int64_t& DAttir_X = g_globals.DAttir_X;
inline std::int64_t& DAttir_Y = g_globals.DAttir_Y;
inline std::int64_t& DLayers_X = g_globals.DLayers_X;
inline std::int64_t& DLayers_Y = g_globals.DLayers_Y;
inline std::int64_t& DLayers_H = g_globals.DLayers_H;
inline std::int64_t& DMousePos_X = g_globals.DMousePos_X;
inline std::int64_t& DMousePos_Y = g_globals.DMousePos_Y;
inline std::int64_t& DScriptTools_X = g_globals.DScriptTools_X;
inline std::int64_t& DScriptTools_Y = g_globals.DScriptTools_Y;
inline std::int64_t& DScriptEdit_X = g_globals.DScriptEdit_X;
inline std::int64_t& DScriptEdit_Y = g_globals.DScriptEdit_Y;
inline std::int64_t& DLibrary_x = g_globals.DLibrary_x;
inline std::int64_t& DLibrary_y = g_globals.DLibrary_y;
inline std::int64_t& DLibrary_w = g_globals.DLibrary_w;
inline std::int64_t& DLibrary_h = g_globals.DLibrary_h;
inline std::int64_t& DCommand_Line_X = g_globals.DCommand_Line_X;
inline std::int64_t& DCommand_Line_Y = g_globals.DCommand_Line_Y;
inline bool& fl_AttirExt = g_globals.fl_AttirExt;
inline bool& fl_AttirCentre = g_globals.fl_AttirCentre;
inline bool& fl_AttirGrille = g_globals.fl_AttirGrille;
inline bool& fl_AttirInters = g_globals.fl_AttirInters;
inline bool& fl_AttirPerp = g_globals.fl_AttirPerp;
inline bool& fl_AttirTang = g_globals.fl_AttirTang;
inline double& g_DimToolChanfrein = g_globals.g_DimToolChanfrein;
inline double& g_DimToolConge = g_globals.g_DimToolConge;
inline std::int64_t& OptionToolChanfrein = g_globals.OptionToolChanfrein;
inline std::int64_t& OptionToolConge = g_globals.OptionToolConge;
inline std::int64_t& OptionToolCutLine = g_globals.OptionToolCutLine;
inline bool& OptionToolCutSecondLine = g_globals.OptionToolCutSecondLine;
inline bool& fl_OptionToolScissor = g_globals.fl_OptionToolScissor;
inline bool& fl_Parallel_on_ActiveLayer = g_globals.fl_Parallel_on_ActiveLayer;
inline double& g_para_DecalIn = g_globals.g_para_DecalIn;
inline double& g_para_DecalOut = g_globals.g_para_DecalOut;
inline std::int64_t& g_para_NbFoisIn = g_globals.g_para_NbFoisIn;
inline std::int64_t& g_para_NbFoisOut = g_globals.g_para_NbFoisOut;
inline std::int64_t& g_para_number = g_globals.g_para_number;
inline double& g_para_offset = g_globals.g_para_offset;
inline std::int64_t& g_para_option = g_globals.g_para_option;
inline std::int64_t& g_para_modeStatic = g_globals.g_para_modeStatic;
inline Ref<TArrow>& PTTA_Fleche = g_globals.PTTA_Fleche;
inline double& PTTA_LineSize = g_globals.PTTA_LineSize;
inline QString& PTTA_TextFont = g_globals.PTTA_TextFont;
inline std::int64_t& PTTA_TextSize = g_globals.PTTA_TextSize;
inline std::int64_t& PTTA_Type = g_globals.PTTA_Type;
inline bool& fl_Vectorize = g_globals.fl_Vectorize;
inline std::int64_t& Option_PasteSpecial = g_globals.Option_PasteSpecial;
inline std::int64_t& fl_Pos_Ancrage = g_globals.fl_Pos_Ancrage;
inline bool& fl_scale_Arrows = g_globals.fl_scale_Arrows;
inline bool& fl_scale_Texts = g_globals.fl_scale_Texts;
inline bool& fl_SelectOneTime = g_globals.fl_SelectOneTime;
inline bool& fl_ClicClic = g_globals.fl_ClicClic;
inline double& Epaisseur_Hachure = g_globals.Epaisseur_Hachure;
inline CheckedArray<std::int64_t>& options_CL = g_globals.options_CL;
inline std::int64_t& selectedCL = g_globals.selectedCL;
inline CheckedArray<Ref<TPointille>>& Tab_Pointille = g_globals.Tab_Pointille;
inline CheckedArray<Ref<TArrow>>& Tab_Fleche = g_globals.Tab_Fleche;
inline CheckedArray<Ref<THachure>>& Tab_Hachure = g_globals.Tab_Hachure;
inline CheckedArray<Ref<TTexture>>& Tab_Textures = g_globals.Tab_Textures;
inline CheckedArray<double>& Tab_LSize = g_globals.Tab_LSize;
inline CheckedArray<std::int64_t>& Tab_TSize = g_globals.Tab_TSize;
inline CheckedArray<double>& Tab_ConstrainAngle = g_globals.Tab_ConstrainAngle;
inline CheckedArray<double>& Tab_ConstrainAngle_niso = g_globals.Tab_ConstrainAngle_niso;
inline CheckedArray<Ref<Objet_ComposedLine>>& Tab_ComposedLines = g_globals.Tab_ComposedLines;
inline CheckedArray<Ref<TScript>>& Tab_Script = g_globals.Tab_Script;
inline CheckedArray<Ref<TFile>>& Tab_OpenR = g_globals.Tab_OpenR;
inline std::int64_t& nbFilesOpenR = g_globals.nbFilesOpenR;
inline QString& OpenRecent_Left = g_globals.OpenRecent_Left;
inline bool& OpenRecent_Left_Damaged = g_globals.OpenRecent_Left_Damaged;
inline QStringList& fontFamilyNames = g_globals.fontFamilyNames;
inline QStringList& fontFNamesAvailable = g_globals.fontFNamesAvailable;
inline QString& fName = g_globals.fName;
inline QColor& black = g_globals.black;
inline QColor& white = g_globals.white;
inline QColor& grey = g_globals.grey;
inline QColor& greyLight = g_globals.greyLight;
inline QColor& greyDark = g_globals.greyDark;
inline QColor& mDrawingColor = g_globals.mDrawingColor;
inline bool& g_IsDarkMode = g_globals.g_IsDarkMode;
inline std::int64_t& cur_Cursor = g_globals.cur_Cursor;
inline std::int64_t& IDCursor = g_globals.IDCursor;
inline double& coef_DimUI = g_globals.coef_DimUI;
inline double& Pallet_Tranparency = g_globals.Pallet_Tranparency;
inline std::int64_t& delay_minimize = g_globals.delay_minimize;
inline bool& fl_HelpTags = g_globals.fl_HelpTags;
inline bool& fl_tools_retractable = g_globals.fl_tools_retractable;
inline bool& fl_P_Layers_Expanded = g_globals.fl_P_Layers_Expanded;
inline bool& fl_AntiAliasing = g_globals.fl_AntiAliasing;
inline std::int64_t& scrollbarSpeed = g_globals.scrollbarSpeed;
inline std::int64_t& g_mode_display = g_globals.g_mode_display;
inline bool& fl_doHide_ScrollBar = g_globals.fl_doHide_ScrollBar;
inline bool& fl_AfficheAttributs = g_globals.fl_AfficheAttributs;
inline bool& fl_Edit_Center = g_globals.fl_Edit_Center;
inline bool& fl_doActiv_WDessin = g_globals.fl_doActiv_WDessin;
inline bool& fl_MouseDown = g_globals.fl_MouseDown;
inline std::int64_t& Time0 = g_globals.Time0;
inline std::int64_t& MDx = g_globals.MDx;
inline std::int64_t& MDy = g_globals.MDy;
inline CheckedArray<double>& GTabx = g_globals.GTabx;
inline CheckedArray<double>& GTaby = g_globals.GTaby;
inline std::int64_t& z_dim_handles = g_globals.z_dim_handles;
inline std::int64_t& z_dim_handles_2 = g_globals.z_dim_handles_2;
inline bool& fl_EditHT = g_globals.fl_EditHT;
inline bool& fl_Imprimante = g_globals.fl_Imprimante;
inline double& rex = g_globals.rex;
inline Ref<Data_Prefs>& g_Data_Prefs = g_globals.g_Data_Prefs;
inline Ref<Data_Cote>& g_Data_Cote = g_globals.g_Data_Cote;
inline bool& fl_Ouverture_finie = g_globals.fl_Ouverture_finie;
inline bool& fl_AppIsQuitting = g_globals.fl_AppIsQuitting;
inline std::int64_t& time_appQuitting = g_globals.time_appQuitting;
inline bool& fl_Conversion = g_globals.fl_Conversion;
inline bool& fL_DWg_available = g_globals.fL_DWg_available;
inline bool& fl_Log_Saved_Files = g_globals.fl_Log_Saved_Files;
inline bool& OpenAtNewDrawingSize = g_globals.OpenAtNewDrawingSize;

// Puts every variable above back to its starting value.
inline void Reset_Globals() { g_globals = Globals(); }

void Init_Globals();

// --- Units and number formatting (Module1_Units.cpp) -------------------------

void Calcul_Coef_Ech_LUnite(double& coef, double& factor, double unitCode, double scale,
                            bool reading);
double calc_CoefUAngle(std::int64_t angleUnit);
QString rtoa(double value, std::int64_t decimals, bool dropZeros);
// rtoa with a point for the decimal sign whatever the user's region: for the
// numbers the program writes into a drawing (dimension values, measures),
// which then read the same wherever the drawing was made, opened or
// exported.
QString rtoa_Drawing(double value, std::int64_t decimals, bool dropZeros);
QString DecimalToFractionalFeet(double feet, std::int64_t denominator, bool inchesOnly);
double FractionalToDecimalFeet(const QString& text);
QString string_Unite(double unitCode);
QString stringEdit_Unite(double unitCode);
QString string_Unite_Angle(std::int64_t angleUnit);

// --- Typed values and expressions (Module1_Expressions.cpp) ------------------

// A typed length or coordinate in drawing units. A text that starts with an
// operator changes current; any other is a value measured from offset. An
// expression that has no finite value leaves current unchanged.
double Evalue_Str(double current, const QString& text, double coef, double factor, double offset,
                  std::int64_t unitCode);
// While one is alive, Evalue_Str answers a text it has read before with the
// same arguments from memory, without evaluating it (or beeping) again: a
// command that reads the same typed values for many objects, or twice for
// each, evaluates each one once. An absolute text does not depend on the
// current value, so it is read once for all. One made while another is alive
// leaves that one at work.
class Typed_Values_Memo {
 public:
  Typed_Values_Memo();
  ~Typed_Values_Memo();
  Typed_Values_Memo(const Typed_Values_Memo&) = delete;
  Typed_Values_Memo& operator=(const Typed_Values_Memo&) = delete;
  struct Table;

 private:
  std::unique_ptr<Table> table_;
};
// The same, but nothing (after the beep) for an expression without a
// finite value, for callers that refuse it rather than keep current.
std::optional<double> Evalue_Str_Finite(double current, const QString& text, double coef,
                                        double factor, double offset, std::int64_t unitCode);
// A typed angle in the given angle unit code, from and to degrees.
double Lit_Donnee_Angle(double current, const QString& text, double angleUnit);
// The value of a typed arithmetic expression; 0 when it has none (a result
// that is not finite, or a text too long or too deeply nested).
double Calcul(const QString& text);
// One group without parentheses, written back in the intermediate form;
// empty when it has no finite value.
QString Calc(const QString& text);
QString Adapt_Formule_with_Y_inverted(const QString& text);

// --- Recent-files list (Module1_OpenRecent.cpp) ------------------------------

void Charge_OpenRecent();

// --- Fonts (Module1.cpp) -----------------------------------------------------

// True when the family is among those chosen for the font menus
// (fontFNamesAvailable), letter case ignored.
bool isThisFontChecked(const QString& name);
// The row of the font lists (fontFNamesAvailable) that shows a stored font:
// its own, letter case ignored, else that of the family the system draws it
// with (a "Helvetica" the lists lack shows as the family standing in for
// it); -1 when neither is listed.
qsizetype FontListRow(const QString& name);

}  // namespace Module1
