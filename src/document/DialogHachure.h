// The hatch dialog: one of the twenty patterns of Module1::Tab_Hachure picked
// from its swatches, adjusted and either handed to the drawing (apply mode)
// or stored back into the set (set-editing mode, Module1::fl_EditHT true).
// Its state and rules are this plain object; ShowModal mirrors it in a window
// run through the application's services, so tests answer it like a user.
//
// Use: set Module1::fl_EditHT, make a fresh DialogHachure, ShowModal(); in
// apply mode read IsOK and, when true, Angle1 (radians), Space1, Space2,
// Angle2, Space3, Space4 (already scaled); the stroke width chosen is then in
// Module1::Epaisseur_Hachure.
#pragma once

#include <QtCore/QString>
#include <cstdint>

class Graphics;

class DialogHachure {
 public:
  static constexpr int Count = 20;

  // The answer: true only when ended by OK in apply mode or by a double
  // click on a swatch. Any other ending is a Cancel.
  bool IsOK = false;
  // The current swatch and entry of the set.
  std::int64_t Selected = 0;
  // In degrees while open; after an accepted answer in radians, folded into
  // -pi/2 to pi/2.
  double Angle1 = 0;
  double Angle2 = 0;
  double Space1 = 0;
  double Space2 = 0;
  double Space3 = 0;
  double Space4 = 0;
  // Shown value = degrees x Coef_UAngle; from the angle unit SUnite_angle
  // (1 radians, 2 degrees, 3 grades).
  double Coef_UAngle = 1;
  std::int64_t SUnite_angle = 2;

  // The mode, taken from Module1::fl_EditHT at opening.
  bool EditMode = false;
  // True while the dialog writes its own fields, so that the preview does
  // not paint half-filled values. Separate from IsOK, the answer.
  bool Filling = false;
  // Set once a button or a double click has ended the dialog.
  bool Ended = false;

  // The fields as typed: first family angle and spacings, second family's,
  // the stroke width and the scale.
  QString EditField1, EditField2, EditField3, EditField4;
  QString TextField1, TextField2, TextField3, TextField4 = "1";
  QString Label10;  // name of the angle unit
  QString PushButton1_Caption;
  QString PushButton3_Caption;
  bool Scale_Visible = true;

  // Opening: mode, captions, angle unit (of the front drawing, else the
  // default preferences; an unknown code is taken as degrees), entry 0, the
  // spacings and the stroke width into their fields.
  void Event_Opening();
  // Every activation: the unit's name and factor, then the current entry
  // into the six value fields (discarding what was typed and not applied).
  void Event_Activated();
  // A press on swatch i makes it current and loads its entry.
  void CTab_H_MouseDown(std::int64_t i);
  // A double click on swatch i: in apply mode the typed values unscaled, and
  // the dialog ends accepted; nothing in set-editing mode.
  void CTab_H_DoublePressed(std::int64_t i);
  // OK (apply mode: the typed values scaled, ends accepted) or Apply (edit
  // mode: the typed values into the current entry; stays open).
  void PushButton1_Pressed();
  // Cancel or Close.
  void PushButton3_Pressed();

  // A typed angle field in radians, folded; an angle field's text for an
  // entry's angle in degrees.
  double ReadAngle(const QString& text) const;
  QString ShowAngle(double degrees) const;
  // The typed scale: 0 or below, or no number, counts as 1.
  double ScaleFactor() const;
  // A field's leading number, 0 for none or for one FieldsTaken refuses.
  static double Typed(const QString& text);
  // Whether every value field holds a number it takes; the ones that could
  // be meant otherwise ("1,500") are told in one message.
  bool FieldsTaken() const;

  // The preview of the typed values over a w x h surface (points), drawn
  // with the typed stroke width; nothing while Filling.
  void Canvas1_Paint(Graphics& g) const;
  // Swatch i: its stored entry with a stroke width of 1, marked when current.
  void CTab_H_Paint(Graphics& g, std::int64_t i) const;

  // Opens the dialog in the mode of Module1::fl_EditHT and returns once it
  // has ended; IsOK tells whether the answer was accepted.
  void ShowModal();

 private:
  friend class DialogHachureWindow;
  void LoadEntry(std::int64_t i);
  void WriteValueFields();
  // Reads the six value fields into the angles (radians) and spacings,
  // spacings multiplied by k, and the stroke width into the global.
  void ReadFields(double k);
};
