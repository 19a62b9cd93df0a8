// Running an outside program (the DWG converter) on files in a private
// folder: the program started with an argument list, never through a shell,
// waited for up to a time limit and killed past it, and its outcome judged
// from its exit and from the file it was to write.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "platform/FileGate.h"

namespace OutsideProgram {

// How a run ended.
enum class Outcome {
  Done,        // normal exit with status 0
  Failed,      // normal exit with another status
  Crashed,     // ended by a signal
  TimedOut,    // still running at the time limit: killed
  NotStarted,  // the program could not be started
};

// Runs program with arguments in folder (its working folder), its input
// and output streams closed, and waits at most limitMs for it to end.
Outcome Run(const QString& program, const QStringList& arguments, const QString& folder,
            qint64 limitMs);

// A folder of one conversion's own, inside the temporary folder: what the
// conversion puts in it goes when the object goes (FileGate::PrivateFolder).
class PrivateFolder : public FileGate::PrivateFolder {
 public:
  PrivateFolder();
};

// Whether the file begins like a DXF file: its first pair, past blank
// lines, is a comment (999) or code 0 with "SECTION".
bool BeginsLikeDxf(const QString& path);
// Whether the file exists, is not empty and is not placeholder (its whole
// text, line ends aside).
bool IsProduct(const QString& path, const QByteArray& placeholder);

}  // namespace OutsideProgram
