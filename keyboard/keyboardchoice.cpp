/*
 * Turns the three choices into a picture path and a key table, then loads one into the widget and
 * the other into shared::keypositions.
 */
#include "keyboard/keyboardchoice.h"

#include "keyboard/keyboardpicture.h"
#include "platform/progfolder.h"

namespace keyboard {

KeyboardChoice keyboardchoice(bool dvorak, bool us, Size size)
{
    // Dvorak, US and Small together give "\images\dvorakusbasic.bmp" with the dvorakukbasic table.
    const QString name = QString::fromLatin1(dvorak ? "dvorak" : "qwerty") + QString::fromLatin1(us ? "us" : "uk")
        + (size == Size::Small ? QStringLiteral("basic") : QString());
    Layout table;
    if (size == Size::Small)
        table = dvorak ? Layout::dvorakukbasic : Layout::qwertyukbasic;
    else
        table = dvorak ? (us ? Layout::dvorakus : Layout::dvorakuk) : (us ? Layout::qwertyus : Layout::qwertyuk);
    return {QStringLiteral("\\images\\") + name + QStringLiteral(".bmp"), table};
}

void applykeyboard(KeyboardPicture& pickey, bool dvorak, bool us, Size size)
{
    const KeyboardChoice c = keyboardchoice(dvorak, us, size);
    // Comes first because it can raise: filling the table earlier could leave new key places under
    // the old picture.
    pickey.loadPicture(apppath(c.picture));
    clslayout().fill(c.table);
}

} // namespace keyboard
