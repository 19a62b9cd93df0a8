// The about box, which is also the splash window at start-up: the logo,
// the version line, the translator line and three links (the author by
// e-mail, the product's page, the maker's forum). A key press or a click
// hides it; as splash its timer closes it after 1.5 seconds. One instance
// at a time: closing it discards it.
#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <cstdint>

class QLabel;
class bevelButtonReplacement;

class WAbout : public QDialog {
 public:
  static constexpr int DesignWidth = 300;
  static constexpr int DesignHeight = 328;
  // How long the splash stays, in milliseconds.
  static constexpr int SplashPeriod = 1500;
  // How long, in ticks of 1/60 s, after the About went a stop key typed in
  // a long work's window stays the About's (and does nothing): the reading's
  // window is in front long enough to be seen before its Escape stops it.
  static constexpr std::int64_t KeysKeptTicks = 30;
  // Ends that wait at once (the runtime's reset).
  static void ForgetKeys();
  // The addresses of the three links.
  static const char* const HomePage;
  static const char* const FrenchPage;
  static const char* const ForumPage;
  static const char* const AuthorMail;

  // The window, made when there is none.
  static WAbout& Instance();
  static bool Exists();

  // The logo, drawn once and kept for the run.
  static const QImage& Logo();

  // The splash: the timer is set to fire once after periodMs, then the
  // window runs modally until the timer closes it or a key or click hides it.
  void ShowAsSplash(int periodMs = SplashPeriod);

  // Handlers.
  void BevelButton2_Action();
  void BevelButton3_Action();
  void BevelButton5_Action();
  void Timer1_Action();

  QWidget* Canvas1 = nullptr;
  bevelButtonReplacement* BevelButton3 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label5 = nullptr;
  bevelButtonReplacement* BevelButton2 = nullptr;
  bevelButtonReplacement* BevelButton5 = nullptr;
  QTimer Timer1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Gone while it had the keys and a long work's window is shown (the file
  // named at the start being read): the keys go to that window, so that its
  // Escape works (after KeysKeptTicks), rather than to no window at all.
  void hideEvent(QHideEvent* event) override;
  void reject() override { hide(); }

 private:
  WAbout();
  void Event_Opening();
};
