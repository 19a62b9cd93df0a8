# Fails when a file under SRC_DIR includes a file of a higher layer.
# Run as: cmake -DSRC_DIR=<src> -P CheckIncludes.cmake
#
# The folders of src/ are layers; a file may include its own layer and the
# ones below it, never one above. "folder/File.h" names the folder; a bare
# "File.h" is the including file's own folder.

cmake_minimum_required(VERSION 3.25)

if(NOT SRC_DIR)
  message(FATAL_ERROR "CheckIncludes: SRC_DIR is not set")
endif()

# Layer of each folder, from the bottom.
set(LAYER_platform 0)
set(LAYER_pdfprint 0)
set(LAYER_core 1)
set(LAYER_geometry 2)
set(LAYER_objects 2)
set(LAYER_document 3)
set(LAYER_fileformat 4)
set(LAYER_tools 4)
set(LAYER_dxf 4)
set(LAYER_import 4)
set(LAYER_scripts 4)
set(LAYER_ui 5)
set(LAYER_palettes 5)
set(LAYER_dialogs 5)
set(LAYER_app 6)

# Upward includes not yet removed, as "including/File -> included/File.h".
set(ALLOWED
  "core/Data_Cote.h -> objects/TArrow.h"
  "core/Data_Cote.h -> objects/TPointille.h"
  "core/FactoryDefaults_ComposedLines.cpp -> objects/Objet_ComposedLine.h"
  "core/FactoryDefaults_ComposedLines.cpp -> objects/Objet_Oval.h"
  "core/FactoryDefaults_ComposedLines.cpp -> objects/Objet_Polygon.h"
  "core/FactoryDefaults_ComposedLines.cpp -> objects/Objet_Rect.h"
  "core/FactoryDefaults_ComposedLines.cpp -> objects/Objet_String.h"
  "core/Module1.h -> objects/TArrow.h"
  "core/Module1.h -> objects/THachure.h"
  "core/Module1.h -> objects/TPointille.h"
  "core/Module1.h -> ui/Module1_Colors.h"
  "core/PrefsHost.cpp -> app/MenuDescription.h"
  "core/PrefsHost.cpp -> ui/Module1_WindowPlacement.h"
  "document/Layout.cpp -> fileformat/DocumentReader.h"
  "document/Menu_View_Stored.h -> ui/MenuItems.h"
  "document/WDessin.cpp -> app/MenuDescription.h"
  "document/WDessin.cpp -> palettes/Edit_Palette.h"
  "document/WDessin.cpp -> ui/MenuItems.h"
  "document/WDessin.h -> dialogs/SelectionCriteria.h"
  "document/WDessin.h -> ui/RulerCanvas.h"
  "document/WDessinWindow.cpp -> app/MenuDescription.h"
  "document/WDessinWindow.cpp -> palettes/Pallet_Library.h"
  "document/WDessinWindow.cpp -> ui/MenuItems.h"
  "document/WDessin_Activation.cpp -> app/MenuDescription.h"
  "document/WDessin_Activation.cpp -> palettes/DialogLayers.h"
  "document/WDessin_Activation.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Activation.cpp -> ui/MenuItems.h"
  "document/WDessin_Activation.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Attributes.cpp -> palettes/Attribut_Palette.h"
  "document/WDessin_Attributes.cpp -> ui/Module1_Colors.h"
  "document/WDessin_Attributes.cpp -> ui/StyledText.h"
  "document/WDessin_Canvas_Pointer.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Canvas_Press.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Canvas_Press.cpp -> ui/Module1_WindowPlacement.h"
  "document/WDessin_Canvas_Readout.cpp -> app/MenuDescription.h"
  "document/WDessin_Canvas_Readout.cpp -> palettes/WMousePosition.h"
  "document/WDessin_Canvas_Shift.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Closing.cpp -> app/MenuDescription.h"
  "document/WDessin_Closing.cpp -> app/Module1_Documents.h"
  "document/WDessin_Closing.cpp -> app/Tarnwick.h"
  "document/WDessin_Closing.cpp -> palettes/DialogLayers.h"
  "document/WDessin_Closing.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_Closing.cpp -> ui/MenuItems.h"
  "document/WDessin_Closing.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Drag_Objet.cpp -> app/MenuDescription.h"
  "document/WDessin_DrawingSize.cpp -> dialogs/DDrawingSize.h"
  "document/WDessin_Edit_Clear.cpp -> app/MenuDescription.h"
  "document/WDessin_Edit_Clear.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_Clipboard.cpp -> app/MenuDescription.h"
  "document/WDessin_Edit_Clipboard.cpp -> fileformat/Module1_Duplicate.h"
  "document/WDessin_Edit_Clipboard.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_Clipboard.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Edit_Drop.cpp -> app/MenuDescription.h"
  "document/WDessin_Edit_Drop.cpp -> fileformat/Module1_Duplicate.h"
  "document/WDessin_Edit_Drop.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_Drop.cpp -> palettes/Pallet_Library.h"
  "document/WDessin_Edit_Drop.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Edit_Duplicate.cpp -> fileformat/Module1_Duplicate.h"
  "document/WDessin_Edit_Duplicate.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Edit_EditPalette.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_Layer.cpp -> app/MenuDescription.h"
  "document/WDessin_Edit_Move.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Edit_Order.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_Order.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Edit_Palettes.cpp -> app/MenuDescription.h"
  "document/WDessin_Edit_Palettes.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_Palettes.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_Edit_PastePlaced.cpp -> app/MenuDescription.h"
  "document/WDessin_Edit_PastePlaced.cpp -> dialogs/PasteOptions.h"
  "document/WDessin_Edit_PastePlaced.cpp -> fileformat/Module1_Duplicate.h"
  "document/WDessin_Edit_PastePlaced.cpp -> palettes/DialogLayers.h"
  "document/WDessin_Edit_PastePlaced.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Edit_PastePlaced.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Factory.cpp -> palettes/Attribut_Palette.h"
  "document/WDessin_Factory.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_Layers.cpp -> palettes/DialogLayers.h"
  "document/WDessin_Layers.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Layers.cpp -> palettes/LittleDialogLayers.h"
  "document/WDessin_Layers.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_List.cpp -> fileformat/Module1_Duplicate.h"
  "document/WDessin_Menus.cpp -> app/MenuDescription.h"
  "document/WDessin_Menus.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_Paint.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_Paint.cpp -> ui/Module1_InterfaceHelpers.h"
  "document/WDessin_Paint.cpp -> ui/Module1_WindowPlacement.h"
  "document/WDessin_Paint_Grid.cpp -> ui/Module1_Colors.h"
  "document/WDessin_Paint_Overlay.cpp -> ui/Module1_Colors.h"
  "document/WDessin_Paint_Picture.cpp -> ui/Module1_InterfaceHelpers.h"
  "document/WDessin_Paint_Preview.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_Paint_Preview.cpp -> ui/Module1_WindowPlacement.h"
  "document/WDessin_Pending.cpp -> app/MenuDescription.h"
  "document/WDessin_Pending.cpp -> palettes/Attribut_Palette.h"
  "document/WDessin_Pending.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Release.cpp -> app/MenuDescription.h"
  "document/WDessin_Release.cpp -> palettes/Attribut_Palette.h"
  "document/WDessin_Release.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Release.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Release.cpp -> ui/Module1_WindowPlacement.h"
  "document/WDessin_Rulers.cpp -> app/MenuDescription.h"
  "document/WDessin_Rulers.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Scroll.cpp -> ui/Module1_WindowPlacement.h"
  "document/WDessin_Select_All.cpp -> app/MenuDescription.h"
  "document/WDessin_Select_All.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Select_All.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Select_ByCriteria.cpp -> app/AppDialogs.h"
  "document/WDessin_Select_ByCriteria.cpp -> app/MenuDescription.h"
  "document/WDessin_Select_ByCriteria.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Select_Joined.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Select_Lasso.cpp -> app/MenuDescription.h"
  "document/WDessin_Select_Lasso.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Select_Lasso.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Select_Rect.cpp -> app/MenuDescription.h"
  "document/WDessin_Select_Rect.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Selection.cpp -> app/MenuDescription.h"
  "document/WDessin_Selection.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_Selection.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Snap_Ancrage.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_Snap_Objet.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_StatusBar.cpp -> app/MenuDescription.h"
  "document/WDessin_StatusBar.cpp -> ui/Module1_ToolDrawing.h"
  "document/WDessin_StatusBar.cpp -> ui/TextMetrics.h"
  "document/WDessin_ToolPress.cpp -> app/MenuDescription.h"
  "document/WDessin_ToolPress.cpp -> palettes/Attribut_Palette.h"
  "document/WDessin_ToolPress.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_ToolPress.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_ToolPress.cpp -> ui/Module1_WindowPlacement.h"
  "document/WDessin_ToolPress_Pending.cpp -> palettes/Tools_Palette.h"
  "document/WDessin_ToolSupport.h -> palettes/Tools_Palette.h"
  "document/WDessin_Undo.cpp -> app/MenuDescription.h"
  "document/WDessin_View.cpp -> app/MenuDescription.h"
  "document/WDessin_View.cpp -> palettes/DialogLayers.h"
  "document/WDessin_View.cpp -> palettes/Edit_Palette.h"
  "document/WDessin_View.cpp -> palettes/WMousePosition.h"
  "document/WDessin_View.cpp -> ui/Module1_Cursors.h"
  "document/WDessin_ViewSupport.h -> ui/Module1_Cursors.h"
  "document/WDessin_Views.cpp -> app/MenuDescription.h"
  "document/WDessin_Zoom.cpp -> dialogs/DialogFontSize.h"
  "fileformat/Module1_Records.cpp -> ui/Module1_Colors.h"
  "fileformat/WDessin_Open.cpp -> app/MenuDescription.h"
  "fileformat/WDessin_Open.cpp -> dialogs/DialogRead.h"
  "fileformat/WDessin_Open.cpp -> ui/Module1_WindowPlacement.h"
  "fileformat/WDessin_ReadPicture.cpp -> app/FileTypes.h"
  "fileformat/WDessin_Save.cpp -> app/FileTypes.h"
  "fileformat/WDessin_Save.cpp -> app/MenuDescription.h"
  "fileformat/WDessin_Save.cpp -> app/Module1_SavedFilesLog.h"
  "fileformat/WDessin_Save.cpp -> ui/MenuItems.h"
  "fileformat/WDessin_Save.cpp -> ui/Module1_Colors.h"
  "fileformat/WDessin_Save.cpp -> ui/Module1_Cursors.h"
  "geometry/Geometrie_Primitives.cpp -> document/WDessin.h"
  "geometry/Geometrie_SnapDispatch.cpp -> document/WDessin.h"
  "objects/EditPaletteValues.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_4Poignees_EditPalette.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_4Poignees_EditPalette.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_4Poignees_FillStrokes.cpp -> tools/Fill_Oval.h"
  "objects/Objet_4Poignees_FillStrokes.cpp -> tools/Fill_Rect.h"
  "objects/Objet_4Poignees_FillStrokes.cpp -> tools/Fill_RectClip.h"
  "objects/Objet_4Poignees_Handles.cpp -> ui/Module1_ToolDrawing.h"
  "objects/Objet_Arc_Draw.cpp -> tools/Fill_Arc.h"
  "objects/Objet_Arc_Draw.cpp -> ui/Module1_ToolDrawing.h"
  "objects/Objet_Arc_Handles.cpp -> document/WDessin.h"
  "objects/Objet_Arc_Handles.cpp -> palettes/Tools_Palette.h"
  "objects/Objet_Arc_Palettes.cpp -> document/WDessin.h"
  "objects/Objet_Arc_Palettes.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_Arc_Palettes.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_BasePolygon.cpp -> document/WDessin.h"
  "objects/Objet_BasePolygon.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_BasePolygon_Draw.cpp -> tools/Fill_Polygon.h"
  "objects/Objet_BasePolygon_Draw.cpp -> tools/Fill_Rect.h"
  "objects/Objet_BasePolygon_Handles.cpp -> document/WDessin.h"
  "objects/Objet_BasePolygon_Handles.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_BasePolygon_Handles.cpp -> palettes/Tools_Palette.h"
  "objects/Objet_BasePolygon_Handles.cpp -> ui/Module1_ToolDrawing.h"
  "objects/Objet_BasePolygon_Palette.cpp -> document/WDessin.h"
  "objects/Objet_BasePolygon_Palette.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Bezier.cpp -> document/WDessin.h"
  "objects/Objet_Bezier.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Bezier_Handles.cpp -> document/WDessin.h"
  "objects/Objet_Bezier_Handles.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Bezier_Handles.cpp -> ui/Module1_ToolDrawing.h"
  "objects/Objet_Bezier_Palette.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_ComposedLine.cpp -> fileformat/Module1_Duplicate.h"
  "objects/Objet_Dessin.cpp -> document/WDessin.h"
  "objects/Objet_Dessin_Draw.cpp -> ui/Module1_Colors.h"
  "objects/Objet_Dessin_Highlight.cpp -> ui/Module1_Colors.h"
  "objects/Objet_Dessin_Palettes.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_Dessin_Undo.cpp -> document/Undo_Data.h"
  "objects/Objet_Line_Drawing.cpp -> ui/Module1_Colors.h"
  "objects/Objet_Line_Drawing.cpp -> ui/Module1_ToolDrawing.h"
  "objects/Objet_Line_EditPalette.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_Line_EditPalette.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Oval.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Picture.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_RRect.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Rect.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Rect_Drawing.cpp -> ui/Module1_Colors.h"
  "objects/Objet_String.cpp -> fileformat/RTFData.h"
  "objects/Objet_String.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_String_Draw.cpp -> ui/StyledText.h"
  "objects/Objet_String_Draw.cpp -> ui/TextMetrics.h"
  "objects/Objet_String_EditPalette.cpp -> document/WDessin.h"
  "objects/Objet_String_EditPalette.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_String_Layout.cpp -> document/WDessin.h"
  "objects/Objet_String_Layout.cpp -> ui/StyledText.h"
  "objects/Objet_String_Layout.cpp -> ui/TextMetrics.h"
  "objects/Objet_Texture.cpp -> palettes/Attribut_Palette.h"
  "objects/Objet_Texture.cpp -> palettes/Edit_Palette.h"
  "objects/Objet_Texture_Draw.cpp -> ui/Module1_Colors.h"
  "objects/Objet_Texture_Draw.cpp -> ui/Module1_ToolDrawing.h"
  "objects/OwnDrawing.cpp -> document/WDessin.h"
  "objects/OwnDrawing.cpp -> palettes/Tools_Palette.h"
  "objects/TArrow_Undo.cpp -> document/Undo_Data.h"
  "objects/TPointille.cpp -> document/Undo_Data.h"
  "palettes/DialogLayers.cpp -> app/MenuDescription.h"
  "palettes/LittleDialogLayers.cpp -> app/MenuDescription.h"
  "palettes/Tools_Palette.cpp -> app/MenuDescription.h"
  "palettes/Tools_Palette_Select.cpp -> app/MenuDescription.h"
  "platform/GuardedApplication.cpp -> app/Error_Crash.h"
  "platform/RuntimeFailure.cpp -> app/Error_Crash.h"
  "tools/ToolFinish.cpp -> palettes/Attribut_Palette.h"
  "tools/ToolFinish.cpp -> palettes/Edit_Palette.h"
  "tools/WDessin_ToolArc.cpp -> palettes/Attribut_Palette.h"
  "tools/WDessin_ToolArc.cpp -> ui/Module1_WindowPlacement.h"
  "tools/WDessin_ToolBezier.cpp -> app/MenuDescription.h"
  "tools/WDessin_ToolBezier.cpp -> palettes/Edit_Palette.h"
  "tools/WDessin_ToolFreeLine.cpp -> ui/Module1_WindowPlacement.h"
  "tools/WDessin_ToolPolygone.cpp -> palettes/Attribut_Palette.h"
  "tools/WDessin_ToolPolygone.cpp -> palettes/Edit_Palette.h"
  "tools/WDessin_ToolSpline.cpp -> palettes/Attribut_Palette.h"
  "tools/WDessin_ToolTextWithLine.cpp -> palettes/Attribut_Palette.h"
  "tools/WDessin_ToolTextWithLine.cpp -> palettes/Edit_Palette.h"
  "ui/Module1_Cursors.cpp -> app/Error_Crash.h"
)

file(GLOB_RECURSE sources RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
list(SORT sources)
set(failures 0)
set(seen_allowed "")
foreach(rel IN LISTS sources)
  string(REGEX MATCH "^[^/]+" from_dir "${rel}")
  if(rel STREQUAL from_dir)
    continue()  # a file at src/'s root (the precompiled header) has no layer
  endif()
  if(NOT DEFINED LAYER_${from_dir})
    message(SEND_ERROR "CheckIncludes: src/${from_dir}/ has no layer; give it one in ${CMAKE_CURRENT_LIST_FILE}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  file(STRINGS "${SRC_DIR}/${rel}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
    if(inc MATCHES "/")
      string(REGEX MATCH "^[^/]+" to_dir "${inc}")
      set(target "${inc}")
    else()
      set(to_dir "${from_dir}")
      set(target "${from_dir}/${inc}")
    endif()
    if(NOT DEFINED LAYER_${to_dir})
      continue()  # not a folder of src/ (a system or generated path)
    endif()
    if(LAYER_${to_dir} GREATER LAYER_${from_dir})
      set(pair "${rel} -> ${target}")
      if(pair IN_LIST ALLOWED)
        list(APPEND seen_allowed "${pair}")
        continue()
      endif()
      message(SEND_ERROR
        "upward include: src/${rel} (${from_dir}/, layer ${LAYER_${from_dir}}) includes "
        "${target} (${to_dir}/, layer ${LAYER_${to_dir}})")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

# An exception that no longer happens is dropped from the list, so the list
# only ever shrinks.
foreach(pair IN LISTS ALLOWED)
  if(NOT pair IN_LIST seen_allowed)
    message(SEND_ERROR "CheckIncludes: allowed include no longer present, remove it from the list: ${pair}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH ALLOWED allowed_count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) run upward or are listed needlessly")
endif()
message(STATUS "Includes run downward (${allowed_count} listed exceptions)")
