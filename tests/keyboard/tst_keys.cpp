// The key adapter: Qt key events to Windows key codes, Shift state and typed character.
#include "platform/keys.h"

#include <QKeyEvent>
#include <QtTest>

namespace {
constexpr auto None = Qt::NoModifier;
constexpr auto Sh = Qt::ShiftModifier;
constexpr auto Kp = Qt::KeypadModifier;
// evdev code + 8, as X11 and Wayland report it.
constexpr quint32 sc(int evdev) { return quint32(evdev + 8); }
} // namespace

// Qt Test runs the private slots as separate tests. The keycodes pair drives windowsVk straight
// from a table, while the other tests build QKeyEvent objects or key codes by hand and check what
// winkey, ignoredrelease and keytext make of them.
class tst_keys : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this by its name, the test's name plus "_data", and then runs keycodes() once
    // for each row. Renaming one without the other breaks the pairing.
    void keycodes_data()
    {
        // The column names and types must agree with the QFETCH lines in keycodes(). They are
        // matched while the test runs, so the compiler does not catch a slip.
        QTest::addColumn<int>("qtkey");
        QTest::addColumn<int>("mods");
        QTest::addColumn<quint32>("scancode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // Values go in by column order, so the stream must follow the addColumn calls. The
        // modifiers travel as an int, and keycodes() turns them back into Qt::KeyboardModifiers.
        auto row = [](const char* name, int key, Qt::KeyboardModifiers m, quint32 s, const QString& t, int code) {
            QTest::newRow(name) << key << int(m) << s << t << code;
        };
        // Letters follow the symbol, whatever Shift says.
        row("a", Qt::Key_A, None, sc(30), "a", 65);
        row("shift-z", Qt::Key_Z, Sh, sc(44), "Z", 90);
        // With neither a Qt key nor a scan code, the text has to give the answer: "q" becomes the
        // code of capital Q, 81.
        row("letter-without-name", Qt::Key_unknown, None, 0, "q", 81);
        // Neither the Qt key nor the text is a Latin letter here, so the place decides: evdev 30
        // is where Qwerty has A, hence 65.
        row("cyrillic-by-place", 0x0424, None, sc(30), QString(QChar(0x0444)), 65);
        // The digit row by the physical key, with and without Shift, on any layout.
        row("1", Qt::Key_1, None, sc(2), "1", 49);
        row("shift-1", Qt::Key_Exclam, Sh, sc(2), "!", 49);
        row("shift-3-uk", Qt::Key_sterling, Sh, sc(4), u"£"_qs, 51);
        // The row's evdev codes run 2 to 11 for the keys 1 to 9 and then 0. So evdev 10 would be
        // 57, but evdev 11 drops back to 48.
        row("shift-0", Qt::Key_ParenRight, Sh, sc(11), ")", 48);
        // The place must win over the symbol: "/" would otherwise lead to 191, as in the "?" row
        // below, but evdev 8 is the 7 key, so 55.
        row("german-shift-7", Qt::Key_Slash, Sh, sc(8), "/", 55);
        // Without a scan code, the shifted digits by their UK meaning.
        row("fallback-!", Qt::Key_Exclam, Sh, 0, "!", 49);
        // The same symbol has three answers in this table: 50 with no scan code, 192 at evdev 40
        // or on a Dvorak letter key, and 50 again at evdev 3.
        row("fallback-dquote", Qt::Key_QuoteDbl, Sh, 0, "\"", 50);
        row("fallback-pound", Qt::Key_sterling, Sh, 0, u"£"_qs, 51);
        row("fallback-(", Qt::Key_ParenLeft, Sh, 0, "(", 57);
        // UK punctuation by the unshifted key.
        row(";", Qt::Key_Semicolon, None, sc(39), ";", 186);
        row(":", Qt::Key_Colon, Sh, sc(39), ":", 186);
        row("=", Qt::Key_Equal, None, sc(13), "=", 187);
        row("+", Qt::Key_Plus, Sh, sc(13), "+", 187);
        row(",", Qt::Key_Comma, None, sc(51), ",", 188);
        row("<", Qt::Key_Less, Sh, 0, "<", 188);
        row("-", Qt::Key_Minus, None, sc(12), "-", 189);
        row("_", Qt::Key_Underscore, Sh, 0, "_", 189);
        row(".", Qt::Key_Period, None, sc(52), ".", 190);
        row("?", Qt::Key_Question, Sh, sc(53), "?", 191);
        row("'", Qt::Key_Apostrophe, None, sc(40), "'", 192);
        // On a UK keyboard "@" is the shifted apostrophe, so it shares 192 with the row above. At
        // evdev 3, the 2 key, it gives 50 instead.
        row("@-uk", Qt::Key_At, Sh, sc(40), "@", 192);
        row("@-fallback", Qt::Key_At, Sh, 0, "@", 192);
        row("[", Qt::Key_BracketLeft, None, sc(26), "[", 219);
        row("{", Qt::Key_BraceLeft, Sh, 0, "{", 219);
        // Evdev 86 is the extra key that ISO keyboards have beside the left Shift. A US keyboard
        // has its backslash at evdev 43, and that must give 220 too.
        row("\\-iso", Qt::Key_Backslash, None, sc(86), "\\", 220);
        row("|-iso", Qt::Key_Bar, Sh, sc(86), "|", 220);
        row("]", Qt::Key_BracketRight, None, sc(27), "]", 221);
        // Evdev 43 alone does not settle the code: "#" and "~" there give 222, but backslash and
        // "|" at the same place give 220.
        row("#-uk", Qt::Key_NumberSign, None, sc(43), "#", 222);
        row("~-uk", Qt::Key_AsciiTilde, Sh, sc(43), "~", 222);
        row("~-fallback", Qt::Key_AsciiTilde, Sh, 0, "~", 222);
        row("`", Qt::Key_QuoteLeft, None, sc(41), "`", 223);
        row("not-sign", Qt::Key_notsign, Sh, sc(41), u"¬"_qs, 223);
        // A dead key brings no text and a Qt key that is no plain symbol, which leaves the scan
        // code: evdev 40 gives 192.
        row("dead-key-by-place", Qt::Key_Dead_Acute, None, sc(40), "", 192);
        // A US keyboard: the ambiguous shifted symbols follow the physical key.
        row("us-dquote", Qt::Key_QuoteDbl, Sh, sc(40), "\"", 192);
        row("us-@", Qt::Key_At, Sh, sc(3), "@", 50);
        row("us-#", Qt::Key_NumberSign, Sh, sc(4), "#", 51);
        // Without a scan code, Shift together with "#" points to the US 3 key, because the UK "#"
        // is typed without Shift.
        row("us-#-fallback", Qt::Key_NumberSign, Sh, 0, "#", 51);
        row("us-~", Qt::Key_AsciiTilde, Sh, sc(41), "~", 223);
        row("us-\\", Qt::Key_Backslash, None, sc(43), "\\", 220);
        row("us-|", Qt::Key_Bar, Sh, sc(43), "|", 220);
        // Dvorak keyboards: punctuation by its symbol wherever the key is; a shifted symbol whose key is none
        // of its UK or US places is the key that makes it beside its partner, never the Qwerty letter there.
        row("dvorak-us-'", Qt::Key_Apostrophe, None, sc(16), "'", 192);
        // Evdev 16 is Q on Qwerty, so going by place would give 81. The quote mark belongs with
        // the apostrophe here, hence 192.
        row("dvorak-us-dquote", Qt::Key_QuoteDbl, Sh, sc(16), "\"", 192);
        row("dvorak-us-<", Qt::Key_Less, Sh, sc(17), "<", 188);
        row("dvorak-us->", Qt::Key_Greater, Sh, sc(18), ">", 190);
        row("dvorak-us-p", Qt::Key_P, None, sc(19), "p", 80);
        // Evdev 12 is the Qwerty "-" key, whose code is 189. The brace still has to follow its
        // partner "[" to 219.
        row("dvorak-us-{", Qt::Key_BraceLeft, Sh, sc(12), "{", 219);
        row("dvorak-us-}", Qt::Key_BraceRight, Sh, sc(13), "}", 221);
        row("dvorak-us-?", Qt::Key_Question, Sh, sc(26), "?", 191);
        row("dvorak-us-+", Qt::Key_Plus, Sh, sc(27), "+", 187);
        row("dvorak-us-o", Qt::Key_O, None, sc(31), "o", 79);
        row("dvorak-us-_", Qt::Key_Underscore, Sh, sc(40), "_", 189);
        row("dvorak-us-:", Qt::Key_Colon, Sh, sc(44), ":", 186);
        row("dvorak-us-~", Qt::Key_AsciiTilde, Sh, sc(41), "~", 223);
        row("dvorak-gb-@", Qt::Key_At, Sh, sc(16), "@", 192);
        // Here the place is one of the symbol's known homes, the UK 2 key, so the digit 50 wins
        // over the apostrophe's 192.
        row("dvorak-gb-dquote", Qt::Key_QuoteDbl, Sh, sc(3), "\"", 50);
        row("dvorak-gb-~", Qt::Key_AsciiTilde, Sh, sc(43), "~", 222);
        row("dvorak-programmer-dquote", Qt::Key_QuoteDbl, Sh, sc(44), "\"", 192);
        // Keypad with Num Lock on.
        row("kp0", Qt::Key_0, Kp, sc(82), "0", 96);
        // With the keypad modifier a digit's code is 96 plus its value, so 5 gives 101 rather than
        // the 53 of the digit row.
        row("kp5", Qt::Key_5, Kp, sc(76), "5", 101);
        row("kp9", Qt::Key_9, Kp, 0, "9", 105);
        row("kp*", Qt::Key_Asterisk, Kp, 0, "*", 106);
        row("kp+", Qt::Key_Plus, Kp, 0, "+", 107);
        row("kp-", Qt::Key_Minus, Kp, 0, "-", 109);
        row("kp.", Qt::Key_Period, Kp, 0, ".", 110);
        // Some layouts put a comma on the decimal key. The keypad modifier must keep it at 110,
        // away from the 188 of the ordinary comma.
        row("kp-comma-decimal", Qt::Key_Comma, Kp, 0, ",", 110);
        row("kp/", Qt::Key_Slash, Kp, 0, "/", 111);
        row("kp-enter", Qt::Key_Enter, Kp, 0, "\r", 13);
        // Keypad with Num Lock off.
        row("kp0-off", Qt::Key_Insert, Kp, sc(82), "", 45);
        row("kp1-off", Qt::Key_End, Kp, 0, "", 35);
        row("kp5-off", Qt::Key_Clear, Kp, 0, "", 12);
        row("kp.-off", Qt::Key_Delete, Kp, 0, "", 46);
        row("kp9-off", Qt::Key_PageUp, Kp, 0, "", 33);
        // Function keys and the rest.
        row("F1", Qt::Key_F1, None, 0, "", 112);
        row("F11", Qt::Key_F11, None, 0, "", 122);
        row("F12", Qt::Key_F12, None, 0, "", 123);
        // Function keys run on without a gap from 112, so F24 is 112 + 23 = 135.
        row("F24", Qt::Key_F24, None, 0, "", 135);
        row("return", Qt::Key_Return, None, 0, "\r", 13);
        row("backspace", Qt::Key_Backspace, None, 0, "\b", 8);
        row("tab", Qt::Key_Tab, None, 0, "\t", 9);
        // Qt reports Shift+Tab as a key of its own, yet it must come out as the same 9 as Tab.
        row("backtab", Qt::Key_Backtab, Sh, 0, "", 9);
        row("space", Qt::Key_Space, Sh, sc(57), " ", 32);
        row("pgup", Qt::Key_PageUp, None, 0, "", 33);
        row("pgdn", Qt::Key_PageDown, None, 0, "", 34);
        row("home", Qt::Key_Home, None, 0, "", 36);
        row("left", Qt::Key_Left, None, 0, "", 37);
        row("up", Qt::Key_Up, None, 0, "", 38);
        row("right", Qt::Key_Right, None, 0, "", 39);
        row("down", Qt::Key_Down, None, 0, "", 40);
        row("shift", Qt::Key_Shift, Sh, sc(42), "", 16);
        row("ctrl", Qt::Key_Control, Qt::ControlModifier, 0, "", 17);
        row("alt", Qt::Key_Alt, Qt::AltModifier, 0, "", 18);
        row("altgr", Qt::Key_AltGr, None, 0, "", 18);
        row("capslock", Qt::Key_CapsLock, None, 0, "", 20);
        row("esc", Qt::Key_Escape, None, 0, "\x1b", 27);
        // Qt gives one key value for both Super keys, so the scan code has to tell them apart:
        // evdev 125 is 91 and evdev 126 is 92.
        row("super-left", Qt::Key_Meta, Qt::MetaModifier, sc(125), "", 91);
        row("super-right", Qt::Key_Meta, Qt::MetaModifier, sc(126), "", 92);
        row("menu", Qt::Key_Menu, None, 0, "", 93);
        row("numlock", Qt::Key_NumLock, None, 0, "", 144);
        // Zero is the answer when key, scan code and text all say nothing.
        row("unknown", Qt::Key_unknown, None, 0, "", 0);
        // The euro sign is neither letter nor digit, but evdev 5 is the 4 key, so the place gives
        // 52.
        row("euro-altgr-4", 0x20AC, Qt::GroupSwitchModifier, sc(5), u"€"_qs, 52);
    }

    void keycodes()
    {
        QFETCH(int, qtkey);
        QFETCH(int, mods);
        QFETCH(quint32, scancode);
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(keys::windowsVk(qtkey, Qt::KeyboardModifiers(mods), scancode, text), code);
    }

    void shiftStateAndCharacter()
    {
        // Shift+1 on a UK keyboard: key down 49 with Shift, key press "!".
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, sc(2), 0, 0, "!");
        keys::WinKey k = keys::winkey(down);
        QCOMPARE(k.keycode, 49);
        QCOMPARE(k.shift, 1);
        QVERIFY(k.hasChar);
        QCOMPARE(k.ch, QChar('!'));
        QVERIFY(!k.autorepeat);

        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, sc(2), 0, 0, "!");
        k = keys::winkey(up);
        QCOMPARE(k.keycode, 49);
        QVERIFY(!k.hasChar); // a release types nothing

        // Ctrl turns the text into a control character, 0x0c for L, so the letter must come from
        // the Qt key: 76. Ctrl and Alt together make 6, and Shift's 1 stays out of it.
        QKeyEvent ctrlalt(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier, 0, 0, 0, "\x0c");
        QCOMPARE(keys::winkey(ctrlalt).shift, 6);
        QCOMPARE(keys::winkey(ctrlalt).keycode, 76);

        // A modifier's own events: held on its key-down, released on its key-up, whatever the system says.
        QKeyEvent shiftdown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        // The event carries no modifier at all, so the 1 has to come from the key itself being
        // Shift.
        QCOMPARE(keys::winkey(shiftdown).shift, 1);
        QVERIFY(!keys::winkey(shiftdown).hasChar);
        QKeyEvent shiftup(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        // The reverse case: the event still lists Shift, and the key-up must take it out.
        QCOMPARE(keys::winkey(shiftup).shift, 0);
        QKeyEvent ctrlup(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
        // Only the released key's own bit goes. Ctrl is dropped, while Shift, which is still held,
        // keeps its 1.
        QCOMPARE(keys::winkey(ctrlup).shift, 1);

        // Delete types nothing; Enter types a carriage return.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 0, 0, 0, "\x7f");
        QVERIFY(!keys::winkey(del).hasChar);
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 0, 0, 0, "\r");
        QCOMPARE(keys::winkey(ret).ch, QChar(13));
        // Shift+Tab types a tab as Tab does, whatever text the window system gives it.
        for (const QString& text : {QString(), QStringLiteral("\x0b")}) {
            QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0, 0, text);
            QVERIFY(keys::winkey(backtab).hasChar);
            QCOMPARE(keys::winkey(backtab).ch, QChar(9));
        }
    }

    void autoRepeat()
    {
        QKeyEvent repeatdown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0, 0, 0, "a", true);
        QVERIFY(keys::winkey(repeatdown).autorepeat);
        QVERIFY(keys::winkey(repeatdown).hasChar); // every repeat types again, as on Windows
        // A repeated key-down must get through. Of the three combinations tried here, just the
        // release marked as a repeat is ignored, so a held key does not look let go between
        // repeats.
        QVERIFY(!keys::ignoredrelease(repeatdown));
        QKeyEvent repeatup(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 0, 0, "a", true);
        QVERIFY(keys::ignoredrelease(repeatup));
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 0, 0, 0, "a", false);
        QVERIFY(!keys::ignoredrelease(up));
    }

    void keyText()
    {
        QCOMPARE(keys::keytext(65), QStringLiteral("A"));
        // The key code is read as a character code, not as the key's symbol: 186 is 0xBA, not ";".
        QCOMPARE(keys::keytext(186), QString(QChar(0xBA)));
        QCOMPARE(keys::keytext(222), QString(QChar(0xDE)));
        QCOMPARE(keys::keytext(13), QString(QChar(13)));
        QCOMPARE(keys::keytext(128), QString(QChar(0x20AC))); // Windows-1252, not Latin-1
        QCOMPARE(keys::keytext(144), QString(QChar(0x90)));   // unassigned: the C1 code itself
        // Code 0 gives an empty string, not a string holding a null character.
        QVERIFY(keys::keytext(0).isEmpty());
    }
};

// The events are built by hand, so a core application without any window system is enough. The moc
// include below is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_keys)
#include "tst_keys.moc"
