// The application's side of the page renderer's long drawings: shown in the
// reading progress window.
#pragma once

namespace AppPdfPages {

// Installs the long drawings' display (pdfprint/PdfPageWatch.h).
void Install();

}  // namespace AppPdfPages
