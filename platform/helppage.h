#pragma once
// Whether the help viewer's page pane can lay out and paint a page in a moment: the check a page passes
// before the pane gets it. Qt's rich-text layout has no limits of its own: nested tables take exponential
// time, deep nesting overflows the stack, floating frames are placed in quadratic time, and a page laid
// out taller than 8,388,607 px (the bottom of the one page the layout knows of when it has no page height)
// loops for minutes; the time goes with the lines laid out, each table laying its cells out again and
// again to find its columns' widths. A page past one of the bounds below is a crafted or broken one: our
// own pages stay far below every bound (a few KB, a hundred or so tags, tables at most two deep, no
// floats).
//
// A word wider than the pane is broken anywhere, each line measuring the rest of the word again: the
// time goes with the square of the longest stretches the layout cannot break (joiners, no-break spaces and
// combining marks hold letters together as much as letters do). And every picture shown is decoded whole,
// however small it is drawn.
//
// The bounds hold at any width of the pane, however narrow the learner makes it: the height is bounded
// as if every character but a blank stood on a line of its own, each line as tall as the tallest its
// letters' size, pictures and line height can make in any font: reckoned from the page alone, never from
// the fonts a machine has, so that a page gets the same verdict everywhere.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

namespace helppage {

enum class Problem {
    None,
    TooLong,          // more characters than the pane reads in a moment
    TooManyTags,
    NestedTooDeeply,  // elements, tables or lists inside each other
    TableTooBig,      // columns or cells
    TooMuchInTables,  // text in tables inside tables, each level laid out over and over
    OutOfProportion,  // a length, size or sizing attribute beyond any screen
    TooManyFloats,    // floating tables and pictures
    TooTall,          // the page laid out, at its narrowest, taller than the layout can take
    WordsTooLong,     // stretches of text the layout cannot break into lines
    PicturesTooBig,   // more picture, decoded, than a page may hold
};

// What is wrong with the page, in words that follow "The help page x.html ...".
QString describe(Problem problem);

// The pictures and style sheets of a page, by their address resolved against its own, as the pane loads
// them (QTextDocument::ImageResource, QTextDocument::StyleSheetResource); an empty function loads none.
using Resources = std::function<QVariant(int type, const QUrl& url)>;

// Judges a page; `base` is its own address.
Problem check(const QString& html, const QUrl& base = {}, const Resources& resources = {});

inline bool showable(const QString& html, const QUrl& base = {}, const Resources& resources = {})
{
    return check(html, base, resources) == Problem::None;
}

} // namespace helppage
