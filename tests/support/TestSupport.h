// Shared by the test programs.
#pragma once

#include <QtCore/QString>

#include "support/ScriptedServices.h"

namespace TestSupport {
// The temporary folder that stands in for the user's folders in this run.
QString UserFoldersRoot();
// The path of a file in tests/fixtures.
QString Fixture(const QString& name);
}  // namespace TestSupport
