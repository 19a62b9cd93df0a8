// Shared by the test programs.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <optional>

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

// An environment variable set (or, with no value, removed) for a scope, and
// put back as it was after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<QString>& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
    if (value)
      qputenv(name_, value->toLocal8Bit());
    else
      qunsetenv(name_);
  }
  ~ScopedEnvironment() {
    if (had_)
      qputenv(name_, saved_);
    else
      qunsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray saved_;
};

// The working folder changed for a scope, and put back after it.
class ScopedCurrentFolder {
 public:
  explicit ScopedCurrentFolder(const QString& folder) : saved_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~ScopedCurrentFolder() { QDir::setCurrent(saved_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  QString saved_;
};

// The locales whose numbers the user-facing number tests go through: a
// decimal comma, and Arabic and Persian digits with the Arabic separator.
inline const char* const kUserLocales[] = {"de_DE", "ar_EG", "fa_IR"};
}  // namespace TestSupport
