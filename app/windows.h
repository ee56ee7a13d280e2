#pragma once
// The one place that knows every window: it builds the module windows, and plugs the shared menus and the
// options and progress windows into the windows that open them.
#include <QString>

class QWidget;

// The module windows the main window can open, by window name ("frmbasic", "frmtype", "frmadvanced",
// "frmgame", "frmbabyletters", "frmnumeric"). Returns a new, not yet shown window, or nullptr for a
// window the program does not have.
QWidget* createmodulewindow(const QString& name, QWidget* parent = nullptr);

// Plugs the shared menus into the windows that pop them: the Title menu of every framed window, the main
// window's Main menu, the module windows' Basic Options and Insert menus, the lessons window's page menu and
// the progress window's chart menu.
void installmenus();

// As the program starts: each module window under its tile's number in the window registry, the menus,
// and the options and progress windows; an open module window's work is saved before any library of ours
// is loaded.
void installwindows();

// The progress window and its charts live in a library loaded the first time the window opens, so that the
// program starts without Qt Charts. The library's file: "libvvprogress.so" in the program's own folder.
QString progresslibrarypath();
// A new, not yet shown progress window from the library at `path` (loaded once, kept loaded). A library that
// is missing, damaged or without the window shows the error box and gives nullptr.
QWidget* createprogresswindow(const QString& path, QWidget* parent = nullptr);
