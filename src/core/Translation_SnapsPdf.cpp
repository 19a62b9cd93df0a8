// English defaults of the texts of snap names, dimension tools, text case, PDF, composite lines.
#include "core/Translation.h"

namespace Translation {

// Fetches wording for drawing tools, questions and import results, one function per text. Control
// goes from the caller to a function here, on to Text with the key, the default and the language,
// and straight back with the QString. No numbers are filled in at this level, so code that shows a
// count has to join the parts itself. Several texts make sense only as a set, such as a question
// with its answers, and changing one means reading the others. Each key repeats its function name
// exactly, odd capitals included, as in dc_ExtractPDfprogress.
QString dc_Attir_Point(const QString& language) {
  return Text("dc_Attir_Point", "Point", language);
}
QString dc_Attir_Center(const QString& language) {
  return Text("dc_Attir_Center", "Center", language);
}
QString dc_Attir_Middle(const QString& language) {
  return Text("dc_Attir_Middle", "Middle", language);
}
QString dc_Attir_Inter(const QString& language) {
  return Text("dc_Attir_Inter", "Intersection", language);
}
QString dc_Attir_Surface(const QString& language) {
  return Text("dc_Attir_Surface", "Surface", language);
}
// Has the same default as dc_Align in Translation_Menus.cpp. This key belongs with the other snap
// names, so a translation can use a noun here and a command there.
QString dc_Attir_Align(const QString& language) {
  return Text("dc_Attir_Align", "Align", language);
}
// dc_AttractionNames further down has the same default under another key. Reword or translate
// both, or the same option may read differently in two places.
QString dc_ShowAttractionName(const QString& language) {
  return Text("dc_ShowAttractionName", "Display attraction names", language);
}
QString dc_onDrawing(const QString& language) {
  return Text("dc_onDrawing", "On the drawing", language);
}
QString dc_In(const QString& language) { return Text("dc_In", "In", language); }
QString dc_In_Cut(const QString& language) { return Text("dc_In_Cut", "In/Cut", language); }
// Repeats the words of two other labels, "Arrow" from dc_Arrow and "In/Cut" from dc_In_Cut. If
// either is reworded or translated, this text has to follow, or it sends the user to a name that
// is not on the screen.
QString dc_In_Cut_Option(const QString& language) {
  return Text("dc_In_Cut_Option", "Tool Arrow, option In/Cut", language);
}
QString dc_Layer_layout(const QString& language) {
  return Text("dc_Layer_layout", "Layer layouts", language);
}
QString dc_Aucune(const QString& language) { return Text("dc_Aucune", "None", language); }
QString dc_ConverttoSpline(const QString& language) {
  return Text("dc_ConverttoSpline", "Convert to spline", language);
}
QString dc_nbSegments(const QString& language) {
  return Text("dc_nbSegments", "Number of segments :", language);
}
// The digit is fixed in both the name and the text. A further angle would need a function of its
// own, because no number is passed in.
QString dc_Angle1(const QString& language) { return Text("dc_Angle1", "Angle1 =", language); }
QString dc_Angle2(const QString& language) { return Text("dc_Angle2", "Angle2 =", language); }
QString dc_Space3(const QString& language) { return Text("dc_Space3", "Space3 =", language); }
QString dc_Space4(const QString& language) { return Text("dc_Space4", "Space4 =", language); }
QString dc_LastClick(const QString& language) {
  return Text("dc_LastClick", "Last click", language);
}
QString dc_Drawing2p(const QString& language) {
  return Text("dc_Drawing2p", "Drawing :", language);
}
QString dc_rempli(const QString& language) { return Text("dc_rempli", "filled", language); }
QString dc_ScaleArrows(const QString& language) {
  return Text("dc_ScaleArrows", "Scale the arrows", language);
}
QString dc_Mesuretool(const QString& language) {
  return Text("dc_Mesuretool", "Measuring tool", language);
}
QString dc_FromNextPoint(const QString& language) {
  return Text("dc_FromNextPoint", "All from the next click", language);
}
QString dc_AttractionNames(const QString& language) {
  return Text("dc_AttractionNames", "Display attraction names", language);
}
QString dc_default_prefs(const QString& language) {
  return Text("dc_default_prefs", "Save as default preferences", language);
}
QString dc_Tarnwickmodel(const QString& language) {
  return Text("dc_Tarnwickmodel", "Tarnwick model...", language);
}
// Despite its name, the warning is about a file newer than the program. It fits a file of format 5
// opened by a program that knows formats up to 4, not the reverse. It only informs; whether
// loading goes on is for the caller to decide.
QString dc_old_version(const QString& language) {
  return Text(
      "dc_old_version",
      "The version of the file is more recent than that of the program, data loss is possible.",
      language);
}
QString dc_dMoveArrow(const QString& language) {
  return Text("dc_dMoveArrow", "Value of move with arrows", language);
}
// Ends in a full stop and names the tool, unlike the short label dc_RDimension, which names the
// dimension itself.
QString dc_RDimensiontool(const QString& language) {
  return Text("dc_RDimensiontool", "Radius dimension tool.", language);
}
QString dc_DDimensiontool(const QString& language) {
  return Text("dc_DDimensiontool", "Diameter dimension tool.", language);
}
QString dc_only_with_a_circle(const QString& language) {
  return Text("dc_only_with_a_circle", "Only with a circle or an arc of circle.", language);
}
QString dc_set_value_origin(const QString& language) {
  return Text("dc_set_value_origin", "Set the coordinates:", language);
}
QString dc_point_origin(const QString& language) {
  return Text("dc_point_origin", "Point of origin", language);
}
QString dc_Dimension(const QString& language) {
  return Text("dc_Dimension", "Dimension", language);
}
QString dc_Construct(const QString& language) {
  return Text("dc_Construct", "Construct", language);
}
QString dc_Mesure(const QString& language) { return Text("dc_Mesure", "Measure", language); }
// The difference from dc_RDimension matters to the value shown: a circle of radius 5 measures 10
// here and 5 there. Swapped labels would mislead by a factor of two.
QString dc_DDimension(const QString& language) {
  return Text("dc_DDimension", "Diameter dimension", language);
}
QString dc_RDimension(const QString& language) {
  return Text("dc_RDimension", "Radius dimension", language);
}
// Describes a state, while dc_Close in Translation_Menus.cpp is a command; the names differ by one
// letter. The opposite state has its own text in dc_Closed_Not, because a negation cannot be added
// to a word in the same way in every language.
QString dc_Closed(const QString& language) { return Text("dc_Closed", "Closed", language); }
QString dc_Closed_Not(const QString& language) {
  return Text("dc_Closed_Not", "Not closed", language);
}
// Carries no version number and no place for one, so a caller that wants to show the number has to
// add it separately.
QString dc_newVersion(const QString& language) {
  return Text("dc_newVersion", "A new version of Tarnwick is available.", language);
}
QString dc_ToolScissors(const QString& language) {
  return Text("dc_ToolScissors", "Scissors", language);
}
QString dc_not_with_this_kind_of_object(const QString& language) {
  return Text("dc_not_with_this_kind_of_object", "Not with this kind of object!", language);
}
// The accented letter is written as an escape, so the source stays plain ASCII and does not depend
// on the encoding an editor saves it in. The user sees a word of six letters.
QString dc_Bezier(const QString& language) { return Text("dc_Bezier", "B\u00E9zier", language); }
// Two plain lines that cross become four pieces when both are cut, and three when one is.
QString dc_flOptionScissor(const QString& language) {
  return Text("dc_flOptionScissor", "On an intersection, cut the 2 objects", language);
}
QString dc_OptionScissors(const QString& language) {
  return Text("dc_OptionScissors", "Scissors tool option", language);
}
// In a dimension, witness lines run from the measured points out to the line that carries the
// value.
QString dc_LineRappel(const QString& language) {
  return Text("dc_LineRappel", "Witness lines", language);
}
QString dc_Beziertool(const QString& language) {
  return Text("dc_Beziertool", "B\u00E9zier tool", language);
}
QString dc_AvailableFonts(const QString& language) {
  return Text("dc_AvailableFonts", "Available fonts :", language);
}
QString dc_FontsInMenu(const QString& language) {
  return Text("dc_FontsInMenu", "Fonts in menu :", language);
}
// The compiler joins the two literals with nothing between them. The space after "selected" at the
// end of the first keeps the words apart; without it the user would read "selectedor".
QString dc_helpFontDialog(const QString& language) {
  return Text("dc_helpFontDialog",
              "If you click with alt (option) key down in a checkbox, all fonts will be selected "
              "or unselected. 0123456789",
              language);
}
QString dc_FontSelection(const QString& language) {
  return Text("dc_FontSelection", "Fonts selection...", language);
}
// Written in the very case it names, as "lowercase" is below. Changing the case of these labels
// for display would destroy that hint.
QString dc_Uppercase(const QString& language) {
  return Text("dc_Uppercase", "UPPERCASE", language);
}
QString dc_Lowercase(const QString& language) {
  return Text("dc_Lowercase", "lowercase", language);
}
QString dc_Capitalise(const QString& language) { return Text("dc_Capitalise", "Title", language); }
QString dc_TextTransform(const QString& language) {
  return Text("dc_TextTransform", "Transformations", language);
}
QString dc_noUndo(const QString& language) {
  return Text("dc_noUndo", "This action cannot be undone.", language);
}
// For a regular polygon this and dc_center_middleSide are two different lengths: in a hexagon with
// sides of 10, the center is 10 from a vertex but about 8.66 from the middle of a side. Mixing
// them up gives a figure of another size.
QString dc_center_vertex(const QString& language) {
  return Text("dc_center_vertex", "from center to a vertex", language);
}
QString dc_center_middleSide(const QString& language) {
  return Text("dc_center_middleSide", "from center to middle of a side", language);
}
QString dc_fixed_value(const QString& language) {
  return Text("dc_fixed_value", "with a fixed value :", language);
}
QString dc_HVCenter(const QString& language) {
  return Text("dc_HVCenter", "H + V centered", language);
}
QString dc_color(const QString& language) { return Text("dc_color", "Color", language); }
// States the problem, and dc_open_anyway then asks what to do about it. The second text refers
// back with "it", so the two have to be shown in this order.
QString dc_already_opened(const QString& language) {
  return Text("dc_already_opened", "A drawing with the same name is already opened!", language);
}
QString dc_open_anyway(const QString& language) {
  return Text("dc_open_anyway", "Do you want to open it anyway or not?", language);
}
// First half of a question that dc_ungrouptotallyExp continues with "or keep only the first
// level?". The matching answers are dc_DeleteAll and dc_KeepFirst, so the four should be reworded
// together.
QString dc_ungrouptotally(const QString& language) {
  return Text("dc_ungrouptotally", "Do you want to delete all group levels?", language);
}
QString dc_ungrouptotallyExp(const QString& language) {
  return Text("dc_ungrouptotallyExp", "or keep only the first level?", language);
}
// "All" refers to the group levels of dc_ungrouptotally, not to objects. Shown without that
// question, the label could be taken as a command to erase the drawing.
QString dc_DeleteAll(const QString& language) {
  return Text("dc_DeleteAll", "Delete all", language);
}
QString dc_KeepFirst(const QString& language) {
  return Text("dc_KeepFirst", "Keep the first", language);
}
QString dc_put_onLayer(const QString& language) {
  return Text("dc_put_onLayer", "Put on the layer", language);
}
QString dc_AnnotatePDF(const QString& language) {
  return Text("dc_AnnotatePDF", "Annotate a pdf...", language);
}
QString dc_These_dim(const QString& language) {
  return Text("dc_These_dim", "These dimensions :", language);
}
QString dc_in_1_printer_page(const QString& language) {
  return Text("dc_in_1_printer_page", "In one printer page", language);
}
QString dc_with_Mouse(const QString& language) {
  return Text("dc_with_Mouse", "With the mouse", language);
}
// Describes the first of three ways to set the size; dc_help_DSize1 and dc_help_DSize2 describe
// the others. As an example of multiples, 2 by 3 printer pages of 200 by 280 give a drawing of 400
// by 840.
QString dc_help_DSize0(const QString& language) {
  return Text("dc_help_DSize0",
              "Set the size of the drawing with fixed values or multiples of the printer page.",
              language);
}
// The margin widens the area around the objects: a group 100 wide and 60 high with a margin of 10
// on each side needs 120 by 80. The space after "Page" at the end of the first literal keeps it
// apart from "Setup".
QString dc_help_DSize1(const QString& language) {
  return Text("dc_help_DSize1",
              "Automatic sizing to include all objects with the specified margin based on Page "
              "Setup choices",
              language);
}
QString dc_help_DSize2(const QString& language) {
  return Text("dc_help_DSize2",
              "By drawing a rectangle then and eventually to have all the drawing thus defined on "
              "a single printer page",
              language);
}
QString dc_drawRectanglePrintArea(const QString& language) {
  return Text("dc_drawRectanglePrintArea", "Draw a rectangle to set the printable area.", language);
}
QString dc_HighlightObjects(const QString& language) {
  return Text("dc_HighlightObjects", "Highlight objects", language);
}
// The \n puts the name of the tool on the first line and the advice about the key on the second. A
// translation should keep it, or both sentences run together on one line.
QString dc_TextWStool(const QString& language) {
  return Text(
      "dc_TextWStool",
      "Text with spline and line tool.\nClick with Option/Alt key held down to display options.",
      language);
}
QString dc_Textwithspline(const QString& language) {
  return Text("dc_Textwithspline", "Text with spline and line", language);
}
QString dc_light(const QString& language) { return Text("dc_light", "Light", language); }
QString dc_dark(const QString& language) { return Text("dc_dark", "Dark", language); }
// Not a third look beside "Light" and "Dark" but a choice made automatically, so a stored setting
// needs three values and not a simple yes or no.
QString dc_auto(const QString& language) { return Text("dc_auto", "Auto", language); }
QString dc_Paths(const QString& language) { return Text("dc_Paths", "Paths", language); }
QString dc_ExportPDF(const QString& language) {
  return Text("dc_ExportPDF", "Export as pdf...", language);
}
QString dc_oneTime(const QString& language) {
  return Text("dc_oneTime", "Use tools one time", language);
}
// The brackets and the spaces inside them belong to the text, so a caller should not add its own.
// It works as a remark to dc_oneTime.
QString dc_explainOneTime(const QString& language) {
  return Text("dc_explainOneTime", "( Shift+click on a tool to change the mode )", language);
}
QString dc_ExtractPDF(const QString& language) {
  return Text("dc_ExtractPDF", "Extract from a pdf...", language);
}
// A middle piece of a sentence, with a space at each end so that numbers can be joined directly.
// With dc_pdfimport2 and the counts 12 and 340, the result is "12 objects, equivalent to 340
// lines, imported in ", ready for a last value.
QString dc_pdfImport1(const QString& language) {
  return Text("dc_pdfImport1", " objects, equivalent to ", language);
}
// Spelled with a small i, unlike dc_pdfImport1, and calls have to follow that.
QString dc_pdfimport2(const QString& language) {
  return Text("dc_pdfimport2", " lines, imported in ", language);
}
QString dc_ExtractPDfprogress(const QString& language) {
  return Text("dc_ExtractPDfprogress", "Extraction of vector objects from pdf file in progress...",
              language);
}
QString dc_CLAttributes(const QString& language) {
  return Text("dc_CLAttributes", "Composite line attributes", language);
}
QString dc_Definition(const QString& language) {
  return Text("dc_Definition", "Definition", language);
}
QString dc_Result(const QString& language) { return Text("dc_Result", "Outcome :", language); }
// The factor is only words here; nothing is calculated. For an L of 10 it stands for 22. If code
// elsewhere uses another factor, this text has to be changed with it.
QString dc_With22L(const QString& language) { return Text("dc_With22L", "with 2.2 x L", language); }
QString dc_ComposedLines(const QString& language) {
  return Text("dc_ComposedLines", "Composite Lines", language);
}
QString dc_Decompose(const QString& language) {
  return Text("dc_Decompose", "Breakdown", language);
}
// Short form of the term that dc_ComposedLines and dc_CLAttributes write in full. A new term has
// to be carried into all of them.
QString dc_CompLine(const QString& language) { return Text("dc_CompLine", "Comp. line", language); }

}  // namespace Translation
