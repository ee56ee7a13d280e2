// The window frame: hover and focus looks, focus-sound conditions, title buttons, the strip, activeform.
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/framewindow.h"
#include "platform/modal.h"
#include "platform/optionpicture.h"
#include "platform/progfolder.h"
#include "platform/soundplayer.h"
#include "platform/vbfunc.h"
#include "support/focususer.h"
#include "support/testenv.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

namespace {


void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// A window with the frame of a module window, counting what its hooks are asked for.
class TestWindow : public FrameWindow {
public:
    explicit TestWindow(const Frame& f = Frame(), QWidget* parent = nullptr) : FrameWindow(parent)
    {
        loadframe(f);
        // Where the focus is as the window opens, as in a module window's typing box (the title buttons
        // never take it).
        work = new QWidget(this);
        work->setFocusPolicy(Qt::StrongFocus);
        work->setGeometry(600, 300, 40, 20);
        for (int i = 0; i < 2; ++i) {
            button[i] = new GraphButton(QStringLiteral("B%1").arg(i), this);
            button[i]->setGeometry(100 + 80 * i, 100, 80, 26);   // neighbours, touching
            addhover(button[i]);
        }
        picture = new OptionPicture(this);
        QPixmap normal(40, 40), hovered(40, 40);
        normal.fill(Qt::red);
        hovered.fill(Qt::green);
        picture->setpictures(normal, hovered);
        picture->move(300, 100);
        addhover(picture);
    }
    int closes = 0;
    QWidget* work = nullptr;
    GraphButton* button[2] = {};
    OptionPicture* picture = nullptr;

protected:
    void closeaction() override { ++closes; }
};

// A 900 x 600 window with the named background picture.
FrameWindow::Frame pictured(const QString& background)
{
    FrameWindow::Frame f;
    f.width = 13500;
    f.height = 9000;
    f.background = background;
    return f;
}

} // namespace

class tst_frame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    // A window put away lets go of its background picture and has it again, drawn, when shown again.
    void hiddenWindowDropsBackground()
    {
        TestFolder t;
        t.copyfromprogram("art");
        TestWindow w(pictured("frmmain-background"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage shown = w.grab().toImage();
        QVERIFY(!w.background.isNull());
        w.hide();
        QVERIFY(w.background.isNull());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.grab().toImage(), shown);
        QCOMPARE(w.background.size(), QSize(900, 601));
    }

    // A window reads its picture when it first paints, so the window that opens it and then hides has let
    // go of its own picture by then: only one picture is held at a time.
    void openedWindowReadsItsPictureAfterTheOpenerHides()
    {
        TestFolder t;
        t.copyfromprogram("art");
        TestWindow opener(pictured("frmmain-background"));
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        opener.grab();
        QVERIFY(!opener.background.isNull());
        TestWindow opened(pictured("frmtype-background"));
        opened.show();
        opener.hide();
        QVERIFY(opener.background.isNull());
        QVERIFY(opened.background.isNull());
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        opened.grab();
        QVERIFY(!opened.background.isNull());
    }

    // The font names the program stores stand for installed fonts of the same kind.
    void fontSubstitutes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("installed");
        QTest::newRow("Book Antiqua") << "Book Antiqua" << "P052";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    }
    void fontSubstitutes()
    {
        QFETCH(QString, name);
        QFETCH(QString, installed);
        const QString family = QFontInfo(QFont(name, 12)).family();   // may carry the foundry: "P052 [UKWN]"
        QVERIFY2(family.startsWith(installed), qPrintable(family));
    }

    // The look's state machine, with the edge cases of the pointer and the focus.
    void hoverLook_data()
    {
        QTest::addColumn<QString>("events");   // e enter, m move inside, l leave, f focus in (sound), F focus in (silent), o focus out
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<int>("sounds");
        QTest::newRow("entry sounds once") << "emmm" << true << 1;
        QTest::newRow("leave is normal") << "eml" << false << 1;
        QTest::newRow("each entry sounds") << "emlemle" << true << 3;
        QTest::newRow("move inside enters") << "m" << true << 1;
        QTest::newRow("focus with sound") << "f" << true << 1;
        QTest::newRow("focus silent") << "F" << true << 0;
        QTest::newRow("focused, crossed and left") << "Feml" << false << 1;
        QTest::newRow("hovered loses focus") << "eFo" << false << 1;
        QTest::newRow("stays normal while inside") << "eFomm" << false << 1;
        QTest::newRow("back after leave and entry") << "eFomle" << true << 2;
    }
    void hoverLook()
    {
        QFETCH(QString, events);
        QFETCH(bool, hovered);
        QFETCH(int, sounds);
        HoverLook look;
        int played = 0;
        for (QChar c : events) {
            switch (c.toLatin1()) {
            case 'e': played += look.enter(); break;
            case 'm': played += look.move(5, 5, 10, 10); break;
            case 'l': look.leave(); break;
            case 'f': played += look.focusin(true); break;
            case 'F': played += look.focusin(false); break;
            case 'o': look.focusout(); break;
            }
        }
        QCOMPARE(look.hovered(), hovered);
        QCOMPARE(played, sounds);
    }

    void edgesCountInside()
    {
        HoverLook look;
        QVERIFY(look.move(10, 10, 10, 10));
        QVERIFY(!look.move(10, 0, 10, 10));   // no second sound on the edge
        QVERIFY(look.hovered());
        look.move(11, 5, 10, 10);
        QVERIFY(!look.hovered());
        look.move(5, -1, 10, 10);
        QVERIFY(!look.hovered());
    }

    // Real pointer moves over the widgets: once per entry, neighbours hand over, colours follow.
    void pointerOverButtons()
    {
        TestFolder t;
        focususer("1");
        soundplayer::ScopedRecorder rec;
        TestWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        GraphButton* a = w.button[0];
        GraphButton* b = w.button[1];
        QTest::mouseMove(&w, QPoint(20, 200));
        QTest::mouseMove(a, QPoint(10, 10));
        QTest::mouseMove(a, QPoint(20, 12));
        QTest::mouseMove(a, QPoint(30, 14));
        QCOMPARE(rec.played.size(), 1);
        QCOMPARE(rec.played.at(0), t.path("sound/ting.wav"));
        QCOMPARE(a->colour(), vbcolor(colours::hovered));
        // Straight onto the neighbour: the first turns normal, the second hovered, one more sound.
        QTest::mouseMove(b, QPoint(2, 10));
        QCOMPARE(a->colour(), vbcolor(colours::window));
        QCOMPARE(b->colour(), vbcolor(colours::hovered));
        QCOMPARE(rec.played.size(), 2);
        // Off both.
        QTest::mouseMove(&w, QPoint(20, 200));
        QCOMPARE(b->colour(), vbcolor(colours::window));
        // The option picture swaps its pictures the same way.
        QTest::mouseMove(w.picture, QPoint(5, 5));
        QVERIFY(w.picture->picture().cacheKey() == w.picture->imgopt.cacheKey());
        QTest::mouseMove(&w, QPoint(20, 200));
        QVERIFY(w.picture->picture().cacheKey() == w.picture->imgopt1.cacheKey());
        QCOMPARE(rec.played.size(), 3);
    }

    // While a button holds the pointer (pressed), a move on its right or bottom edge is still inside.
    void grabbedEdgeInside()
    {
        TestFolder t;
        focususer("0");
        TestWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        GraphButton* a = w.button[0];
        send(a, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
        QVERIFY(a->look.hovered());
        send(a, QEvent::MouseMove, QPoint(a->width(), a->height()), Qt::NoButton, Qt::LeftButton);
        QVERIFY(a->look.hovered());
        send(a, QEvent::MouseMove, QPoint(a->width() + 1, 5), Qt::NoButton, Qt::LeftButton);
        QVERIFY(!a->look.hovered());
    }

    void focusLooks()
    {
        TestFolder t;
        focususer("1");
        soundplayer::ScopedRecorder rec;
        TestWindow w;
        w.button[1]->focussound = false;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.button[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.button[0]->colour(), vbcolor(colours::hovered));
        QCOMPARE(rec.played.size(), 1);
        w.button[1]->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.button[0]->colour(), vbcolor(colours::window));
        QCOMPARE(w.button[1]->colour(), vbcolor(colours::hovered));
        QCOMPARE(rec.played.size(), 1);   // this one takes the focus silently
        // A hovered button that loses the focus turns normal and stays so while the pointer moves inside.
        QTest::mouseMove(w.button[1], QPoint(5, 5));
        w.button[0]->setFocus(Qt::TabFocusReason);
        QTest::mouseMove(w.button[1], QPoint(8, 8));
        QCOMPARE(w.button[1]->colour(), vbcolor(colours::window));
    }

    // A picture looks highlighted only while the pointer is over it or it holds its window's focus: one
    // that opened another window, and whose window moved the focus on while that one was in front (as a
    // module window puts it in its typing box), is normal when its window is active again.
    void focusLookAfterAnotherWindow()
    {
        TestFolder t;
        TestWindow w;
        QWidget other;
        showactive(&w, w.picture);
        other.show();
        auto front = [](QWidget* window) {
            window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        };
        for (const bool movedon : {true, false}) {
            w.picture->setFocus();
            QVERIFY(w.picture->look.hovered());
            QVERIFY(front(&other));
            QVERIFY(w.picture->look.hovered());   // the other window in front: it keeps its look
            if (movedon)
                w.button[0]->setFocus();
            QVERIFY(front(&w));
            QCOMPARE(w.focusWidget(), movedon ? static_cast<QWidget*>(w.button[0]) : w.picture);
            QCOMPARE(w.picture->look.hovered(), !movedon);
            QCOMPARE(w.button[0]->colour(), vbcolor(movedon ? colours::hovered : colours::window));
        }
    }

    // The focus sound per window kind: text "1", number 1, always; errors ignored or in the error box.
    void focusSoundConditions_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("trap");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<bool>("errorbox");
        const int text = int(FrameWindow::FocusSound::FlagText), number = int(FrameWindow::FocusSound::FlagNumber);
        const int always = int(FrameWindow::FocusSound::Always);
        const int ignore = int(Trap::Ignore), box = int(Trap::ErrorBox);
        QTest::newRow("text 1") << text << ignore << "1" << "0" << true << false;
        QTest::newRow("text 0") << text << ignore << "0" << "0" << false << false;
        QTest::newRow("text 1.0") << text << ignore << "1.0" << "0" << false << false;
        QTest::newRow("text x") << text << ignore << "x" << "0" << false << false;
        QTest::newRow("text no record") << text << ignore << "1" << "7" << false << false;
        QTest::newRow("number 1") << number << ignore << "1" << "0" << true << false;
        QTest::newRow("number 1.0") << number << ignore << "1.0" << "0" << true << false;
        QTest::newRow("number 0") << number << ignore << "0" << "0" << false << false;
        QTest::newRow("number x ignored") << number << ignore << "x" << "0" << false << false;
        QTest::newRow("number no record ignored") << number << ignore << "1" << "7" << false << false;
        QTest::newRow("number x error box") << number << box << "x" << "0" << false << true;
        QTest::newRow("number no record error box") << number << box << "1" << "7" << false << true;
        QTest::newRow("always") << always << ignore << "0" << "7" << true << false;
    }
    void focusSoundConditions()
    {
        QFETCH(int, rule);
        QFETCH(int, trap);
        QFETCH(QString, flag);
        QFETCH(QString, user);
        QFETCH(bool, plays);
        QFETCH(bool, errorbox);
        TestFolder t;
        focususer(flag);
        shared::currentuser = user;
        int boxes = 0;
        seterrorboxhandler([&](const VbError&) { ++boxes; });
        soundplayer::ScopedRecorder rec;
        FrameWindow::Frame f;
        f.focussound = FrameWindow::FocusSound(rule);
        f.focussoundtrap = Trap(trap);
        TestWindow w(f);
        w.playfocussound();
        seterrorboxhandler({});
        QCOMPARE(rec.played.size(), plays ? 1 : 0);
        QCOMPARE(boxes, errorbox ? 1 : 0);
    }

    void loadAndTitleButtons()
    {
        TestFolder t;
        TestWindow w;
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.size(), QSize(900, 600));
        QCOMPARE(shared::activeform.data(), &w);   // set at load, before it is shown
        QVERIFY(!w.cmbcontrol[1]->isEnabled());
        QVERIFY(w.cmbcontrol[0]->isEnabled());
        QCOMPARE(w.cmbcontrol[2]->text(), QStringLiteral("X"));
        showactive(&w, w.work);
        QTest::mouseClick(w.cmbcontrol[2], Qt::LeftButton);
        QCOMPARE(w.closes, 1);
        QTest::mouseClick(w.cmbcontrol[1], Qt::LeftButton);
        QCOMPARE(w.closes, 1);
        QTest::mouseClick(w.cmbcontrol[0], Qt::LeftButton);
        QVERIFY(w.isMinimized());
        // As the system's caption buttons: the keys still go where they went.
        QCOMPARE(w.focusWidget(), w.work);

        FrameWindow::Frame about;
        about.width = 7710;
        about.height = 5625;
        about.minimise = false;
        about.titlemenu = false;
        about.activeform = FrameWindow::ActiveForm::OnActivate;
        TestWindow a(about);
        QCOMPARE(a.size(), QSize(514, 375));
        QVERIFY(!a.cmbcontrol[0]->isEnabled());
        QVERIFY(!a.lbltitlemenu);
        QCOMPARE(shared::activeform.data(), &w);   // the About window takes it on activation only
    }

    // Every framed window opens in the middle of its screen's free area, whoever opened it; a window placed
    // by its code, or moved, keeps its place when shown again.
    void openedCentredOnTheScreen()
    {
        TestFolder t;
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const auto centred = [&](const QWidget& w) {
            // Never left of the free area or above it (this screen may be narrower than the window).
            return QPoint(free.left() + qMax(0, (free.width() - w.width()) / 2),
                          free.top() + qMax(0, (free.height() - w.height()) / 2));
        };
        TestWindow module;
        module.show();
        QCOMPARE(module.frameGeometry().topLeft(), centred(module));

        FrameWindow::Frame box = FrameWindow::boxframe(6750, 4440, QString());
        QWidget opener;
        opener.setGeometry(free.left() + 5, free.top() + 7, 320, 200);
        opener.show();
        TestWindow over(box, &opener);
        over.show();
        QCOMPARE(over.pos(), centred(over));
        QVERIFY(over.pos() != opener.geometry().center() - over.rect().center());

        over.hide();
        over.move(free.topLeft() + QPoint(30, 40));
        over.show();
        QCOMPARE(over.pos(), free.topLeft() + QPoint(30, 40));
    }

    // A window larger than the free area is centred across it where it fits, but never above its top nor
    // left of its left edge: the title strip, its icon and the start of the window stay on the screen.
    void placeOnASmallScreen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("fits") << QRect(0, 0, 1280, 1024) << QSize(900, 600) << QPoint(190, 212);
        QTest::newRow("fits below a panel") << QRect(0, 30, 1024, 738) << QSize(900, 600) << QPoint(62, 99);
        QTest::newRow("as tall as the area") << QRect(0, 30, 1024, 600) << QSize(900, 600) << QPoint(62, 30);
        QTest::newRow("taller") << QRect(0, 0, 1024, 560) << QSize(900, 600) << QPoint(62, 0);
        QTest::newRow("taller and wider, below a panel") << QRect(0, 24, 800, 456) << QSize(900, 600) << QPoint(0, 24);
        QTest::newRow("scaled twice on 1280 x 1024") << QRect(0, 0, 640, 512) << QSize(900, 600) << QPoint(0, 0);
        QTest::newRow("wider, right of a side panel") << QRect(48, 0, 852, 1000) << QSize(900, 600) << QPoint(48, 200);
        QTest::newRow("second screen") << QRect(1280, 0, 1024, 500) << QSize(900, 600) << QPoint(1342, 0);
        QTest::newRow("second screen, wider") << QRect(1280, 0, 800, 600) << QSize(900, 600) << QPoint(1280, 0);
    }
    void placeOnASmallScreen()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, place);
        QCOMPARE(FrameWindow::centredon(area, size), place);
    }

    // A window placed over another (a message box over the window in use) is moved in to stay on the screen.
    void keptInTheFreeArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("want");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("inside") << QRect(0, 30, 1280, 994) << QRect(100, 100, 500, 300) << QPoint(100, 100);
        QTest::newRow("past the right and bottom") << QRect(0, 30, 1280, 994) << QRect(1000, 900, 500, 300) << QPoint(780, 724);
        QTest::newRow("above and left") << QRect(0, 30, 1280, 994) << QRect(-50, 0, 500, 300) << QPoint(0, 30);
        QTest::newRow("over a window larger than the screen") << QRect(0, 0, 640, 512) << QRect(200, 150, 500, 300) << QPoint(140, 150);
        QTest::newRow("larger than the area") << QRect(0, 0, 640, 512) << QRect(-130, -44, 900, 600) << QPoint(0, 0);
    }
    void keptInTheFreeArea()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, want);
        QFETCH(QPoint, place);
        QCOMPARE(FrameWindow::keptin(area, want), place);
    }

    void activeformFollowsActivation()
    {
        TestFolder t;
        TestWindow first, second;
        FrameWindow::Frame never;
        never.activeform = FrameWindow::ActiveForm::Never;
        TestWindow box(never);
        first.show();
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        first.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        QCOMPARE(shared::activeform.data(), &first);
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        QCOMPARE(shared::activeform.data(), &second);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(shared::activeform.data(), &second);
        // The message box leaves it alone too.
        modal::ScopedResponder r([](QDialog& d) {
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
        });
        showalert("Note", 1, 0);
        QCOMPARE(shared::activeform.data(), &second);
    }

    void stripAndTitleMenu()
    {
        TestFolder t;
        int menus = 0;
        FrameWindow* menuFor = nullptr;
        frame::TitleMenuHook previous = frame::settitlemenuhook([&](FrameWindow& w) {
            ++menus;
            menuFor = &w;
        });
        TestWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint at(40, 8);
        // The right press does nothing; its release pops the menu.
        send(w.lbltool, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        QCOMPARE(menus, 0);
        send(w.lbltool, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QCOMPARE(menus, 1);
        QCOMPARE(menuFor, &w);
        QTest::mouseClick(w.lbltitlemenu, Qt::LeftButton);
        QCOMPARE(menus, 2);
        // A left press with Ctrl held drags; offscreen the system refuses, so the window moves itself.
        const QPoint before = w.pos();
        send(w.lbltool, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        send(w.lbltool, QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        QTRY_COMPARE(w.pos(), before + QPoint(30, 20));
        send(w.lbltool, QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(menus, 2);

        // Without the icon label: the progress window still has the menu on the strip, the About window none.
        for (bool stripmenu : {true, false}) {
            FrameWindow::Frame f;
            f.titlemenu = false;
            f.stripmenu = stripmenu;
            TestWindow other(f);
            QVERIFY(!other.lbltitlemenu);
            send(other.lbltool, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        }
        QCOMPARE(menus, 3);
        frame::settitlemenuhook(previous);
    }
};

QTEST_MAIN(tst_frame)
#include "tst_frame.moc"
