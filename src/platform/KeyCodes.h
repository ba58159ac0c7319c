#pragma once

class QKeyEvent;

// The codes the controls' KeyDown, KeyUp and KeyPress events carry to the windows that handle them.
namespace KeyCodes {

// The virtual key of the key pressed, whatever character it types (the punctuation keys as they lie on
// the US layout, shifted or not); 0 for a key that has no code.
int keyCode(const QKeyEvent& event);

// The character code of the key; 0 for a key that types no character. Characters outside the single-byte
// range come as "?".
int keyAscii(const QKeyEvent& event);

}  // namespace KeyCodes
