#pragma once
// Every popup menu of the program lives on one invisible window, `frmdummy`. A window pops one of its
// menus at the pointer; the chosen item runs to its end before the popping handler goes on.
//
// Items reach the windows by the name of a public member, looked up at the time of the call, so the menus
// know no window class but the main window; the program's top level plugs them into the windows
// (installmenus):
//   on `activeform` (the window that popped the menu):
//     Q_INVOKABLE void cmbnav_Click(int)   0 previous, 1 next               page, Insert menus
//     Q_INVOKABLE void picopt_Click(int)   1 options, 2 progress            Basic Options menu
//     Q_INVOKABLE void inputs(), openfiles()                                Insert menu
//     a richtextbox child named "rtlesson" (Copy, Paste, Print)             Insert menu
//   on the basic-lessons window passed to popuppagemenu: a combo box child named "comname" shows the lesson
//     set, Q_INVOKABLE cmbnav_Click(0) shows the first page, a richtextbox child named "rt" is its page (Print);
//   on the progress window passed to popupchartmenu:
//     Q_INVOKABLE void graphstyle(int), graphbackcolor(), graphinnercolor(), graphlinecolor(),
//                      graphborderstyle(int), graphshade()
//     `graphshade` toggles the check mark of `mnucShadow`, which the window sets before the popup.
// A window whose option pictures are numbered differently names its options and progress pictures with
//     Q_CLASSINFO("optionspicopt", "3") and Q_CLASSINFO("progresspicopt", "0")
// and the Basic Options menu's "Options" and "Progress" call its picopt_Click with those numbers.
//
// A member the window lacks is the error "Object doesn't support this property or method" (438), shown in
// the error box like any other failure of an item; the lesson-set and Print items end silently instead.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class frmmain;

class frmdummy : public QWidget {
    Q_OBJECT
public:
    // The one menu window, made at its first use; never shown.
    static frmdummy& instance();

    // Title menu
    QMenu* mnutitlebar = nullptr;
    QAction* mnutweb = nullptr;
    QAction* mnukabout = nullptr;
    QAction* mnutminimize = nullptr;   // the progress window disables it around its popup
    QAction* mnutclose = nullptr;
    // Main menu
    QMenu* mnumain = nullptr;
    QMenu* mnummodule = nullptr;
    QAction* mnummodule1[6] = {};
    QAction* mnumoptions = nullptr;
    QAction* mnumhelp = nullptr;
    // Page menu
    QMenu* mnubasictxt = nullptr;
    QAction* mnubnext = nullptr;
    QAction* mnubprvious = nullptr;
    QMenu* mnublessons = nullptr;
    QAction* mnubbasiclessons[2] = {};
    QAction* mnubasicprint = nullptr;
    // Basic Options menu
    QMenu* mnubasicoptions = nullptr;
    QAction* mnuboptions = nullptr;
    QAction* mnubprogress = nullptr;
    QAction* mnubhelp = nullptr;
    QAction* mnubclose = nullptr;
    // Insert menu
    QMenu* mnuinsert = nullptr;
    QAction* mnuinext = nullptr;
    QAction* mnuiprevious = nullptr;
    QAction* mnuiinsert = nullptr;
    QAction* mnuitxtfile = nullptr;
    QAction* mnuicopy = nullptr;
    QAction* mnuipaste = nullptr;
    QAction* mnuinsertprint = nullptr;
    // Chart menu
    QMenu* mnuchart = nullptr;
    QMenu* mnucgraphtype = nullptr;
    QAction* mnucgraphtype1[7] = {};
    QMenu* mnucbackground = nullptr;
    QAction* mnucbackcolor = nullptr;
    QAction* mnucinnercolor = nullptr;
    QAction* mnuclinecolor = nullptr;
    QMenu* mnucborder = nullptr;
    QAction* mnucborder1[5] = {};
    QAction* mnucShadow = nullptr;

    // Popping. Each makes `window` the `activeform`, pops the menu at the pointer and runs the chosen item;
    // none lets an error escape.
    void popuptitlemenu(QWidget& window);
    void popupmainmenu(frmmain& window);
    void popupbasicoptionsmenu(QWidget& window);
    void popupinsertmenu(QWidget& window);
    void popuppagemenu(QWidget& basic);        // the basic-lessons window
    void popupchartmenu(QWidget& progress);    // the progress window

    // Which item the user picks from a popped menu (null for none). By default the menu runs at the
    // pointer; tests pick an item without a popup.
    using Chooser = std::function<QAction*(QMenu& menu)>;
    static Chooser setchooser(Chooser chooser);   // returns the previous one

private:
    frmdummy();
    using Action = std::function<void()>;
    QAction* item(QMenu* menu, const QString& caption, Action action);
    QMenu* submenu(QMenu* menu, const QString& caption);
    void pop(QMenu* menu);
    std::map<QAction*, Action> actions_;

    void buildtitle();
    void buildmain();
    void buildpage();
    void buildbasicoptions();
    void buildinsert();
    void buildchart();

    // The windows the items act on while a menu is up.
    QPointer<frmmain> mainwindow_;
    QPointer<QWidget> basicwindow_;
    QPointer<QWidget> progresswindow_;
};

// Calls the public member `member` of `target` by name, with one integer argument or none. Raises 438 when
// the window has no such member, 424 when there is no window.
void callbyname(QObject* target, const char* member);
void callbyname(QObject* target, const char* member, int argument);
