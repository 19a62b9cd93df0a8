// The menu rows of the tool and editing commands, one each: item name,
// caption, shortcut, enabling and the routine of tools/ it runs.
#include "tools/ToolCommands.h"

#include "core/Translation.h"
#include "document/DrawingCommands.h"
#include "document/ToolLinks.h"
#include "document/WDessin.h"
#include "tools/Conversion.h"
#include "tools/Cutting.h"
#include "tools/Division.h"
#include "tools/Hatches.h"
#include "tools/LengthArea.h"
#include "tools/Transforms.h"

namespace ToolCommands {

// The whole table goes to DrawingCommands::Register in a single list, and the link is set after
// it. Rows are told apart by item name, not by caption: AlignLeft and DistributeLeft both show
// dc_Left, and the other five sides and centres share their captions the same way. A routine that
// needs the document alone is passed by its address. One that takes further arguments is wrapped
// in a lambda that fixes them, as DoConverttoPolygon gets true, true.
void Register() {
  using namespace Commands;
  using namespace Translation;
  using DrawingCommands::Cmd;
  using DrawingCommands::Do;
  // The number handed to DoAlign and DoDistribute is all that tells these rows' actions apart: 1
  // left, 2 horizontal centre, 3 right, 4 top, 5 vertical centre, 6 bottom. AlignTop and
  // DistributeTop thus both pass 4, and a new row must keep to the same numbering. 7, both centres
  // together, is passed to DoAlign only, and its row is enabled through IdleAutomatic(On) where
  // the other six use Idle(Several).
  DrawingCommands::Register({
      // Transforms
      Cmd("ActionMirrorhorizontal", dc_Mirrorh, "Cmd+Shift+H", Idle(Selection),
          Do(&Transforms::DoMirrorH)),
      Cmd("ActionMirrorvertical", dc_Mirrorv, "Cmd+Shift+V", Idle(Selection),
          Do(&Transforms::DoMirrorV)),
      Cmd("ActionRotate", dc_MRotate, "Cmd+R", Idle(Selection), Do(&Transforms::DialRotate)),
      Cmd("ActionScale", dc_MResize, "Cmd+Option+E", Idle(Selection), Do(&Transforms::DialScale)),
      Cmd("ActionLengthArea", dc_LengthArea, "", Idle(Selection), Do(&Dimension::DoLengthArea)),
      // Fills
      Cmd("ActionHachures", dc_MHatch, "Cmd+Control+H", Idle(Selection), Do(&Hatches::DoHachure)),
      Cmd("ActionTextures", dc_MTextures, "Cmd+Control+T", Idle(Selection),
          Do(&Hatches::Dialog_Textures)),
      // Cutting, dividing, converting
      // The shape alone trims the lines of the visible layers.
      Cmd("ActionCutlinesWRO", dc_CutLWO, "", Idle(Selection), Do(&Cutting::DoCutLineswithRO)),
      Cmd("ActionCutlineswithlines", dc_CutLWL, "Cmd+Control+X", Idle(Several),
          Do(&Cutting::DoCutLineswithLines)),
      Cmd("ActionDivise", dc_diviser, "Control+D", Idle(Selection), Do(&Division::DoDivide)),
      Cmd("ActionConverttolines", dc_Converttolines, "Cmd+Option+L", Idle(Selection),
          Do(&Conversion::DoConverttoLines)),
      Cmd("ActionConverttopolygon", dc_Converttopolygon, "Cmd+Option+P", Idle(Selection),
          Do([](WDessin& d) { Conversion::DoConverttoPolygon(d, true, true); })),
      Cmd("ActionConverttoSpline", dc_ConverttoSpline, "Cmd+Option+S", Idle(Selection, On),
          Do([](WDessin& d) { Conversion::DoConverttoSpline(d, true); })),
      // Align and Distribute
      Cmd("AlignLeft", dc_Left, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoAlign(d, 1); })),
      Cmd("AlignHcenter", dc_Hcenter, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoAlign(d, 2); })),
      Cmd("AlignRight", dc_Right, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoAlign(d, 3); })),
      Cmd("AlignTop", dc_Top, "", Idle(Several), Do([](WDessin& d) { Transforms::DoAlign(d, 4); })),
      Cmd("AlignVcenter", dc_Vcenter, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoAlign(d, 5); })),
      Cmd("AlignBottom", dc_Bottom, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoAlign(d, 6); })),
      Cmd("AlignHVCenter", dc_HVCenter, "", IdleAutomatic(On),
          Do([](WDessin& d) { Transforms::DoAlign(d, 7); })),
      Cmd("DistributeLeft", dc_Left, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoDistribute(d, 1); })),
      Cmd("DistributeHcenter", dc_Hcenter, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoDistribute(d, 2); })),
      Cmd("DistributeRight", dc_Right, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoDistribute(d, 3); })),
      Cmd("DistributeTop", dc_Top, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoDistribute(d, 4); })),
      Cmd("DistributeVcenter", dc_Vcenter, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoDistribute(d, 5); })),
      Cmd("DistributeBottom", dc_Bottom, "", Idle(Several),
          Do([](WDessin& d) { Transforms::DoDistribute(d, 6); })),
  });
  // This routine has no row in the table above. It is reached through a function pointer in
  // ToolLinks::links, so a caller must not count on that link before Register has run.
  ToolLinks::links.rotatePaysagePortrait = &Transforms::DoRotatePaysagePortrait;
}

}  // namespace ToolCommands
