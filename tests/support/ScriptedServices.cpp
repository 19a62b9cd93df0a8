#include "support/ScriptedServices.h"

#include <QtWidgets/QDialog>

#include "app/Error_Crash.h"

int ScriptedServices::Ask(const QString& text, const QString& explanation,
                          const QStringList& buttons, int defaultIndex, int) {
  questions.append(text);
  explanations.append(explanation);
  buttonSets.append(buttons);
  if (duringAsk) duringAsk();
  if (answers.empty()) return defaultIndex;
  const int a = answers.front();
  answers.pop_front();
  return a;
}

bool ScriptedServices::Prompt(const QString& text, const QString&, QString& answer) {
  questions.append(text);
  if (prompts.empty()) return false;
  answer = prompts.front();
  prompts.pop_front();
  return true;
}

int ScriptedServices::RunModal(QDialog& dialog) {
  modals.append(dialog.windowTitle());
  if (onModal) onModal(dialog);
  return dialog.result();
}

QString ScriptedServices::next(std::deque<QString>& q) {
  if (q.empty()) return {};
  QString s = q.front();
  q.pop_front();
  return s;
}

ScopedServices::ScopedServices() {
  auto s = std::make_unique<ScriptedServices>();
  s_ = s.get();
  previous_ = Services::install(std::move(s));
  // Its clock starts again: a report the last services showed is no repeat.
  Error_Crash::Forget_Shown();
}

ScopedServices::~ScopedServices() { Services::install(std::move(previous_)); }
