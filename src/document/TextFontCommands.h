// The font commands of a drawing: font name, size, bold, italic and
// underline, on the open styled editor's selection, on every selected text
// (one undo step), or on the drawing's defaults for new texts.
#pragma once

#include <cstdint>
#include <functional>

class Objet_String;
class StyledText;
class WDessin;

namespace TextFontCommands {

// Every selected text's styled content loaded into the drawing's workspace
// and handed to change (the text, the workspace, its length), then stored
// back as its RTF and laid out again; one undo step the cached picture
// follows, recorded even when no text is selected.
void RestyleSelection(WDessin& d,
                      const std::function<void(Objet_String&, StyledText&, long)>& change);
// The styled editor's selection handed to change (its text, the selection's
// start and length) and shown again, the selection kept; the text object
// follows at the commit.
void RestyleEditor(WDessin& d, const std::function<void(StyledText&, long, long)>& change);
// Whether the styled editor is open (visible and enabled).
bool EditorIsActive(WDessin& d);
// Sets one style (1 bold, 2 italic, 3 underline) of the editor's selection.
void SetEditorStyle(WDessin& d, std::int64_t style, bool on);

void DoFontFontName(WDessin& d, std::int64_t index);
// index 0 to 8: a row of the size table; 9 and above ask for a size.
void DoFontSize(WDessin& d, std::int64_t index);
void DoFontBold(WDessin& d, bool on);
void DoFontItalic(WDessin& d, bool on);
void DoFontUnderline(WDessin& d, bool on);
// Aligns (0 left, 1 centre, 2 right) the editor's selected paragraphs, else
// every paragraph of the selected texts, one undo step either way; with
// nothing selected, the alignment of new texts.
void Change_Pos_of_String(WDessin& d, std::int64_t code);
// The same on the editor's selected paragraphs alone, with no undo step.
void SetEditorAlignment(WDessin& d, std::int64_t code);

}  // namespace TextFontCommands
