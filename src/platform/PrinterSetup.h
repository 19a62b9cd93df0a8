// The printer setup a drawing keeps with it: page settings in a text form
// that a document stores as it is, and the page size those settings give.
// The text holds lines "key=value": paper (a page size name such as A4 or
// Letter), width and height (a custom page in points), orientation
// (portrait or landscape), the margins left, top, right and bottom (points)
// and printer (a printer's name); lines it does not know are ignored.
#pragma once

#include <QtCore/QString>
#include <QtGui/QPageLayout>
#include <functional>

class QPrinter;

class PrinterSetup {
 public:
  // The platform's default printer settings.
  PrinterSetup();

  // The default printer's page layout, asked of the platform each time
  // (the default printer may change while the program runs).
  static QPageLayout DefaultLayout();
  // A run with no printer behind it (the fuzz targets) gives the layout
  // once, rather than asking the print system at every new drawing; an
  // empty function asks the platform again.
  static void SetDefaultLayoutSource(std::function<QPageLayout()> source);

  // The settings as text, as last given (or the defaults' text).
  QString SetupString() const { return text_; }
  // Takes the settings of the text; a text that names no page leaves a
  // setup without one, whose page width and height read 0.
  void SetSetupString(const QString& text);

  // The page's width and height in points (1/72 inch); 0 without a page.
  double PageWidth() const;
  double PageHeight() const;
  // The printable area inside the margins, in points; 0 without a page.
  double PrintableWidth() const;
  double PrintableHeight() const;

  // Gives the printer this setup's page, margins and printer (a setup
  // without a page leaves the printer's own).
  void ApplyTo(QPrinter& printer) const;
  // Takes the printer's page, margins and name, and their text.
  void TakeFrom(const QPrinter& printer);

 private:
  QString text_;
  QPageLayout layout_;
  QString printerName_;
};
