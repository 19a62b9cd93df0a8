// Shared by the test programs.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

#include "support/ScriptedServices.h"

namespace TestSupport {
// The temporary folder that stands in for the user's folders in this run.
QString UserFoldersRoot();
// The path of a file in tests/fixtures.
QString Fixture(const QString& name);

// The user's locale set to the one named ("de_DE", "ar_EG", "fa_IR") for a
// scope, and put back after it.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QString& name) : saved_(QLocale()) {
    QLocale::setDefault(QLocale(name));
  }
  ~ScopedLocale() { QLocale::setDefault(saved_); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  QLocale saved_;
};

// The locales whose numbers the user-facing number tests go through: a
// decimal comma, and Arabic and Persian digits with the Arabic separator.
inline const char* const kUserLocales[] = {"de_DE", "ar_EG", "fa_IR"};
}  // namespace TestSupport
