// The texture chooser: the 36 swatches of Module1::Tab_Textures, a preview
// of the current one at the typed scale, the scale and the line width of
// texture strokes. Its state and rules are this plain object; ShowModal
// mirrors it in a window run through the application's services, so tests
// answer it like a user. A chooser is built fresh for every use, with
// Module1::fl_EditHT set before (set-editing mode: OK reads "Edit").
#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <vector>

class DialogTexture {
 public:
  static constexpr int SwatchCount = 36;
  // The preview in the repaint requests.
  static constexpr int Preview = -1;

  // Ended with OK or a double click on a swatch (true), or Cancel.
  bool IsOK = false;
  // The current swatch: the index of the chosen texture.
  std::int64_t STex = 0;
  // The scale field and the width field, as typed.
  QString TextField1 = "1";
  QString EditField4;
  QString PushButton1_Caption;
  // What asked to be repainted since the window last looked: swatch
  // indices, Preview for the preview, in the order asked.
  std::vector<int> repaints;

  // Opening: the caption from the mode, swatch 0 current, the width field
  // from Module1::Epaisseur_Hachure (kept, for Cancel to put back).
  void Event_Opening();
  // A press makes the swatch current: the old and the new swatch and the
  // preview repaint, nothing else. Returns false.
  bool CTab_T_MouseDown(std::int64_t index);
  // Ends the chooser as OK does; the press before made the swatch current.
  void CTab_T_DoublePressed();
  void TextField1_TextChanged(const QString& text);
  // The typed width replaces Module1::Epaisseur_Hachure at once, so that
  // the preview follows it; Cancel puts the width of the opening back.
  void EditField4_TextChanged(const QString& text);
  void PushButton1_Pressed();
  void PushButton2_Pressed();
  // Whether the window's field of this name takes a number: OK, or a
  // double click on a swatch, keeps the window open at one that could be
  // read two ways.
  static bool TakesNumber(const QString& field) {
    return field == QLatin1String("TextField1") || field == QLatin1String("EditField4");
  }

  // The preview's scale: the scale field's number, 1 when it is not above
  // 0 (empty, not a number, 0 or negative) or could be read two ways.
  double PreviewScale() const;

  // Opens the chooser and returns once OK, a double click or Cancel ended
  // it; IsOK and STex tell the outcome.
  void ShowModal();

 private:
  friend class DialogTextureWindow;
  double openingWidth_ = 0;
};
