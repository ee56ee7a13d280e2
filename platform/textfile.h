#pragma once
// Text files of the program: Windows-1252, lines ended by CR LF. Every function opens, uses and closes
// the file within the call and raises a VbError on failure.
#include <QString>
#include <QStringList>

namespace textfile {

// Files larger than this are refused ("Out of memory"), so a damaged or foreign file cannot exhaust memory.
constexpr qint64 maxbytes = 64 * 1024 * 1024;

bool exists(const QString& path);

// The file's lines. A line ends at LF (a CR before it is dropped); a line break at the end adds no line.
QStringList readlines(const QString& path);
// The whole file as text, line ends as they stand.
QString readall(const QString& path);

// Splits a text into lines as readlines does.
QStringList splitlines(const QString& text);

// Rewrites the file whole with the lines, each followed by CR LF. Atomic: a failure leaves the old file whole.
void writelines(const QString& path, const QStringList& lines);
// Appends the lines, each followed by CR LF; creates the file when missing.
void appendlines(const QString& path, const QStringList& lines);
// Creates an empty file when it does not exist.
void create(const QString& path);
// Empties (or creates) the file.
void truncate(const QString& path);

} // namespace textfile
