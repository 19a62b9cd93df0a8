/*
 * Holds the one AppDialogs object in use; installing null puts a default one in its place, so
 * instance() always has an object to dereference.
 */
#include "app/AppDialogs.h"

namespace {
std::unique_ptr<AppDialogs>& InstalledDialogs() {
  static std::unique_ptr<AppDialogs> d = std::make_unique<AppDialogs>();
  return d;
}
}  // namespace

AppDialogs& AppDialogs::instance() { return *InstalledDialogs(); }

std::unique_ptr<AppDialogs> AppDialogs::install(std::unique_ptr<AppDialogs> d) {
  std::unique_ptr<AppDialogs> previous = std::move(InstalledDialogs());
  InstalledDialogs() = d ? std::move(d) : std::make_unique<AppDialogs>();
  return previous;
}
