// Fails when a file under src/ removes, renames, links or copies over a
// file anywhere but in the file gate (src/platform/FileGate.cpp), naming the
// file, the line and the call. Run as: check_file_gate <src>
//
// Comments, string and character literals (raw strings too) are blanked
// first, so that only code is judged; calls are found whatever the spacing
// and line breaks inside them:
//   - Qt's static calls: QFile::remove, rename, copy, link, moveToTrash;
//     QDir::remove, rename, rmdir, rmpath, removeRecursively;
//   - Qt's instance calls: on a temporary QDir (QDir(path).remove(...),
//     QDir().rename(...)); removeRecursively, rename, rmdir, rmpath,
//     moveToTrash and commit (QSaveFile's rename over its file) on anything;
//     remove() without arguments (QFile's); remove, rename, copy and link on
//     a name the file declares as a QFile, QDir, QSaveFile or QTemporaryFile;
//   - QTemporaryDir, whose end removes a folder with everything in it;
//   - the system's calls, bare or after "::", with their number of
//     arguments: unlink, unlinkat, remove, rename, renameat, renameat2,
//     link, linkat, rmdir; syscall(SYS_...) of those; std::rename,
//     std::remove with one argument, std::filesystem's removals, renames
//     and copies;
//   - FileEntry::Remove, the old removal the gate replaces.
// QTemporaryFile removes only the one file it made itself and holds open,
// which is its own by identity and place; it is not counted.
//
// Calls not yet behind the gate are listed below with their count in their
// file. The list may only shrink: a count that is no longer reached is an
// error too, so that the list says what is left to do.

// GCC 12 built with AddressSanitizer takes the std::function in std::regex's
// states for used uninitialised, a known false positive (GCC bug 105616).
#if defined(__SANITIZE_ADDRESS__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CodeText.h"

namespace {

namespace fs = std::filesystem;

// The gate itself, where every such call belongs.
const char* const kGate = "platform/FileGate.cpp";

struct Allowed {
  const char* file;  // relative to src/
  const char* call;  // as reported
  int count;
};

// Calls not yet behind the gate: none. A list that may only shrink, should
// one ever have to be made.
const std::vector<Allowed> kAllowed = {};

struct Finding {
  std::string file;
  int line;
  std::string call;
};

int LineOf(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The offset just past the parenthesis that closes the one at open, or
// npos; args receives the number of arguments at its top level.
size_t Closing(const std::string& code, size_t open, int* args) {
  int depth = 0, commas = 0;
  bool any = false;
  for (size_t k = open; k < code.size(); ++k) {
    const char c = code[k];
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) {
        if (args) *args = any ? commas + 1 : 0;
        return k + 1;
      }
    } else if (depth == 1) {
      if (c == ',') ++commas;
      if (!std::isspace(static_cast<unsigned char>(c))) any = true;
    }
  }
  return std::string::npos;
}

// Whether the call at `at` is made on a temporary QDir, QFile or QSaveFile
// (QDir(path).rename), which is reported as such.
bool OnTemporary(const std::string& code, size_t at) {
  static const std::regex before(R"(\b(QDir|QFile|QSaveFile)\s*\([^;{}]*\)\s*$)");
  const size_t from = at > 300 ? at - 300 : 0;
  const std::string tail = code.substr(from, at - from);
  return std::regex_search(tail, before);
}

void Scan(const std::string& rel, const std::string& text, std::vector<Finding>& found) {
  const std::string code = CodeText::CodeOnly(text);
  auto add = [&](size_t at, const std::string& call) {
    found.push_back({rel, LineOf(code, at), call});
  };
  // A pattern is only tried on a file that holds one of its words.
  auto has = [&](std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return code.find(w) != std::string::npos; });
  };
  auto each = [&](const std::regex& re, const std::function<void(const std::smatch&, size_t)>& f) {
    for (auto it = std::sregex_iterator(code.begin(), code.end(), re); it != std::sregex_iterator();
         ++it)
      f(*it, static_cast<size_t>(it->position(0)));
  };

  static const std::regex qtStatic(
      R"(\b(QFile|QDir|QFileDevice|QSaveFile|QTemporaryFile)\s*::\s*(remove|rename|copy|link|moveToTrash|rmdir|rmpath|removeRecursively)\b)");
  if (has({"QFile", "QDir", "QSaveFile", "QTemporaryFile"}))
    each(qtStatic,
         [&](const std::smatch& m, size_t at) { add(at, m[1].str() + "::" + m[2].str()); });

  // A temporary QDir or QFile: QDir(...) then a removal on it.
  static const std::regex temporary(R"(\b(QDir|QFile|QSaveFile)\s*\()");
  if (has({"QDir", "QFile", "QSaveFile"}))
    each(temporary, [&](const std::smatch& m, size_t at) {
      const size_t end = Closing(code, at + m.length(0) - 1, nullptr);
      if (end == std::string::npos) return;
      static const std::regex call(
          R"(^\s*\.\s*(remove|rename|copy|link|rmdir|rmpath|removeRecursively)\s*\()");
      std::smatch c;
      const std::string rest = code.substr(end, 200);
      if (std::regex_search(rest, c, call)) add(at, m[1].str() + "(...)." + c[1].str());
    });

  // Calls that only Qt's file classes have, on any receiver.
  static const std::regex anyReceiver(
      R"((\.|->)\s*(removeRecursively|rename|rmdir|rmpath|moveToTrash|commit)\s*\()");
  if (has({"removeRecursively", "rename", "rmdir", "rmpath", "moveToTrash", "commit"}))
    each(anyReceiver, [&](const std::smatch& m, size_t at) {
      // A temporary QDir is reported as such above.
      if (OnTemporary(code, at)) return;
      add(at, "." + m[2].str());
    });
  static const std::regex removeNoArgs(R"((\.|->)\s*remove\s*\(\s*\))");
  if (has({"remove"}))
    each(removeNoArgs, [&](const std::smatch&, size_t at) {
      if (!OnTemporary(code, at)) add(at, ".remove()");
    });

  // Names the file declares as one of Qt's file classes.
  std::set<std::string> names;
  static const std::regex declared(
      R"(\b(QFile|QDir|QSaveFile|QTemporaryFile)\b\s*(?:const\s*)?[&*]?\s*([A-Za-z_]\w*)\s*[({;=,)\[])");
  if (has({"QFile", "QDir", "QSaveFile", "QTemporaryFile"}))
    each(declared, [&](const std::smatch& m, size_t) { names.insert(m[2].str()); });
  for (const std::string& name : names) {
    const std::regex onName("\\b" + name +
                            R"(\s*(\.|->)\s*(remove|copy|link|rename)\s*\(\s*[^)\s])");
    each(onName, [&](const std::smatch& m, size_t at) {
      // rename is reported for any receiver above.
      if (m[2].str() != "rename") add(at, "." + m[2].str());
    });
  }

  static const std::regex tempDir(R"(\bQTemporaryDir\b)");
  if (has({"QTemporaryDir"}))
    each(tempDir, [&](const std::smatch&, size_t at) { add(at, "QTemporaryDir"); });

  // The system's calls, with the number of arguments each takes.
  static const std::map<std::string, int> arity = {{"unlink", 1}, {"unlinkat", 3}, {"remove", 1},
                                                   {"rename", 2}, {"renameat", 4}, {"renameat2", 5},
                                                   {"link", 2},   {"linkat", 5},   {"rmdir", 1}};
  static const std::regex system(
      R"((^|[^\w.:>])(::\s*)?(unlink|unlinkat|remove|rename|renameat|renameat2|link|linkat|rmdir)\s*\()");
  if (has({"unlink", "remove", "rename", "link", "rmdir"}))
    each(system, [&](const std::smatch& m, size_t at) {
      const size_t open = at + m.length(0) - 1;
      int args = 0;
      if (Closing(code, open, &args) == std::string::npos) return;
      if (args != arity.at(m[3].str())) return;
      // "::" only after something that is no name (Class :: remove is a
      // member, std::remove is below).
      if (m[2].matched) {
        size_t k = at + m[1].length();
        while (k > 0 && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
        if (k > 0 && (std::isalnum(static_cast<unsigned char>(code[k - 1])) || code[k - 1] == '_' ||
                      code[k - 1] == '>'))
          return;
      }
      add(at + m[1].length(), "::" + m[3].str());
    });
  static const std::regex sys(
      R"(\bSYS_(unlink|unlinkat|rename|renameat|renameat2|link|linkat|rmdir)\b)");
  if (has({"SYS_"}))
    each(sys, [&](const std::smatch& m, size_t at) { add(at, "SYS_" + m[1].str()); });
  static const std::regex stdCalls(R"(\bstd\s*::\s*(rename|remove)\s*\()");
  if (has({"std"}))
    each(stdCalls, [&](const std::smatch& m, size_t at) {
      int args = 0;
      if (Closing(code, at + m.length(0) - 1, &args) == std::string::npos) return;
      if (m[1].str() == "remove" && args != 1) return;  // the algorithm
      add(at, "std::" + m[1].str());
    });
  static const std::regex filesystem(
      R"(\bfilesystem\s*::\s*(remove|remove_all|rename|copy|copy_file|create_hard_link)\b)");
  if (has({"filesystem"}))
    each(filesystem,
         [&](const std::smatch& m, size_t at) { add(at, "std::filesystem::" + m[1].str()); });

  static const std::regex fileEntry(R"(\bFileEntry\s*::\s*Remove\s*\()");
  if (has({"FileEntry"}))
    each(fileEntry, [&](const std::smatch&, size_t at) { add(at, "FileEntry::Remove"); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_file_gate <src>\n");
    return 2;
  }
  const fs::path src = fs::path(argv[1]).lexically_normal();
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
      files.push_back(e.path().lexically_relative(src).generic_string());
  }
  std::sort(files.begin(), files.end());
  std::vector<Finding> found;
  for (const std::string& rel : files) {
    if (rel == kGate) continue;
    std::ifstream in(src / rel, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Scan(rel, text.str(), found);
  }
  std::sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.file, a.line, a.call) < std::tie(b.file, b.line, b.call);
  });

  std::map<std::pair<std::string, std::string>, int> counts;
  for (const Finding& f : found) ++counts[{f.file, f.call}];
  int failures = 0;
  for (const Finding& f : found) {
    const auto allowed = std::find_if(kAllowed.begin(), kAllowed.end(), [&](const Allowed& a) {
      return f.file == a.file && f.call == a.call;
    });
    // Listed: each is named when there are more than listed.
    if (allowed != kAllowed.end() && counts[{f.file, f.call}] <= allowed->count) continue;
    std::printf("outside the file gate: src/%s:%d: %s\n", f.file.c_str(), f.line, f.call.c_str());
    ++failures;
  }
  for (const Allowed& a : kAllowed) {
    const int now = counts[{a.file, a.call}];
    if (now == a.count) continue;
    if (now < a.count) {
      std::printf(
          "allowed call no longer made %d time(s) but %d: lower or remove its entry in "
          "cmake/CheckFileGate.cpp: src/%s: %s\n",
          a.count, now, a.file, a.call);
      ++failures;
    }
  }
  if (failures > 0) {
    std::printf("%d finding(s): remove, rename, link and copy files through FileGate\n", failures);
    return 1;
  }
  std::printf("Every removal and move goes through the file gate (%zu listed exceptions)\n",
              kAllowed.size());
  return 0;
}
