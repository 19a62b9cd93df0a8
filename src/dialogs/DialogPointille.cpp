// The dash-pattern editor's rules: loading and showing a pattern, the check
// of the fields, picking, committing and the list's drawing.
#include "dialogs/DialogPointille.h"

#include <cmath>

#include "core/Module1.h"
#include "core/TPointille.h"
#include "core/TypedReading.h"
#include "platform/DashWalk.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

namespace {

// The slot must hold a pattern, since it is dereferenced unchecked. Canvas1_Paint reads the table
// directly instead and draws an empty slot as an empty pattern.
TPointille& Entry(std::int64_t i) { return *Module1::Tab_Pointille[static_cast<long>(i)]; }

}  // namespace

void DialogPointille::Event_Opening() {
  Opened.clear();
  // Copies all ten patterns before anything is edited; PushButton2_Pressed restores the table from
  // them.
  for (long i = 0; i <= 9; ++i) Opened.push_back({Entry(i).Name, Entry(i).valeurs.vec()});
  Cancelled = false;
  SelectedLine = 0;
  Affecte_mvaleurs(Entry(0).valeurs.vec());
  mName = Entry(0).Name;
  DoEdit();
}

// Stores the edited pattern and name in the selected row. Besides the end of the dialog it also
// serves Canvas1_MouseDown, so a row is stored as soon as another is picked. After a cancel it
// does nothing, which keeps the restored table as it is.
void DialogPointille::Event_Closing() {
  if (Cancelled) return;
  TPointille& entry = Entry(SelectedLine);
  entry.Affecte(mvaleurs);
  entry.Name = mName;
}

void DialogPointille::PushButton1_Pressed() {
  // A length refused by the typed numbers' rule stays in its field to mend.
  if (!LitDonnees()) return;
  // Shows what was really taken: an incomplete pair has been dropped, and the pairs after it move
  // up.
  DoEdit();
}

void DialogPointille::PushButton2_Pressed() {
  // Every pattern as the dialog found it, those stored at a row's pick too.
  for (std::size_t i = 0; i < Opened.size(); ++i) {
    TPointille& entry = Entry(static_cast<std::int64_t>(i));
    entry.Name = Opened[i].name;
    entry.valeurs.vec() = Opened[i].values;
  }
  // Comes after the loop, so the fields show the restored pattern and not the edited one.
  Affecte_mvaleurs(Entry(SelectedLine).valeurs.vec());
  mName = Entry(SelectedLine).Name;
  DoEdit();
  Cancelled = true;
  Ended = true;
}

void DialogPointille::PushButton3_Pressed() { Ended = true; }

bool DialogPointille::Canvas1_MouseDown(double y) {
  const std::int64_t row = Numbers::ToInt64(y / RowHeight, -1);
  if (row == SelectedLine || row < 0 || row > 9) return false;
  // The row being edited stays while one of its lengths is refused.
  if (!LitDonnees()) return false;
  // Has to run before SelectedLine moves, or the old row's pattern would be stored in the new row.
  Event_Closing();
  SelectedLine = row;
  Affecte_mvaleurs(Entry(row).valeurs.vec());
  mName = Entry(row).Name;
  DoEdit();
  return false;
}

void DialogPointille::TextField1_TextChanged(const QString& text) {
  QString name = text;
  name.remove(' ');
  TextField1 = name;
}

// Keeps only whole pairs with both values above 0: {5, 3, 0, 2, 4} becomes {5, 3}, as the second
// pair has a 0 and the 4 has no partner. The argument must not be mvaleurs itself, which is
// cleared first.
void DialogPointille::Affecte_mvaleurs(const std::vector<double>& values) {
  mvaleurs.clear();
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    if (values[i] > 0 && values[i + 1] > 0) {
      mvaleurs.push_back(values[i]);
      mvaleurs.push_back(values[i + 1]);
    }
  }
}

void DialogPointille::DoEdit() {
  TextField1 = mName;
  for (std::size_t i = 0; i < 4; ++i) {
    // A pair is shown only if its second value exists: with four values, i = 1 needs index 3 and
    // is shown, i = 2 needs index 5 and is cleared.
    if (2 * i + 1 < mvaleurs.size()) {
      LField[i] = Numbers::ShowLocal(mvaleurs[2 * i]);
      EField[i] = Numbers::ShowLocal(mvaleurs[2 * i + 1]);
    } else {
      LField[i].clear();
      EField[i].clear();
    }
  }
}

// Takes the fields into mvaleurs and mName. False means only that a length was refused;
// RefusedField then names the first such field, counted row by row, so the right field of the
// third row is 5.
bool DialogPointille::LitDonnees() {
  // A length that could be meant otherwise ("1,500") takes nothing: told,
  // and the edited pattern stays.
  RefusedField = -1;
  {
    TypedReading typed;
    for (std::size_t i = 0; i < 4; ++i) {
      typed.Leading(LField[i], 0);
      if (typed.Refused() && RefusedField < 0) RefusedField = static_cast<std::int64_t>(2 * i);
      typed.Leading(EField[i], 0);
      if (typed.Refused() && RefusedField < 0) RefusedField = static_cast<std::int64_t>(2 * i + 1);
    }
    if (typed.Refused()) return false;
  }
  const auto num = [](const QString& text) { return Numbers::ValTyped(text).value_or(0); };
  std::int64_t total = 0;
  for (std::size_t i = 0; i < 4; ++i)
    total = Numbers::ToInt64(static_cast<double>(total) + std::abs(num(LField[i])) +
                             std::abs(num(EField[i])));
  if (total == 0) {
    Services::instance().Beep();
    Services::instance().ShowMessage("Some value must be greater than zero!");
    // True although nothing was taken: the earlier pattern and name stay, and the caller carries
    // on with them.
    return true;
  }
  mvaleurs.clear();
  for (std::size_t j = 0; j < 4; ++j) {
    // Signs are dropped: -4 and 2 are stored as 4 and 2, while 4 and 0 are left out as an
    // incomplete pair.
    const double a = std::abs(num(LField[j]));
    const double e = std::abs(num(EField[j]));
    if (a > 0 && e > 0) {
      mvaleurs.push_back(a);
      mvaleurs.push_back(e);
    }
  }
  mName = TextField1;
  return true;
}

void DialogPointille::Canvas1_Paint(Graphics& g, double w, double h) const {
  const bool dark = Module1::g_IsDarkMode;
  g.ClearRectangle(0, 0, w, h);
  CheckedArray<double> edited;
  // The selected row is drawn from the values being edited, which the table receives only in
  // Event_Closing.
  edited.vec() = mvaleurs;
  for (long i = 0; i <= 9; ++i) {
    const double top = RowHeight * i;
    if (i == SelectedLine) {
      g.SetColor(dark ? QColor(0xB4, 0xB4, 0xB4) : Module1::black);
      g.FillRectangle(0, top, 130, RowHeight);
      g.SetColor(dark ? QColor(0x1D, 0x1D, 0x1D) : Module1::white);
    } else if (dark) {
      g.SetColor(QColor(0x50, 0x50, 0x50));
      g.FillRectangle(0, top, 130, RowHeight);
      g.SetColor(QColor(0xEE, 0xEE, 0xEE));
    } else {
      g.SetColor(Module1::black);
    }
    const Ref<TPointille>& entry = Module1::Tab_Pointille[i];
    // One branch is a temporary, so the whole expression yields a copy; the const reference keeps
    // it alive until the end of this pass.
    const CheckedArray<double>& values = i == SelectedLine ? edited
                                         : entry           ? entry->valeurs
                                                           : CheckedArray<double>();
    DashWalk::Draw(g, values, 5, 120, 1, top + 7);
  }
  // Drawn last, so that the row fills do not cover the frame.
  g.SetColor(dark ? Module1::grey : Module1::black);
  g.DrawRectangle(0, 0, w, h);
}
