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
#include "dialogs/OptionControls.h"
#include "document/WDessin.h"
#include "platform/Numbers.h"

namespace {

QString EditAngleName(int i) { return QStringLiteral("EditAngle%1").arg(i); }

}  // namespace

DialogConstrainAngles::DialogConstrainAngles()
    : OptionDialog(Frame{.name = "DialogConstrainAngles",
                         .size = QSize(260, 200),
                         .caption1 = Translation::dc_OKButton(),
                         .bounds1 = QRect(34, 170, 70, 20),
                         .caption2 = Translation::dc_CancelButton(),
                         .bounds2 = QRect(161, 170, 70, 20)}) {
  Title = Translation::dc_MConstrainangles();
  Event_Opening();
}

void DialogConstrainAngles::Event_Opening() {
  const WDessin* front = Module1::Activ_FDessin;
  const double unit = front ? front->w_Data_Prefs->unite_Angle : Module1::g_Data_Prefs->unite_Angle;
  // A unit without a factor would turn every angle into 0 and every typed
  // value into an infinity: it is shown, and read, as degrees.
  SUnite_angle = Module1::Known_Angle_Unit(unit);
  GroupBox1 = Module1::string_Unite_Angle(SUnite_angle);
  Coef_UAngle = Module1::calc_CoefUAngle(SUnite_angle);
  Affiche_Donnees();
}

void DialogConstrainAngles::Affiche_Donnees() {
  const CheckedArray<double>& table = Module1::Tab_ConstrainAngle;
  for (long i = 0; i < 9; ++i)
    EditAngle[static_cast<std::size_t>(i)] =
        i <= table.LastIndex() ? Numbers::Str(table[i] * Coef_UAngle) : QString();
}

void DialogConstrainAngles::Lit_Donnees() {
  std::vector<double> typed;
  for (const QString& text : EditAngle) typed.push_back(Numbers::ValTyped(text));
  Module1::Tab_ConstrainAngle = Module1::Constrain_Angles(typed, SUnite_angle);
}

void DialogConstrainAngles::PushButton1_Pressed() {
  IsOK = true;
  Lit_Donnees();
}

void DialogConstrainAngles::CreateControls(QDialog& window) {
  using OptionControls::Place;
  auto* group =
      Place(new QGroupBox(GroupBox1, &window), "GroupBox1", QPoint(), QRect(16, 58, 228, 104));
  QLineEdit* first = nullptr;
  for (int i = 0; i < 9; ++i) {
    const QByteArray name = EditAngleName(i).toLatin1();
    auto* f = Place(new QLineEdit(EditAngle[static_cast<std::size_t>(i)], group), name.constData(),
                    group->pos(), QRect(26 + 69 * (i % 3), 80 + 26 * (i / 3), 65, 22));
    f->setObjectName(EditAngleName(i));
    OptionControls::BlackOnWhite(f, true);
    if (i == 0) first = f;
  }
  auto* note = Place(new QLabel(Translation::dc_Enterangles() + "\n", &window), "Label1", QPoint(),
                     QRect(20, 8, 220, 45));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  first->setFocus();
  first->selectAll();
}

void DialogConstrainAngles::ReadControls(const QDialog& window) {
  for (int i = 0; i < 9; ++i)
    if (const auto* f = window.findChild<QLineEdit*>(EditAngleName(i)))
      EditAngle[static_cast<std::size_t>(i)] = f->text();
}
