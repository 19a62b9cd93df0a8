// English defaults of the texts of help tags, snapping, accuracy, find and replace, picture import.
#include "core/Translation.h"

namespace Translation {

// Supplies the wording of tool tags, snapping and accuracy choices, searching, layer buttons and
// picture import in the language passed with each call. Each function is a single call of Text,
// with its own name as the key and the English words as the default; nothing is stored here, so no
// call has to come before another. A letter in brackets, such as (M), is plain text that binds no
// key and has to agree with the key the program answers to. Within this file those letters differ
// from one another, which a new tag should respect.
QString dc_ParallelsTool(const QString& language) {
  // Literals side by side are joined with nothing between them. The blank before a closing quote
  // is therefore needed: without it "the" and "Option/Alt" would become one word. The two \n part
  // the name, the way to the options and the effect on drawing.
  return Text("dc_ParallelsTool",
              "Parallels (M)\nClick with Option/Alt key held down to display options.\nHolding the "
              "Option/Alt key down when starting to draw Lines, Rectangles, Ovals and Polygons, "
              "will draw parallel figures as specified in the Parallels options.",
              language);
}
QString dc_zoomin(const QString& language) { return Text("dc_zoomin", "Zoom in", language); }
QString dc_zoomout(const QString& language) { return Text("dc_zoomout", "Zoom out", language); }
QString dc_zoomdrawing(const QString& language) {
  return Text("dc_zoomdrawing", "Zoom drawing", language);
}
// The line break is \r here and in the tags of several tools, but \n in dc_ParallelsTool and
// dc_TextWLtool. Code that splits or measures these tags by line has to accept both.
QString dc_Backcolor(const QString& language) {
  return Text("dc_Backcolor", "Back color.\rPress and hold the mouse button to modify the color.",
              language);
}
QString dc_Linecolor(const QString& language) {
  return Text("dc_Linecolor", "Line color.\rPress and hold the mouse button to modify the color.",
              language);
}
// The last line, on moving points with Alt or Option, also closes the tag of dc_Lassotool. If that
// behavior changes, both texts have to be edited.
QString dc_Arrowtool(const QString& language) {
  return Text("dc_Arrowtool",
              "Arrow tool (Esc)\rTo select, move or modify objects.\rOr, with the Alt or Option "
              "key, to move points.",
              language);
}
QString dc_Lassotool(const QString& language) {
  return Text("dc_Lassotool",
              "Lasso tool (S)\rTo select objects.\rOr, with the Alt or Option key, to move points.",
              language);
}
// The same modifier key has another meaning here than in the arrow and lasso tags: it moves the
// area to print, not points. The sentence can not be shared with them.
QString dc_Handtool(const QString& language) {
  return Text("dc_Handtool",
              "Hand tool (H)\rTo move the drawing in the window.\rOr, with the Alt or Option key, "
              "to move the area to print.",
              language);
}
// The percent sign ends the text and no digit follows it, so QString::arg would not take it for a
// marker. Words added after it should not begin with a digit directly behind the sign.
QString dc_Zoomtool(const QString& language) {
  return Text("dc_Zoomtool", "Zoom tool (Z)\rOne simple click = Zoom 100%", language);
}
QString dc_Texttool(const QString& language) {
  return Text("dc_Texttool", "Text tool (A)", language);
}
QString dc_FreeLinetool(const QString& language) {
  return Text("dc_FreeLinetool", "Free line tool", language);
}
QString dc_TextWLtool(const QString& language) {
  return Text("dc_TextWLtool",
              "Text with lines tool.\nClick with Option/Alt key held down to display options.",
              language);
}
QString dc_ConstrainLinetool(const QString& language) {
  return Text("dc_ConstrainLinetool", "Constrained line tool", language);
}
// Names the tool, while dc_Rect gives only the shape. The two are separate keys, so a new word for
// the shape has to be entered in both.
QString dc_Recttool(const QString& language) {
  return Text("dc_Recttool", "Rectangle tool", language);
}
QString dc_RRecttool(const QString& language) {
  return Text("dc_RRecttool", "Round rectangle tool", language);
}
// The second line tells how the shape is given: an oval by the rectangle around it, an arc, in
// dc_Arctool, by center, radius and extent. It has to follow the way the tool is really used.
QString dc_Ovaltool(const QString& language) {
  return Text("dc_Ovaltool", "Oval tool (O).\rBy including rectangle.", language);
}
QString dc_Arctool(const QString& language) {
  return Text("dc_Arctool", "Arc tool (D).\rCenter, radius and arc.", language);
}
QString dc_Polygontool(const QString& language) {
  return Text("dc_Polygontool", "Polygon tool (Y)", language);
}
QString dc_RPolygontool(const QString& language) {
  return Text("dc_RPolygontool", "Regular polygon tool.", language);
}
QString dc_Penciltool(const QString& language) {
  return Text("dc_Penciltool", "Pencil tool", language);
}
QString dc_Splinetool(const QString& language) {
  return Text("dc_Splinetool", "Spline tool", language);
}
// Differs from dc_MDimensiontool in more than the first word: this one shows a key and the other
// shows none.
QString dc_SDimensiontool(const QString& language) {
  return Text("dc_SDimensiontool", "Single dimension tool (Q).", language);
}
QString dc_MDimensiontool(const QString& language) {
  return Text("dc_MDimensiontool", "Multiple dimension tool.", language);
}
QString dc_Snaptogrid(const QString& language) {
  return Text("dc_Snaptogrid", "Snap to grid (G)", language);
}
// The letter is not the initial of the word, unlike G for grid or C for center, so it can not be
// worked out from the wording and must be copied as it stands into a translation.
QString dc_Snaptovertex(const QString& language) {
  return Text("dc_Snaptovertex", "Snap to vertex (E)", language);
}
QString dc_Snaptocenter(const QString& language) {
  return Text("dc_Snaptocenter", "Snap to center (C)", language);
}
QString dc_Snaptointersection(const QString& language) {
  return Text("dc_Snaptointersection", "Snap to intersection (I)", language);
}
QString dc_Snapperpendicular(const QString& language) {
  return Text("dc_Snapperpendicular", "Snap perpendicular (P)", language);
}
QString dc_Snaptangent(const QString& language) {
  return Text("dc_Snaptangent", "Snap tangent (T)", language);
}
// The X after the point count the decimals, from one here to six in dc_Accu6: 3.14 fits the
// pattern of dc_Accu2 and 3.142 that of dc_Accu3. This name has a small a where the others have a
// capital, and the key repeats it; both are case-sensitive.
QString dc_accu1(const QString& language) { return Text("dc_accu1", "X.X", language); }
QString dc_Accu2(const QString& language) { return Text("dc_Accu2", "X.XX", language); }
QString dc_Accu3(const QString& language) { return Text("dc_Accu3", "X.XXX", language); }
QString dc_Accu4(const QString& language) { return Text("dc_Accu4", "X.XXXX", language); }
QString dc_Accu5(const QString& language) { return Text("dc_Accu5", "X.XXXXX", language); }
QString dc_Accu6(const QString& language) { return Text("dc_Accu6", "X.XXXXXX", language); }
// Shows by a pattern that a zero decimal is dropped, so 12.0 is written 12. It differs from
// dc_Accu0, whose pattern has no decimals at all.
QString dc_Accuno0(const QString& language) { return Text("dc_Accuno0", "XX.0 -> XX", language); }
QString dc_Accu0(const QString& language) { return Text("dc_Accu0", "X", language); }
// Splits a length into feet and inches, where dc_fracinches keeps to inches: 66.25 inches would
// read as 5 feet 6 1/4 inches under this choice and as 66 1/4 inches under the other.
QString dc_fracfeet(const QString& language) {
  return Text("dc_fracfeet", "Fractional feet and inches", language);
}
QString dc_fracinches(const QString& language) {
  return Text("dc_fracinches", "Fractional inches", language);
}
QString dc_n9(const QString& language) { return Text("dc_n9", "9", language); }
QString dc_TournerTexte(const QString& language) {
  return Text("dc_TournerTexte", "Rotate text", language);
}
QString dc_scrollbarspeed(const QString& language) {
  return Text("dc_scrollbarspeed", "Scroolbar speed :", language);
}
QString dc_hierarchisation(const QString& language) {
  return Text("dc_hierarchisation", "Hierarchization of objects list", language);
}
QString dc_Chercher_Remplacer(const QString& language) {
  return Text("dc_Chercher_Remplacer", "Find/Replace...", language);
}
// Carries a colon, as a label before an input field does; dc_Find is the same word without it.
// Taking one for the other leaves a stray colon or a label without one.
QString dc_Chercher(const QString& language) { return Text("dc_Chercher", "Find :", language); }
QString dc_Remplacer(const QString& language) { return Text("dc_Remplacer", "Replace", language); }
QString dc_in_2p(const QString& language) { return Text("dc_in_2p", "In :", language); }
// This and the next two go from the narrowest range to the widest: one layer, those that are
// visible, then hidden ones as well.
QString dc_ActiveLayer(const QString& language) {
  return Text("dc_ActiveLayer", "Active layer", language);
}
QString dc_VisibleLayer(const QString& language) {
  return Text("dc_VisibleLayer", "visible layers", language);
}
QString dc_AllLayers(const QString& language) {
  return Text("dc_AllLayers", "all layers", language);
}
QString dc_Find(const QString& language) { return Text("dc_Find", "Find", language); }
QString dc_ReplaceAll(const QString& language) {
  return Text("dc_ReplaceAll", "Replace all", language);
}
QString dc_ImportPicture(const QString& language) {
  return Text("dc_ImportPicture", "Import a picture...", language);
}
QString dc_MissingPicture(const QString& language) {
  return Text("dc_MissingPicture", "Find a missing picture", language);
}
// Has a key and wording apart from dc_Linesthickness. The three dots are the usual sign that a
// command asks for more before it acts.
QString dc_MLinesthickness(const QString& language) {
  return Text("dc_MLinesthickness", "Line's thickness...", language);
}
QString dc_MovePoints(const QString& language) {
  return Text("dc_MovePoints", "Move points", language);
}
// The first of three texts that each name one step more: cut, then extend and cut, then extend,
// cut and delete. Only the last one warns that lines are removed, so its final word matters.
QString dc_CutLines(const QString& language) { return Text("dc_CutLines", "Cut Lines", language); }
QString dc_ProlongCut(const QString& language) {
  return Text("dc_ProlongCut", "Extend and Cut", language);
}
QString dc_ProlongCutDelete(const QString& language) {
  return Text("dc_ProlongCutDelete", "Extend, Cut and Delete", language);
}
QString dc_PasteSpecial(const QString& language) {
  return Text("dc_PasteSpecial", "Paste special...", language);
}
QString dc_AtMouse(const QString& language) { return Text("dc_AtMouse", "At mouse", language); }
QString dc_ThroughLayers(const QString& language) {
  return Text("dc_ThroughLayers", "Through layers", language);
}
QString dc_ImportedPicture(const QString& language) {
  return Text("dc_ImportedPicture", "Imported picture...", language);
}
// The numbers of the five import texts give their reading order, not their order in the source:
// the third stands before the second. Read as 1, 2, 3 they give the two ways of storing, the
// drawback of the first way and the advice that follows from it.
QString dc_Text_Import1(const QString& language) {
  return Text("dc_Text_Import1",
              "Tarnwick can store the pictures in its files, or by external reference.", language);
}
// Begins with "So" and speaks of "this solution", which makes sense only right after
// dc_Text_Import2.
QString dc_Text_Import3(const QString& language) {
  return Text("dc_Text_Import3", "So use this solution only for small pictures.", language);
}
// "The first case" points back to dc_Text_Import1, where storing in the file is named first.
// Turning round the two ways in that sentence would make this one blame the wrong way.
QString dc_Text_Import2(const QString& language) {
  return Text(
      "dc_Text_Import2",
      "But in the first case, the size of the file can be big and the opening of the file slow.",
      language);
}
// Ends with a colon and has no marker, so the size has to be placed after it by the caller. A
// translation can not move the size into the middle of the sentence.
QString dc_Text_Import4(const QString& language) {
  return Text("dc_Text_Import4",
              "Stored in the Tarnwick file, the selected picture will have a size of :", language);
}
QString dc_Text_Import5(const QString& language) {
  return Text("dc_Text_Import5", "How do you want to save it ?", language);
}
// Answers the question of dc_Text_Import5 together with dc_InFileButton. Both begin small because
// they complete that question, so the three have to be translated with an eye on each other.
QString dc_ByRefButton(const QString& language) {
  return Text("dc_ByRefButton", "by external reference", language);
}
QString dc_InFileButton(const QString& language) {
  return Text("dc_InFileButton", "in your Tarnwick file", language);
}
QString dc_AlertGroup(const QString& language) {
  return Text("dc_AlertGroup", "Objects are not on the same layer !?", language);
}
QString dc_ColorLayer(const QString& language) {
  return Text("dc_ColorLayer", "All objects of layer with the color of the layer", language);
}
QString dc_ListLayer(const QString& language) {
  // Describes two ways of changing the order, buttons and dragging. Both have to stay possible in
  // the list for the text to hold.
  return Text(
      "dc_ListLayer",
      "List of layers, use the buttons to add or delete a layer, or to change the order of layers. "
      "You can also change the order of the layer with the mouse, just clic and drag a layer.",
      language);
}
QString dc_NewLayer(const QString& language) {
  return Text("dc_NewLayer", "Click to add a new layer.", language);
}
// Says that the objects go with the layer, which the short label dc_Delete does not. This is the
// warning a user gets from the tag, so a shorter wording should keep it.
QString dc_DeleteLayer(const QString& language) {
  return Text("dc_DeleteLayer", "Deletes the layer and objects on it.", language);
}
QString dc_Delete(const QString& language) { return Text("dc_Delete", "Delete", language); }
// "Above" speaks of the row in the list, as "below" does in dc_MoveLayerDown. The pair is true
// only while the list is shown in the order that the move works on.
QString dc_MoveLayerOn(const QString& language) {
  return Text("dc_MoveLayerOn", "Move the layer of one row above in the list.", language);
}
QString dc_MoveLayerDown(const QString& language) {
  return Text("dc_MoveLayerDown", "Move the layer of one row below in the list.", language);
}
QString dc_ListLayerLayout(const QString& language) {
  return Text("dc_ListLayerLayout", "List of layer's layouts.", language);
}
QString dc_NameLayout(const QString& language) {
  return Text("dc_NameLayout", "Name for a new layout of layer or new name.", language);
}
// "The name above" relies on the place of the name field in the dialog. If the field is moved
// below or beside the button, this text has to change.
QString dc_NewLayout(const QString& language) {
  return Text("dc_NewLayout", "Create a new layout of layers with the name above.", language);
}
QString dc_UpdateLayout(const QString& language) {
  return Text("dc_UpdateLayout", "Update the active layer's layout.", language);
}
QString dc_ClearLayout(const QString& language) {
  return Text("dc_ClearLayout", "Delete the active layer's layout.", language);
}
QString dc_Cliccolor(const QString& language) {
  return Text("dc_Cliccolor", "Clic to choose the color by default of the layer.", language);
}
QString dc_Parallels(const QString& language) {
  return Text("dc_Parallels", "Parallels...", language);
}
// These words are quoted inside dc_TooManyTexts as the name of the command. Rewording one without
// the other would make that message speak of a command that the user can not find.
QString dc_LengthArea(const QString& language) {
  return Text("dc_LengthArea", "Length, area and center", language);
}
QString dc_Tolerance(const QString& language) {
  return Text("dc_Tolerance", "Tolerance", language);
}
QString dc_Option_Chanfrein(const QString& language) {
  return Text("dc_Option_Chanfrein", "Option chamfer", language);
}
QString dc_Option_Conge(const QString& language) {
  return Text("dc_Option_Conge", "Option fillet", language);
}
QString dc_Objects(const QString& language) { return Text("dc_Objects", "Objects : ", language); }
// The two choices differ in the point used. For two equal squares centered at x 0 and x 10, this
// one means 0 for the first and 10 for the second, while dc_Altogether means the one center at 5
// for both.
QString dc_Onebyone(const QString& language) {
  return Text("dc_Onebyone", "Each from his center", language);
}
QString dc_Altogether(const QString& language) {
  return Text("dc_Altogether", "All from their global center", language);
}
QString dc_DWGfile(const QString& language) { return Text("dc_DWGfile", "DWG file...", language); }
QString dc_SendBackward(const QString& language) {
  return Text("dc_SendBackward", "Send Backward", language);
}
// Tells of a missing module, so the same would be met with another DWG file. dc_DWGNotConverted
// instead blames the one file, and the two must not be exchanged, as they send the user to
// different remedies.
QString dc_DWGNotFound(const QString& language) {
  return Text("dc_DWGNotFound", "DWG module not found.", language);
}
QString dc_DWGNotConverted(const QString& language) {
  return Text("dc_DWGNotConverted", "This DWG file could not be converted.", language);
}
QString dc_SymetrieAxe(const QString& language) {
  return Text("dc_SymetrieAxe", "Symmetry with an axis", language);
}
QString dc_DimDessin(const QString& language) {
  return Text("dc_DimDessin", "Size of drawing =", language);
}
// Speaks of a result in part: some objects were left out, the rest were converted. It gives no
// count and has no marker for one.
QString dc_Objet_Supprime(const QString& language) {
  return Text("dc_Objet_Supprime", "Some objects have not been converted.", language);
}

}  // namespace Translation
