/*
 * Holds the state and rules shared by the option dialogs of two corner tools. The constructor
 * binds references to the caller's mode and size and loads the controls from them at once; OK
 * writes back through the same references, so both settings must outlive the dialog. The cut mode
 * has no such reference: it lives in one Module1 setting that every dialog built on this class
 * reads and writes.
 */
#include "document/CornerToolOptions.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <utility>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Translation.h"
#include "document/OptionLengths.h"
#include "platform/RuntimeFailure.h"

// Only the join, the second measure and its label differ between tools. The shared strokes have
// fixed coordinates, so a join must bring its two lines to the same corner or the extensions and
// L1 dimensions will no longer line up with it.
CornerToolOptions::Sketch CornerToolOptions::CornerSketch(std::vector<Stroke> join,
                                                          std::vector<Stroke> measure,
                                                          const Label& measureLabel) {
  Sketch s;
  s.strokes = std::move(join);
  const std::vector<Stroke> shared = {
      {2, 146, 66, 157, 69},   {2, 167, 71, 178, 74},   {2, 188, 76, 199, 79},
      {2, 209, 81, 219, 83},   {2, 230, 86, 240, 88},   {2, 251, 91, 261, 93},
      {2, 272, 96, 282, 98},   {2, 146, 103, 156, 99},  {2, 166, 96, 175, 93},
      {2, 185, 90, 195, 86},   {2, 205, 83, 215, 80},   {2, 225, 76, 235, 73},
      {2, 244, 70, 254, 67},   {2, 264, 63, 274, 60},   {1, 148, 15, 222, 33},
      {1, 141, 44, 151, 5},    {1, 225, 24, 215, 63},   {1, 144, 17, 153, 12},
      {1, 218, 36, 227, 31},   {1, 227, 135, 153, 159}, {1, 144, 130, 156, 168},
      {1, 230, 145, 218, 106}, {1, 155, 154, 150, 163}, {1, 230, 131, 225, 139}};
  s.strokes.insert(s.strokes.end(), shared.begin(), shared.end());
  s.strokes.insert(s.strokes.end(), measure.begin(), measure.end());
  s.labels = {{"L1", 182, 17}, {"L1", 176, 141}, measureLabel};
  return s;
}

CornerToolOptions::CornerToolOptions(const QString& name, const QString& title, std::int64_t& mode,
                                     double& size, const QString& secondCaption,
                                     int radioButton2Width, Sketch sketch)
    : OptionDialog(Frame{.name = name,
                         .size = QSize(234, 320),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(28, 287, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(137, 287, 70, 20)}),
      mode_(mode),
      size_(size),
      secondCaption_(secondCaption),
      radioButton2Width_(radioButton2Width),
      sketch_(std::move(sketch)) {
  Title = title;
  Event_Opening();
}

// A mode other than 1 or 2 leaves both meaning buttons off and shows the size in EditField2.
void CornerToolOptions::Event_Opening() {
  RadioButton1 = Module1::OptionToolCutLine == 1;
  RadioButton2 = Module1::OptionToolCutLine == 2;
  RadioButton3 = Module1::OptionToolCutLine == 3;
  RadioButton4 = mode_ == 1;
  RadioButton5 = mode_ == 2;
  // The size shows in the field of its meaning only.
  (mode_ == 1 ? EditField1 : EditField2) = OptionLengths::Shown(size_);
  Event_Activated();
}

void CornerToolOptions::Event_Activated() {
  Label1 = Module1::string_Unite(OptionLengths::Settings().unite);
  Label2 = Label1;
}

void CornerToolOptions::PushButton1_Pressed() {
  Module1::OptionToolCutLine = RadioButton1 ? 1 : RadioButton2 ? 2 : 3;
  // The field follows the button as it stands now, not the mode loaded at opening: after a switch
  // from the first meaning to the second, EditField2 is read.
  mode_ = RadioButton4 ? 1 : 2;
  size_ = OptionLengths::Typed(RadioButton4 ? EditField1 : EditField2, size_);
}
