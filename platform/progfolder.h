#pragma once
#include <QString>

// The program's folder: the executable's folder, with the data folders and the user file beside it.
// Tests point it at a temporary folder.
QString programfolder();
void setprogramfolder(const QString& folder);

// A path written the Windows way below the program folder ("\sound\ting.wav") made into a real one.
QString apppath(const QString& relative);
