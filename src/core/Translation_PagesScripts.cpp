// English defaults of the texts of page options, periodic save, scripts, library and display.
#include "core/Translation.h"

namespace Translation {

// Answers requests for single labels, prompts and error messages by asking Text for them. The
// caller's language comes in by reference, a literal key and a literal default are added, and the
// resulting QString is returned by value with nothing done to it in between. The functions do not
// call one another and share no variables, so one can be changed alone. Some results are finished
// labels; others break off at a space, a colon or an equals sign and need something after them.
// Line breaks and accented letters inside the defaults are written as escapes.
QString dc_DelObjectOut(const QString& language) {
  return Text("dc_DelObjectOut", "Delete objects out of page", language);
}
QString dc_CouleurFond(const QString& language) {
  return Text("dc_CouleurFond", "Back color", language);
}
QString dc_choosescaleandunit(const QString& language) {
  return Text("dc_choosescaleandunit",
              "Choose the scale and the unit to have a correct drawing size.", language);
}
// The default has no extension and no number, so code that builds a file name from it must add
// them itself. The word can change with the language, so comparing a name with "Untitled" is not a
// reliable test for an unnamed drawing.
QString dc_defautfilename(const QString& language) {
  return Text("dc_defautfilename", "Untitled", language);
}
QString dc_OnNewPage(const QString& language) {
  return Text("dc_OnNewPage", "On a new page", language);
}
QString dc_Numberpages(const QString& language) {
  return Text("dc_Numberpages", "Number the pages", language);
}
// Narrows dc_Numberpages: read together they say "Number the pages", "Except the first". Alone it
// has no clear meaning, so reword the two as a pair.
QString dc_exceptfirst(const QString& language) {
  return Text("dc_exceptfirst", "Except the first", language);
}
QString dc_Texte2(const QString& language) { return Text("dc_Texte2", "Text :", language); }
QString dc_First(const QString& language) { return Text("dc_First", "First =", language); }
// "T/L" is made of the first letters of "Top/Left", the default of dc_HTopLeft. Six positions
// exist in this short form and again in a long form, and both forms of a position must name the
// same place.
QString dc_TopLeft(const QString& language) { return Text("dc_TopLeft", "T/L", language); }
QString dc_TopCenter(const QString& language) { return Text("dc_TopCenter", "T/C", language); }
QString dc_TopRight(const QString& language) { return Text("dc_TopRight", "T/R", language); }
QString dc_BottomLeft(const QString& language) { return Text("dc_BottomLeft", "B/L", language); }
QString dc_BottomCenter(const QString& language) {
  return Text("dc_BottomCenter", "B/C", language);
}
QString dc_BottomRight(const QString& language) { return Text("dc_BottomRight", "B/R", language); }
// The vertical word comes first and the horizontal one second, as in the short form. Keeping that
// order in a translation lets a reader match "B/C" with "Bottom/Center".
QString dc_HTopLeft(const QString& language) { return Text("dc_HTopLeft", "Top/Left", language); }
QString dc_HTopCenter(const QString& language) {
  return Text("dc_HTopCenter", "Top/Center", language);
}
QString dc_HTopRight(const QString& language) {
  return Text("dc_HTopRight", "Top/Right", language);
}
QString dc_HBottomLeft(const QString& language) {
  return Text("dc_HBottomLeft", "Bottom/Left", language);
}
QString dc_HBottomCenter(const QString& language) {
  return Text("dc_HBottomCenter", "Bottom/Center", language);
}
QString dc_HBottomRight(const QString& language) {
  return Text("dc_HBottomRight", "Bottom/Right", language);
}
QString dc_Optionscalques(const QString& language) {
  return Text("dc_Optionscalques", "Options layers :", language);
}
QString dc_Rotatepage(const QString& language) {
  return Text("dc_Rotatepage", "Rotate page", language);
}
// States the fact first, then leaves the question open for the choices to complete. The wording
// for the time between saves is separate, in dc_OptionPeriodicSave.
QString dc_PeriodicSave(const QString& language) {
  return Text("dc_PeriodicSave", "This file has been modified. Do you want...", language);
}
// Breaks off before the interval: followed by 10 and the word from dc_minutes, it reads "Save the
// drawing every 10 minutes". A language that needs words after the interval cannot express them
// through this text alone.
QString dc_OptionPeriodicSave(const QString& language) {
  return Text("dc_OptionPeriodicSave", "Save the drawing every", language);
}
QString dc_LayerToPrint(const QString& language) {
  return Text("dc_LayerToPrint", "Sheets to print", language);
}
QString dc_ActiveSheet(const QString& language) {
  return Text("dc_ActiveSheet", "Active sheet", language);
}
// The \r is a carriage return, which starts a second line only where the display treats it as a
// line end. dc_TextWStool in Translation_SnapsPdf.cpp uses \n instead, so code that splits or
// measures these messages has to allow for both.
QString dc_FileAuthorisationRead(const QString& language) {
  return Text("dc_FileAuthorisationRead", "You can not read this file.\rCheck the authorizations !",
              language);
}
QString dc_workbook(const QString& language) { return Text("dc_workbook", "Workbook", language); }
// Shows "Plan", although the name speaks of a worksheet. To get from the screen to this function,
// search for the default and not for the name.
QString dc_worksheet(const QString& language) { return Text("dc_worksheet", "Plan", language); }
QString dc_pallettransparency(const QString& language) {
  return Text("dc_pallettransparency", "Transparency :", language);
}
QString dc_Menu_Lock(const QString& language) { return Text("dc_Menu_Lock", "Lock", language); }
QString dc_Menu_UnLock(const QString& language) {
  return Text("dc_Menu_UnLock", "UnLock", language);
}
QString dc_Create_Layers(const QString& language) {
  return Text("dc_Create_Layers", "Create missing layers", language);
}
QString dc_Redo(const QString& language) { return Text("dc_Redo", "Redo", language); }
QString dc_MTextures(const QString& language) {
  return Text("dc_MTextures", "Textures...", language);
}
QString dc_Style(const QString& language) { return Text("dc_Style", "Style", language); }
QString dc_Calques_Visibles(const QString& language) {
  return Text("dc_Calques_Visibles", "visible layers", language);
}
QString dc_Read_Hatch(const QString& language) {
  return Text("dc_Read_Hatch", "Read the hatchs", language);
}
QString dc_diviser(const QString& language) { return Text("dc_diviser", "Divide...", language); }
QString dc_NbParts(const QString& language) {
  return Text("dc_NbParts", "Number of parts :", language);
}
QString dc_CommandLine(const QString& language) {
  return Text("dc_CommandLine", "Command line", language);
}
QString dc_Optionspages(const QString& language) {
  return Text("dc_Optionspages", "Options page", language);
}
// The "xxx" is literal text. Only the key, the default and the language go to Text, so a caller
// that wants a number there has to put it in afterwards, and a translation must keep the same mark
// for that to work.
QString dc_Version(const QString& language) {
  return Text("dc_Version", "Version xxx - Tarnwick team", language);
}
QString dc_pixels(const QString& language) { return Text("dc_pixels", "pixels", language); }
// As a unit of angle, a grade is 1/400 of a full turn: a right angle is 100 grades or 90 degrees.
QString dc_grades(const QString& language) { return Text("dc_grades", "grades", language); }
// Differs only by the case of one letter from dc_Minutes in Translation_Lists.cpp, whose default
// "%1 minutes" has a place for a number. This one is the bare word, so calling QString::arg on it
// would find nothing to replace.
QString dc_minutes(const QString& language) { return Text("dc_minutes", "minutes", language); }
QString dc_Arc(const QString& language) { return Text("dc_Arc", "Arc", language); }
QString dc_Attributs(const QString& language) {
  return Text("dc_Attributs", "Attributes", language);
}
QString dc_Menu(const QString& language) { return Text("dc_Menu", "Menu", language); }
QString dc_Angle(const QString& language) { return Text("dc_Angle", "Angle =", language); }
QString dc_Double(const QString& language) { return Text("dc_Double", "Double", language); }
QString dc_Hauteur(const QString& language) { return Text("dc_Hauteur", "Height =", language); }
QString dc_Action(const QString& language) { return Text("dc_Action", "Action", language); }
QString dc_deltaradius(const QString& language) {
  return Text("dc_deltaradius", "delta radius", language);
}
// Same default as dc_Edit in Translation_Menus.cpp, but a separate key, so a change of wording has
// to be made in both places if they are to stay alike.
QString dc_F_Edit(const QString& language) { return Text("dc_F_Edit", "Edit", language); }
// The user reads "Snap" here. The names of single snaps are the dc_Attir_ functions in
// Translation_SnapsPdf.cpp.
QString dc_Attirances(const QString& language) { return Text("dc_Attirances", "Snap", language); }
QString dc_Scripts(const QString& language) { return Text("dc_Scripts", "Scripts", language); }
QString dc_F_Text(const QString& language) { return Text("dc_F_Text", "Text", language); }
QString dc_Script_edit(const QString& language) {
  return Text("dc_Script_edit", "Script edit", language);
}
QString dc_Run(const QString& language) { return Text("dc_Run", "Run...", language); }
// The space at the end leads into a place name: with "Drafts" appended, the message reads "The
// script could not be saved in Drafts".
QString dc_ScriptNotSaved(const QString& language) {
  return Text("dc_ScriptNotSaved", "The script could not be saved in ", language);
}
QString dc_Immediatly(const QString& language) {
  return Text("dc_Immediatly", "Immediatly", language);
}
QString dc_after_clic_and_drag(const QString& language) {
  return Text("dc_after_clic_and_drag", "after clic and drag", language);
}
// The article belongs to the text. In languages with grammatical gender it depends on the noun, so
// "a line" and "a rectangle" are kept whole and not built from a shared "a".
QString dc_a_line(const QString& language) { return Text("dc_a_line", "a line", language); }
QString dc_a_rectangle(const QString& language) {
  return Text("dc_a_rectangle", "a rectangle", language);
}
QString dc_User_input(const QString& language) {
  return Text("dc_User_input", "User input...", language);
}
QString dc_Default(const QString& language) { return Text("dc_Default", "Default :", language); }
// Singular with a colon, to stand before a value; dc_Scripts is the plural without one. Either
// call compiles in place of the other.
QString dc_Script(const QString& language) { return Text("dc_Script", "Script :", language); }
// The default is one no-break space, so the string is not empty and QString::isEmpty gives false
// for it. QString::trimmed counts this character as white space and would leave nothing.
QString dc_traducteur(const QString& language) { return Text("dc_traducteur", "\u00A0", language); }
QString dc_Spline(const QString& language) { return Text("dc_Spline", "Spline", language); }
QString dc_Largeur(const QString& language) { return Text("dc_Largeur", "Width =", language); }
QString dc_Tarnwick_Library_Name(const QString& language) {
  return Text("dc_Tarnwick_Library_Name", "Tarnwick Library", language);
}
QString dc_ZoomObjects(const QString& language) {
  return Text("dc_ZoomObjects", "Zoom objects", language);
}
// No space follows the colon. Joined directly with dc_portrait it would give "Orientation
// :portrait", so the gap has to come from the caller or the layout.
QString dc_Orientation(const QString& language) {
  return Text("dc_Orientation", "Orientation :", language);
}
QString dc_portrait(const QString& language) { return Text("dc_portrait", "portrait", language); }
QString dc_paysage(const QString& language) { return Text("dc_paysage", "landscape", language); }
QString dc_Library(const QString& language) { return Text("dc_Library", "Library", language); }
QString dc_Affichage(const QString& language) {
  return Text("dc_Affichage", "Display...", language);
}
QString dc_DisplayRulers(const QString& language) {
  return Text("dc_DisplayRulers", "Display the rulers", language);
}
QString dc_DisplayGrid(const QString& language) { return Text("dc_DisplayGrid", "Grid", language); }
QString dc_LongCrossHair(const QString& language) {
  return Text("dc_LongCrossHair", "Long CrossHair", language);
}
QString dc_Isometric(const QString& language) {
  return Text("dc_Isometric", "Isometric", language);
}
QString dc_Scaling(const QString& language) {
  return Text("dc_Scaling", "Put at the scale", language);
}
QString dc_ht_origine(const QString& language) {
  return Text("dc_ht_origine", "Click and drag to change the drawing's origin", language);
}
QString dc_Saved_Files(const QString& language) {
  return Text("dc_Saved_Files", "Saved Files ", language);
}
QString dc_Convert(const QString& language) { return Text("dc_Convert", "Convert...", language); }
// Starts small and ends with a full stop, so it closes a sentence begun elsewhere: after a count
// of 3 it reads "3 converted files."
QString dc_converted_files(const QString& language) {
  return Text("dc_converted_files", "converted files.", language);
}
QString dc_Again(const QString& language) { return Text("dc_Again", "Again", language); }
// Explains the tick that goes with dc_Again: checked means the dialog comes back. Code that stores
// a "do not show" flag must therefore save the opposite of the tick.
QString dc_Again_Help(const QString& language) {
  return Text("dc_Again_Help", "If checked, dialog will be displayed again", language);
}
QString dc_center_tip(const QString& language) {
  return Text("dc_center_tip", "center + tip", language);
}
QString dc_2_tips(const QString& language) { return Text("dc_2_tips", "2 tips", language); }
// The same advice forms the second line of dc_TextWStool in Translation_SnapsPdf.cpp. The two are
// separate literals, so a change to the key combination has to be made in both.
QString dc_clic_option(const QString& language) {
  return Text("dc_clic_option", "Click with Option/Alt key held down to display options", language);
}
QString dc_Method(const QString& language) { return Text("dc_Method", "Method :", language); }
QString dc_Attributs2(const QString& language) {
  return Text("dc_Attributs2", "Attributes :", language);
}
QString dc_ErrorWritingFile(const QString& language) {
  return Text("dc_ErrorWritingFile",
              "ATTENTION : erreur d'\u00E9criture du fichier.\rV\u00E9rifier les autorisations du "
              "fichier et dossier !",
              language);
}

}  // namespace Translation
