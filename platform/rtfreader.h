#pragma once
// Our reader for the Rich Text Format pages of the program (the lesson pages "\basic\*.btf" and the About
// page), and the placing of pictures into a loaded page.
//
// The subset read: the font table and \f, \fs, the colour table with \cf, \highlight and \cb (background),
// \b \i \ul \ulnone \strike \super \sub \nosupersub \plain (a 0 parameter turns a switch off), \pard \ql
// \qc \qr \qj \li \ri \fi \sb \sa \tx, \par \line \tab \page, Windows-1252 escapes \'hh, \u with its \uc
// fallback characters skipped, the specials \~ \- \_ \\ \{ \} and the named punctuation (\bullet, \emdash,
// \lquote, ...). Groups push and pop the character state; ignorable destinations {\*\...} and the known
// destinations that carry no page text (stylesheet, info, pict, object, header, footer, ...) are skipped;
// \binN skips its N bytes. Unknown control words are ignored. Tables and lists are not drawn as such: their
// text comes out as plain paragraphs.
//
// A damaged page never crashes, hangs or grows without bound: the input is at most maxbytes long, groups
// nest at most maxdepth deep (deeper groups are read with the state of the deepest one), and reading stops
// quietly once the document holds maxcharacters characters or maxparagraphs paragraphs. Unbalanced braces
// are tolerated: a missing "}" ends the page at the end of the input, and text after the page's closing
// "}" is ignored. Only input that is no Rich Text Format at all (it does not begin with "{\rtf") is refused.
//
// Blanks that end a centred or right-aligned paragraph take no room (they stay in the text): a caption padded
// with them stands where its words alone would.
//
// Character positions. A position counts the document's characters from 0 exactly as the page box counts
// them: every visible character, every tab, every line break (\line) and every paragraph break (\par) is
// one character, and so is every picture placed into the page. A paragraph break at the very end of the
// page (the usual "\par }") closes the last paragraph and adds no empty one. So in "{\rtf1 Hello\par
// World}" position 5 is the paragraph break and position 6 the "W". These are QTextDocument's own cursor
// positions, so a QTextCursor or QTextEdit selection start set to a position lands on the same spot.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace rtf {

// Limits that keep a damaged or foreign file from exhausting memory or time.
constexpr qint64 maxbytes = 16 * 1024 * 1024;
constexpr int maxdepth = 200;
constexpr int maxcharacters = 1'000'000;
constexpr int maxparagraphs = 100'000;

// The error raised for input that is no Rich Text Format: number 321, "Invalid file format".
constexpr int InvalidFileFormat = 321;

// Replaces the document's contents with the page. Raises VbError InvalidFileFormat when the bytes are no
// Rich Text Format, or "Out of memory" (7) when they are longer than maxbytes; the document is left
// unchanged then. Anything else is read as well as it goes, without error.
void load(QTextDocument& doc, const QByteArray& rtfbytes);

// Reads the file and loads it as load() does. Raises VbError "File not found" (53) for a missing file,
// "Path/File access error" (75) for a folder, "Permission denied" (70) for an unreadable one, "Out of
// memory" (7) for one longer than maxbytes, and as load() for the contents; the document is left unchanged
// on any failure.
void loadfile(QTextDocument& doc, const QString& path);

// A picture file for a page: raises VbError "File not found" (53) when the file is missing and "Invalid
// picture" (481) when it is no picture Qt can read. GIF files give their first frame.
QImage loadpicture(const QString& path);

// Inserts the picture into the document at a character position (counted as above; a position past the end
// places it at the end, a negative one at the start). The picture then occupies that one position
// (U+FFFC, QChar::ObjectReplacementCharacter) and everything after it moves on by one. The picture is kept
// as a resource of the document and shown at its own pixel size. Raises VbError "Invalid picture" (481)
// for a null image. Never touches the clipboard.
void insertpicture(QTextDocument& doc, int charposition, const QImage& image);

// The control words of a page that the reader does not know (outside the parts it skips), each once, for
// tests that keep our own pages within the subset read here. Empty for input that is no page.
QStringList unknownwords(const QByteArray& rtfbytes);

// The picture placed at a character position, or a null image when there is none.
QImage pictureat(const QTextDocument& doc, int charposition);

} // namespace rtf
