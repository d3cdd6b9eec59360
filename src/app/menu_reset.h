#pragma once

namespace app {

class App;

// Puts the check marks of the settings menus into a known state before the
// saved settings are applied: unticks the read-count groups, the first nine
// pause items of eight modes, the sentence-study play mode, the hidden
// spelling styles and the fill-in hints, and ticks "常速" in every speed
// group. Its first use of the menus creates the menu window. Changes no
// variable.
void mlt(App& app);

}  // namespace app
