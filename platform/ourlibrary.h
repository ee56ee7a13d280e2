#pragma once
// The libraries of ours the program loads when it first needs them (the progress window, printing), from
// its own folder: never through a search path that could be pointed elsewhere.
#include <QFunctionPointer>
#include <QString>

namespace ourlibrary {

// `file` in the program's own folder.
QString besideprogram(const QString& file);
// Loads the library at the full path `path` (once; it stays loaded) and returns its function `symbol`.
// A library that is missing, damaged, does not fit the program or lacks `symbol` shows the error box
// "Error in loading DLL" with the loader's reason and gives nullptr.
QFunctionPointer resolve(const QString& path, const char* symbol);

} // namespace ourlibrary
