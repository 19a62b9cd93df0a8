#include "document/DialogFindReplace.h"

#include <QtGui/QCursor>

#include "core/Module1.h"
#include "core/Translation.h"
#include "document/DocumentHost.h"
#include "document/WDessin.h"
#include "platform/Services.h"

DialogFindReplace::DialogFindReplace() {
  pause_.setSingleShot(true);
  pause_.setInterval(PauseTicks * 1000 / 60);
  QObject::connect(&pause_, &QTimer::timeout, [this] { AfterPause(); });
  Opening();
}

void DialogFindReplace::Opening() {
  FirstNumber = 0;
  FindOption = 1;
  PushButton1Caption = Translation::dc_Find();
  PushButton1Enabled = PushButton2Enabled = PushButton3Enabled = false;
}

void DialogFindReplace::Tell() {
  if (Changed) Changed();
}

void DialogFindReplace::EditField1_TextChanged(const QString& text) {
  EditField1 = text;
  PushButton1Caption = Translation::dc_Find();
  FirstNumber = 0;
  // Replace follows the last search only.
  PushButton1Enabled = PushButton2Enabled = !text.isEmpty();
  Tell();
}

void DialogFindReplace::RadioButton_ValueChanged(std::int64_t scope) {
  // The next search goes on after the current hit, in the new scope.
  if (scope >= 1 && scope <= 3) FindOption = scope;
}

void DialogFindReplace::SearchStep() {
  WDessin* d = Module1::Activ_FDessin;
  const std::int64_t r = d->FindText(EditField1, FirstNumber + 1, FindOption);
  if (r > FirstNumber) {
    PushButton1Caption = Translation::dc_Next();
    FirstNumber = r;
    PushButton3Enabled = true;
  } else {
    // Nothing follows: the next press starts again from the first text.
    PushButton1Caption = Translation::dc_Find();
    FirstNumber = 0;
    PushButton3Enabled = false;
    Services::instance().Beep();
  }
  Tell();
}

void DialogFindReplace::PushButton1_Pressed() {
  if (Pausing()) return;
  if (!Module1::Activ_FDessin) {
    Services::instance().Beep();
    return;
  }
  SearchStep();
}

void DialogFindReplace::PushButton2_Pressed() {
  if (Pausing()) return;
  if (!Module1::Activ_FDessin) {
    Services::instance().Beep();
    return;
  }
  Module1::Activ_FDessin->ReplaceText(EditField1, EditField2, FindOption);
  if (Close) Close();
}

void DialogFindReplace::PushButton3_Pressed() {
  if (Pausing()) return;
  if (!Module1::Activ_FDessin || FirstNumber == 0) {
    Services::instance().Beep();
    return;
  }
  Module1::Activ_FDessin->ReplaceText(EditField1, EditField2, 4);
  Cursors::SetApplicationCursor(QCursor(Qt::ArrowCursor));
  // The search goes on once the change has shown, from what the user may
  // have changed meanwhile: the front drawing, the texts, the scope.
  pause_.start();
}

void DialogFindReplace::AfterPause() {
  if (!Module1::Activ_FDessin) {
    Services::instance().Beep();
    return;
  }
  SearchStep();
}
