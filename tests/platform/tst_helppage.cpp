#include "platform/helppage.h"
#include "platform/helpwindow.h"
#include "platform/vberror.h"
#include "support/cputime.h"
#include "support/deadline.h"

#include <QFile>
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
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<Problem>("problem");
        const auto row = [](const char* name, const QString& html, Problem p, QSize picture = {}) {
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
            QSize(10, 20000));
        row("500 pictures tall by their width", page(QStringLiteral("<p><img src='a.png' width=2000></p>").repeated(500)),
            Problem::TooTall, QSize(100, 1000));
        row("the same pictures small", page(QStringLiteral("<p><img src='a.png'></p>").repeated(500)), Problem::None, QSize(100, 100));
    }
    void craftedPagesAreJudged()
    {
        QFETCH(QString, html);
        QFETCH(QSize, picture);
        QFETCH(Problem, problem);
        QStringList asked;
        const helppage::Resources resources = [&](int type, const QUrl& url) -> QVariant {
            if (type != QTextDocument::ImageResource || picture.isEmpty())
                return {};
            asked << url.toString();
            QImage image(picture, QImage::Format_Mono);
            image.fill(0);
            return image;
        };
        const Deadline deadline(std::chrono::seconds(20), QTest::currentDataTag());
        const Problem found = helppage::check(html, QUrl(QStringLiteral("chm:/pages/page.html")), resources);
        QVERIFY2(found == problem, qPrintable(helppage::describe(found)));
        if (!picture.isEmpty())
            QCOMPARE(asked.value(0), QStringLiteral("chm:/pages/a.png")); // by its address beside the page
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
    }
};

QTEST_MAIN(tst_helppage)
#include "tst_helppage.moc"
