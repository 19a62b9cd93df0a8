/*
 * Moves the parallels settings between Module1 and the fields of the two dialogs. ParallelSides
 * holds the rows both share: Fill reads the stored counts and distances into text and check boxes,
 * and Store reads them back. DialogParallel fills at each activation, DialogParallelTool once in
 * its constructor, which also loads the live-drag page. Each OK calls Store first, then sets IsOK.
 * A number the reader refuses brings a beep and leaves the stored count as it was.
 */
#include "document/DialogParallel.h"

#include <cmath>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/OptionLengths.h"
#include "document/ParallelCounts.h"
#include "platform/Numbers.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"

namespace {

// The number a text starts with, as the user writes numbers; 0 when none.
// One that could be meant otherwise ("1,500") is refused with a beep where
// it is read, and keeps what it would have replaced: it counts as not 0.
double LocaleReading(const QString& text) { return Numbers::ValTyped(text).value_or(1); }

// A negative count weighs as none, so it cannot turn a side on when multiplied by its distance.
std::int64_t SideCount(std::int64_t n) { return n > 0 ? n : 0; }

QString SideCountText(std::int64_t n) { return n > 0 ? QString::number(n) : QString(); }

}  // namespace

// --- The two sides ------------------------------------------------------------------

void ParallelSides::Fill() {
  Unit = Module1::string_Unite(OptionLengths::Settings().unite);
  const std::int64_t nIn = Parallels::ClampCount(Module1::g_para_NbFoisIn);
  const std::int64_t nOut = Parallels::ClampCount(Module1::g_para_NbFoisOut);
  const double dIn = Parallels::FiniteDistance(Module1::g_para_DecalIn);
  const double dOut = Parallels::FiniteDistance(Module1::g_para_DecalOut);
  // A side is on only when both its count and its distance are positive. With 3 copies at distance
  // 0 the box is off, yet the count field still shows 3.
  CheckBox1 = static_cast<double>(SideCount(nIn)) * dIn > 0;
  CheckBox2 = static_cast<double>(SideCount(nOut)) * dOut > 0;
  EditField1 = SideCountText(nIn);
  EditField3 = SideCountText(nOut);
  if (dIn > 0) EditField2 = OptionLengths::Shown(dIn, Scale);
  if (dOut > 0) EditField4 = OptionLengths::Shown(dOut, Scale);
  CheckBox3 = Module1::fl_Parallel_on_ActiveLayer;
}

void ParallelSides::Store() {
  // Settled before the counts are read, because count() stores 0 for a side that is off. "0"
  // copies at "10" multiply to 0 and turn the side off; a refused text reads as 1 and leaves it
  // on.
  if (CheckBox1 && LocaleReading(EditField1) * LocaleReading(EditField2) == 0) CheckBox1 = false;
  if (CheckBox2 && LocaleReading(EditField3) * LocaleReading(EditField4) == 0) CheckBox2 = false;
  auto count = [](bool on, const QString& text, std::int64_t kept) -> std::int64_t {
    // A side that is off stores 0 without reading its text, so a bad entry there makes no beep
    // here.
    if (!on) return 0;
    const std::optional<double> n = Numbers::ValTyped(text);
    if (!n) Services::instance().Beep();
    return n ? Parallels::ClampCount(Numbers::ToInt64(*n)) : kept;
  };
  Module1::g_para_NbFoisIn = count(CheckBox1, EditField1, Module1::g_para_NbFoisIn);
  Module1::g_para_NbFoisOut = count(CheckBox2, EditField3, Module1::g_para_NbFoisOut);
  // The distance is stored even when the side is off, so only the count is lost by switching a
  // side off.
  Module1::g_para_DecalIn =
      std::abs(OptionLengths::Typed(EditField2, Module1::g_para_DecalIn, Scale));
  Module1::g_para_DecalOut =
      std::abs(OptionLengths::Typed(EditField4, Module1::g_para_DecalOut, Scale));
  Module1::fl_Parallel_on_ActiveLayer = CheckBox3;
}

// --- The command's dialog -------------------------------------------------------------

DialogParallel::DialogParallel()
    : OptionDialog(Frame{.name = "DialogParallel",
                         .size = QSize(349, 269),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(82, 229, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(198, 229, 70, 20)}) {
  Title = Translation::dc_MParallels();
}

// The constructor leaves the controls empty and this call fills them, so Scale must be set before
// the activation for the distances to show at the right scale.
void DialogParallel::Event_Activated() { Fill(); }

void DialogParallel::PushButton1_Pressed() {
  Store();
  IsOK = true;
}

DialogParallelTool::DialogParallelTool()
    : OptionDialog(Frame{.name = "DialogParallelTool",
                         .size = QSize(349, 281),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(82, 241, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(198, 241, 70, 20)}) {
  Title = Translation::dc_MParallels();
  // Scale is still 0 here, so the distances are shown at the front drawing's scale.
  Fill();
  TextField1 = QString::number(Module1::g_para_number);
  const double offset = Parallels::FiniteDistance(Module1::g_para_offset);
  if (offset > 0) TextField2 = OptionLengths::Shown(offset);
  // A stored mode out of range is mended in the settings themselves.
  if (Module1::g_para_option < 0 || Module1::g_para_option > 2) Module1::g_para_option = 0;
  Option = Module1::g_para_option;
  // Any stored mode other than 1 opens the static page.
  Page = Module1::g_para_modeStatic == 1 ? 1 : 0;
}

void DialogParallelTool::PushButton1_Pressed() {
  Store();
  Module1::g_para_option = Option;
  // A negative number of live parallels is one; none stays none.
  const std::optional<double> typed = Numbers::ValTyped(TextField1);
  if (!typed) Services::instance().Beep();
  std::int64_t n = typed ? Numbers::ToInt64(*typed) : Module1::g_para_number;
  if (n < 0) n = 1;
  Module1::g_para_number = Parallels::ClampCount(n);
  Module1::g_para_offset = OptionLengths::Typed(TextField2, Module1::g_para_offset);
  // Checked after the new offset is stored, and it overrides the option written above: "Single
  // offset" with an offset of 0 falls back to option 0, the interactive one.
  if (Module1::g_para_offset <= 0) Module1::g_para_option = 0;
  Module1::g_para_modeStatic = Page;
  IsOK = true;
}
