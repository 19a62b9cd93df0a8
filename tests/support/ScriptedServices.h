// Services for tests: no window opens; messages are recorded, answers and
// file choices come from queues the test fills, and the clock is set by hand.
#pragma once

#include <deque>
#include <functional>

#include "platform/Services.h"

class ScriptedServices : public Services {
 public:
  void Beep() override { ++beeps; }
  std::int64_t Ticks() override { return ticks; }
  // Every text shown is checked to read as English (support/EnglishShapes.h).
  void ShowMessage(const QString& text) override;
  void ShowNotice(const QString& text) override;
  int Ask(const QString& text, const QString& explanation, const QStringList& buttons,
          int defaultIndex, int cancelIndex) override;
  bool Prompt(const QString& text, const QString& initial, QString& answer) override;
  // A dialog run modally is never shown: its title is recorded and the
  // test's hand, when it has one, fills and ends it.
  int RunModal(QDialog& dialog) override;
  QString OpenFile(const QString& title, const QString& folder, const QString& filter) override;
  // The save dialog hands back the next file as it was typed: a real one
  // has asked about that name already.
  QString SaveDialog(const QString& title, const QString& proposedPath,
                     const QString& filter) override;
  QString SelectFolder(const QString& title, const QString& folder) override;
  void OpenWithDefaultApplication(const QString& path) override { opened.append(path); }
  Keys::Modifiers LiveModifiers() override { return modifiers; }
  bool IsKeyDown(int code) override { return keysDown.contains(code); }

  int beeps = 0;
  std::int64_t ticks = 0;
  QStringList messages;
  QStringList questions;
  QStringList explanations;       // of each Ask
  QStringList opened;             // files handed to their default application
  QList<QStringList> buttonSets;  // of each Ask
  std::deque<int> answers;        // Ask: default button when empty
  std::deque<QString> prompts;    // Prompt: cancelled when empty
  std::deque<QString> files;      // file dialogs: cancelled when empty
  Keys::Modifiers modifiers;
  QList<int> keysDown;
  // Notices are also shown as the program shows them, left open, for a
  // test that works with their window.
  bool showNotices = false;
  QStringList modals;
  std::function<void(QDialog&)> onModal;
  // Runs while a question is up, before it is answered.
  std::function<void()> duringAsk;
  // Runs while a message is up (a real one runs the event loop).
  std::function<void()> duringMessage;
  // Runs while a save dialog is up, before it is answered.
  std::function<void()> duringSave;
  QStringList openTitles;  // of each open dialog
  QString lastFolder;      // of the last open dialog
  QString lastFilter;
  QString lastTitle;
  QString lastSaveProposed;  // of the last save dialog
  QString lastSaveFilter;

 private:
  static QString next(std::deque<QString>& q);
};

// Installs ScriptedServices for the lifetime of the object.
class ScopedServices {
 public:
  ScopedServices();
  ~ScopedServices();
  ScriptedServices* operator->() const { return s_; }
  ScriptedServices& operator*() const { return *s_; }

 private:
  ScriptedServices* s_;
  std::unique_ptr<Services> previous_;
};
