// The message box and the input box, answered by clicking their real buttons.
#include "core/frmalert.h"
#include "core/frminput.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/soundplayer.h"
#include "platform/vbfunc.h"
#include "support/focususer.h"
#include "support/testenv.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>
#include <QtTest>

namespace {


// Shows the message box and hands it to `answer`.
void alert(const QString& text, int icon, int buttons, const std::function<void(frmalert&)>& answer)
{
    // The responder must be in place before the box opens, because showalert() is modal and
    // returns only once the box has gone. The cast to a reference throws if another dialog turns
    // up, and a failed QVERIFY leaves only this lambda, so `answer` is then not called.
    modal::ScopedResponder r([&](QDialog& d) {
        auto& box = dynamic_cast<frmalert&>(d);
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        answer(box);
    });
    // `answer` need not click anything: closedWithoutButton() and the placement test leave the box
    // open, and this call still returns. What must be seen on the open box has to be read inside
    // `answer`.
    showalert(text, icon, buttons);
}

// Shows the input box and hands it to `answer`.
void input(const std::function<void(frminput&)>& answer)
{
    modal::ScopedResponder r([&](QDialog& d) {
        auto& box = dynamic_cast<frminput&>(d);
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        answer(box);
    });
    // The box lives on this stack frame, so the reference given to `answer` must not be kept after
    // input() returns. The answer itself stays in shared::inputresult and shared::inputtext.
    frminput box;
    modal::exec(box);
}

// Builds the mouse event by hand so that `button` (what changed) and `buttons` (what is held) can
// be set apart, which the drag test needs for moves with a button down. The global point is worked
// out at each call, so it follows a window that has moved in between.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Each test opens a real modal box through alert() or input(), checks it from the lambda while it
// is open, and checks the shared result variables once the call has returned. Those variables
// outlive a test, so the tests that read them first store a value the box has to replace.
class tst_boxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    // `click` is the index in cmb: 0 "OK", 1 "Cancel". Only a `buttons` value of 0 disables
    // "Cancel"; other values, even -5, enable it. "OK" answers -1 and "Cancel" 0, so in the row
    // with the disabled button the 0 is the value set at opening, not an answer.
    void buttonsAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("cancelEnabled");
        QTest::addColumn<int>("result");
        QTest::newRow("0 ok") << 0 << 0 << false << -1;
        QTest::newRow("0 cancel disabled") << 0 << 1 << false << 0;
        QTest::newRow("1 ok") << 1 << 0 << true << -1;
        QTest::newRow("1 cancel") << 1 << 1 << true << 0;
        QTest::newRow("2 cancel") << 2 << 1 << true << 0;
        QTest::newRow("-5 ok") << -5 << 0 << true << -1;
    }
    void buttonsAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(int, click);
        QFETCH(bool, cancelEnabled);
        QFETCH(int, result);
        TestFolder t;
        // 99 is no answer of the box, so the 0 seen inside the lambda proves that opening it
        // resets the result.
        shared::alertresult = 99;
        bool stillOpen = false;
        alert("Question?", 1, buttons, [&](frmalert& box) {
            QCOMPARE(shared::alertresult, 0);
            QVERIFY(box.cmb[1]->isVisible());
            QCOMPARE(box.cmb[1]->isEnabled(), cancelEnabled);
            QTest::mouseClick(box.cmb[click], Qt::LeftButton);
            // Read here because the box is closed in any case by the time alert() returns.
            stillOpen = box.isVisible();
        });
        QCOMPARE(shared::alertresult, result);
        // Clicking the disabled "Cancel" leaves the box open.
        QCOMPARE(stillOpen, click == 1 && !cancelEnabled);
    }

    // Icons 0, 1 and 2 select Image1, Image2 and Image3; a number outside that range, such as 3 or
    // -1, falls back to Image1.
    void pictureByIcon_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("image");
        QTest::newRow("error") << 0 << 1;
        QTest::newRow("information") << 1 << 2;
        QTest::newRow("tip") << 2 << 3;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("-1") << -1 << 1;
    }
    void pictureByIcon()
    {
        QFETCH(int, icon);
        QFETCH(int, image);
        TestFolder t;
        t.copyfromprogram("art");
        alert("x", icon, 0, [&](frmalert& box) {
            const QPixmap& want = image == 1 ? box.Image1 : image == 2 ? box.Image2 : box.Image3;
            // Null pixmaps share one cache key, so without this check the comparison below would
            // pass with no picture loaded at all.
            QVERIFY(!want.isNull());
            // Copies of a pixmap keep its cache key, so equal keys show that this very picture was
            // chosen, without comparing pixels.
            QCOMPARE(box.pic1->pixmap().cacheKey(), want.cacheKey());
            // Centred in its frame.
            const QRect g = box.pic1->geometry();
            QCOMPARE(g.size(), want.size());
            // The sum is the left margin minus the right one. An odd remainder cannot be split
            // evenly: a picture 40 wide in a frame of 101 stands at 30, and 60 + 40 - 101 = -1,
            // which still counts as centred.
            QVERIFY(qAbs(2 * g.x() + g.width() - box.pic2->width()) <= 1);
            QVERIFY(qAbs(2 * g.y() + g.height() - box.pic2->height()) <= 1);
        });
    }

    void messageText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three lines") << "one\r\ntwo\r\nthree" << QString("one\u2028two\u2028three");
        QTest::newRow("mnemonic hidden") << "Tom &Jerry" << "Tom Jerry";
        QTest::newRow("doubled shows one") << "a && b" << "a & b";
        QTest::newRow("markup is text") << "<b>x</b>" << "<b>x</b>";
        QTest::newRow("blanks kept") << "a   b" << "a   b";
    }
    void messageText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // No box is needed here: the label's text is rendered as HTML, and what a reader would see
        // is compared. An "&" or "<" that labeltext() failed to handle would show up as a missing
        // or changed character.
        QTextDocument doc;
        doc.setHtml(frmalert::labeltext(text));
        // toPlainText() gives line breaks as '\n' and non-breaking spaces as plain ones, so the
        // breaks are turned back into U+2028 to match the table, and the "blanks kept" row holds
        // whichever kind of space the label uses.
        QCOMPARE(doc.toPlainText().replace(QChar('\n'), QChar(0x2028)), shown);
    }

    void openedLabelAndFocus()
    {
        TestFolder t;
        alert("one\r\ntwo\r\nthree", 1, 1, [&](frmalert& box) {
            QVERIFY(box.lblerror->wordWrap());
            QVERIFY(box.lblerror->alignment() & Qt::AlignHCenter);
            QCOMPARE(box.lblerror->size(), QSize(441, 73));
            QCOMPARE(box.size(), QSize(500, 300));
            QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
            // "OK" holds the focus and shows the focused colour.
            QTRY_VERIFY(box.cmb[0]->hasFocus());
            // Focus and hovering share one colour, which is why hoverSound() has to tell them
            // apart by the sound.
            QCOMPARE(box.cmb[0]->colour(), vbcolor(colours::hovered));
            QCOMPARE(box.cmb[1]->colour(), vbcolor(colours::window));
        });
    }

    // The box stands in the middle of the window in use, and whole inside the screen's free area: over a
    // window the learner dragged partly off the screen it comes in to the edge it would cross, no further.
    void placedOverTheWindowInUse_data()
    {
        QTest::addColumn<int>("dragged");   // the edges the window was dragged past (Qt::Alignment)
        QTest::newRow("window in the middle") << int(Qt::AlignCenter);
        QTest::newRow("window dragged to the lower right, partly off") << int(Qt::AlignRight | Qt::AlignBottom);
        QTest::newRow("window dragged to the upper left, partly off") << int(Qt::AlignLeft | Qt::AlignTop);
    }
    void placedOverTheWindowInUse()
    {
        QFETCH(int, dragged);
        TestFolder t;
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.resize(300, 200);
        // Puts centre on centre: the rectangle of a 300 by 200 window has its centre at 149,99, so
        // a free area centred on 959,539 places the window at 810,440.
        QPoint place = free.center() - window.rect().center();
        // Leaves roughly the upper left 100 by 60 pixels of the window on the screen.
        if (dragged & Qt::AlignRight)
            place = free.bottomRight() - QPoint(100, 60);
        // Leaves the lower right 80 by 50 pixels on the screen: 300 - 220 and 200 - 150.
        if (dragged & Qt::AlignLeft)
            place = free.topLeft() - QPoint(220, 150);
        window.move(place);
        window.show();
        QApplication::setActiveWindow(&window);
        // The box is placed by the window in use, so it must not open before this one is really
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The expected places below are worked out from this one, so a window manager that moved
        // the window must fail the test here.
        QCOMPARE(window.frameGeometry().topLeft(), place);
        // Copied out of the lambda, since the box cannot be asked once alert() has returned.
        QRect shown;
        alert("x", 1, 0, [&](frmalert& box) { shown = box.frameGeometry(); });
        QVERIFY2(free.contains(shown), qPrintable(QStringLiteral("the box at %1,%2 %3x%4, the free area %5,%6 %7x%8")
                                                      .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                                      .arg(free.x()).arg(free.y()).arg(free.width()).arg(free.height())));
        // A box of 500 by 300 over the window at x, y starts at x - 100, y - 50, and both centres
        // come to x + 149, y + 99. The sizes are even, so rounding does not set them apart.
        if (dragged == Qt::AlignCenter)
            QCOMPARE(shown.center(), window.frameGeometry().center());
        if (dragged & Qt::AlignRight)
            QCOMPARE(shown.bottomRight(), free.bottomRight());
        // Centred on the dragged window, the box would start 320 pixels left of the free area
        // (-220 + 149 - 249), so it has to come in exactly to the edge.
        if (dragged & Qt::AlignLeft)
            QCOMPARE(shown.topLeft(), free.topLeft());
    }

    void closedWithoutButton()
    {
        TestFolder t;
        // Starts from the value of "OK", so that a 0 afterwards can only have been set by the box.
        shared::alertresult = -1;
        alert("x", 0, 1, [](frmalert&) {});
        QCOMPARE(shared::alertresult, 0);
        shared::inputresult = -1;
        input([](frminput&) {});
        QCOMPARE(shared::inputresult, 0);
    }

    // A focused button answers Enter at its press, as it answers Space, once however long the key is held;
    // no box answers Esc, and Enter in the input box's text answers nothing.
    void keysOnTheBoxes_data()
    {
        QTest::addColumn<bool>("inputbox");
        QTest::addColumn<int>("focus");   // the button that holds the focus: 0 "OK", 1 "Cancel", -1 the text
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("held");   // an auto-repeated press
        QTest::addColumn<int>("result");  // the answer; 99 the box still open
        QTest::newRow("message, OK, Return") << false << 0 << int(Qt::Key_Return) << false << -1;
        QTest::newRow("message, OK, keypad Enter") << false << 0 << int(Qt::Key_Enter) << false << -1;
        QTest::newRow("message, Cancel, Return") << false << 1 << int(Qt::Key_Return) << false << 0;
        QTest::newRow("message, OK, Return held") << false << 0 << int(Qt::Key_Return) << true << 99;
        QTest::newRow("message, OK, Esc") << false << 0 << int(Qt::Key_Escape) << false << 99;
        QTest::newRow("input, text, Return") << true << -1 << int(Qt::Key_Return) << false << 99;
        QTest::newRow("input, text, Esc") << true << -1 << int(Qt::Key_Escape) << false << 99;
        QTest::newRow("input, OK, Return") << true << 0 << int(Qt::Key_Return) << false << -1;
        QTest::newRow("input, Cancel, keypad Enter") << true << 1 << int(Qt::Key_Enter) << false << 0;
    }
    void keysOnTheBoxes()
    {
        QFETCH(bool, inputbox);
        QFETCH(int, focus);
        QFETCH(int, key);
        QFETCH(bool, held);
        QFETCH(int, result);
        TestFolder t;
        const auto press = [&](QDialog& box, QWidget* focused) {
            QApplication::setActiveWindow(&box);
            focused->setFocus();
            QTRY_VERIFY(focused->hasFocus());
            // A real keypad Enter arrives with the keypad modifier, so the event carries it too.
            const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            // Made by hand because the last argument marks the press as an auto-repeat, as a key
            // held down since before the box opened would send it.
            QKeyEvent down(QEvent::KeyPress, key, mods, QString(), held);
            QApplication::sendEvent(focused, &down);
            QKeyEvent up(QEvent::KeyRelease, key, mods, QString(), held);
            // The press may already have closed the box and moved the focus, and a real release
            // goes to whatever holds the focus by then. With no focus anywhere it goes to the old
            // widget, which still exists while the lambda runs.
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : focused, &up);
        };
        int answer = 99;
        bool open = false;
        if (!inputbox) {
            shared::alertresult = 99;
            alert("x", 0, 1, [&](frmalert& box) {
                QTRY_VERIFY(box.cmb[0]->hasFocus());   // the box opens with "OK" focused
                press(box, box.cmb[focus]);
                open = box.isVisible();
            });
            // The result is already 0 while the box is open, the same as "Cancel", so only `open`
            // can tell an unanswered box from a cancelled one.
            answer = open ? 99 : shared::alertresult;
        } else {
            shared::inputresult = 99;
            shared::inputtext = QStringLiteral("before");
            input([&](frminput& box) {
                QTRY_VERIFY(box.Text1->hasFocus());
                QTest::keyClicks(box.Text1, "abc");
                // The cast gives both branches a common type; a line edit pointer and a button
                // pointer have none of their own.
                press(box, focus < 0 ? static_cast<QWidget*>(box.Text1) : box.cmb[focus]);
                open = box.isVisible();
            });
            answer = open ? 99 : shared::inputresult;
            // "abc" is typed in each input row, but only "OK" may store it; "Cancel" and an
            // unanswered box leave the earlier text.
            QCOMPARE(shared::inputtext, result == -1 ? QStringLiteral("abc") : QStringLiteral("before"));
        }
        QCOMPARE(answer, result);
    }

    // Hovering a button sounds once per entry; the focus changes only the colour.
    void hoverSound_data()
    {
        // The two boxes read the flag differently: the message box compares it as text, so "1.0"
        // is silent, while the input box takes it as a number, so "1.0" sounds. User "5" has no
        // record, which means silence and no error.
        QTest::addColumn<bool>("inputbox");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("sounds");
        QTest::newRow("alert on") << false << "1" << "0" << 1;
        QTest::newRow("alert off") << false << "0" << "0" << 0;
        QTest::newRow("alert 1.0 is text") << false << "1.0" << "0" << 0;
        QTest::newRow("alert no record") << false << "1" << "5" << 0;
        QTest::newRow("input on") << true << "1" << "0" << 1;
        QTest::newRow("input 1.0 is a number") << true << "1.0" << "0" << 1;
        QTest::newRow("input no number") << true << "x" << "0" << 0;
        QTest::newRow("input no record") << true << "1" << "5" << 0;
    }
    void hoverSound()
    {
        QFETCH(bool, inputbox);
        QFETCH(QString, flag);
        QFETCH(QString, user);
        QFETCH(int, sounds);
        TestFolder t;
        focususer(flag);
        shared::currentuser = user;
        int boxes = 0;
        // Counts error boxes, since a flag that is no number or a missing record must stay silent
        // rather than raise one.
        seterrorboxhandler([&](const VbError&) { ++boxes; });
        soundplayer::ScopedRecorder rec;
        // Takes the common base class so that one routine serves both boxes. It begins beside the
        // button, so the first move onto "OK" is an entry; the two moves within the button must
        // not add a sound.
        auto hover = [&](FrameWindow& box, GraphButton* ok, GraphButton* cancel) {
            QTest::mouseMove(&box, QPoint(250, 60));
            QTest::mouseMove(ok, QPoint(5, 5));
            QTest::mouseMove(ok, QPoint(20, 10));
            QTest::mouseMove(ok, QPoint(40, 12));
            QCOMPARE(ok->colour(), vbcolor(colours::hovered));
            // Leaving the button must not sound either.
            QTest::mouseMove(&box, QPoint(250, 60));
            QCOMPARE(rec.played.size(), sounds);
            // Taking the focus by Tab: the colour, no sound.
            cancel->setFocus(Qt::TabFocusReason);
            QCOMPARE(cancel->colour(), vbcolor(colours::hovered));
            QCOMPARE(rec.played.size(), sounds);
        };
        if (inputbox)
            input([&](frminput& box) { hover(box, box.cmb[0], box.cmb[1]); });
        else
            alert("x", 1, 1, [&](frmalert& box) { hover(box, box.cmb[0], box.cmb[1]); });
        // The handler refers to the local `boxes`, so it has to be removed before this function
        // ends.
        seterrorboxhandler({});
        QCOMPARE(boxes, 0);
        // With no sound expected the list is empty and has no first entry to look at.
        if (sounds)
            QCOMPARE(rec.played.at(0), t.path("sound/ting.wav"));
    }

    // The steps build on each other: the text stored by the second "OK" is what both cancelled
    // boxes after it must leave alone, so their order matters.
    void inputAnswers()
    {
        TestFolder t;
        // "OK" on an empty box.
        shared::inputtext = "old";
        input([](frminput& box) { QTest::mouseClick(box.cmb[0], Qt::LeftButton); });
        QCOMPARE(shared::inputresult, -1);
        QCOMPARE(shared::inputtext, QString());
        // Blanks are kept.
        input([](frminput& box) {
            QTest::keyClicks(box.Text1, "  two words  ");
            QTest::mouseClick(box.cmb[0], Qt::LeftButton);
        });
        QCOMPARE(shared::inputresult, -1);
        QCOMPARE(shared::inputtext, QStringLiteral("  two words  "));
        // "Cancel" and "X" answer 0 and keep the earlier text.
        input([](frminput& box) {
            QTest::keyClicks(box.Text1, "other");
            QTest::mouseClick(box.cmb[1], Qt::LeftButton);
        });
        QCOMPARE(shared::inputresult, 0);
        QCOMPARE(shared::inputtext, QStringLiteral("  two words  "));
        input([](frminput& box) {
            QTest::keyClicks(box.Text1, "other");
            QTest::mouseClick(box.cmbcontrol[2], Qt::LeftButton);
            // Checked inside the lambda, as the box would be gone after input() even if "X" had
            // done nothing.
            QVERIFY(!box.isVisible());
        });
        QCOMPARE(shared::inputresult, 0);
        QCOMPARE(shared::inputtext, QStringLiteral("  two words  "));
    }

    void inputMinimiseAndMaximise()
    {
        TestFolder t;
        input([](frminput& box) {
            QVERIFY(!box.cmbcontrol[1]->isEnabled());
            // A click on the disabled button must have no effect; the next one, on button 0,
            // minimises the box without answering it.
            QTest::mouseClick(box.cmbcontrol[1], Qt::LeftButton);
            QVERIFY(!box.isMinimized());
            QTest::mouseClick(box.cmbcontrol[0], Qt::LeftButton);
            QVERIFY(box.isMinimized());
            QVERIFY(box.isVisible());   // still open, still modal
            QCOMPARE(shared::inputresult, 0);
            // A long line has no limit.
            box.Text1->setText(QString(40000, QChar('a')));
            // A QLineEdit holds 32767 characters by default and cuts off the rest, so 40000 only
            // fit if the box has raised that limit.
            QCOMPARE(box.Text1->text().size(), 40000);
        });
    }

    // The boxes' own drag: any button stores the point; only "left alone" moves the box.
    void dragByStrip()
    {
        TestFolder t;
        auto drag = [](FrameWindow& box) {
            QWidget* strip = box.lbltool;
            const QPoint start = box.pos();
            send(strip, QEvent::MouseButtonPress, QPoint(100, 5), Qt::LeftButton, Qt::LeftButton);
            // The point is stored at 15 units to the pixel: 100 * 15 = 1500 across and 5 * 15 = 75
            // down.
            QCOMPARE(frame::dragx, 1500);
            QCOMPARE(frame::dragy, 75);
            send(strip, QEvent::MouseMove, QPoint(110, 8), Qt::NoButton, Qt::LeftButton);
            // The box moves by the distance from the stored point: 110 - 100 = 10 and 8 - 5 = 3.
            // The window system may apply a move late, hence the waiting comparison.
            QTRY_COMPARE(box.pos(), start + QPoint(10, 3));
            // Both buttons, or the right alone: nothing moves.
            send(strip, QEvent::MouseMove, QPoint(130, 8), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
            // Had one of these moves counted, the box would have gone further right, as 130 lies
            // well past the stored 100.
            send(strip, QEvent::MouseMove, QPoint(130, 8), Qt::NoButton, Qt::RightButton);
            send(strip, QEvent::MouseMove, QPoint(130, 8), Qt::NoButton, Qt::NoButton);
            QCOMPARE(box.pos(), start + QPoint(10, 3));
            // A right press stores a new point; a later left-only move drags from it.
            send(strip, QEvent::MouseButtonPress, QPoint(50, 4), Qt::RightButton, Qt::RightButton);
            QCOMPARE(frame::dragx, 750);
            send(strip, QEvent::MouseMove, QPoint(45, 4), Qt::NoButton, Qt::LeftButton);
            // Measured from the new point, 45 - 50 = -5 takes the offset from 10 back to 5; the
            // height is unchanged, so 3 stays.
            QTRY_COMPARE(box.pos(), start + QPoint(5, 3));
        };
        // Both boxes use the same frame::dragx and frame::dragy, so each run starts with a press
        // of its own that overwrites what the last one left.
        alert("x", 0, 0, [&](frmalert& box) { drag(box); });
        input([&](frminput& box) { drag(box); });
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_boxes)
#include "tst_boxes.moc"
