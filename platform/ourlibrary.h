#pragma once
// The libraries of ours the program loads when it first needs them (the progress window, printing), from
// its own folder: never through a search path that could be pointed elsewhere.
#include <QFunctionPointer>
#include <QString>
#include <functional>

namespace ourlibrary {

// `file` in the program's own folder.
QString besideprogram(const QString& file);

// What is wrong with the file at `path` as a library of this program that offers the function `symbol`,
// read from the file itself without loading it: a library cut shorter than its own headers say (a copy
// broken off, a full disk during an update), a file that is no library for this computer, or a library
// without `symbol` (another one in its place). Empty when nothing is.
QString fault(const QString& path, const char* symbol);

// Called before a library is loaded, so that nothing the learner has typed waits in memory while the
// library's code is taken in.
void setbeforeload(std::function<void()> save);

// Loads the library at exactly the full path `path` (once; it stays loaded) and returns its function
// `symbol`. Nothing of a library runs before its file has passed `fault`. A library that is missing,
// damaged, not ours, does not fit the program or lacks `symbol` shows the error box "Error in loading DLL"
// naming the file and what is wrong with it, and gives nullptr.
QFunctionPointer resolve(const QString& path, const char* symbol);

} // namespace ourlibrary
