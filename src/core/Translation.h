// The user-interface texts: one function per text, giving it in the user's
// language, or its English default when no translation holds it.
//
// Every text is called the same way, with no argument:
//     button->setText(Translation::dc_CancelButton());
// The optional argument names a language ("fr", "de_CH"); empty asks for the
// system language. Each call looks the text up again, and equal calls give
// equal texts within a run, so a caller may recognise a window or a menu
// entry by comparing its text with a fresh call of the same function.
//
// Translations lie beside the program, in the folder "Languages" next to the
// executable, one UTF-8 file per language named "<language>.txt" ("fr.txt",
// "de_CH.txt"). Each line is "<key>=<text>", the key being "Translation."
// followed by the function's name:
//     Translation.dc_CancelButton=Annuler
// The text runs to the end of the line, blanks included; "\r", "\n" and "\\"
// stand for a carriage return, a line feed and a backslash. Lines starting
// with "#", blank lines and lines without "=" are ignored. A missing folder,
// file or key, or an empty text, gives the English default; a damaged file
// never fails. The system language "de_CH" is looked up in "de_CH.txt",
// then in "de.txt".
#pragma once

#include <QtCore/QString>
#include <vector>

namespace Translation {

// The lookup behind every text: the text of key ("Translation.dc_Name") in
// language, or englishDefault when the translations hold none.
QString Lookup(const QString& key, const QString& englishDefault, const QString& language);

// The common body of the functions below: name is the function's name, and
// englishDefault its UTF-8 default.
QString Text(const char* name, const char* englishDefault, const QString& language);

// Every named text with its English default, by name: what the interface
// shows where no language file holds the name.
struct NamedText {
  const char* name;
  const char* englishDefault;
};
std::vector<NamedText> EnglishTexts();

// The folder that holds the language files.
QString LanguagesFolder();
// Points the lookup at another folder (empty restores the one beside the
// executable) and forgets the files read so far.
void RedirectLanguagesFolder(const QString& folder);

// --- Buttons, units, and the main menus (114 texts)

QString dc_OKButton(const QString& language = {});
QString dc_CancelButton(const QString& language = {});
QString dc_kilometers(const QString& language = {});
QString dc_meters(const QString& language = {});
QString dc_centimeters(const QString& language = {});
QString dc_mmeters(const QString& language = {});
QString dc_dfeet(const QString& language = {});
QString dc_dinches(const QString& language = {});
// Units a DXF file's coordinates may be in, beyond the import's five.
QString dc_miles(const QString& language = {});
QString dc_microinches(const QString& language = {});
QString dc_mils(const QString& language = {});
QString dc_yards(const QString& language = {});
QString dc_angstroms(const QString& language = {});
QString dc_nanometers(const QString& language = {});
QString dc_micrometers(const QString& language = {});
QString dc_decimeters(const QString& language = {});
QString dc_decameters(const QString& language = {});
QString dc_hectometers(const QString& language = {});
QString dc_gigameters(const QString& language = {});
QString dc_astronomical_units(const QString& language = {});
QString dc_light_years(const QString& language = {});
QString dc_parsecs(const QString& language = {});
QString dc_survey_feet(const QString& language = {});
QString dc_survey_inches(const QString& language = {});
QString dc_survey_yards(const QString& language = {});
QString dc_survey_miles(const QString& language = {});
QString dc_degres(const QString& language = {});
QString dc_yes(const QString& language = {});
QString dc_Close(const QString& language = {});
QString dc_Apply(const QString& language = {});
QString dc_Arrow(const QString& language = {});
QString dc_Data(const QString& language = {});
QString dc_About(const QString& language = {});
QString dc_File(const QString& language = {});
QString dc_CNew(const QString& language = {});
QString dc_Open(const QString& language = {});
QString dc_Save(const QString& language = {});
QString dc_Saveas(const QString& language = {});
QString dc_PageSetUp(const QString& language = {});
QString dc_Print(const QString& language = {});
QString dc_Quit(const QString& language = {});
QString dc_TarnwickFile(const QString& language = {});
QString dc_DXFFile(const QString& language = {});
QString dc_MOther(const QString& language = {});
QString dc_Edit(const QString& language = {});
QString dc_Undo(const QString& language = {});
QString dc_Cut(const QString& language = {});
QString dc_Copy(const QString& language = {});
QString dc_Clear(const QString& language = {});
QString dc_SelectAll(const QString& language = {});
QString dc_SelectSpecial(const QString& language = {});
QString dc_Paste(const QString& language = {});
QString dc_MArrows(const QString& language = {});
QString dc_MDashes(const QString& language = {});
QString dc_MHatch(const QString& language = {});
QString dc_Preferences(const QString& language = {});
QString dc_MDrawingSize(const QString& language = {});
QString dc_MGeneral(const QString& language = {});
QString dc_MDimensions(const QString& language = {});
QString dc_MConstrainangles(const QString& language = {});
QString dc_Textwithline(const QString& language = {});
QString dc_Duplicate(const QString& language = {});
QString dc_MDuplicateandMove(const QString& language = {});
QString dc_Mirrorh(const QString& language = {});
QString dc_Mirrorv(const QString& language = {});
QString dc_MRotate(const QString& language = {});
QString dc_Align(const QString& language = {});
QString dc_Distribute(const QString& language = {});
QString dc_Group(const QString& language = {});
QString dc_Ungroup(const QString& language = {});
QString dc_MParallels(const QString& language = {});
QString dc_CutLWO(const QString& language = {});
QString dc_CutLWL(const QString& language = {});
QString dc_Converttolines(const QString& language = {});
QString dc_Converttopolygon(const QString& language = {});
QString dc_Text(const QString& language = {});
QString dc_Font(const QString& language = {});
QString dc_Size(const QString& language = {});
QString dc_Plain(const QString& language = {});
QString dc_Bold(const QString& language = {});
QString dc_Italic(const QString& language = {});
QString dc_Underline(const QString& language = {});
QString dc_Left(const QString& language = {});
QString dc_Center(const QString& language = {});
QString dc_Right(const QString& language = {});
QString dc_Top(const QString& language = {});
QString dc_Bottom(const QString& language = {});
QString dc_Hcenter(const QString& language = {});
QString dc_Vcenter(const QString& language = {});
QString dc_Windows(const QString& language = {});
QString dc_Tools(const QString& language = {});
QString dc_MousePosition(const QString& language = {});
QString dc_MLayers(const QString& language = {});
QString dc_Selected(const QString& language = {});
QString dc_Layer(const QString& language = {});
QString dc_Line(const QString& language = {});
QString dc_Layers(const QString& language = {});
QString dc_Dontsave(const QString& language = {});
// The question when a changed drawing closes during a quit; %1: its name.
QString dc_Beforequitting(const QString& language = {});
// The same question when a window closes and the program goes on.
QString dc_Beforeclosing(const QString& language = {});
// Under the closing and quitting questions: what "Don't save" does.
QString dc_ChangesLost(const QString& language = {});
QString dc_Readingprocess(const QString& language = {});
QString dc_No(const QString& language = {});
QString dc_DrawingScale(const QString& language = {});
QString dc_DrawingUnit(const QString& language = {});
QString dc_Radius(const QString& language = {});
QString dc_Length(const QString& language = {});
QString dc_Arrowtype(const QString& language = {});
QString dc_displayaccuracy(const QString& language = {});
QString dc_Displayunit(const QString& language = {});
QString dc_Snapgrid(const QString& language = {});
QString dc_anglesin(const QString& language = {});
QString dc_Displaypagebreak(const QString& language = {});
QString dc_Drawingmode(const QString& language = {});
QString dc_clicanddrag(const QString& language = {});
QString dc_clicandclic(const QString& language = {});

// --- Move, parallel, cutting, layer and selection dialogs (92 texts)

QString dc_Onedirection(const QString& language = {});
QString dc_Twodirections(const QString& language = {});
QString dc_Circular(const QString& language = {});
QString dc_Moveandduplicate(const QString& language = {});
QString dc_Duplicateandmove(const QString& language = {});
QString dc_with(const QString& language = {});
QString dc_Cand(const QString& language = {});
QString dc_times(const QString& language = {});
QString dc_increment(const QString& language = {});
QString dc_Firstdirection(const QString& language = {});
QString dc_Seconddirection(const QString& language = {});
QString dc_Firstcircleorarc(const QString& language = {});
QString dc_Concentricscirclesorarcs(const QString& language = {});
QString dc_onangle(const QString& language = {});
QString dc_Rotatecopies(const QString& language = {});
QString dc_Circlescenter(const QString& language = {});
QString dc_ornextmouseclic(const QString& language = {});
QString dc_Cshift(const QString& language = {});
QString dc_Number(const QString& language = {});
QString dc_Distance(const QString& language = {});
QString dc_Parallelin(const QString& language = {});
QString dc_Parallelout(const QString& language = {});
QString dc_Space1(const QString& language = {});
QString dc_Space2(const QString& language = {});
QString dc_Cutdeletein(const QString& language = {});
QString dc_Cutdeleteout(const QString& language = {});
QString dc_Alllines(const QString& language = {});
QString dc_Onlyselectedlines(const QString& language = {});
QString dc_withprolongation(const QString& language = {});
QString dc_Prolong(const QString& language = {});
QString dc_CutandProlong(const QString& language = {});
QString dc_Allwithall(const QString& language = {});
QString dc_Allwithlastselected(const QString& language = {});
QString dc_Scale(const QString& language = {});
QString dc_Name(const QString& language = {});
QString dc_Up(const QString& language = {});
QString dc_Down(const QString& language = {});
QString dc_Selectonalllayers(const QString& language = {});
QString dc_Update(const QString& language = {});
QString dc_Layerslayout_2P(const QString& language = {});
QString dc_Display(const QString& language = {});
QString dc_Nolayout(const QString& language = {});
QString dc_Unit(const QString& language = {});
QString dc_Preferencesdimensions(const QString& language = {});
QString dc_Linesthickness(const QString& language = {});
QString dc_Drawingsize(const QString& language = {});
QString dc_Printingpage(const QString& language = {});
QString dc_Scaletextsize(const QString& language = {});
QString dc_Anglesinradians(const QString& language = {});
QString dc_Anglesindegres(const QString& language = {});
QString dc_Anglesingrades(const QString& language = {});
QString dc_Lines(const QString& language = {});
QString dc_ReadingDXFFile(const QString& language = {});
QString dc_Reading(const QString& language = {});
QString dc_ToStop(const QString& language = {});
QString dc_Endoffile(const QString& language = {});
QString dc_Enterangles(const QString& language = {});
QString dc_CObject(const QString& language = {});
QString dc_All(const QString& language = {});
QString dc_Some(const QString& language = {});
QString dc_Aucun(const QString& language = {});
QString dc_Rect(const QString& language = {});
QString dc_RRect(const QString& language = {});
QString dc_Oval(const QString& language = {});
QString dc_Polygon(const QString& language = {});
QString dc_AGroup(const QString& language = {});
QString dc_Pensize(const QString& language = {});
QString dc_Pencolor(const QString& language = {});
QString dc_Back(const QString& language = {});
QString dc_Allobjects(const QString& language = {});
QString dc_Withmouse(const QString& language = {});
QString dc_Deselectallbefore(const QString& language = {});
QString dc_Addtoselection(const QString& language = {});
QString dc_radians(const QString& language = {});
QString dc_Seeforlatest(const QString& language = {});
QString dc_GotoTarnwick(const QString& language = {});
QString dc_Editpixel(const QString& language = {});
QString dc_Editfoot(const QString& language = {});
QString dc_Editinch(const QString& language = {});
QString dc_Editkm(const QString& language = {});
QString dc_Editm(const QString& language = {});
QString dc_Editcm(const QString& language = {});
QString dc_Editmm(const QString& language = {});
QString dc_Regularpolygon(const QString& language = {});
QString dc_Nbsides(const QString& language = {});
QString dc_Other(const QString& language = {});
QString dc_Linestyle(const QString& language = {});
QString dc_Attironalllayers(const QString& language = {});
QString dc_OpenR(const QString& language = {});
QString dc_Dash(const QString& language = {});
QString dc_BTexture(const QString& language = {});
QString dc_LongObjet(const QString& language = {});

// --- Help tags, snapping, accuracy, find and replace, picture import (99 texts)

QString dc_ParallelsTool(const QString& language = {});
QString dc_zoomin(const QString& language = {});
QString dc_zoomout(const QString& language = {});
QString dc_zoomdrawing(const QString& language = {});
QString dc_Backcolor(const QString& language = {});
QString dc_Linecolor(const QString& language = {});
QString dc_Arrowtool(const QString& language = {});
QString dc_Lassotool(const QString& language = {});
QString dc_Handtool(const QString& language = {});
QString dc_Zoomtool(const QString& language = {});
QString dc_Texttool(const QString& language = {});
QString dc_FreeLinetool(const QString& language = {});
QString dc_TextWLtool(const QString& language = {});
QString dc_ConstrainLinetool(const QString& language = {});
QString dc_Recttool(const QString& language = {});
QString dc_RRecttool(const QString& language = {});
QString dc_Ovaltool(const QString& language = {});
QString dc_Arctool(const QString& language = {});
QString dc_Polygontool(const QString& language = {});
QString dc_RPolygontool(const QString& language = {});
QString dc_Penciltool(const QString& language = {});
QString dc_Splinetool(const QString& language = {});
QString dc_SDimensiontool(const QString& language = {});
QString dc_MDimensiontool(const QString& language = {});
QString dc_Snaptogrid(const QString& language = {});
QString dc_Snaptovertex(const QString& language = {});
QString dc_Snaptocenter(const QString& language = {});
QString dc_Snaptointersection(const QString& language = {});
QString dc_Snapperpendicular(const QString& language = {});
QString dc_Snaptangent(const QString& language = {});
QString dc_accu1(const QString& language = {});
QString dc_Accu2(const QString& language = {});
QString dc_Accu3(const QString& language = {});
QString dc_Accu4(const QString& language = {});
QString dc_Accu5(const QString& language = {});
QString dc_Accu6(const QString& language = {});
QString dc_Accuno0(const QString& language = {});
QString dc_Accu0(const QString& language = {});
QString dc_fracfeet(const QString& language = {});
QString dc_fracinches(const QString& language = {});
QString dc_n9(const QString& language = {});
QString dc_TournerTexte(const QString& language = {});
QString dc_scrollbarspeed(const QString& language = {});
QString dc_hierarchisation(const QString& language = {});
QString dc_Chercher_Remplacer(const QString& language = {});
QString dc_Chercher(const QString& language = {});
QString dc_Remplacer(const QString& language = {});
QString dc_in_2p(const QString& language = {});
QString dc_ActiveLayer(const QString& language = {});
QString dc_VisibleLayer(const QString& language = {});
QString dc_AllLayers(const QString& language = {});
QString dc_Find(const QString& language = {});
QString dc_ReplaceAll(const QString& language = {});
QString dc_ImportPicture(const QString& language = {});
QString dc_MissingPicture(const QString& language = {});
QString dc_MLinesthickness(const QString& language = {});
QString dc_MovePoints(const QString& language = {});
QString dc_CutLines(const QString& language = {});
QString dc_ProlongCut(const QString& language = {});
QString dc_ProlongCutDelete(const QString& language = {});
QString dc_PasteSpecial(const QString& language = {});
QString dc_AtMouse(const QString& language = {});
QString dc_ThroughLayers(const QString& language = {});
QString dc_ImportedPicture(const QString& language = {});
QString dc_Text_Import1(const QString& language = {});
QString dc_Text_Import3(const QString& language = {});
QString dc_Text_Import2(const QString& language = {});
QString dc_Text_Import4(const QString& language = {});
QString dc_Text_Import5(const QString& language = {});
QString dc_ByRefButton(const QString& language = {});
QString dc_InFileButton(const QString& language = {});
QString dc_AlertGroup(const QString& language = {});
QString dc_ColorLayer(const QString& language = {});
QString dc_ListLayer(const QString& language = {});
QString dc_NewLayer(const QString& language = {});
QString dc_DeleteLayer(const QString& language = {});
QString dc_Delete(const QString& language = {});
QString dc_MoveLayerOn(const QString& language = {});
QString dc_MoveLayerDown(const QString& language = {});
QString dc_ListLayerLayout(const QString& language = {});
QString dc_NameLayout(const QString& language = {});
QString dc_NewLayout(const QString& language = {});
QString dc_UpdateLayout(const QString& language = {});
QString dc_ClearLayout(const QString& language = {});
QString dc_Cliccolor(const QString& language = {});
QString dc_Parallels(const QString& language = {});
QString dc_LengthArea(const QString& language = {});
QString dc_Tolerance(const QString& language = {});
QString dc_Option_Chanfrein(const QString& language = {});
QString dc_Option_Conge(const QString& language = {});
QString dc_Objects(const QString& language = {});
QString dc_Onebyone(const QString& language = {});
QString dc_Altogether(const QString& language = {});
QString dc_DWGfile(const QString& language = {});
QString dc_SendBackward(const QString& language = {});
QString dc_DWGNotFound(const QString& language = {});
QString dc_DWGNotConverted(const QString& language = {});
QString dc_SymetrieAxe(const QString& language = {});
QString dc_DimDessin(const QString& language = {});
QString dc_Objet_Supprime(const QString& language = {});

// --- Page options, periodic save, scripts, library and display (96 texts)

QString dc_DelObjectOut(const QString& language = {});
QString dc_CouleurFond(const QString& language = {});
QString dc_choosescaleandunit(const QString& language = {});
// Said instead for a DXF file of an earlier version, which holds no scale.
QString dc_dxf_scale_not_kept(const QString& language = {});
QString dc_defautfilename(const QString& language = {});
QString dc_OnNewPage(const QString& language = {});
QString dc_Numberpages(const QString& language = {});
QString dc_exceptfirst(const QString& language = {});
QString dc_Texte2(const QString& language = {});
QString dc_First(const QString& language = {});
QString dc_TopLeft(const QString& language = {});
QString dc_TopCenter(const QString& language = {});
QString dc_TopRight(const QString& language = {});
QString dc_BottomLeft(const QString& language = {});
QString dc_BottomCenter(const QString& language = {});
QString dc_BottomRight(const QString& language = {});
QString dc_HTopLeft(const QString& language = {});
QString dc_HTopCenter(const QString& language = {});
QString dc_HTopRight(const QString& language = {});
QString dc_HBottomLeft(const QString& language = {});
QString dc_HBottomCenter(const QString& language = {});
QString dc_HBottomRight(const QString& language = {});
QString dc_Optionscalques(const QString& language = {});
QString dc_Rotatepage(const QString& language = {});
// The periodic save's question; %1: the drawing's name.
QString dc_PeriodicSave(const QString& language = {});
QString dc_OptionPeriodicSave(const QString& language = {});
QString dc_LayerToPrint(const QString& language = {});
QString dc_ActiveSheet(const QString& language = {});
QString dc_FileAuthorisationRead(const QString& language = {});
QString dc_workbook(const QString& language = {});
QString dc_worksheet(const QString& language = {});
QString dc_pallettransparency(const QString& language = {});
QString dc_Menu_Lock(const QString& language = {});
QString dc_Menu_UnLock(const QString& language = {});
QString dc_Create_Layers(const QString& language = {});
QString dc_Redo(const QString& language = {});
QString dc_MTextures(const QString& language = {});
QString dc_Style(const QString& language = {});
QString dc_Calques_Visibles(const QString& language = {});
QString dc_Read_Hatch(const QString& language = {});
QString dc_diviser(const QString& language = {});
QString dc_NbParts(const QString& language = {});
QString dc_CommandLine(const QString& language = {});
QString dc_Optionspages(const QString& language = {});
QString dc_Version(const QString& language = {});
QString dc_pixels(const QString& language = {});
QString dc_grades(const QString& language = {});
QString dc_minutes(const QString& language = {});
QString dc_Arc(const QString& language = {});
QString dc_Attributs(const QString& language = {});
QString dc_Menu(const QString& language = {});
QString dc_Angle(const QString& language = {});
QString dc_Double(const QString& language = {});
QString dc_Hauteur(const QString& language = {});
QString dc_Action(const QString& language = {});
QString dc_deltaradius(const QString& language = {});
QString dc_F_Edit(const QString& language = {});
QString dc_Attirances(const QString& language = {});
QString dc_Scripts(const QString& language = {});
QString dc_F_Text(const QString& language = {});
QString dc_Script_edit(const QString& language = {});
QString dc_Run(const QString& language = {});
QString dc_Immediatly(const QString& language = {});
QString dc_after_clic_and_drag(const QString& language = {});
QString dc_a_line(const QString& language = {});
QString dc_a_rectangle(const QString& language = {});
QString dc_User_input(const QString& language = {});
QString dc_Default(const QString& language = {});
QString dc_Script(const QString& language = {});
// "The script could not be saved in ": the file's path follows.
QString dc_ScriptNotSaved(const QString& language = {});
QString dc_traducteur(const QString& language = {});
QString dc_Spline(const QString& language = {});
QString dc_Largeur(const QString& language = {});
QString dc_Tarnwick_Library_Name(const QString& language = {});
QString dc_ZoomObjects(const QString& language = {});
QString dc_Orientation(const QString& language = {});
QString dc_portrait(const QString& language = {});
QString dc_paysage(const QString& language = {});
QString dc_Library(const QString& language = {});
QString dc_Affichage(const QString& language = {});
QString dc_DisplayRulers(const QString& language = {});
QString dc_DisplayGrid(const QString& language = {});
QString dc_LongCrossHair(const QString& language = {});
QString dc_Isometric(const QString& language = {});
QString dc_Scaling(const QString& language = {});
QString dc_ht_origine(const QString& language = {});
QString dc_Saved_Files(const QString& language = {});
QString dc_Convert(const QString& language = {});
QString dc_converted_files(const QString& language = {});
QString dc_Again(const QString& language = {});
QString dc_Again_Help(const QString& language = {});
QString dc_center_tip(const QString& language = {});
QString dc_2_tips(const QString& language = {});
QString dc_clic_option(const QString& language = {});
QString dc_Method(const QString& language = {});
QString dc_Attributs2(const QString& language = {});
QString dc_ErrorWritingFile(const QString& language = {});
QString dc_AnotherSaveUnderWay(const QString& language = {});

// --- Tool names, the contextual menu, clipboard, offsets and views (95 texts)

QString dc_ancrage(const QString& language = {});
QString dc_Next(const QString& language = {});
QString dc_only_with_a_line(const QString& language = {});
QString dc_Circle_diameter_Tool(const QString& language = {});
QString dc_Circle_radius_Tool(const QString& language = {});
QString dc_circle_3pts_Tool(const QString& language = {});
QString dc_Arctool_3pts(const QString& language = {});
QString dc_Arctool_diameter(const QString& language = {});
QString dc_Arctool_ellipse(const QString& language = {});
QString dc_ADimensiontool(const QString& language = {});
QString dc_With_Chamfer(const QString& language = {});
QString dc_With_Fillet(const QString& language = {});
QString dc_ToolOfCutting(const QString& language = {});
QString dc_ShowHelptag(const QString& language = {});
QString dc_Page(const QString& language = {});
QString dc_load_XRef(const QString& language = {});
QString dc_Lasso(const QString& language = {});
QString dc_Hand(const QString& language = {});
QString dc_Zoom(const QString& language = {});
QString dc_FreeLine(const QString& language = {});
QString dc_ConstrainLine(const QString& language = {});
QString dc_Circle_diameter(const QString& language = {});
QString dc_Circle_radius(const QString& language = {});
QString dc_circle_3pts(const QString& language = {});
QString dc_Arc_m(const QString& language = {});
QString dc_Arc_3pts(const QString& language = {});
QString dc_Arc_diameter(const QString& language = {});
QString dc_Arc_ellipse(const QString& language = {});
QString dc_Pencil(const QString& language = {});
QString dc_SDimension(const QString& language = {});
QString dc_MDimension(const QString& language = {});
QString dc_ADimension(const QString& language = {});
QString dc_CoupeProlonge(const QString& language = {});
QString dc_With_Chamfer_m(const QString& language = {});
QString dc_With_Fillet_m(const QString& language = {});
QString dc_Parallels_m(const QString& language = {});
QString dc_Menu_Outils(const QString& language = {});
QString dc_Outils_dans_Menu(const QString& language = {});
QString dc_At_best_with(const QString& language = {});
QString dc_Del_Layer_WObject(const QString& language = {});
QString dc_ToolRotate(const QString& language = {});
QString dc_TWKD_clipboard(const QString& language = {});
QString dc_DXF_clipboard(const QString& language = {});
QString dc_auto_retractable(const QString& language = {});
QString dc_vectorize(const QString& language = {});
QString dc_load_model_space(const QString& language = {});
QString dc_load_paper_space(const QString& language = {});
QString dc_pallets(const QString& language = {});
QString dc_handles(const QString& language = {});
QString dc_Divisions(const QString& language = {});
QString dc_second_line_also(const QString& language = {});
QString dc_GotoForum(const QString& language = {});
QString dc_Linear(const QString& language = {});
QString dc_Angular(const QString& language = {});
QString dc_zoom_path_width(const QString& language = {});
QString dc_MResize(const QString& language = {});
QString dc_ScaleFrom(const QString& language = {});
QString dc_ScaleTo(const QString& language = {});
QString dc_Select_joined_lines(const QString& language = {});
QString dc_Pagebreak(const QString& language = {});
QString dc_nameOfNewSymbol(const QString& language = {});
QString dc_nameOfNewLibrary(const QString& language = {});
QString dc_create_newLibrary(const QString& language = {});
QString dc_addToSelectedLibrary(const QString& language = {});
QString dc_doyouwant(const QString& language = {});
// The same question when the selected library cannot take them.
QString dc_doyouwantNew(const QString& language = {});
QString dc_objects_copied(const QString& language = {});
QString dc_noObjectCopied(const QString& language = {});
QString dc_MTextSizes(const QString& language = {});
QString dc_new_objects_on_AL(const QString& language = {});
QString dc_Option_Inverse_Y_axe(const QString& language = {});
QString dc_decalage(const QString& language = {});
QString dc_single_offset(const QString& language = {});
QString dc_muliple_offset(const QString& language = {});
QString dc_interactive_offset(const QString& language = {});
QString dc_parallels_mode_static(const QString& language = {});
QString dc_parallels_mode_dynamic(const QString& language = {});
QString dc_Apply_Attributes(const QString& language = {});
QString dc_Above(const QString& language = {});
QString dc_Views(const QString& language = {});
QString dc_View(const QString& language = {});
QString dc_View_add_current(const QString& language = {});
QString dc_View_delete(const QString& language = {});
QString dc_View_Name(const QString& language = {});
QString dc_SendToBack(const QString& language = {});
QString dc_SendtoFront(const QString& language = {});
QString dc_SendForward(const QString& language = {});
QString dc_NumberOfFiles(const QString& language = {});
QString dc_EraseMenu(const QString& language = {});
QString dc_below(const QString& language = {});
QString dc_L2_fixed(const QString& language = {});
QString dc_L3_fixed(const QString& language = {});
QString dc_someCFilesCopied(const QString& language = {});
QString dc_Select(const QString& language = {});
QString dc_Picture(const QString& language = {});
QString dc_OthersidesOfPolygon(const QString& language = {});

// --- Snap names, dimension tools, text case, PDF, composite lines (100 texts)

QString dc_Attir_Point(const QString& language = {});
QString dc_Attir_Center(const QString& language = {});
QString dc_Attir_Middle(const QString& language = {});
QString dc_Attir_Inter(const QString& language = {});
QString dc_Attir_Surface(const QString& language = {});
QString dc_Attir_Align(const QString& language = {});
QString dc_ShowAttractionName(const QString& language = {});
QString dc_onDrawing(const QString& language = {});
QString dc_In(const QString& language = {});
QString dc_In_Cut(const QString& language = {});
QString dc_In_Cut_Option(const QString& language = {});
QString dc_Layer_layout(const QString& language = {});
QString dc_Aucune(const QString& language = {});
QString dc_ConverttoSpline(const QString& language = {});
QString dc_nbSegments(const QString& language = {});
QString dc_Angle1(const QString& language = {});
QString dc_Angle2(const QString& language = {});
QString dc_Space3(const QString& language = {});
QString dc_Space4(const QString& language = {});
QString dc_LastClick(const QString& language = {});
QString dc_Drawing2p(const QString& language = {});
QString dc_rempli(const QString& language = {});
QString dc_ScaleArrows(const QString& language = {});
QString dc_Mesuretool(const QString& language = {});
QString dc_FromNextPoint(const QString& language = {});
QString dc_AttractionNames(const QString& language = {});
QString dc_default_prefs(const QString& language = {});
QString dc_Tarnwickmodel(const QString& language = {});
QString dc_old_version(const QString& language = {});
QString dc_dMoveArrow(const QString& language = {});
QString dc_RDimensiontool(const QString& language = {});
QString dc_DDimensiontool(const QString& language = {});
QString dc_only_with_a_circle(const QString& language = {});
QString dc_set_value_origin(const QString& language = {});
QString dc_point_origin(const QString& language = {});
QString dc_Dimension(const QString& language = {});
QString dc_Construct(const QString& language = {});
QString dc_Mesure(const QString& language = {});
QString dc_DDimension(const QString& language = {});
QString dc_RDimension(const QString& language = {});
QString dc_Closed(const QString& language = {});
QString dc_Closed_Not(const QString& language = {});
QString dc_newVersion(const QString& language = {});
QString dc_ToolScissors(const QString& language = {});
QString dc_not_with_this_kind_of_object(const QString& language = {});
QString dc_Bezier(const QString& language = {});
QString dc_flOptionScissor(const QString& language = {});
QString dc_OptionScissors(const QString& language = {});
QString dc_LineRappel(const QString& language = {});
QString dc_Beziertool(const QString& language = {});
QString dc_AvailableFonts(const QString& language = {});
QString dc_FontsInMenu(const QString& language = {});
QString dc_helpFontDialog(const QString& language = {});
QString dc_FontSelection(const QString& language = {});
QString dc_Uppercase(const QString& language = {});
QString dc_Lowercase(const QString& language = {});
QString dc_Capitalise(const QString& language = {});
QString dc_TextTransform(const QString& language = {});
QString dc_noUndo(const QString& language = {});
QString dc_ReplaceTextTooLong(const QString& language = {});
QString dc_center_vertex(const QString& language = {});
QString dc_center_middleSide(const QString& language = {});
QString dc_fixed_value(const QString& language = {});
QString dc_HVCenter(const QString& language = {});
QString dc_color(const QString& language = {});
QString dc_already_opened(const QString& language = {});
QString dc_open_anyway(const QString& language = {});
QString dc_ungrouptotally(const QString& language = {});
QString dc_ungrouptotallyExp(const QString& language = {});
QString dc_DeleteAll(const QString& language = {});
QString dc_KeepFirst(const QString& language = {});
QString dc_put_onLayer(const QString& language = {});
QString dc_AnnotatePDF(const QString& language = {});
QString dc_These_dim(const QString& language = {});
QString dc_in_1_printer_page(const QString& language = {});
QString dc_with_Mouse(const QString& language = {});
QString dc_help_DSize0(const QString& language = {});
QString dc_help_DSize1(const QString& language = {});
QString dc_help_DSize2(const QString& language = {});
QString dc_drawRectanglePrintArea(const QString& language = {});
QString dc_HighlightObjects(const QString& language = {});
QString dc_TextWStool(const QString& language = {});
QString dc_Textwithspline(const QString& language = {});
QString dc_light(const QString& language = {});
QString dc_dark(const QString& language = {});
QString dc_auto(const QString& language = {});
QString dc_Paths(const QString& language = {});
QString dc_ExportPDF(const QString& language = {});
QString dc_oneTime(const QString& language = {});
QString dc_explainOneTime(const QString& language = {});
QString dc_ExtractPDF(const QString& language = {});
QString dc_pdfImport1(const QString& language = {});
QString dc_pdfimport2(const QString& language = {});
QString dc_ExtractPDfprogress(const QString& language = {});
QString dc_CLAttributes(const QString& language = {});
QString dc_Definition(const QString& language = {});
QString dc_Result(const QString& language = {});
QString dc_With22L(const QString& language = {});
QString dc_ComposedLines(const QString& language = {});
QString dc_Decompose(const QString& language = {});
QString dc_CompLine(const QString& language = {});

// --- Lists of many names, and the editing time (12 texts)

// The last item of a menu that lists only the first of many names; it opens
// the list of all.
QString dc_MoreViews(const QString& language = {});
QString dc_MoreLayers(const QString& language = {});
QString dc_MoreLayouts(const QString& language = {});
// The list of all names: its field's hint, and how many names it shows
// ("%1" the names shown, "%2" all of them).
QString dc_NameFilterHint(const QString& language = {});
QString dc_NamesCount(const QString& language = {});
QString dc_NamesCountOf(const QString& language = {});
// The editing time of a drawing: "%1", "%2" and "%3" stand for its hours,
// minutes and seconds, each given by one of the texts after it ("%1" the
// number, the singular for 1).
QString dc_TimeSpent(const QString& language = {});
QString dc_OneHour(const QString& language = {});
QString dc_Hours(const QString& language = {});
QString dc_OneMinute(const QString& language = {});
QString dc_Minutes(const QString& language = {});
QString dc_OneSecond(const QString& language = {});
QString dc_Seconds(const QString& language = {});

// --- Files that can not be opened, or only in part (4 texts)

// A file named to be opened is not there.
QString dc_FileMissing(const QString& language = {});
// A file that is neither a drawing nor a file that can be imported.
QString dc_FileNotADrawing(const QString& language = {});
// A drawing read only in part; "%1" stands for the number of objects read
// (the second text serves for one object).
QString dc_FileDamaged(const QString& language = {});
QString dc_FileDamagedOne(const QString& language = {});
QString dc_NotADXFFile(const QString& language = {});
QString dc_NothingToExport(const QString& language = {});
QString dc_BinaryDXFFile(const QString& language = {});
// The end of a DXF reading: the objects of hidden layers outside the page
// the file draws, left out ("%1" their count, "%2" to "%5" the box they
// spanned in the file); the layer names cut at the longest line a reading
// keeps ("%1" its bytes, "%2" how many).
QString dc_DXFLeftOutOfPage(const QString& language = {});
QString dc_DXFLayerNamesCut(const QString& language = {});
// A hatch refused before it is laid; "%1" stands for the number of strokes
// it would make.
QString dc_TooManyHatchStrokes(const QString& language = {});
QString dc_TooManyTextureStrokes(const QString& language = {});
// A conversion to lines refused before it starts ("%1" the lines it would
// make), and a hatch or texture whose outlines have too many edges to
// follow ("%1" their edges).
QString dc_TooManyLines(const QString& language = {});
QString dc_TooManyFillEdges(const QString& language = {});
// Duplicate and move refused before it starts: "%1" the objects, or the
// points, its copies would make.
QString dc_TooManyCopies(const QString& language = {});
QString dc_TooManyCopiedPoints(const QString& language = {});
// Memory ran out in a command: it was not done.
QString dc_NotEnoughMemory(const QString& language = {});
// The extraction's end message for one object or one line, beside
// dc_pdfImport1 and dc_pdfimport2.
QString dc_pdfImport1One(const QString& language = {});
QString dc_pdfimport2One(const QString& language = {});

// --- Commands that refuse, or find nothing to do (6 texts)

// A division past its bounds: "%1" the most parts one object takes, or the
// most pieces one division makes.
QString dc_TooManyParts(const QString& language = {});
QString dc_TooManyPieces(const QString& language = {});
// Convert to polygon, a hatch or a texture over lines that meet nowhere.
QString dc_NoPolygonMade(const QString& language = {});
QString dc_NothingToFill(const QString& language = {});
// Cut lines with object with no line to cut.
QString dc_NoLineToCut(const QString& language = {});
// A measure that would write more texts than a drawing takes: "%1" how
// many.
QString dc_TooManyTexts(const QString& language = {});

// --- Settings files that are damaged, and model files left out (16 texts)

// The preferences file's damage, "%1" standing for one of the reasons below
// (each "%1" in them for a line's number), then what is kept.
QString dc_PrefsDamaged(const QString& language = {});
QString dc_PrefsEmpty(const QString& language = {});
QString dc_PrefsBadHeader(const QString& language = {});
QString dc_PrefsCut(const QString& language = {});
QString dc_PrefsNotANumber(const QString& language = {});
QString dc_PrefsNul(const QString& language = {});
QString dc_PrefsLonger(const QString& language = {});
QString dc_PrefsSomeKept(const QString& language = {});
QString dc_PrefsNoneKept(const QString& language = {});
// The recent-files list's damage, "%1" standing for one of the reasons.
QString dc_RecentDamaged(const QString& language = {});
QString dc_RecentBadCount(const QString& language = {});
QString dc_RecentWrongLines(const QString& language = {});
QString dc_RecentNul(const QString& language = {});
// After the reason a recent-files list could not be written.
QString dc_RecentNotKept(const QString& language = {});
// A composed-line model file that holds no model the program can read.
QString dc_ModelUnreadable(const QString& language = {});
// Model files numbered past the library's places: "%1" their count, "%2"
// the places, "%3" and "%4" the lowest and highest numbers; for one file,
// "%1" the places and "%2" its number.
QString dc_ModelsBeyondPlaces(const QString& language = {});
QString dc_ModelBeyondPlaces(const QString& language = {});

}  // namespace Translation
