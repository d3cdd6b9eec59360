#pragma once

#include <QKeyEvent>

namespace qthost {

// The shift state bits of the model (1 Shift, 2 Ctrl, 4 Alt).
int ModifiersToShift(Qt::KeyboardModifiers m);
// The classic virtual-key code of a Qt key (0 when it has none).
int QtKeyToKeyCode(int key, Qt::KeyboardModifiers m);
// The character a key press types, as the key-press handlers see it
// (control characters for Enter, Backspace, Esc and Ctrl+letters); 0 when
// the key types nothing.
int KeyAscii(const QKeyEvent& e);

}  // namespace qthost
