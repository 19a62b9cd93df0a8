#include "support/ScriptedServices.h"

#include <QtWidgets/QDialog>

#include "app/Error_Crash.h"
#include "support/EnglishShapes.h"

int ScriptedServices::Ask(const QString& text, const QString& explanation,
                          const QStringList& buttons, int defaultIndex, int) {
  TestSupport::ExpectEnglish("The question", text);
  TestSupport::ExpectEnglish("Its explanation", explanation);
  for (const QString& b : buttons) TestSupport::ExpectEnglish("Its button", b);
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
  TestSupport::ExpectEnglish("The prompt", text);
  questions.append(text);
  if (prompts.empty()) return false;
  answer = prompts.front();
  prompts.pop_front();
  return true;
}

int ScriptedServices::RunModal(QDialog& dialog) {
  if (!TestSupport::QtsOwnDialog(dialog)) {
    TestSupport::ExpectTitle(dialog.windowTitle());
    TestSupport::ExpectPlainLabels(dialog);
  }
  modals.append(dialog.windowTitle());
  if (onModal) onModal(dialog);
  return dialog.result();
}

void ScriptedServices::ShowMessage(const QString& text) {
  TestSupport::ExpectEnglish("The message", text);
  messages.append(text);
  if (duringMessage) duringMessage();
}

void ScriptedServices::ShowNotice(const QString& text) {
  TestSupport::ExpectEnglish("The notice", text);
  messages.append(text);
  if (showNotices) Services::ShowNotice(text);
}

QString ScriptedServices::OpenFile(const QString& title, const QString& folder,
                                   const QString& filter) {
  TestSupport::ExpectTitle(title);
  lastTitle = title;
  openTitles.append(title);
  lastFolder = folder;
  lastFilter = filter;
  return next(files);
}

QString ScriptedServices::SaveDialog(const QString& title, const QString& proposedPath,
                                     const QString& filter) {
  TestSupport::ExpectTitle(title);
  lastSaveProposed = proposedPath;
  lastSaveFilter = filter;
  if (duringSave) duringSave();
  return next(files);
}

QString ScriptedServices::SelectFolder(const QString& title, const QString&) {
  TestSupport::ExpectTitle(title);
  return next(files);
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
