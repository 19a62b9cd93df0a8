// The program's global state: the front drawing window, palettes, style
// tables, flags and application-wide settings, with their starting values.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <cstdint>

#include "core/Data_Cote.h"
#include "core/Data_Prefs.h"
#include "core/TFile.h"
#include "objects/TArrow.h"
#include "objects/THachure.h"
#include "objects/TPointille.h"
#include "platform/RuntimeFailure.h"
#include "ui/Module1_Colors.h"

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

// --- Front window and documents ---------------------------------------------

// The front drawing window; null when none is open.
inline WDessin* Activ_FDessin = nullptr;
// The drawing being created or filled by the current New, Open or import.
inline WDessin* FDessin = nullptr;
inline std::int64_t Nb_0penWindows = 0;
inline std::int64_t Num_untitled = 0;
inline bool fl_Is_WLibrary = false;
// Folder of the last file opened, saved, imported or chosen for PDF.
inline QString previous_folder;
// Bounds of a drawing window as read from the preferences.
inline std::int64_t WDleft = 0;
inline std::int64_t WDtop = 0;
inline std::int64_t WDwidth = 0;
inline std::int64_t WDheight = 0;

// --- Palette windows (made while the preferences are read) ------------------

inline Tools_Palette* mTools_Palette = nullptr;
inline Attribut_Palette* mAttribut_Palette = nullptr;
inline Text_Palette* mText_Palette = nullptr;
inline Edit_Palette* mEdit_Palette = nullptr;
inline Attir_Palette* mAttir_Palette = nullptr;
inline Little_Attir_Palette* mLittle_Attir_Palette = nullptr;
inline DialogLayers* mDialogLayers = nullptr;
inline LittleDialogLayers* mLittleDialogLayers = nullptr;
inline WMousePosition* mWMousePosition = nullptr;
inline ScriptTools* mScriptTools = nullptr;
inline Pallet_Library* mPallet_Library = nullptr;

// --- Palette and window positions (screen points) ---------------------------

inline std::int64_t DTools_X = 5;
inline std::int64_t DTools_Y = 25;
inline std::int64_t DAttribut_Palette_X = 340;
inline std::int64_t DAttribut_Palette_Y = 555;
inline std::int64_t DText_Palette_X = 60;
inline std::int64_t DText_Palette_Y = 385;
inline std::int64_t DEdit_X = 350;
inline std::int64_t DEdit_Y = 765;
inline std::int64_t DAttir_X = 60;
inline std::int64_t DAttir_Y = 310;
inline std::int64_t DLayers_X = 35;
inline std::int64_t DLayers_Y = 555;
inline std::int64_t DLayers_H = 0;
inline std::int64_t DMousePos_X = 482;
inline std::int64_t DMousePos_Y = 269;
inline std::int64_t DScriptTools_X = 2;
inline std::int64_t DScriptTools_Y = 310;
inline std::int64_t DScriptEdit_X = 0;
inline std::int64_t DScriptEdit_Y = 0;
inline std::int64_t DLibrary_x = 479;
inline std::int64_t DLibrary_y = 45;
inline std::int64_t DLibrary_w = 0;
inline std::int64_t DLibrary_h = 0;
inline std::int64_t DCommand_Line_X = 0;
inline std::int64_t DCommand_Line_Y = 0;

// --- Snapping switches --------------------------------------------------------

inline bool fl_AttirExt = true;
inline bool fl_AttirCentre = true;
inline bool fl_AttirGrille = true;
inline bool fl_AttirInters = false;
inline bool fl_AttirPerp = false;
inline bool fl_AttirTang = false;

// --- Tool options -------------------------------------------------------------

inline double g_DimToolChanfrein = 50.0;
inline double g_DimToolConge = 50.0;
inline std::int64_t OptionToolChanfrein = 0;
inline std::int64_t OptionToolConge = 0;
inline std::int64_t OptionToolCutLine = 0;
inline bool OptionToolCutSecondLine = true;
inline bool fl_OptionToolScissor = true;
inline bool fl_Parallel_on_ActiveLayer = false;
inline double g_para_DecalIn = 50.0;
inline double g_para_DecalOut = 30.0;
inline std::int64_t g_para_NbFoisIn = 1;
inline std::int64_t g_para_NbFoisOut = 1;
inline std::int64_t g_para_number = 1;
inline double g_para_offset = 0.0;
inline std::int64_t g_para_option = 0;
inline std::int64_t g_para_modeStatic = 0;
inline Ref<TArrow> PTTA_Fleche;
inline double PTTA_LineSize = 0.0;
inline QString PTTA_TextFont;
inline std::int64_t PTTA_TextSize = 0;
inline std::int64_t PTTA_Type = 0;
inline bool fl_Vectorize = false;
inline std::int64_t Option_PasteSpecial = 0;
inline std::int64_t fl_Pos_Ancrage = 0;
inline bool fl_scale_Arrows = true;
inline bool fl_scale_Texts = true;
inline bool fl_SelectOneTime = false;
inline bool fl_ClicClic = false;
inline double Epaisseur_Hachure = 0.0;
inline CheckedArray<std::int64_t> options_CL(7);
inline std::int64_t selectedCL = 0;

// --- Style tables and lists ---------------------------------------------------

inline CheckedArray<Ref<TPointille>> Tab_Pointille(9);
inline CheckedArray<Ref<TArrow>> Tab_Fleche(15);
inline CheckedArray<Ref<THachure>> Tab_Hachure(19);
inline CheckedArray<Ref<TTexture>> Tab_Textures(35);
inline CheckedArray<double> Tab_LSize(9);
inline CheckedArray<std::int64_t> Tab_TSize(9);
inline CheckedArray<double> Tab_ConstrainAngle;
inline CheckedArray<double> Tab_ConstrainAngle_niso;
inline CheckedArray<Ref<Objet_ComposedLine>> Tab_ComposedLines;
inline CheckedArray<Ref<TScript>> Tab_Script;
inline CheckedArray<Ref<TFile>> Tab_OpenR;
inline std::int64_t nbFilesOpenR = 10;
inline QStringList fontFamilyNames;
inline QStringList fontFNamesAvailable;
inline QString fName;

// --- Colours ------------------------------------------------------------------

// Pens that adapt to the appearance: drawing code takes white for black in
// dark appearance unless printing.
inline QColor black = QColor(0, 0, 0);
inline QColor white = QColor(255, 255, 255);
inline QColor grey = QColor(127, 127, 127);
inline QColor greyLight = QColor(187, 187, 187);
inline QColor greyDark = QColor(87, 87, 87);
// The standard indexed colour table mColors lives with its conversions.
inline QColor mDrawingColor = QColor(0, 0, 0);
inline bool g_IsDarkMode = false;

// --- Mouse cursor -------------------------------------------------------------

inline std::int64_t cur_Cursor = -1;
inline std::int64_t IDCursor = 0;

// --- Interface ----------------------------------------------------------------

inline double coef_DimUI = 1.0;
inline double Pallet_Tranparency = 0.0;
inline std::int64_t delay_minimize = 1000;
inline bool fl_HelpTags = true;
inline bool fl_tools_retractable = true;
inline bool fl_P_Layers_Expanded = true;
inline bool fl_AntiAliasing = true;
inline std::int64_t scrollbarSpeed = 0;
inline std::int64_t g_mode_display = 0;
inline bool fl_doHide_ScrollBar = true;
inline bool fl_AfficheAttributs = false;
inline bool fl_Edit_Center = false;
inline bool fl_doActiv_WDessin = true;

// --- Pointer and interaction state -------------------------------------------

inline bool fl_MouseDown = false;
inline std::int64_t Time0 = 0;
inline std::int64_t MDx = 0;
inline std::int64_t MDy = 0;
inline double XP = 0.0;
inline double YP = 0.0;
inline double XMDown = 0.0;
inline double YMDown = 0.0;
inline double x1_inter = 0.0;
inline double y1_inter = 0.0;
inline double x2_inter = 0.0;
inline double y2_inter = 0.0;
inline CheckedArray<double> GTabx;
inline CheckedArray<double> GTaby;
inline std::int64_t z_dim_handles = 0;
inline std::int64_t z_dim_handles_2 = 0;
inline bool fl_EditHT = false;
inline bool fl_Imprimante = false;

// --- Units and settings records ----------------------------------------------

// Points per metre; set at start-up.
inline double rex = 0.0;
inline Ref<Data_Prefs> g_Data_Prefs;
inline Ref<Data_Cote> g_Data_Cote;

// --- Life of the application -------------------------------------------------

inline bool fl_Ouverture_finie = false;
inline bool fl_AppIsQuitting = false;
inline std::int64_t time_appQuitting = 0;
inline bool fl_Conversion = false;
inline bool fL_DWg_available = false;
inline bool fl_Log_Saved_Files = false;

// The first start-up steps of the global state, before the colour table,
// the factory tables and the preferences: the named colours, rex, the
// default settings records and the leader tool's arrow head and font.
void Init_Globals();

// --- Units and number formatting (Module1_Units.cpp) -------------------------

void Calcul_Coef_Ech_LUnite(double& coef, double& factor, double unitCode, double scale,
                            bool reading);
double calc_CoefUAngle(std::int64_t angleUnit);
QString rtoa(double value, std::int64_t decimals, bool dropZeros);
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

}  // namespace Module1
