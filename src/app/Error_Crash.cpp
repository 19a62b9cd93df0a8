#include "app/Error_Crash.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <typeinfo>

#include "platform/Folders.h"
#include "platform/RuntimeFailure.h"
#include "platform/Services.h"
#include "platform/SaveCommit.h"

namespace Error_Crash {

namespace {

const QString EOL = "\n";

struct MessageState {
  QString lastText;
  long long lastShownAt = 0;
  bool showing = false;
  QStringList deferred;  // texts waiting for painting to end
};

MessageState& State() {
  static MessageState s;
  return s;
}

bool Recent(const QString& text) {
  MessageState& s = State();
  return text == s.lastText && Services::instance().Ticks() - s.lastShownAt < RepeatQuietTicks;
}

void Show(const QString& text) {
  MessageState& s = State();
  // One box at a time: a failure that repeats while a box is up (a timer, a
  // nested event loop) is logged but not shown again.
  if (s.showing || Recent(text)) return;
  s.showing = true;
  s.lastText = text;
  Services::instance().ShowMessage(text);
  s.showing = false;
  s.lastShownAt = Services::instance().Ticks();
}

void ShowDeferred() {
  MessageState& s = State();
  const QStringList texts = std::exchange(s.deferred, {});
  for (const QString& t : texts) Show(t);
}

void WriteLog(const QString& text) {
  // Written whole or not at all: a failure half way never leaves a broken log.
  SaveCommit::RecordedSave file(LogPath(), SaveCommit::RecordedSave::Copy::Program);
  if (!file.Open()) return;
  file.File().write((text + EOL).toUtf8());
  file.Commit();
}

}  // namespace

QString KindName(const std::exception_ptr& exc) {
  if (!exc) return "UnknownException";
  try {
    std::rethrow_exception(exc);
  } catch (const NilObjectException&) {
    return "NilObjectException";
  } catch (const IllegalCastException&) {
    return "IllegalCastException";
  } catch (const std::bad_cast&) {
    return "IllegalCastException";
  } catch (const StackOverflowException&) {
    return "stackOverflowException";
  } catch (const TypeMismatchException&) {
    return "typeMismatchException";
  } catch (const OutOfBoundsException&) {
    return "OutOfBoundsException";
  } catch (const std::out_of_range&) {
    return "OutOfBoundsException";
  } catch (const EndException&) {
    return "EndException";
  } catch (const std::exception&) {
    return "RuntimeException";
  } catch (...) {
    return "UnknownException";
  }
}

QString LogText(const QString& kind, const QString& origin) {
  return "Crash!" + EOL + EOL + "Error Type '" + kind + "' inMethod/Class '" + origin + "'" + EOL +
         SupportLine + EOL;
}

QString MessageText(const QString& kind, const QString& origin) {
  return "Crash!" + EOL + "Error Type '" + kind + "' in Method/Class'" + origin + "'" + EOL +
         SupportLine + EOL;
}

QString LogPath() { return Folders::LogFolder() + "/ERRORLOG"; }

void Crash(std::exception_ptr exc, const QString& origin) {
  const QString kind = KindName(exc);
  WriteLog(LogText(kind, origin));

  QString message = MessageText(kind, origin);
  // The user's own folder could not take the log: say where it went.
  if (Folders::LogFolderIsStandIn()) {
    message += "The report was written to " + QDir::toNativeSeparators(LogPath()) + EOL;
    Folders::KeepStandIn();
  }
  if (RuntimeFailure::InPaint()) {
    // A modal box inside a paint event would re-enter painting; show it once
    // the event is over.
    MessageState& s = State();
    if (!s.deferred.contains(message)) {
      if (s.deferred.isEmpty() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), ShowDeferred);
      s.deferred.append(message);
    }
  } else {
    Show(message);
  }

  if (kind == "EndException") std::rethrow_exception(exc);
}

void Forget_Shown() {
  MessageState& s = State();
  s.lastText.clear();
  s.lastShownAt = 0;
}

}  // namespace Error_Crash
