// The shared popup menus: their captions, their colour, and each item reaching the window that popped the
// menu by the name of its member; real windows pop them from the frame, the main window and the lesson box.
#include "../modules/practicefixture.h"

#include "app/windows.h"
#include "core/clshelp.h"
#include "core/frmabout.h"
#include "core/frmdummy.h"
#include "core/maker.h"
#include "core/frmmain.h"
#include "modules/moduleframe.h"
#include "platform/appsetup.h"
#include "platform/printdialog.h"
#include "support/urlrecorder.h"

#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Picks items from the popped menus by caption ("Module/Typing Games"), recording which menus popped.
struct Picker {
    // Titles of the popped menus in order, noted even when nothing is picked from them.
    QStringList popped;
    // A queue: each popped menu takes one path from the front. With the queue empty the chooser
    // returns null, which stands for a menu closed without a choice.
    QStringList picks;
    // The chooser in force before this one, put back by the destructor so that later tests do not
    // call into a dead Picker.
    frmdummy::Chooser previous;
    std::function<void()> during;   // runs while the menu is "open"
    Picker()
    {
        // The lambda keeps a pointer to this Picker, so the object has to stay in place for as
        // long as it is installed.
        previous = frmdummy::setchooser([this](QMenu& menu) -> QAction* {
            popped << menu.title();
            if (during)
                during();
            // A path that matches no item also gives null, so a wrong caption looks like a
            // cancelled menu and shows up in the test as a missing call.
            QAction* a = picks.isEmpty() ? nullptr : find(menu, picks.takeFirst());
            if (a && a->isCheckable())
                a->toggle();   // as a chosen menu item does
            return a;
        });
    }
    ~Picker() { frmdummy::setchooser(previous); }
    // Walks one menu level per call. "Module/Typing Games" splits into "Module" and "Typing
    // Games"; the first is looked up here and the rest in its submenu. A caption that itself has a
    // slash could not be reached.
    static QAction* find(QMenu& menu, const QString& path)
    {
        const QString head = path.section('/', 0, 0), rest = path.section('/', 1);
        for (QAction* a : menu.actions()) {
            // Only the part before the tab counts, so "Typing Games" finds the item whose full
            // text is "Typing Games" followed by a tab and "Ctrl+G". Blanks within or after a
            // caption do count.
            if (a->text().section('\t', 0, 0) != head)
                continue;
            if (rest.isEmpty())
                return a;
            // The first item with a matching caption decides. If it has no submenu the search ends
            // with null instead of trying later items of the same name.
            return a->menu() ? find(*a->menu(), rest) : nullptr;
        }
        return nullptr;
    }
};

// The captions of a menu in order, "-" for a separator, a submenu's items after its caption as "> item".
QStringList captions(const QMenu& menu, const QString& indent = QString())
{
    QStringList l;
    for (const QAction* a : menu.actions()) {
        // The indent is put before separators too, and grows by "> " for each level, so nesting
        // can be read from the flat list.
        l << indent + (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (a->menu())
            l += captions(*a->menu(), indent + "> ");
    }
    return l;
}

// A window with every member the menus call, recording the calls.
class FakeWindow : public QWidget {
    Q_OBJECT
public:
    // The lesson box carries its member name as its object name, so a lookup of children by name
    // finds it as it would in a real window.
    FakeWindow()
    {
        rtlesson = new richtextbox(this);
        rtlesson->setObjectName("rtlesson");
    }
    // Calls in order, written as the member name and its argument, which lets a test compare name,
    // argument and number of calls in one step.
    QStringList calls;
    richtextbox* rtlesson;
    // Q_INVOKABLE puts these members into the meta-object, which is what makes them callable by
    // name with no common base class but QWidget.
    Q_INVOKABLE void cmbnav_Click(int Index) { calls << QStringLiteral("cmbnav_Click(%1)").arg(Index); }
    Q_INVOKABLE void picopt_Click(int Index) { calls << QStringLiteral("picopt_Click(%1)").arg(Index); }
    Q_INVOKABLE void inputs() { calls << "inputs()"; }
    Q_INVOKABLE void openfiles() { calls << "openfiles()"; }
    Q_INVOKABLE void graphstyle(int s) { calls << QStringLiteral("graphstyle(%1)").arg(s); }
    Q_INVOKABLE void graphbackcolor() { calls << "graphbackcolor()"; }
    Q_INVOKABLE void graphinnercolor() { calls << "graphinnercolor()"; }
    Q_INVOKABLE void graphlinecolor() { calls << "graphlinecolor()"; }
    Q_INVOKABLE void graphborderstyle(int s) { calls << QStringLiteral("graphborderstyle(%1)").arg(s); }
    Q_INVOKABLE void graphshade()
    {
        // Turns the mark itself and records the state after the turn. Picker has toggled the item
        // already, so "graphshade(1)" from an unchecked start is possible only if the menu code
        // puts the mark back before it calls this member: off, on by the pick, off again, then on
        // here.
        auto* shadow = frmdummy::instance().mnucShadow;
        shadow->setChecked(!shadow->isChecked());
        calls << QStringLiteral("graphshade(%1)").arg(shadow->isChecked());
    }
};

// The games window numbers its option pictures its own way.
class FakeGames : public FakeWindow {
    Q_OBJECT
    Q_CLASSINFO("optionspicopt", "3")
    Q_CLASSINFO("progresspicopt", "0")
};

// A member that fails.
class FailingWindow : public QWidget {
    Q_OBJECT
public:
    // The member exists and can be called, so the error comes from inside it and must pass through
    // the call by name to reach the error box.
    Q_INVOKABLE void cmbnav_Click(int) { vberr::raise(vberr::DivisionByZero); }
};

// A basic-lessons window: the set box, its page "rt", and page turning recorded.
class FakeBasic : public moduleframe {
public:
    FakeBasic() : moduleframe(QStringLiteral("frmtype"), 4)
    {
        rt = new richtextbox(this);
        // Named like the member, as with rtlesson in FakeWindow, but "rt" here.
        rt->setObjectName("rt");
        // Filled before the connection below is made: the first item put into an empty combo box
        // changes its current index, and that signal would otherwise be handled too early.
        comname->addItems({"Qwerty", "Dvorak"});
        connect(comname, &QComboBox::currentIndexChanged, this, [this](int i) {
            // Stands for the question a user gets on choosing another set by hand. It is recorded
            // only if the new index differs from the stored course, so code that changes sets
            // quietly has to store the course first and move the combo box second.
            if (QString::number(i) != shared::current(shared::usercourse))
                calls << "keyboard question";
        });
    }
    richtextbox* rt;
    QStringList calls;
    void cmbnav_Click(int Index) override { calls << QStringLiteral("cmbnav_Click(%1)").arg(Index); }

protected:
    // These overrides do nothing, so what the tests see on this window comes from the menu code
    // and the frame.
    void Form_Load() override {}
    void loadlayout() override {}
    void replacelesson(const QString&) override {}
};

// Pops one of the menus that act on a window ("page", "basic", "insert", "chart") for `w`.
void popup(const QString& menu, QWidget& w)
{
    // Goes through the public popup functions, so the menu learns its window the same way as in
    // the program. A name other than the first three falls through to the chart menu.
    frmdummy& d = frmdummy::instance();
    if (menu == "page")
        d.popuppagemenu(w);
    else if (menu == "basic")
        d.popupbasicoptionsmenu(w);
    else if (menu == "insert")
        d.popupinsertmenu(w);
    else
        d.popupchartmenu(w);
}

} // namespace

class tst_frmdummy : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. The menus live in the single frmdummy instance, so state
    // such as the "Shadow" mark carries over from test to test and is set anew where it matters.
    void initTestCase()
    {
        appsetup::setup(*qApp);
        installmenus();
    }
    // Runs after each test and data row. The popups leave activeform on a window that belongs to
    // the test, so it is cleared before the next one begins.
    void cleanup() { shared::activeform = nullptr; }

    void captionsAndOrder_data()
    {
        // The column holds the menu's title, which need not be the short name that popup takes:
        // "page" there is the menu titled "basictxt" here.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Title") << "Title"
                               << QStringList{"On Web...", "About...", "-    Minimize ", "-", "X    Close"};
        // Tabs separate a caption from its key label, while the page and basic menus write the key
        // in brackets after padding blanks. The comparison is exact, so the blanks are part of
        // what is tested.
        QTest::newRow("Main") << "Main"
                              << QStringList{"Module",
                                             "> Typing Lessons\tCtrl+L",
                                             "> Typing Practice\tCtrl+P",
                                             "> Typing Tests\tCtrl+T",
                                             "> Typing Games\tCtrl+G",
                                             "> Kids Typing\tCtrl+K",
                                             "> Numeric Typing\tCtrl+N",
                                             "-",
                                             "Options\tF2",
                                             "Help\tF1"};
        QTest::newRow("page") << "basictxt"
                              << QStringList{"Next               (Page Down)", "Previous         (Page Up)", "-",
                                             "Lessons          (F4)   ", "> Qwerty Lessons", "> Dvorak Lessons",
                                             "Print"};
        QTest::newRow("Basic Options") << "Basic Options"
                                       << QStringList{"Options          (F2)", "Progress        (F3)", "-",
                                                      "Help               (F1)", "-", "Close             (F12)"};
        QTest::newRow("Insert") << "Insert"
                                << QStringList{"Next", "Previous", "-", "Insert Text", "Open Text File", "-",
                                               "Copy", "Paste", "-", "Print"};
        QTest::newRow("chart") << "chart"
                               << QStringList{"Graph Type", "> 2d Area", "> 2d Bar", "> 2d Line", "> 2d XY",
                                              "> 3d Area", "> 3d Bar", "> 3d Line", "Back Ground", "> Back Color",
                                              "> Inner Color", "Line Color", "Border Style", "> None",
                                              "> Single Line", "> Double Line", "> Thick Inner", "> Thick Outer",
                                              "Shadow"};
    }
    void captionsAndOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        frmdummy& d = frmdummy::instance();
        QCOMPARE(d.windowTitle(), QStringLiteral("form for menus"));
        QMenu* m = nullptr;
        // Looks the menu up by title among the six top-level menus. No match leaves m null, which
        // the check after the loop reports before it is used.
        for (QMenu* top : {d.mnutitlebar, d.mnumain, d.mnubasictxt, d.mnubasicoptions, d.mnuinsert, d.mnuchart})
            if (top->title() == menu)
                m = top;
        QVERIFY(m);
        QCOMPARE(captions(*m), items);
        // Shortcut keys are labels: no item acts on a key of its own.
        for (QAction* a : m->findChildren<QAction*>())
            QVERIFY(a->shortcut().isEmpty());
    }

    void everyPopupOnTheWindowColour()
    {
        frmdummy& d = frmdummy::instance();
        const QColor blue(0x84, 0x84, 0xFF);
        for (QMenu* m : {d.mnutitlebar, d.mnumain, d.mnummodule, d.mnublessons, d.mnuchart, d.mnucborder}) {
            // The menu is never shown here, so it needs a size of its own before grab can draw it
            // into a picture.
            m->adjustSize();
            const QImage img = m->grab().toImage();
            // A point right of the captions, inside the first item.
            const QColor c = img.pixelColor(img.width() - 4, img.height() / 2);
            QCOMPARE(c, blue);
        }
        // The "Shadow" item must be checkable, because the progress window shows the chart's state
        // through its mark.
        QVERIFY(d.mnucShadow->isCheckable());
    }

    // Each item calls its member with its argument on the window that popped the menu.
    void itemsActOnTheActiveWindow_data()
    {
        // The item column is a path for Picker, and call is the one entry expected in the window's
        // list.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("games");
        QTest::addColumn<QString>("call");
        QTest::newRow("page next") << "page" << "Next               (Page Down)" << false << "cmbnav_Click(1)";
        QTest::newRow("page previous") << "page" << "Previous         (Page Up)" << false << "cmbnav_Click(0)";
        QTest::newRow("options") << "basic" << "Options          (F2)" << false << "picopt_Click(1)";
        QTest::newRow("progress") << "basic" << "Progress        (F3)" << false << "picopt_Click(2)";
        // The same two captions as in the rows above, but FakeGames gives its own numbers as class
        // info: options become 3 instead of 1, and progress 0 instead of 2.
        QTest::newRow("games options") << "basic" << "Options          (F2)" << true << "picopt_Click(3)";
        QTest::newRow("games progress") << "basic" << "Progress        (F3)" << true << "picopt_Click(0)";
        QTest::newRow("insert next") << "insert" << "Next" << false << "cmbnav_Click(1)";
        QTest::newRow("insert previous") << "insert" << "Previous" << false << "cmbnav_Click(0)";
        QTest::newRow("insert text") << "insert" << "Insert Text" << false << "inputs()";
        QTest::newRow("text file") << "insert" << "Open Text File" << false << "openfiles()";
        // The argument is the item's place in the submenu counted from 0: 2d Area, 2d Bar, 2d Line
        // and 2d XY are 0 to 3, 3d Area is 4 and 3d Bar 5.
        QTest::newRow("graph type") << "chart" << "Graph Type/3d Bar" << false << "graphstyle(5)";
        QTest::newRow("back colour") << "chart" << "Back Ground/Back Color" << false << "graphbackcolor()";
        QTest::newRow("inner colour") << "chart" << "Back Ground/Inner Color" << false << "graphinnercolor()";
        QTest::newRow("line colour") << "chart" << "Line Color" << false << "graphlinecolor()";
        // Counted from 0 as well: None, Single Line, Double Line and Thick Inner are 0 to 3, so
        // Thick Outer is 4.
        QTest::newRow("border") << "chart" << "Border Style/Thick Outer" << false << "graphborderstyle(4)";
        QTest::newRow("shadow on") << "chart" << "Shadow" << false << "graphshade(1)";
    }
    void itemsActOnTheActiveWindow()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(bool, games);
        QFETCH(QString, call);
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        std::unique_ptr<FakeWindow> w(games ? new FakeGames : new FakeWindow);
        QWidget other;
        // Another window is active at first, so the call can arrive at the right one only if the
        // popup makes its own window the active one. The comparison of activeform below checks
        // just that.
        shared::activeform = &other;
        Picker p;
        p.picks << item;
        // The mark may be left over from another test. The row that expects "graphshade(1)" needs
        // it off at the start.
        frmdummy::instance().mnucShadow->setChecked(false);
        popup(menu, *w);
        // The handler refers to a local list and a failed comparison returns at once, so it is
        // removed before the first check.
        seterrorboxhandler({});
        // Compared as a whole list, so a second call or a call of some other member fails too.
        QCOMPARE(w->calls, QStringList{call});
        QCOMPARE(shared::activeform.data(), static_cast<QWidget*>(w.get()));
        QVERIFY(errors.isEmpty());
    }

    // The check mark of "Shadow" follows the chart through graphshade, not the menu's own toggling.
    void shadowMarkTurnsWithTheChart()
    {
        FakeWindow w;
        frmdummy& d = frmdummy::instance();
        Picker p;
        d.mnucShadow->setChecked(true);   // the progress window sets it before its popup
        // Traced: the mark is on, the pick turns it off, the menu code turns it on again, and
        // graphshade turns it off and records 0. The second round runs the same way from off and
        // records 1.
        p.picks << "Shadow";
        d.popupchartmenu(w);
        QVERIFY(!d.mnucShadow->isChecked());
        p.picks << "Shadow";
        d.popupchartmenu(w);
        QVERIFY(d.mnucShadow->isChecked());
        QCOMPARE(w.calls, (QStringList{"graphshade(0)", "graphshade(1)"}));
        // Closing the menu without a choice runs nothing.
        d.popupchartmenu(w);
        // The pick queue is empty at the third popup, so the chooser returns null. Neither the
        // calls nor the mark may change.
        QCOMPARE(w.calls.size(), 2);
        QVERIFY(d.mnucShadow->isChecked());
    }

    // A window without the member, or with one that fails: the error box, or silence where the item ends
    // silently; never a crash.
    void missingOrFailingMembers_data()
    {
        // True takes the window whose member raises an error, false a plain QWidget that has none
        // of the members.
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("error");
        const QString unsupported = "Object doesn't support this property or method";
        QTest::newRow("options") << false << "basic" << "Options          (F2)" << unsupported;
        QTest::newRow("next") << false << "insert" << "Next" << unsupported;
        QTest::newRow("insert text") << false << "insert" << "Insert Text" << unsupported;
        QTest::newRow("copy") << false << "insert" << "Copy" << unsupported;
        // An empty text means that no error box may appear. The two "Print" items and the lesson
        // sets end silently on a window without the needed box, unlike "Copy", which reports it.
        QTest::newRow("print") << false << "insert" << "Print" << "";
        QTest::newRow("page print") << false << "page" << "Print" << "";
        QTest::newRow("lesson set") << false << "page" << "Lessons          (F4)   /Dvorak Lessons" << "";
        QTest::newRow("chart") << false << "chart" << "Shadow" << unsupported;
        // The text is that of the error raised inside the member, so a failing call is not
        // reported as a missing member.
        QTest::newRow("failing member") << true << "insert" << "Next" << "Division by zero";
    }
    void missingOrFailingMembers()
    {
        QFETCH(bool, failing);
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, error);
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        std::unique_ptr<QWidget> w(failing ? new FailingWindow : new QWidget);
        Picker p;
        p.picks << item;
        popup(menu, *w);
        seterrorboxhandler({});
        // One list comparison covers both cases: silence is an empty list, and an error must be
        // reported exactly once.
        QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error});
    }

    // The lesson-set items restart the chosen set at its first page without the keyboard question.
    void lessonSetStartsAtTheFirstPage()
    {
        // The start, course 0 and lesson 7, differs from the expected end, course 1 and lesson 1,
        // in both fields, so neither check can pass by the store being left alone.
        PracticeFixture f({{shared::f_usercourse, "0"}, {shared::f_userlesson, "7"}});
        f.drill("basic1", {"dvorak one", "dvorak two"});
        FakeBasic basic;
        Picker p;
        p.picks << "Lessons          (F4)   /Dvorak Lessons";
        frmdummy::instance().popuppagemenu(basic);
        QCOMPARE(shared::current(shared::usercourse), QStringLiteral("1"));
        QCOMPARE(shared::current(shared::userlesson), QStringLiteral("1"));
        QCOMPARE(basic.comname->currentIndex(), 1);
        // The lines of the new set are loaded as well. value(0) gives an empty string for an empty
        // list, so a failed load ends in a plain mismatch.
        QCOMPARE(shared::basiclines.value(0), QStringLiteral("dvorak one"));
        // One call with argument 0 and no "keyboard question" in the list: the course was stored
        // before the combo box moved to index 1, so the comparison in FakeBasic found them equal.
        QCOMPARE(basic.calls, QStringList{"cmbnav_Click(0)"});
        // The set already shown restarts too.
        p.picks << "Lessons          (F4)   /Dvorak Lessons";
        // The combo box is at index 1 already and sends no signal, so the restart has to come from
        // the menu item itself.
        frmdummy::instance().popuppagemenu(basic);
        QCOMPARE(basic.calls, (QStringList{"cmbnav_Click(0)", "cmbnav_Click(0)"}));
        QVERIFY(f.alerts.isEmpty());
        QVERIFY(f.errors.isEmpty());
    }

    // Print: "Cancel" prints nothing and says nothing; a chosen printer gets the page or the selection.
    void printPrintsOrCancelsSilently()
    {
        QStringList errors;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        bool answer = false;
        int asked = 0;
        // Takes the place of the print dialog and returns what the user would have answered. The
        // variable answer is captured by reference, so changing it below changes the next reply.
        const printer::Chooser previous = printer::setchooser([&](QPrinter& pr) {
            ++asked;
            // The output is directed to the file even when the reply is "Cancel", so a missing
            // file afterwards shows that nothing was printed and not that it went elsewhere.
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(pdf);
            return answer;
        });
        FakeWindow w;
        w.rtlesson->setText("a lesson to print");
        Picker p;
        p.picks << "Print";
        frmdummy::instance().popupinsertmenu(w);
        QCOMPARE(asked, 1);
        // Checked before the second round, which makes the same file.
        QVERIFY(!QFile::exists(pdf));
        answer = true;
        p.picks << "Print";
        frmdummy::instance().popupinsertmenu(w);
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The chooser and the error handler refer to locals of this test, so both are taken away
        // before it returns.
        printer::setchooser(previous);
        seterrorboxhandler({});
        QVERIFY(errors.isEmpty());
    }

    // ---- real windows

    void insertMenuCopiesAndPastesOnTheLessonBox()
    {
        PracticeFixture f;
        f.drill("qwerty", {"abc def", "next"});
        auto* w = f.open();
        Picker p;
        // A right press on the lesson box pops the Insert menu.
        w->rtlesson->setSelStart(4);
        // Start 4 and length 3 select "def" in "abc def". The right press that pops the menu must
        // leave this selection alone, or "Copy" would not take it.
        w->rtlesson->setSelLength(3);
        p.picks << "Copy";
        // Sent to the viewport, the inner widget of a text box that receives its mouse events.
        QTest::mouseClick(w->rtlesson->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(p.popped, QStringList{"Insert"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("def"));
        // Paste with no text on the clipboard deletes the selection; the compared lesson stays.
        auto* data = new QMimeData;
        // A clipboard that is not empty but offers no text, which is a different case from an
        // empty one.
        data->setData("application/x-picture", "xx");
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        w->rtlesson->setSelStart(0);
        // Selects "abc " with its blank, which leaves "def" once it is deleted.
        w->rtlesson->setSelLength(4);
        p.picks << "Paste";
        frmdummy::instance().popupinsertmenu(*w);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("def"));
        // lessontext is the copy the typing is compared with, so editing the box must not reach
        // it.
        QCOMPARE(w->lessontext, QStringLiteral("abc def"));
        // Paste of text replaces the selection.
        QGuiApplication::clipboard()->setText("xyz ");
        w->rtlesson->setSelStart(0);
        // With a length of 0 nothing is replaced: "xyz " goes in at position 0 before the "def"
        // left by the step above.
        w->rtlesson->setSelLength(0);
        p.picks << "Paste";
        frmdummy::instance().popupinsertmenu(*w);
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("xyz def"));
        // "Next" reaches the practice window's own lesson step.
        p.picks << "Next";
        frmdummy::instance().popupinsertmenu(*w);
        // The fixture's second line, so the item moved the real lesson on by one.
        QCOMPARE(w->rtlesson->Text(), QStringLiteral("next"));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    void titleMenuOfAModuleWindow()
    {
        PracticeFixture f;
        f.drill("qwerty", {"abc"});
        f.t.copyfromprogram(QStringLiteral("basic"));   // the About page
        f.t.copyfromprogram(QStringLiteral("basicpics"));
        auto* w = f.open();
        QWidget mainwindow;
        // The close further down needs a main window to return to. This one is never shown by the
        // test, so it can become visible only through that close.
        shared::mainform = &mainwindow;
        UrlRecorder urls;
        int abouts = 0;
        modal::ScopedResponder about([&](QDialog& d) {
            // The About window would otherwise wait for a user. Pressing its "OK" from here lets
            // exec return, and the counter proves that it opened.
            if (auto* a = qobject_cast<frmabout*>(&d)) {
                ++abouts;
                a->cmbok_Click();
            }
        });
        Picker p;
        // A right release on the strip, then a click on the icon label.
        p.picks << "On Web...";
        QTest::mouseRelease(w->lbltool, Qt::RightButton, {}, QPoint(20, 5));
        p.picks << "About...";
        QTest::mouseClick(w->lbltitlemenu, Qt::LeftButton, {}, QPoint(3, 3));
        // Both ways in, the strip and the icon label, lead to the same menu, once each.
        QCOMPARE(p.popped, (QStringList{"Title", "Title"}));
        QCOMPARE(urls.urls, QList<QUrl>{maker::weburl()});
        QCOMPARE(abouts, 1);
        // A right press on the window pops the Basic Options menu.
        QTest::mouseClick(w, Qt::RightButton, {}, QPoint(450, 580));
        QCOMPARE(p.popped.last(), QStringLiteral("Basic Options"));
        // "X    Close" unloads the window: it saves and shows the main window again.
        p.picks << "X    Close";
        QTest::mouseRelease(w->lbltool, Qt::RightButton, {}, QPoint(20, 5));
        // Unloading is checked apart from hiding: the window must have gone through its own
        // closing steps and not just be out of sight.
        QVERIFY(w->unloaded());
        QVERIFY(!w->isVisible());
        QVERIFY(mainwindow.isVisible());
        // The test itself saves nothing, so the record in the file shows that closing the window
        // keeps the store on disk.
        QVERIFY(f.t.read("user.bxt").startsWith("Ann,"));
        // Cleared because mainwindow is a local that is gone when this test returns.
        shared::mainform = nullptr;
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('|')));
    }

    // Without a chooser the menu pops at the pointer and the item picked there runs.
    void realPopupRunsThePickedItem()
    {
        FakeWindow w;
        w.show();
        // An empty chooser switches to the real menu. The call returns the one in force before,
        // which is put back after the popup.
        const frmdummy::Chooser none = frmdummy::setchooser({});
        // Queued before the popup, because popupinsertmenu does not return until the menu closes.
        // The timer fires inside the menu's own event loop.
        QTimer::singleShot(0, [] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(m);
            // Position 1 is "Previous", which calls cmbnav_Click with 0. Return then picks the
            // active item as a user would.
            m->setActiveAction(m->actions().at(1));
            QTest::keyClick(m, Qt::Key_Return);
        });
        // A guard: if the key did not close the menu, it is closed after three seconds and the
        // test fails on the missing call instead of hanging. With no popup open it does nothing.
        QTimer::singleShot(3000, [] {
            if (QWidget* m = QApplication::activePopupWidget())
                m->close();
        });
        frmdummy::instance().popupinsertmenu(w);
        frmdummy::setchooser(none);
        QCOMPARE(w.calls, QStringList{"cmbnav_Click(0)"});
    }

    void minimizeFromTheTitleMenu()
    {
        FakeWindow w;
        w.show();
        Picker p;
        // The caption ends in a blank, and the search by caption needs it.
        p.picks << "-    Minimize ";
        frmdummy::instance().popuptitlemenu(w);
        QVERIFY(w.windowState() & Qt::WindowMinimized);
    }

    void mainMenuOnTheMainWindow()
    {
        TestFolder t;
        t.copyfromprogram(QStringLiteral("art"));
        // Written before frmmain is built, so that "Ann" is a known user when her name is entered
        // below.
        t.write(QStringLiteral("user.bxt"), "Ann,0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1\r\n");
        QStringList errors, alerts, made;
        seterrorboxhandler([&](const VbError& e) { errors << e.description; });
        // Records the text of an alert and presses its button 0, so the modal box cannot hold up
        // the test.
        modal::ScopedResponder boxes([&](QDialog& d) {
            if (auto* box = qobject_cast<frmalert*>(&d)) {
                alerts << shared::alerttext;
                box->cmb_Click(0);
            }
        });
        QStringList help;
        ScopedHelpBackend helpcalls([&](const QString& target, int, qint32) { help << target; });
        int options = 0;
        // These static hooks replace the options window, the screen width and the making of
        // modules. They refer to locals here, so they are reset at the end.
        frmmain::optionswindow = [&](frmmain&) { ++options; };
        frmmain::screenwidth = [] { return 1280; };
        frmmain::modulefactory = [&](const QString& name) -> QWidget* {
            made << name;
            // No module window is made. The recorded name is enough to tell which one was asked
            // for.
            return nullptr;
        };
        installmenus();
        {
            // An inner block, so the main window is destroyed while the hooks and the error
            // handler it may call are still in place.
            frmmain main;
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            Picker p;
            // Right press on the bare window; on a tile it pops nothing.
            p.picks << "Options";
            QTest::mouseClick(&main, Qt::RightButton, {}, QPoint(5, main.height() - 5));
            QCOMPARE(p.popped, QStringList{"Main"});
            // No user name has been entered yet, so "Options" ends in this alert and the options
            // window is not opened.
            QCOMPARE(alerts, QStringList{"Please Select/Enter user name"});
            QCOMPARE(options, 0);
            main.comname->setEditText("Ann");
            // Three picks for the three popups of the loop, taken from the front one at a time.
            // The counts below show that each reached its own target once.
            p.picks << "Options" << "Help" << "Module/Typing Games";
            for (int i = 0; i < 3; ++i)
                frmdummy::instance().popupmainmenu(main);
            QCOMPARE(options, 1);
            QCOMPARE(help.size(), 1);
            QCOMPARE(made, QStringList{"frmgame"});
            // The Module shortcuts are the window's own keys: Ctrl+G launches once.
            QTest::keyClick(main.windowHandle(), Qt::Key_G, Qt::ControlModifier);
            // One entry from the menu and one from the key. Were the menu item to act on Ctrl+G
            // too, there would be three or an ambiguous shortcut.
            QCOMPARE(made.size(), 2);
            // "X    Close" ends the program without the exit question.
            QSignalSpy unloaded(&main, &frmmain::unloaded);
            p.picks << "X    Close";
            frmdummy::instance().popuptitlemenu(main);
            QCOMPARE(unloaded.count(), 1);
            // Still only the alert about the user name, so closing this way asked nothing.
            QCOMPARE(alerts.size(), 1);
        }
        // Done after the main window is gone and before the locals the hooks refer to.
        frmmain::optionswindow = nullptr;
        frmmain::screenwidth = nullptr;
        frmmain::modulefactory = nullptr;
        seterrorboxhandler({});
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('|')));
    }
};

// Supplies the application object that widgets and menus need. The moc file below holds the
// meta-objects of this class and of the fake windows, without which their members could not be
// called by name.
QTEST_MAIN(tst_frmdummy)
#include "tst_frmdummy.moc"
