#pragma once
// Module procedures shared by every window.
#include <QString>

// The program's own message box: stores the request in alerttext/alerticon/alertbuttons, shows frmalert
// modally, and returns when it has closed; the answer is in shared::alertresult (-1 "OK", 0 "Cancel").
// Picture 0 error, 1 information, 2 tip; buttons 0 "OK" only, anything else "OK" and "Cancel".
void showalert(const QString& text, int icon, int buttons);

// Opens the program's help file "\help\RodidiRuro.chm" in its window type "MyWindow"; reports its own errors.
void showhelp();
