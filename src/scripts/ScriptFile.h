// Script files: the scripts folder, the one reader of the script file
// format (the script table's loading and the editor share it) and the
// loading of every script of the folder into Module1::Tab_Script.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

class TScript;

namespace ScriptFile {

// The two ways the program text is taken: the script table joins the lines
// after line 28 with line feeds, without the last line's ending; the editor
// takes everything after line 28 as it is.
enum class SourceForm { JoinedLines, Raw };

// The most a script file may hold: a source of 1 MB and its 28 lines before.
inline constexpr qint64 MaxFileBytes = 1024 * 1024 + 64 * 1024;

enum class ReadResult {
  Read,
  // The file opened but does not start with the header line.
  NotAScript,
  // The file does not open or read whole.
  Unreadable,
  // The file is larger than MaxFileBytes or its source is over 1 MB.
  TooLarge,
  // It names a picture that is not a bare file name (a folder, "..").
  BadIconName,
};

// Reads the script file at path into script; script is untouched unless
// the answer is Read.
ReadResult ReadFile(const QString& path, TScript& script, SourceForm form);
// The same, true when read.
inline bool Read(const QString& path, TScript& script, SourceForm form) {
  return ReadFile(path, script, form) == ReadResult::Read;
}

// Writes script to path in the script file format, line 3 holding the
// file's own name, through a temporary file that replaces the old one only
// when all is written: false, the old file as it was, on any failure. A
// script the reader would refuse as too large is not written; why, when
// given, then says so.
bool Write(const QString& path, const TScript& script, QString* why = nullptr);

// Why the loading of the scripts folder leaves out a file that holds a
// script, for the user; empty for Read and for a file that is no script (the
// folder holds the buttons' pictures too).
QString LeftOutReason(ReadResult result);

// The files the loading has told left out this run, with why: each is told
// once, not again at the reload after every save of the editor.
inline QSet<QString> toldLeftOut;

// Whether name can name a button picture: a bare file name, no folder.
bool IsBareFileName(const QString& name);

// The picture in the file at path; null when it is missing, no picture, or
// over 1024 pixels a side.
QImage ReadIcon(const QString& path);
// The button picture of a script that names none: a page with a few lines
// of text, darker when pressed; 28 x 24 pixels.
QImage BuiltInIcon(bool down);

}  // namespace ScriptFile

namespace Module1 {

// "Scripts" in Documents/Tarnwick when it exists; else the folder "scripts"
// beside the program, whether or not it exists.
QString GetFolderScripts();
// The file of that bare name in the scripts folder (not tested for
// existence); empty for a name that is not a bare file name or that leads
// out of the folder.
QString GetFolderIconScript(const QString& name);
// Rebuilds Module1::Tab_Script from the script files of the scripts folder,
// in name order (files that are no scripts are skipped silently), its counts
// of inputs kept to 0..10, and has the script palette rebuild its buttons.
// Script files it cannot take (too large, unreadable, naming a picture
// outside the folder) are told in one message, each only the first time.
void Load_Scripts();

}  // namespace Module1
