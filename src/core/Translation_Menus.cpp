// English defaults of the texts of buttons, units, and the main menus.
#include "core/Translation.h"

namespace Translation {

// Turns a language string into one fixed piece of interface wording per function. Each function
// passes Text three things: its own name as a string key, a default wording, and the caller's
// language, then hands back the QString that Text gives. The bodies are written out instead of
// coming from TRANSLATION_TEXT, so none of them adds a row through ListEnglishText, and the key
// has to be kept equal to the function name by hand. No state is kept and no language is checked
// at this level, so an empty language goes to Text unchanged.
QString dc_OKButton(const QString& language) { return Text("dc_OKButton", "OK", language); }
QString dc_CancelButton(const QString& language) {
  return Text("dc_CancelButton", "Cancel", language);
}
// Unit words are plural and start with a small letter, so they can follow a number: with 5 in
// front, this one reads "5 kilometers".
QString dc_kilometers(const QString& language) {
  return Text("dc_kilometers", "kilometers", language);
}
QString dc_meters(const QString& language) { return Text("dc_meters", "meters", language); }
QString dc_centimeters(const QString& language) {
  return Text("dc_centimeters", "centimeters", language);
}
// The key keeps the short spelling of the function while the user reads "millimeters". A search
// for the visible word therefore leads to this definition, not to the calls.
QString dc_mmeters(const QString& language) { return Text("dc_mmeters", "millimeters", language); }
// "Decimal" sets this apart from lengths written in feet and inches: 5.5 decimal feet is the same
// length as 5 feet 6 inches.
QString dc_dfeet(const QString& language) { return Text("dc_dfeet", "decimal feet", language); }
QString dc_dinches(const QString& language) {
  return Text("dc_dinches", "decimal inches", language);
}
QString dc_degres(const QString& language) { return Text("dc_degres", "degrees", language); }
QString dc_yes(const QString& language) { return Text("dc_yes", "Yes", language); }
QString dc_Close(const QString& language) { return Text("dc_Close", "Close", language); }
QString dc_Apply(const QString& language) { return Text("dc_Apply", "Apply", language); }
QString dc_Arrow(const QString& language) { return Text("dc_Arrow", "Arrow", language); }
// The trailing space is part of the text. A value appended directly gives "Data : 12"; a new
// wording without the space would give "Data :12".
QString dc_Data(const QString& language) { return Text("dc_Data", "Data : ", language); }
QString dc_About(const QString& language) {
  return Text("dc_About", "About Tarnwick...", language);
}
QString dc_File(const QString& language) { return Text("dc_File", "File", language); }
QString dc_CNew(const QString& language) { return Text("dc_CNew", "New", language); }
// Three dots at the end follow the desktop convention that a command asks for more before it acts,
// which is why plain "Save" has none. They are three full stops, not the single ellipsis
// character, and an exact comparison has to allow for that.
QString dc_Open(const QString& language) { return Text("dc_Open", "Open...", language); }
QString dc_Save(const QString& language) { return Text("dc_Save", "Save", language); }
QString dc_Saveas(const QString& language) { return Text("dc_Saveas", "Save as", language); }
QString dc_PageSetUp(const QString& language) {
  return Text("dc_PageSetUp", "Page SetUp...", language);
}
QString dc_Print(const QString& language) { return Text("dc_Print", "Print...", language); }
QString dc_Quit(const QString& language) { return Text("dc_Quit", "Quit", language); }
QString dc_TarnwickFile(const QString& language) {
  return Text("dc_TarnwickFile", "Tarnwick file...", language);
}
QString dc_DXFFile(const QString& language) { return Text("dc_DXFFile", "DXF file...", language); }
QString dc_MOther(const QString& language) { return Text("dc_MOther", "Other...", language); }
QString dc_Edit(const QString& language) { return Text("dc_Edit", "Edit", language); }
QString dc_Undo(const QString& language) { return Text("dc_Undo", "Undo", language); }
QString dc_Cut(const QString& language) { return Text("dc_Cut", "Cut", language); }
QString dc_Copy(const QString& language) { return Text("dc_Copy", "Copy", language); }
QString dc_Clear(const QString& language) { return Text("dc_Clear", "Clear", language); }
QString dc_SelectAll(const QString& language) {
  return Text("dc_SelectAll", "Select all", language);
}
QString dc_SelectSpecial(const QString& language) {
  return Text("dc_SelectSpecial", "Special select...", language);
}
QString dc_Paste(const QString& language) { return Text("dc_Paste", "Paste", language); }
// Not the same text as dc_Arrow, which gives the singular "Arrow" without dots. The two keys are
// separate, so each can be worded without changing the other.
QString dc_MArrows(const QString& language) { return Text("dc_MArrows", "Arrows...", language); }
QString dc_MDashes(const QString& language) { return Text("dc_MDashes", "Dashes...", language); }
QString dc_MHatch(const QString& language) { return Text("dc_MHatch", "Hatches...", language); }
QString dc_Preferences(const QString& language) {
  return Text("dc_Preferences", "Preferences...", language);
}
QString dc_MDrawingSize(const QString& language) {
  return Text("dc_MDrawingSize", "Drawing size...", language);
}
QString dc_MGeneral(const QString& language) { return Text("dc_MGeneral", "General...", language); }
QString dc_MDimensions(const QString& language) {
  return Text("dc_MDimensions", "Dimensions...", language);
}
QString dc_MConstrainangles(const QString& language) {
  return Text("dc_MConstrainangles", "Constraint angles...", language);
}
QString dc_Textwithline(const QString& language) {
  return Text("dc_Textwithline", "Text with line", language);
}
QString dc_Duplicate(const QString& language) {
  return Text("dc_Duplicate", "Duplicate", language);
}
// A whole phrase under one key lets a translation choose its own word order. Joining dc_Duplicate
// to another word at run time would fix the English order for every language.
QString dc_MDuplicateandMove(const QString& language) {
  return Text("dc_MDuplicateandMove", "Duplicate and Move...", language);
}
// This function and dc_Mirrorv differ by one letter and have the same signature, so the compiler
// cannot notice a swap; the wrong label would simply appear.
QString dc_Mirrorh(const QString& language) {
  return Text("dc_Mirrorh", "Horizontal mirror", language);
}
QString dc_Mirrorv(const QString& language) {
  return Text("dc_Mirrorv", "Vertical mirror", language);
}
QString dc_MRotate(const QString& language) { return Text("dc_MRotate", "Rotation...", language); }
QString dc_Align(const QString& language) { return Text("dc_Align", "Align", language); }
QString dc_Distribute(const QString& language) {
  return Text("dc_Distribute", "Distribute", language);
}
QString dc_Group(const QString& language) { return Text("dc_Group", "Group", language); }
QString dc_Ungroup(const QString& language) { return Text("dc_Ungroup", "Ungroup", language); }
QString dc_MParallels(const QString& language) {
  return Text("dc_MParallels", "Parallels...", language);
}
QString dc_CutLWO(const QString& language) {
  return Text("dc_CutLWO", "Cut lines with object...", language);
}
QString dc_CutLWL(const QString& language) {
  return Text("dc_CutLWL", "Cut lines with lines...", language);
}
QString dc_Converttolines(const QString& language) {
  return Text("dc_Converttolines", "Convert to lines", language);
}
QString dc_Converttopolygon(const QString& language) {
  return Text("dc_Converttopolygon", "Convert to polygon", language);
}
// Text in the body is the lookup that all these functions share, while dc_Text is just one label.
// dc_F_Text in Translation_PagesScripts.cpp has the same default under its own key, so a new
// wording here leaves that one as it is.
QString dc_Text(const QString& language) { return Text("dc_Text", "Text", language); }
QString dc_Font(const QString& language) { return Text("dc_Font", "Font", language); }
QString dc_Size(const QString& language) { return Text("dc_Size", "Size", language); }
QString dc_Plain(const QString& language) { return Text("dc_Plain", "Plain", language); }
QString dc_Bold(const QString& language) { return Text("dc_Bold", "Bold", language); }
QString dc_Italic(const QString& language) { return Text("dc_Italic", "Italic", language); }
QString dc_Underline(const QString& language) {
  return Text("dc_Underline", "Underlined", language);
}
QString dc_Left(const QString& language) { return Text("dc_Left", "Left", language); }
// Shares its default with dc_Attir_Center in Translation_SnapsPdf.cpp. With two keys, a language
// that has different words for a text alignment and for a center point can use both.
QString dc_Center(const QString& language) { return Text("dc_Center", "Center", language); }
QString dc_Right(const QString& language) { return Text("dc_Right", "Right", language); }
QString dc_Top(const QString& language) { return Text("dc_Top", "Top", language); }
QString dc_Bottom(const QString& language) { return Text("dc_Bottom", "Bottom", language); }
// Horizontal centering alone; dc_Vcenter is for vertical alone, and dc_HVCenter in
// Translation_SnapsPdf.cpp names both at once. The full stop marks an abbreviation, not the end of
// a sentence.
QString dc_Hcenter(const QString& language) {
  return Text("dc_Hcenter", "Hor. centered", language);
}
QString dc_Vcenter(const QString& language) {
  return Text("dc_Vcenter", "Vert. centered", language);
}
// The name is plural and the default singular. The key has to follow the name, not the wording.
QString dc_Windows(const QString& language) { return Text("dc_Windows", "Window", language); }
QString dc_Tools(const QString& language) { return Text("dc_Tools", "Tools", language); }
QString dc_MousePosition(const QString& language) {
  return Text("dc_MousePosition", "Mouse position", language);
}
// Related to dc_Layer, "Layer", and dc_Layers, "Layers". Nothing in these functions picks between
// singular and plural, so the caller has to.
QString dc_MLayers(const QString& language) {
  return Text("dc_MLayers", "Layers/Pages...", language);
}
QString dc_Selected(const QString& language) { return Text("dc_Selected", "Selected", language); }
QString dc_Layer(const QString& language) { return Text("dc_Layer", "Layer", language); }
QString dc_Line(const QString& language) { return Text("dc_Line", "Line", language); }
QString dc_Layers(const QString& language) { return Text("dc_Layers", "Layers", language); }
QString dc_Dontsave(const QString& language) { return Text("dc_Dontsave", "Don't save", language); }
// Left open so that the choices finish the sentence: it reads on into "Save" or "Don't save". A
// translation of this text has to fit the translated choices in the same way.
QString dc_Beforequitting(const QString& language) {
  return Text("dc_Beforequitting", "Before quitting, do you want to ...", language);
}
// Same pattern as dc_Beforequitting, worded for closing. The caller has to pick the right one,
// since neither function knows what is being closed.
QString dc_Beforeclosing(const QString& language) {
  return Text("dc_Beforeclosing", "Before closing, do you want to ...", language);
}
QString dc_Readingprocess(const QString& language) {
  return Text("dc_Readingprocess", "Loading file in process...", language);
}
QString dc_No(const QString& language) { return Text("dc_No", "No", language); }
QString dc_DrawingScale(const QString& language) {
  return Text("dc_DrawingScale", "Drawing scale", language);
}
QString dc_DrawingUnit(const QString& language) {
  return Text("dc_DrawingUnit", "Unit of the drawing", language);
}
QString dc_Radius(const QString& language) { return Text("dc_Radius", "radius", language); }
QString dc_Length(const QString& language) { return Text("dc_Length", "Length =", language); }
QString dc_Arrowtype(const QString& language) {
  return Text("dc_Arrowtype", "Arrow type : ", language);
}
// The name speaks of accuracy, but the default is just "Display"; go by the default when deciding
// where it fits. dc_Affichage gives "Display..." under a key of its own.
QString dc_displayaccuracy(const QString& language) {
  return Text("dc_displayaccuracy", "Display", language);
}
QString dc_Displayunit(const QString& language) {
  return Text("dc_Displayunit", "Display unit", language);
}
QString dc_Snapgrid(const QString& language) { return Text("dc_Snapgrid", "Snap grid", language); }
// Opens a phrase that a unit completes, for example "Angles in" followed by "degrees" from
// dc_degres.
QString dc_anglesin(const QString& language) { return Text("dc_anglesin", "Angles in", language); }
QString dc_Displaypagebreak(const QString& language) {
  return Text("dc_Displaypagebreak", "Display page break", language);
}
QString dc_Drawingmode(const QString& language) {
  return Text("dc_Drawingmode", "Drawing mode : ", language);
}
// The small first letter lets the text follow dc_Drawingmode: the two joined give "Drawing mode :
// clic and drag". dc_clicandclic fits the same place.
QString dc_clicanddrag(const QString& language) {
  return Text("dc_clicanddrag", "clic and drag", language);
}
QString dc_clicandclic(const QString& language) {
  return Text("dc_clicandclic", "clic and clic", language);
}

}  // namespace Translation
