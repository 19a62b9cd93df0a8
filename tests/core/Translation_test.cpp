/*
 * Checks that an interface text comes from a language file when that file has a usable line for
 * its key, and from the built-in English otherwise. The fixture gives each test an empty folder
 * and a fixed US English locale; the tests put small language files there and ask for texts with
 * or without a language name. What has been read is kept for the run, so a new file counts only
 * after the folder is redirected again. The last test reads no language file: it runs two language
 * checkers over the built-in texts, after trying both on samples with known answers.
 */
#include "core/Translation.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include "core/FileTypes.h"
#include "support/EnglishShapes.h"

namespace {

// Points the lookup at an empty temporary folder and restores the language.
class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here ends SetUp, but TearDown still runs.
    ASSERT_TRUE(dir_.isValid());
    Translation::RedirectLanguagesFolder(dir_.path());
    savedLocale_ = QLocale();
    // Calls without a language follow the default locale, so it is fixed here; otherwise results
    // would depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    QLocale::setDefault(savedLocale_);
    // The empty path sends the lookup back to the regular folder before dir_ deletes the temporary
    // one.
    Translation::RedirectLanguagesFolder(QString());
  }
  void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.path() + "/" + name);
    // The assertion leaves only this helper; the calling test goes on after a failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The destructor of f flushes and closes the file when the helper returns, so the bytes are
    // sure to be on disk only after the call.
    f.write(bytes);
    // Files are read once per run: forget what was read before this one.
    Translation::RedirectLanguagesFolder(dir_.path());
  }

  QTemporaryDir dir_;
  // A default-constructed QLocale is the current default, so TearDown restores the right one even
  // if SetUp stops early.
  QLocale savedLocale_;
};

TEST_F(TranslationTest, EnglishDefaultsAreReturnedByteForByte) {
  const struct {
    const char* name;
    QString (*text)(const QString&);
    QByteArray bytes;
  } cases[] = {
      {"Data", Translation::dc_Data, "Data: "},
      {"Arrowtype", Translation::dc_Arrowtype, "Arrow type: "},
      {"Drawingmode", Translation::dc_Drawingmode, "Drawing mode: "},
      {"Circlescenter", Translation::dc_Circlescenter, "Center "},
      {"Center", Translation::dc_Center, "Center"},
      {"Saved_Files", Translation::dc_Saved_Files, "Saved Files "},
      {"ScaleTo", Translation::dc_ScaleTo, " to"},
      {"pdfImport1", Translation::dc_pdfImport1, " objects, equivalent to "},
      {"Underline", Translation::dc_Underline, "Underline"},
      {"MLayers", Translation::dc_MLayers, "Layers/Pages..."},
      {"Dontsave", Translation::dc_Dontsave, "Don't save"},
      {"Menu_Outils", Translation::dc_Menu_Outils, "\"Tools\" menu..."},
      {"Zoomtool", Translation::dc_Zoomtool, "Zoom tool (Z)\rOne simple click = Zoom 100%"},
      {"FileAuthorisationRead", Translation::dc_FileAuthorisationRead,
       "You cannot read this file.\rCheck its permissions."},
      {"TextWStool", Translation::dc_TextWStool,
       "Text with spline and line tool.\nClick with Option/Alt key held down to display "
       "options."},
      {"ErrorWritingFile", Translation::dc_ErrorWritingFile,
       "WARNING: error writing the file.\rCheck the permissions of the file and its folder!"},
      {"Bezier", Translation::dc_Bezier, "B\xC3\xA9zier"},
      {"Beziertool", Translation::dc_Beziertool, "B\xC3\xA9zier tool"},
      {"traducteur", Translation::dc_traducteur, "\xC2\xA0"},
      {"Enterangles", Translation::dc_Enterangles,
       "Only enter angles between 0\xC2\xB0 and 180\xC2\xB0. Beyond 180\xC2\xB0 the angles "
       "entered will automatically be added to 180\xC2\xB0.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Default arguments do not work through a function pointer, so the empty language is passed
    // explicitly.
    EXPECT_EQ(c.text({}).toUtf8(), c.bytes);
  }
  // Six characters but seven UTF-8 bytes; decoding the bytes as Latin-1 would give a length of 7.
  EXPECT_EQ(Translation::dc_Bezier().size(), 6);
  // 107 characters, plus one extra byte for each of the four degree signs, make 111.
  EXPECT_EQ(Translation::dc_Enterangles().toUtf8().size(), 111);

  // Carriage returns and line feeds are kept apart, never converted.
  EXPECT_EQ(Translation::dc_Arrowtool().count(u'\r'), 2);
  EXPECT_FALSE(Translation::dc_Arrowtool().contains(u'\n'));
  EXPECT_EQ(Translation::dc_ParallelsTool().count(u'\n'), 2);
  EXPECT_FALSE(Translation::dc_ParallelsTool().contains(u'\r'));

  const QString version = Translation::dc_Version();
  EXPECT_TRUE(version.startsWith("Version xxx"));
  EXPECT_EQ(version.count("xxx"), 1);
}

TEST_F(TranslationTest, LanguageFileTextsReplaceTheDefaults) {
  // The file mixes a byte order mark, both kinds of line end and a last line without one. The
  // literal is split after \xA9 because the "e" that follows is a hex digit and would be read as
  // part of the escape.
  WriteFile("fr.txt",
            "\xEF\xBB\xBF# French\r\n"
            "Translation.dc_CancelButton=Annuler\r\n"
            "Translation.dc_Data=Donn\xC3\xA9"
            "es : \r\n"
            "Translation.dc_Zoomtool=Loupe (Z)\\rUn clic = 100%\\\\\r\n"
            "Translation.dc_MOther=Autre...\n"
            "  Translation.dc_Layers  =Calques\n"
            "Translation.dc_OKButton=\n"
            "no equals sign here\n"
            "=orphan value\n"
            "Translation.dc_Apply=Appliquer\\q\n"
            "Translation.dc_Close=Fermer \xFF\xFE");
  EXPECT_EQ(Translation::dc_CancelButton("fr"), "Annuler");
  // The carriage return of the line end is dropped, but the blank after the colon belongs to the
  // text and stays.
  EXPECT_EQ(Translation::dc_Data("fr").toUtf8(),
            "Donn\xC3\xA9"
            "es : ");
  // Only the first equals sign separates key from text. In the file, backslash-r stands for a
  // carriage return and a double backslash for a single one.
  EXPECT_EQ(Translation::dc_Zoomtool("fr"), "Loupe (Z)\rUn clic = 100%\\");
  // Blanks around the key are ignored.
  EXPECT_EQ(Translation::dc_Layers("fr"), "Calques");
  // An unknown escape stays as written, backslash included.
  EXPECT_EQ(Translation::dc_Apply("fr"), "Appliquer\\q");
  // The line ends in bytes that are not valid UTF-8; only the readable start is compared, so what
  // replaces them is left open.
  EXPECT_TRUE(Translation::dc_Close("fr").startsWith("Fermer "));
  // An empty text and a missing key give the default.
  EXPECT_EQ(Translation::dc_OKButton("fr"), "OK");
  EXPECT_EQ(Translation::dc_Group("fr"), "Group");
  // Constants with the same default keep their own keys.
  EXPECT_EQ(Translation::dc_MOther("fr"), "Autre...");
  EXPECT_EQ(Translation::dc_Other("fr"), "Other...");

  // A regional language falls back on its language's file.
  EXPECT_EQ(Translation::dc_CancelButton("fr_CA"), "Annuler");
  // Names that are no plain language never reach outside the folder.
  EXPECT_EQ(Translation::dc_CancelButton("../fr"), "Cancel");
  EXPECT_EQ(Translation::dc_CancelButton("de"), "Cancel");
}

TEST_F(TranslationTest, EmptyLanguageMeansTheSystemLanguage) {
  WriteFile("de.txt", "Translation.dc_CancelButton=Abbrechen\n");
  // The German file is there, but the default locale is still English.
  EXPECT_EQ(Translation::dc_CancelButton(), "Cancel");
  // This locale is named de_CH; with no file of that name yet, de.txt answers.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
  EXPECT_EQ(Translation::dc_CancelButton(), "Abbrechen");
  WriteFile("de_CH.txt", "Translation.dc_CancelButton=Abbruch\n");
  // The regional file now wins over de.txt, and WriteFile has made the lookup forget the earlier
  // answer.
  EXPECT_EQ(Translation::dc_CancelButton(), "Abbruch");
}

TEST_F(TranslationTest, EqualCallsGiveEqualTextsWithinARun) {
  // Written by hand, because WriteFile would redirect the folder and so discard the very text
  // whose keeping is tested.
  QFile f(dir_.path() + "/fr.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Translation.dc_Layers=Calques\n");
  // Closing puts the bytes on disk before the lookup and lets f be opened again below.
  f.close();
  const QString first = Translation::dc_Layers("fr");
  // A file changed on disk during the run does not change a text.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("Translation.dc_Layers=Plans\n");
  f.close();
  EXPECT_EQ(Translation::dc_Layers("fr"), first);
  // Without this check, two equal English defaults would pass as well.
  EXPECT_EQ(first, "Calques");
}

TEST_F(TranslationTest, MissingFolderGivesTheDefaults) {
  Translation::RedirectLanguagesFolder(dir_.path() + "/nowhere");
  EXPECT_EQ(Translation::dc_Layers("fr"), "Layers");
  Translation::RedirectLanguagesFolder(QString());
  EXPECT_TRUE(Translation::LanguagesFolder().endsWith("/Languages"));
}

}  // namespace

namespace {

// The words of a text that are no English: French words met in interface
// texts, misspellings met there, and accented letters outside the names
// that keep theirs.
QStringList NotEnglish(const QString& text) {
  // Words are looked up in lower case, so a new entry must be in lower case to be found. A listed
  // word is reported wherever it occurs, even in a correct sentence, as with "his".
  static const QSet<QString> kWords = {
      // French
      "le", "la", "les", "des", "du", "une", "et", "ou", "avec", "pour", "dans", "sur", "est",
      "pas", "vous", "fichier", "dossier", "erreur", "ligne", "cercle", "contrainte", "calque",
      "calques", "objet", "objets", "vectoriser", "modele", "lecture", "clic", "ko", "texte",
      "outil", "dessin", "couleur", "attention", "autorisations", "criture",
      // misspelt English
      "hatchs", "immediatly", "scroolbar", "concentrics", "elipse", "pallets", "his"};
  static const QStringList kAccented = {QString::fromUtf8("B\xC3\xA9zier")};
  QStringList found;
  QString plain = text;
  // Permitted names are cut out before the split, so their accents are not counted while other
  // accented words still are.
  for (const QString& name : kAccented) plain.remove(name);
  // Splits at anything that is not a letter: "Ligne contrainte 2 tips" gives three words, and the
  // digit vanishes.
  for (const QString& word : plain.split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts)) {
    bool accented = false;
    for (QChar c : word)
      if (c.unicode() >= 0xC0) accented = true;
    // An accent is enough for a report, listed or not. Words keep their spelling, order and
    // repeats.
    if (accented || kWords.contains(word.toLower())) found << word;
  }
  return found;
}

}  // namespace

TEST_F(TranslationTest, EveryEnglishTextReadsAsEnglish) {
  // The checker finds what it is meant to find.
  EXPECT_EQ(NotEnglish("Ligne contrainte 2 tips"), QStringList({"Ligne", "contrainte"}));
  EXPECT_EQ(NotEnglish("Each from his center"), QStringList({"his"}));
  EXPECT_EQ(NotEnglish(QString::fromUtf8("B\xC3\xA9zier tool, 180\xC2\xB0")), QStringList());
  const struct {
    const char* text;
    QStringList shapes;
  } shapes[] = {
      {"Drawing size :", {"a blank before a colon"}},
      {"Not a picture !", {"a blank before an exclamation mark"}},
      {"Do you want to save it ?", {"a blank before a question mark"}},
      {"Check the authorizations !\rThen try again.", {"a blank before an exclamation mark"}},
      {"Before closing, do you want to ...", {"a question that trails off"}},
      {"This file has been modified. Do you want...", {"a question that trails off"}},
      {"Do you want:", {"a question that trails off"}},
      {"Option chamfer", {"French word order"}},
      {"Do you want to save the changes to \"%1\" before closing?", {}},
      {"Do you want to open it anyway or not?", {}},
      {"L1 = and \"%1\": its scale", {}},
      {"Options DWG-DXF: scale", {}},
  };
  // The rows with an empty list guard against false alarms, such as the colon in "Options DWG-DXF:
  // scale".
  for (const auto& c : shapes) EXPECT_EQ(TestSupport::NotEnglishShapes(c.text), c.shapes) << c.text;

  const std::vector<Translation::NamedText> rows = Translation::EnglishTexts();
  // Every file of texts is in the list, each name once.
  EXPECT_GT(rows.size(), 580u);
  QSet<QString> names;
  for (const Translation::NamedText& row : rows) {
    EXPECT_FALSE(names.contains(row.name)) << row.name;
    names.insert(row.name);
    // The defaults are UTF-8 bytes and must be decoded first, or an accented letter would count as
    // two characters.
    const QString english = QString::fromUtf8(row.englishDefault);
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // offending words.
    EXPECT_EQ(NotEnglish(english), QStringList()) << row.name << ": " << english.toStdString();
    EXPECT_EQ(TestSupport::NotEnglishShapes(english), QStringList())
        << row.name << ": " << english.toStdString();
  }
  // The size check above cannot tell which texts are absent; these samples are looked up by name.
  for (const char* name : {"dc_ConstrainLine", "dc_circle_3pts", "dc_Read_Hatch", "dc_Onebyone",
                           "dc_ErrorWritingFile", "dc_vectorize", "dc_ancrage", "dc_OKButton"})
    EXPECT_TRUE(names.contains(name)) << name;

  // The names of the kinds of file the open and save dialogs offer.
  for (const auto* set : {&FileTypes::pAllFileTypes(), &FileTypes1::pAllFileTypes()})
    for (const auto& type : *set)
      EXPECT_EQ(NotEnglish(type->Name), QStringList()) << type->Name.toStdString();
}
