// The pictures and sounds every framed screen shares: button, background and panel clips, the interface effects.
#pragma once

#include <cstddef>

#include "controls/clip_controls.h"
#include "gfx/clip.h"
#include "sound/sound.h"

class OWindow;

// Entry i of a shared table, or null for an index the table does not hold (every index while it is not loaded).
// Prototypes only: screens show copies made with CopyFrom, whose frames share these pixels. The pointer holds
// until the table is freed.
const OClipButton* ButtonClip(size_t i);  // "clp/but%d.clp", 0..21
const OClip* BackgroundClip(size_t i);    // "clp/bg%d.clp", 0..10
const OClip* PanelClip(size_t i);         // "clp/jp%d.clp", 0..13
// Effect 0 is the click of every framed screen; 1 and 2 belong to the game-over screens.
extern OSound InterfaceSounds;

// Shared button clips the screens use by number.
namespace shared_button {
inline constexpr int kCancel = 4;     // right-hand button of every two-button screen
inline constexpr int kOk = 5;         // left-hand button, and the single OK of the game-over screens
inline constexpr int kCheckBox = 6;   // every check box, radio box and speed-bar cell
inline constexpr int kCloseHelp = 12; // OK of the help and top-ten screens
inline constexpr int kNameEntry = 14;
inline constexpr int kClearScores = 15;
inline constexpr int kPreviousPage = 19;
inline constexpr int kNextPage = 20;
inline constexpr int kStatistics = 21;  // the top ten's way to the statistics
}  // namespace shared_button

// Each fills its table from the files in the working directory, in number order. The screens cannot do without
// any of them: at the first file that cannot be loaded, "Error: file %s not found!" names it to the player, the
// table is left empty and the result is false, for the program to stop.
// The button and background tables load only once; loading them again does nothing (and is true).
bool LoadBackgroundClips();
bool LoadButtonClips();
bool LoadPanelClips();
// The three tables in the order the program loads them at start-up; false at the first that fails, before the
// next is looked for (the tables loaded before stay, for FreeInterfaceClips).
bool LoadInterfaceClips();
// Opens the window's sound output for InterfaceSounds and loads "wav/i0.wav".."wav/i2.wav"; an effect that
// cannot be loaded stays silent.
void LoadInterfaceSounds(OWindow& mainWindow);

// Empty the table, which deletes its clips; called after every screen is gone.
void FreeButtonClips();
void FreeBackgroundClips();
void FreePanelClips();
// All three tables.
void FreeInterfaceClips();
// Lets go of the effects and the sound output before the window's platform goes away.
void FreeInterfaceSounds();
