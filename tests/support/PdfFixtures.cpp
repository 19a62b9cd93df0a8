#include "PdfFixtures.h"

#include <string>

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

QByteArray Locked(const QByteArray& bytes, const char* password) {
  QPDF pdf;
  pdf.processMemoryFile("fixture", bytes.constData(), static_cast<size_t>(bytes.size()));
  QPDFWriter writer(pdf);
  writer.setR6EncryptionParameters(password, "owner", true, true, true, true, true, true,
                                   qpdf_r3p_full, true);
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

}  // namespace PdfFixtures
