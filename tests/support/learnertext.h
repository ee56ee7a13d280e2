#pragma once
// Long texts as a learner loads them, and where a box's lines start when it lays the whole text out.
#include <QString>
#include <QStringList>
#include <set>

class QTextDocument;

// The lines of a text file, `size` characters in all without their line breaks: words of irregular lengths,
// some lines ending in a blank and some not, the lines of different lengths. Always the same lines.
QStringList filelines(int size);

// The lines joined with nothing between them, as a lesson takes a file: one paragraph.
QString joinedlines(int size);

// Where the lines of `text` start when the whole of it is laid out in the default font, margin and text
// width of `like` (a box's document).
std::set<int> linestarts(const QTextDocument& like, const QString& text);
