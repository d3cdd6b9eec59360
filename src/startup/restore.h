#pragma once

// Restoring the saved settings at start-up onto the menus of the menu
// window: the check marks, captions, visibility and enabled states that
// follow from the items of the settings line once their variables are set.
// The variables themselves are set by the settings file's own bindings; the
// functions here apply one group of items each, variables first, then the
// marks that show them.

#include "ui/types.h"

namespace app {
class App;
class MainForm;
}  // namespace app

namespace startup {

// Binds the settings items held by main-window controls that no view owns
// yet: the recall view's scroll position (items 4 and 5), the text-area
// colour (88) and the two cover colours (107, 108); and the range check
// of the highlight and word-mark colours (40, 105).
void BindViewSettings(app::App& app, app::MainForm& form);

// Play flow, read counts, pause codes and the choices of the full-text,
// ordering, listen-and-pick and dictionary menus; the fonts of the sentence
// views, the mini bar and the typing boxes, the cover colours and the word
// rows' left edge.
void RestoreFirstGroup(app::App& app, app::MainForm& form);
// Display switches, hints, engine, pass marks, recall style, study style,
// counters and colour theme; the full-text fonts and the fonts derived from
// them, the text-area colour over the views and the tab marker.
void RestoreSecondGroup(app::App& app, app::MainForm& form);
// The items the lesson load reads: the full-text Chinese lines, the window
// mode, key sentences only or the whole text, the video size, the
// dictation variant.
void RestoreBeforeLesson(app::App& app);
// The items that only make sense once the lesson is loaded: dictation test
// mode with its panels and tips, the dictation variant's never-shown
// mirrors, the hint order, spelling read-back with its tips, word-browse
// advance, recording engine, word repeats and their pause.
void RestoreAfterLesson(app::App& app, app::MainForm& form);

// The colour theme of a stored text-area colour: the BackColorSet item it
// checks (0 default, 1 light grey, 2 standard), -1 for a custom colour.
int ThemeOfColour(long colour);
// The colour of the word list's hint bar under a theme.
ui::Color ThemeBarColour(int theme);

// The menu item of a read count (0, 1, 2, 3, 5, 8, 10, 20 give items 0 to 7);
// -1 for any other count.
int ReadCountItem(long count);

}  // namespace startup
