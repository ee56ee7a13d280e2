#include "platform/helppage.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <cmath>

using helppage::Problem;

namespace {

// What the page pane lays out in a moment.
constexpr qsizetype maxpagechars = 256 * 1024; // so at most as many lines, however narrow the pane
constexpr int maxelements = 2000;   // Qt's reader takes time in the number of tags times their depth
constexpr int maxdepth = 64;        // elements inside each other
constexpr int maxtables = 4;        // tables inside tables: each level multiplies the layout's time
constexpr int maxlists = 16;        // lists inside lists
constexpr int maxcolumns = 1000;
constexpr int maxcells = 20000;
constexpr int maxfloats = 100;      // each placed against all before it, each line against all
// The characters laid out, each counting twice for every table round it: a table lays its cells out at
// their narrowest, their widest and the width they get. A 256 KB page of text takes 0.1 s at the pane's
// narrowest; 62,000 characters in four padded tables, within this, 0.5 s.
constexpr double maxlayoutwork = 1 << 20;
constexpr double maxlength = 20000; // any width, height, margin, padding, border, size or line height
constexpr double maxattribute = 10000; // a number in a sizing attribute of a tag, before Qt reads it
// The layout without a page height keeps everything on one page 8,388,607 px tall (its fixed-point
// limit) and loops for minutes on a flow that crosses the page's bottom. This is the most the page may
// take at its narrowest, below that with room to spare.
constexpr double maxheight = 8'000'000;
// A line of text is at most this many times its letters' size in any font a machine may have: the
// tallest line of the usual desktop fonts is 2.8 times (Noto Serif Tibetan, which also stands in for a
// glyph that the page's own font lacks). The height is reckoned from the sizes the page gives its
// letters, never from the fonts installed, so that a page gets the same verdict on every machine.
constexpr double tallestline = 3;
// A stretch of text the layout cannot break (a word, with what holds it together: joiners, no-break
// spaces, combining marks) is measured again for each line it is broken into where it is wider than the
// pane: its time goes with the square of its length. The squares of the stretches, each counting twice
// for every table round it, may add up to this: a page of 16-letter words as long as a page may be, or
// one word of 2,048 letters, is within it (half a second in the narrowest pane with a letter a line, most
// of it for the 240,000 lines); 60,000 letters in one word took 16 s.
constexpr double maxbreakingwork = 1 << 22;
// The pictures of a page, decoded whole however small they are drawn, 4 bytes a pixel: their natural
// sizes, as often as each is shown, may add up to this many pixels (256 MB).
constexpr double maxpicturearea = 64 * 1024 * 1024;

bool blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// A number at the start of an attribute's value ("12", " 40%", "1e9" reads as 1).
double leadingnumber(QStringView v)
{
    qsizetype i = 0;
    while (i < v.size() && blank(v[i]))
        ++i;
    double n = 0;
    bool any = false;
    for (; i < v.size() && v[i].isDigit(); ++i) {
        n = n * 10 + v[i].digitValue();
        any = true;
        if (n > 1e12)
            break;
    }
    return any ? n : 0;
}

// Reads the tags of a page the way Qt's HTML reader nests them, cheaply and before Qt does: the count of
// elements, how deeply they nest, how deeply tables and lists nest, and the numbers of sizing attributes.
// Where Qt's reader would close an element on its own in more cases than followed here, this reading keeps
// it open, so it never finds a page shallower than Qt does.
Problem markupproblem(const QString& html)
{
    if (html.size() > maxpagechars)
        return Problem::TooLong;
    static const QSet<QString> empty{QStringLiteral("img"), QStringLiteral("hr"), QStringLiteral("br"), QStringLiteral("meta")};
    static const QSet<QString> lists{QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("dl")};
    static const QSet<QString> sizing{QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("border"), QStringLiteral("cellpadding"),
                                      QStringLiteral("cellspacing"), QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("size"),
                                      QStringLiteral("hspace"), QStringLiteral("vspace"), QStringLiteral("start"), QStringLiteral("span")};
    QStringList open; // the elements open now, outermost first
    int elements = 0;
    const auto nestedtoodeeply = [&] {
        int tables = 0, nestedlists = 0;
        for (const QString& e : std::as_const(open)) {
            tables += e == QLatin1String("table");
            nestedlists += lists.contains(e);
        }
        return open.size() > maxdepth || tables > maxtables || nestedlists > maxlists;
    };
    // An element Qt's reader adds of its own (a table round a lone cell) counts as one more.
    const auto imply = [&](const QString& name) {
        open.append(name);
        ++elements;
    };
    const auto closeto = [&](const auto& stophere) {
        while (!open.isEmpty() && !stophere(open.last()))
            open.removeLast();
    };
    const qsizetype n = html.size();
    for (qsizetype i = html.indexOf(QLatin1Char('<')); i >= 0 && i < n; i = html.indexOf(QLatin1Char('<'), i)) {
        // The tag ends at its first ">": Qt may read on past one in quotes, which can only hide tags from
        // it that are counted here.
        qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
        if (end < 0)
            end = n;
        qsizetype at = i + 1;
        while (at < end && blank(html[at]))
            ++at;
        const bool closing = at < end && html[at] == QLatin1Char('/');
        if (closing) {
            ++at;
            while (at < end && blank(html[at]))
                ++at;
        }
        qsizetype nameend = at;
        while (nameend < end && !blank(html[nameend]) && html[nameend] != QLatin1Char('/'))
            ++nameend;
        const QString name = html.mid(at, nameend - at).toLower();
        i = end;
        if (name.isEmpty() || name.startsWith(QLatin1Char('!')) || name.startsWith(QLatin1Char('?')))
            continue;
        if (closing) {
            const qsizetype match = open.lastIndexOf(name);
            if (match >= 0)
                open.resize(match);
            continue;
        }
        // The numbers of sizing attributes: Qt makes a table as wide as its widest "colspan" says.
        static const QRegularExpression attribute(QStringLiteral(R"re(([A-Za-z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
        auto ai = attribute.globalMatch(QStringView(html).mid(nameend, end - nameend));
        while (ai.hasNext()) {
            const auto a = ai.next();
            if (sizing.contains(a.captured(1).toLower()) && leadingnumber(a.captured(2) + a.captured(3) + a.captured(4)) > maxattribute)
                return Problem::OutOfProportion;
        }
        if (++elements > maxelements)
            return Problem::TooManyTags;
        if (empty.contains(name))
            continue;
        // Where Qt's reader places an element that is not allowed inside the open one.
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (!open.contains(QLatin1String("tr"))) {
                // A cell outside any row gets a table and a row of its own.
                imply(QStringLiteral("table"));
                imply(QStringLiteral("tr"));
            }
            closeto([](const QString& e) { return e == QLatin1String("tr"); });
        } else if (name == QLatin1String("tr")) {
            if (!open.contains(QLatin1String("table")))
                imply(QStringLiteral("table"));
            closeto([](const QString& e) { return e == QLatin1String("table") || e == QLatin1String("thead") || e == QLatin1String("tbody") || e == QLatin1String("tfoot"); });
        } else if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot") || name == QLatin1String("caption")) {
            if (open.contains(QLatin1String("table")))
                closeto([](const QString& e) { return e == QLatin1String("table"); });
        } else if (name == QLatin1String("dt")) {
            if (open.contains(QLatin1String("dl")))
                closeto([](const QString& e) { return e == QLatin1String("dl"); });
        } else if (name == QLatin1String("dd")) {
            if (open.contains(QLatin1String("dl")) || open.contains(QLatin1String("dt")))
                closeto([](const QString& e) { return e == QLatin1String("dl") || e == QLatin1String("dt"); });
        } else if ((name == QLatin1String("p") || name == QLatin1String("li")) && !open.isEmpty() && open.last() == name) {
            open.removeLast(); // a new paragraph or list item ends the one just before it
        }
        open.append(name);
        if (elements > maxelements)
            return Problem::TooManyTags;
        if (nestedtoodeeply())
            return Problem::NestedTooDeeply;
    }
    return Problem::None;
}

// The largest magnitude among the numbers a format holds (lengths, sizes, counts).
double largestnumber(const QTextFormat& format)
{
    double largest = 0;
    const auto properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QVariant& v = it.value();
        double x = 0;
        switch (v.typeId()) {
        case QMetaType::Double: x = v.toDouble(); break;
        case QMetaType::Float: x = v.toFloat(); break;
        case QMetaType::Int: x = v.toInt(); break;
        case QMetaType::UInt: x = v.toUInt(); break;
        case QMetaType::LongLong: x = double(v.toLongLong()); break;
        default: {
            if (v.userType() == qMetaTypeId<QTextLength>() && v.value<QTextLength>().type() == QTextLength::FixedLength)
                x = v.value<QTextLength>().rawValue();
            break;
        }
        }
        if (!std::isfinite(x))
            return qInf();
        largest = qMax(largest, qAbs(x));
    }
    return largest;
}

// The size a picture is decoded to, read from its header without decoding it. A GIF is decoded to its
// logical screen, which its header may give larger than the first picture in it, the size the reader
// tells.
QSize decodedsize(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QSize size = QImageReader(&buffer).size();
    if (bytes.size() >= 10 && (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) {
        const auto word = [&bytes](int at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
        size = size.expandedTo(QSize(word(6), word(8)));
    }
    return size;
}

// The natural sizes of pictures, read from their headers; a picture that cannot be read shows as a
// small broken-picture sign.
class PictureSizes {
public:
    PictureSizes(const QUrl& base, const helppage::Resources& resources) : base_(base), resources_(resources) {}

    QSizeF natural(const QString& name)
    {
        const auto known = sizes_.constFind(name);
        if (known != sizes_.constEnd())
            return *known;
        QSizeF size;
        if (resources_) {
            const QUrl url(name);
            const QVariant v = resources_(QTextDocument::ImageResource, url.isRelative() ? base_.resolved(url) : url);
            if (v.typeId() == QMetaType::QImage)
                size = v.value<QImage>().size();
            else if (v.typeId() == QMetaType::QPixmap)
                size = v.value<QPixmap>().size();
            else if (v.typeId() == QMetaType::QByteArray)
                size = decodedsize(v.toByteArray());
        }
        if (!size.isValid() || size.isEmpty())
            size = QSizeF(32, 32);
        sizes_.insert(name, size);
        return size;
    }

private:
    QUrl base_;
    const helppage::Resources& resources_;
    QHash<QString, QSizeF> sizes_;
};

// The height a picture takes in its line.
double pictureheight(const QTextImageFormat& f, PictureSizes& pictures)
{
    const bool haswidth = f.hasProperty(QTextFormat::ImageWidth) && f.width() > 0;
    if (f.hasProperty(QTextFormat::ImageHeight) && f.height() > 0)
        return f.height();
    const QSizeF natural = pictures.natural(f.name());
    return haswidth ? natural.height() * f.width() / natural.width() : natural.height();
}

// The most lines a block can take at any width: a line starts at the block's start and, after that, only
// at a character that is not a space (spaces stay at the end of the line before, however many).
double linesatmost(const QTextBlock& b)
{
    const QString text = b.text();
    return 1 + double(text.size() - text.count(QLatin1Char(' ')));
}

// An upper bound of the height Qt's layout gives the page at any width, without laying it out: every
// character on a line of its own, each line as tall as the tallest text of its block can be, plus its
// pictures; every margin, padding, border and cell spacing on top.
double tallest(const QTextDocument& doc, PictureSizes& pictures)
{
    // Sizes in points and fixed line heights are scaled from the screen's logical resolution, as the
    // layout does.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scaling = qMax(1.0, screen ? screen->logicalDotsPerInchY() / 96.0 : 1.0);
    const QFont base = doc.defaultFont();
    QHash<int, std::pair<double, double>> byformat; // format index: text line height, picture height
    const auto formatheights = [&](const QTextFormat& f, int index) {
        const auto known = byformat.constFind(index);
        if (known != byformat.constEnd())
            return *known;
        std::pair<double, double> h{0, 0};
        if (f.isImageFormat()) {
            h.second = pictureheight(f.toImageFormat(), pictures);
        } else {
            const QFont font = f.toCharFormat().font().resolve(base);
            const double letters = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72 * scaling;
            h.first = letters * tallestline;
        }
        byformat.insert(index, h);
        return h;
    };

    double height = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        auto [text, picturesum] = formatheights(b.charFormat(), b.charFormatIndex());
        picturesum = 0; // a block's own format draws no picture
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const auto [t, p] = formatheights(fragment.charFormat(), fragment.charFormatIndex());
            text = qMax(text, t);
            picturesum += p * fragment.length();
        }
        const QTextBlockFormat f = b.blockFormat();
        const double lines = linesatmost(b);
        const double given = qAbs(f.lineHeight());
        double block = 0;
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            block = (lines * text + picturesum) * qMax(100.0, given) / 100;
            break;
        case QTextBlockFormat::SingleHeight:
            block = lines * text + picturesum;
            break;
        default: // fixed, at least, or a distance added: never more than both together
            block = lines * (text + given * scaling) + picturesum;
            break;
        }
        height += block + qMax(0.0, f.topMargin()) + qMax(0.0, f.bottomMargin());
    }

    const auto fixedheight = [](const QTextFormat& f) {
        const QTextLength h = f.lengthProperty(QTextFormat::FrameHeight);
        return h.type() == QTextLength::FixedLength ? qMax(0.0, h.rawValue()) : 0.0;
    };
    QList<QTextFrame*> frames{doc.rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeLast();
        const QTextFrameFormat f = frame->frameFormat();
        height += qMax(0.0, f.topMargin()) + qMax(0.0, f.bottomMargin()) + 2 * (qMax(0.0, f.padding()) + qMax(0.0, f.border()))
            + fixedheight(f);
        if (const auto* table = qobject_cast<QTextTable*>(frame)) {
            const QTextTableFormat tf = table->format();
            const double percell = qMax(0.0, tf.cellSpacing()) + 2 * (qMax(0.0, tf.cellPadding()) + qMax(0.0, tf.border()));
            QSet<int> seen; // a cell spanning rows or columns once
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (!cell.isValid() || seen.contains(cell.firstPosition()))
                        continue;
                    seen.insert(cell.firstPosition());
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    height += percell + qMax(0.0, cf.topPadding()) + qMax(0.0, cf.bottomPadding()) + qMax(0.0, cf.topBorder())
                        + qMax(0.0, cf.bottomBorder()) + fixedheight(cf);
                }
            }
        }
        frames.append(frame->childFrames());
    }
    return height;
}

bool hangul(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) || (u >= 0xA960 && u <= 0xA97F) || (u >= 0xAC00 && u <= 0xD7FF);
}

// The work of breaking a block into lines at the narrowest pane: the square of the length of each stretch
// the layout cannot break, without the spaces after it (they stay at the end of the line, however many).
// The layout breaks where Unicode's line breaking allows, but keeps Korean together up to a space as it
// keeps Latin, which the boundary finder does not. A block kept on one line (white-space: pre, nowrap) is
// never broken: what its layout takes long over is a letter with very many marks, shaped as one.
double breakingwork(const QTextBlock& b)
{
    const QString text = b.text();
    const bool oneline = b.blockFormat().nonBreakableLines();
    QTextBoundaryFinder finder(oneline ? QTextBoundaryFinder::Grapheme : QTextBoundaryFinder::Line, text);
    const auto korean = [&text](qsizetype at) {
        const auto letter = [](QChar c) { return hangul(c) || c.isLetterOrNumber() || c.isMark(); };
        return at < text.size() && letter(text[at - 1]) && letter(text[at]) && (hangul(text[at - 1]) || hangul(text[at]));
    };
    double work = 0;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        if (!oneline && korean(end))
            continue;
        qsizetype last = end;
        while (last > start && text[last - 1] == QLatin1Char(' '))
            --last;
        work += double(last - start) * double(last - start);
        start = end;
    }
    return work;
}

// The pictures a page shows and the pictures its style asks for (backgrounds), decoded: their area in
// pixels. A picture in the text counts each time it stands there; a background once for each address
// Qt's reader asked for while it read the page (the document keeps one decoded copy of each).
double picturearea(const QTextDocument& doc, const QList<QUrl>& backgrounds, PictureSizes& pictures)
{
    const auto area = [&pictures](const QString& name) {
        const QSizeF size = pictures.natural(name);
        return size.width() * size.height();
    };
    double pixels = 0;
    for (const QUrl& url : backgrounds)
        pixels += area(url.toString());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat())
                pixels += area(f.toImageFormat().name()) * fragment.length();
        }
    }
    return pixels;
}

// Judges the document Qt read from a page before it is laid out: how deeply its tables and lists nest,
// how big its tables are, how many frames float, whether any length in it is out of all proportion, how
// long its words are, how tall it can be laid out and how much picture it decodes.
Problem documentproblem(const QTextDocument& doc, const QList<QUrl>& backgrounds, PictureSizes& pictures)
{
    const QList<QTextFormat> formats = doc.allFormats();
    for (const QTextFormat& f : formats) {
        if (largestnumber(f) > maxlength)
            return Problem::OutOfProportion;
        // Letters so big that the font's own measures overflow (about 17,000 px) send the layout astray.
        if (f.isCharFormat()) {
            const QFontMetricsF m(f.toCharFormat().font().resolve(doc.defaultFont()));
            if (!(m.ascent() >= 0 && m.descent() >= 0 && m.lineSpacing() >= 0 && std::isfinite(m.lineSpacing())))
                return Problem::OutOfProportion;
        }
    }
    int floats = 0;
    QList<std::pair<QTextFrame*, int>> frames{{doc.rootFrame(), 0}};
    while (!frames.isEmpty()) {
        const auto [frame, depth] = frames.takeLast();
        int tables = depth;
        if (const auto* table = qobject_cast<QTextTable*>(frame)) {
            ++tables;
            if (tables > maxtables)
                return Problem::NestedTooDeeply;
            if (table->columns() > maxcolumns || qint64(table->rows()) * table->columns() > maxcells)
                return Problem::TableTooBig;
        }
        if (frame->frameFormat().position() != QTextFrameFormat::InFlow && ++floats > maxfloats)
            return Problem::TooManyFloats;
        for (QTextFrame* child : frame->childFrames())
            frames.append({child, tables});
    }
    double work = 0;
    double breaking = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().indent() > maxlists)
            return Problem::NestedTooDeeply;
        if (const QTextList* list = b.textList(); list && list->format().indent() > maxlists)
            return Problem::NestedTooDeeply;
        int tables = 0;
        for (const QTextFrame* f = doc.frameAt(b.position()); f; f = f->parentFrame())
            tables += qobject_cast<const QTextTable*>(f) != nullptr;
        work += double(b.length()) * (1 << tables);
        breaking += breakingwork(b) * (1 << tables);
    }
    if (work > maxlayoutwork)
        return Problem::TooMuchInTables;
    if (breaking > maxbreakingwork)
        return Problem::WordsTooLong;
    if (tallest(doc, pictures) > maxheight)
        return Problem::TooTall;
    if (picturearea(doc, backgrounds, pictures) > maxpicturearea)
        return Problem::PicturesTooBig;
    return Problem::None;
}

// A page read by Qt for judging, not shown: it gets its style sheets as the pane does, nothing else. The
// pictures its reader asks for (backgrounds, which the pane decodes as it reads the page) are noted, not
// loaded.
class PageProbe : public QTextDocument {
public:
    PageProbe(const QUrl& base, const helppage::Resources& resources) : base_(base), resources_(resources) {}

    QList<QUrl> pictures; // by their address resolved against the page's

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = name.isRelative() ? base_.resolved(name) : name;
        if (type == QTextDocument::ImageResource)
            pictures << url;
        if (type != QTextDocument::StyleSheetResource || !resources_)
            return {};
        return resources_(type, url);
    }

private:
    QUrl base_;
    const helppage::Resources& resources_;
};

} // namespace

QString helppage::describe(Problem problem)
{
    switch (problem) {
    case Problem::None: return QStringLiteral("can be shown");
    case Problem::TooLong: return QStringLiteral("is too long to show");
    case Problem::TooManyTags: return QStringLiteral("has too many tags to show");
    case Problem::NestedTooDeeply: return QStringLiteral("is nested too deeply to show");
    case Problem::TableTooBig: return QStringLiteral("has a table too big to show");
    case Problem::TooMuchInTables: return QStringLiteral("has too much text in tables inside tables to show");
    case Problem::OutOfProportion: return QStringLiteral("has a size too big to show");
    case Problem::TooManyFloats: return QStringLiteral("has too many floating parts to show");
    case Problem::TooTall: return QStringLiteral("is too tall to show");
    case Problem::WordsTooLong: return QStringLiteral("has words too long to show");
    case Problem::PicturesTooBig: return QStringLiteral("has pictures too big to show");
    }
    return {};
}

Problem helppage::check(const QString& html, const QUrl& base, const Resources& resources)
{
    if (const Problem p = markupproblem(html); p != Problem::None)
        return p;
    // Qt reads the page now that it is known to be small and shallow; its layout would get what it read.
    PageProbe probe(base, resources);
    probe.setHtml(html);
    PictureSizes pictures(base, resources);
    return documentproblem(probe, probe.pictures, pictures);
}
