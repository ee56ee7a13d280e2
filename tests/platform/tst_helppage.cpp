#include "platform/helppage.h"
#include "platform/helpwindow.h"
#include "platform/vberror.h"
#include "support/cputime.h"
#include "support/deadline.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QSplitter>
#include <QtTest>

using helppage::Problem;

Q_DECLARE_METATYPE(helppage::Problem)

namespace {

const QString craftedfile = QStringLiteral(VV_CRAFTED_HELP);

QString page(const QString& body, const QString& head = {})
{
    return QStringLiteral("<html><head>%1</head><body>%2</body></html>").arg(head, body);
}

const QString words = QStringLiteral("a ").repeated(20000);

// `count` letters "a", with `between` after each but the last.
QString letters(int count, const QString& between = {})
{
    return (QStringLiteral("a") + between).repeated(count - 1) + QStringLiteral("a");
}

quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xffffffff;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    return ~crc;
}

// A PNG file whose header says it is `size` (its pixels are those of one): what Qt's reader tells and
// what it would decode to.
QByteArray png(QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage one(1, 1, QImage::Format_Mono);
    one.fill(0);
    one.save(&buffer, "PNG");
    qToBigEndian<quint32>(quint32(size.width()), bytes.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), bytes.data() + 20);
    qToBigEndian<quint32>(crc32(QByteArrayView(bytes).sliced(12, 17)), bytes.data() + 29);
    return bytes;
}

// A GIF file of one picture of `picture` on a logical screen of `screen`: it is decoded to the screen,
// and Qt's reader tells the picture's size.
QByteArray gif(QSize screen, QSize picture)
{
    const auto word = [](int n) { return QByteArray(1, char(n & 0xff)) + char(n >> 8); };
    return "GIF89a" + word(screen.width()) + word(screen.height()) + QByteArray("\x80\0\0\0\0\0\xff\xff\xff", 9) + ","
        + word(0) + word(0) + word(picture.width()) + word(picture.height()) + QByteArray("\0\x02\x02\x4c\x01\0;", 7);
}

// AddressSanitizer checks every allocation, and Qt's layout allocates all the time: about four times the
// processor time (the same pages' slowest, 0.28 s, takes 1.2 s built by scripts/sanitize.sh).
#if defined(__SANITIZE_ADDRESS__)
constexpr double sanitizerslowdown = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double sanitizerslowdown = 4;
#else
constexpr double sanitizerslowdown = 1;
#endif
#else
constexpr double sanitizerslowdown = 1;
#endif

// The pages at the bounds that the crafted help file holds (bounds.txt): their names.
QStringList boundpages()
{
    QFile f(QStringLiteral(VV_SOURCE_DIR "/tests/platform/crafted/bounds.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            names << QString::fromUtf8(line.left(line.indexOf('|')));
    return names;
}

} // namespace

class tst_helppage : public QObject {
    Q_OBJECT
private slots:
    // Crafted pages, each just within or just past one bound; `picture` is the size of every picture the
    // page loads (none without).
    void craftedPagesAreJudged_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<Problem>("problem");
        const auto row = [](const char* name, const QString& html, Problem p, const QByteArray& picture = {}) {
            QTest::newRow(name) << html << picture << p;
        };
        row("250 KB of text", page(QStringLiteral("<p>%1</p>").arg(QStringLiteral("a ").repeated(125 * 1024))), Problem::None);
        row("300 KB of text", page(QStringLiteral("<p>%1</p>").arg(QStringLiteral("a ").repeated(150 * 1024))), Problem::TooLong);
        row("1,900 tags", page(QStringLiteral("<b>x</b>").repeated(1900)), Problem::None);
        row("2,500 tags", page(QStringLiteral("<b>x</b>").repeated(2500)), Problem::TooManyTags);
        row("60 elements inside each other", page(QStringLiteral("<div>").repeated(60) + QStringLiteral("x")), Problem::None);
        row("70 elements inside each other", page(QStringLiteral("<div>").repeated(70) + QStringLiteral("x")), Problem::NestedTooDeeply);
        row("4 tables inside each other", page(QStringLiteral("<table><tr><td>").repeated(4) + QStringLiteral("x")), Problem::None);
        row("5 tables inside each other", page(QStringLiteral("<table><tr><td>").repeated(5) + QStringLiteral("x")), Problem::NestedTooDeeply);
        row("16 lists inside each other", page(QStringLiteral("<ul><li>").repeated(16) + QStringLiteral("x")), Problem::None);
        row("17 lists inside each other", page(QStringLiteral("<ul><li>").repeated(17) + QStringLiteral("x")), Problem::NestedTooDeeply);
        row("1,000 columns", page(QStringLiteral("<table><tr>%1</tr></table>").arg(QStringLiteral("<td>x</td>").repeated(1000))), Problem::None);
        row("1,001 columns", page(QStringLiteral("<table><tr>%1</tr></table>").arg(QStringLiteral("<td>x</td>").repeated(1001))),
            Problem::TableTooBig);
        row("20,000 cells", page(QStringLiteral("<table>%1</table>").arg(QStringLiteral("<tr><td colspan=1000>x</td></tr>").repeated(20))),
            Problem::None);
        row("21,000 cells", page(QStringLiteral("<table>%1</table>").arg(QStringLiteral("<tr><td colspan=1000>x</td></tr>").repeated(21))),
            Problem::TableTooBig);
        const QString fourtables = QStringLiteral("<table style='padding:20000px'><tr><td style='padding:20000px'>").repeated(4);
        row("30,000 words in four padded tables", page(fourtables + QStringLiteral("a ").repeated(30000)), Problem::None);
        row("35,000 words in four padded tables", page(fourtables + QStringLiteral("a ").repeated(35000)), Problem::TooMuchInTables);
        row("padding 20,000 px", page(QStringLiteral("<table><tr><td style='padding:20000px'>x</td></tr></table>")), Problem::None);
        row("padding 20,001 px", page(QStringLiteral("<table><tr><td style='padding:20001px'>x</td></tr></table>")),
            Problem::OutOfProportion);
        row("a picture 10,001 wide", page(QStringLiteral("<img src='a.png' width=10001>")), Problem::OutOfProportion);
        row("100 floating tables", page(QStringLiteral("<table style='float:right'><tr><td>f</td></tr></table>").repeated(100)),
            Problem::None);
        row("101 floating tables", page(QStringLiteral("<table style='float:right'><tr><td>f</td></tr></table>").repeated(101)),
            Problem::TooManyFloats);
        // What the layout's height adds up from: lines (a character each at the narrowest), their height,
        // margins, paddings and pictures.
        row("20,000 words, lines 100 px", page(QStringLiteral("<p style='line-height:100px'>%1</p>").arg(words)), Problem::None);
        row("20,000 words, lines 20,000 px", page(QStringLiteral("<p style='line-height:20000px'>%1</p>").arg(words)), Problem::TooTall);
        row("20,000 words, lines at 2,000 %", page(QStringLiteral("<p style='line-height:2000%'>%1</p>").arg(words)), Problem::TooTall);
        row("20,000 words in 1,000 px letters", page(QStringLiteral("<p style='font-size:1000px'>%1</p>").arg(words)), Problem::TooTall);
        row("300 paragraphs, margins 20,000 px", page(QStringLiteral("<p style='margin-bottom:20000px'>x</p>").repeated(300)),
            Problem::None);
        row("500 paragraphs, margins 20,000 px", page(QStringLiteral("<p style='margin-bottom:20000px'>x</p>").repeated(500)),
            Problem::TooTall);
        row("500 cells, paddings 20,000 px",
            page(QStringLiteral("<table>%1</table>").arg(QStringLiteral("<tr><td style='padding:20000px'>x</td></tr>").repeated(500))),
            Problem::TooTall);
        row("900 pictures 10,000 px tall", page(QStringLiteral("<p><img src='a.png' height=10000></p>").repeated(900)),
            Problem::TooTall);
        row("500 pictures tall by their own size", page(QStringLiteral("<p><img src='a.png'></p>").repeated(500)), Problem::TooTall,
            png(QSize(10, 20000)));
        row("500 pictures tall by their width", page(QStringLiteral("<p><img src='a.png' width=2000></p>").repeated(500)),
            Problem::TooTall, png(QSize(100, 1000)));
        row("the same pictures small", page(QStringLiteral("<p><img src='a.png'></p>").repeated(500)), Problem::None, png(QSize(100, 100)));
        // Lines are reckoned from the size of the letters, 3 times it each, whatever the font (a line of
        // 10,001 words in 267 px letters: 8,010,801 px).
        const QString tenthousand = QStringLiteral("a ").repeated(10000);
        row("10,000 words in 266 px letters", page(QStringLiteral("<p style='font-size:266px'>%1</p>").arg(tenthousand)), Problem::None);
        row("10,000 words in 267 px letters", page(QStringLiteral("<p style='font-size:267px'>%1</p>").arg(tenthousand)), Problem::TooTall);
        row("10,000 words in 199 pt letters", page(QStringLiteral("<p style='font-size:199pt'>%1</p>").arg(tenthousand)), Problem::None);
        row("10,000 words in 200 pt letters", page(QStringLiteral("<p style='font-size:200pt'>%1</p>").arg(tenthousand)), Problem::TooTall);
        // Words the layout cannot break: first the pages that froze the help (in the pane, 200 px wide less
        // the contents: 60,000 letters at 60 px 16 s; joined 21 s; 200,000 letters 2 px high 23 s; 120,000
        // letters joined, over 60 s).
        row("60,000 letters in one word", page(QStringLiteral("<p>%1</p>").arg(letters(60000))), Problem::WordsTooLong);
        row("60,000 letters joined by U+200D", page(QStringLiteral("<p>%1</p>").arg(letters(60000, QStringLiteral("\u200d")))),
            Problem::WordsTooLong);
        row("200,000 letters 2 px high", page(QStringLiteral("<p style='font-size:2px'>%1</p>").arg(letters(200000))), Problem::WordsTooLong);
        row("120,000 letters joined by U+200D", QStringLiteral("<p>%1").arg(letters(120000, QStringLiteral("\u200d"))),
            Problem::WordsTooLong);
        row("a word of 2,048 letters", page(QStringLiteral("<p>%1</p>").arg(letters(2048))), Problem::None);
        row("a word of 2,049 letters", page(QStringLiteral("<p>%1</p>").arg(letters(2049))), Problem::WordsTooLong);
        row("a word of 1,448 letters in a table", page(QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(letters(1448))), Problem::None);
        row("a word of 1,449 letters in a table", page(QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(letters(1449))),
            Problem::WordsTooLong);
        row("a page of 16-letter words", page(QStringLiteral("<p style='font-size:2px'>%1</p>").arg((letters(16) + QLatin1Char(' ')).repeated(15000))),
            Problem::None);
        row("a page of 32-letter words", page(QStringLiteral("<p style='font-size:2px'>%1</p>").arg((letters(32) + QLatin1Char(' ')).repeated(7700))),
            Problem::WordsTooLong);
        // What holds letters together as much as letters do, and what does not.
        for (const auto& [name, between] : {std::pair{"no-break spaces", u"\u00a0"}, {"U+2060 word joiners", u"\u2060"},
                                            {"U+FEFF", u"\ufeff"}, {"U+200D joiners", u"\u200d"}}) {
            QTest::addRow("3,000 letters held by %s", name) << page(QStringLiteral("<p>%1</p>").arg(letters(3000, QString::fromUtf16(between))))
                                                          << QByteArray() << Problem::WordsTooLong;
        }
        row("a letter with 3,000 marks", page(QStringLiteral("<p>a%1</p>").arg(QStringLiteral("\u0301").repeated(3000))),
            Problem::WordsTooLong);
        row("100,000 letters with soft hyphens between", page(QStringLiteral("<p>%1</p>").arg(letters(100000, QStringLiteral("\u00ad")))),
            Problem::None);
        row("100,000 Chinese characters", page(QStringLiteral("<p>%1</p>").arg(QStringLiteral("\u4e00").repeated(100000))), Problem::None);
        // Qt's layout keeps Korean together up to a space, as it does Latin.
        row("3,000 Korean syllables", page(QStringLiteral("<p>%1</p>").arg(QStringLiteral("\uac00").repeated(3000))), Problem::WordsTooLong);
        row("20,000 Korean words", page(QStringLiteral("<p>%1</p>").arg(QStringLiteral("\uac00\ub098\ub2e4 ").repeated(20000))), Problem::None);
        // Spaces that do not break: white-space: nowrap and <nobr> make them no-break spaces in a paragraph
        // that wraps; a paragraph kept on one line (pre, nowrap) is never broken, only its letters shaped.
        const QString threethousand = QStringLiteral("a b ").repeated(1500);
        row("<nobr> round 3,000 words", page(QStringLiteral("<p>x <nobr>%1</nobr> y</p>").arg(threethousand)), Problem::WordsTooLong);
        row("nowrap round 3,000 words", page(QStringLiteral("<p>x <span style='white-space:nowrap'>%1</span> y</p>").arg(threethousand)),
            Problem::WordsTooLong);
        row("a paragraph of 3,000 words kept on one line", page(QStringLiteral("<p style='white-space:nowrap'>%1</p>").arg(threethousand)),
            Problem::None);
        row("a preformatted line of 100,000 letters", page(QStringLiteral("<pre>%1</pre>").arg(letters(100000))), Problem::None);
        row("a preformatted letter with 3,000 marks", page(QStringLiteral("<pre>a%1</pre>").arg(QStringLiteral("\u0301").repeated(3000))),
            Problem::WordsTooLong);
        row("50,000 kept spaces between two letters", page(QStringLiteral("<p style='white-space:pre-wrap'>a%1b</p>").arg(QString(50000, QLatin1Char(' ')))),
            Problem::None);
        // Pictures, decoded whole: 64 M pixels in all, as often as each is shown, read from their headers.
        const QString twelve = QStringLiteral("<p><img src='a.png' width=40></p>").repeated(12);
        row("12 pictures of 5,600 x 5,600", page(twelve), Problem::PicturesTooBig, png(QSize(5600, 5600)));
        row("12 pictures of 2,364 x 2,364", page(twelve), Problem::None, png(QSize(2364, 2364)));
        row("12 pictures of 2,365 x 2,365", page(twelve), Problem::PicturesTooBig, png(QSize(2365, 2365)));
        row("one picture of 8,192 x 8,192", page(QStringLiteral("<img src='a.png' width=40>")), Problem::None, png(QSize(8192, 8192)));
        row("one picture of 8,193 x 8,192", page(QStringLiteral("<img src='a.png' width=40>")), Problem::PicturesTooBig,
            png(QSize(8193, 8192)));
        QString different;
        for (int i = 0; i < 1900; ++i)
            different += QStringLiteral("<img src='a%1.png' width=4>").arg(i);
        row("1,900 pictures of 190 x 190", page(different), Problem::PicturesTooBig, png(QSize(190, 190)));
        row("1,800 pictures of 190 x 190", page(different.left(different.indexOf(QStringLiteral("<img src='a1800.png'")))), Problem::None,
            png(QSize(190, 190)));
        row("one picture of 190 x 190 shown 1,900 times", page(QStringLiteral("<img src='a.png' width=4>").repeated(1900)),
            Problem::PicturesTooBig, png(QSize(190, 190)));
        row("a background of 8,193 x 8,192", QStringLiteral("<html><body background='a.png'><p>x</p></body></html>"),
            Problem::PicturesTooBig, png(QSize(8193, 8192)));
        row("a cell's background of 8,193 x 8,192 in its style",
            page(QStringLiteral("<table><tr><td style='background-image:url(a.png)'>x</td></tr></table>")), Problem::PicturesTooBig,
            png(QSize(8193, 8192)));
        row("a GIF of one pixel on a screen of 8,193 x 8,192", page(QStringLiteral("<img src='a.png'>")), Problem::PicturesTooBig,
            gif(QSize(8193, 8192), QSize(1, 1)));
    }
    void craftedPagesAreJudged()
    {
        QFETCH(QString, html);
        QFETCH(QByteArray, picture);
        QFETCH(Problem, problem);
        QStringList asked;
        const helppage::Resources resources = [&](int type, const QUrl& url) -> QVariant {
            if (type != QTextDocument::ImageResource || picture.isEmpty())
                return {};
            asked << url.toString();
            return picture;
        };
        const Deadline deadline(std::chrono::seconds(20), QTest::currentDataTag());
        const Problem found = helppage::check(html, QUrl(QStringLiteral("chm:/pages/page.html")), resources);
        QVERIFY2(found == problem, qPrintable(helppage::describe(found)));
        if (!picture.isEmpty())
            QVERIFY2(asked.value(0).startsWith(QStringLiteral("chm:/pages/a")), qPrintable(asked.value(0))); // by its address beside the page
    }

    // The same page gets the same verdict with every font the machine has, as the page's own font and as
    // the default one: its height is reckoned from the sizes of its letters, not from any font's measures.
    void heightIsTheSameInEveryFont()
    {
        const QFont defaultfont = QGuiApplication::font();
        const QString tenthousand = QStringLiteral("a ").repeated(10000);
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() > 1);
        for (const QString& family : families) {
            QFont f = defaultfont;
            f.setFamily(family);
            QGuiApplication::setFont(f);
            for (const auto& [size, problem] : {std::pair{266, Problem::None}, {267, Problem::TooTall}}) {
                for (const QString& style : {QStringLiteral("font-size:%1px").arg(size),
                                             QStringLiteral("font-size:%1px; font-family:'%2'").arg(size).arg(family)}) {
                    const Problem found = helppage::check(page(QStringLiteral("<p style=\"%1\">%2</p>").arg(style, tenthousand)));
                    QGuiApplication::setFont(defaultfont);
                    QVERIFY2(found == problem, qPrintable(QStringLiteral("%1 in %2: %3").arg(style, family, helppage::describe(found))));
                    QGuiApplication::setFont(f);
                }
            }
        }
        QGuiApplication::setFont(defaultfont);
    }

    // Pages at every bound the check lets through, alone and together, 20,000 words each, in the narrowest
    // pane the viewer has: each is refused with "Invalid file format" or laid out and painted in a moment,
    // within a second of processor time. The narrowest pane: the window type's width (200 px) and the
    // pane as narrow as the learner can drag it and still read, or dragged shut (laid out 0 px wide).
    void pagesAtTheBoundsShowInAMoment_data()
    {
        QTest::addColumn<bool>("shut");
        QTest::newRow("narrowest") << false;
        QTest::newRow("dragged shut") << true;
    }
    void pagesAtTheBoundsShowInAMoment()
    {
        QFETCH(bool, shut);
        const QStringList names = boundpages();
        QVERIFY(names.size() >= 30);
        HelpWindow* w = helpwindow::display(craftedfile + QStringLiteral(">Narrow"), HelpWindow::DisplayTopic, 0);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* splitter = w->findChild<QSplitter*>();
        QVERIFY(splitter);
        const int narrowest = shut ? 0 : w->browser->minimumSizeHint().width();
        splitter->setSizes({splitter->width() - narrowest, narrowest});
        QTest::qWait(0);
        QCOMPARE(w->browser->width(), narrowest);
        const qreal width = w->browser->document()->textWidth();
        QVERIFY2(shut ? width == 0 : width > 0 && width < 100, qPrintable(QString::number(width)));
        w->browser->grab(); // the fonts start
        const double limitms = 1000 * sanitizerslowdown;
        QStringList refused, shown;
        double slowest = 0;
        QString slowestpage;
        for (const QString& name : names) {
            const QString topic = QStringLiteral("bound-%1.html").arg(name);
            const Deadline deadline(std::chrono::seconds(20), topic.toStdString());
            const double start = threadms();
            try {
                w->showtopic(topic);
                QVERIFY(w->browser->document()->size().height() > 0); // laid out to its end
                w->grab();                                              // and painted
                QCOMPARE(w->currenttopic(), QLatin1Char('/') + topic);
                shown << name;
            } catch (const VbError& e) {
                QCOMPARE(e.number, 321);
                QVERIFY2(e.description.contains(topic), qPrintable(e.description));
                refused << name;
            }
            const double spent = threadms() - start;
            QVERIFY2(spent < limitms, qPrintable(QStringLiteral("%1: %2 ms of %3").arg(topic).arg(spent).arg(limitms)));
            if (spent > slowest) {
                slowest = spent;
                slowestpage = name;
            }
        }
        qInfo("pane %g px wide; refused: %s; shown: %s; slowest %s, %.0f ms", width, qPrintable(refused.join(QLatin1Char(' '))),
              qPrintable(shown.join(QLatin1Char(' '))), qPrintable(slowestpage), slowest);
        QVERIFY(refused.contains(QStringLiteral("line-height")));
        QVERIFY(shown.contains(QStringLiteral("text-indent")));
        for (const char* name : {"longword", "joined", "nobr", "span-nowrap"})
            QVERIFY2(refused.contains(QLatin1String(name)), name);
        for (const char* name : {"word", "word-small", "words", "words-close", "nowrap", "pre"})
            QVERIFY2(shown.contains(QLatin1String(name)), name);
    }
};

QTEST_MAIN(tst_helppage)
#include "tst_helppage.moc"
