#pragma once

// Restoring the saved settings at start-up onto the menus of the menu
// window: the check marks, captions, visibility and enabled states that
// follow from the items of the settings line once their variables are set.
// The variables themselves are set by the settings file's own bindings; the
// functions here apply one group of items each, variables first, then the
// marks that show them.

namespace app {
class App;
}

namespace startup {

// Play flow, read counts, pause codes and the choices of the full-text,
// ordering, listen-and-pick and dictionary menus.
void RestoreFirstGroup(app::App& app);
// Display switches, hints, engine, pass marks, recall style, study style,
// counters and colour theme.
void RestoreSecondGroup(app::App& app);
// The items the lesson load reads: the full-text Chinese lines, the window
// mode, key sentences only or the whole text, the video size.
void RestoreBeforeLesson(app::App& app);
// The items that only make sense once the lesson is loaded: dictation test
// mode, spelling read-back, word-browse advance, recording
// engine, word repeats and their pause.
void RestoreAfterLesson(app::App& app);

// The colour theme of a stored text-area colour: the BackColorSet item it
// checks (0 default, 1 light grey, 2 standard), -1 for a custom colour.
int ThemeOfColour(long colour);

// The menu item of a read count (0, 1, 2, 3, 5, 8, 10, 20 give items 0 to 7);
// -1 for any other count.
int ReadCountItem(long count);

}  // namespace startup
