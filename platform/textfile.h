#pragma once
// Text files of the program: Windows-1252, lines ended by CR LF. Every function opens, uses and closes
// the file within the call and raises a VbError on failure, whose description names the file after the
// error's own words: `File not found: "/home/ann/vv/user.bxt"`.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace textfile {

// Files larger than this are refused ("Out of memory"), so a damaged or foreign file cannot exhaust memory.
// Anything but a regular file (a pipe, a folder, a device) is refused before it is opened ("Path/File access
// error": it is not a file that can be read or written), so that none can make the program wait.
constexpr qint64 maxbytes = 64 * 1024 * 1024;

// What a read or a write does with a symbolic link in the file's place.
enum class Link {
    Refuse,   // the link, like anything but a regular file, is refused ("Path/File access error")
    Follow,   // the file it names is read or written, the link stays
};

// True when a file is at `path`. With Link::Refuse a link there, or anything but a regular file, raises
// "Path/File access error" rather than being looked through.
bool exists(const QString& path, Link link = Link::Follow);

// The file's lines. A line ends at LF (a CR before it is dropped); a line break at the end adds no line.
QStringList readlines(const QString& path);
// The whole file as text, line ends as they stand.
QString readall(const QString& path);

// Splits a text into lines as readlines does.
QStringList splitlines(const QString& text);

// A file's lines one at a time, as readlines splits them: a reader that stops at its limit decodes nothing
// past it. The file is read whole on construction (raising as readall does; with Link::Refuse a link or
// anything but a regular file is refused as `exists` does, and nothing is read).
class linereader {
public:
    explicit linereader(const QString& path, Link link = Link::Follow);
    // The next line; false after the last.
    bool next(QString& line);
    // Passes over the next line without decoding it; false after the last.
    bool skip();
    // How many lines are still to come.
    qsizetype linesleft() const;
    // The bytes from the start of the line `next` gave last to the end of the file, as they stand
    // (the whole file before the first `next`). Ends the reading.
    QByteArray fromlastline();

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
    qsizetype last_ = 0;
};

// Raises what writelines would meet before writing a byte: anything but a regular file in the file's place
// (as `link` says), a file the user running the program could not write in place, a folder where the new
// file cannot be made. Nothing is written.
void checkrewrite(const QString& path, Link link = Link::Refuse);
// Rewrites the file whole with the lines, each followed by CR LF, then the bytes of `after` as they stand.
// Atomic and checked: the bytes go to a new file of the program's own (".<name>.vvsave-XXXXXX" beside it),
// every byte is written and flushed before it replaces the old one; a failure leaves the old file whole and
// raises ("Disk full" when the disk or the file size limit is full; a folder where no file can be made is
// named in the message). A path that is there but is no regular file is refused as `link` says. A file that
// the user running the program could not write in place (one made read-only) is not replaced either
// ("Permission denied"); the superuser may write any file.
void writelines(const QString& path, const QStringList& lines, const QByteArray& after = {},
                Link link = Link::Refuse);
// Appends the lines, each followed by CR LF; creates the file when missing. A file whose last line has no
// line break gets one first. All or nothing: a failure cuts the file back to its old length and raises as
// writelines does. A link or anything but a regular file is refused, and nothing is written.
void appendlines(const QString& path, const QStringList& lines);
// Removes the temporary files that a save killed part-way left in `folder`: the program's own
// ".<name>.vvsave-XXXXXX" where <name> matches the wildcard `names` (e.g. "*.bxt"), and ".vvsave-XXXXXX",
// older than a minute, so that a save in progress in another instance is left alone. Nothing else.
void removestalesaves(const QString& folder, const QString& names);
// Removes a regular file; a missing one is no error. A link or anything but a regular file is refused
// ("Path/File access error"), and so is a file the user could not write: it counts as one that cannot be
// deleted ("Permission denied"), as a read-only file could not be. Nothing is removed then.
void remove(const QString& path);
// Creates the folder when it is missing; its parent folder must be there.
void makefolder(const QString& path);
// Creates an empty file when it does not exist; refuses as appendlines does.
void create(const QString& path);
// Empties (or creates) the file; refuses as appendlines does.
void truncate(const QString& path);

} // namespace textfile
