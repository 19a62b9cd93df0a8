/*
 * Assembles small PDFs in memory with qpdf and returns their bytes. Make writes each page's
 * dictionary as PDF text, parses it, then attaches the forms and the content as streams of the
 * same QPDF. SamePageListed reopens a one-page result of Make and rewrites its page tree by hand,
 * so that one page object is listed several times. Both end by serialising through
 * WrittenToMemory.
 */
#include "PdfBuild.h"

#include "pdfprint/Qpdf.h"
#include "support/PdfFixtures.h"

namespace PdfBuild {

QByteArray Make(const std::vector<Page>& pages) {
  QPDF pdf;
  pdf.emptyPDF();
  for (const Page& p : pages) {
    std::string dict = "<< /Type /Page /MediaBox [0 0 " + std::to_string(p.width) + " " +
                       std::to_string(p.height) + "]";
    if (!p.cropBox.empty()) dict += " /CropBox " + p.cropBox;
    if (p.rotate != 0) dict += " /Rotate " + std::to_string(p.rotate);
    dict +=
        " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
        "/FirstChar 32 /LastChar 126 /Widths [" +
        [] {
          std::string w;
          // One width for each code from /FirstChar to /LastChar, 95 in all. At 500 thousandths
          // each, two letters at size 10 advance by 10.
          for (int i = 32; i <= 126; ++i) w += "500 ";
          return w;
        }() +
        "] >> " + p.fonts + " >> " + p.resources + " >> >>";
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(dict));
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    for (const Form& f : p.forms) {
      QPDFObjectHandle form = QPDFObjectHandle::newStream(
          &pdf, std::string(f.content.constData(), static_cast<size_t>(f.content.size())));
      QPDFObjectHandle d = QPDFObjectHandle::parse(f.dict);
      d.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
      d.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
      if (!d.hasKey("/BBox")) d.replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 1000 1000]"));
      if (f.selfReference) {
        QPDFObjectHandle own = QPDFObjectHandle::newDictionary();
        // A stream is an indirect object, so the form's own dictionary can refer to it without
        // nesting endlessly.
        own.replaceKey(f.name, form);
        QPDFObjectHandle res = QPDFObjectHandle::newDictionary();
        res.replaceKey("/XObject", own);
        d.replaceKey("/Resources", res);
      }
      form.replaceDict(d);
      xobjects.replaceKey(f.name, form);
    }
    // Set even when the page has no forms, so an /XObject entry given in p.resources would be
    // replaced.
    page.getKey("/Resources").replaceKey("/XObject", xobjects);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                     &pdf, std::string(p.content.constData(),
                                                       static_cast<size_t>(p.content.size()))));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
  }
  QPDFWriter writer(pdf);
  return WrittenToMemory(writer);
}

QByteArray SamePageListed(int times, const QByteArray& content) {
  Page page;
  page.content = content;
  const QByteArray one = Make({page});
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  // qpdf reads from this buffer without copying it: one has to outlive pdf, up to the final write.
  pdf.processMemoryFile("one", one.constData(), static_cast<size_t>(one.size()));
  QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
  QPDFObjectHandle listed = pages.getKey("/Kids").getArrayItem(0);
  QPDFObjectHandle kids = QPDFObjectHandle::newArray();
  // The handle is indirect, so the array gets references to one page, not copies. /Count has to
  // agree with the length of /Kids.
  for (int i = 0; i < times; ++i) kids.appendItem(listed);
  pages.replaceKey("/Kids", kids);
  pages.replaceKey("/Count", QPDFObjectHandle::newInteger(times));
  QPDFWriter writer(pdf);
  return WrittenToMemory(writer);
}

}  // namespace PdfBuild
