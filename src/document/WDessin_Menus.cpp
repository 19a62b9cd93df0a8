// The window's menu handlers: the binding table from item names to
// handlers, and the handlers that forward to the window's commands.
#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/ToolId.h"
#include "core/Tools_Palette.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"

void WDessin::AddMenuHandlers() {
  MenuHandlers = {
      {"ActionConverttolines", [this] { return _ActionConverttolines_Action(); }},
      {"FileSave", [this] { return _FileSave_Action(); }},
      {"SaveasTarnwickfile", [this] { return _SaveasTarnwickfile_Action(); }},
      {"SaveasTarnwickmodel", [this] { return _SaveasTarnwickmodel_Action(); }},
      {"ActionConverttopolygon", [this] { return _ActionConverttopolygon_Action(); }},
      {"ActionConverttoSpline", [this] { return _ActionConverttoSpline_Action(); }},
      {"ActionCutlineswithlines", [this] { return _ActionCutlineswithlines_Action(); }},
      {"ActionCutlinesWRO", [this] { return _ActionCutlinesWRO_Action(); }},
      {"ActionDivise", [this] { return _ActionDivise_Action(); }},
      {"ActionDuplicate", [this] { return _ActionDuplicate_Action(); }},
      {"ActionFusionner", [this] { return _ActionFusionner_Action(); }},
      {"ActionGroup", [this] { return _ActionGroup_Action(); }},
      {"ActionHachures", [this] { return _ActionHachures_Action(); }},
      {"ActionLengthArea", [this] { return _ActionLengthArea_Action(); }},
      {"ActionMirrorhorizontal", [this] { return _ActionMirrorhorizontal_Action(); }},
      {"ActionMirrorvertical", [this] { return _ActionMirrorvertical_Action(); }},
      {"ActionMoveandDuplicate", [this] { return _ActionMoveandDuplicate_Action(); }},
      {"ActionParallels", [this] { return _ActionParallels_Action(); }},
      {"ActionRotate", [this] { return _ActionRotate_Action(); }},
      {"ActionScale", [this] { return _ActionScale_Action(); }},
      {"ActionSelectjoinedlines", [this] { return _ActionSelectjoinedlines_Action(); }},
      {"ActionSendBackward", [this] { return _ActionSendBackward_Action(); }},
      {"ActionSendForward", [this] { return _ActionSendForward_Action(); }},
      {"ActionSendToBack", [this] { return _ActionSendToBack_Action(); }},
      {"ActionSendToFront", [this] { return _ActionSendToFront_Action(); }},
      {"ActionSymetrie", [this] { return _ActionSymetrie_Action(); }},
      {"ActionTextures", [this] { return _ActionTextures_Action(); }},
      {"MTextFind", [this] { return _MTextFind_Action(); }},
      {"ActionUnGroup", [this] { return _ActionUnGroup_Action(); }},
      {"Action_Apply_Attributes", [this] { return _Action_Apply_Attributes_Action(); }},
      {"Action_Lock", [this] { return _Action_Lock_Action(); }},
      {"Action_UnLock", [this] { return _Action_UnLock_Action(); }},
      {"AlignBottom", [this] { return _AlignBottom_Action(); }},
      {"AlignHcenter", [this] { return _AlignHcenter_Action(); }},
      {"AlignLeft", [this] { return _AlignLeft_Action(); }},
      {"AlignRight", [this] { return _AlignRight_Action(); }},
      {"AlignTop", [this] { return _AlignTop_Action(); }},
      {"AlignVcenter", [this] { return _AlignVcenter_Action(); }},
      {"DistributeBottom", [this] { return _DistributeBottom_Action(); }},
      {"DistributeHcenter", [this] { return _DistributeHcenter_Action(); }},
      {"DistributeLeft", [this] { return _DistributeLeft_Action(); }},
      {"DistributeRight", [this] { return _DistributeRight_Action(); }},
      {"DistributeTop", [this] { return _DistributeTop_Action(); }},
      {"DistributeVcenter", [this] { return _DistributeVcenter_Action(); }},
      {"EditDrawingsize", [this] { return _EditDrawingsize_Action(); }},
      {"EditParallels", [this] { return _EditParallels_Action(); }},
      {"EditSelectAll", [this] { return _EditSelectAll_Action(); }},
      {"EditPasteSpecial", [this] { return _EditPasteSpecial_Action(); }},
      {"AlignHVCenter", [this] { return _AlignHVCenter_Action(); }},
      {"ActionDecomposeCL", [this] { return _actionDecomposeCL_Action(); }},
      {"WindowsInfo", [this] { return _WindowsInfo_Action(); }},
      {"FileClose", [this] { return _FileClose_Action(); }},
      {"SaveasOther", [this] { return _SaveasOther_Action(); }},
      {"SaveasDXFfile", [this] { return _SaveasDXFfile_Action(); }},
      {"SaveasDWGfile", [this] { return _SaveasDWGfile_Action(); }},
      {"FileImportPicture", [this] { return _FileImportPicture_Action(); }},
      {"FileFimp", [this] { return _FileFimp_Action(); }},
      {"FileImp", [this] { return _FileImp_Action(); }},
      {"FileExportPDF", [this] { return _FileExportPDF_Action(); }},
      {"TransformUppercase", [this] { return _TransformUppercase_Action(); }},
      {"TransformLowercase", [this] { return _TransformLowercase_Action(); }},
      {"TransformCapitalise", [this] { return _TransformCapitalise_Action(); }},
  };
  AddToolsMenuHandlers();
  AddViewMenuHandlers();
  AddEditMenuHandlers();
}

bool WDessin::HandleMenuItem(const QString& name) {
  // An item whose command is not built yet reports that nothing was done.
  if (!DocumentHost::instance().IsMenuBuilt(name)) return false;
  auto it = MenuHandlers.find(name);
  if (it == MenuHandlers.end() || !it->second) return false;
  // The half-built shape is the last object and the selection: a command
  // that changes either waits until Escape or the last click ends it.
  // Undo and redo refuse by themselves, with their own beep.
  if (name != "EditUndo" && name != "EditRedo" && WaitsForConstruction(name) &&
      RefusedWhileBuilding())
    return false;
  // Each handler reports its own failures; this is the last net.
  return Guarded("WDessin:HandleMenuItem", true, [&] { return it->second(); });
}

bool WDessin::_ActionConverttolines_Action() {
  DoConverttoLines();
  return true;
}

bool WDessin::_ActionConverttopolygon_Action() {
  DoConverttoPolygon(true, true);
  return true;
}

bool WDessin::_ActionConverttoSpline_Action() {
  DoConverttoSpline(true);
  return true;
}

bool WDessin::_ActionCutlineswithlines_Action() {
  DoCutLineswithLines();
  return true;
}

bool WDessin::_ActionCutlinesWRO_Action() {
  DoCutLineswithRO();
  return true;
}

bool WDessin::_ActionDivise_Action() {
  DoDivide();
  return true;
}

bool WDessin::_ActionDuplicate_Action() {
  Liste_Duplique(true);
  return true;
}

bool WDessin::_ActionFusionner_Action() {
  Fusionne_Selection();
  return true;
}

bool WDessin::_ActionGroup_Action() {
  Group_Selection();
  return true;
}

bool WDessin::_ActionHachures_Action() {
  DoHachure();
  return true;
}

bool WDessin::_ActionLengthArea_Action() {
  DoLengthArea();
  return true;
}

bool WDessin::_ActionMirrorhorizontal_Action() {
  DoMirrorH();
  return true;
}

bool WDessin::_ActionMirrorvertical_Action() {
  DoMirrorV();
  return true;
}

bool WDessin::_ActionMoveandDuplicate_Action() {
  DoMove();
  return true;
}

bool WDessin::_ActionParallels_Action() {
  DialParallele(true);
  return true;
}

bool WDessin::_ActionRotate_Action() {
  DialRotate();
  return true;
}

bool WDessin::_ActionScale_Action() {
  DialScale();
  return true;
}

bool WDessin::_ActionSelectjoinedlines_Action() {
  DoSelect_Joined_Lines();
  return true;
}

bool WDessin::_ActionSendBackward_Action() {
  DoSendBackward();
  return true;
}

bool WDessin::_ActionSendForward_Action() {
  DoSendForward();
  return true;
}

bool WDessin::_ActionSendToBack_Action() {
  DoSendToBack();
  return true;
}

bool WDessin::_ActionSendToFront_Action() {
  DoSendToFront();
  return true;
}

// The symmetry axis: the next press, drag and release draw the axis and
// mirror the selection about it; the selection stays as it is.
bool WDessin::_ActionSymetrie_Action() {
  if (!Module1::mTools_Palette) throw NilObjectException();
  Module1::mTools_Palette->Tool_Selected = Tool::SymmetryAxis;
  Module1::IDCursor = Cursor::Target;
  return true;
}

bool WDessin::_ActionTextures_Action() {
  Dialog_Textures();
  return true;
}

bool WDessin::_ActionUnGroup_Action() {
  UnGroup_Selection();
  return true;
}

bool WDessin::_Action_Apply_Attributes_Action() {
  Apply_Attributes();
  return true;
}

bool WDessin::_Action_Lock_Action() {
  Lock_Selection();
  return true;
}

bool WDessin::_Action_UnLock_Action() {
  UnLock_Selection();
  return true;
}

bool WDessin::_AlignBottom_Action() {
  DoAlign(6);
  return true;
}

bool WDessin::_AlignHcenter_Action() {
  DoAlign(2);
  return true;
}

bool WDessin::_AlignLeft_Action() {
  DoAlign(1);
  return true;
}

bool WDessin::_AlignRight_Action() {
  DoAlign(3);
  return true;
}

bool WDessin::_AlignTop_Action() {
  DoAlign(4);
  return true;
}

bool WDessin::_AlignVcenter_Action() {
  DoAlign(5);
  return true;
}

bool WDessin::_DistributeBottom_Action() {
  DoDistribute(6);
  return true;
}

bool WDessin::_DistributeHcenter_Action() {
  DoDistribute(2);
  return true;
}

bool WDessin::_DistributeLeft_Action() {
  DoDistribute(1);
  return true;
}

bool WDessin::_DistributeRight_Action() {
  DoDistribute(3);
  return true;
}

bool WDessin::_DistributeTop_Action() {
  DoDistribute(4);
  return true;
}

bool WDessin::_DistributeVcenter_Action() {
  DoDistribute(5);
  return true;
}

bool WDessin::_EditDrawingsize_Action() {
  DoEditDrawingSize();
  return true;
}

bool WDessin::_EditParallels_Action() {
  DialParallele(false);
  return true;
}

bool WDessin::_AlignHVCenter_Action() {
  DoAlign(7);
  return true;
}

bool WDessin::_actionDecomposeCL_Action() {
  DoDecomposeCL();
  return true;
}

// File > Close: the window closes as its close box closes it, asking about
// unsaved work first.
bool WDessin::_FileClose_Action() {
  view_->CloseAsCloseBox();
  return true;
}
