// The dash-pattern editor: the ten patterns of Module1::Tab_Pointille drawn
// in a list that picks the one to edit, its name and up to four dash-gap
// pairs in fields. Apply makes the fields the edited pattern, Close ends;
// the entry receives the edited pattern when another row is picked and when
// the window closes. Cancel (or Escape, or the window closed another way)
// ends with every pattern as the dialog found it. Its state and rules are
// this plain object; its window mirrors them.
#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/ModalPrompt.h"

class Graphics;

class DialogPointille : public ModalPrompt {
 public:
  DialogPointille();
  ~DialogPointille() override;

  std::int64_t SelectedLine = 0;
  // The edited pattern: whole pairs, both lengths above 0, fractions kept.
  std::vector<double> mvaleurs;
  QString mName;

  // The controls' state: the name and the four rows of dash and gap.
  QString TextField1;
  std::array<QString, 4> LField;
  std::array<QString, 4> EField;
  bool Ended = false;
  bool Cancelled = false;
  // The first length the last reading refused (2 × row for L, 2 × row + 1
  // for e), -1 when none: the window gives it the keys, its text selected.
  std::int64_t RefusedField = -1;
  // The ten patterns as the opening found them, for Cancel.
  struct Kept {
    QString name;
    std::vector<double> values;
  };
  std::vector<Kept> Opened;

  // The row height of the list, in points.
  static constexpr int RowHeight = 15;

  // Builds the window on entry 0, runs it until Close and closes it, which
  // commits the edited pattern.
  void ShowModal();

  void Event_Opening();
  // The window closes: the edited pattern into its entry.
  void Event_Closing();
  // Apply: the fields checked and made the edited pattern; then shown again.
  void PushButton1_Pressed() override;
  // Cancel: every pattern back as the dialog found it, those stored at a
  // row's pick too; the dialog ends and the closing stores nothing.
  void PushButton2_Pressed() override;
  // Close: ends the dialog; nothing is read.
  void PushButton3_Pressed();
  // A press at y on the list: the fields read, the edited pattern committed
  // and the row under the press loaded. The row picked already, or a press
  // below the tenth row, changes nothing.
  bool Canvas1_MouseDown(double y);
  void Canvas1_Paint(Graphics& g, double w, double h) const;
  // The name never holds a blank.
  void TextField1_TextChanged(const QString& text);

  // The complete positive pairs of values become the edited pattern.
  void Affecte_mvaleurs(const std::vector<double>& values);
  // The name and the edited pattern into the fields.
  void DoEdit();
  // The fields checked (their lengths adding up to at least 1) and made the
  // edited pattern and name; refused with a beep and a message.
  // False when a length could be read two ways (told): nothing is taken.
  bool LitDonnees();

 protected:
  void CreateControls(QDialog& window) override;
  void Event_Opening_Own(QDialog& window) override;
  bool EscapeKey(QDialog& window) override;

 private:
  void Mirror();
  struct Controls;
  std::unique_ptr<Controls> controls_;
};
