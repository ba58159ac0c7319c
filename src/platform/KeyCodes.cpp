/*
 * Translates a Qt key event into two plain numbers, one for the key pressed and one for the
 * character it typed. The key code is looked for among the keypad keys first, then in the ranges
 * that can be computed, and last in a table. Both functions answer 0 when they have nothing to
 * give, and neither keeps any state.
 */
#include "KeyCodes.h"

#include <QKeyEvent>

namespace KeyCodes {
namespace {

// A key of Qt and the code answered for it. Several keys may share a code, but the search stops at
// the first match, so a second entry for the same key in one table would have no effect.
struct KeyCodeEntry {
    int key;
    int code;
};

// The key codes the KeyDown and KeyUp events carry: the virtual key of the key pressed, whatever
// character it types (the punctuation keys as they lie on the US layout, shifted or not).
constexpr KeyCodeEntry kKeyCodes[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},         {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},  {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
    {Qt::Key_ParenRight, 48},  {Qt::Key_Exclam, 49},       {Qt::Key_At, 50},
    {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},       {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},    {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},
};

// Searched before the main table and only for keypad events: plus gives 107 here but 187 from the
// main keys.
constexpr KeyCodeEntry kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111},
};

}  // namespace

int keyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        // Keypad 5 gives 101, while 5 in the main row gives 53.
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        // A keypad key not listed here falls through to the general rules, so the keypad's Enter
        // still gives 13.
        for (const KeyCodeEntry& entry : kKeypadCodes)
            if (entry.key == key) return entry.code;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // the same codes, 65 to 90
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // 48 to 57
    // F1 gives 112, F12 gives 123 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    for (const KeyCodeEntry& entry : kKeyCodes)
        if (entry.key == key) return entry.code;
    return 0;
}

int keyAscii(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const char16_t character = text.at(0).unicode();
    // Only the first UTF-16 unit counts, and one beyond Latin-1 becomes a question mark: é gives
    // 233, the euro sign 63.
    return character <= 0xFF ? int(character) : int('?');
}

}  // namespace KeyCodes
