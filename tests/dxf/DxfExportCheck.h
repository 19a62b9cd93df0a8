// Reading back what the DXF export wrote: its pairs, its sections, and the
// structural check every exported file passes (handles, owners, table
// references, names); and the audit by ezdxf under the system Python.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/TextEncoding.h"
#include "support/TestSupport.h"

namespace DxfExportCheck {

struct Pair {
  int code;
  QByteArray value;
};

inline std::vector<Pair> Pairs(const QByteArray& text) {
  std::vector<Pair> out;
  QList<QByteArray> lines = text.split('\n');
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    bool ok = false;
    const int code = lines[i].toInt(&ok);
    if (!ok) break;
    out.push_back({code, lines[i + 1]});
  }
  return out;
}

// The lines of a section of the file, from its "0" "SECTION" to its "0"
// "ENDSEC" included.
inline std::vector<Pair> Section(const std::vector<Pair>& pairs, const QByteArray& name) {
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
    if (pairs[i].code == 0 && pairs[i].value == "SECTION" && pairs[i + 1].value == name) {
      std::vector<Pair> out;
      for (std::size_t j = i; j < pairs.size(); ++j) {
        out.push_back(pairs[j]);
        if (pairs[j].code == 0 && pairs[j].value == "ENDSEC") break;
      }
      return out;
    }
  return {};
}

// The records of a section: each starts at a code 0.
inline std::vector<std::vector<Pair>> Records(const std::vector<Pair>& pairs) {
  std::vector<std::vector<Pair>> out;
  for (const Pair& p : pairs) {
    if (p.code == 0) out.emplace_back();
    if (!out.empty()) out.back().push_back(p);
  }
  return out;
}

inline QByteArray Value(const std::vector<Pair>& record, int code, int nth = 0) {
  for (const Pair& p : record)
    if (p.code == code && nth-- == 0) return p.value;
  return QByteArray();
}

inline bool IsHandle(const QByteArray& v) {
  if (v.isEmpty() || v.startsWith('0')) return false;
  for (const char c : v)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// A name a table may hold: no backslash but that of a \U+ escape of four
// hexadecimal digits, no control character, every byte a character of
// cp1252.
inline bool NameIsClean(const QByteArray& name) {
  const QString text = TextEncoding::FromCp1252(name);
  if (TextEncoding::ToCp1252(text) != name) return false;
  const auto escape = [&](qsizetype i) {
    if (!QStringView(text).mid(i).startsWith(QLatin1String("\\U+"))) return false;
    if (i + 7 > text.size()) return false;
    for (qsizetype k = i + 3; k < i + 7; ++k)
      if (!std::isxdigit(static_cast<unsigned char>(text[k].toLatin1()))) return false;
    return true;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\\') && escape(i)) continue;
    if (c == QLatin1Char('\\') || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
      return false;
  }
  return true;
}

// The structural check; the failures as text (empty when the file passes).
inline QStringList Structure(const QByteArray& text) {
  QStringList faults;
  const std::vector<Pair> pairs = Pairs(text);
  QSet<QByteArray> handles;
  qint64 highest = 0;
  std::vector<std::pair<QByteArray, QByteArray>> owners;  // record handle, owner
  QSet<QByteArray> layers, lineTypes, styles, blocks;
  struct Use {
    const char* what;
    QByteArray name;
  };
  std::vector<Use> uses;
  QByteArray section, table;
  for (const std::vector<Pair>& r : Records(pairs)) {
    const QByteArray kind = r.front().value;
    if (kind == "SECTION") section = Value(r, 2);
    if (kind == "TABLE") table = Value(r, 2);
    if (section == "HEADER") continue;
    for (const Pair& p : r) {
      if (p.code == 5 || p.code == 105) {
        if (!IsHandle(p.value)) faults << "handle not upper-case hexadecimal: " + p.value;
        if (handles.contains(p.value)) faults << "handle twice: " + p.value;
        handles.insert(p.value);
        highest = std::max(highest, p.value.toLongLong(nullptr, 16));
      }
    }
    const QByteArray owner =
        Value(r, 330, kind == "DICTIONARY" || Value(r, 102) == "{ACAD_REACTORS" ? 1 : 0);
    if (!owner.isEmpty() && owner != "0") owners.push_back({Value(r, 5), owner});
    if (section == "TABLES" && kind != "TABLE" && kind != "ENDTAB" && kind != "SECTION") {
      const QByteArray name = Value(r, 2);
      if (!NameIsClean(name)) faults << "name not clean: " + name;
      if (table == "LAYER") layers.insert(name.toUpper());
      if (table == "LTYPE") lineTypes.insert(name.toUpper());
      if (table == "STYLE") styles.insert(name.toUpper());
      if (table == "BLOCK_RECORD") blocks.insert(name.toUpper());
    }
    if (section == "ENTITIES" || section == "BLOCKS") {
      if (kind == "BLOCK") uses.push_back({"block", Value(r, 2)});
      if (kind == "ENDBLK" || kind == "BLOCK" || kind == "SECTION" || kind == "ENDSEC") continue;
      uses.push_back({"layer", Value(r, 8)});
      const QByteArray lt = Value(r, 6);
      if (!lt.isEmpty()) uses.push_back({"line type", lt});
      if (kind == "INSERT") uses.push_back({"block", Value(r, 2)});
      if (kind == "MTEXT" && !Value(r, 7).isEmpty()) uses.push_back({"style", Value(r, 7)});
    }
  }
  for (const auto& [h, owner] : owners)
    if (!handles.contains(owner)) faults << "owner " + owner + " of " + h + " is not defined";
  for (const Use& u : uses) {
    const QByteArray n = u.name.toUpper();
    const QString w = u.what;
    const bool defined = w == "layer"       ? layers.contains(n)
                         : w == "line type" ? lineTypes.contains(n)
                         : w == "style"     ? styles.contains(n)
                                            : blocks.contains(n);
    if (!defined) faults << w + " used but not defined: " + u.name;
  }
  // The seed lies above every handle.
  const std::vector<Pair> header = Section(pairs, "HEADER");
  for (std::size_t i = 0; i + 1 < header.size(); ++i)
    if (header[i].code == 9 && header[i].value == "$HANDSEED") {
      const qint64 seed = header[i + 1].value.toLongLong(nullptr, 16);
      if (!IsHandle(header[i + 1].value) || seed <= highest)
        faults << "$HANDSEED " + header[i + 1].value + " not above every handle";
    }
  return faults;
}

// ezdxf's reading and audit of each file, as ezdxf_audit.py reports them;
// empty when the system Python has no ezdxf.
inline QJsonObject Audit(const QStringList& files) {
  QProcess python;
  python.start("/usr/bin/python3", QStringList{TARNWICK_FIXTURES "/../dxf/ezdxf_audit.py"} + files);
  if (!TestSupport::WaitProcess(python) || python.exitCode() != 0) return {};
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

inline bool EzdxfPresent() {
  return QProcess::execute("/usr/bin/python3", {"-c", "import ezdxf"}) == 0;
}

}  // namespace DxfExportCheck
