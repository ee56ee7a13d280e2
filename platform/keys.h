#pragma once
// Keys as the program's key handlers see them: Windows virtual-key codes, the Shift state (1 Shift,
// 2 Ctrl, 4 Alt) and the character a key types, made from Qt key events.
//
// A typing box turns each Qt key event into the three steps its handlers expect, in this order:
//
//     void keyPressEvent(QKeyEvent* e) override {
//         const keys::WinKey k = keys::winkey(*e);
//         KeyDown(k.keycode, k.shift);              // every press, auto-repeats included
//         if (k.hasChar) KeyPress(k.ch);            // then the character is judged and inserted
//         ...
//     }
//     void keyReleaseEvent(QKeyEvent* e) override {
//         if (keys::ignoredrelease(*e)) return;     // X11 and Wayland send a release before each repeat
//         const keys::WinKey k = keys::winkey(*e);
//         KeyUp(k.keycode, k.shift);
//     }
//
// The pressed-key displays take a key code as the one-character text `keys::keytext(code)`.
//
// Key codes follow a UK keyboard and never depend on Shift: Shift+1 is 49 like 1, Shift+; is 186 like ;.
// Letters come from the key's symbol (so they follow the system's layout, as on Windows); the digit row
// comes from the physical key when the event carries a scan code; punctuation comes from the key's
// unshifted symbol read with its UK meaning, and for a shifted key whose symbol is ambiguous between UK
// and US keyboards (the double quote, "@", "~") from the physical key where that key makes the symbol on
// one of the two; on any other key (Dvorak's place of Q) from the symbol, as the key that makes it beside
// its unshifted partner ("'" for the double quote and "@"). Events without a scan code (synthesised or
// offscreen) fall back to the symbol with its UK meaning throughout. Shift+Tab types a tab, as Tab does.
#include <QChar>
#include <QString>
#include <Qt>

class QKeyEvent;

namespace keys {

// Windows key codes the program's handlers name.
enum Code {
    Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20,
    Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39,
    Down = 40, Snapshot = 44, Insert = 45, Delete = 46, LWin = 91, RWin = 92, Apps = 93,
    Numpad0 = 96, Multiply = 106, Add = 107, Separator = 108, Subtract = 109, Decimal = 110, Divide = 111,
    F1 = 112, F24 = 135, NumLock = 144, Scroll = 145,
    // The punctuation keys of a UK keyboard, by their unshifted legend.
    Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191, Apostrophe = 192,
    LeftBracket = 219, Backslash = 220, RightBracket = 221, Hash = 222, Grave = 223,
};

// The Shift state bits.
enum ShiftBits { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

struct WinKey {
    int keycode = 0;       // Windows virtual-key code; 0 for a key that has none
    int shift = 0;         // ShiftMask | CtrlMask | AltMask
    QChar ch;              // the character the key types (the key press), when hasChar
    bool hasChar = false;  // false for keys that type nothing (arrows, F keys, modifiers, Delete)
    bool autorepeat = false;
};

// The whole translation of one key event (press or release).
WinKey winkey(const QKeyEvent& e);

// A release that belongs to an auto-repeat: Windows sends only repeated key-downs, so key-up logic skips it.
bool ignoredrelease(const QKeyEvent& e);

// The key code alone. `scancode` is the event's nativeScanCode() (X11/Wayland: evdev code + 8), 0 when
// unknown; `text` is the event's text, used for keys Qt cannot name.
int windowsVk(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scancode = 0, const QString& text = {});

// The Shift state of a set of modifiers.
int shiftstate(Qt::KeyboardModifiers modifiers);

// The one-character text of a key code, the code read as a Windows-1252 character (186 is "º").
QString keytext(int keycode);

} // namespace keys
