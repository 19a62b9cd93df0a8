#include "document/Dialog_Origin.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/WDessin.h"
#include "platform/RuntimeFailure.h"

void Dialog_Origin::Event_Activated(const WDessin& front) {
  const Data_Prefs& p = *front.w_Data_Prefs;
  Label_unitx = Module1::string_Unite(p.unite);
  Label_unity = Label_unitx;
  double c1 = 0;
  double c2 = 0;
  Module1::Calcul_Coef_Ech_LUnite(c1, c2, p.unite, p.echelle, false);
  const double x = front.dx_origine * c1 * c2;
  const double y = front.dy_origine * c1 * c2;
  if (p.unite > -4) {
    TextField_x = Module1::rtoa(x, p.nb_virgule, false);
    TextField_y = Module1::rtoa(y, p.nb_virgule, false);
  } else if (p.unite == -4 || p.unite == -5) {
    const bool inches = p.unite == -5;
    TextField_x = Module1::DecimalToFractionalFeet(x, p.frac_Denominator, inches);
    TextField_y = Module1::DecimalToFractionalFeet(y, p.frac_Denominator, inches);
  }
}

void Dialog_Origin::ShowModal(const WDessin& front) {
  Event_Activated(front);
  if (Presenter) {
    Presenter(*this);
    return;
  }
  QDialog box;
  box.setObjectName("Dialog_Origin");
  box.setWindowTitle(Translation::dc_point_origin());
  auto* grid = new QGridLayout;
  auto* fx = new QLineEdit(TextField_x, &box);
  fx->setObjectName("TextField_x");
  auto* fy = new QLineEdit(TextField_y, &box);
  fy->setObjectName("TextField_y");
  grid->addWidget(new QLabel("x0 =", &box), 0, 0, Qt::AlignRight);
  grid->addWidget(fx, 0, 1);
  grid->addWidget(new QLabel(Label_unitx, &box), 0, 2);
  grid->addWidget(new QLabel("y0 =", &box), 1, 0, Qt::AlignRight);
  grid->addWidget(fy, 1, 1);
  grid->addWidget(new QLabel(Label_unity, &box), 1, 2);
  // OK on the right, Cancel on the left; Return is OK and Escape Cancel.
  auto* ok = new QPushButton(Translation::dc_OKButton(), &box);
  ok->setObjectName("PushButton1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(Translation::dc_CancelButton(), &box);
  cancel->setObjectName("PushButton2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel);
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel(Translation::dc_set_value_origin(), &box));
  layout->addLayout(grid);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, &box,
                   GuardedSlot("Dialog_Origin:PushButton1.Action", [&] {
                     TextField_x = fx->text();
                     TextField_y = fy->text();
                     PushButton1_Pressed();
                     box.accept();
                   }));
  QObject::connect(cancel, &QPushButton::clicked, &box, [&] { box.reject(); });
  fx->selectAll();
  fx->setFocus();
  if (box.exec() != QDialog::Accepted) PushButton2_Pressed();
}
