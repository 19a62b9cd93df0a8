/*
 * Builds the nine angle fields of the dialog as a three by three grid and copies their text back
 * into the dialog object. CreateControls fills the fields from d_.EditAngle, and ReadControls
 * finds them again by object name, so no pointer to a field is kept between the two calls. The
 * text travels as typed in both directions: nothing here parses or checks an angle.
 */
#include "document/DialogConstrainAngles.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <vector>

#include "core/Data_Prefs.h"
#include "core/Module1.h"
#include "core/Module1_ConstrainAngles.h"
#include "core/Translation.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/OptionControls.h"
#include "dialogs/OptionWindow.h"
#include "document/WDessin.h"
#include "platform/AsWritten.h"
#include "platform/Numbers.h"

// The window of DialogConstrainAngles.
class DialogConstrainAnglesWindow final : public OptionWindow {
 public:
  explicit DialogConstrainAnglesWindow(DialogConstrainAngles& d) : OptionWindow(d), d_(d) {}

 protected:
  void CreateControls(QDialog& window) override;
  void ReadControls(const QDialog& window) override;

 private:
  DialogConstrainAngles& d_;
};

namespace {

// Both CreateControls and ReadControls take the name from here; if the two differed, the lookup
// would find nothing and the edit would be lost.
QString EditAngleName(int i) { return QStringLiteral("EditAngle%1").arg(i); }

}  // namespace

void DialogConstrainAnglesWindow::CreateControls(QDialog& window) {
  using OptionControls::Place;
  auto* group =
      Place(new QGroupBox(d_.GroupBox1, &window), "GroupBox1", QPoint(), QRect(16, 58, 228, 104));
  QLineEdit* first = nullptr;
  for (int i = 0; i < 9; ++i) {
    const QByteArray name = EditAngleName(i).toLatin1();
    // i % 3 gives the column and i / 3 the row: field 5 sits in column 2, row 1, at x = 26 + 138 =
    // 164 and y = 80 + 26 = 106. These are window coordinates, hence the group's position passed
    // along with them.
    auto* f =
        Place(new QLineEdit(d_.EditAngle[static_cast<std::size_t>(i)], group), name.constData(),
              group->pos(), QRect(26 + 69 * (i % 3), 80 + 26 * (i / 3), 65, 22));
    f->setObjectName(EditAngleName(i));
    // An angle wider than its field shows from its first digit.
    f->setCursorPosition(0);
    OptionControls::BlackOnWhite(f, true);
    if (i == 0) first = f;
  }
  auto* note = Place(AsWritten::Label(Translation::dc_Enterangles() + "\n", &window), "Label1",
                     QPoint(), QRect(20, 8, 220, 45));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  first->setFocus();
  // Selected with the caret before the first digit, which stays in view.
  const int n = static_cast<int>(first->text().size());
  // A negative length selects backwards from the end: for "45", n is 2 and the selection runs from
  // 2 down to 0. An empty field gives 0 and selects nothing.
  first->setSelection(n, -n);
}

// An entry whose field isn't found keeps its earlier text.
void DialogConstrainAnglesWindow::ReadControls(const QDialog& window) {
  for (int i = 0; i < 9; ++i)
    if (const auto* f = window.findChild<QLineEdit*>(EditAngleName(i)))
      d_.EditAngle[static_cast<std::size_t>(i)] = f->text();
}

void DialogWindows::Install_DialogConstrainAngles() {
  OptionWindow::Install<DialogConstrainAnglesWindow, DialogConstrainAngles>();
}
