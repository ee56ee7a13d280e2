// The About window: its page with the picture placed after the first character, damaged or missing
// files, the two links, closing, and the hover look of "OK".
#include "core/frmabout.h"
#include "core/maker.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/rtfreader.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"
#include "support/testenv.h"
#include "support/urlrecorder.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

namespace {

// A program folder with the About page and picture, and one user whose focus sound is `flag`.
struct Fixture {
    // The test functions below build their files, store and recorders through this fixture, before
    // the window exists, because frmabout reads its page and picture as it opens.
    TestFolder t;
    soundplayer::ScopedRecorder sounds;
    QStringList errors;
    explicit Fixture(const QString& flag = QStringLiteral("1"))
    {
        t.copyfromprogram(QStringLiteral("art"));
        t.copyfromprogram(QStringLiteral("basic"));
        t.copyfromprogram(QStringLiteral("basicpics"));
        // Two records make room for one user and the blank record that ends the store. Only record
        // 0 is filled here.
        shared::resizestore(2);
        for (int f = 0; f < shared::userfieldcount; ++f)
            (*shared::userfields()[f])[0] = shared::userdefault(f);
        // Set after the loop, which would otherwise put the default back over it. With currentuser
        // at "0", record 0 is the one the window consults.
        shared::focussound[0] = flag;
        shared::currentuser = QStringLiteral("0");
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
    }
    // The handler holds a pointer to this fixture, so it is taken away before the error list is
    // destroyed.
    ~Fixture() { seterrorboxhandler({}); }
};

// Shows the About window modally, hands it to `inside`, then closes it with `close` (the "OK" or "X" button).
void showabout(const std::function<void(frmabout&)>& inside, int closewith = 0)
{
    // Becomes true only if the responder runs to its last line. A failed check in there leaves
    // just the lambda, so the flag is tested again after exec, which also catches a responder that
    // was never called.
    bool closed = false;
    // Has to be in place before exec, which hands it the dialog. The cast to a reference throws if
    // the dialog is anything but frmabout.
    modal::ScopedResponder r([&](QDialog& d) {
        auto& about = dynamic_cast<frmabout&>(d);
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        inside(about);
        // Zero presses "OK", any other number "X". The cast gives both branches of the choice one
        // pointer type.
        QTest::mouseClick(closewith == 0 ? static_cast<QWidget*>(about.cmbok) : about.cmbcontrol[2], Qt::LeftButton);
        // Read right after the click without waiting, so the button must close the window while
        // its click is being handled.
        closed = !about.isVisible();
    });
    frmabout about;
    modal::exec(about);
    QVERIFY(closed);
}

} // namespace

class tst_frmabout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void pageWithItsPicture_data()
    {
        QTest::addColumn<int>("closewith");
        QTest::newRow("OK") << 0;
        QTest::newRow("X") << 2;
    }
    void pageWithItsPicture()
    {
        QFETCH(int, closewith);
        Fixture f;
        // A marker text, set before the window is built, so that a page that went through the
        // clipboard to get its picture would be noticed afterwards.
        QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
        showabout([&](frmabout& a) {
            QCOMPARE(a.size(), QSize(514, 375));
            QCOMPARE(a.windowTitle(), QStringLiteral("About Quelt's VedevuVaroz"));
            QVERIFY(a.rt->isReadOnly());
            QCOMPARE(a.rt->toolTip(), QStringLiteral("Scroll down"));
            QVERIFY(a.rt->document()->characterCount() > 20);
            // Nothing at position 0 and a picture at position 1 together pin it down: exactly one
            // character stands before the picture.
            QVERIFY(rtf::pictureat(*a.rt->document(), 0).isNull());
            QVERIFY(!rtf::pictureat(*a.rt->document(), frmabout::pictureposition).isNull());
            QCOMPARE(frmabout::pictureposition, 1);
            // Of the three title buttons only number 2, the "X", can be used in this window.
            QVERIFY(!a.cmbcontrol[0]->isEnabled());
            QVERIFY(!a.cmbcontrol[1]->isEnabled());
            QVERIFY(a.cmbcontrol[2]->isEnabled());
            QCOMPARE(a.cmbok->toolTip(), QStringLiteral("Click to Close"));
            QCOMPARE(a.lblcontact->toolTip(), QStringLiteral("Opens outlook"));
            QCOMPARE(a.lblurl->text(), maker::website);
            QCOMPARE(a.lblurl->palette().color(QPalette::WindowText), vbcolor(colours::label));
            QVERIFY(a.lblurl->font().underline());
        }, closewith);
        QVERIFY(f.errors.isEmpty());
        // The picture went straight into the page: the clipboard is the user's still.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");   // empty: the file is removed
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("text");
        // A bad picture costs only the picture and the text stays, while a bad page leaves the box
        // empty. The last column holds that difference.
        QTest::newRow("missing picture") << "basicpics/about1.gif" << QByteArray() << "File not found" << true;
        QTest::newRow("damaged picture") << "basicpics/about1.gif" << QByteArray("GIF89a broken") << "Invalid picture" << true;
        QTest::newRow("missing page") << "basic/about.btf" << QByteArray() << "File not found" << false;
        QTest::newRow("damaged page") << "basic/about.btf" << QByteArray("this is no page") << "Invalid file format" << false;
    }
    void badFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QFETCH(bool, text);
        Fixture f;
        // An empty array stands for removal, so a file of zero length cannot be given as a row
        // here.
        if (contents.isEmpty())
            QFile::remove(f.t.path(file));
        else
            f.t.write(file, contents);
        showabout([&](frmabout& a) {
            // Compared while the window is still open: the error was reported during loading and
            // did not keep the window from showing.
            QCOMPARE(f.errors, QStringList{error});
            QCOMPARE(a.rt->document()->isEmpty(), !text);
            QVERIFY(rtf::pictureat(*a.rt->document(), frmabout::pictureposition).isNull());
            QVERIFY(a.rt->isReadOnly());
        });
        // Still one error after closing, so neither the button nor the unloading reports it again.
        QCOMPARE(f.errors.size(), 1);
    }

    void links()
    {
        Fixture f;
        UrlRecorder urls;
        showabout([&](frmabout& a) {
            QTest::mouseClick(a.lblcontact, Qt::LeftButton);
            QVERIFY(!a.lblcontact->font().underline());
            // The second click shows that the label still works after its first use. The underline
            // goes from this label but stays on lblurl.
            QTest::mouseClick(a.lblcontact, Qt::LeftButton);
            QTest::mouseClick(a.lblurl, Qt::LeftButton);
            QVERIFY(a.lblurl->font().underline());
            QVERIFY(a.isVisible());
        });
        QCOMPARE(urls.urls.size(), 3);
        QCOMPARE(urls.urls[0], maker::mailurl());
        QCOMPARE(urls.urls[1], maker::mailurl());
        QCOMPARE(urls.urls[2], QUrl(maker::website));
    }

    // A click on the page's scroll bar scrolls the page and leaves the focus on "OK", so Space still
    // closes the window.
    void scrollBarLeavesTheFocusOnOk()
    {
        Fixture f;
        bool closed = false;
        modal::ScopedResponder r(
            [&](QDialog& d) {
                auto& a = dynamic_cast<frmabout&>(d);
                // Waits for an active window, not just an exposed one, since a widget gets the
                // keyboard focus only in an active window.
                QVERIFY(QTest::qWaitForWindowActive(&a));
                QTRY_VERIFY(a.cmbok->hasFocus());
                QScrollBar* bar = a.rt->verticalScrollBar();
                QVERIFY(bar->isVisible());
                // Midway across the bar and 4 pixels above its lower end, so a press there moves
                // the page down from its start and the value leaves 0.
                const QPoint down(bar->width() / 2, bar->height() - 4);
                QTest::mouseMove(bar, down);
                QTest::mouseClick(bar, Qt::LeftButton, {}, down);
                QVERIFY(bar->value() > 0);
                QVERIFY2(a.cmbok->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing"));
                // Sent to the window, not to the button, so Qt passes the key to whichever widget
                // has the focus. It closes the window only if that is still "OK".
                QTest::keyClick(a.windowHandle(), Qt::Key_Space);
                QTRY_VERIFY(!a.isVisible());
                closed = true;
            },
            modal::Mode::RealExec);
        frmabout about;
        modal::exec(about);
        QVERIFY(closed);
        QVERIFY(f.errors.isEmpty());
    }

    void okHoverLook_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("plays");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
        // The flag is compared as text: "1.0" equals 1 as a number, yet it plays nothing.
        QTest::newRow("1.0 is not the text 1") << "1.0" << false;
    }
    void okHoverLook()
    {
        QFETCH(QString, flag);
        QFETCH(bool, plays);
        Fixture f(flag);
        showabout([&](frmabout& a) {
            // Drops what was played while the window opened, so the checks below see only the
            // sounds of the events sent here.
            f.sounds.played.clear();
            // Events are sent straight to the button, so the result does not depend on where the
            // real pointer or focus is. Focus alone changes neither the colour nor the sound.
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(a.cmbok, &focus);
            QCOMPARE(a.cmbok->colour(), vbcolor(colours::window));
            QVERIFY(f.sounds.played.isEmpty());
            QEnterEvent in(QPointF(3, 3), QPointF(3, 3), a.cmbok->mapToGlobal(QPointF(3, 3)));
            QApplication::sendEvent(a.cmbok, &in);
            QCOMPARE(a.cmbok->colour(), vbcolor(colours::hovered));
            // The fixture copies no sound folder, so what is compared is the path that was asked
            // for, not a sound heard.
            QCOMPARE(f.sounds.played, plays ? QStringList{f.t.path("sound/ting.wav")} : QStringList());
            QEvent out(QEvent::Leave);
            QApplication::sendEvent(a.cmbok, &out);
            QCOMPARE(a.cmbok->colour(), vbcolor(colours::window));
        });
    }
};

// The tests show widgets, so they need the application object this macro makes. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_frmabout)
#include "tst_frmabout.moc"
