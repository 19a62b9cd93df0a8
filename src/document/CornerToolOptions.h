// The options of the fillet and chamfer tools, one window for both: the cut
// mode of the lines ("Extend", "Extend and Cut", "Extend, Cut and Delete"),
// the meaning of the tool's one size (L1, the distance along each line from
// the corner, or the tool's other measure) and the size itself, shown and
// typed in the front drawing's unit at its scale, with a fixed sketch of
// what they measure. Creating it loads the settings; OK writes them back.
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <vector>

#include "document/OptionDialog.h"

class CornerToolOptions : public OptionDialog {
 public:
  // One stroke of the sketch, in the pixels of a picture twice the canvas's
  // size; a label by the start of its baseline.
  struct Stroke {
    double width, x1, y1, x2, y2;
  };
  struct Label {
    QString text;
    double x, y;
  };
  struct Sketch {
    std::vector<Stroke> strokes;
    std::vector<Label> labels;
  };
  // The sketch of both tools: the join's own strokes (the two lines and what
  // joins them), the two lines' dashed extensions past the corner and the
  // L1 dimensions along both, then the other measure's strokes and its
  // label.
  static Sketch CornerSketch(std::vector<Stroke> join, std::vector<Stroke> measure,
                             const Label& measureLabel);

  // The state the window shows and reads back: the three cut modes, the two
  // meanings of the size, the two fields (only the current meaning's holds
  // the size) and the unit beside them.
  bool RadioButton1 = false;
  bool RadioButton2 = false;
  bool RadioButton3 = false;
  bool RadioButton4 = false;
  bool RadioButton5 = false;
  QString EditField1;
  QString EditField2;
  QString Label1;
  QString Label2;

  // OK: the cut mode, the meaning and the size typed in its field.
  void PushButton1_Pressed() override;
  // Cancel: nothing is written.
  void PushButton2_Pressed() override {}
  bool TakesNumber(const QString& field) const override { return field.startsWith(QLatin1String("EditField")); }

  // The unit's name beside both fields, from the settings in force.
  void Event_Activated();

  const Sketch& sketch() const { return sketch_; }

 protected:
  // The settings the dialog edits, the caption of the second meaning, the
  // second cut mode's width and the sketch.
  CornerToolOptions(const QString& name, const QString& title, std::int64_t& mode, double& size,
                    const QString& secondCaption, int radioButton2Width, Sketch sketch);


 private:
  friend class CornerToolOptionsWindow;
  void Event_Opening();

  std::int64_t& mode_;
  double& size_;
  QString secondCaption_;
  int radioButton2Width_;
  Sketch sketch_;
};
