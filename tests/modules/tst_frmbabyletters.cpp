// The kids' window used as a child would: items shown with their picture and spoken, typed, judged, and
// the drills and items stepped through; and the shipped items checked against their pictures and sounds.
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "keyboard/keyboardpicture.h"
#include "modules/frmbabyletters.h"
#include "modules/typingengine.h"
#include "platform/appsetup.h"
#include "platform/cp1252.h"
#include "platform/graphbutton.h"
#include "platform/modal.h"
#include "platform/richtextbox.h"
#include "platform/roundedbar.h"
#include "platform/soundplayer.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QtTest>
#include <map>

using namespace shared;

namespace {

// A kids' window on a temporary program folder with the real drills, pictures and keyboard pictures; the
// message box answered, the error box, the sounds and the lesson clock recorded.
struct KidsFixture {
    TestFolder t;
    QStringList errors;
    QStringList alerts;
    // The lesson clock reads this member through a captured pointer on each call, so a test moves
    // time forward by assigning to it and time stands still otherwise.
    QDateTime now{QDate(2026, 1, 5), QTime(10, 0, 0)};
    soundplayer::ScopedRecorder sounds;
    // The alert's text is copied before its first button is clicked, so a test can check it after
    // the box has gone. A dialog of another type is passed over without an answer from here.
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = dynamic_cast<frmalert*>(&d)) {
            alerts << shared::alerttext;
            box->cmb_Click(0);
        }
    }};
    // QPointer turns null if the window is destroyed elsewhere, which keeps the delete in the
    // destructor harmless then and also when a test did not open a window.
    QPointer<frmbabyletters> w;

    // Builds the one user record a test runs with. The map goes from field index to value, and a
    // field not named there takes its default, so a test lists just the settings it depends on.
    // The name is written afterwards and wins over a value passed for field 0.
    explicit KidsFixture(const std::map<int, QString>& fields = {})
    {
        // This handler and the clock below are program-wide and capture this fixture, so the
        // fixture must not be copied or moved, and two must not be alive at once.
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        lessonclock::setnow([this] { return now; });
        QStringList record;
        for (int f = 0; f < userfieldcount; ++f)
            record << (fields.count(f) ? fields.at(f) : userdefault(f));
        record[0] = QStringLiteral("Ann");
        t.write("user.bxt", record.join(',').toLatin1() + "\r\n");
        // The record has to be on disk before it is read. It is the first and sole record, hence
        // the user index "0" on the next line.
        clssettings().readsettings();
        currentuser = QStringLiteral("0");
        for (const char* folder : {"art", "images", "texts", "baby"})
            t.copyfromprogram(QLatin1String(folder));
        QDir().mkpath(t.path("uscore"));
        t.write("uscore/Ann.bxt", "");
    }
    // The window goes first, while the recorder, the responder and the clock it may still use
    // exist. The two program-wide hooks are then emptied, because their lambdas would otherwise
    // point at a destroyed fixture for the next test.
    ~KidsFixture()
    {
        delete w.data();
        seterrorboxhandler({});
        lessonclock::setnow({});
    }

    // Replaces a drill file in the temporary folder, one item per line with CR LF after the last
    // one too. The tests call it before open(), so the window starts on the replaced items.
    void drill(const char* file, const QStringList& lines)
    {
        t.write(QStringLiteral("texts/%1.bxt").arg(QLatin1String(file)), cp1252::encode(lines.join(QStringLiteral("\r\n")) + "\r\n"));
    }

    // Clears the sounds made while opening, so spoken() starts with what the test itself causes. A
    // test that wants the opening sound has to create the window directly, as opensAtStoredItem()
    // does.
    frmbabyletters* open()
    {
        w = new frmbabyletters;
        showactive(w, w->rttype);
        sounds.played.clear();
        return w;
    }

    void type(const QString& text)
    {
        typekeys(w->rttype, text);
    }
    // Leaves out the three feedback sounds for typing, so what remains are the spoken items in
    // order. The folder's path is cut off the front, which turns a full path into, for example,
    // "sound/d.wav".
    QStringList spoken() const
    {
        QStringList s;
        for (const QString& p : sounds.played)
            if (!p.endsWith(QLatin1String("/type.wav")) && !p.endsWith(QLatin1String("/wrong.wav"))
                && !p.endsWith(QLatin1String("/ting.wav")))
                s << p.mid(t.path(QString()).size());
        return s;
    }
    // The texts printed on the keyboard picture since it was last cleared.
    QStringList marked() const
    {
        QStringList m;
        for (const auto& p : w->pickey->printed())
            m << p.text;
        return m;
    }
    // Changing the index in code does not make a combo box emit activated(), which Qt reserves for
    // a choice by the user. The signal is therefore sent by hand to imitate one.
    void pick(int drill)
    {
        w->comname->setCurrentIndex(drill);
        emit w->comname->activated(drill);
    }
};

// Reads from the real program folder, not from a temporary copy, so the check of the shipped items
// sees the files as they are delivered.
QStringList shippeditems(const char* file)
{
    QStringList items;
    for (const QString& l : textfile::readlines(QStringLiteral(VV_PROGRAM_DIR "/texts/%1.bxt").arg(QLatin1String(file))))
        items << l;
    return items;
}

} // namespace

class tst_frmbabyletters : public QObject {
    Q_OBJECT
private slots:
    // QTEST_MAIN has created the application object by the time this runs, so qApp can be used
    // here. It runs once, before the first test.
    void initTestCase() { appsetup::setup(*qApp); }

    // Rows with an empty picture and sound expect the line to be refused. In the third row the
    // small letter "a" gets a picture name with a 1 added, while its sound name stays plain.
    // Blanks are trimmed from both ends, but a tab stays part of both names.
    void itemFiles_data()
    {
        QTest::addColumn<int>("drill");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sound");
        QTest::newRow("capital") << 0 << "A" << "\\baby\\A.gif" << "\\sound\\A.wav";
        QTest::newRow("number") << 1 << "10" << "\\baby\\10.gif" << "\\sound\\10.wav";
        QTest::newRow("small letter") << 2 << "a" << "\\baby\\a1.gif" << "\\sound\\a.wav";
        QTest::newRow("blanks trimmed") << 3 << "  red " << "\\baby\\red.gif" << "\\sound\\red.wav";
        QTest::newRow("tab kept") << 4 << "cat\t" << "\\baby\\cat\t.gif" << "\\sound\\cat\t.wav";
        QTest::newRow("empty") << 4 << "" << "\\baby\\.gif" << "\\sound\\.wav";
        QTest::newRow("separator") << 4 << "../user" << "" << "";
        QTest::newRow("backslash") << 0 << "a\\b" << "" << "";
    }
    // A refusal is the right outcome just for rows without an expected picture. If such a line
    // were accepted, the comparison with the empty name would fail, so both directions are
    // covered. The refusal must also carry number 52.
    void itemFiles()
    {
        QFETCH(int, drill);
        QFETCH(QString, line);
        QFETCH(QString, picture);
        QFETCH(QString, sound);
        try {
            const KidsItem item = kidsitem(drill, line);
            QCOMPARE(item.picture, picture);
            QCOMPARE(item.sound, sound);
        } catch (const VbError& e) {
            QVERIFY2(picture.isEmpty(), qPrintable(e.description));
            QCOMPARE(e.number, 52);
        }
    }

    // Stored positions count from 0, so lesson 3 is the fourth small letter, "d". The label shows
    // that same position against the last one: 26 letters give "3 / 25".
    void opensAtStoredItem()
    {
        // The first key is marked whatever the preview setting says.
        KidsFixture f({{f_kidscourse, "2"}, {f_kidslesson, "3"}, {f_keypreview, "0"}});
        f.w = new frmbabyletters; // opening speaks the item
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        auto* w = f.w.data();
        QCOMPARE(w->comname->currentText(), QStringLiteral("Small Letters"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("d"));
        QCOMPARE(w->lessontext, QStringLiteral("d"));
        // One more than the item's single character.
        QCOMPARE(w->rttype->MaxLength(), 2);
        QCOMPARE(w->lbllesson->text(), QStringLiteral("3 / 25"));
        QCOMPARE(w->lbllessonno->text(), QStringLiteral("3"));
        QCOMPARE(w->lbllswt->property("twips").toInt(), 228); // 1900 / 25 * 3
        const QImage d1 = QImageReader(f.t.path("baby/d1.gif")).read();
        QCOMPARE(w->pic1->size(), d1.size());
        // The picture is centred within the 114 by 119 area that the size check on pic2 below
        // confirms.
        QCOMPARE(w->pic1->pos(), QPoint((114 - d1.width()) / 2, (119 - d1.height()) / 2));
        QCOMPARE(w->pic2->size(), QSize(114, 119));
        QCOMPARE(f.marked(), QStringList{"d"});
        QCOMPARE(f.spoken(), QStringList{"sound/d.wav"});
    }

    void bigPictureIsCentredAndClipped()
    {
        KidsFixture f;
        // Two items are the fewest that work here, since a drill of one item ends in a division by
        // zero, as badDrillFiles() shows.
        f.drill("capitals", {"A", "B"});
        QImage big(200, 150, QImage::Format_RGB32);
        big.fill(Qt::red);
        // Qt can read GIF but has no writer for it, so PNG data is stored under the .gif name. The
        // picture still loads, because the reader also goes by the contents.
        QVERIFY(big.save(f.t.path("baby/A.gif"), "PNG"));
        auto* w = f.open();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        // Centring a larger picture gives negative offsets: (114 - 200) / 2 is -43, and (119 -
        // 150) / 2 is -15.5, cut towards zero to -15.
        QCOMPARE(w->pic1->geometry(), QRect(-43, -15, 200, 150));
    }

    // Follows one word from the first key to the change of item. Press and release are sent
    // separately for the first letter because they mark different things: the key being held, then
    // the letter to type next.
    void typingAnItemMovesOn()
    {
        KidsFixture f({{f_kidscourse, "4"}});
        auto* w = f.open();
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("cat"));
        QTest::keyPress(w->rttype, 'c');
        QCOMPARE(f.marked(), QStringList{"C"}); // the key held down, by its key code
        QTest::keyRelease(w->rttype, 'c');
        QCOMPARE(f.marked(), QStringList{"a"});
        f.type("a");
        QCOMPARE(w->lblkywt->property("twips").toInt(), 1267); // 1900 / 3 * 2, drawn at key release
        QCOMPARE(f.marked(), QStringList{"t"});               // the next key
        // Half a minute for the whole item makes the speeds easy to work out: three keys in 30
        // seconds are 6 per minute, and one word in 30 seconds is 2 per minute.
        f.now = f.now.addSecs(30);
        f.type("t");
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        // These labels still describe the finished "cat", although the last key release has
        // already brought up "dog".
        QCOMPARE(w->lbltime->text(), QStringLiteral("00:00:30"));
        QCOMPARE(w->lblkeypm->text(), QStringLiteral("6.00"));
        QCOMPARE(w->lblwpm->text(), QStringLiteral("2.00"));
        QCOMPARE(w->lblaccu->text(), QStringLiteral("100 %"));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("2"));
        QCOMPARE(current(kidslesson), QStringLiteral("1"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("dog"));
        // The list holds "dog" alone because open() dropped the sound of "cat".
        QCOMPARE(f.spoken(), QStringList{"sound/dog.wav"});
        QCOMPARE(f.marked(), QStringList{"d"});
    }

    // The item is a capital "A" and a small "a" is typed, so the letter counts as wrong although
    // the key is right. With one key and one word in the assumed minute, both speeds come out as
    // 1.00.
    void letterWithinASecond()
    {
        // No time has passed: a minute is assumed, and the last letter's error counts.
        KidsFixture f;
        auto* w = f.open();
        f.type("a");
        QCOMPARE(w->lbltime->text(), QStringLiteral("00:00:00"));
        QCOMPARE(w->lblkeypm->text(), QStringLiteral("1.00"));
        QCOMPARE(w->lblwpm->text(), QStringLiteral("1.00"));
        QCOMPARE(accuracylist, QStringLiteral("0"));
        // The mistake is listed under "shift" and not under the letter, since only the case was
        // wrong.
        QCOMPARE(errorlist, QStringLiteral("shift"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("B")); // "Move on error" is on
    }

    // The rows vary the drill, the minimum and the move-on setting to separate the two reasons for
    // staying on an item. The accuracy is recorded in each row, also when the item has to be typed
    // again.
    void endOfItem_data()
    {
        QTest::addColumn<int>("drill");
        QTest::addColumn<QString>("minaccuracy");
        QTest::addColumn<QString>("moveonerror");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("after");    // the item shown afterwards
        QTest::addColumn<QString>("recorded"); // the running accuracy list
        // Two of three letters right: 67 %.
        QTest::newRow("words below minimum") << 4 << "80" << "1" << "cxt" << true << "cat" << "67";
        // 67 is not below 67, so reaching the minimum exactly is enough and the next word appears
        // without a message.
        QTest::newRow("words at minimum") << 4 << "67" << "1" << "cxt" << false << "dog" << "67";
        // The typed "rxd" for "red" gives 67 %, well under the minimum of 100, yet the colours
        // drill moves on silently.
        QTest::newRow("minimum only counts in words") << 3 << "100" << "1" << "rxd" << false << "orange" << "67";
        QTest::newRow("nothing right, move on") << 0 << "100" << "1" << "x" << false << "B" << "0";
        // With moving on switched off, an item without one right letter stays. The next row
        // differs in that two of three letters are right, and that is enough to go on.
        QTest::newRow("nothing right, move off: stays") << 0 << "0" << "0" << "x" << false << "A" << "0";
        QTest::newRow("some right, move off") << 4 << "0" << "0" << "xat" << false << "dog" << "67";
    }
    void endOfItem()
    {
        QFETCH(int, drill);
        QFETCH(QString, minaccuracy);
        QFETCH(QString, moveonerror);
        QFETCH(QString, keys);
        QFETCH(bool, message);
        QFETCH(QString, after);
        QFETCH(QString, recorded);
        KidsFixture f({{f_kidscourse, QString::number(drill)}, {f_minaccuracy, minaccuracy}, {f_moveonerror, moveonerror}});
        auto* w = f.open();
        f.type(keys);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.alerts, message ? QStringList{"Your Acurcy is less than your minimum accuracy setting"} : QStringList{});
        QCOMPARE(w->rtlesson->Text(), after);
        QCOMPARE(accuracylist, recorded);
        // Keys released after a finished item record nothing more.
        QTest::keyClick(w->rttype, Qt::Key_Shift);
        QCOMPARE(accuracylist, recorded);
        QCOMPARE(f.alerts.size(), message ? 1 : 0);
    }

    // Staying on an item does not lock it: the wrong letter can be deleted and the item completed
    // again. Both completions are recorded, so the list ends as "0,100" and the first mistake is
    // not overwritten.
    void wrongLetterPutRightMovesOn()
    {
        KidsFixture f({{f_moveonerror, "0"}});
        auto* w = f.open();
        f.type("x");
        QCOMPARE(w->lblaccu->text(), QStringLiteral("0 %"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("A"));
        QTest::keyClick(w->rttype, Qt::Key_Backspace);
        QCOMPARE(w->rttype->Text(), QString());
        f.type("A");
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("B"));
        QCOMPARE(accuracylist, QStringLiteral("0,100"));
    }

    void navigationAndDrills()
    {
        KidsFixture f({{f_kidscourse, "1"}});
        auto* w = f.open();
        QTest::mouseClick(w->cmbnav[0], Qt::LeftButton); // "<" at the first item
        QCOMPARE(current(kidslesson), QStringLiteral("0"));
        // A click on a button would normally leave the focus away from the typing box. The window
        // gives it back so that a child can go on typing at once.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->rttype));
        QTest::mouseClick(w->cmbnav[1], Qt::LeftButton);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("2"));
        // One sound after two clicks: "<" at the first item did not repeat the item.
        QCOMPARE(f.spoken(), QStringList{"sound/2.wav"});
        // Eight clicks would reach the last of the ten items from here. The other four show that
        // the position does not run past the end.
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(w->cmbnav[1], Qt::LeftButton); // stops at the last item
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("10"));
        QCOMPARE(w->lbllesson->text(), QStringLiteral("9 / 9"));
        QCOMPARE(w->lbllswt->property("twips").toInt(), 1900);
        // For an item of several characters the first one is marked, here the "1" of "10".
        QCOMPARE(f.marked(), QStringList{"1"});

        // Starting from the last item makes the check meaningful: had the drill been loaded again,
        // the position would have gone back to 0, as it does for the new drill below.
        f.pick(1); // the same drill: nothing
        QCOMPARE(current(kidslesson), QStringLiteral("9"));
        f.pick(3);
        QCOMPARE(current(kidscourse), QStringLiteral("3"));
        QCOMPARE(current(kidslesson), QStringLiteral("0"));
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("red"));
        // Compares the last sound only, because the list still holds the numbers spoken while
        // stepping through.
        QCOMPARE(f.spoken().last(), QStringLiteral("sound/red.wav"));
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->rttype));
        QVERIFY(f.alerts.isEmpty());
    }

    void missingPicture()
    {
        KidsFixture f({{f_kidslesson, "1"}});
        QFile::remove(f.t.path("baby/C.gif"));
        auto* w = f.open();
        // The pixmap's cache key identifies its contents, so an equal key later proves that the
        // old picture was kept and not drawn anew.
        const QPixmap before = w->pic1->pixmap();
        QTest::mouseClick(w->cmbnav[1], Qt::LeftButton);
        QCOMPARE(f.errors, QStringList{"File not found"});
        // The item and its labels are new; the picture, the bar, the key mark and the sound are not.
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("C"));
        QCOMPARE(w->lbllesson->text(), QStringLiteral("2 / 25"));
        // 76 is 1900 / 25 * 1, the place of "B", while the label above already counts 2.
        QCOMPARE(w->lbllswt->property("twips").toInt(), 76);
        QCOMPARE(w->pic1->pixmap().cacheKey(), before.cacheKey());
        QCOMPARE(f.marked(), QStringList{"B"});
        QVERIFY(f.spoken().isEmpty());
        // The next item shows again.
        QTest::mouseClick(w->cmbnav[1], Qt::LeftButton);
        QCOMPARE(f.spoken(), QStringList{"sound/D.wav"});
    }

    void badDrillFiles()
    {
        {
            // One item: no place on the bar; the item shows, but no key mark and no sound.
            KidsFixture f;
            // The bar divides by the last position, which is 0 for a drill of one item.
            f.drill("capitals", {"A"});
            auto* w = f.open();
            QCOMPARE(f.errors, QStringList{"Division by zero"});
            QCOMPARE(w->rtlesson->Text(), QStringLiteral("A"));
            QVERIFY(!w->pic1->pixmap().isNull());
        }
        {
            // An item beyond the drill after the file shrank: reported, then the first item.
            KidsFixture f({{f_kidslesson, "7"}});
            f.drill("capitals", {"A", "B", "C"});
            auto* w = f.open();
            QCOMPARE(f.errors, QStringList{"Subscript out of range"});
            QCOMPARE(current(kidslesson), QStringLiteral("0"));
            QCOMPARE(w->rtlesson->Text(), QStringLiteral("A"));
        }
        {
            // A drill file gone: its message, and the window goes on with what it holds.
            KidsFixture f;
            // The file is removed before the window opens, but nothing is reported until the drill
            // is picked.
            QFile::remove(f.t.path("texts/words.bxt"));
            auto* w = f.open();
            f.pick(4);
            QCOMPARE(f.alerts, QStringList{"This kids text is not exists\r\nmay be some one deleted this file from your disk"});
            // The choice of drill is stored even though its items could not be read, so the stored
            // drill is 4 while "A" of the capitals is still shown.
            QCOMPARE(current(kidscourse), QStringLiteral("4"));
            QCOMPARE(w->rtlesson->Text(), QStringLiteral("A"));
        }
    }

    void itemTextHasNoMenu()
    {
        KidsFixture f;
        int menus = 0;
        // The hook is program-wide and captures a local variable by reference. It is cleared again
        // before the comparison, because a failed QCOMPARE leaves the function at once and would
        // leave the hook pointing at a dead variable.
        modulehooks::insertmenu = [&](moduleframe&) { ++menus; };
        auto* w = f.open();
        QTest::mouseClick(w->rtlesson->viewport(), Qt::RightButton);
        modulehooks::insertmenu = nullptr;
        QCOMPARE(menus, 0);
    }

    void shippedItemsHavePicturesAndSounds()
    {
        const std::pair<const char*, int> drills[] = {{"capitals", 0}, {"numbers", 1}, {"small", 2}, {"colours", 3}, {"words", 4}};
        for (const auto& [file, drill] : drills) {
            const QStringList items = shippeditems(file);
            // A single item could not be placed on the bar, so each shipped drill needs two or
            // more.
            QVERIFY2(items.size() >= 2, file);
            for (const QString& line : items) {
                const KidsItem item = kidsitem(drill, line);
                QVERIFY2(!item.text.isEmpty(), file);
                // The item's paths begin with a backslash, so once the slashes are turned they can
                // be joined to the folder directly.
                const QString picture = QStringLiteral(VV_PROGRAM_DIR) + QString(item.picture).replace('\\', '/');
                QVERIFY2(QFile::exists(picture), qPrintable(picture));
                QImageReader reader(picture);
                QCOMPARE(reader.format(), QByteArray("gif"));
                const QImage image = reader.read();
                // 114 by 119 is the size of the picture area, so no shipped picture is clipped the
                // way the large one in bigPictureIsCentredAndClipped() is.
                QVERIFY2(!image.isNull() && image.width() <= 114 && image.height() <= 119, qPrintable(picture));
                QFile wav(QStringLiteral(VV_PROGRAM_DIR) + QString(item.sound).replace('\\', '/'));
                QVERIFY2(wav.open(QIODevice::ReadOnly), qPrintable(wav.fileName()));
                // 44 bytes are the length of the plain WAV header. "RIFF" stands at its start and
                // "WAVE" at byte 8, while bytes 22 and 34 hold the low bytes of the channel count
                // and of the bits per sample.
                const QByteArray h = wav.read(44);
                QVERIFY2(h.startsWith("RIFF") && h.mid(8, 4) == "WAVE", qPrintable(wav.fileName()));
                QCOMPARE(quint8(h[22]), quint8(1));  // mono
                QCOMPARE(quint8(h[34]), quint8(16)); // 16-bit
                // Rules out a file that has a valid header but next to no sound behind it.
                QVERIFY2(wav.size() > 4000, qPrintable(wav.fileName()));
            }
        }
        // Capital and small letters are two files each.
        QVERIFY(QFile::exists(QStringLiteral(VV_PROGRAM_DIR "/sound/A.wav")));
        QVERIFY(QFile::exists(QStringLiteral(VV_PROGRAM_DIR "/sound/a.wav")));
    }
};

// Supplies main() with an application object. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_frmbabyletters)
#include "tst_frmbabyletters.moc"
