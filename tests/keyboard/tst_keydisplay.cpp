// The next key, the pressed key, the numeric keypad and the finger guide, on the real pictures.
#include "core/shared.h"
#include "keyboard/clslayout.h"
#include "keyboard/fingerguide.h"
#include "keyboard/fingers.h"
#include "keyboard/keyboardchoice.h"
#include "keyboard/keydisplay.h"
#include "keyboard/keyboardpicture.h"
#include "keyboard/keypaddisplay.h"
#include "platform/art.h"
#include "platform/keys.h"
#include "platform/progfolder.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"
#include "support/testenv.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>
#include <memory>

using keyboard::Layout;
using Printed = KeyboardPicture::Printed;

namespace {

const QString CR = QStringLiteral("\r");

// Key codes and typed characters reach the keyboard code in the same form, a one-character text.
// So code 97, the keypad's 1, is the same text as the letter "a", and several tables below rest on
// such overlaps.
QString ch(int code) { return keys::keytext(code); }

// True when `canvas` shows `key` in the rectangle at `at` (but where text was printed over it: the
// key picture's top-left 12 x 8 corner, which no text reaches).
bool showsKey(const QImage& canvas, const QImage& key, QPoint at)
{
    // Legends start at least 8 pixels below the key's top, the nearest being the Basic look with
    // its offset of 12 and 8, so rows 0 to 7 show the bare key picture.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            if (canvas.pixel(at.x() + x, at.y() + y) != key.pixel(x, y))
                return false;
    return true;
}

// True when `canvas` equals `picture` outside the rectangles given.
bool sameOutside(const QImage& canvas, const QImage& picture, const QVector<QRect>& drawn)
{
    // This says nothing about the inside of the rectangles, so the tests pair it with showsKey.
    // The canvas must be at least as large as the picture.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            bool inside = false;
            for (const QRect& r : drawn)
                inside = inside || r.contains(x, y);
            if (!inside && canvas.pixel(x, y) != picture.pixel(x, y))
                return false;
        }
    return true;
}

// How many pixels of the text colour `canvas` shows in the text area of `legend` printed at `textat`,
// where the same key drawn with an empty legend has none: the printed letter itself. Text that strays
// off the key's rectangle at `at` counts as none.
int legendPixels(const KeyboardPicture& pickey, const QImage& key, QPoint at, QPoint textat, const QString& legend)
{
    // The reference takes the same steps with an empty legend. Any pixel that differs from it was
    // therefore changed by the printed text and not by the key picture.
    KeyboardPicture blank;
    blank.setPicture(pickey.picture());
    blank.blit(key, at);
    blank.print(textat, QString());
    const QImage& canvas = pickey.canvas();
    const QRect keyrect(at, key.size());
    const QRect textarea(textat, QFontMetrics(pickey.font()).size(0, legend));
    const QColor ink = pickey.textColor();
    // Smoothed letters have edge pixels that only come near the ink colour, so each channel may be
    // off by up to 63.
    auto inky = [&](QRgb c) {
        return qAbs(qRed(c) - ink.red()) < 64 && qAbs(qGreen(c) - ink.green()) < 64 && qAbs(qBlue(c) - ink.blue()) < 64;
    };
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) == blank.canvas().pixel(x, y))
                continue;
            // A single changed pixel outside the key voids the count, so a letter drawn over its
            // neighbour fails the test even if most of it is in place.
            if (!keyrect.contains(x, y))
                return 0;
            // Pixels that are inky in the reference too belong to the key picture and are not
            // counted.
            if (textarea.contains(x, y) && inky(canvas.pixel(x, y)) && !inky(blank.canvas().pixel(x, y)))
                ++count;
        }
    return count;
}

// A keyboard ready to draw on. Members are destroyed in reverse order, so the display goes before
// the pickey it points to, and the folder with the pictures goes last.
struct Board {
    TestFolder folder;
    KeyboardPicture pickey;
    std::unique_ptr<keyboard::KeyboardDisplay> display;
    Board(const QString& picture, Layout layout, keyboard::Look look)
    {
        folder.copyfromprogram("art");
        folder.copyfromprogram("images");
        pickey.loadPicture(apppath("\\images\\" + picture + ".bmp"));
        clslayout().fill(layout);
        // The display is held by pointer so that it can be made here, after the art is copied, the
        // picture loaded and the layout filled.
        display = std::make_unique<keyboard::KeyboardDisplay>(&pickey, look);
    }
};

// A typing box as the windows build it: the pressed key on key-down, the next key on key-up.
class TypingBox : public QWidget {
public:
    // Must be set before the box gets a key, since both handlers use it without a test.
    keyboard::KeyboardDisplay* display = nullptr;
    QString next = "s";
    int keyups = 0;

protected:
    // The handler passes on the key code and not the typed text. For the A key that is 65, the
    // character "A", with or without Shift.
    void keyPressEvent(QKeyEvent* e) override { display->gethand(keys::keytext(keys::winkey(*e).keycode)); }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // Releases that belong to a held key return before the count and before showkey; otherwise
        // the pressed key would flicker to the next one at each repeat.
        if (keys::ignoredrelease(*e))
            return;
        ++keyups;
        display->showkey(next);
    }
};

} // namespace

// Tests of the pure tables come first, then drawing on full and small keyboards, the keypad and
// the finger dots. The drawing tests compare pixels with the key pictures and also read printed(),
// the list of legends with their places.
class tst_keydisplay : public QObject {
    Q_OBJECT
private slots:
    void nextKeyCharacters()
    {
        const QString digits = "1234567890", shifted = u"!\"£$%^&*()"_qs;
        for (int i = 0; i < 10; ++i) {
            // The digits take slots 1 to 10 in keyboard order, so "0" is slot 10, and the shifted
            // character of the UK keyboard shares the slot of its digit.
            QCOMPARE(keyboard::nextkeyslot(digits.mid(i, 1)), i + 1);
            QCOMPARE(keyboard::nextkeyslot(shifted.mid(i, 1)), i + 1);
        }
        for (int i = 0; i < 26; ++i) {
            // Letters run on from slot 46 without regard to case: "A" and "a" are 46, "Z" and "z"
            // are 71.
            QCOMPARE(keyboard::nextkeyslot(QString(QChar('A' + i))), 46 + i);
            QCOMPARE(keyboard::nextkeyslot(QString(QChar('a' + i))), 46 + i);
        }
        // The two characters of a key share one slot, such as "+" and "=" in 23. The exception is
        // "_" and "-", which have 21 and 22.
        const QList<QPair<QString, int>> punctuation = {
            {"_", 21}, {"-", 22}, {"+", 23}, {"=", 23}, {"{", 25}, {"[", 25}, {"}", 26}, {"]", 26},
            {":", 29}, {";", 29}, {"'", 31}, {"@", 31}, {"~", 34}, {"#", 34}, {"<", 35}, {",", 35},
            {">", 37}, {".", 37}, {"?", 39}, {"/", 39}, {"|", 41}, {"\\", 41}, {" ", 43}, {CR, 44}};
        for (const auto& [c, slot] : punctuation)
            QCOMPARE(keyboard::nextkeyslot(c), slot);
        // Slot 0 stands for no key. It is the answer to an empty text, to more than one character,
        // even "1 ", and to characters without an entry.
        for (const QString& none : {QString(), QStringLiteral("ab"), QStringLiteral("\t"), QStringLiteral("`"),
                                    QStringLiteral(u"¬"), QStringLiteral(u"é"), QStringLiteral("1 ")})
            QCOMPARE(keyboard::nextkeyslot(none), 0);
    }

    void pressedKeyEntries()
    {
        struct Case {
            QString str1;
            int slot;
            QString legend;
        };
        // Each row holds the text given to pressedkey, the slot it must light and the legend it
        // must print. The last group follows from the shared codes: Page Up has code 33, which is
        // the character "!", so it lights slot 1, and F1 with code 112 lights "p".
        const QList<Case> cases = {
            // Characters that print themselves.
            {"1", 1, "1"}, {"!", 1, "!"}, {"\"", 2, "\""}, {u"£"_qs, 3, u"£"_qs}, {")", 10, ")"},
            {"a", 46, "a"}, {"Z", 71, "Z"}, {CR, 44, CR}, {" ", 43, " "}, {"-", 22, "-"}, {"+", 23, "+"},
            {"[", 25, "["}, {"]", 26, "]"}, {";", 29, ";"}, {"@", 31, "@"}, {"~", 34, "~"}, {"<", 35, "<"},
            {">", 37, ">"}, {"?", 39, "?"}, {"|", 41, "|"},
            // The punctuation keys by key code, printing their unshifted legend.
            {ch(186), 29, ";"}, {ch(187), 23, "="}, {ch(188), 35, ","}, {ch(189), 22, "-"}, {ch(190), 37, "."},
            {ch(191), 39, "/"}, {ch(192), 31, "'"}, {ch(219), 25, "["}, {ch(220), 41, "\\"}, {ch(221), 26, "]"},
            {ch(222), 34, "#"},
            // Keys that type nothing light whatever shares their code.
            {ch(keys::Prior), 1, "!"}, {ch(keys::Next), 2, "\""}, {ch(keys::Home), 4, "$"}, {ch(keys::Left), 5, "%"},
            {ch(keys::Up), 7, "&"}, {ch(keys::Down), 9, "("}, {ch(keys::Insert), 22, "-"}, {ch(keys::LWin), 25, "["},
            {ch(keys::Apps), 26, "]"}, {ch(97), 46, "a"}, {ch(105), 54, "i"}, {ch(106), 55, "j"}, {ch(111), 60, "o"},
            {ch(keys::F1), 61, "p"}, {ch(122), 71, "z"}, {ch(65), 46, "A"},
        };
        for (const Case& c : cases) {
            const keyboard::PressedKey k = keyboard::pressedkey(c.str1);
            // The message gives the character's number, because many of these texts cannot be
            // printed.
            QVERIFY2(k.slot == c.slot && k.legend == c.legend, qPrintable(QString::number(c.str1.at(0).unicode())));
        }
        // For several of these characters the key is known by its code alone. Code 187 lights slot
        // 23 and prints "=", while the text "=" itself lights nothing, unlike in nextkeyslot.
        for (const char* none : {"_", "=", "{", "}", ":", "'", "#", ",", ".", "/", "\\", "", "ab"})
            QCOMPARE(keyboard::pressedkey(none).slot, 0);
        for (int code : {8, 9, 16, 17, 18, 20, 27, 35, 39, 46, 96, 123, 144, 223})
            QVERIFY2(keyboard::pressedkey(ch(code)).slot == 0, qPrintable(QString::number(code)));
    }

    void showkeyDrawsOnTheKeyboard()
    {
        Board b("qwertyuk", Layout::qwertyuk, keyboard::Look::Practice);
        // picture() is the bare keyboard and canvas() the same with keys and legends drawn on it.
        // The drawing must leave picture() alone, so it serves as the reference.
        const QImage bare = b.pickey.picture();
        QCOMPARE(b.pickey.size(), QSize(588, 198));

        b.display->showkey("a");
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {70, 80}));
        QVERIFY(sameOutside(b.pickey.canvas(), bare, {QRect(70, 80, 38, 38)}));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{85, 90}, "a"}}));
        // printed() tells only what was asked for. This looks at the pixels, so a legend in an
        // unreadable colour or hidden by the key picture would fail.
        QVERIFY(legendPixels(b.pickey, b.display->k381, {70, 80}, {85, 90}, "a") >= 10); // the letter is really printed

        // A second call leaves only its own key; the empty text leaves the bare keyboard.
        b.display->showkey("!");
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {40, 0}));
        QVERIFY(sameOutside(b.pickey.canvas(), bare, {QRect(40, 0, 38, 38)}));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{55, 10}, "!"}}));
        QVERIFY(legendPixels(b.pickey, b.display->k381, {40, 0}, {55, 10}, "!") >= 5);
        b.display->showkey("");
        QCOMPARE(b.pickey.canvas(), bare);
        QVERIFY(b.pickey.printed().isEmpty());
        // A character without a slot clears the keyboard just as the empty text does.
        b.display->showkey("\t");
        QCOMPARE(b.pickey.canvas(), bare);

        // The space bar; Enter with the key beside its lower half, the notch's last column left white.
        b.display->showkey(" ");
        QVERIFY(showsKey(b.pickey.canvas(), b.display->kspace1, {150, 160}));
        b.display->showkey(CR);
        QVERIFY(showsKey(b.pickey.canvas(), b.display->kenter1, {540, 40}));
        // The second picture covers x 510 to 547 and so overlaps the Enter picture, which begins
        // at 540. Column 548 is the first one it leaves free, and the check below finds it white.
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {510, 80}));
        QCOMPARE(QColor(b.pickey.canvas().pixel(548, 100)), QColor(Qt::white));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{555, 50}, keyboard::printable(CR)}}));
        QVERIFY(sameOutside(b.pickey.canvas(), bare, {QRect(540, 40, 47, 78), QRect(510, 80, 38, 38)}));
    }

    void gethandDrawsThePressedKey()
    {
        Board b("qwertyuk", Layout::qwertyuk, keyboard::Look::Practice);
        // Code 186 is no character of the table but the key of ";", so the key lights with its
        // unshifted legend. gethand draws with k38, kenter and kspace where showkey uses k381,
        // kenter1 and kspace1.
        b.display->gethand(ch(186));
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k38, {430, 80}));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{445, 90}, ";"}}));
        b.display->gethand(ch(keys::Shift)); // Shift alone clears the display
        QCOMPARE(b.pickey.canvas(), b.pickey.picture());
        b.display->gethand(CR);
        QVERIFY(showsKey(b.pickey.canvas(), b.display->kenter, {540, 40}));
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k38, {510, 80}));
        b.display->gethand(" ");
        QVERIFY(showsKey(b.pickey.canvas(), b.display->kspace, {150, 160}));
    }

    void pressAndRelease()
    {
        Board b("qwertyuk", Layout::qwertyuk, keyboard::Look::Practice);
        TypingBox box;
        box.display = b.display.get();
        // The legend is a capital because the key's code, 65, is the character "A".
        QTest::keyPress(&box, Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k38, {70, 80}));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{85, 90}, "A"}}));
        // Holding the key: X11 sends a release before each repeated press; only the press counts.
        QKeyEvent repeatup(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
        QApplication::sendEvent(&box, &repeatup);
        QCOMPARE(box.keyups, 0);
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k38, {70, 80}));
        QTest::keyRelease(&box, Qt::Key_A);
        QCOMPARE(box.keyups, 1);
        // A real release lights the box's next key, "s" at (110, 80), and the pressed "A" is gone.
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {110, 80}));
        // Page Down lights the "2" key with the double quote.
        QTest::keyPress(&box, Qt::Key_PageDown);
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{95, 10}, "\""}}));
    }

    void usTablesLightTheKeysTheyName()
    {
        Board b("qwertyus", Layout::qwertyus, keyboard::Look::Practice);
        // Characters have the same slot on both layouts and only the place of the slot differs.
        // "'" is slot 31, which this table puts at (80, 0).
        b.display->showkey("'");
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {80, 0})); // the "2" key
        b.display->gethand(ch(222));
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k38, {120, 0})); // the "3" key
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{135, 10}, "#"}}));
        b.display->showkey(CR);
        QVERIFY(showsKey(b.pickey.canvas(), b.display->kenter1, {510, 80}));
        // The second picture drawn with Enter lands at (120, 0) here, the place that code 222 lit
        // above, and not beside Enter as on the UK keyboard.
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {120, 0}));
    }

    void basicLessonsLook()
    {
        // The small US picture goes with the small UK table, the pairing that keyboardchoice makes
        // as well. Keys are 30 x 29 here, and legends start 12 right and 8 down from the corner
        // instead of 15 and 10.
        Board b("qwertyusbasic", Layout::qwertyukbasic, keyboard::Look::Basic);
        QCOMPARE(b.pickey.size(), QSize(442, 149));
        QCOMPARE(b.display->k381.size(), QSize(30, 29));
        b.display->showkey("a");
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k381, {53, 60}));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{65, 68}, "a"}}));
        QVERIFY(legendPixels(b.pickey, b.display->k381, {53, 60}, {65, 68}, "a") >= 5);
        QVERIFY(sameOutside(b.pickey.canvas(), b.pickey.picture(), {QRect(53, 60, 30, 29)}));
        b.display->gethand(ch(keys::Next));
        QVERIFY(showsKey(b.pickey.canvas(), b.display->k38, {61, 0}));
        QCOMPARE(b.pickey.printed(), (QVector<Printed>{{{73, 8}, "\""}}));
    }

    void missingPicture()
    {
        TestFolder t;
        KeyboardPicture pickey;
        // The pixels are left unset, since only the size is compared at the end.
        pickey.setPicture(QImage(10, 10, QImage::Format_RGB32));
        try {
            pickey.loadPicture(apppath("\\images\\dvorakus.bmp"));
            // QFAIL returns from the test, so a load that raises no error stops here instead of
            // passing by the catch.
            QFAIL("no error");
        } catch (const VbError& e) {
            QCOMPARE(e.number, int(vberr::FileNotFound));
        }
        // This file exists but holds no picture, which must give a different error number from a
        // missing file.
        t.write("images/bad.bmp", "not a picture");
        try {
            pickey.loadPicture(apppath("\\images\\bad.bmp"));
            QFAIL("no error");
        } catch (const VbError& e) {
            QCOMPARE(e.number, int(vberr::InvalidPicture));
        }
        QCOMPARE(pickey.picture().size(), QSize(10, 10)); // the old picture stays
    }

    void keyboardChoice()
    {
        using S = keyboard::Size;
        struct Case {
            bool dvorak, us;
            S size;
            QString picture;
            Layout table;
        };
        // All eight combinations. At full size each has its own table; at small size the US and UK
        // pictures share one.
        const QList<Case> cases = {
            {false, false, S::Full, "qwertyuk", Layout::qwertyuk}, {false, true, S::Full, "qwertyus", Layout::qwertyus},
            {true, false, S::Full, "dvorakuk", Layout::dvorakuk}, {true, true, S::Full, "dvorakus", Layout::dvorakus},
            {false, false, S::Small, "qwertyukbasic", Layout::qwertyukbasic},
            {false, true, S::Small, "qwertyusbasic", Layout::qwertyukbasic},
            {true, false, S::Small, "dvorakukbasic", Layout::dvorakukbasic},
            {true, true, S::Small, "dvorakusbasic", Layout::dvorakukbasic}};
        TestFolder t;
        t.copyfromprogram("images");
        KeyboardPicture pickey;
        for (const Case& c : cases) {
            const keyboard::KeyboardChoice k = keyboard::keyboardchoice(c.dvorak, c.us, c.size);
            QCOMPARE(k.picture, "\\images\\" + c.picture + ".bmp");
            QCOMPARE(int(k.table), int(c.table));
            keyboard::applykeyboard(pickey, c.dvorak, c.us, c.size);
            // The file is converted first because the keyboard keeps its picture as RGB32, and the
            // comparison should be between like formats.
            QCOMPARE(pickey.picture(), QImage(t.path("images/" + c.picture + ".bmp")).convertToFormat(QImage::Format_RGB32));
            // slot() reads the table now in force and tableslot() the one named, so this shows
            // that applykeyboard switched the table as well.
            QCOMPARE(keyboard::slot(44), keyboard::tableslot(c.table, 44));
        }
        // A missing picture changes neither the picture nor the table.
        keyboard::applykeyboard(pickey, false, false, S::Full);
        const QImage before = pickey.picture();
        QFile::remove(t.path("images/dvorakus.bmp"));
        // The picture has to be loaded before the table is changed. In the other order the failed
        // load would leave the old picture with the Dvorak places, and keys would light in the
        // wrong spots.
        QVERIFY_THROWS_EXCEPTION(VbError, keyboard::applykeyboard(pickey, true, true, S::Full));
        QCOMPARE(pickey.picture(), before);
        QCOMPARE(keyboard::slot(44), QPoint(540, 40));
        // Slot 62 is the letter Q, 46 + 16, a second probe beside Enter in slot 44.
        QCOMPARE(keyboard::slot(62), QPoint(60, 40));
    }

    void keypad()
    {
        TestFolder t;
        t.copyfromprogram("art");
        QWidget hand;
        KeyboardPicture pickey;
        QLabel* imglt = keyboard::makemarker(&hand, {210, 900});
        keyboard::KeypadDisplay k(&pickey, imglt);
        // The test loads no picture itself; the keypad display has given pickey its own.
        const QImage bare = pickey.picture();
        QCOMPARE(bare.size(), QSize(158, 199));

        struct Draw {
            QString text;
            QPoint cell;
            // Points into the display k, so the rows are valid while k lives.
            const QImage* picture;
            QPoint labelat;
            QString label;
        };
        // Most keys use the square picture. The wide 0 has k781, and the tall "+" and Enter share
        // k861.
        const QList<Draw> next = {
            {"5", {40, 80}, &k.k381, {55, 90}, "5"}, {"0", {0, 160}, &k.k781, {30, 170}, "0"},
            {"+", {120, 40}, &k.k861, {135, 50}, "+"}, {CR, {120, 120}, &k.k861, {128, 150}, "Rtn"},
            {"/", {40, 0}, &k.k381, {55, 10}, "/"}, {".", {80, 160}, &k.k381, {95, 170}, "."},
        };
        for (const Draw& d : next) {
            k.showkey(d.text);
            QVERIFY(showsKey(pickey.canvas(), *d.picture, d.cell));
            QCOMPARE(pickey.printed(), (QVector<Printed>{{d.labelat, d.label}}));
        }
        // Num Lock is no key to be typed next, so it clears the keypad here, while as a pressed
        // key it lights "Num" below.
        for (const QString& none : {QString(), QStringLiteral(" "), QStringLiteral("a"), ch(144)}) {
            k.showkey(none);
            QCOMPARE(pickey.canvas(), bare);
        }
        // Keypad keys arrive by their codes: 97 is "a" and lights 1, 96 is "`" and lights 0, 107
        // is "k" and lights "+", 111 is "o" and lights "/". A digit from the main row, such as
        // "7", lights its keypad key too.
        const QList<Draw> pressed = {
            {"a", {0, 120}, &k.k38, {15, 130}, "1"}, {"`", {0, 160}, &k.k78, {30, 170}, "0"},
            {ch(144), {0, 0}, &k.k38, {10, 10}, "Num"}, {CR, {120, 120}, &k.k86, {128, 150}, "Rtn"},
            {ch(keys::Insert), {120, 0}, &k.k38, {135, 10}, "-"}, {"k", {120, 40}, &k.k86, {135, 50}, "+"},
            {"7", {0, 40}, &k.k38, {15, 50}, "7"}, {"o", {40, 0}, &k.k38, {55, 10}, "/"},
        };
        for (const Draw& d : pressed) {
            k.gethand(d.text);
            QVERIFY(showsKey(pickey.canvas(), *d.picture, d.cell));
            QCOMPARE(pickey.printed(), (QVector<Printed>{{d.labelat, d.label}}));
        }
        for (const QString& none : {ch(189), QStringLiteral("l"), QStringLiteral("")}) {
            k.gethand(none);
            QCOMPARE(pickey.canvas(), bare);
        }

        // The finger: the dot always shows, and stays where it was for other characters.
        imglt->hide();
        k.showfinger(" ");
        QVERIFY(imglt->isVisibleTo(&hand));
        QCOMPARE(k.imglttwips(), QPoint(210, 900));
        const QList<QPair<QString, QPoint>> fingers = {
            {"1", {570, 370}}, {"4", {570, 370}}, {"7", {570, 370}}, {"0", {570, 370}}, {"2", {840, 300}},
            {"5", {840, 300}}, {"8", {840, 300}}, {"/", {840, 300}}, {"3", {1080, 380}}, {"6", {1080, 380}},
            {"9", {1080, 380}}, {".", {1080, 380}}, {"*", {1080, 380}}, {"+", {1230, 620}}, {"-", {1230, 620}},
            {CR, {1230, 620}}};
        for (const auto& [c, place] : fingers) {
            k.showfinger(c);
            QCOMPARE(k.imglttwips(), place);
            // Places are kept in twips, 15 to the pixel, and the label moves in pixels: (840, 300)
            // becomes (56, 20).
            QCOMPARE(imglt->pos(), QPoint(twips(place.x()), twips(place.y())));
        }
        // "x" has no finger on the keypad, so the dot stays where Enter put it in the last row
        // above.
        k.showfinger("x");
        QCOMPARE(k.imglttwips(), QPoint(1230, 620));
    }

    void fingerTable()
    {
        using F = keyboard::Finger;
        // No character belongs to the right thumb; the space goes to the left one. The letters
        // stand in both cases, and shifted signs lie with their key.
        const QList<QPair<F, QString>> table = {
            {F::LeftLittle, "1!QqAaZz\\|"}, {F::LeftRing, u"2\"3£WwSsXx"_qs}, {F::LeftMiddle, "4$EeDdCc"},
            {F::LeftIndex, "5%6^RrTtFfGgVvBb"}, {F::LeftThumb, " "}, {F::RightIndex, "7&8*YyUuHhJjNnMm"},
            {F::RightMiddle, "IiKk,<"}, {F::RightRing, "9(OoLl.>"}, {F::RightLittle, "0)Pp-_=+[{]};:'@#~/?"}};
        const QMap<F, QPoint> places = {
            {F::LeftLittle, {420, 600}}, {F::LeftRing, {564, 380}}, {F::LeftMiddle, {810, 300}},
            {F::LeftIndex, {1075, 370}}, {F::LeftThumb, {1440, 900}}, {F::RightIndex, {570, 370}},
            {F::RightMiddle, {840, 300}}, {F::RightRing, {1080, 380}}, {F::RightLittle, {1230, 600}}};
        int count = 0;
        for (const auto& [finger, chars] : table)
            for (const QChar c : chars) {
                ++count;
                QCOMPARE(keyboard::fingerof(QString(c)), std::optional<F>(finger));
                QCOMPARE(keyboard::markertwips(finger), places.value(finger));
            }
        // Catches a character dropped from or added to the table by mistake: 10, 10, 8, 16, 1, 16,
        // 6, 8 and 20 make 95.
        QCOMPARE(count, 95);
        for (const QString& none : QStringList{"", "ak", "`", u"é"_qs, "\r", "\t"})
            QVERIFY(!keyboard::fingerof(none));
    }

    void fingerGuide()
    {
        TestFolder t;
        t.copyfromprogram("art");
        QWidget window;
        QLabel* Picture3 = keyboard::makehandpicture(keyboard::Hand::Left, &window);
        QLabel* Picture2 = keyboard::makehandpicture(keyboard::Hand::Right, &window);
        QLabel* imglt = keyboard::makemarker(Picture3, {420, 600});
        QLabel* imgrt = keyboard::makemarker(Picture2, {210, 900});
        keyboard::FingerGuide g(imglt, imgrt);
        // The window is not shown in this test, so isVisible would be false for both dots.
        // isVisibleTo asks whether the dot would appear if its hand did.
        auto shown = [&](QLabel* dot) { return dot->isVisibleTo(dot->parentWidget()); };

        // A fresh window and a character outside the table: the right dot, on the thumb.
        g.showfinger(u"é"_qs);
        QVERIFY(shown(imgrt) && !shown(imglt));
        // 210 and 900 twips are 14 and 60 pixels, the place the marker was made with.
        QCOMPARE(imgrt->pos(), QPoint(14, 60));

        g.showfinger("a");
        QVERIFY(shown(imglt) && !shown(imgrt));
        // lefthand remembers the side last used, and a character outside the table shows that
        // side's dot again.
        QVERIFY(g.lefthand);
        QCOMPARE(g.lefttwips(), QPoint(420, 600));
        g.showfinger("k");
        QVERIFY(shown(imgrt) && !shown(imglt));
        QCOMPARE(g.righttwips(), QPoint(840, 300));
        QCOMPARE(imgrt->pos(), QPoint(56, 20));
        g.showfinger(""); // past the end of the lesson: the same dot again
        QVERIFY(shown(imgrt) && !shown(imglt));
        QCOMPARE(g.righttwips(), QPoint(840, 300));
        g.showfinger(" ");
        QVERIFY(shown(imglt));
        QCOMPARE(g.lefttwips(), QPoint(1440, 900));
        g.showfinger("a");
        QCOMPARE(g.lefttwips(), QPoint(420, 600));
        QCOMPARE(g.righttwips(), QPoint(840, 300)); // the other dot stays where it was, hidden
        QVERIFY(!shown(imgrt));
        g.showfinger("ka"); // two characters are no match
        QVERIFY(shown(imglt) && g.lefthand);
    }

    void aKeyRepaintsOnlyWhatChanged()
    {
        // On a shown window: the keyboard repaints the key put out and the key lit, not the whole picture,
        // and a marker staying on its hand is neither hidden nor shown again.
        QWidget window; // before the board: the board's picture leaves the window before the window goes
        Board b("qwertyuk", Layout::qwertyuk, keyboard::Look::Practice);
        b.pickey.setParent(&window);
        QLabel* Picture3 = keyboard::makehandpicture(keyboard::Hand::Left, &window);
        QLabel* Picture2 = keyboard::makehandpicture(keyboard::Hand::Right, &window);
        // The hands go below the keyboard, which is 198 pixels high, and apart from each other, so
        // that none of them repaints because of another.
        Picture3->move(0, 200);
        Picture2->move(200, 200);
        keyboard::FingerGuide g(keyboard::makemarker(Picture3, {420, 600}), keyboard::makemarker(Picture2, {210, 900}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        b.display->showkey("a");
        g.showfinger("j");
        // The paints of the first key and dot must be done before the watch begins, or they would
        // be counted as well.
        QCoreApplication::processEvents();

        // Put on the application, the filter sees the events of every widget. It returns false so
        // that they still reach their targets.
        struct Watch : QObject {
            QRegion painted;
            int shownorhidden = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint && qobject_cast<KeyboardPicture*>(o))
                    painted += static_cast<QPaintEvent*>(e)->region();
                if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
                    ++shownorhidden;
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        b.display->showkey("s");
        // "j" and "k" both belong to the right hand, so the dot only moves.
        g.showfinger("k");
        QCoreApplication::processEvents();
        // Removed before the window is torn down, so that no hide event from that is counted and
        // the filter does not outlive its use.
        qApp->removeEventFilter(&watch);

        QVERIFY(!watch.painted.isEmpty());
        // QRegion::contains with a rectangle is true on any overlap, so not one pixel of this part
        // of the space bar may be repainted.
        QVERIFY2(!watch.painted.contains(QRect(300, 160, 10, 10)), "the space bar, far from both keys, was repainted");
        // The keys "a" at x 70 and "s" at x 110, each 38 wide, span 78 pixels together, well under
        // the limit, while the whole keyboard is 588 wide.
        QVERIFY(watch.painted.boundingRect().width() < 150);
        QCOMPARE(watch.shownorhidden, 0);
        QVERIFY(sameOutside(b.pickey.canvas(), b.pickey.picture(), {QRect(110, 80, 38, 38)}));
    }

    void handCirclesLieUnderTheMarkers()
    {
        TestFolder t;
        t.copyfromprogram("art");
        const QImage left = artimage("hand-left"), right = artimage("hand-right");
        QCOMPARE(left.size(), QSize(120, 120));
        using F = keyboard::Finger;
        // Each circle's centre in pixels: the middle of the 10 x 10 dot at the finger's marker place.
        const QList<QPair<F, QPoint>> centres = {
            {F::LeftLittle, {33, 45}},  {F::LeftRing, {43, 30}},    {F::LeftMiddle, {59, 25}},
            {F::LeftIndex, {77, 30}},   {F::LeftThumb, {101, 65}},  {F::RightThumb, {19, 65}},
            {F::RightIndex, {43, 30}},  {F::RightMiddle, {61, 25}}, {F::RightRing, {77, 30}},
            {F::RightLittle, {87, 45}}};
        // A finger added to the enumeration without a centre here fails at this line.
        QCOMPARE(centres.size(), keyboard::fingercount);
        for (const auto& [f, centre] : centres) {
            const QImage& hand = keyboard::isleft(f) ? left : right;
            QCOMPARE(keyboard::circlecentre(f), centre);
            // The centre and four points 3 pixels from it must be nearly white, so a hand picture
            // shifted by a few pixels is noticed.
            for (const QPoint d : {QPoint(0, 0), QPoint(-3, 0), QPoint(3, 0), QPoint(0, -3), QPoint(0, 3)})
                QVERIFY2(qGray(hand.pixel(centre + d)) > 240, qPrintable(QString::number(int(f))));
        }
        // The keypad's little finger lies on the same circle.
        QVERIFY(qGray(right.pixel(87, 46)) > 240);
        QCOMPARE(artimage("hand-dot").size(), QSize(10, 10));
    }
};

QTEST_MAIN(tst_keydisplay)
#include "tst_keydisplay.moc"
