// The main window driven as a user would: the user box, the tiles, the option pictures and the keys, with
// the message boxes answered through their buttons and the user file checked on disk.
#include "core/clshelp.h"
#include "core/clssettings.h"
#include "core/frmabout.h"
#include "core/frmalert.h"
#include "core/frmmain.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/cp1252.h"
#include "platform/modal.h"
#include "platform/soundplayer.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"
#include "support/readonlyfolder.h"
#include "support/testenv.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

const QByteArray defaults = ",0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1";

// One line of the user file: name, stage, then the default settings (focus sound as given).
QByteArray record(const QByteArray& name, const QByteArray& stage = "0", const QByteArray& focus = "1")
{
    QByteArray r = name + "," + stage + defaults;
    r.replace(",0,0,1,1,Book", ",0,0," + focus + ",1,Book");
    return r;
}

const QByteArray twousers = record("Ann") + "\r\n" + record("Bob", "2") + "\r\n";

// Answers every box the main window opens: message boxes with the next of `answers` (0 "OK",
// 1 "Cancel"; "OK" when none is left), the About window with its "OK".
struct Boxes {
    QStringList texts;
    QList<int> answers;
    int abouts = 0;
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = qobject_cast<frmalert*>(&d)) {
            texts << shared::alerttext;
            QTest::mouseClick(box->cmb[answers.isEmpty() ? 0 : answers.takeFirst()], Qt::LeftButton);
        } else if (auto* about = qobject_cast<frmabout*>(&d)) {
            ++abouts;
            QTest::mouseClick(about->cmbok, Qt::LeftButton);
        }
    }};
    explicit Boxes(QList<int> a = {}) : answers(std::move(a)) {}
};

// The module windows asked for, as stand-ins that only record that they were made and shown.
struct Modules {
    QStringList made;
    QStringList missing;   // names for which the program has no window yet
    std::vector<std::unique_ptr<QWidget>> windows;
    Modules()
    {
        frmmain::modulefactory = [this](const QString& name) -> QWidget* {
            made << name;
            if (missing.contains(name))
                return nullptr;
            windows.push_back(std::make_unique<QWidget>());
            windows.back()->setObjectName(name);
            return windows.back().get();
        };
    }
    ~Modules() { frmmain::modulefactory = nullptr; }
    bool shown(const QString& name) const
    {
        for (const auto& w : windows)
            if (w->objectName() == name && w->isVisible())
                return true;
        return false;
    }
};

// A program folder with a user file and the window pictures, and the main window loaded on it.
struct Fixture {
    TestFolder t;
    soundplayer::ScopedRecorder sounds;
    QStringList errors;
    std::unique_ptr<frmmain> main;

    explicit Fixture(const QByteArray& users = twousers, int width = 1280)
    {
        t.copyfromprogram(QStringLiteral("art"));
        t.copyfromprogram(QStringLiteral("basic"));
        t.copyfromprogram(QStringLiteral("basicpics"));
        t.write(QStringLiteral("user.bxt"), users);
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        frmmain::screenwidth = [width] { return width; };
        main = std::make_unique<frmmain>();
    }
    ~Fixture()
    {
        main.reset();
        frmmain::screenwidth = nullptr;
        frmmain::optionswindow = nullptr;
        frmmain::mainmenu = nullptr;
        seterrorboxhandler({});
    }
    void show(bool active = false)
    {
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        if (active) {
            main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(main.get()));
        }
    }
    void type(const QString& name) { main->comname->setEditText(name); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(main->windowHandle(), Qt::Key(k), mods);
    }
    QByteArray userfile() const { return t.read(QStringLiteral("user.bxt")); }
};

// Types `text` key by key into the main window, as the learner does (Fixture::type sets the text instead).
void typekeys(Fixture& f, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(f.main->windowHandle(), c.toLatin1());
}

QStringList items(QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

void enter(QWidget* w)
{
    QEnterEvent e(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

class tst_frmmain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void loadsUsers()
    {
        Fixture f(record("  Ann  ") + "\r\n" + record("Bob") + "\r\n");
        QCOMPARE(items(f.main->comname), (QStringList{"Ann", "Bob"}));
        QCOMPARE(f.main->comname->currentText(), QString());
        QCOMPARE(shared::currentuser, QStringLiteral("1"));
        QCOMPARE(f.main->hovertile, -1);
        QCOMPARE(shared::mainform.data(), f.main.get());
        QCOMPARE(shared::activeform.data(), f.main.get());
        QCOMPARE(f.main->size(), QSize(900, 600));
        QVERIFY(f.errors.isEmpty());
        QStringList captions, tips;
        for (int i = 0; i < 6; ++i) {
            captions << f.main->lbltype[i]->text();
            tips << f.main->pictype[i]->toolTip();
            QCOMPARE(f.main->lbltype[i]->toolTip(), tips.last());
        }
        QCOMPARE(captions, (QStringList{"Typing &Lessons", "Typing &Practice", "Typing &Tests", "Typing &Games",
                                        "&Kids Typing ", "&Numeric Keyboard"}));
        QCOMPARE(tips, (QStringList{"Basic Lessons for starters  (Ctrl+L)", "Typing Pactice (Ctrl+P)",
                                    "Advanced Typing Practice  (Ctrl+T)", "Typing Games (Ctrl+G)", "Kids Typing (Ctrl+K)",
                                    "Numeric Keyboard practice (Ctrl+N)"}));
        QCOMPARE(f.main->picopt[0]->toolTip(), QStringLiteral("Quelts yping Tutor Help (F1)"));
        QCOMPARE(f.main->cmbcontrol[2]->toolTip(), QStringLiteral("Exit Application (Ctrl+X)"));
        QCOMPARE(f.main->comname->toolTip(), QStringLiteral("Enter User Name (F4) or (Alt + Down)"));
        // Choosing a name makes that user current at once.
        emit f.main->comname->activated(0);
        QCOMPARE(shared::currentuser, QStringLiteral("0"));
    }

    void emptyUserFileListsOneEmptyName()
    {
        Fixture f("");
        QCOMPARE(items(f.main->comname), QStringList{QString()});
    }

    // A hand-edited name of 20 MB is listed cut, so that the list opens at once; chosen, it is that user,
    // and a save keeps its record whole.
    void hugeNameListedCut()
    {
        const QByteArray huge(20 * 1024 * 1024, 'L');
        const QByteArray file = record("Ann") + "\r\n" + record(huge) + "\r\n" + record("Bob") + "\r\n";
        Fixture f(file);
        f.show();
        const QStringList names = items(f.main->comname);
        QCOMPARE(names.size(), 3);
        QCOMPARE(names[1], QString(254, QLatin1Char('L')) + QChar(0x2026));
        f.main->comname->showPopup();
        f.main->comname->hidePopup();
        f.type(names[1]);
        QVERIFY(f.main->checkuser());
        QCOMPARE(shared::currentuser, QStringLiteral("1"));
        clssettings().writesettings();
        QCOMPARE(f.userfile(), file);
        QVERIFY(f.errors.isEmpty());
    }

    // The start removes what killed saves left, and only that: a person's own copies stay.
    void startRemovesStaleSaveTemporaries()
    {
        Fixture f;
        const QStringList stale{".user.bxt.vvsave-AbCd3f", "uscore/.Ann.bxt.vvsave-AbCd3f"};
        const QStringList own{"user.bxt.backup", "uscore/X.bxt.before"};
        for (const QString& name : stale + own) {
            f.t.write(name, "x");
            QFile old(f.t.path(name));
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-7200), QFileDevice::FileModificationTime));
        }
        f.main.reset();
        f.main = std::make_unique<frmmain>();
        for (const QString& name : stale)
            QVERIFY2(!QFile::exists(f.t.path(name)), qPrintable(name));
        for (const QString& name : own)
            QCOMPARE(f.t.read(name), QByteArray("x"));
        QCOMPARE(f.userfile(), twousers);
    }

    void narrowScreenMovesTheOptionPictures_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shift");
        QTest::newRow("800") << 800 << 67;
        QTest::newRow("999") << 999 << 67;
        QTest::newRow("1000") << 1000 << 0;
    }
    void narrowScreenMovesTheOptionPictures()
    {
        QFETCH(int, width);
        QFETCH(int, shift);
        Fixture wide;
        Fixture f(twousers, width);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.main->picopt[i]->x(), wide.main->picopt[i]->x() - shift);
    }

    // checkuser as the launch of the games tile (no stage question) meets it.
    void checkuser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");   // "user <i>", "new <i>", "empty", "refused"
        QTest::addColumn<QString>("message");
        QTest::newRow("listed") << "Bob" << "user 1" << "";
        QTest::newRow("blanks at the ends") << "  Bob " << "user 1" << "";
        QTest::newRow("letter case differs") << "bob" << "new 2" << "";
        QTest::newRow("new") << "Carl" << "new 2" << "";
        QTest::newRow("inner blank") << "Carl Jr" << "new 2" << "";
        QTest::newRow("Western accents") << QString::fromUtf8("Zoë Ñúñez") << "new 2" << "";
        QTest::newRow("46 characters") << "Maria Fernanda de los Angeles Garcia Hernandez" << "new 2" << "";
        // The score file "<name>.bxt" fills the 255 bytes a file name can have.
        QTest::newRow("251 letters") << QString(251, 'x') << "new 2" << "";
        QTest::newRow("125 accented letters") << QString(125, QChar(0xE9)) << "new 2" << "";
        QTest::newRow("empty") << "" << "empty" << "Please Select/Enter user name";
        QTest::newRow("all blanks") << "    " << "empty" << "Please Select/Enter user name";
        QTest::newRow("252 letters") << QString(252, 'x') << "refused" << "too long";
        QTest::newRow("126 accented letters") << QString(126, QChar(0xE9)) << "refused" << "255 bytes";
        QTest::newRow("comma") << "Ann,1" << "refused" << "comma";
        QTest::newRow("slash") << "a/b" << "refused" << "slash";
        QTest::newRow("backslash") << "a\\b" << "refused" << "backslash";
        QTest::newRow("line break") << "a\r\nb" << "refused" << "line break";
        QTest::newRow("tab") << "a\tb" << "refused" << "line break";
        QTest::newRow("no-break space") << QString::fromUtf8("Ann\u00A0Lee") << "refused" << "invisible character";
        QTest::newRow("soft hyphen") << QString::fromUtf8("An\u00ADn") << "refused" << "invisible character";
        QTest::newRow("dot") << "." << "refused" << "\".\"";
        QTest::newRow("dot dot") << " .. " << "refused" << "\"..\"";
        QTest::newRow("not Windows-1252") << QString::fromUtf8("Дима") << "refused" << "Western European";
    }
    void checkuser()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        Fixture f;
        Modules m;
        Boxes boxes;
        f.type(typed);
        QTest::mouseClick(f.main->pictype[3], Qt::LeftButton);

        const QString name = typed.trimmed();
        if (outcome.startsWith("user")) {
            QVERIFY(boxes.texts.isEmpty());
            QCOMPARE(shared::currentuser, outcome.mid(5));
            QCOMPARE(f.userfile(), twousers);
            QCOMPARE(m.made, QStringList{"frmgame"});
        } else if (outcome.startsWith("new")) {
            QVERIFY(boxes.texts.isEmpty());
            QCOMPARE(shared::currentuser, outcome.mid(4));
            QCOMPARE(items(f.main->comname), (QStringList{"Ann", "Bob", name}));
            QCOMPARE(shared::storesize(), 4);
            QCOMPARE(shared::username[3], QString());
            QCOMPARE(shared::minaccuracy[2], QStringLiteral("25"));
            QCOMPARE(f.userfile(), twousers + record(cp1252::encode(name)) + "\r\n");
            QVERIFY(QFile::exists(f.t.path("uscore/" + name + ".bxt")));
            QCOMPARE(f.t.read("uscore/" + name + ".bxt"), QByteArray());
            QCOMPARE(m.made, QStringList{"frmgame"});
        } else {
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts[0].contains(message), qPrintable(boxes.texts[0]));
            QCOMPARE(items(f.main->comname), (QStringList{"Ann", "Bob"}));
            QCOMPARE(shared::storesize(), 3);
            QCOMPARE(shared::currentuser, QStringLiteral("1"));
            QCOMPARE(f.userfile(), twousers);
            QVERIFY(!QFile::exists(f.t.path("uscore")));
            QVERIFY(m.made.isEmpty());
        }
        QVERIFY(f.errors.isEmpty());
    }

    void newUserWithoutUserFileStartsTheStore()
    {
        TestFolder t;
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        frmmain main;
        QCOMPARE(errors, QStringList{"File not found: \"" + t.path("user.bxt") + "\""});
        QCOMPARE(main.comname->count(), 0);
        main.comname->setEditText("Ann");
        QVERIFY(main.checkuser());
        QCOMPARE(shared::currentuser, QStringLiteral("0"));
        QCOMPARE(t.read("user.bxt"), record("Ann") + "\r\n");
        QVERIFY(QFile::exists(t.path("uscore/Ann.bxt")));
        seterrorboxhandler({});
    }

    // A user file that is there but cannot be read (here: too large) is not replaced by a new user's file.
    void newUserNeverReplacesAnUnreadableUserFile()
    {
        TestFolder t;
        t.write("user.bxt", twousers);
        {
            QFile big(t.path("user.bxt"));
            QVERIFY(big.resize(textfile::maxbytes + 1));
        }
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        {
            frmmain main;
            QCOMPARE(errors, QStringList{"Out of memory: \"" + t.path("user.bxt") + "\" is too large to be read."});
            main.comname->setEditText("Cy");
            Boxes boxes;
            QTest::mouseClick(main.pictype[3], Qt::LeftButton);
            QCOMPARE(errors.last(), unreadableusers());
            QCOMPARE(main.comname->count(), 0);
            QCOMPARE(shared::storesize(), 0);
        }
        seterrorboxhandler({});
        QCOMPARE(QFileInfo(t.path("user.bxt")).size(), textfile::maxbytes + 1);
        QVERIFY(t.read("user.bxt").startsWith(twousers));
        QVERIFY(!QFile::exists(t.path("uscore/Cy.bxt")));
    }

    // A new user whose record cannot be saved (as an ordinary user: a read-only user file, a program folder
    // they may not write to, a user file that is a link to a file not theirs) leaves nothing behind: the
    // error box names what could not be written, then no score file, no current user, no module window nor
    // options window; the name stays typed in the box, and the store and list are as they were.
    void newUserNotSaved_data()
    {
        QTest::addColumn<QString>("protect");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("says");   // %1 the program folder
        const QString file = QStringLiteral("Permission denied: \"%1/user.bxt\" cannot be written, so it is left as it was.");
        const QString folder = QStringLiteral("Permission denied: the program folder \"%1\" cannot be written to, so nothing can be saved.");
        const QString link = QStringLiteral("Permission denied: \"%1/shared/users.bxt\" cannot be written, so it is left as it was.");
        QTest::newRow("read-only user file, Ctrl+K") << "file" << int(Qt::Key_K) << file;
        QTest::newRow("read-only user file, F2") << "file" << int(Qt::Key_F2) << file;
        QTest::newRow("read-only folder, Ctrl+K") << "folder" << int(Qt::Key_K) << folder;
        QTest::newRow("link to a file not theirs, Ctrl+K") << "link" << int(Qt::Key_K) << link;
    }
    void newUserNotSaved()
    {
        QFETCH(QString, protect);
        QFETCH(int, key);
        QFETCH(QString, says);
        Fixture f;
        if (protect == "link") {
            f.t.write("shared/users.bxt", twousers);
            QVERIFY(QFile::remove(f.t.path("user.bxt")));
            QVERIFY(QFile::link(f.t.path("shared/users.bxt"), f.t.path("user.bxt")));
            f.main = std::make_unique<frmmain>();
        }
        const QString real = f.t.path(protect == "link" ? "shared/users.bxt" : "user.bxt");
        const QString folder = QDir::cleanPath(f.t.path(""));
        Modules m;
        Boxes boxes;
        int options = 0;
        frmmain::optionswindow = [&](frmmain&) { ++options; };
        f.show(true);
        f.key(Qt::Key_F4);
        f.type("neo");
        {
            if (protect == "file")
                QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0444), 0);
            if (protect == "folder")
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            // Owned by the ordinary user where their own permissions are to decide (never the link).
            AsNobody user(protect == "link" ? QStringList{folder, f.t.path("shared")} : QStringList{folder, real});
            f.key(key, key == Qt::Key_K ? Qt::ControlModifier : Qt::NoModifier);
        }
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QCOMPARE(f.errors, QStringList{says.arg(folder)});
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('|')));
        QVERIFY(m.made.isEmpty());
        QCOMPARE(options, 0);
        QVERIFY(!QFileInfo::exists(f.t.path("uscore")));
        QCOMPARE(f.t.read(protect == "link" ? "shared/users.bxt" : "user.bxt"), twousers);
        QCOMPARE(items(f.main->comname), (QStringList{"Ann", "Bob"}));
        QCOMPARE(f.main->comname->currentText(), QStringLiteral("neo"));
        QCOMPARE(shared::currentuser, QStringLiteral("1"));
        QCOMPARE(shared::storesize(), 3);
        QCOMPARE(shared::username, (QStringList{"Ann", "Bob", ""}));
        QCOMPARE(shared::minaccuracy[2], QString());   // the spare, empty again
        QVERIFY(f.main->isVisible());
        // Once the file can be written, the same name is made as any new user.
        f.errors.clear();
        f.key(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(m.made, QStringList{"frmbabyletters"});
        QCOMPARE(f.t.read(protect == "link" ? "shared/users.bxt" : "user.bxt"), twousers + record("neo") + "\r\n");
        QVERIFY(QFileInfo::exists(f.t.path("uscore/neo.bxt")));
    }

    // The store lists 32,767 users. With a user file that holds them all (and more kept on disk past them),
    // a new name makes no user the next start could not list: "Overflow", and nothing is written.
    void newUserPastTheStoresLimit_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("made");
        QTest::newRow("one place left") << 32766 << true;
        QTest::newRow("every place taken") << 32767 << false;
        QTest::newRow("300,000 users in the file") << 300000 << false;
    }
    void newUserPastTheStoresLimit()
    {
        QFETCH(int, lines);
        QFETCH(bool, made);
        QByteArray users;
        users.reserve(qsizetype(lines) * 64);
        for (int i = 0; i < lines; ++i)
            users += record("u" + QByteArray::number(i)) + "\r\n";
        Fixture f(users);
        Modules m;
        Boxes boxes;
        QCOMPARE(f.errors, lines > 32767 ? QStringList{"Overflow"} : QStringList());
        QCOMPARE(f.main->comname->count(), qMin(lines, 32767));
        f.errors.clear();
        f.type("Zed");
        QTest::mouseClick(f.main->pictype[3], Qt::LeftButton);
        if (made) {
            QVERIFY(f.errors.isEmpty());
            QCOMPARE(shared::currentuser, QString::number(lines));
            QCOMPARE(f.userfile(), users + record("Zed") + "\r\n");
            QVERIFY(QFile::exists(f.t.path("uscore/Zed.bxt")));
            QCOMPARE(m.made, QStringList{"frmgame"});
        } else {
            QCOMPARE(f.errors, QStringList{"Overflow"});
            QVERIFY(f.userfile() == users);
            QVERIFY(!QFile::exists(f.t.path("uscore/Zed.bxt")));
            QCOMPARE(f.main->comname->count(), 32767);
            QCOMPARE(shared::storesize(), 32768);
            QVERIFY(m.made.isEmpty());
        }
        QVERIFY(boxes.texts.isEmpty());
    }

    void checkmain_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("intmain");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("newstage");
        const QString skipbasic = "You have not finished Basic Lessons\r\nDo you want to skip Basic Lessons ?";
        QTest::newRow("0 at 0") << "0" << 0 << 0 << "" << false << "0";
        QTest::newRow("1 at 1") << "1" << 1 << 0 << "" << false << "1";
        QTest::newRow("2 at 2") << "2" << 2 << 0 << "" << false << "2";
        QTest::newRow("0 at 1 ok") << "0" << 1 << 0 << skipbasic << false << "1";
        QTest::newRow("0 at 1 cancel") << "0" << 1 << 1 << skipbasic << true << "0";
        QTest::newRow("0 at 2 ok") << "0" << 2 << 0
                                   << "You have not finished Basic Lessons\r\nDo you want to skip Basic Lessons ?" << false << "2";
        QTest::newRow("1 at 2 ok") << "1" << 2 << 0
                                   << "You have not finished Normal Typing practice\r\nDo you want to skip Normal Typing practice ?"
                                   << false << "2";
        QTest::newRow("2 at 0 ok") << "2" << 0 << 0 << "You are in Typing Tests\r\nDo you want to go back to Baisc Lessons?"
                                   << false << "0";
        QTest::newRow("2 at 0 cancel") << "2" << 0 << 1 << "You are in Typing Tests\r\nDo you want to go back to Baisc Lessons?"
                                       << true << "2";
        QTest::newRow("2 at 1 ok") << "2" << 1 << 0
                                   << "You are in Typing Tests\r\nDo you want to go back to Normal Practice?" << false << "1";
        QTest::newRow("1 at 0 ok") << "1" << 0 << 0
                                   << "You are in Normal Typing practice\r\nDo you want to go back to Baisc Lessons?" << false << "0";
        QTest::newRow("3 at 0: no stage name") << "3" << 0 << 0 << "You are in \r\nDo you want to go back to Baisc Lessons?"
                                               << false << "0";
        QTest::newRow("3 at 2: no row") << "3" << 2 << 0 << "" << false << "3";
        QTest::newRow("-1 at 0: no row") << "-1" << 0 << 0 << "" << false << "-1";
        QTest::newRow("1.0 at 1: same number") << "1.0" << 1 << 0 << "" << false << "1.0";
    }
    void checkmain()
    {
        QFETCH(QString, stage);
        QFETCH(int, intmain);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, result);
        QFETCH(QString, newstage);
        Fixture f;
        Boxes boxes({answer});
        shared::currentuser = "0";
        shared::usermain[0] = stage;
        shared::usercourse[0] = "5";
        shared::userlesson[0] = "7";
        QCOMPARE(f.main->checkmain(intmain), result);
        QCOMPARE(boxes.texts, question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(shared::usermain[0], newstage);
        const bool reset = newstage != stage;
        QCOMPARE(shared::usercourse[0], QString(reset ? "0" : "5"));
        QCOMPARE(shared::userlesson[0], QString(reset ? "0" : "7"));
        QCOMPARE(f.userfile(), twousers);   // in memory only
    }

    void unreadableStageStopsTheLaunch()
    {
        Fixture f;
        Modules m;
        Boxes boxes;
        f.show();
        shared::usermain[0] = "x";
        f.type("Ann");
        QTest::mouseClick(f.main->pictype[0], Qt::LeftButton);
        QCOMPARE(f.errors, QStringList{"Type mismatch"});
        QVERIFY(m.made.isEmpty());
        QVERIFY(f.main->isVisible());
        // Tiles without a stage gate still open.
        QTest::mouseClick(f.main->pictype[4], Qt::LeftButton);
        QCOMPARE(m.made, QStringList{"frmbabyletters"});
    }

    void launchShowsTheModuleAndHidesTheMainWindow()
    {
        Fixture f;
        Modules m;
        f.show();
        f.type("Ann");   // stage 0
        {
            Boxes boxes({1});   // "Cancel" at the stage question
            QTest::mouseClick(f.main->pictype[1], Qt::LeftButton);
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY(m.made.isEmpty());
            QVERIFY(f.main->isVisible());
        }
        {
            Boxes boxes({0});
            QTest::mouseClick(f.main->lbltype[1], Qt::LeftButton);   // the caption launches like the tile
            QCOMPARE(m.made, QStringList{"frmtype"});
            QVERIFY(m.shown("frmtype"));
            QVERIFY(!f.main->isVisible());
            QCOMPARE(shared::usermain[0], QStringLiteral("1"));
        }
    }

    void aWindowNotBuiltYetOpensNothing()
    {
        Fixture f;
        Modules m;
        m.missing << "frmbasic";
        Boxes boxes;
        f.show();
        f.type("Ann");
        QTest::mouseClick(f.main->pictype[0], Qt::LeftButton);
        QCOMPARE(m.made, QStringList{"frmbasic"});
        QVERIFY(f.main->isVisible());
        QVERIFY(boxes.texts.isEmpty());
    }

    // A module window that closes itself while it loads leaves the main window in view.
    void aWindowThatClosesAtOnceKeepsTheMainWindow()
    {
        struct Quitter : QWidget {
            void showEvent(QShowEvent*) override { close(); }
        };
        Fixture f;
        Boxes boxes;
        std::unique_ptr<QWidget> quitter;
        frmmain::modulefactory = [&](const QString&) -> QWidget* {
            quitter = std::make_unique<Quitter>();
            return quitter.get();
        };
        f.show();
        f.type("Ann");
        QTest::mouseClick(f.main->pictype[3], Qt::LeftButton);
        frmmain::modulefactory = nullptr;
        QVERIFY(quitter);
        QVERIFY(!quitter->isVisible());
        QVERIFY(f.main->isVisible());
    }

    void emptyBoxOpensNothing()
    {
        Fixture f;
        Modules m;
        Boxes boxes({1});
        f.show(true);
        int options = 0;
        frmmain::optionswindow = [&](frmmain&) { ++options; };
        QTest::mouseClick(f.main->pictype[5], Qt::LeftButton);
        QTest::mouseClick(f.main->picopt[3], Qt::LeftButton);
        QCOMPARE(boxes.texts, (QStringList{"Please Select/Enter user name", "Please Select/Enter user name"}));
        QVERIFY(m.made.isEmpty());
        QCOMPARE(options, 0);
        QTRY_VERIFY(f.main->comname->hasFocus() || f.main->comname->lineEdit()->hasFocus());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("opened");   // module window, "about", "options", "exit", "focus" or ""
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << "frmbasic";
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << "frmtype";
        QTest::newRow("Ctrl+T") << int(Qt::Key_T) << ctrl << "frmadvanced";
        QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl << "frmgame";
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << "frmbabyletters";
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << "frmnumeric";
        QTest::newRow("Ctrl+Shift+G") << int(Qt::Key_G) << int(Qt::ControlModifier | Qt::ShiftModifier) << "frmgame";
        QTest::newRow("G alone") << int(Qt::Key_G) << 0 << "";
        QTest::newRow("Alt+G") << int(Qt::Key_G) << int(Qt::AltModifier) << "";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "";
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "";
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "about";
        QTest::newRow("Shift+F12") << int(Qt::Key_F12) << int(Qt::ShiftModifier) << "about";
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "options";
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << "exit";
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "focus";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "help";
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << "help";
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, opened);
        Fixture f;
        Modules m;
        Boxes boxes;   // "OK" to every question
        QSignalSpy unloaded(f.main.get(), &frmmain::unloaded);
        QStringList help;
        ScopedHelpBackend helpcalls([&](const QString& target, int, qint32) { help << target; });
        int options = 0;
        frmmain::optionswindow = [&](frmmain& owner) {
            QCOMPARE(&owner, f.main.get());
            ++options;
        };
        f.show(true);
        f.type("Ann");
        f.main->pictype[0]->setFocus();
        f.key(key, Qt::KeyboardModifiers(mods));
        QCOMPARE(m.made, opened.startsWith("frm") ? QStringList{opened} : QStringList());
        QCOMPARE(boxes.abouts, opened == "about" ? 1 : 0);
        QCOMPARE(options, opened == "options" ? 1 : 0);
        QCOMPARE(unloaded.count(), opened == "exit" ? 1 : 0);
        QCOMPARE(help.size(), opened == "help" ? 1 : 0);
        if (opened == "exit")
            QCOMPARE(boxes.texts, QStringList{"Are you sure you want to exit the Vedevu Varoz?"});
        if (opened == "focus")
            QTRY_VERIFY(f.main->comname->hasFocus() || f.main->comname->lineEdit()->hasFocus());
        QCOMPARE(f.main->isVisible(), !opened.startsWith("frm") && opened != "exit");
        QVERIFY(f.errors.isEmpty());
    }

    // F4 only puts the focus in the user box, from a tile or with the box focused already: the list stays
    // shut. The name typed next replaces the one shown, however the box came to show it and to hold the
    // focus (F4 with the box focused already, Tab, a pick from the list, the window active again), and
    // Ctrl+L launches with it.
    void typedNameReplacesTheShownOne_data()
    {
        QTest::addColumn<QString>("before");   // what the learner did before typing
        QTest::addColumn<QString>("shown");
        QTest::newRow("box focused, F4") << "F4" << "";
        QTest::newRow("box focused, a name shown, F4") << "F4" << "Bea1";
        QTest::newRow("tile focused, F4") << "tile F4" << "";
        QTest::newRow("tile focused, a name shown, F4") << "tile F4" << "Bea1";
        QTest::newRow("Shift+Tab from the first tile, a name shown") << "tile Shift+Tab" << "Bea1";
        QTest::newRow("a refused name, its box answered, F4") << "refused F4" << "a,b";
        QTest::newRow("a name picked from the list") << "pick" << "";
        QTest::newRow("a name picked from the list, F4") << "pick F4" << "";
        QTest::newRow("the window active again") << "reactivate" << "Bea1";
    }
    void typedNameReplacesTheShownOne()
    {
        QFETCH(QString, before);
        QFETCH(QString, shown);
        Fixture f;
        Modules m;
        Boxes boxes;
        f.show(true);
        QTRY_VERIFY(f.main->comname->hasFocus());
        f.type(shown);
        if (before.startsWith("tile")) {
            f.main->pictype[0]->setFocus();
            QTRY_VERIFY(f.main->pictype[0]->hasFocus());
        } else if (before.startsWith("refused")) {
            f.key(Qt::Key_L, Qt::ControlModifier);
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY(m.made.isEmpty());
        } else if (before.startsWith("pick")) {
            QComboBox* box = f.main->comname;
            box->showPopup();
            QTRY_VERIFY(box->view()->isVisible());
            const QRect bob = box->view()->visualRect(box->model()->index(1, 0));
            QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, bob.center());
            QTRY_VERIFY(!box->view()->isVisible());
            QCOMPARE(box->currentText(), QStringLiteral("Bob"));
            QCOMPARE(shared::currentuser, QStringLiteral("1"));
        } else if (before == "reactivate") {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            f.main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        }
        if (before.endsWith("F4"))
            f.key(Qt::Key_F4);
        else if (before.endsWith("Shift+Tab"))
            f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!f.main->comname->view()->isVisible());
        // The window's focus, where its keys go (a closed box or list may leave no window active here).
        QCOMPARE(f.main->focusWidget(), f.main->comname);
        typekeys(f, QStringLiteral("cy"));
        QCOMPARE(f.main->comname->currentText(), QStringLiteral("cy"));
        f.key(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(m.made, QStringList{"frmbasic"});
        QCOMPARE(shared::currentuser, QStringLiteral("2"));   // the new user "cy"
        QVERIFY(f.errors.isEmpty());
    }

    // Another program takes the focus and gives it back: a name being typed stays as it is, its caret at its
    // end, even one that is a listed name so far; a name to be replaced (picked, or made the current user)
    // comes back selected, the caret a click had placed in it notwithstanding. Back from a window of the
    // program (a message box, the About window) the name comes back selected as before.
    void anotherProgramKeepsATypedName_data()
    {
        QTest::addColumn<QString>("before");   // how the name came to be shown
        QTest::addColumn<QString>("away");     // "program": another program; "window": one of the program's
        QTest::addColumn<QString>("after");    // the text once "cy" is typed on coming back
        QTest::newRow("typed") << "Dor" << "program" << "Dorcy";
        QTest::newRow("typed, a listed name so far") << "Ann" << "program" << "Anncy";
        QTest::newRow("picked, a click on it") << "pick" << "program" << "cy";
        QTest::newRow("made the current user, a click on it") << "current" << "program" << "cy";
        QTest::newRow("typed, a window of the program") << "Dor" << "window" << "cy";
    }
    void anotherProgramKeepsATypedName()
    {
        QFETCH(QString, before);
        QFETCH(QString, away);
        QFETCH(QString, after);
        Fixture f;
        f.show(true);
        QTRY_VERIFY(f.main->comname->hasFocus());
        QLineEdit* edit = f.main->comname->lineEdit();
        if (before == "pick") {
            QTest::keyClick(f.main->windowHandle(), Qt::Key_Down);   // Ann, picked by the arrow key
            QCOMPARE(f.main->comname->currentText(), QStringLiteral("Ann"));
        } else {
            typekeys(f, before == "current" ? QStringLiteral("Cy") : before);
            if (before == "current")
                QVERIFY(f.main->checkuser());
        }
        if (before == "pick" || before == "current") {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
            QVERIFY(!edit->hasSelectedText());
        }
        QWidget other;
        if (away == "program") {
            QApplication::setActiveWindow(nullptr);   // what another program taking the focus comes to
        } else {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        QVERIFY(!f.main->comname->hasFocus());
        QApplication::setActiveWindow(f.main.get());   // back by the taskbar or Alt+Tab
        QVERIFY(f.main->comname->hasFocus());
        typekeys(f, QStringLiteral("cy"));
        QCOMPARE(f.main->comname->currentText(), after);
    }

    // A click on the name places the caret, also the click that makes the window active again.
    void clickOnTheNamePlacesTheCaret()
    {
        Fixture f;
        f.show(true);
        f.type("Bea1");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QLineEdit* edit = f.main->comname->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
        f.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), 4);
        QTest::keyClick(f.main->windowHandle(), 'x');
        QCOMPARE(f.main->comname->currentText(), QStringLiteral("Bea1x"));
    }

    void spaceOnAFocusedTileLaunches()
    {
        Fixture f;
        Modules m;
        f.show(true);
        f.type("Ann");
        f.main->pictype[3]->setFocus();
        QTest::keyClick(f.main->windowHandle(), Qt::Key_Space);
        QCOMPARE(m.made, QStringList{"frmgame"});
    }

    void exitQuestion()
    {
        Fixture f;
        f.show();
        QSignalSpy unloaded(f.main.get(), &frmmain::unloaded);
        {
            Boxes boxes({1, 1});
            QTest::mouseClick(f.main->cmbcontrol[2], Qt::LeftButton);
            QTest::mouseClick(f.main->picopt[2], Qt::LeftButton);
            QCOMPARE(boxes.texts.size(), 2);
            QCOMPARE(unloaded.count(), 0);
            QVERIFY(f.main->isVisible());
        }
        Boxes boxes({0});
        QTest::mouseClick(f.main->cmbcontrol[2], Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList{"Are you sure you want to exit the Vedevu Varoz?"});
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(!f.main->isVisible());
        QCOMPARE(f.userfile(), twousers);   // nothing saved on the way out
    }

    void closingTheWindowEndsWithoutAsking()
    {
        Fixture f;
        Boxes boxes;
        f.show();
        QSignalSpy unloaded(f.main.get(), &frmmain::unloaded);
        f.main->close();   // the Title menu's "X    Close"
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(!f.main->isVisible());
    }

    void optionsRunTheUserCheckFirst()
    {
        Fixture f;
        Boxes boxes;
        f.show();
        int options = 0;
        frmmain::optionswindow = [&](frmmain&) {
            ++options;
            QCOMPARE(shared::currentuser, QStringLiteral("2"));
            // The user deletes Ann: the store is re-read without her.
            shared::username.removeFirst();
            for (int fi = 1; fi < shared::userfieldcount; ++fi)
                shared::userfields()[fi]->removeFirst();
        };
        f.type("Dora");
        QTest::mouseClick(f.main->picopt[3], Qt::LeftButton);
        QCOMPARE(options, 1);
        QVERIFY(boxes.texts.isEmpty());
        // The user box follows the store, the typed name stays.
        QCOMPARE(items(f.main->comname), (QStringList{"Bob", "Dora"}));
        QCOMPARE(f.main->comname->currentText(), QStringLiteral("Dora"));
    }

    void userListFollowsTheStore()
    {
        Fixture f;
        f.type("Someone typing");
        // The options window deleted Ann and re-read the store.
        shared::username = QStringList{"Bob", ""};
        for (int fi = 1; fi < shared::userfieldcount; ++fi)
            shared::userfields()[fi]->resize(2);
        f.main->refreshusers();
        QCOMPARE(items(f.main->comname), QStringList{"Bob"});
        QCOMPARE(f.main->comname->currentText(), QStringLiteral("Someone typing"));
    }

    // The tick of a tile and the focus sound follow the current user's flag, or play while the box is empty.
    void tileHoverAndSounds_data()
    {
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("plays");
        const QByteArray quiet = record("Ann", "0", "0") + "\r\n" + record("Bob", "0", "0") + "\r\n";
        QTest::newRow("flag on") << twousers << "0" << "Ann" << true;
        QTest::newRow("flag off, name typed") << quiet << "0" << "Ann" << false;
        QTest::newRow("flag off, box empty") << quiet << "0" << "" << true;
        QTest::newRow("no record at currentuser") << QByteArray(record("Ann") + "\r\n") << "5" << "" << false;
    }
    void tileHoverAndSounds()
    {
        QFETCH(QByteArray, users);
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(bool, plays);
        Fixture f(users);
        f.show();
        shared::currentuser = current;
        f.type(typed);
        QLabel* tile = f.main->pictype[2];
        leave(tile);   // wherever the pointer was left by an earlier test
        f.sounds.played.clear();
        enter(tile);
        QCOMPARE(f.main->hovertile, 2);
        QCOMPARE(tile->pixmap().cacheKey(), f.main->imgtype[2].cacheKey());
        QCOMPARE(f.main->lbltype[2]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        const QString tick = f.t.path("sound/tick1.wav");
        QCOMPARE(f.sounds.played, plays ? QStringList{tick} : QStringList());
        // Moving about inside changes nothing and plays nothing more.
        QTest::mouseMove(tile, QPoint(10, 10));
        QCOMPARE(f.sounds.played.size(), plays ? 1 : 0);
        leave(tile);
        QCOMPARE(f.main->hovertile, -1);
        QCOMPARE(tile->pixmap().cacheKey(), f.main->imgtype1[2].cacheKey());
        QCOMPARE(f.main->lbltype[2]->palette().color(QPalette::WindowText), QColor(255, 255, 128));
        // An option picture plays the focus sound under the same rule.
        f.sounds.played.clear();
        enter(f.main->picopt[0]);
        QCOMPARE(f.sounds.played, plays ? QStringList{f.t.path("sound/ting.wav")} : QStringList());
    }

    // Back from a module window launched from a tile with the keyboard, the pointer lands on another tile:
    // that one shows highlighted, and it alone.
    void oneTileHighlightedAfterAModuleWindow()
    {
        Fixture f;
        Modules m;
        Boxes boxes;
        f.show(true);
        f.type("Ann");
        f.main->pictype[1]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.main->pictype[1]->hasFocus());
        QTest::keyClick(f.main->windowHandle(), Qt::Key_Space);
        QCOMPARE(m.made, QStringList{"frmtype"});
        QVERIFY(!f.main->isVisible());
        m.windows.back()->close();
        f.show(true);
        enter(f.main->pictype[4]);
        QCOMPARE(f.main->hovertile, 4);
        QStringList highlighted;
        for (int i = 0; i < 6; ++i)
            if (f.main->pictype[i]->pixmap().cacheKey() == f.main->imgtype[i].cacheKey())
                highlighted << QString::number(i);
        QCOMPARE(highlighted, QStringList{"4"});
        QCOMPARE(f.main->lbltype[1]->palette().color(QPalette::WindowText), QColor(255, 255, 128));
    }

    // The stage question closes and the module window opens; the desktop then hands the activation that
    // was on its way to the main window, hidden by now. Back from the module window, the focus is where it
    // was before the question: in the user box after Ctrl+P typed there, on the tile clicked.
    void focusComesBackWhereItWasBeforeTheQuestion_data()
    {
        QTest::addColumn<int>("focus");   // -1 the user box, else the tile
        QTest::newRow("Ctrl+P from the user box") << -1;
        QTest::newRow("a click on the Typing Practice tile") << 1;
    }
    void focusComesBackWhereItWasBeforeTheQuestion()
    {
        QFETCH(int, focus);
        Fixture f;
        Modules m;
        Boxes boxes;
        f.show(true);
        f.type("Ann");   // stage 0: the practice window asks first
        QWidget* control = focus < 0 ? static_cast<QWidget*>(f.main->comname) : f.main->pictype[focus];
        if (focus < 0)
            f.key(Qt::Key_P, Qt::ControlModifier);
        else
            QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(m.made, QStringList{"frmtype"});
        QVERIFY(!f.main->isVisible());
        QApplication::setActiveWindow(f.main.get());   // what the desktop's late activation comes to
        QCOMPARE(QApplication::activeWindow(), f.main.get());
        m.windows.back()->close();
        f.show(true);
        QCOMPARE(f.main->focusWidget(), control);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }

    // Tearing the window down reaches none of its handlers: the user box losing the focus as the window
    // goes does not choose the name typed in it.
    void teardownChoosesNoUser()
    {
        Fixture f;
        f.show(true);
        QTRY_VERIFY(f.main->comname->hasFocus());
        f.type("Bob");
        shared::currentuser = QStringLiteral("0");
        f.main.reset();
        QCOMPARE(shared::currentuser, QStringLiteral("0"));
    }

    void captionHoverFocusesTheTileAndTheBareWindowTakesItBack()
    {
        Fixture f;
        f.show(true);
        QTest::mouseMove(f.main->lbltype[4], QPoint(20, 10));
        QTRY_VERIFY(f.main->pictype[4]->hasFocus());
        QCOMPARE(f.main->hovertile, 4);
        QCOMPARE(f.main->pictype[4]->pixmap().cacheKey(), f.main->imgtype[4].cacheKey());
        // Over the bare window the focus goes to the sink and the tile turns normal.
        QTest::mouseMove(f.main.get(), QPoint(450, 590));
        QTRY_VERIFY(f.main->cmb1->hasFocus());
        QCOMPARE(f.main->hovertile, -1);
        QCOMPARE(f.main->pictype[4]->pixmap().cacheKey(), f.main->imgtype1[4].cacheKey());
    }

    void rightPressPopsTheMainMenuOnTheBareWindowOnly()
    {
        Fixture f;
        f.show();
        int pops = 0;
        frmmain::mainmenu = [&](frmmain&) { ++pops; };
        QTest::mousePress(f.main->pictype[0], Qt::RightButton);
        QTest::mousePress(f.main->lbltype[0], Qt::RightButton);
        QTest::mousePress(f.main->picopt[0], Qt::RightButton);
        QCOMPARE(pops, 0);
        QTest::mousePress(f.main.get(), Qt::RightButton, {}, QPoint(450, 590));
        QCOMPARE(pops, 1);
        // A failing menu item ends in the error box, not in the event loop.
        frmmain::mainmenu = [&](frmmain&) { vberr::raise(vberr::SubscriptOutOfRange); };
        QTest::mousePress(f.main.get(), Qt::RightButton, {}, QPoint(450, 590));
        QCOMPARE(f.errors, QStringList{"Subscript out of range"});
    }

    void userBoxFocusColour()
    {
        Fixture f;
        f.show(true);
        f.main->pictype[0]->setFocus();
        QTRY_VERIFY(f.main->pictype[0]->hasFocus());
        f.sounds.played.clear();
        f.key(Qt::Key_F4);
        const QString focused = "QComboBox { background: " + vbcolor(colours::hovered).name();
        QTRY_VERIFY(f.main->comname->styleSheet().startsWith(focused));
        QCOMPARE(f.sounds.played, QStringList{f.t.path("sound/ting.wav")});   // the box is empty
        f.main->pictype[1]->setFocus();
        QTRY_VERIFY(f.main->comname->styleSheet().startsWith("QComboBox { background: " + vbcolor(colours::window).name()));
    }

    // The box holds the focus from the window's first activation: it shows it, and greets with the sound.
    void userBoxShowsTheFocusTheWindowGivesIt()
    {
        Fixture f;
        f.show(true);
        QTRY_VERIFY(f.main->comname->hasFocus());
        QTRY_VERIFY(f.main->comname->styleSheet().startsWith("QComboBox { background: " + vbcolor(colours::hovered).name()));
        QCOMPARE(f.sounds.played.count(f.t.path("sound/ting.wav")), 1);
    }
};

QTEST_MAIN(tst_frmmain)
#include "tst_frmmain.moc"
