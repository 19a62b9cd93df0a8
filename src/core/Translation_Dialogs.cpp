// English defaults of the texts of move, parallel, cutting, layer and selection dialogs.
#include "core/Translation.h"

namespace Translation {

// Answers a request for a dialog text by handing Text three things: a key, the English default and
// the language the caller asked for. The key is spelled exactly like the function, and the
// compiler does not compare the two, so a renaming has to be made in both places. No result is
// kept here between calls and no function relies on another, so they may be called in any order.
// The defaults hold no numbered markers: a value shown beside one of them is added by the caller.
QString dc_Onedirection(const QString& language) {
  return Text("dc_Onedirection", "One direction", language);
}
QString dc_Twodirections(const QString& language) {
  return Text("dc_Twodirections", "Two directions", language);
}
QString dc_Circular(const QString& language) { return Text("dc_Circular", "Circular", language); }
QString dc_Moveandduplicate(const QString& language) {
  return Text("dc_Moveandduplicate", "Move and duplicate", language);
}
QString dc_Duplicateandmove(const QString& language) {
  return Text("dc_Duplicateandmove", "Duplicate and move", language);
}
// Begins with a small letter, as do dc_Cand, dc_times and dc_increment, so that it can stand
// inside a longer line. A translation can change the word but not its place in that line, which is
// settled by the caller.
QString dc_with(const QString& language) { return Text("dc_with", "with", language); }
QString dc_Cand(const QString& language) { return Text("dc_Cand", "and", language); }
// The ending in brackets serves one as well as many: 1 time(s), 5 time(s). Text is given no count
// here, so it has nothing to choose a singular or a plural by.
QString dc_times(const QString& language) { return Text("dc_times", "time(s)", language); }
QString dc_increment(const QString& language) {
  return Text("dc_increment", "increment", language);
}
QString dc_Firstdirection(const QString& language) {
  return Text("dc_Firstdirection", "First direction", language);
}
QString dc_Seconddirection(const QString& language) {
  return Text("dc_Seconddirection", "Second direction", language);
}
QString dc_Firstcircleorarc(const QString& language) {
  return Text("dc_Firstcircleorarc", "First circle or arc", language);
}
QString dc_Concentricscirclesorarcs(const QString& language) {
  return Text("dc_Concentricscirclesorarcs", "Concentrics circles or arcs", language);
}
QString dc_onangle(const QString& language) { return Text("dc_onangle", "on angle", language); }
QString dc_Rotatecopies(const QString& language) {
  return Text("dc_Rotatecopies", "Rotate copies", language);
}
// The blank at the end belongs to the default. Followed directly by dc_ornextmouseclic it reads
// "Center or next click"; without the blank the two words would run together.
QString dc_Circlescenter(const QString& language) {
  return Text("dc_Circlescenter", "Center ", language);
}
QString dc_ornextmouseclic(const QString& language) {
  return Text("dc_ornextmouseclic", "or next click", language);
}
// Qt buttons and menu items take a single ampersand as the mark of a shortcut letter and do not
// draw it. Shown on such a widget, this text would need the ampersand doubled to stay visible.
QString dc_Cshift(const QString& language) { return Text("dc_Cshift", "& shift =", language); }
QString dc_Number(const QString& language) { return Text("dc_Number", "Number =", language); }
QString dc_Distance(const QString& language) { return Text("dc_Distance", "Distance =", language); }
// Names two cases in one label, in and left, as dc_Parallelout does with out and right. A
// translation has to keep both halves, and in the same pairing, or the two choices no longer read
// as opposites.
QString dc_Parallelin(const QString& language) {
  return Text("dc_Parallelin", "Parallel in / left", language);
}
QString dc_Parallelout(const QString& language) {
  return Text("dc_Parallelout", "Parallel out / right", language);
}
// The digit alone tells this label from dc_Space2, so it has to survive any rewording.
QString dc_Space1(const QString& language) { return Text("dc_Space1", "Space1 =", language); }
QString dc_Space2(const QString& language) { return Text("dc_Space2", "Space2 =", language); }
// Differs from dc_Cutdeleteout only in its last word, which says on which side lines are deleted.
// Exchanging the two defaults would still compile, and the dialog would then announce the opposite
// of what is done.
QString dc_Cutdeletein(const QString& language) {
  return Text("dc_Cutdeletein", "Cut and delete lines in", language);
}
QString dc_Cutdeleteout(const QString& language) {
  return Text("dc_Cutdeleteout", "Cut and delete lines out", language);
}
QString dc_Alllines(const QString& language) { return Text("dc_Alllines", "All lines", language); }
QString dc_Onlyselectedlines(const QString& language) {
  return Text("dc_Onlyselectedlines", "Only selected lines", language);
}
QString dc_withprolongation(const QString& language) {
  return Text("dc_withprolongation", "with prolongation", language);
}
// The wording says "Extend" while the key keeps another word. Key and wording are independent, so
// the default can be reworded without touching the callers; a search for a word seen on screen
// finds the default, not necessarily the function.
QString dc_Prolong(const QString& language) { return Text("dc_Prolong", "Extend", language); }
// The letter in brackets is only part of the text and binds no key. It has to be kept equal to the
// key that the program really answers to, in each translation too.
QString dc_CutandProlong(const QString& language) {
  return Text("dc_CutandProlong", "Cut and extend (U).", language);
}
QString dc_Allwithall(const QString& language) {
  return Text("dc_Allwithall", "All with all", language);
}
QString dc_Allwithlastselected(const QString& language) {
  return Text("dc_Allwithlastselected", "All with last selected", language);
}
QString dc_Scale(const QString& language) { return Text("dc_Scale", "Scale", language); }
QString dc_Name(const QString& language) { return Text("dc_Name", "Name", language); }
QString dc_Up(const QString& language) { return Text("dc_Up", "Up", language); }
QString dc_Down(const QString& language) { return Text("dc_Down", "Down", language); }
QString dc_Selectonalllayers(const QString& language) {
  return Text("dc_Selectonalllayers", "Selection on all visible layers", language);
}
QString dc_Update(const QString& language) { return Text("dc_Update", "Update", language); }
// Ends with a colon and a blank, so that a name put straight after it stands apart. Code that
// trims the text loses this gap.
QString dc_Layerslayout_2P(const QString& language) {
  return Text("dc_Layerslayout_2P", "Layer's layouts : ", language);
}
QString dc_Display(const QString& language) { return Text("dc_Display", "Display :", language); }
QString dc_Nolayout(const QString& language) { return Text("dc_Nolayout", "No layout", language); }
QString dc_Unit(const QString& language) { return Text("dc_Unit", "Unit", language); }
QString dc_Preferencesdimensions(const QString& language) {
  return Text("dc_Preferencesdimensions", "Preferences dimensions", language);
}
QString dc_Linesthickness(const QString& language) {
  return Text("dc_Linesthickness", "Line thickness", language);
}
QString dc_Drawingsize(const QString& language) {
  return Text("dc_Drawingsize", "Drawing size : ", language);
}
QString dc_Printingpage(const QString& language) {
  return Text("dc_Printingpage", "Printer page size :", language);
}
QString dc_Scaletextsize(const QString& language) {
  return Text("dc_Scaletextsize", "Scale text size", language);
}
// This label and the next two name the same angle in three units, so they must not be exchanged: a
// right angle is about 1.5708 radians, 90 degrees or 100 grades.
QString dc_Anglesinradians(const QString& language) {
  return Text("dc_Anglesinradians", "Angles in radians : ", language);
}
QString dc_Anglesindegres(const QString& language) {
  return Text("dc_Anglesindegres", "Angles in degrees : ", language);
}
QString dc_Anglesingrades(const QString& language) {
  return Text("dc_Anglesingrades", "Angles in grades :", language);
}
QString dc_Lines(const QString& language) { return Text("dc_Lines", "Lines", language); }
// One text covers both formats, so it has to stay true whichever of the two is being converted.
QString dc_ReadingDXFFile(const QString& language) {
  return Text("dc_ReadingDXFFile", "Conversion DWG-DXF File...", language);
}
QString dc_Reading(const QString& language) { return Text("dc_Reading", "Reading :", language); }
// Names a key combination of the Mac keyboard. The function knows only the language, not the
// platform, so it gives the same words on every system.
QString dc_ToStop(const QString& language) {
  return Text("dc_ToStop", "To stop, press Command-period", language);
}
QString dc_Endoffile(const QString& language) {
  return Text("dc_Endoffile", "End of file", language);
}
QString dc_Enterangles(const QString& language) {
  return Text("dc_Enterangles",
              "Only enter angles between 0\u00B0 and 180\u00B0. Beyond 180\u00B0 the angles "
              "entered will automatically be added to 180\u00B0.\n",
              language);
}
// Has the same default as dc_Objects but a key of its own. The two can be translated apart, and a
// change to one does not reach the other.
QString dc_CObject(const QString& language) { return Text("dc_CObject", "Objects : ", language); }
QString dc_All(const QString& language) { return Text("dc_All", "All", language); }
QString dc_Some(const QString& language) { return Text("dc_Some", "Some", language); }
// Completes the set made with dc_All and dc_Some. These are separate words with no noun, so a
// language that inflects them has to pick one form for every place they are shown.
QString dc_Aucun(const QString& language) { return Text("dc_Aucun", "None", language); }
QString dc_Rect(const QString& language) { return Text("dc_Rect", "Rectangle", language); }
QString dc_RRect(const QString& language) { return Text("dc_RRect", "Round rect", language); }
QString dc_Oval(const QString& language) { return Text("dc_Oval", "Oval", language); }
QString dc_Polygon(const QString& language) { return Text("dc_Polygon", "Polygon", language); }
QString dc_AGroup(const QString& language) { return Text("dc_AGroup", "Group", language); }
QString dc_Pensize(const QString& language) { return Text("dc_Pensize", "Pen size =", language); }
QString dc_Pencolor(const QString& language) { return Text("dc_Pencolor", "Pen color", language); }
QString dc_Back(const QString& language) { return Text("dc_Back", "Back", language); }
QString dc_Allobjects(const QString& language) {
  return Text("dc_Allobjects", "All objects", language);
}
QString dc_Withmouse(const QString& language) {
  return Text("dc_Withmouse", "With mouse", language);
}
// The counterpart of dc_Addtoselection: this one speaks of emptying the selection first, the other
// of keeping it and adding to it.
QString dc_Deselectallbefore(const QString& language) {
  return Text("dc_Deselectallbefore", "Deselect all before", language);
}
QString dc_Addtoselection(const QString& language) {
  return Text("dc_Addtoselection", "Add to selection", language);
}
// A bare unit in small letters, fit to follow a number, unlike dc_Anglesinradians, which is a
// heading with its own colon.
QString dc_radians(const QString& language) { return Text("dc_radians", "radians", language); }
// The program's name is written out in the default, as in the next function and in several picture
// import texts. No marker stands for it, so another name would have to be put into each of them.
QString dc_Seeforlatest(const QString& language) {
  return Text("dc_Seeforlatest", "For the latest version of Tarnwick", language);
}
QString dc_GotoTarnwick(const QString& language) {
  return Text("dc_GotoTarnwick", "Go to Tarnwick web page", language);
}
// Each unit has a whole text of its own instead of a shared beginning with the unit added. A
// translation can so bend the phrase to suit the unit, and a further unit needs a further
// function.
QString dc_Editpixel(const QString& language) {
  return Text("dc_Editpixel", "Edit in pixel", language);
}
QString dc_Editfoot(const QString& language) {
  return Text("dc_Editfoot", "Edit in foot", language);
}
QString dc_Editinch(const QString& language) {
  return Text("dc_Editinch", "Edit in inch", language);
}
QString dc_Editkm(const QString& language) { return Text("dc_Editkm", "Edit in km", language); }
QString dc_Editm(const QString& language) { return Text("dc_Editm", "Edit in m", language); }
QString dc_Editcm(const QString& language) { return Text("dc_Editcm", "Edit in cm", language); }
QString dc_Editmm(const QString& language) { return Text("dc_Editmm", "Edit in mm", language); }
QString dc_Regularpolygon(const QString& language) {
  return Text("dc_Regularpolygon", "Regular polygon", language);
}
QString dc_Nbsides(const QString& language) {
  return Text("dc_Nbsides", "Number of sides :", language);
}
QString dc_Other(const QString& language) { return Text("dc_Other", "Other...", language); }
QString dc_Linestyle(const QString& language) {
  return Text("dc_Linestyle", "Line style", language);
}
QString dc_Attironalllayers(const QString& language) {
  return Text("dc_Attironalllayers", "Attraction with all visible layers", language);
}
QString dc_OpenR(const QString& language) { return Text("dc_OpenR", "Open recent", language); }
QString dc_Dash(const QString& language) { return Text("dc_Dash", "Dash", language); }
QString dc_BTexture(const QString& language) { return Text("dc_BTexture", "Texture", language); }
// One message for two different causes, a length of zero and an empty text, so it does not tell
// the user which of them was met.
QString dc_LongObjet(const QString& language) {
  return Text("dc_LongObjet", "Length object = 0 or empty string", language);
}

}  // namespace Translation
