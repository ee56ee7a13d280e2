// The key-position tables and the keyboard pictures drawn from them.
#include "core/shared.h"
#include "keyboard/clslayout.h"
#include "keyboard/keyart.h"

#include <QImage>
#include <QtTest>
#include <functional>

using keyboard::Layout;

namespace {

// The places of the keys the displays read, as (x, y) per table: qwertyuk, qwertyus, dvorakuk, dvorakus,
// qwertyukbasic, dvorakukbasic.
struct Row {
    int slot;
    // The column order must be that of kLayouts, because readSlotsOfEveryTable() uses one index
    // for both.
    QPoint at[6];
};
// The two basic columns are about three quarters of the full ones, but they cannot be worked out
// from them: "=" on Qwerty and "]" on Dvorak are both at x 480 in full, yet at 361 and 362 in
// basic. Any change to a table needs its numbers entered here by hand.
const Row kReadSlots[] = {
    {1, {{40, 0}, {40, 0}, {40, 0}, {40, 0}, {31, 0}, {31, 0}}}, // "1"
    {2, {{80, 0}, {80, 0}, {80, 0}, {80, 0}, {61, 0}, {61, 0}}}, // "2"
    {3, {{120, 0}, {120, 0}, {120, 0}, {120, 0}, {91, 0}, {91, 0}}}, // "3"
    {4, {{160, 0}, {160, 0}, {160, 0}, {160, 0}, {121, 0}, {121, 0}}}, // "4"
    {5, {{200, 0}, {200, 0}, {200, 0}, {200, 0}, {151, 0}, {151, 0}}}, // "5"
    {6, {{240, 0}, {240, 0}, {240, 0}, {240, 0}, {181, 0}, {181, 0}}}, // "6"
    {7, {{280, 0}, {280, 0}, {280, 0}, {280, 0}, {211, 0}, {211, 0}}}, // "7"
    {8, {{320, 0}, {320, 0}, {320, 0}, {320, 0}, {241, 0}, {241, 0}}}, // "8"
    {9, {{360, 0}, {360, 0}, {360, 0}, {360, 0}, {271, 0}, {271, 0}}}, // "9"
    {10, {{400, 0}, {400, 0}, {400, 0}, {400, 0}, {301, 0}, {301, 0}}}, // "0"
    {21, {{440, 0}, {440, 0}, {470, 80}, {470, 80}, {331, 0}, {354, 60}}}, // "_"
    {22, {{440, 0}, {440, 0}, {470, 80}, {470, 80}, {331, 0}, {354, 60}}}, // "-"
    {23, {{480, 0}, {480, 0}, {500, 40}, {500, 40}, {361, 0}, {376, 30}}}, // "="
    {25, {{460, 40}, {460, 40}, {440, 0}, {440, 0}, {346, 30}, {331, 0}}}, // "["
    {26, {{500, 40}, {500, 40}, {480, 0}, {480, 0}, {376, 30}, {362, 0}}}, // "]"
    {29, {{430, 80}, {430, 80}, {100, 120}, {100, 120}, {323, 60}, {76, 90}}}, // ";"
    {31, {{470, 80}, {80, 0}, {60, 40}, {80, 0}, {353, 60}, {46, 30}}}, // "'" and "@"
    {34, {{510, 80}, {120, 0}, {510, 80}, {510, 80}, {383, 60}, {383, 60}}}, // "#" and "~"
    {35, {{380, 120}, {380, 120}, {100, 40}, {100, 40}, {286, 90}, {76, 30}}}, // ","
    {37, {{420, 120}, {420, 120}, {140, 40}, {140, 40}, {316, 90}, {106, 30}}}, // "."
    {39, {{460, 120}, {460, 120}, {460, 40}, {460, 40}, {346, 90}, {346, 30}}}, // "/"
    {41, {{60, 120}, {540, 40}, {60, 120}, {540, 40}, {46, 90}, {46, 90}}}, // backslash
    {43, {{150, 160}, {150, 160}, {150, 160}, {150, 160}, {113, 120}, {113, 120}}}, // space bar
    {44, {{540, 40}, {510, 80}, {540, 40}, {510, 80}, {406, 30}, {406, 30}}}, // Enter
    {46, {{70, 80}, {70, 80}, {70, 80}, {70, 80}, {53, 60}, {53, 60}}}, // A
    {47, {{260, 120}, {260, 120}, {300, 120}, {300, 120}, {196, 90}, {226, 90}}}, // B
    {48, {{180, 120}, {180, 120}, {340, 40}, {340, 40}, {136, 90}, {256, 30}}}, // C
    {49, {{150, 80}, {150, 80}, {270, 80}, {270, 80}, {113, 60}, {203, 60}}}, // D
    {50, {{140, 40}, {140, 40}, {150, 80}, {150, 80}, {106, 30}, {113, 60}}}, // E
    {51, {{190, 80}, {190, 80}, {260, 40}, {260, 40}, {143, 60}, {196, 30}}}, // F
    {52, {{230, 80}, {230, 80}, {300, 40}, {300, 40}, {173, 60}, {226, 30}}}, // G
    {53, {{270, 80}, {270, 80}, {310, 80}, {310, 80}, {203, 60}, {233, 60}}}, // H
    {54, {{340, 40}, {340, 40}, {230, 80}, {230, 80}, {256, 30}, {173, 60}}}, // I
    {55, {{310, 80}, {310, 80}, {180, 120}, {180, 120}, {233, 60}, {136, 90}}}, // J
    {56, {{350, 80}, {350, 80}, {220, 120}, {220, 120}, {263, 60}, {166, 90}}}, // K
    {57, {{390, 80}, {390, 80}, {420, 40}, {420, 40}, {293, 60}, {316, 30}}}, // L
    {58, {{340, 120}, {340, 120}, {340, 120}, {340, 120}, {256, 90}, {256, 90}}}, // M
    {59, {{300, 120}, {300, 120}, {390, 80}, {390, 80}, {226, 90}, {293, 60}}}, // N
    {60, {{380, 40}, {380, 40}, {110, 80}, {110, 80}, {286, 30}, {83, 60}}}, // O
    {61, {{420, 40}, {420, 40}, {180, 40}, {180, 40}, {316, 30}, {136, 30}}}, // P
    {62, {{60, 40}, {60, 40}, {140, 120}, {140, 120}, {46, 30}, {106, 90}}}, // Q
    {63, {{180, 40}, {180, 40}, {380, 40}, {380, 40}, {136, 30}, {286, 30}}}, // R
    {64, {{110, 80}, {110, 80}, {430, 80}, {430, 80}, {83, 60}, {323, 60}}}, // S
    {65, {{220, 40}, {220, 40}, {350, 80}, {350, 80}, {166, 30}, {263, 60}}}, // T
    {66, {{300, 40}, {300, 40}, {190, 80}, {190, 80}, {226, 30}, {143, 60}}}, // U
    {67, {{220, 120}, {220, 120}, {420, 120}, {420, 120}, {166, 90}, {316, 90}}}, // V
    {68, {{100, 40}, {100, 40}, {380, 120}, {380, 120}, {76, 30}, {286, 90}}}, // W
    {69, {{140, 120}, {140, 120}, {260, 120}, {260, 120}, {106, 90}, {196, 90}}}, // X
    {70, {{260, 40}, {260, 40}, {220, 40}, {220, 40}, {196, 30}, {166, 30}}}, // Y
    {71, {{100, 120}, {100, 120}, {460, 120}, {460, 120}, {76, 90}, {346, 90}}}, // Z
};

// The four full-size tables come first, then the two basic ones. The tests walk this list, so a
// new layout is not covered until it is added here, to the fillers below and as a column in
// kReadSlots.
const Layout kLayouts[] = {Layout::qwertyuk, Layout::qwertyus, Layout::dvorakuk, Layout::dvorakus,
                           Layout::qwertyukbasic, Layout::dvorakukbasic};

// Runs the filler of one layout on a short-lived object. The positions stay behind in shared
// state, which at() reads after the object is gone, so a call here must come before any at().
void fillwith(Layout l)
{
    clslayout layout;
    using F = void (clslayout::*)();
    // Indexed by the enum's value, so the order must follow the Layout enumerators. A swapped pair
    // would fill the wrong table without a compile error.
    const F fillers[] = {&clslayout::qwertyuk, &clslayout::qwertyus, &clslayout::dvorakuk, &clslayout::dvorakus,
                         &clslayout::qwertyukbasic, &clslayout::dvorakukbasic};
    (layout.*fillers[int(l)])();
}

// Reads whichever table was filled last, whereas keyboard::tableslot takes the layout as an
// argument and needs no filling first.
QPoint at(int slot) { return keyboard::slot(slot); }

} // namespace

// Two kinds of check meet here: the position tables against fixed numbers and against each other,
// and the picture files against those tables. Tests that go through at() depend on shared state
// and fill it themselves, while the picture tests use tableslot or no table at all.
class tst_layout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, and before each data row, so positions filled
    // by one test cannot help the next one pass.
    void init() { shared::reset(); }

    void readSlotsOfEveryTable()
    {
        const auto& rows = kReadSlots;
        // Guards the loop below, which would pass just as well with rows missing. The cast is
        // there because QCOMPARE wants both sides to have the same type.
        QCOMPARE(int(std::size(rows)), 50);
        for (int l = 0; l < 6; ++l) {
            fillwith(kLayouts[l]);
            // The message names the layout and the slot, since the line of the failure would be
            // the same for all 300 comparisons.
            for (const Row& r : rows)
                QVERIFY2(at(r.slot) == r.at[l], qPrintable(QStringLiteral("%1 slot %2").arg(keyboard::layoutname(kLayouts[l])).arg(r.slot)));
        }
    }

    // Covers slots that kReadSlots leaves out, mostly by tying each to a slot already checked
    // there.
    void unreadSlots()
    {
        // Pairs of slots that lie on one key in every table, such as 24 on the "=" key of slot 23.
        // The second of each pair has its numbers in kReadSlots.
        const int twins[][2] = {{24, 23}, {27, 25}, {28, 26}, {30, 29}, {36, 35}, {38, 37}, {40, 39}, {42, 41}};
        for (const Layout l : kLayouts) {
            fillwith(l);
            const bool full = keyboard::isfull(l);
            // Slots 11 to 20 repeat 1 to 10 in order, so 11 lies on slot 1 and 20 on slot 10. Slot
            // 12 breaks away in the two full US tables and is checked separately below.
            for (int s = 11; s <= 20; ++s)
                if (!(s == 12 && (l == Layout::qwertyus || l == Layout::dvorakus)))
                    QCOMPARE(at(s), at(s - 10));
            for (const auto& t : twins)
                QCOMPARE(at(t[0]), at(t[1]));
            // In the full US tables slot 31 lies on the 2 key at (80, 0), so slot 32 has a place
            // of its own there.
            if (l != Layout::qwertyus && l != Layout::dvorakus)
                QCOMPARE(at(32), at(31));
            // These two depend on the picture size alone, not on the arrangement of the letters.
            QCOMPARE(at(33), full ? QPoint(510, 80) : QPoint(383, 60));
            QCOMPARE(at(45), full ? QPoint(0, 120) : QPoint(1, 90));
        }
        fillwith(Layout::qwertyus);
        QCOMPARE(at(12), QPoint(470, 0));
        QCOMPARE(at(32), QPoint(470, 80));
        // Slots 12 and 32 meet at (60, 40) here, the place that slot 31 has in the UK Dvorak
        // table.
        fillwith(Layout::dvorakus);
        QCOMPARE(at(12), QPoint(60, 40));
        QCOMPARE(at(32), QPoint(60, 40));
    }

    void everyFillerSetsEverySlot()
    {
        for (const Layout l : kLayouts) {
            // The marker lies outside any picture. A slot that a filler forgets keeps it, where
            // otherwise a value left by the table before could hide the gap.
            shared::keypositions.fill({-999, -999});
            fillwith(l);
            for (int s = 1; s <= 71; ++s)
                QVERIFY(at(s) != QPoint(-999, -999));
        }
        // Goes from a small table to a full one with no reset between. A slot still holding its
        // basic value, such as 31 instead of 40 for "1", would differ from tableslot.
        fillwith(Layout::dvorakukbasic);
        fillwith(Layout::qwertyuk);
        for (int s = 1; s <= 71; ++s)
            QCOMPARE(at(s), keyboard::tableslot(Layout::qwertyuk, s));
    }

    void sharedPlaces()
    {
        // No two read slots of a table share a key, but for these.
        const int read[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22, 23, 25, 26, 29, 31, 34, 35, 37, 39, 41, 43, 44,
                            46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
                            68, 69, 70, 71};
        for (const Layout l : kLayouts) {
            // Pairs hold the lower slot first, because the list ascends and j starts after i. The
            // expected pairs must be written the same way round: {31, 2} would never match {2,
            // 31}.
            QSet<QPair<int, int>> shared;
            for (int i = 0; i < int(std::size(read)); ++i)
                for (int j = i + 1; j < int(std::size(read)); ++j)
                    if (keyboard::tableslot(l, read[i]) == keyboard::tableslot(l, read[j]))
                        shared.insert({read[i], read[j]});
            // Slots 21 and 22 are "_" and "-", two symbols of one key, so they coincide in every
            // table.
            QSet<QPair<int, int>> expected{{21, 22}};
            // In this table slot 31 is at (80, 0) with "2", and slot 34 is at (120, 0) with "3".
            if (l == Layout::qwertyus)
                expected += {{2, 31}, {3, 34}};
            // Slot 31 is again on the 2 key, but slot 34 is at (510, 80), which is Enter's place
            // in this table.
            if (l == Layout::dvorakus)
                expected += {{2, 31}, {34, 44}};
            // Comparing whole sets catches both a new clash and an expected one that has gone.
            QCOMPARE(shared, expected);
        }
    }

    // Every keyboard picture has a key face where its table puts a key: light inside the key's corner,
    // dark (a gap or the key's outline) just outside its left edge.
    void picturesMatchTheirTables_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("layout");
        // Kept apart from the layout because a basic table serves two pictures, and the layout
        // value alone cannot say which one is loaded.
        QTest::addColumn<bool>("us");
        QTest::newRow("qwertyuk") << "qwertyuk" << int(Layout::qwertyuk) << false;
        QTest::newRow("qwertyus") << "qwertyus" << int(Layout::qwertyus) << true;
        QTest::newRow("dvorakuk") << "dvorakuk" << int(Layout::dvorakuk) << false;
        QTest::newRow("dvorakus") << "dvorakus" << int(Layout::dvorakus) << true;
        QTest::newRow("qwertyukbasic") << "qwertyukbasic" << int(Layout::qwertyukbasic) << false;
        // The small US picture is held against the UK basic table, so its keys must stay at the
        // same places. The Dvorak pair below works likewise.
        QTest::newRow("qwertyusbasic") << "qwertyusbasic" << int(Layout::qwertyukbasic) << true;
        QTest::newRow("dvorakukbasic") << "dvorakukbasic" << int(Layout::dvorakukbasic) << false;
        QTest::newRow("dvorakusbasic") << "dvorakusbasic" << int(Layout::dvorakukbasic) << true;
    }

    void picturesMatchTheirTables()
    {
        QFETCH(QString, file);
        QFETCH(int, layout);
        QFETCH(bool, us);
        const Layout l = Layout(layout);
        const bool full = keyboard::isfull(l);
        // VV_PROGRAM_DIR has to be a string literal, since it is joined to the path while
        // compiling.
        const QImage img(QStringLiteral(VV_PROGRAM_DIR "/images/%1.bmp").arg(file));
        // A file that cannot be loaded gives a null image. QVERIFY leaves the function at that
        // point, before any pixel is read.
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), full ? QSize(588, 198) : QSize(442, 149));
        // The two limits leave a band between them: a grey of 170 is neither light nor dark. So
        // "!light" further down asks for less than dark() does.
        auto light = [&](int x, int y) { return qGray(img.pixel(x, y)) > 190; };
        auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 150; };
        // The key face without the gap after it. A full key at x 40 covers 40 to 77, with the next
        // at 80; a basic one at 31 covers 31 to 59, with the next at 61.
        const int keyw = full ? 38 : 29, keyh = full ? 38 : 28;
        // Slot 21 is left out as it shares the key of 22. Slot 32 is included because, in the full
        // US tables, it marks a key that slot 31 does not.
        for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 23, 25, 26, 29, 31, 32, 34, 35, 37, 39, 41, 43, 44}) {
            const QPoint p = keyboard::tableslot(l, s);
            if (us && full && (s == 31 || s == 34))
                continue; // on other keys' places
            const QString where = QStringLiteral("slot %1 at %2,%3").arg(s).arg(p.x()).arg(p.y());
            QVERIFY2(light(p.x() + 3, p.y() + 3), qPrintable(where));
            // The far corner shows that the face has its full size. For "1" on a full picture this
            // is (74, 33), while the key ends at (77, 37).
            QVERIFY2(light(p.x() + keyw - 4, p.y() + keyh - 5), qPrintable(where));
            if (p.x() > 0)
                QVERIFY2(dark(p.x() - 1, p.y() + keyh / 2), qPrintable(where));
            // Enter and the space bar are wider than a normal key, so this point would fall on
            // their own face.
            if (s != 44 && s != 43 && p.x() + keyw < img.width())
                QVERIFY2(dark(p.x() + keyw, p.y() + keyh / 2), qPrintable(where));
            // The size test matters for the space bar: on a full picture 160 + 38 = 198 is already
            // past the last row, while on a small one 120 + 28 = 148 is the last row and is
            // checked.
            if (s != 44 && p.y() + keyh < img.height())
                QVERIFY2(dark(p.x() + keyw / 2, p.y() + keyh), qPrintable(where));
        }
        // Letter keys lie well inside the picture in each table, so the points beside them need no
        // bounds tests.
        for (int s = 46; s <= 71; ++s) {
            const QPoint p = keyboard::tableslot(l, s);
            QVERIFY(light(p.x() + 3, p.y() + 3));
            QVERIFY(dark(p.x() - 1, p.y() + keyh / 2));
            QVERIFY(dark(p.x() + keyw, p.y() + keyh / 2));
        }
        // Enter: an L on UK keyboards and on every small picture, a wide key on the full US ones.
        const QPoint e = keyboard::tableslot(l, 44);
        if (full && !us) {
            QVERIFY(light(e.x() + 3, e.y() + 3) && light(e.x() + 44, e.y() + 3));
            QVERIFY(light(e.x() + 12, e.y() + 70));          // the lower part
            // With Enter at (540, 40) this is (548, 90). The "#" key at x 510 covers up to 547, so
            // the point is the first column after it.
            QVERIFY(!light(e.x() + 8, e.y() + 50));          // the notch: the "#" key's edge and the gap
            QVERIFY(light(e.x() - 10, e.y() + 50));          // the "#" key
        } else if (full) {
            QVERIFY(light(e.x() + 3, e.y() + 3) && light(e.x() + 74, e.y() + 20));
            // From y 80 the key reaches 117, and y 119 is in the gap before the bottom letter row
            // at 120. An L-shaped Enter would still be light there.
            QVERIFY(dark(e.x() + 20, e.y() + 39));           // one row high
        } else {
            QVERIFY(light(e.x() + 3, e.y() + 3) && light(e.x() + 33, e.y() + 3));
            QVERIFY(light(e.x() + 10, e.y() + 52));
            // With Enter at (406, 30) this is (412, 70), just past the "#" key, which covers 383
            // to 411.
            QVERIFY(!light(e.x() + 6, e.y() + 40));
        }
    }

    void keyPicturesHaveTheirSizes()
    {
        using namespace keyboard::art;
        // The names and sizes are parallel arrays, so one index must pick a picture and its own
        // size. A file that fails to load has size 0 by 0 and so fails here too.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(QImage(QStringLiteral(VV_PROGRAM_DIR "/art/%1.png").arg(full[i])).size(), fullsizes[i]);
            QCOMPARE(QImage(QStringLiteral(VV_PROGRAM_DIR "/art/%1.png").arg(small[i])).size(), smallsizes[i]);
            QCOMPARE(QImage(QStringLiteral(VV_PROGRAM_DIR "/art/%1.png").arg(keypadkeys[i])).size(), keypadkeysizes[i]);
        }
        const QImage k381(QStringLiteral(VV_PROGRAM_DIR "/art/keyboard-k381.png"));
        // Exact colours are compared at the middle, then at the left, which is lighter, and at the
        // right, which is darker. Redrawing or recolouring the picture means new numbers here.
        QCOMPARE(QColor(k381.pixel(19, 19)), QColor(47, 185, 64));
        QCOMPARE(QColor(k381.pixel(0, 19)), QColor(123, 211, 134));
        QCOMPARE(QColor(k381.pixel(37, 19)), QColor(25, 99, 34));
        const QImage k38(QStringLiteral(VV_PROGRAM_DIR "/art/keyboard-k38.png"));
        QCOMPARE(QColor(k38.pixel(19, 19)), QColor(204, 204, 255));
        QCOMPARE(QColor(k38.pixel(19, 0)), QColor(218, 218, 255));
        QCOMPARE(QColor(k38.pixel(19, 38)), QColor(132, 132, 165));
        const QImage small381(QStringLiteral(VV_PROGRAM_DIR "/art/keyboard-small-k381.png"));
        QCOMPARE(QColor(small381.pixel(15, 14)), QColor(183, 183, 255));
        const QImage small38(QStringLiteral(VV_PROGRAM_DIR "/art/keyboard-small-k38.png"));
        QCOMPARE(QColor(small38.pixel(0, 0)), QColor(Qt::white));  // no light edge
        QCOMPARE(QColor(small38.pixel(29, 14)), QColor(165, 165, 165));
        // The Enter pictures' white notch at the lower left, key above and beside it.
        const QImage kenter1(QStringLiteral(VV_PROGRAM_DIR "/art/keyboard-kenter1.png"));
        // White and non-white pixels on both sides fix the notch to the pixel: column 8 is white
        // and column 9 is key, row 38 is white and row 37 is key.
        QCOMPARE(QColor(kenter1.pixel(0, 77)), QColor(Qt::white));
        QCOMPARE(QColor(kenter1.pixel(8, 38)), QColor(Qt::white));
        QVERIFY(QColor(kenter1.pixel(9, 77)) != QColor(Qt::white));
        QVERIFY(QColor(kenter1.pixel(8, 37)) != QColor(Qt::white));
        const QImage smallenter(QStringLiteral(VV_PROGRAM_DIR "/art/keyboard-small-kenter1.png"));
        // The small notch is pinned the same way, with its last white column at 6 and its first
        // white row at 29.
        QCOMPARE(QColor(smallenter.pixel(6, 29)), QColor(Qt::white));
        QVERIFY(QColor(smallenter.pixel(7, 29)) != QColor(Qt::white));
        QVERIFY(QColor(smallenter.pixel(6, 28)) != QColor(Qt::white));
        const QImage k781(QStringLiteral(VV_PROGRAM_DIR "/art/keypad-k781.png"));
        QCOMPARE(QColor(k781.pixel(38, 19)), QColor(0, 153, 0));
        QCOMPARE(QImage(QStringLiteral(VV_PROGRAM_DIR "/art/keypad-picture.png")).size(), QSize(158, 199));
    }
};

// QImage works without a GUI application, so the pictures can be read with no display. A QPixmap
// in these tests would need a different main.
QTEST_GUILESS_MAIN(tst_layout)
#include "tst_layout.moc"
