// The crash reporter: every runtime failure that a handler catches ends here.
// It names the failure's kind, writes the report to the crash log "ERRORLOG"
// (replacing the previous one) and shows it to the user. Memory running out
// is told in words of memory and writes no report.
#pragma once

#include <QtCore/QString>
#include <exception>

namespace Error_Crash {

// The line after the report that asks the user to send it in.
inline QString SupportLine =
    "Please report this failure, with what you were doing, to support@tarnwick.org.";

// Reports exc (null for no exception object) caught in origin. Returns,
// except for an EndException, which is raised again after the report.
void Crash(std::exception_ptr exc, const QString& origin);

// The name the report gives the exception's kind.
QString KindName(const std::exception_ptr& exc);
// The text of the log file and of the message box.
QString LogText(const QString& kind, const QString& origin);
QString MessageText(const QString& kind, const QString& origin);
// Where the log is written.
QString LogPath();
// Makes ready what a report writes with (the log's path, its support line),
// so that a report made while memory is short asks for none: at start-up,
// and again by each report that can.
void Prepare();
// The log's write alone, as Crash makes it: with what Prepare made, no
// memory asked for.
void Write_Log(const std::exception_ptr& exc, const QString& origin);

// The same report shown again within this many ticks is only logged, so a
// failure in a handler that fires often does not bury the user in boxes.
inline constexpr long long RepeatQuietTicks = 5 * 60;
// Forgets the report last shown, so that the next one shows even when it
// repeats it: services whose clock starts again (a test's) begin afresh.
void Forget_Shown();

}  // namespace Error_Crash
