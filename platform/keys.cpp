#include "platform/keys.h"

#include "platform/cp1252.h"

#include <QKeyEvent>

namespace keys {

namespace {

// The key code of a symbol, read as it is written on a UK keyboard (both legends of each key).
int ukSymbol(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c);
    switch (c) {
    case '!': return 49;
    case '"': return 50;
    case 0xA3: return 51; // £
    case '$': return 52;
    case '%': return 53;
    case '^': return 54;
    case '&': return 55;
    case '*': return 56;
    case '(': return 57;
    case ')': return 48;
    case ';': case ':': return Semicolon;
    case '=': case '+': return Equals;
    case ',': case '<': return Comma;
    case '-': case '_': return Minus;
    case '.': case '>': return Period;
    case '/': case '?': return Slash;
    case '\'': case '@': return Apostrophe;
    case '[': case '{': return LeftBracket;
    case '\\': case '|': return Backslash;
    case ']': case '}': return RightBracket;
    case '#': case '~': return Hash;
    case '`': case 0xAC: return Grave; // ¬
    case ' ': return Space;
    default: return 0;
    }
}

// Symbols that a shifted key makes on one common keyboard and an unshifted or other key on another
// (UK Shift+2 is the double quote, US Shift+' is; US Shift+2 is "@", UK Shift+' is; ...).
bool ambiguousShifted(char32_t c)
{
    return c == '"' || c == '@' || c == '~' || c == '#';
}

// Whether a shifted symbol's physical key is one that makes it on a UK or a US keyboard: the digit row
// aside, the "'" key for the double quote and "@", the "#" and "`" keys for "~", the "#" key for "#".
// Elsewhere (a Dvorak keyboard puts the double quote or "@" on the place of Q) the place tells nothing.
bool ukOrUsPlace(char32_t c, int evdev)
{
    switch (c) {
    case '"': case '@': return evdev == 40;
    case '~': return evdev == 41 || evdev == 43;
    case '#': return evdev == 43;
    default: return false;
    }
}

// The key code of a shifted symbol whose physical place is none of its UK or US keys: the key that makes
// it beside its usual unshifted partner, the double quote and "@" sharing the "'" key, "~" and "#" the "#" key.
int partnerKey(char32_t c)
{
    return c == '"' || c == '@' ? Apostrophe : Hash;
}

// The key code of a physical key of the main block, by its evdev code, on a UK keyboard.
int physicalKey(int evdev)
{
    if (evdev >= 2 && evdev <= 10)
        return 49 + (evdev - 2); // 1..9
    switch (evdev) {
    case 11: return 48;
    case 12: return Minus;
    case 13: return Equals;
    case 26: return LeftBracket;
    case 27: return RightBracket;
    case 39: return Semicolon;
    case 40: return Apostrophe;
    case 41: return Grave;
    case 43: return Hash;
    case 51: return Comma;
    case 52: return Period;
    case 53: return Slash;
    case 86: return Backslash; // the key beside the left Shift key
    default: break;
    }
    // Letters by place (Qwerty), for layouts whose symbols are not Latin letters.
    static const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int starts[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r) {
        const int i = evdev - starts[r];
        if (i >= 0 && i < int(qstrlen(rows[r])))
            return rows[r][i];
    }
    return 0;
}

bool isDigitRow(int evdev) { return evdev >= 2 && evdev <= 11; }

int keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return Numpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return Multiply;
    case Qt::Key_Plus: return Add;
    case Qt::Key_Minus: return Subtract;
    case Qt::Key_Period: case Qt::Key_Comma: return Decimal;
    case Qt::Key_Slash: return Divide;
    default: return 0;
    }
}

int namedKey(int qtKey, int evdev)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Clear: return Clear;
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return Menu;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_CapsLock: return Capital;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Print: case Qt::Key_SysReq: return Snapshot;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_Meta: case Qt::Key_Super_L: return evdev == 126 ? RWin : LWin;
    case Qt::Key_Super_R: return RWin;
    case Qt::Key_Menu: return Apps;
    case Qt::Key_NumLock: return NumLock;
    case Qt::Key_ScrollLock: return Scroll;
    default: return 0;
    }
}

} // namespace

int shiftstate(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? ShiftMask : 0) | (m & Qt::ControlModifier ? CtrlMask : 0)
        | (m & Qt::AltModifier ? AltMask : 0);
}

int windowsVk(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scancode, const QString& text)
{
    const int evdev = scancode >= 8 ? int(scancode) - 8 : -1;
    const bool shifted = modifiers & Qt::ShiftModifier;

    if (modifiers & Qt::KeypadModifier) {
        if (const int k = keypadKey(qtKey))
            return k;
    }
    if (const int k = namedKey(qtKey, evdev))
        return k;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (isDigitRow(evdev))
        return physicalKey(evdev);

    // The key's symbol: Qt names Latin-1 symbols by their code; otherwise take the text.
    char32_t symbol = 0;
    if (qtKey > 0 && qtKey <= 0xFF)
        symbol = char32_t(qtKey);
    else if (text.size() == 1)
        symbol = text.at(0).unicode();
    if (symbol >= 'a' && symbol <= 'z')
        return int(symbol - 'a' + 'A');

    if (evdev > 0 && shifted && ambiguousShifted(symbol))
        return ukOrUsPlace(symbol, evdev) ? physicalKey(evdev) : partnerKey(symbol);
    if (evdev > 0 && symbol == 0) {
        if (const int k = physicalKey(evdev))
            return k;
    }
    if (shifted && symbol == '#')
        return 51; // only a US keyboard makes "#" with Shift, on its "3" key
    if (const int k = ukSymbol(symbol))
        return k;
    return evdev > 0 ? physicalKey(evdev) : 0;
}

WinKey winkey(const QKeyEvent& e)
{
    WinKey k;
    k.keycode = windowsVk(e.key(), e.modifiers(), e.nativeScanCode(), e.text());
    k.shift = shiftstate(e.modifiers());
    // A modifier key's own event: Windows counts it as held while it is down and released at its key-up,
    // whatever the window system reports.
    const int own = k.keycode == Shift ? ShiftMask : k.keycode == Control ? CtrlMask : k.keycode == Menu ? AltMask : 0;
    if (own)
        k.shift = e.type() == QEvent::KeyRelease ? (k.shift & ~own) : (k.shift | own);
    k.autorepeat = e.isAutoRepeat();
    if (e.type() == QEvent::KeyPress && e.key() == Qt::Key_Backtab) {
        // Shift+Tab types a tab on Windows, as Tab does, whatever text the window system gives it.
        k.ch = QChar(u'\t');
        k.hasChar = true;
    } else if (e.type() == QEvent::KeyPress && !e.text().isEmpty()) {
        const QChar c = e.text().at(0);
        if (c.unicode() != 127) { // the Delete key types nothing on Windows
            k.ch = c;
            k.hasChar = true;
        }
    }
    return k;
}

bool ignoredrelease(const QKeyEvent& e)
{
    return e.type() == QEvent::KeyRelease && e.isAutoRepeat();
}

QString keytext(int keycode)
{
    if (keycode <= 0 || keycode > 255)
        return {};
    return QString(cp1252::fromCode(keycode));
}

} // namespace keys
