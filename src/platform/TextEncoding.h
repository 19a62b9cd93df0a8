// Text encodings that Qt does not offer: UTF-8 that keeps the bytes it
// cannot decode, MacRoman (older documents), cp1252 (RTF and DXF files
// written on Windows), and Base64 wrapped into lines of 76 characters as
// documents store pictures.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringView>

class QTextStream;

namespace TextEncoding {

// UTF-8 that loses nothing: a name or text read from a file may hold bytes
// that are not UTF-8 (a name from an old archive, a file name in Latin-1).
// Each byte that is not part of a valid sequence becomes the lone surrogate
// U+DC00 + byte (U+DC80 to U+DCFF), which a QString holds and no valid
// UTF-8 gives (UTF-8 has no surrogates); ToUtf8Kept writes it back as that
// byte. Qt's own encoders turn such a surrogate into U+FFFD or "?": every
// writer of the program's own files goes through these.
QString FromUtf8Kept(QByteArrayView bytes);
QByteArray ToUtf8Kept(QStringView text);
// Whether text holds a byte kept that way.
bool HasKeptBytes(QStringView text);
// The text as it is shown: each byte kept shows as U+FFFD, the character
// that stands for what cannot be read. Only for the screen (labels, titles,
// menus, the canvas), never for what is kept or written.
QString Shown(const QString& text);
// A text written to a stream as ToUtf8Kept encodes it: s << Kept(text).
// The stream's own bytes go first; a stream on a string takes the text as
// it is.
struct Kept {
  const QString& text;
};
QTextStream& operator<<(QTextStream& stream, Kept kept);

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
// The length of EncodeBase64 of bytes bytes with a line break of one byte.
qint64 Base64TextSize(qint64 bytes);
// Whether c is one of the 64 characters that carry bits (padding, blanks
// and line breaks carry none).
inline bool IsBase64Character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}
// How many bytes a Base64 text of that many such characters decodes to.
inline qint64 Base64DecodedSize(qint64 characters) {
  return characters / 4 * 3 + (characters % 4 == 0 ? 0 : characters % 4 - 1);
}
// Base64 decoded piece by piece, as DecodeBase64 decodes the whole text,
// holding no more than some 64 KB of characters between pieces.
class Base64Decoder {
 public:
  // The bytes the text given so far decodes to, beyond those given before.
  QByteArray Feed(QByteArrayView text);
  // What the last characters decode to.
  QByteArray Finish();

 private:
  QByteArray pending_;
};

}  // namespace TextEncoding
