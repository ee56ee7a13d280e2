#pragma once
#include <QString>

class QWidget;

// The module windows the main window can open, by window name ("frmbasic", "frmtype", "frmadvanced",
// "frmgame", "frmbabyletters", "frmnumeric"). Returns a new, not yet shown window, or nullptr for a
// window the program does not have.
QWidget* createmodulewindow(const QString& name);
