#pragma once
// The libraries of ours the program loads when it first needs them (the progress window, printing), from
// its own folder: never through a search path that could be pointed elsewhere, and only the very files the
// build made, byte for byte. Anything else in their place (a damaged copy, another build's, another
// program's) is refused before any of it runs.
#include <QFunctionPointer>
#include <QString>
#include <functional>
#include <span>

namespace ourlibrary {

// A library as the build made it: what its file holds.
struct Built {
    const char* file;   // its name in the program's folder
    qint64 size;        // in bytes
    const char* sha256; // of all its bytes, in hexadecimal
};

// The libraries this program was built with. The build writes them into the program when it links it
// (tools/libstamp); until they are set, no library is loaded.
void setbuilt(std::span<const Built> libraries);

// `file` in the program's own folder.
QString besideprogram(const QString& file);

// What is wrong with the file at `path` as a library of this program that offers the function `symbol`,
// read from the file itself without loading it, in the words of the first check it fails: a library cut
// shorter than its own headers say (a copy broken off, a full disk during an update), a file that is no
// library for this computer, a library without `symbol` (another one in its place), and last, a file
// that is not, byte for byte, the library of its name this program was built with. Empty when nothing is.
QString fault(const QString& path, const char* symbol);

// Called before a library is loaded, so that nothing the learner has typed waits in memory while the
// library's code is taken in.
void setbeforeload(std::function<void()> save);

// Loads the library at exactly the full path `path` (once; it stays loaded) and returns its function
// `symbol`. Nothing of a library runs before its file has passed `fault`, and what is loaded is the file
// that was checked, even if another one takes its name in the meantime. A library that is missing,
// damaged, not ours, does not fit the program or lacks `symbol` shows the error box "Error in loading DLL"
// naming the file and what is wrong with it, and gives nullptr.
QFunctionPointer resolve(const QString& path, const char* symbol);

} // namespace ourlibrary
