/*
 * Holds the popup menus that the program's windows share and runs the item the user picks. Each
 * popup method records its window in shared::activeform, three of them also in a pointer of their
 * own, and then calls pop, which shows the menu, finds the chosen action in actions_ and runs it
 * under the error box. Most items act on the recorded window, either directly or by calling one of
 * its methods by name, so the pointers must be set before the menu opens. The menus are built
 * once, in the constructor, and reused for every popup.
 */
#include "core/frmdummy.h"

#include "core/clslessons.h"
#include "core/frmabout.h"
#include "core/frmmain.h"
#include "core/maker.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/modal.h"
#include "platform/richtextbox.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMetaClassInfo>

namespace {

// The error of a member the window lacks.
[[noreturn]] void notsupported()
{
    vberr::raise(438, QStringLiteral("Object doesn't support this property or method"));
}

// Kept in a function-local static, created at first use. While it is empty, pop opens the real
// menu at the mouse pointer.
frmdummy::Chooser& chooser()
{
    static frmdummy::Chooser c;
    return c;
}

// Gives the items a reference to work on and raises ObjectRequired when no window has been
// recorded. Items call it when they are chosen, not when the menu is built.
QWidget& active()
{
    if (!shared::activeform)
        vberr::raise(vberr::ObjectRequired);
    return *shared::activeform;
}

// A rich-text box of `window` reached by its name ("rtlesson", "rt").
richtextbox& textbox(QObject* window, const char* name)
{
    if (!window)
        vberr::raise(vberr::ObjectRequired);
    // The search covers all descendants and needs both the type and the objectName to match, so
    // renaming the box in a window breaks the item at run time, not at compile time.
    auto* box = window->findChild<richtextbox*>(QLatin1String(name));
    if (!box)
        notsupported();
    return *box;
}

// The number of a window's option picture for the Basic Options menu: its own when it names one.
int picoptnumber(const QObject& window, const char* which, int standard)
{
    const QMetaObject* meta = window.metaObject();
    const int i = meta->indexOfClassInfo(which);
    // A window declaring the class info "optionspicopt" as "3" gets 3 here; one without that entry
    // gets the standard number. A value that is not a number becomes 0.
    return i < 0 ? standard : QString::fromLatin1(meta->classInfo(i).value()).toInt();
}

} // namespace

// Looks the member up in Qt's meta-object data, so only slots, signals and Q_INVOKABLE methods can
// be reached; a plain C++ method ends in notsupported. The direct connection runs the member
// inside this call, so it has finished when callbyname returns.
void callbyname(QObject* target, const char* member)
{
    if (!target)
        vberr::raise(vberr::ObjectRequired);
    if (!QMetaObject::invokeMethod(target, member, Qt::DirectConnection))
        notsupported();
}

void callbyname(QObject* target, const char* member, int argument)
{
    if (!target)
        vberr::raise(vberr::ObjectRequired);
    // The parameter type is part of the lookup: a member of the same name that takes no int is not
    // found.
    if (!QMetaObject::invokeMethod(target, member, Qt::DirectConnection, Q_ARG(int, argument)))
        notsupported();
}

// Built at the first call. The object is a widget, so that call must come after the QApplication
// has been created.
frmdummy& frmdummy::instance()
{
    static frmdummy* menus = new frmdummy;   // lives as long as the program
    return *menus;
}

// Replaces the way pop picks an item and returns the previous one, so that a caller can put it
// back afterwards. Passing an empty chooser restores the real popup.
frmdummy::Chooser frmdummy::setchooser(Chooser c)
{
    Chooser previous = std::move(chooser());
    chooser() = std::move(c);
    return previous;
}

frmdummy::frmdummy()
{
    setWindowTitle(QStringLiteral("form for menus"));
    // The form serves only as the parent of the menus; they are windows of their own and still
    // appear.
    setAttribute(Qt::WA_DontShowOnScreen);
    // Every popup and submenu on the program's background colour.
    const QString colour = vbcolor(0x00FF8484).name();
    setStyleSheet(QStringLiteral("QWidget { background-color: %1; } QMenu { background-color: %1; }").arg(colour));
    buildtitle();
    buildmain();
    buildpage();
    buildbasicoptions();
    buildinsert();
    // pop reads the "Shadow" item whichever menu it opens, so the chart menu has to be built
    // before the first popup.
    buildchart();
}

QAction* frmdummy::item(QMenu* menu, const QString& caption, Action action)
{
    QAction* a = menu->addAction(caption);
    // The action's pointer is the key by which pop finds the function again; an entry added to a
    // menu without this step would do nothing when chosen.
    actions_[a] = std::move(action);
    return a;
}

QMenu* frmdummy::submenu(QMenu* menu, const QString& caption)
{
    // Not entered in actions_, since choosing a submenu only opens it.
    return menu->addMenu(caption);
}

void frmdummy::pop(QMenu* menu)
{
    // A checkable item flips its own mark when chosen; "Shadow" keeps the mark its window set, and
    // `graphshade` turns it over together with the chart.
    const bool shadow = mnucShadow->isChecked();
    QAction* chosen = chooser() ? chooser()(*menu) : menu->exec(QCursor::pos());
    // Set back before the action runs, so that graphshade starts from the unflipped mark.
    // setChecked does not trigger the item.
    mnucShadow->setChecked(shadow);
    // A menu dismissed without a choice gives a null action, which has no entry, so pop returns
    // without doing anything.
    const auto it = actions_.find(chosen);
    if (it == actions_.end())
        return;
    // The items trap nothing themselves; what a called member lets escape ends here.
    const Action action = it->second;
    guard::errorbox(action);
}

// ---------------------------------------------------------------- the menus

void frmdummy::buildtitle()
{
    mnutitlebar = new QMenu(QStringLiteral("Title"), this);
    mnutweb = item(mnutitlebar, QStringLiteral("On Web..."), [] {
        guard::errorbox([] { QDesktopServices::openUrl(maker::weburl()); });
    });
    mnukabout = item(mnutitlebar, QStringLiteral("About..."), [] {
        // The window is read at the moment of choosing, so the About box belongs to the one that
        // opened this menu.
        frmabout about(shared::activeform);
        modal::exec(about);
    });
    mnutminimize = item(mnutitlebar, QStringLiteral("-    Minimize "), [] { active().showMinimized(); });
    mnutitlebar->addSeparator();
    mnutclose = item(mnutitlebar, QStringLiteral("X    Close"), [] { active().close(); });
}

void frmdummy::buildmain()
{
    mnumain = new QMenu(QStringLiteral("Main"), this);
    mnummodule = submenu(mnumain, QStringLiteral("Module"));
    // The row number is what pictype_Click receives, so the order of the rows is part of the
    // behaviour: "Typing Tests" sends 2.
    static const char* const modules[6][2] = {
        {"Typing Lessons", "Ctrl+L"}, {"Typing Practice", "Ctrl+P"}, {"Typing Tests", "Ctrl+T"},
        {"Typing Games", "Ctrl+G"},   {"Kids Typing", "Ctrl+K"},     {"Numeric Typing", "Ctrl+N"}};
    // The shortcut keys are labels only: the main window handles the same keys itself.
    for (int i = 0; i < 6; ++i)
        mnummodule1[i] = item(mnummodule, QStringLiteral("%1\t%2").arg(QLatin1String(modules[i][0]), QLatin1String(modules[i][1])),
                              [this, i] {
                                  if (mainwindow_)
                                      mainwindow_->pictype_Click(i);   // the error box on failure
                              });
    mnumain->addSeparator();
    // The user check, then the options window; an empty user box is told to choose a user.
    mnumoptions = item(mnumain, QStringLiteral("Options\tF2"), [this] {
        if (mainwindow_)
            mainwindow_->picopt_Click(3);
    });
    mnumhelp = item(mnumain, QStringLiteral("Help\tF1"), [] { showhelp(); });
}

void frmdummy::buildpage()
{
    mnubasictxt = new QMenu(QStringLiteral("basictxt"), this);
    // Next and Previous share one method of the window: 1 goes forward, 0 goes back.
    mnubnext = item(mnubasictxt, QStringLiteral("Next               (Page Down)"),
                    [] { callbyname(&active(), "cmbnav_Click", 1); });
    mnubprvious = item(mnubasictxt, QStringLiteral("Previous         (Page Up)"),
                       [] { callbyname(&active(), "cmbnav_Click", 0); });
    mnubasictxt->addSeparator();
    mnublessons = submenu(mnubasictxt, QStringLiteral("Lessons          (F4)   "));
    const QString sets[2] = {QStringLiteral("Qwerty Lessons"), QStringLiteral("Dvorak Lessons")};
    for (int i = 0; i < 2; ++i)
        mnubbasiclessons[i] = item(mnublessons, sets[i], [this, i] {
            // Straight to the first page of the set, without the keyboard question of the set box.
            guard::ignore([this, i] {
                QWidget* basic = basicwindow_;
                if (!basic)
                    vberr::raise(vberr::ObjectRequired);
                // Checked before anything is changed, so a window without the method leaves the
                // user's course and lesson as they were.
                if (basic->metaObject()->indexOfMethod("cmbnav_Click(int)") < 0)
                    notsupported();
                shared::current(shared::usercourse) = QString::number(i);
                // The box is optional. Where it exists, a changed index still emits its signals,
                // so any connected handler runs here, before the lessons are read.
                if (auto* sets = basic->findChild<QComboBox*>(QStringLiteral("comname")))
                    sets->setCurrentIndex(i);
                clslessons().readbasic(i);
                shared::current(shared::userlesson) = QStringLiteral("1");
                // Comes last, after the course, the lessons and the lesson number have been set.
                callbyname(basic, "cmbnav_Click", 0);
            });
        });
    mnubasicprint = item(mnubasictxt, QStringLiteral("Print"), [this] {
        // A failed print is dropped silently here, unlike the errors that pop shows.
        guard::ignore([this] { textbox(basicwindow_, "rt").SelPrint(); });
    });
}

void frmdummy::buildbasicoptions()
{
    mnubasicoptions = new QMenu(QStringLiteral("Basic Options"), this);
    mnuboptions = item(mnubasicoptions, QStringLiteral("Options          (F2)"), [] {
        QWidget& w = active();
        // A window whose pictures are numbered differently overrides the standard 1 through its
        // class info, so this menu needs no knowledge of the window's type.
        callbyname(&w, "picopt_Click", picoptnumber(w, "optionspicopt", 1));
    });
    mnubprogress = item(mnubasicoptions, QStringLiteral("Progress        (F3)"), [] {
        QWidget& w = active();
        callbyname(&w, "picopt_Click", picoptnumber(w, "progresspicopt", 2));
    });
    mnubasicoptions->addSeparator();
    mnubhelp = item(mnubasicoptions, QStringLiteral("Help               (F1)"), [] { showhelp(); });
    mnubasicoptions->addSeparator();
    mnubclose = item(mnubasicoptions, QStringLiteral("Close             (F12)"), [] { active().close(); });
}

void frmdummy::buildinsert()
{
    mnuinsert = new QMenu(QStringLiteral("Insert"), this);
    mnuinext = item(mnuinsert, QStringLiteral("Next"), [] { callbyname(&active(), "cmbnav_Click", 1); });
    mnuiprevious = item(mnuinsert, QStringLiteral("Previous"), [] { callbyname(&active(), "cmbnav_Click", 0); });
    mnuinsert->addSeparator();
    mnuiinsert = item(mnuinsert, QStringLiteral("Insert Text"), [] { callbyname(&active(), "inputs"); });
    mnuitxtfile = item(mnuinsert, QStringLiteral("Open Text File"), [] { callbyname(&active(), "openfiles"); });
    mnuinsert->addSeparator();
    mnuicopy = item(mnuinsert, QStringLiteral("Copy"), [] {
        // The text box is looked up before the clipboard is written, so a window without
        // "rtlesson" leaves the clipboard untouched.
        QGuiApplication::clipboard()->setText(textbox(&active(), "rtlesson").SelText());
    });
    // Only the shown lesson changes: the text the typing is compared with stays as it was.
    mnuipaste = item(mnuinsert, QStringLiteral("Paste"), [] {
        textbox(&active(), "rtlesson").setSelText(QGuiApplication::clipboard()->text());
    });
    mnuinsert->addSeparator();
    mnuinsertprint = item(mnuinsert, QStringLiteral("Print"), [] {
        guard::ignore([] { textbox(&active(), "rtlesson").SelPrint(); });
    });
}

void frmdummy::buildchart()
{
    mnuchart = new QMenu(QStringLiteral("chart"), this);
    mnucgraphtype = submenu(mnuchart, QStringLiteral("Graph Type"));
    const char* const types[7] = {"2d Area", "2d Bar", "2d Line", "2d XY", "3d Area", "3d Bar", "3d Line"};
    // The position in the list is the argument: "2d Line" calls graphstyle with 2. Reordering the
    // captions would change the chart each one gives.
    for (int i = 0; i < 7; ++i)
        mnucgraphtype1[i] = item(mnucgraphtype, QLatin1String(types[i]),
                                 [this, i] { callbyname(progresswindow_, "graphstyle", i); });
    mnucbackground = submenu(mnuchart, QStringLiteral("Back Ground"));
    mnucbackcolor = item(mnucbackground, QStringLiteral("Back Color"), [this] { callbyname(progresswindow_, "graphbackcolor"); });
    mnucinnercolor = item(mnucbackground, QStringLiteral("Inner Color"), [this] { callbyname(progresswindow_, "graphinnercolor"); });
    mnuclinecolor = item(mnuchart, QStringLiteral("Line Color"), [this] { callbyname(progresswindow_, "graphlinecolor"); });
    mnucborder = submenu(mnuchart, QStringLiteral("Border Style"));
    const char* const borders[5] = {"None", "Single Line", "Double Line", "Thick Inner", "Thick Outer"};
    for (int i = 0; i < 5; ++i)
        mnucborder1[i] = item(mnucborder, QLatin1String(borders[i]),
                              [this, i] { callbyname(progresswindow_, "graphborderstyle", i); });
    mnucShadow = item(mnuchart, QStringLiteral("Shadow"), [this] { callbyname(progresswindow_, "graphshade"); });
    mnucShadow->setCheckable(true);
}

// ---------------------------------------------------------------- popping

void frmdummy::popuptitlemenu(QWidget& window)
{
    // Must come before pop, which returns only after the chosen action has run.
    shared::activeform = &window;
    pop(mnutitlebar);
}

void frmdummy::popupmainmenu(frmmain& window)
{
    shared::activeform = &window;
    mainwindow_ = &window;
    pop(mnumain);
}

void frmdummy::popupbasicoptionsmenu(QWidget& window)
{
    shared::activeform = &window;
    pop(mnubasicoptions);
}

void frmdummy::popupinsertmenu(QWidget& window)
{
    shared::activeform = &window;
    pop(mnuinsert);
}

void frmdummy::popuppagemenu(QWidget& basic)
{
    shared::activeform = &basic;
    // The "Lessons" and "Print" items use this pointer, while "Next" and "Previous" go through
    // activeform, so both are set.
    basicwindow_ = &basic;
    pop(mnubasictxt);
}

void frmdummy::popupchartmenu(QWidget& progress)
{
    shared::activeform = &progress;
    // The chart items work through this pointer alone; while it is null they raise ObjectRequired.
    progresswindow_ = &progress;
    pop(mnuchart);
}
