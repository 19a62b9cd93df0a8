// Text encodings that Qt does not offer: MacRoman (older documents), cp1252
// (RTF and DXF files written on Windows), and Base64 wrapped into lines of
// 76 characters as documents store pictures.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace TextEncoding {

QString FromMacRoman(const QByteArray& bytes);
// Characters that MacRoman cannot hold become "?".
QByteArray ToMacRoman(const QString& text);

// cp1252 is Latin-1 with printable characters in place of most controls
// from 0x80 to 0x9F; its five unused bytes read as those controls.
QString FromCp1252(QByteArrayView bytes);
// Characters that cp1252 cannot hold become "?".
QByteArray ToCp1252(const QString& text);

// Base64 (RFC 4648 alphabet) with a line break after every 76 characters;
// no break after the last line.
QByteArray EncodeBase64(const QByteArray& data, const QByteArray& lineBreak = "\n");
// Decodes Base64, ignoring line breaks and blanks between the pieces.
QByteArray DecodeBase64(const QByteArray& text);

}  // namespace TextEncoding
