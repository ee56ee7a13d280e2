/*
 * Makes long text that is the same on every run, and finds where its lines start by laying it out
 * in a fresh document. The joined form takes the same lines without separators, so a line that
 * lost its last blank runs into the next word. The layout borrows only font, margin and width from
 * the given document, which stays unchanged.
 */
#include "support/learnertext.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <random>

QStringList filelines(int size)
{
    static const QStringList words = {
        "a", "I", "of", "to", "in", "it", "the", "and", "was", "Mr.", "said", "with", "that", "would", "which",
        "Wednesday,", "afternoon", "(1998)", "e.g.", "straightforwardly", "internationalisation", "well-known",
        "MMMM", "illicit", "wimple", "Wolverhampton;", "ill", "www.example.com", "\"quoted\"", "42", "3.14159",
        "jazz", "fluffily", "minimum", "WHOLESALE", "iii", "mmm", "Qatar", "over-the-counter", "!"};
    std::minstd_rand pick(19);
    QStringList lines;
    int total = 0;
    while (total < size) {
        const int width = 30 + int(pick() % 50);
        QString line;
        while (line.size() < width)
            line += words[int(pick() % words.size())] + QLatin1Char(' ');
        if (pick() % 3 == 0)
            line.chop(1); // the line ends in the middle of a run of words: joined, two words run together
        lines << line;
        total += int(line.size());
    }
    // With 130 characters made for a size of 120, the last line loses 10. It keeps at least one,
    // since the total was below size before it. A size of 0 would leave no last line to cut.
    lines.last().chop(total - size);
    return lines;
}

QString joinedlines(int size)
{
    return filelines(size).join(QString());
}

std::set<int> linestarts(const QTextDocument& like, const QString& text)
{
    QTextDocument whole;
    whole.setDefaultFont(like.defaultFont());
    whole.setDocumentMargin(like.documentMargin());
    whole.setTextWidth(like.textWidth());
    whole.setPlainText(text);
    std::set<int> starts;
    for (QTextBlock k = whole.begin(); k.isValid(); k = k.next()) {
        whole.documentLayout()->blockBoundingRect(k); // lays the paragraph out
        // textStart counts from the start of the paragraph, so the block's position is added.
        for (int i = 0; i < k.layout()->lineCount(); ++i)
            starts.insert(k.position() + k.layout()->lineAt(i).textStart());
    }
    return starts;
}
