// What the program asks of the user's environment: beep, the tick clock,
// message boxes and questions, text prompts, file dialogs and the modifier
// keys held now. One object, replaceable, so that tests run headless and
// script the user's answers.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>

#include "platform/Keys.h"

class QDialog;

class Services {
 public:
  virtual ~Services() = default;

  // The installed services; Qt's own until another is installed.
  static Services& instance();
  // Installs s (nullptr puts Qt's back) and returns the previous one.
  static std::unique_ptr<Services> install(std::unique_ptr<Services> s);

  virtual void Beep();
  // Ticks of 1/60 s since the program started.
  virtual std::int64_t Ticks();
  // How far apart, in pixels along each axis, two presses of a double click may be.
  virtual int DoubleClickDistance();

  // The simple message box with one button to dismiss it.
  virtual void ShowMessage(const QString& text);
  // The same box left open while the program goes on: for news that asks
  // nothing of the user and must not hold up what follows.
  virtual void ShowNotice(const QString& text);
  // A question with the given buttons; returns the index of the one chosen,
  // or cancelIndex when the box is closed another way.
  virtual int Ask(const QString& text, const QString& explanation, const QStringList& buttons,
                  int defaultIndex, int cancelIndex);
  // A one-line text prompt; false when cancelled.
  virtual bool Prompt(const QString& text, const QString& initial, QString& answer);

  // Runs a dialog modally; its result code when it ends.
  virtual int RunModal(QDialog& dialog);

  // File dialogs: the chosen path, or empty when cancelled.
  virtual QString OpenFile(const QString& title, const QString& folder, const QString& filter);
  virtual QString SaveFile(const QString& title, const QString& proposedPath,
                           const QString& filter);
  virtual QString SelectFolder(const QString& title, const QString& folder);
  // Opens a file in the application the system uses for its type.
  virtual void OpenWithDefaultApplication(const QString& path);

  // The modifier keys held: those of the input event being handled, else
  // the keyboard's at the moment of the call.
  Keys::Modifiers CurrentModifiers();
  // The keyboard's modifiers at the moment of the call.
  virtual Keys::Modifiers LiveModifiers();
  // Whether the key with the program's code is down now.
  virtual bool IsKeyDown(int code);
  // Whether the user asks a long reading to stop: Escape, or the period with
  // Command (Ctrl) held.
  bool StopKeysDown();
};
