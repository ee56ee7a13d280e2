/*
 * Finds the key slot for a character and draws that key lit, with its legend, on the keyboard
 * picture. showkey (next key) and gethand (pressed key) follow the same path: wipe the picture,
 * look up the slot, hand it to light with their own set of images. Slot 0 means no key, and then
 * the picture stays bare. Places come from the shared table behind slot(), so clslayout must have
 * filled it for the picture in use beforehand.
 */
#include "keyboard/keydisplay.h"

#include "keyboard/clslayout.h"
#include "keyboard/keyart.h"
#include "keyboard/keyboardpicture.h"
#include "platform/art.h"
#include "platform/keys.h"

#include <QFont>

namespace keyboard {

namespace {

// Digit keys: each digit and its shifted character on a UK keyboard light slots 1 to 10.
constexpr char16_t kDigits[] = u"1234567890";
// Runs parallel to kDigits: "£" has index 2 here, as "3" has there, so both give slot 3.
constexpr char16_t kShiftedDigits[] = u"!\"£$%^&*()";

int digitslot(char16_t c)
{
    for (int i = 0; i < 10; ++i)
        if (c == kDigits[i] || c == kShiftedDigits[i])
            return i + 1;
    return 0;
}

// Both cases share a key: "E" and "e" give 46 + 4 = 50.
int letterslot(char16_t c)
{
    if (c >= 'A' && c <= 'Z')
        return 46 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 46 + (c - 'a');
    return 0;
}

struct CharSlot {
    char16_t c;
    int slot;
};

// The next-key highlight's punctuation: both legends of each key.
constexpr CharSlot kNextPunctuation[] = {
    {'_', 21}, {'-', 22}, {'+', 23}, {'=', 23}, {'{', 25}, {'[', 25}, {'}', 26}, {']', 26},
    {':', 29}, {';', 29}, {'\'', 31}, {'@', 31}, {'~', 34}, {'#', 34}, {'<', 35}, {',', 35},
    {'>', 37}, {'.', 37}, {'?', 39}, {'/', 39}, {'|', 41}, {'\\', 41}, {' ', 43}, {'\r', 44},
};

// The pressed-key display's punctuation typed as characters: each prints itself.
constexpr CharSlot kPressedPunctuation[] = {
    {'-', 22}, {'+', 23}, {'[', 25}, {']', 26}, {';', 29}, {'@', 31}, {'~', 34},
    {'<', 35}, {'>', 37}, {'?', 39}, {'|', 41}, {' ', 43}, {'\r', 44},
};

// The punctuation keys of a UK keyboard by key code: the slot of the key and its unshifted legend.
struct CodeSlot {
    // Goes through keys::keytext, whose result is compared with the whole incoming text.
    int code;
    int slot;
    char16_t legend;
};
constexpr CodeSlot kPressedCodes[] = {
    {keys::Semicolon, 29, ';'}, {keys::Equals, 23, '='}, {keys::Comma, 35, ','}, {keys::Minus, 22, '-'},
    {keys::Period, 37, '.'}, {keys::Slash, 39, '/'}, {keys::Apostrophe, 31, '\''},
    {keys::LeftBracket, 25, '['}, {keys::Backslash, 41, '\\'}, {keys::RightBracket, 26, ']'},
    {keys::Hash, 34, '#'},
};

QFont lookfont(Look look)
{
    QFont f;
    if (look == Look::Practice) {
        f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        // A size in pixels keeps the legend in proportion to the key pictures whatever the
        // screen's dots per inch.
        f.setPixelSize(15); // 11.25 point
        f.setBold(true);
    } else {
        f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setPixelSize(11); // 8.25 point
    }
    return f;
}

} // namespace

// Tries digits, letters, then punctuation; no character is in two of these sets, so their order
// does not affect the result.
int nextkeyslot(const QString& text)
{
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    if (const int s = digitslot(c))
        return s;
    if (const int s = letterslot(c))
        return s;
    for (const CharSlot& e : kNextPunctuation)
        if (e.c == c)
            return e.slot;
    return 0;
}

PressedKey pressedkey(const QString& str1)
{
    if (str1.size() != 1)
        return {};
    const char16_t c = str1.at(0).unicode();
    if (const int s = digitslot(c))
        return {s, str1};
    if (const int s = letterslot(c))
        return {s, str1};
    for (const CharSlot& e : kPressedPunctuation)
        if (e.c == c)
            return {e.slot, str1};
    // Reached only when no character table matched: the text may then stand for a key code, and
    // the key's unshifted legend is printed in its place.
    for (const CodeSlot& e : kPressedCodes)
        if (keys::keytext(e.code) == str1)
            return {e.slot, QString(QChar(e.legend))};
    return {};
}

QString printable(const QString& text)
{
    // A carriage return has no visible glyph, so Enter shows an arrow instead.
    return text == QStringLiteral("\r") ? QStringLiteral(u"\u21B5") : text;
}

KeyboardDisplay::KeyboardDisplay(KeyboardPicture* pickey, Look look) : pickey_(pickey)
{
    // Both arrays follow the order of KeyPicture, so one index picks the same key in either size.
    const auto& names = look == Look::Basic ? art::small : art::full;
    k381 = artimage(names[art::k381]);
    kspace1 = artimage(names[art::kspace1]);
    kenter1 = artimage(names[art::kenter1]);
    k38 = artimage(names[art::k38]);
    kspace = artimage(names[art::kspace]);
    kenter = artimage(names[art::kenter]);
    textoffset = look == Look::Basic ? QPoint(12, 8) : QPoint(15, 10);
    pickey_->setFont(lookfont(look));
    pickey_->setTextColor(Qt::black);
}

void KeyboardDisplay::light(int s, const QImage& key, const QImage& space, const QImage& enter,
                            const QString& text) const
{
    // On the full picture "a" has slot 46: the key image lands on that corner and the letter 15
    // pixels right of and 10 below it.
    const QPoint at = slot(s);
    if (s == 43) {
        pickey_->blit(space, at);
    } else if (s == 44) {
        // Enter lights the key beside its lower half too (on a UK keyboard that covers the notch).
        pickey_->blit(enter, at);
        // Painted after the Enter picture, so it wins where the two overlap.
        pickey_->blit(key, slot(34));
    } else {
        pickey_->blit(key, at);
    }
    pickey_->print(at + textoffset, printable(text));
}

void KeyboardDisplay::showkey(const QString& text) const
{
    // Without this the former key would stay lit, since light only adds to the picture.
    pickey_->clear();
    if (const int s = nextkeyslot(text))
        light(s, k381, kspace1, kenter1, text);
}

void KeyboardDisplay::gethand(const QString& str1) const
{
    // Wipes what showkey drew as well, so a press replaces the next-key highlight until showkey is
    // called again.
    pickey_->clear();
    const PressedKey k = pressedkey(str1);
    if (k.slot)
        light(k.slot, k38, kspace, kenter, k.legend);
}

} // namespace keyboard
