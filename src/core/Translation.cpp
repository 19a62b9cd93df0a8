// The lookup of translated texts in the language files beside the program.
#include "core/Translation.h"
#include "core/Translation_Listed.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace Translation {

namespace {

using Table = QHash<QString, QString>;

// A language file larger than this is not a translation; it is ignored
// rather than read into memory.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

struct Store {
  std::mutex mutex;
  QString redirect;
  // Every file is read once per run, so that equal calls give equal texts
  // even when a file changes on disk; a missing file is kept as empty.
  std::map<QString, std::shared_ptr<const Table>> files;
};

Store& store() {
  static Store s;
  return s;
}

QString Unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[i + 1];
    if (next == u'r') {
      out += u'\r';
    } else if (next == u'n') {
      out += u'\n';
    } else if (next == u'\\') {
      out += u'\\';
    } else {
      // An unknown escape stands for itself.
      out += c;
      out += next;
    }
    ++i;
  }
  return out;
}

Table ReadFile(const QString& path) {
  Table table;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes) return table;
  QString content = QString::fromUtf8(file.read(MaxFileBytes));
  if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
  const auto lines = QStringView(content).split(u'\n');
  for (QStringView line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toString();
    if (key.isEmpty()) continue;
    table.insert(key, Unescape(line.mid(eq + 1)));
  }
  return table;
}

std::shared_ptr<const Table> FileTable(Store& s, const QString& path) {
  auto it = s.files.find(path);
  if (it != s.files.end()) return it->second;
  auto table = std::make_shared<const Table>(ReadFile(path));
  s.files.emplace(path, table);
  return table;
}

// Only plain language names become file names, so a language text can never
// reach outside the folder.
bool IsLanguageName(const QString& name) {
  if (name.isEmpty() || name.size() > 32) return false;
  for (QChar c : name) {
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-') return false;
  }
  return true;
}

// The files to try for a language, most specific first: "de_CH", then "de".
QStringList Candidates(const QString& language) {
  const QString name = language.isEmpty() ? QLocale().name() : language;
  if (!IsLanguageName(name)) return {};
  QStringList list{name};
  qsizetype cut = 0;
  while (cut < name.size() && name[cut] != u'_' && name[cut] != u'-') ++cut;
  if (cut > 0 && cut < name.size()) list << name.left(cut);
  return list;
}

QString FolderLocked(const Store& s) {
  if (!s.redirect.isEmpty()) return s.redirect;
  if (!QCoreApplication::instance()) return {};
  return QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
}

}  // namespace

QString Lookup(const QString& key, const QString& englishDefault, const QString& language) {
  const QStringList candidates = Candidates(language);
  if (candidates.isEmpty()) return englishDefault;
  Store& s = store();
  std::lock_guard lock(s.mutex);
  const QString folder = FolderLocked(s);
  if (folder.isEmpty()) return englishDefault;
  for (const QString& candidate : candidates) {
    const auto table = FileTable(s, folder + u'/' + candidate + QStringLiteral(".txt"));
    const auto it = table->constFind(key);
    if (it != table->constEnd() && !it->isEmpty()) return *it;
  }
  return englishDefault;
}

QString Text(const char* name, const char* englishDefault, const QString& language) {
  return Lookup(QStringLiteral("Translation.") + QLatin1String(name),
                QString::fromUtf8(englishDefault), language);
}

namespace {

// Filled as the files of named texts are initialised, before main runs.
std::vector<NamedText>& Listed() {
  static std::vector<NamedText> list;
  return list;
}

}  // namespace

bool ListEnglishText(const char* name, const char* englishDefault) {
  Listed().push_back({name, englishDefault});
  return true;
}

std::vector<NamedText> EnglishTexts() {
  // One function of each file of texts keeps that file, and its rows, in
  // any program that asks for the list.
  static QString (*volatile const keep[])(const QString&) = {
      dc_Onedirection, dc_FileMissing, dc_ParallelsTool, dc_OKButton,
      dc_DelObjectOut, dc_Attir_Point,  dc_ancrage};
  (void)keep[0];
  std::vector<NamedText> list = Listed();
  std::sort(list.begin(), list.end(), [](const NamedText& a, const NamedText& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  return list;
}

QString LanguagesFolder() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return FolderLocked(s);
}

void RedirectLanguagesFolder(const QString& folder) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.redirect = folder;
  s.files.clear();
}

}  // namespace Translation
