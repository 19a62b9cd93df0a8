// The options dialog of the current tool, opened by the palette's timer once
// the event that asked for it is over.
#include <cmath>
#include <memory>
#include <optional>

#include "core/CursorId.h"
#include "core/Module1.h"
#include "core/RegularPolygonOptions.h"
#include "core/ToolId.h"
#include "core/ToolRecord.h"
#include "core/Tools_Palette.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// A regular polygon needs 3 sides at least; far more than 1000 only makes
// the drawing crawl, and a typed "1e9" would ask for more points than memory
// holds.
constexpr std::int64_t MinSides = 3;
constexpr std::int64_t MaxSides = 1000;

void Regular_Polygon_Options(WDessin& front) {
  // The modal run lets the user close the drawing or bring another to the
  // front; the answer belongs to the drawing it was asked for, or nowhere.
  const std::weak_ptr<WDessin> asked = front.weak_from_this();
  const Tools_Palette_Calls::RegularPolygonAnswer a =
      Tools_Palette_Calls::instance().DialogRegularPolygon();
  if (!a.fl_isOK || asked.expired() || Module1::Activ_FDessin != &front) return;
  RegularPolygonOptions& options = front.file.regularPolygon;
  // A count that could be meant otherwise ("1,000") keeps the stored one.
  const std::optional<double> sides = Numbers::ValTyped(a.EditField1);
  if (sides)
    options.regPoly_nbSides = Numbers::ToInt64(*sides);
  else
    Services::instance().Beep();
  options.regPoly_XType = a.lXType;
  const std::int64_t storedMode = options.regPoly_modeDrawing;
  const std::int64_t mode = a.RadioButton2 ? 1 : a.RadioButton3 ? 2 : 0;
  const Data_Prefs& prefs = *front.file.w_Data_Prefs;
  double coef = 0;
  double factor = 0;
  Module1::Calcul_Coef_Ech_LUnite(coef, factor, prefs.unite, prefs.echelle, true);
  // A value that is no length (empty, not finite, or not above 0) is a slip
  // that keeps the stored one: with a beep when the fixed value is ticked or
  // something was typed (the evaluator beeps for what has no finite value).
  const bool empty = a.XValueText.trimmed().isEmpty();
  const std::optional<double> x = empty
                                      ? std::optional<double>()
                                      : Module1::Evalue_Str_Finite(0, a.XValueText, coef, factor, 0,
                                                                   Numbers::ToInt64(prefs.unite));
  if (x && *x > 0)
    options.regPoly_XValue = *x;
  else if (x || (empty && mode == 2))
    Services::instance().Beep();
  // A fixed value the drawing lacks would make every drag draw nothing.
  options.regPoly_modeDrawing =
      mode == 2 && !(options.regPoly_XValue > 0) ? (storedMode == 2 ? 0 : storedMode) : mode;
  if (options.regPoly_nbSides < MinSides) {
    options.regPoly_nbSides = MinSides;
    Services::instance().Beep();
  } else if (options.regPoly_nbSides > MaxSides) {
    options.regPoly_nbSides = MaxSides;
    Services::instance().Beep();
  }
}

// A chamfer or fillet of size 0 cannot be made: back to the arrow.
void Zero_Test(Tools_Palette& palette, std::int64_t mode, double distance) {
  if (static_cast<double>(mode) * distance != 0.0) return;
  Module1::IDCursor = Cursor::Select;
  palette.Set_Tool(Tool::Arrow);
  palette.view().RefreshButton(Tool::Number(Tool::CutExtend));
  palette.view().RefreshButton(Tool::Number(palette.Tool_Selected));
}

}  // namespace

namespace Module1 {

void DO_Display_Options_Tools() {
  // The timer may run out after the palette has gone, or with no drawing open.
  if (!mTools_Palette) return;
  Tools_Palette& palette = *mTools_Palette;
  Tools_Palette_Calls& dialogs = Tools_Palette_Calls::instance();
  WDessin* front = Activ_FDessin;
  const Tool::Record* r = Tool::RecordOf(palette.Tool_Selected);
  if (!r) return;
  using Tool::Options;
  switch (r->options) {
    case Options::None: break;
    case Options::Dimensions:
      if (front) front->view().ShowWindow();
      dialogs.DialogPrefCotes();
      break;
    case Options::ConstrainAngles: dialogs.DialogConstrainAngles(); break;
    case Options::CutExtend: dialogs.DialOptionToolCutLines(); break;
    case Options::Parallels: dialogs.DialogParallelTool(); break;
    case Options::Leader: dialogs.DialogPTTA(); break;
    case Options::RegularPolygon:
      // Its settings belong to the front drawing: without one there is
      // nothing to show or store.
      if (front) Regular_Polygon_Options(*front);
      break;
    case Options::Vectorize: {
      const Tools_Palette_Calls::VectorizeAnswer a = dialogs.DialogVectorize();
      if (a.isOK) fl_Vectorize = a.CheckBox1;
      break;
    }
    case Options::Chamfer:
      if (OptionToolChanfrein == 0) OptionToolChanfrein = 1;
      dialogs.DialOptionToolChanfrein();
      Zero_Test(palette, OptionToolChanfrein, g_DimToolChanfrein);
      break;
    case Options::Fillet:
      if (OptionToolConge == 0) OptionToolConge = 1;
      dialogs.DialOptionToolConge();
      Zero_Test(palette, OptionToolConge, g_DimToolConge);
      break;
    case Options::Scissors: dialogs.DialOptionToolScissor(); break;
    case Options::ComposedLine: dialogs.Pal_Composed_Lines(); break;
  }
}

}  // namespace Module1
