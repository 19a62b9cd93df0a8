// The log of saved files: one text file a day listing the paths of the
// documents saved that day, the latest first, each once.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace Module1 {

// The log's file name for a day: "Saved Files " and the day's short date,
// every "/" made "_".
QString Saved_Files_LogName(const QDate& day);
// Puts the path at the top of today's log (in the application-data
// folder), removing any line equal to it, letter case ignored.
void Update_Log_Saved_Files(const QString& path);

}  // namespace Module1
