// The start-up window: the screen notice, going on to the main window once (timer, "OK", a key), the
// hover look of "OK" and the two links.
#include "core/frmalert.h"
#include "core/frmmain.h"
#include "core/frmsplash.h"
#include "core/maker.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"
#include "support/testenv.h"
#include "support/urlrecorder.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

namespace {

// A program folder with two users, the pictures, and a screen of the given width.
struct Fixture {
    // Members are destroyed in reverse order, so the responder and the sound recorder go before
    // this folder and before the lists the responder fills.
    TestFolder t;
    soundplayer::ScopedRecorder sounds;
    QStringList errors;
    QStringList alerts;
    // Button indexes for the coming message boxes, taken from the front. With none left the
    // responder clicks button 0.
    QList<int> answers;
    // The lambda writes to alerts and answers through this, so those lists must stay declared
    // above it. A dialog that is not a frmalert is neither recorded nor clicked.
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = qobject_cast<frmalert*>(&d)) {
            // The arg calls bind to the literal alone, so a percent sign in the alert text is left
            // as it is. Icon 1 with buttons 1 gives "text|1|1".
            alerts << shared::alerttext + QStringLiteral("|%1|%2").arg(shared::alerticon).arg(shared::alertbuttons);
            QTest::mouseClick(box->cmb[answers.isEmpty() ? 0 : answers.takeFirst()], Qt::LeftButton);
        }
    }};

    // Build the fixture before the splash window: the window's constructor already reads the width
    // and may raise the notice. The default of 1280 is wide enough to raise none.
    explicit Fixture(int width = 1280)
    {
        t.copyfromprogram(QStringLiteral("art"));
        t.write(QStringLiteral("user.bxt"), "Ann,0,0,0,0,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1\r\n");
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        frmmain::screenwidth = [width] { return width; };
    }
    ~Fixture()
    {
        // Runs while the recorder and the responder still exist. If the test never reached the
        // main window the pointer is null, and deleting null does nothing.
        delete shared::mainform.data();
        frmmain::screenwidth = nullptr;
        // The handler captures this fixture, so it must not stay installed once the fixture is
        // gone.
        seterrorboxhandler({});
    }
};

// Counts hidden main windows as well as visible ones, so a second one is found even if
// shared::mainform points to just one of them.
int mainwindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmmain*>(w))
            ++n;
    return n;
}

bool mainshown()
{
    return shared::mainform && shared::mainform->isVisible();
}

} // namespace

class tst_frmsplash : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { appsetup::setup(*qApp); }

    void screenNotice_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("notice");
        QTest::newRow("800, OK") << 800 << 0 << true;
        QTest::newRow("800, Cancel") << 800 << 1 << true;
        // 999 and 1000 pin the limit: a width below 1000 brings the notice, 1000 itself does not.
        QTest::newRow("999") << 999 << 0 << true;
        QTest::newRow("1000") << 1000 << 0 << false;
        QTest::newRow("1280") << 1280 << 0 << false;
    }
    void screenNotice()
    {
        QFETCH(int, width);
        QFETCH(int, answer);
        QFETCH(bool, notice);
        Fixture f(width);
        f.answers << answer;
        // The QPointer turns null when the window is destroyed, which is how the tests see that it
        // has gone without their deleting it.
        QPointer<frmsplash> splash = new frmsplash;
        const QString text = "Your screen resolution is less than required\r\n"
                             "Please set your screen resolution to minimum 1024 X 768\r\n"
                             "Right click on desktop-> Properties-> Settings Tab-> Increase Resolution|1|1";
        // Checked before show(), so the notice has to come from the constructor.
        QCOMPARE(f.alerts, notice ? QStringList{text} : QStringList());
        QVERIFY(!mainshown());
        QCOMPARE(splash->size(), QSize(450, 296));
        // Either answer lets the start-up go on.
        splash->show();
        QTest::mouseClick(splash->cmbok, Qt::LeftButton);
        QVERIFY(mainshown());
        // Runs the event loop until the window has deleted itself.
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(f.alerts.size(), notice ? 1 : 0);
    }

    void okBeforeTheTickShowsTheMainWindowOnce()
    {
        Fixture f;
        QPointer<frmsplash> splash = new frmsplash;
        splash->show();
        QTest::mouseClick(splash->cmbok, Qt::LeftButton);
        QVERIFY(mainshown());
        QVERIFY(!splash->Timer1->isActive());
        // The window must still exist for this call and for the key below, so put nothing that
        // runs the event loop between the click and them.
        splash->Timer1_Timer();   // a tick that was already due changes nothing
        QTest::keyClick(splash, Qt::Key_A);
        QCOMPARE(mainwindows(), 1);
        QTRY_VERIFY(splash.isNull());
        QVERIFY(f.errors.isEmpty());
    }

    void theTickShowsTheMainWindowAfter3000ms()
    {
        Fixture f;
        QElapsedTimer clock;
        // Started before the window is built, so the measured time covers the whole timer run
        // wherever the timer is started.
        clock.start();
        QPointer<frmsplash> splash = new frmsplash;
        splash->show();
        QCOMPARE(splash->Timer1->interval(), 3000);
        QVERIFY(!mainshown());
        // The long limit is for slow machines; the wait ends as soon as the main window shows.
        QTRY_VERIFY_WITH_TIMEOUT(mainshown(), 15000);
        // Leaves 100 ms for a timer that fires a little early.
        QVERIFY(clock.elapsed() >= 2900);
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(mainwindows(), 1);
    }

    // "OK" holds the focus and takes every key: Space and Enter press it; any other key does nothing, though
    // Qt hands it on to the window. Only a key that reaches the window itself, with no control focused, goes on.
    void keysWhileOkHoldsTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("goeson");
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("Q") << int(Qt::Key_Q) << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
    }
    void keysWhileOkHoldsTheFocus()
    {
        QFETCH(int, key);
        QFETCH(bool, goeson);
        Fixture f;
        QPointer<frmsplash> splash = new frmsplash;
        showactive(splash, splash->cmbok);
        // Sent to the native window, so Qt picks the receiver by focus as it does for a real key
        // press. A key sent to a widget would skip that choice.
        QTest::keyClick(splash->windowHandle(), Qt::Key(key));
        QCOMPARE(mainshown(), goeson);
        if (goeson) {
            QTRY_VERIFY(splash.isNull());
            return;
        }
        QVERIFY(splash && splash->isVisible());
        QVERIFY(splash->cmbok->hasFocus());
        QVERIFY(splash->Timer1->isActive());   // the tick still goes on
        // The timer is still running here. Left alive, the window could open a main window during
        // a later row.
        delete splash.data();
    }

    void aKeyToTheWindowItselfGoesOn()
    {
        Fixture f;
        auto* splash = new frmsplash;
        splash->show();
        // With no control focused, the key below is handled by the window and not by "OK".
        splash->cmbok->clearFocus();
        QTest::keyClick(splash, Qt::Key_Q);
        QVERIFY(mainshown());
    }

    // Closing the splash window does not end the program: it leads to the main window just as "OK"
    // does.
    void closingFromTheDesktopGoesOn()
    {
        Fixture f;
        auto* splash = new frmsplash;
        splash->show();
        splash->close();
        QVERIFY(mainshown());
    }

    void controlsAndHover()
    {
        Fixture f;
        shared::resizestore(0);   // no user chosen yet: the sound plays all the same
        auto* splash = new frmsplash;
        QCOMPARE(splash->Label2->text(), QStringLiteral("Version: 1.0"));
        QCOMPARE(splash->Label2->toolTip(), QStringLiteral("This version"));
        QCOMPARE(splash->lblurl->text(), maker::website);
        QCOMPARE(splash->lblurl->toolTip(), QStringLiteral("Website"));
        QCOMPARE(splash->lblcontact->toolTip(), QStringLiteral("Coantact email "));
        QCOMPARE(splash->cmbok->toolTip(), QStringLiteral("Click OK"));
        QCOMPARE(splash->lblurl->palette().color(QPalette::WindowText), vbcolor(colours::splashlabel));
        splash->show();
        // A made-up enter event keeps the test independent of where the real pointer is.
        QEnterEvent in(QPointF(3, 3), QPointF(3, 3), splash->cmbok->mapToGlobal(QPointF(3, 3)));
        QApplication::sendEvent(splash->cmbok, &in);
        QCOMPARE(splash->cmbok->colour(), vbcolor(colours::hovered));
        QCOMPARE(f.sounds.played, QStringList{f.t.path("sound/ting.wav")});
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(splash->cmbok, &out);
        QCOMPARE(splash->cmbok->colour(), vbcolor(colours::window));
        // The focus changes nothing: "OK" has a hover look only.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(splash->cmbok, &focus);
        QCOMPARE(splash->cmbok->colour(), vbcolor(colours::window));
        // Still the one sound from entering: neither leaving nor the focus played another.
        QCOMPARE(f.sounds.played.size(), 1);
        // Nothing here went on to the main window, so the test has to delete the splash window
        // itself.
        delete splash;
    }

    void links()
    {
        Fixture f;
        UrlRecorder urls;
        auto* splash = new frmsplash;
        splash->show();
        QTest::mouseClick(splash->lblurl, Qt::LeftButton);
        QTest::mouseClick(splash->lblcontact, Qt::LeftButton);
        QCOMPARE(urls.urls.size(), 2);
        QCOMPARE(urls.urls[0], QUrl(maker::website));
        const QUrl mail = urls.urls[1];
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), maker::mailaddress);
        const QUrlQuery q(mail);
        // The query is held percent-encoded, so it is decoded fully before comparing with plain
        // text.
        QCOMPARE(q.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Quelts Vedevu Varoz"));
        QCOMPARE(q.queryItemValue("body", QUrl::FullyDecoded), QStringLiteral("I would like know more about Quelt's Vedevu Varoz "));
        // The blank at the end of the body must travel as %20, which keeps it part of the address.
        // This also fixes the body as the last query item.
        QVERIFY(mail.toString(QUrl::FullyEncoded).endsWith("Varoz%20"));
        QVERIFY(!mainshown());   // the links do not go on
        delete splash;
    }
};

QTEST_MAIN(tst_frmsplash)
#include "tst_frmsplash.moc"
