// What the typing module windows share through their frame, checked once over every window that takes
// part, with the rows where a window differs: the minimum checks after a lesson, a finished lesson judged
// and recorded once, the learner's own text and a text file (a one-character one too), what closing the
// window saves, Page Up and Page Down, the key sounds, and the drill list's focus sound and keys.
#include "practicefixture.h"

#include "app/windows.h"
#include "core/clshelp.h"
#include "platform/appsetup.h"
#include "platform/graphbutton.h"

#include <QComboBox>

using namespace shared;

namespace {

// Where a window keeps its lessons and its position.
struct Kind {
    const char* window;
    const char* file;   // the lesson file of the drill the window opens at
    int position;       // the user field holding the lesson shown
    int first;          // the position of the first lesson of the file
};
const Kind kinds[] = {
    {"frmtype", "texts/qwerty.bxt", f_userlesson, 0},
    {"frmadvanced", "texts/test1.bxt", f_userlesson, 0},
    {"frmnumeric", "texts/numeric1.bxt", f_numericlesson, 0},
    {"frmbabyletters", "texts/words.bxt", f_kidslesson, 0}, // the drill "Words"
    {"frmbasic", "texts/basic.bxt", f_userlesson, 6},        // the practice line of page 7
};

const Kind& kindof(const QString& window)
{
    for (const Kind& k : kinds)
        if (window == QLatin1String(k.window))
            return k;
    qFatal("no such window");
}

// The user's record: `fields` with the position of lesson `lesson` of the window's file (and, for the
// kids' window, the drill "Words").
std::map<int, QString> withposition(const Kind& kind, int lesson, std::map<int, QString> fields)
{
    fields[kind.position] = QString::number(kind.first + lesson);
    if (kind.position == f_kidslesson)
        fields[f_kidscourse] = QStringLiteral("4");
    return fields;
}

// The practice fixture's program folder and answered boxes with any module window in place of the
// practice window, showing lesson `lesson` of `lessons`.
struct Module : PracticeFixture {
    const Kind& kind;
    QPointer<moduleframe> win;

    Module(const QString& window, const QStringList& lessons, int lesson, const std::map<int, QString>& fields)
        : PracticeFixture(withposition(kindof(window), lesson, fields)), kind(kindof(window))
    {
        if (window == QLatin1String("frmbasic")) {
            t.copyfromprogram(QStringLiteral("basic"));
            t.copyfromprogram(QStringLiteral("basicpics"));
        }
        QByteArray bytes;
        for (const QString& l : lessons) {
            bytes += l.toLatin1() + "\r\n";
            if (window == QLatin1String("frmbabyletters")) {
                // Each kids' item has its picture.
                QImage picture(40, 40, QImage::Format_RGB32);
                picture.fill(Qt::yellow);
                QDir().mkpath(t.path("baby"));
                picture.save(t.path(QStringLiteral("baby/%1.gif").arg(l.trimmed())), "PNG");
            }
        }
        t.write(QLatin1String(kind.file), bytes);
    }
    ~Module()
    {
        delete win.data();
        modulehooks::choosefile = nullptr;
    }

    moduleframe* open()
    {
        win = qobject_cast<moduleframe*>(createmodulewindow(QLatin1String(kind.window)));
        if (!win)
            qFatal("no module window");
        showactive(win, win->rttype);
        return win;
    }
    void type(const QString& text)
    {
        typekeys(win->rttype, text);
    }
    // The lesson the window's position field names, counted from the file's first lesson.
    int position() const { return current(*userfields()[kind.position]).toInt() - kind.first; }
    QString lesson() const { return win->rtlesson->Text(); }
};

} // namespace

class tst_moduleframe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    // A lesson typed with one wrong key, slowly. Accuracy is checked before speed: a lesson below both
    // minimums gets the accuracy message only. The kids' window checks the accuracy in "Words" only and the
    // basic-lessons window has its own message; neither checks the speed.
    void minimumChecks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("minaccuracy");
        QTest::addColumn<QString>("minspeed");
        QTest::addColumn<QString>("message"); // empty: the lesson passes
        const QString accuracy = "Your Acurcy is less than your minimum accuracy setting";
        const QString speed = "Your typing speed is less than your minimum speed setting";
        for (const char* window : {"frmtype", "frmadvanced", "frmnumeric"}) {
            QTest::addRow("%s: accuracy", window) << window << "95" << "0" << accuracy;
            QTest::addRow("%s: speed", window) << window << "0" << "50" << speed;
            QTest::addRow("%s: both, accuracy first", window) << window << "95" << "50" << accuracy;
            QTest::addRow("%s: both met exactly", window) << window << "89" << "1" << QString();
        }
        QTest::newRow("frmbabyletters: both") << "frmbabyletters" << "95" << "50" << accuracy;
        QTest::newRow("frmbabyletters: speed not checked") << "frmbabyletters" << "0" << "50" << QString();
        QTest::newRow("frmbasic: both") << "frmbasic" << "95" << "50" << "Your Acurcy is less than your Accuracy setting";
        QTest::newRow("frmbasic: speed not checked") << "frmbasic" << "0" << "50" << QString();
    }
    void minimumChecks()
    {
        QFETCH(QString, window);
        QFETCH(QString, minaccuracy);
        QFETCH(QString, minspeed);
        QFETCH(QString, message);
        Module m(window, {"abcdefghij", "klmnopqrst", "uvwxyz"}, 0,
                 {{f_minaccuracy, minaccuracy}, {f_minspeed, minspeed}, {f_moveonerror, "1"}});
        m.open();
        // One wrong key among the examined characters: 89 % (the kids' window 90 %); one word a minute.
        m.type("abXdefghi");
        m.now = m.now.addSecs(60);
        m.type("j");
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
        QCOMPARE(m.alerts, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // The same lesson again, to be typed afresh.
            QCOMPARE(m.position(), 0);
            QCOMPARE(m.lesson(), QStringLiteral("abcdefghij"));
            QCOMPARE(m.win->rttype->Text(), QString());
        } else if (window != QLatin1String("frmnumeric")) {
            QCOMPARE(m.position(), 1);
            QCOMPARE(m.lesson(), QStringLiteral("klmnopqrst"));
        } else {
            QCOMPARE(m.position(), 0); // the numeric window waits for Enter
            QCOMPARE(m.win->rttype->Text(), QStringLiteral("abXdefghij"));
        }
    }

    // The last lesson of a file, passed, stays on screen finished; the keys released after it append
    // nothing more to the running score lists and repeat no check.
    void finishedLessonRecordedOnce_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"frmtype", "frmadvanced", "frmnumeric", "frmbabyletters"})
            QTest::newRow(window) << window;
    }
    void finishedLessonRecordedOnce()
    {
        QFETCH(QString, window);
        Module m(window, {"ab", "cdef"}, 1, {{f_minspeed, "0"}, {f_minaccuracy, "0"}});
        m.open();
        m.type("cde");
        m.now = m.now.addSecs(6);
        m.type("f"); // one word in a tenth of a minute
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("10"));
        QTest::keyClick(m.win->rttype, Qt::Key_Shift);
        QTest::keyClick(m.win->rttype, Qt::Key_Left);
        QTest::keyClick(m.win->rttype, Qt::Key_End);
        QCOMPARE(m.lesson(), QStringLiteral("cdef"));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("10"));
        QCOMPARE(errorlist, QString());
        QVERIFY(m.alerts.isEmpty());
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
    }

    // Own text (the input box) and a text file in place of the lesson being typed; the position in the
    // drill stays, and the new text is judged on its own clock. The practice and numeric windows reach them
    // through the shared menus (by name); the tests window has keys and option pictures of its own.
    void ownTextAndTextFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("via");    // "menu", "keys" (F5, F6) or "pictures" (option pictures 4, 5)
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("after");  // the lesson shown once the file's text is typed
        QTest::newRow("frmtype") << "frmtype" << "menu" << "TextFile (*.bxt)" << "l2";
        QTest::newRow("frmnumeric") << "frmnumeric" << "menu" << "TextFile (*.bxt)" << "go on"; // waits for Enter
        QTest::newRow("frmadvanced, keys") << "frmadvanced" << "keys" << "TextFile (*.txt)" << "l2";
        QTest::newRow("frmadvanced, pictures") << "frmadvanced" << "pictures" << "TextFile (*.txt)" << "l2";
    }
    void ownTextAndTextFile()
    {
        QFETCH(QString, window);
        QFETCH(QString, via);
        QFETCH(QString, filter);
        QFETCH(QString, after);
        Module m(window, {"l0", "l1", "l2"}, 1, {{f_minspeed, "0"}});
        auto* w = m.open();
        auto ask = [&](int which) {
            if (via == QLatin1String("menu"))
                QVERIFY(QMetaObject::invokeMethod(w, which == 0 ? "inputs" : "openfiles"));
            else if (via == QLatin1String("keys"))
                QTest::keyClick(w->rttype, which == 0 ? Qt::Key_F5 : Qt::Key_F6);
            else
                QTest::mouseClick(static_cast<QWidget*>(w->picopt[4 + which]), Qt::LeftButton);
        };
        m.type("l");
        m.now = m.now.addSecs(100); // the replaced lesson's time does not count for the new text
        // "Cancel" in the input box changes nothing.
        m.input = " ab";
        m.answer = 1;
        ask(0);
        QCOMPARE(m.lesson(), QStringLiteral("l1"));
        QCOMPARE(w->rttype->Text(), QStringLiteral("l"));
        m.answer = 0;
        ask(0);
        QCOMPARE(m.lesson(), QStringLiteral(" ab  ab  ab  ab  ab  ab"));
        QCOMPARE(w->rttype->Text(), QString());
        QVERIFY(w->rttype->hasFocus());
        QCOMPARE(m.position(), 1);
        QCOMPARE(w->lbllessonno->text(), QStringLiteral("1"));
        // A text file: its lines run together; read as UTF-8 when it is, else as Windows-1252; "Cancel"
        // and a file that cannot be read leave the text.
        QString chosen;
        QStringList filters;
        modulehooks::choosefile = [&](QWidget*, const QString& fl) { filters << fl; return chosen; };
        ask(1);
        QCOMPARE(m.lesson(), QStringLiteral(" ab  ab  ab  ab  ab  ab"));
        m.t.write("mine.txt", "na\xc3\xafve one \r\ntwo\n");
        chosen = m.t.path("mine.txt");
        ask(1);
        QCOMPARE(m.lesson(), QStringLiteral(u"naïve one two"));
        QCOMPARE(filters, (QStringList{filter, filter}));
        chosen = m.t.path("missing.txt");
        ask(1);
        QCOMPARE(m.lesson(), QStringLiteral(u"naïve one two"));
        m.t.write("old.txt", "\x80" "5 off\r\n");
        chosen = m.t.path("old.txt");
        ask(1);
        QCOMPARE(m.lesson(), QStringLiteral(u"€5 off"));
        QVERIFY(w->rttype->hasFocus());
        // Typed to its end: two words in six seconds from the first key, and the window goes on as after a
        // drill lesson.
        m.t.write("go.txt", "go on\r\n");
        chosen = m.t.path("go.txt");
        ask(1);
        m.now = m.now.addSecs(30);
        m.type("go o");
        m.now = m.now.addSecs(6);
        m.type("n");
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
        QCOMPARE(accuracylist, QStringLiteral("100"));
        QCOMPARE(speedlist, QStringLiteral("20"));
        QCOMPARE(m.lesson(), after);
    }

    // A text file of one character is too short to be judged: typing it reports the failures (the typed
    // bar, the accuracy), records nothing and leaves the window usable.
    void oneCharacterText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("error");
        QTest::newRow("frmtype") << "frmtype" << "Overflow";
        QTest::newRow("frmadvanced") << "frmadvanced" << "Invalid procedure call or argument";
        QTest::newRow("frmnumeric") << "frmnumeric" << "Invalid procedure call or argument";
    }
    void oneCharacterText()
    {
        QFETCH(QString, window);
        QFETCH(QString, error);
        Module m(window, {"l0", "l1"}, 0, {{f_minspeed, "0"}});
        auto* w = m.open();
        m.t.write("one.txt", "x\r\n");
        modulehooks::choosefile = [&](QWidget*, const QString&) { return m.t.path("one.txt"); };
        QVERIFY(QMetaObject::invokeMethod(w, "openfiles"));
        QCOMPARE(m.lesson(), QStringLiteral("x"));
        m.now = m.now.addSecs(3);
        m.type("x");
        QTest::keyClick(w->rttype, Qt::Key_Shift);
        QVERIFY2(m.errors.contains(error), qPrintable(m.errors.join('|')));
        QCOMPARE(accuracylist, QString());
        QCOMPARE(speedlist, QString());
        m.errors.clear();
        QTest::keyClick(w->rttype, Qt::Key_PageDown);
        QCOMPARE(m.lesson(), QStringLiteral("l1"));
        m.type("l");
        m.now = m.now.addSecs(3);
        m.type("1");
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
        QCOMPARE(accuracylist, QStringLiteral("100"));
    }

    // Closing a window writes the user file and the running score lists once, empties the lists and shows
    // the main window again, however the window is closed.
    void closingSaves_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how"); // "F11", "picture" (option picture 3) or "button" (the title strip's)
        QTest::addColumn<QByteArray>("scores");
        QTest::addColumn<QByteArray>("user");
        const QByteArray practice = "Ann,0,0,1,1,1,Book Antiqua,red,14,0,0,1,1,1,1,0,0,0,0,0,0,0,0,1\r\n";
        // "abXdef": the practice window counts the "X" of five, the tests and numeric windows too (the
        // last two characters are not examined), the kids' window of six.
        for (const char* how : {"F11", "picture", "button"})
            QTest::addRow("frmtype, %s", how) << "frmtype" << how << QByteArray("A-80\r\nS-1\r\nE-c\r\n") << practice;
        QTest::newRow("frmadvanced") << "frmadvanced" << "F11" << QByteArray("A-80\r\nS-1\r\nE-c\r\n") << practice;
        QTest::newRow("frmnumeric") << "frmnumeric" << "button" << QByteArray("A-80\r\nS-1\r\nE-c\r\n")
                                    << QByteArray("Ann,0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,0,0,0,0,0,0,0,0,1\r\n");
        QTest::newRow("frmbabyletters") << "frmbabyletters" << "picture" << QByteArray("A-83\r\nS-1\r\nE-c\r\n")
                                        << QByteArray("Ann,0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,0,0,4,1,0,0,0,0,1\r\n");
        // The basic-lessons window keeps no scores; its practice line passed turns the page.
        QTest::newRow("frmbasic") << "frmbasic" << "F11" << QByteArray()
                                  << QByteArray("Ann,0,0,7,1,1,Book Antiqua,red,14,0,0,1,1,1,1,0,0,0,0,0,0,0,0,1\r\n");
    }
    void closingSaves()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QFETCH(QByteArray, scores);
        QFETCH(QByteArray, user);
        Module m(window, {"abcdef", "next", "last"}, 0, {{f_minspeed, "0"}, {f_minaccuracy, "0"}, {f_moveonerror, "1"}});
        QWidget mainwindow;
        int shown = 0;
        struct Counter : QObject {
            int* n;
            explicit Counter(int* c) : n(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    ++*n;
                return false;
            }
        } counter(&shown);
        mainwindow.installEventFilter(&counter);
        mainform = &mainwindow;
        auto* w = m.open();
        m.type("abXde");
        m.now = m.now.addSecs(60);
        m.type("f");
        if (how == QLatin1String("F11"))
            QTest::keyClick(w->rttype, Qt::Key_F11);
        else if (how == QLatin1String("picture"))
            QTest::mouseClick(static_cast<QWidget*>(w->picopt[3]), Qt::LeftButton);
        else
            QTest::mouseClick(w->cmbcontrol[2], Qt::LeftButton);
        QTRY_VERIFY(m.win.isNull());
        QCOMPARE(shown, 1);
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
        QCOMPARE(m.t.read("uscore/Ann.bxt"), scores);
        QCOMPARE(m.t.read("user.bxt"), user);
        QCOMPARE(accuracylist, QString());
        QCOMPARE(speedlist, QString());
        QCOMPARE(errorlist, QString());
        mainform = nullptr;
    }

    // A user whose name is as long as a score file's name allows: the save's temporary could not carry the
    // name too, yet closing the window trims the score file like anyone's, with no error and nothing left over.
    void longNameTrimmedAtClose()
    {
        PracticeFixture f;
        f.drill("qwerty", {"abc", "next"});
        const QString name(251, QLatin1Char('n'));
        username[0] = name;
        QByteArray thirty;
        for (int i = 1; i <= 30; ++i)
            thirty += "A-" + QByteArray::number(i) + "\r\n";
        f.t.write(QStringLiteral("uscore/%1.bxt").arg(name), thirty);
        auto* w = f.open();
        QTest::keyClick(w->rttype, Qt::Key_F11);
        QTRY_VERIFY(f.w.isNull());
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
        QCOMPARE(f.t.read(QStringLiteral("uscore/%1.bxt").arg(name)), thirty.mid(thirty.indexOf("A-10\r\n")));
        QCOMPARE(QDir(f.t.path("uscore")).entryList(QDir::Files | QDir::Hidden), (QStringList{"Ann.bxt", name + ".bxt"}));
        QVERIFY(f.t.read("user.bxt").startsWith(name.toLatin1() + ','));
    }

    // Page Up and Page Down move one lesson per press wherever the focus is: in the typing box, on a
    // navigation button ("<", whatever the key), in the drill list (the drill stays). The focus goes back
    // to the typing box; the first and the last lesson are as far as the keys go.
    void pageKeysOneLessonPerPress_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        for (const char* window : {"frmtype", "frmadvanced", "frmnumeric", "frmbabyletters"})
            for (const char* focus : {"typing box", "button", "drill list"})
                QTest::addRow("%s, %s", window, focus) << window << focus;
    }
    void pageKeysOneLessonPerPress()
    {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        const QStringList lessons = {"l0", "l1", "l2", "l3"};
        Module m(window, lessons, 0, {});
        auto* w = m.open();
        QWidget* target = focus == QLatin1String("typing box") ? static_cast<QWidget*>(w->rttype)
                        : focus == QLatin1String("button")     ? static_cast<QWidget*>(w->cmbnav[0])
                                                               : static_cast<QWidget*>(w->comname);
        const int drill = w->comname->currentIndex();
        const std::pair<Qt::Key, int> presses[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3},
                                                   {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},   {Qt::Key_PageUp, 1},
                                                   {Qt::Key_PageUp, 0},   {Qt::Key_PageUp, 0}};
        for (const auto& [key, lesson] : presses) {
            target->setFocus();
            QTest::keyClick(target, key);
            QCOMPARE(m.position(), lesson);
            QCOMPARE(m.lesson(), lessons[lesson]);
            QVERIFY(w->rttype->hasFocus());
            if (lesson == 3)
                QCOMPARE(w->lbllswt->property("twips").toInt(), 1900);
        }
        QCOMPARE(w->comname->currentIndex(), drill);
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
    }

    // The key sounds, and the kids' window's spoken items, follow the user's key sound flag: with it off a
    // right key, a wrong key and the next lesson are silent.
    void keySounds_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("flag");
        for (const char* window : {"frmtype", "frmadvanced", "frmnumeric", "frmbabyletters", "frmbasic"}) {
            QTest::addRow("%s: on", window) << window << "1";
            QTest::addRow("%s: off", window) << window << "0";
        }
    }
    void keySounds()
    {
        QFETCH(QString, window);
        QFETCH(QString, flag);
        Module m(window, {"abc", "def", "ghi"}, 0, {{f_keysound, flag}, {f_moveonerror, "1"}});
        auto* w = m.open();
        m.sounds.played.clear();
        m.type("aX");
        QTest::keyClick(w->rttype, Qt::Key_PageDown);
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
        if (flag == QLatin1String("0")) {
            QCOMPARE(m.sounds.played, QStringList());
            return;
        }
        QCOMPARE(m.sounds.played.filter(QStringLiteral("/type.wav")).size(), 1);
        QCOMPARE(m.sounds.played.filter(QStringLiteral("/wrong.wav")).size(), 1);
        if (window == QLatin1String("frmbabyletters"))
            QCOMPARE(m.sounds.played.last(), m.t.path(QStringLiteral("sound/def.wav")));
    }

    // The drill list taking the focus sounds once: when the user's flag reads as the number 1; a flag that
    // is no number is reported by the tests window only, the others stay silent. A window key pressed in
    // the list acts once.
    void drillListFocusAndKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("tings");
        QTest::addColumn<QString>("error");
        for (const char* window : {"frmtype", "frmadvanced", "frmnumeric", "frmbabyletters", "frmbasic"}) {
            QTest::addRow("%s: 1.0", window) << window << "1.0" << 1 << QString();
            QTest::addRow("%s: 0", window) << window << "0" << 0 << QString();
            QTest::addRow("%s: no number", window) << window << "x" << 0
                                                    << (QByteArray(window) == "frmadvanced" ? "Type mismatch" : "");
        }
    }
    void drillListFocusAndKeys()
    {
        QFETCH(QString, window);
        QFETCH(QString, flag);
        QFETCH(int, tings);
        QFETCH(QString, error);
        Module m(window, {"abc", "def"}, 0, {{f_focussound, flag}});
        auto* w = m.open();
        QVERIFY2(m.errors.isEmpty(), qPrintable(m.errors.join('|')));
        m.sounds.played.clear();
        w->comname->setFocus();
        QVERIFY(w->comname->hasFocus());
        QCOMPARE(int(m.sounds.played.filter(QStringLiteral("ting.wav")).size()), tings);
        QCOMPARE(m.errors, error.isEmpty() ? QStringList() : QStringList{error});
        QStringList opened;
        ScopedHelpBackend help([&](const QString& target, int, qint32) { opened << target.section('/', -1); });
        QTest::keyClick(w->comname, Qt::Key_F1);
        QCOMPARE(opened, QStringList{"RodidiRuro.chm>MyWindow"});
    }
};

QTEST_MAIN(tst_moduleframe)
#include "tst_moduleframe.moc"
