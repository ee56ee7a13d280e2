// The module windows' F-keys with the real options, progress, input and file windows, each run by its own
// exec() and closed from inside it: a key press opens exactly one window, and when it closes the focus is
// back in the typing box, which never sees that key. Keys go in through the window, as the desktop sends
// them.
#include "app/windows.h"
#include "core/clshelp.h"
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/frminput.h"
#include "core/shared.h"
#include "keyboard/keyboardpicture.h"
#include "modules/moduleframe.h"
#include "options/frmoptions.h"
#include "options/frmprogress.h"
#include "platform/modal.h"
#include "platform/richtextbox.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace shared;

namespace {

// The kind of modal window: its class name, or "QFileDialog".
QString kind(const QDialog& d)
{
    if (qobject_cast<const QFileDialog*>(&d))
        return QStringLiteral("QFileDialog");
    return QString::fromLatin1(d.metaObject()->className());
}

struct Fixture {
    TestFolder t;
    QStringList errors;
    QStringList opened;          // every modal window shown, by kind
    QStringList inputs;          // typed into the input boxes in turn, each answered "OK"; none left: "Cancel"
    QString file;                // chosen in the file dialog; empty: "Cancel"
    soundplayer::ScopedRecorder sounds;
    modal::ScopedResponder responder{[this](QDialog& d) { answer(d); }, modal::Mode::RealExec};
    QPointer<moduleframe> w;

    Fixture()
    {
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        QStringList record;
        for (int f = 0; f < userfieldcount; ++f)
            record << userdefault(f);
        record[f_userlesson] = QStringLiteral("6"); // the basic lessons' first practice page
        record[0] = QStringLiteral("Ann");
        t.write("user.bxt", record.join(',').toLatin1() + "\r\n");
        clssettings().readsettings();
        currentuser = QStringLiteral("0");
        for (const char* folder : {"art", "images", "texts", "basic", "basicpics", "baby"})
            t.copyfromprogram(QLatin1String(folder));
        t.write("uscore/Ann.bxt", "");
        installoptionswindow();
        installprogresswindow();
    }
    ~Fixture()
    {
        delete w.data();
        modulehooks::options = nullptr;
        modulehooks::progress = nullptr;
        seterrorboxhandler({});
    }

    void answer(QDialog& d)
    {
        opened << kind(d);
        if (auto* in = qobject_cast<frminput*>(&d)) {
            if (inputs.isEmpty()) {
                in->cmb_Click(1);
                return;
            }
            in->Text1->setText(inputs.takeFirst());
            in->cmb_Click(0);
        } else if (auto* box = qobject_cast<frmalert*>(&d)) {
            box->cmb_Click(0);
        } else if (auto* files = qobject_cast<QFileDialog*>(&d); files && !file.isEmpty()) {
            // As a learner does: the file's name typed into the dialog's name field, then Enter.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            d.reject();
        }
    }

    moduleframe* open(const QString& name)
    {
        w = qobject_cast<moduleframe*>(createmodulewindow(name));
        if (!w)
            return nullptr;
        w->show();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        w->rttype->setFocus();
        return w;
    }

    // What the desktop does once a modal window has closed: the window behind it is active again. Until
    // then the application has no focus control, the moment in which a key is easily handled twice.
    void reactivate()
    {
        QTest::qWait(50);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::qWait(50);
    }
};

} // namespace

class tst_modalkeys : public QObject {
    Q_OBJECT
private slots:
    void keyOpensOneWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        const char* const windows[] = {"frmbasic", "frmtype", "frmadvanced", "frmbabyletters", "frmnumeric"};
        for (const char* name : windows) {
            QTest::addRow("%s F2", name) << name << int(Qt::Key_F2) << "frmoptions";
            QTest::addRow("%s F3", name) << name << int(Qt::Key_F3) << "frmprogress";
        }
        QTest::addRow("frmadvanced F5") << "frmadvanced" << int(Qt::Key_F5) << "frminput";
        QTest::addRow("frmadvanced F6") << "frmadvanced" << int(Qt::Key_F6) << "QFileDialog";
    }
    void keyOpensOneWindow()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(QString, opens);
        Fixture f;
        moduleframe* w = f.open(window);
        QVERIFY(w);
        QVERIFY(w->rttype->hasFocus());
        QTest::keyClick(w->windowHandle(), Qt::Key(key));
        f.reactivate();
        QCOMPARE(f.opened, QStringList{opens});
        QCOMPARE(QApplication::focusWidget(), w->rttype);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    // A key that opened a window is done: once that window has closed, the typing box does not take it for
    // a key typed there. The key picture then shows what the same window opened by its option picture
    // leaves, not the pressed key of the key's code (F2 a "q" over the next key the options window's layout
    // step has just lit).
    void windowKeyIsDone_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        for (const char* name : {"frmbasic", "frmtype", "frmadvanced", "frmbabyletters", "frmnumeric"}) {
            for (int k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3})
                QTest::addRow("%s F%d", name, k - Qt::Key_F1 + 1) << name << k;
        }
        QTest::addRow("frmadvanced F5") << "frmadvanced" << int(Qt::Key_F5);
        QTest::addRow("frmadvanced F6") << "frmadvanced" << int(Qt::Key_F6);
    }
    void windowKeyIsDone()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        Fixture f;
        QStringList help;
        ScopedHelpBackend helpcalls([&help](const QString& target, int, qint32) { help << target; });
        moduleframe* w = f.open(window);
        QVERIFY(w);
        QList<int> typed;
        w->rttype->KeyDown = [&typed, handler = w->rttype->KeyDown](int& code, int& shift) {
            typed << code;
            handler(code, shift);
        };
        const auto pictures = w->findChildren<KeyboardPicture*>();
        auto canvases = [&pictures] {
            QList<QImage> all;
            for (const KeyboardPicture* p : pictures)
                all << p->canvas();
            return all;
        };
        w->picopt_Click(key - Qt::Key_F1);
        f.reactivate();
        const QList<QImage> byclick = canvases();
        QTest::keyClick(w->windowHandle(), Qt::Key(key));
        f.reactivate();
        QCOMPARE(typed, QList<int>{});
        QVERIFY2(canvases() == byclick, "the key picture shows more than the window the key opened leaves");
        QCOMPARE(f.opened.size(), key == Qt::Key_F1 ? 0 : 2);
        QCOMPARE(help.size(), key == Qt::Key_F1 ? 2 : 0);
        // A key that opens no window still reaches the typing box.
        QTest::keyClick(w->windowHandle(), Qt::Key_F12);
        QCOMPARE(typed, QList<int>{123});
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    // The learner's own text stays the lesson: no second box, answered "OK" as it stands, replaces it
    // with a lesson of five blanks.
    void ownTextStaysAfterF5()
    {
        Fixture f;
        f.inputs = QStringList{"ab", ""};
        moduleframe* w = f.open(QStringLiteral("frmadvanced"));
        QVERIFY(w);
        QTest::keyClick(w->windowHandle(), Qt::Key_F5);
        f.reactivate();
        QCOMPARE(f.opened, QStringList{"frminput"});
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("ab ab ab ab ab ab"));
    }

    // A text file chosen in the real dialog becomes the lesson, once.
    void textFileFromTheRealDialog()
    {
        Fixture f;
        f.t.write("mine.txt", "first\r\nsecond\r\n");
        f.file = f.t.path("mine.txt");
        moduleframe* w = f.open(QStringLiteral("frmadvanced"));
        QVERIFY(w);
        QTest::keyClick(w->windowHandle(), Qt::Key_F6);
        f.reactivate();
        QCOMPARE(f.opened, QStringList{"QFileDialog"});
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("firstsecond"));
    }
};

QTEST_MAIN(tst_modalkeys)
#include "tst_modalkeys.moc"
