// The factory values of the application-wide style tables (dash patterns,
// arrow heads, hatches, textures, line widths, text sizes, constrained
// angles, composed-line models) and of a few settings. They are filled once
// at start-up, before the preferences are read, so that a first start offers
// everything a user picks from; the preferences then replace what they hold.
//
// The application object's Init_Defaut is FactoryDefaults::Init_Defaut.
#pragma once

namespace FactoryDefaults {

// Fills the tables and settings in a fixed order (the steps below). A
// runtime failure ends the fill where it occurs, is reported as
// "App1:Init_Defaut" and start-up goes on; what was written stays. The two
// lists that start empty (constrained angles, composed lines) are appended
// to, not replaced.
void Init_Defaut();

// After the preferences: every empty slot of the hatch and texture tables
// gets a new record (all-zero hatch, texture without segments), so that no
// later code meets a missing entry, whatever an interrupted fill or a short
// preferences file left.
void Fill_Empty_Slots();

// --- The steps of Init_Defaut, in its order ------------------------------
// Each raises a runtime failure when a record it writes is missing.

// The text-with-leader tool: its arrow head, line width, placement and size.
void Init_LeaderTool();
// Appends the four constrained directions.
void Init_ConstrainAngles();
// A new pattern at every index of Tab_Pointille, then the ten patterns.
void Init_DashPatterns();
// A new head at every index of Tab_Fleche, then the sixteen heads.
void Init_ArrowHeads();
// A new hatch at every index of Tab_Hachure, then the twenty hatches.
void Init_Hatches();
// A new texture at every index of Tab_Textures, then the 36 tiles.
void Init_Textures();
void Init_LineWidths();
// Hatch line width, cut-line mode, paste special, palette opacity, the
// saved-files log, the layers palette height and end-point snapping.
void Init_Settings();
void Init_TextSizes();
void Init_ScrollBarSpeed();
// Appends the eight composed-line models.
void Init_ComposedLines();

}  // namespace FactoryDefaults
