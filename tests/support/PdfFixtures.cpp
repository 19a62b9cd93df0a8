#include "PdfFixtures.h"

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdfprint/Qpdf.h"

namespace PdfFixtures {

namespace {

std::string Num(double v) { return QByteArray::number(v, 'g', 10).toStdString(); }

std::string Rect(double x0, double y0, double x1, double y1) {
  return "[" + Num(x0) + " " + Num(y0) + " " + Num(x1) + " " + Num(y1) + "]";
}

}  // namespace

QByteArray Make(const std::vector<Page>& pages, int rootRotate) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper doc(pdf);
  for (const Page& p : pages) {
    std::string dict =
        "<< /Type /Page /MediaBox " + Rect(0, 0, p.width, p.height) + " /Resources << >>";
    if (p.rotate != 0) dict += " /Rotate " + std::to_string(p.rotate);
    if (!p.crop.isEmpty())
      dict += " /CropBox " + Rect(p.crop.left(), p.crop.top(), p.crop.right(), p.crop.bottom());
    dict += " >>";
    QPDFObjectHandle page = QPDFObjectHandle::parse(dict);
    page.replaceKey("/Contents", pdf.newStream(p.content.toStdString()));
    if (p.annotated) {
      QPDFObjectHandle appearance = pdf.newStream("0 0 1 rg 0 0 40 40 re f");
      appearance.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
      appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
      appearance.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 40 40]"));
      QPDFObjectHandle annot = pdf.makeIndirectObject(QPDFObjectHandle::parse(
          "<< /Type /Annot /Subtype /Square /Rect [100 100 140 140] /F 4 >>"));
      QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
      ap.replaceKey("/N", appearance);
      annot.replaceKey("/AP", ap);
      page.replaceKey("/Annots", QPDFObjectHandle::newArray({annot}));
    }
    doc.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  }
  if (rootRotate != 0)
    pdf.getRoot().getKey("/Pages").replaceKey("/Rotate", QPDFObjectHandle::newInteger(rootRotate));
  QPDFWriter writer(pdf);
  return WrittenToMemory(writer);
}

QByteArray NestedForms(int levels, int copies, const QByteArray& content, const QByteArray& leaf) {
  QPDF pdf;
  pdf.emptyPDF();
  auto stream = [&](const QByteArray& text) {
    return QPDFObjectHandle::newStream(
        &pdf, std::string(text.constData(), static_cast<size_t>(text.size())));
  };
  QPDFObjectHandle next = stream(leaf);
  next.replaceDict(
      QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 1000 1000] >>"));
  for (int k = levels - 1; k >= 0; --k) {
    const std::string name = "/L" + std::to_string(k + 1);
    QByteArray text = content;
    for (int c = 0; c < copies; ++c) text += " " + QByteArray::fromStdString(name) + " Do";
    QPDFObjectHandle form = stream(text);
    QPDFObjectHandle d = QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Form /BBox [0 0 1000 1000] /Resources << /XObject << >> >> "
        ">>");
    d.getKey("/Resources").getKey("/XObject").replaceKey(name, next);
    form.replaceDict(d);
    next = form;
  }
  QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 595 842] /Resources << /XObject << >> >> >>"));
  page.getKey("/Resources").getKey("/XObject").replaceKey("/L0", next);
  page.replaceKey("/Contents", stream("/L0 Do"));
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
  QPDFWriter writer(pdf);
  return WrittenToMemory(writer);
}

namespace {

// A zlib stream of count copies of block (at least 32 KB, the window):
// once two copies are deflated, the next one deflates to the same bytes in
// any place after them, so the stream is those bytes repeated, then the
// end and the checksum of the whole.
QByteArray RepeatedDeflation(const QByteArray& block, qint64 count) {
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<unsigned char> out(block.size() * 2 + 1024);
  auto deflated = [&](const QByteArray& in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    return QByteArray(reinterpret_cast<const char*>(out.data()),
                      static_cast<qsizetype>(out.size() - z.avail_out));
  };
  QByteArray stream = deflated(block, Z_SYNC_FLUSH);
  stream += deflated(block, Z_SYNC_FLUSH);
  const QByteArray again = deflated(block, Z_SYNC_FLUSH);
  for (qint64 i = 2; i < count; ++i) stream += again;
  QByteArray end = deflated(QByteArray(), Z_FINISH);
  deflateEnd(&z);
  end.chop(4);  // zlib's checksum of the three copies it saw
  stream += end;
  const uLong one = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(block.data()),
                            static_cast<uInt>(block.size()));
  uLong whole = adler32(0, nullptr, 0);
  for (qint64 i = 0; i < count; ++i) whole = adler32_combine(whole, one, block.size());
  for (int shift = 24; shift >= 0; shift -= 8) stream += char((whole >> shift) & 0xff);
  return stream;
}

}  // namespace

QByteArray InflatingPage(qint64 decoded) {
  QByteArray block;
  while (block.size() < (64 << 10)) block += "0 0 m 100 100 l S\n";
  const QByteArray once = RepeatedDeflation(block, std::max<qint64>(3, decoded / block.size()));
  QByteArray twice(static_cast<qsizetype>(compressBound(static_cast<uLong>(once.size()))), 0);
  uLongf length = static_cast<uLongf>(twice.size());
  compress2(reinterpret_cast<Bytef*>(twice.data()), &length,
            reinterpret_cast<const Bytef*>(once.constData()), static_cast<uLong>(once.size()), 9);
  twice.resize(static_cast<qsizetype>(length));

  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper doc(pdf);
  QPDFObjectHandle bomb =
      QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>");
  QPDFObjectHandle content = pdf.newStream();
  content.replaceStreamData(std::string(twice.constData(), static_cast<size_t>(twice.size())),
                            QPDFObjectHandle::parse("[/FlateDecode /FlateDecode]"),
                            QPDFObjectHandle::newNull());
  bomb.replaceKey("/Contents", content);
  doc.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(bomb)), false);
  QPDFObjectHandle plain =
      QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 100] /Resources << >> >>");
  plain.replaceKey("/Contents", pdf.newStream("1 0 0 rg 0 0 50 50 re f"));
  doc.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(plain)), false);
  QPDFWriter writer(pdf);
  // The streams as they were made: qpdf would otherwise inflate the bomb.
  writer.setDecodeLevel(qpdf_dl_none);
  writer.setCompressStreams(false);
  return WrittenToMemory(writer);
}

QByteArray Locked(const QByteArray& bytes, const char* password) {
  QPDF pdf;
  pdf.processMemoryFile("fixture", bytes.constData(), static_cast<size_t>(bytes.size()));
  QPDFWriter writer(pdf);
  writer.setR6EncryptionParameters(password, "owner", true, true, true, true, true, true,
                                   qpdf_r3p_full, true);
  return WrittenToMemory(writer);
}

std::vector<NamedPdf> PagesBeyondMemory() {
  return {{"forms.pdf", NestedForms(13, 4, "", "0 0 m 500 800 l S")},
          {"inflating.pdf", InflatingPage(std::int64_t{900} << 20)}};
}

}  // namespace PdfFixtures
