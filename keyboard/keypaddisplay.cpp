/*
 * Draws a numeric keypad picture with one key lit at a time and moves a finger marker over a hand
 * picture. A fixed table of cells supplies each key's place, shape and label. The next-key and
 * pressed-key paths each turn a one-character string into a cell or null, clear the picture, and
 * share one drawing routine that differs only in the set of images passed. The finger marker is
 * independent of the lit key.
 */
#include "keyboard/keypaddisplay.h"

#include "keyboard/fingerguide.h"
#include "keyboard/fingers.h"
#include "keyboard/keyart.h"
#include "keyboard/keyboardpicture.h"
#include "platform/art.h"

#include <QFont>
#include <QWidget>

namespace keyboard {

namespace {

using S = KeypadCell::Shape;

// Index order: Num Lock, "/", "*", "-", "7", "8", "9", "+", "4", "5", "6", "1", "2", "3", Enter, "0", ".".
const KeypadCell kCells[] = {
    {{0, 0}, S::One, QStringLiteral("Num"), {10, 10}},
    {{40, 0}, S::One, QStringLiteral("/"), {55, 10}},
    {{80, 0}, S::One, QStringLiteral("*"), {95, 10}},
    {{120, 0}, S::One, QStringLiteral("-"), {135, 10}},
    {{0, 40}, S::One, QStringLiteral("7"), {15, 50}},
    {{40, 40}, S::One, QStringLiteral("8"), {55, 50}},
    {{80, 40}, S::One, QStringLiteral("9"), {95, 50}},
    {{120, 40}, S::Tall, QStringLiteral("+"), {135, 50}},
    {{0, 80}, S::One, QStringLiteral("4"), {15, 90}},
    {{40, 80}, S::One, QStringLiteral("5"), {55, 90}},
    {{80, 80}, S::One, QStringLiteral("6"), {95, 90}},
    {{0, 120}, S::One, QStringLiteral("1"), {15, 130}},
    {{40, 120}, S::One, QStringLiteral("2"), {55, 130}},
    {{80, 120}, S::One, QStringLiteral("3"), {95, 130}},
    {{120, 120}, S::Tall, QStringLiteral("Rtn"), {128, 150}},
    {{0, 160}, S::Wide, QStringLiteral("0"), {30, 170}},
    {{80, 160}, S::One, QStringLiteral("."), {95, 170}},
};
// Positions in kCells of the two keys whose labels are longer than one character, which labelled()
// cannot find. Reordering the table means changing these too.
enum { NumLock = 0, Enter = 14 };

// The cell whose label is `c` (digits and signs).
const KeypadCell* labelled(char16_t c)
{
    for (const KeypadCell& cell : kCells)
        if (cell.label.size() == 1 && cell.label.at(0).unicode() == c)
            return &cell;
    return nullptr;
}

} // namespace

// The array is static, so callers must not free it; `count` must not be null.
const KeypadCell* keypadcells(int* count)
{
    *count = int(std::size(kCells));
    return kCells;
}

const KeypadCell* keypadnextcell(const QString& text)
{
    if (text.size() != 1)
        return nullptr;
    const char16_t c = text.at(0).unicode();
    if (c == '\r')
        return &kCells[Enter];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '/' || c == '*' || c == '.')
        return labelled(c);
    return nullptr;
}

// Digits are tested before key-code letters. For example, key code 99 arrives as "c", and '1' +
// ('c' - 'a') gives '3', so cell "3" lights. Code 108, "l", has no cell and gives null.
const KeypadCell* keypadpressedcell(const QString& str1)
{
    if (str1.size() != 1)
        return nullptr;
    const char16_t c = str1.at(0).unicode();
    if (c >= '0' && c <= '9')
        return labelled(c);
    // The keypad's own key codes 96 to 111 arrive as "`", "a".."i", "j", "k", "m", "n", "o".
    if (c == '`')
        return labelled('0');
    if (c >= 'a' && c <= 'i')
        return labelled(char16_t('1' + (c - 'a')));
    switch (c) {
    case '*': case 'j': return labelled('*');
    case '+': case 'k': return labelled('+');
    case '-': case 'm': return labelled('-');
    case '.': case 'n': return labelled('.');
    case '/': case 'o': return labelled('/');
    case '\r': return &kCells[Enter];
    case 0x90: return &kCells[NumLock]; // Num Lock, key code 144
    default: return nullptr;
    }
}

KeypadDisplay::KeypadDisplay(KeyboardPicture* pickey, QWidget* imglt, QPoint imglttwips)
    : pickey_(pickey), imglt_(imglt), imglttwips_(imglttwips)
{
    k381 = artimage(art::keypadkeys[art::pk381]);
    k781 = artimage(art::keypadkeys[art::pk781]);
    k861 = artimage(art::keypadkeys[art::pk861]);
    k38 = artimage(art::keypadkeys[art::pk38]);
    k78 = artimage(art::keypadkeys[art::pk78]);
    k86 = artimage(art::keypadkeys[art::pk86]);
    pickey_->setPicture(artimage(art::keypad));
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(11); // 8.25 point
    f.setBold(true);
    pickey_->setFont(f);
    pickey_->setTextColor(Qt::black);
}

// The image goes down before the text, which it would otherwise cover. A wide "0" at x 0 fills two
// 40-pixel columns, up to "." at x 80.
void KeypadDisplay::light(const KeypadCell& cell, const QImage& one, const QImage& wide, const QImage& tall,
                          const QString& text) const
{
    pickey_->blit(cell.shape == S::Wide ? wide : cell.shape == S::Tall ? tall : one, cell.at);
    pickey_->print(cell.labelat, text);
}

void KeypadDisplay::showkey(const QString& text) const
{
    // Clearing comes before the lookup, so a text without a cell still removes the previous
    // highlight.
    pickey_->clear();
    // A carriage return has no visible form, so Enter prints its label instead.
    if (const KeypadCell* cell = keypadnextcell(text))
        light(*cell, k381, k781, k861, text == QStringLiteral("\r") ? cell->label : text);
}

void KeypadDisplay::gethand(const QString& str1) const
{
    pickey_->clear();
    if (const KeypadCell* cell = keypadpressedcell(str1))
        light(*cell, k38, k78, k86, cell->label);
}

void KeypadDisplay::showfinger(const QString& text)
{
    // A character without a finger place leaves the marker and the remembered position as they
    // were.
    if (const auto place = keypadfingertwips(text)) {
        imglttwips_ = *place;
        placemarker(imglt_, *place);
    }
    // The QPointer turns null once the marker widget is destroyed, hence the test.
    if (imglt_)
        imglt_->show();
}

} // namespace keyboard
