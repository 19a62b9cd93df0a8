// The drawing-size dialog's state and rules: its opening fills it from the
// front drawing (printer page and drawing size in the drawing's unit, page
// counts as "*" and the count), OK and Cancel set isOk, and the drawing-size
// command reads the controls. A new dialog for every use: it always opens in
// the mode "These dimensions:" with a margin of 25.
#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <cstdint>

#include "document/ModalPrompt.h"

class WDessin;

class DDrawingSize : public ModalPrompt {
 public:
  // The dialog of the drawing whose command opens it; its window fills
  // itself from that drawing when it opens.
  explicit DDrawingSize(const WDessin* front = nullptr);

  // Points × Coef_Ech × LLUnite is the same length in the drawing's unit.
  double Coef_Ech = 0;
  double LLUnite = 0;
  bool isOk = false;

  // "In one printer page".
  bool CB_inOnePage = false;
  // The sizing modes, one group: "These dimensions:", "At best with
  // margin:", "With the mouse".
  bool RadioButton0 = true;
  bool RadioButton1 = false;
  bool RadioButton2 = false;
  void SelectMode(int n) {
    RadioButton0 = n == 0;
    RadioButton1 = n == 1;
    RadioButton2 = n == 2;
  }
  // Width, height and margin (a count of pages after "*").
  bool TakesNumber(const QString& field) const override {
    return field.startsWith(QLatin1String("EditField"));
  }
  QString EditField1;
  QString EditField2;
  QString EditField3 = "25";
  // The unit's name beside the fields, and the printer page's size.
  QString Label3 = "cm";
  QString Label4 = "cm";
  QString Label7 = "cm";
  QString Label8 = "cm";
  QString Label9;
  QString Label10;
  std::int64_t EditField1_SelStart = 0;
  std::int64_t EditField1_SelLength = 0;
  // A width and height in points the fields show in place of the
  // drawing's; empty for the drawing's own. Pages proposed (counts across
  // and down, each shown as "*" and the count) take the place of both.
  QSizeF Proposed;
  QSizeF ProposedPages;

  // Fills the dialog from the drawing.
  void Event_Opening(const WDessin& front);
  void PushButton1_Pressed() override { isOk = true; }
  void PushButton2_Pressed() override { isOk = false; }

  // A length in points as the dialog writes it for the unit, and a typed
  // length or page count read back as every typed number is; false when
  // the text is not one number.
  static QString LengthText(double value, int decimals);
  static bool ReadTyped(const QString& text, double& value);
  // The decimals shown for a unit code; -1 for a code outside the table.
  static int DecimalsFor(double unit);
  // What the label beside a width or height field reads: the unit, or for
  // a size given as a count of printer pages ("*2") the pages.
  static QString UnitBeside(const QString& field, const QString& unit);

 private:
  friend class DDrawingSizeWindow;
  const WDessin* front_;
};
