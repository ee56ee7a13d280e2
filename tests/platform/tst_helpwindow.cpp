/*
 * Tests the reader of compiled help files directly through ChmFile, and the window that shows them
 * by calling helpwindow::display and then clicking and typing as a learner would. Two files serve
 * as input: the shipped help, and a crafted one with pages that are too heavy to lay out. Tests of
 * broken files change bytes of one of these and write the result to a temporary folder. A refusal
 * arrives as VbError 321 when ChmFile or display is called directly, but through the error box
 * handler when a clicked link leads to the page. The window tests begin by asking display for a
 * known page, so they need not care where an earlier test left off.
 */
#include "platform/chmfile.h"
#include "platform/helpwindow.h"
#include "platform/modal.h"
#include "platform/vberror.h"
#include "support/deadline.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <random>
#include <sys/resource.h>

namespace {

// The macro must expand to a string literal, as the compiler joins it to the literal after it.
// Tests append ">" and a window type's name to this path to choose how the file opens.
const QString helpfile = QStringLiteral(VV_PROGRAM_DIR "/help/RodidiRuro.chm");
// Pages nested far too deeply for the page pane, one window type opening each (tests/platform/crafted).
const QString craftedfile = QStringLiteral(VV_CRAFTED_HELP);

// Gives an empty array when the file cannot be opened, so a missing file looks the same as an
// empty one.
QByteArray bytesof(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The caller keeps at + 4 within the array; nothing is checked here.
quint32 get32(const QByteArray& b, qsizetype at)
{
    // Copied rather than read through a cast pointer, since the offset need not be a multiple of
    // 4. The bytes are taken in the machine's own order: 08 00 00 00 gives 8 on a little-endian
    // one.
    quint32 v = 0;
    memcpy(&v, b.constData() + at, 4);
    return v;
}

// The counterpart of get32, with the same demand on the offset. The non-const data() detaches the
// array first, so other copies that share its bytes keep their old contents.
void put32(QByteArray& b, qsizetype at, quint32 v)
{
    memcpy(b.data() + at, &v, 4);
}

// The file with the last page of its listing leading back to the first: reading the listing goes round
// and round.
QByteArray loopinglisting(QByteArray chm)
{
    // The offsets below count from this tag, and the search for listing pages starts here too, so
    // that the same letters earlier in the file are not taken for a page.
    const qsizetype itsp = chm.indexOf("ITSP");
    const quint32 first = get32(chm, itsp + 0x20);
    // Stepping 4 bytes on passes the tag just found; without it the search would find the same
    // page again for good. Only a page whose field holds 0xFFFFFFFF, the mark of having no next
    // page, is changed, so the chain stays whole up to its end and then starts over.
    for (qsizetype page = chm.indexOf("PMGL", itsp); page >= 0; page = chm.indexOf("PMGL", page + 4))
        if (get32(chm, page + 0x10) == 0xFFFFFFFFu)
            put32(chm, page + 0x10, first);
    return chm;
}

// The most memory this process has held so far, in KB.
long peakmemory()
{
    // This is a high-water mark and does not fall when memory is given back. The difference of two
    // calls therefore shows just the growth beyond the earlier peak.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Where the first link to `href` sits in the browser's viewport, scrolled into view.
QPoint linkpoint(QTextBrowser* b, const QString& href)
{
    // Walks the document block by block and, within a block, through the runs of equally formatted
    // text. The address is compared as the page's markup spells it, so a caller passes
    // "touchtyping.html" and not "/touchtyping.html".
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && f.charFormat().anchorHref() == href) {
                QTextCursor c(doc);
                // Aims at the middle of the link's text, away from its edges where a click could
                // fall on the neighbouring text. A link at position 100 with 12 characters gives
                // 106.
                c.setPosition(f.position() + f.length() / 2);
                b->setTextCursor(c);
                // Has to come before cursorRect, whose result is in viewport coordinates and
                // changes as the page scrolls.
                b->ensureCursorVisible();
                return b->cursorRect(c).center();
            }
        }
    }
    // No such link. Callers check that x is not negative before they click.
    return {-1, -1};
}

// A click as the window system delivers it, through the widget's window: a window blocked by a modal
// window never gets it.
void systemclick(QWidget* widget, QPoint at)
{
    // The point is given in the widget's own coordinates and shifted to those of its window. The
    // window must have been shown already, as it has no window handle before that.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

// Opens the shipped help at its own window type and waits until the window is on screen, since the
// tests click at positions taken from laid-out widgets. Null means it did not appear in time;
// callers check for that first.
HelpWindow* openhelp()
{
    HelpWindow* w = helpwindow::display(helpfile + QStringLiteral(">MyWindow"), HelpWindow::DisplayTopic, 0);
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name then runs once per row. A failed QVERIFY or QCOMPARE
// returns from the slot, so later lines may rely on what was checked before.
class tst_helpwindow : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheCompilerStored()
    {
        ChmFile chm(helpfile);
        QCOMPARE(chm.title(), QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(chm.defaulttopic(), QStringLiteral("index.html"));
        QCOMPARE(chm.defaultwindow(), QStringLiteral("MyWindow"));
        // Asked for in lower case although the file spells it MyWindow: the name has to match
        // whatever its case.
        const auto w = chm.windowtype(QStringLiteral("mywindow"));
        QVERIFY(w);
        QCOMPARE(w->caption, QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(w->defaultfile, QStringLiteral("index.html"));
        QCOMPARE(w->homefile, QStringLiteral("index.html"));
        QCOMPARE(w->rect, QRect(60, 40, 940, 680));
        QCOMPARE(w->navwidth, 230);
        // An unknown type gives an empty result here, whereas display falls back to the default
        // type for one.
        QVERIFY(!chm.windowtype(QStringLiteral("Other")));
        // Pages found by number come with a leading slash, unlike the default topic above, which
        // is returned as stored.
        QCOMPARE(chm.topicforcontext(41), QStringLiteral("/progress.html"));
        QCOMPARE(chm.topicforcontext(1), QStringLiteral("/index.html"));
        QVERIFY(!chm.topicforcontext(999));
    }

    // Every page of the contents and the index exists, and every link of every page leads to a page of the file.
    void contentsIndexAndLinksAreWhole()
    {
        ChmFile chm(helpfile);
        QList<ChmTopic> topics = chm.sitemap(chm.contentsfile());
        // A lower bound, so pages can be added freely, while an empty or half-read listing fails
        // here instead of passing the loop below with little or nothing checked.
        QVERIFY(topics.size() >= 15);
        const QList<ChmTopic> keywords = chm.sitemap(chm.indexfile());
        QVERIFY(keywords.size() >= 30);
        topics += keywords;
        // Finds double-quoted, lower-case href attributes; a link written another way in a page
        // would go unchecked.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const ChmTopic& t : topics) {
            // A heading without a page of its own, as sitemapLevels() shows, has nothing to look
            // up.
            if (t.local.isEmpty())
                continue;
            const auto page = chm.read(ChmFile::objectpath(t.local));
            QVERIFY2(page, qPrintable(t.local));
            auto it = href.globalMatch(QString::fromUtf8(*page));
            while (it.hasNext()) {
                const QString link = it.next().captured(1);
                // Links out of the help file cannot be looked up in it.
                if (link.startsWith(QLatin1String("http")) || link.startsWith(QLatin1String("mailto:")))
                    continue;
                // objectpath drops a fragment, so "a.html#part" is looked up as "/a.html": the
                // page has to exist, but the place within it is not checked.
                QVERIFY2(chm.contains(ChmFile::objectpath(link)), qPrintable(t.local + QStringLiteral(" -> ") + link));
            }
        }
    }

    void sitemapLevels()
    {
        // Four objects go in and three topics come out, because the one typed "text/site
        // properties" is not a topic. The nested UL puts Child at level 1, and its end tag brings
        // Heading back to 0. The markup also mixes single and double quotes and holds an entity
        // that must be decoded.
        const auto topics = parsesitemap(QStringLiteral(
            "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"A &amp; B\"><param name=\"Local\" value=\"a.html\"></OBJECT>"
            "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Child\"><param name=\"Local\" value='c.html'></OBJECT></UL>"
            "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Heading\"></OBJECT>"
            "<LI><OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"ignored\"></OBJECT></UL>"));
        QCOMPARE(topics.size(), 3);
        QCOMPARE(topics[0].name, QStringLiteral("A & B"));
        QCOMPARE(topics[0].level, 0);
        QCOMPARE(topics[1].local, QStringLiteral("c.html"));
        QCOMPARE(topics[1].level, 1);
        QCOMPARE(topics[2].level, 0);
        QVERIFY(topics[2].local.isEmpty());
    }

    void pagePaths_data()
    {
        // The expected form has one leading slash, forward slashes, no fragment and no ".." left.
        // In "/x/../b.html" the ".." cancels x, which leaves "/b.html".
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "a.html" << "/a.html";
        QTest::newRow("fragment") << "a.html#part" << "/a.html";
        QTest::newRow("folder up") << "/x/../b.html" << "/b.html";
        QTest::newRow("backslash") << "x\\b.html" << "/x/b.html";
        // The scheme and the file name up to "::" go, and the path inside the file remains.
        QTest::newRow("its") << "ms-its:RodidiRuro.chm::/c.html" << "/c.html";
        // There is no folder left to climb out of, so the surplus ".." parts are dropped rather
        // than treated as an error.
        QTest::newRow("above the root") << "../../d.html" << "/d.html";
    }
    void pagePaths()
    {
        QFETCH(QString, reference);
        // QTEST compares the result with the "path" column of the current row.
        QTEST(ChmFile::objectpath(reference), "path");
    }

    void opensAtTheWindowTypesPage()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        QVERIFY(!w->parentWidget());
        // Without this attribute a help window left open does not keep the program running once
        // its last other window has closed.
        QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(w->windowTitle(), QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
        QVERIFY(w->btnback->isVisible() && w->btnforward->isVisible() && w->btnhome->isVisible() && w->btnprint->isVisible());
        // The page's style sheet comes from inside the file.
        QVERIFY(w->browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("help.css"))).toString().contains(QStringLiteral("#8484ff")));
    }

    void followsLinksAndComesBack()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        const QPoint p = linkpoint(w->browser, QStringLiteral("touchtyping.html"));
        QVERIFY(p.x() >= 0);
        // The click goes to the viewport, not the browser itself, because linkpoint answers in the
        // viewport's coordinates.
        QTest::mouseClick(w->browser->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(w->currenttopic(), QStringLiteral("/touchtyping.html"));
        QVERIFY(w->browser->toPlainText().contains(QStringLiteral("home row")));
        // The contents tree has to follow a page reached through a link, not just one picked in
        // the tree.
        QCOMPARE(w->contents->currentItem()->text(0), QStringLiteral("Touch typing basics"));

        QVERIFY(w->btnback->isEnabled());
        QTest::mouseClick(w->btnback, Qt::LeftButton);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
        // Works only straight after the step back: the page just left is the one that Forward
        // opens again.
        QTest::mouseClick(w->btnforward, Qt::LeftButton);
        QCOMPARE(w->currenttopic(), QStringLiteral("/touchtyping.html"));
        QTest::mouseClick(w->btnhome, Qt::LeftButton);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
    }

    void contentsOpenTheirPages()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        QTreeWidgetItem* games = nullptr;
        // The iterator visits nested items too, so the entry is found at whatever depth it stands.
        for (QTreeWidgetItemIterator it(w->contents); *it; ++it)
            if ((*it)->text(0) == QLatin1String("Typing Games"))
                games = *it;
        QVERIFY(games);
        const QRect r = w->contents->visualItemRect(games);
        // An item inside a folded branch has an invalid rectangle, and a click at its centre would
        // miss the entry.
        QVERIFY(r.isValid());
        QTest::mouseClick(w->contents->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->currenttopic(), QStringLiteral("/games.html"));
        QVERIFY(w->browser->toPlainText().contains(QStringLiteral("Baloones")));
    }

    // A modal window blocks the window it opens over, never the help: the learner reads on (here: picks a
    // topic) while the box waits, whatever the box's parent.
    void modalWindowsLeaveTheHelpUsable_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::newRow("the window in front") << "front";
        QTest::newRow("none (an error box)") << "none";
        QTest::newRow("a hidden window") << "hidden";
        QTest::newRow("none, the help window active") << "none, help active";
    }
    void modalWindowsLeaveTheHelpUsable()
    {
        QFETCH(QString, parent);
        HelpWindow* w = openhelp();
        QVERIFY(w);
        // Starts away from the games page, so that finding it open later proves the click worked.
        w->showtopic(QStringLiteral("index.html"));
        QWidget front, hidden;
        auto* button = new QPushButton(QStringLiteral("Front"), &front);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        front.show();
        QVERIFY(QTest::qWaitForWindowExposed(&front));
        if (parent.endsWith(QLatin1String("help active"))) {
            // The learner reading the help when a box comes up: the box is still not the help's.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        // Both rows whose name starts with "none" pass a null parent; they differ in which window
        // is active when the box opens.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Box"), QStringLiteral("Waiting"), QMessageBox::Ok,
                        parent == QLatin1String("front") ? &front : parent == QLatin1String("hidden") ? &hidden : nullptr);
        QTreeWidgetItem* games = nullptr;
        for (QTreeWidgetItemIterator it(w->contents); *it; ++it)
            if ((*it)->text(0) == QLatin1String("Typing Games"))
                games = *it;
        QVERIFY(games);
        QString topic;
        {
            // Has to be set up before exec, which does not return until the box has closed. The
            // clicks therefore happen inside the responder, while the box is still open.
            modal::ScopedResponder answer(
                [&](QDialog&) {
                    // Sent through the window, since QTest::mouseClick on the widget itself would
                    // reach it even when blocked and prove nothing.
                    systemclick(w->contents->viewport(), w->contents->visualItemRect(games).center());
                    // Read while the box is still up; read after exec, it would not show that the
                    // help was usable during the wait.
                    topic = w->currenttopic();
                    systemclick(button, button->rect().center());
                },
                modal::Mode::RealExec);
            modal::exec(box);
        }
        QCOMPARE(topic, QStringLiteral("/games.html"));
        QCOMPARE(clicks, 0); // the window in front waited for the box
    }

    void indexFindsAKeyword()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        // The find box and keyword list are on the second tab.
        w->navigation->setCurrentIndex(1);
        w->indexfind->setFocus();
        // Typing selects the keyword that begins with the typed letters whatever their case: "dvo"
        // finds "Dvorak keyboard".
        QTest::keyClicks(w->indexfind, QStringLiteral("dvo"));
        QVERIFY(w->indexlist->currentItem());
        QCOMPARE(w->indexlist->currentItem()->text(), QStringLiteral("Dvorak keyboard"));
        // Return is pressed in the find box, so the focus need not move to the list for the
        // selected keyword's page to open.
        QTest::keyClick(w->indexfind, Qt::Key_Return);
        QCOMPARE(w->currenttopic(), QStringLiteral("/options.html"));
    }

    // A click on the scroll bar of the page or of the index list scrolls it and leaves the focus in the
    // index's find box.
    void scrollBarsLeaveTheFocus()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        // Low enough that the page and the keyword list both have more than fits and show a scroll
        // bar.
        w->resize(w->width(), 240);
        // A widget reports the focus only while its window is active, hence this call and the wait
        // below.
        showactive(w, nullptr);
        w->navigation->setCurrentIndex(1);
        w->indexfind->setFocus();
        QTRY_VERIFY(w->indexfind->hasFocus());
        // The list's type is spelled out because the two pointers differ in type and nothing could
        // be deduced from them.
        for (QAbstractScrollArea* pane : std::initializer_list<QAbstractScrollArea*>{w->browser, w->indexlist}) {
            QScrollBar* bar = pane->verticalScrollBar();
            QTRY_VERIFY(bar->isVisible());
            // Four pixels above the lower end of the bar, half-way across it. A click there must
            // scroll down, so the value rises above its start of 0.
            const QPoint down(bar->width() / 2, bar->height() - 4);
            QTest::mouseMove(bar, down);
            QTest::mouseClick(bar, Qt::LeftButton, {}, down);
            QVERIFY(bar->value() > 0);
            // The class name in the message tells which of the two panes took the focus.
            QVERIFY2(w->indexfind->hasFocus(), pane->metaObject()->className());
        }
    }

    void contextNumbers()
    {
        // The pointer is kept while the result of the second call is dropped: the last check holds
        // only if display turns the window already open to the new page.
        HelpWindow* w = helpwindow::display(helpfile + QStringLiteral(">MyWindow"), HelpWindow::HelpContext, 70);
        QCOMPARE(w->currenttopic(), QStringLiteral("/keys.html"));
        // A number the file does not map opens the default page.
        helpwindow::display(helpfile + QStringLiteral(">MyWindow"), HelpWindow::HelpContext, 12345);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
    }

    void unknownWindowTypeFallsBackToTheDefaultOne()
    {
        HelpWindow* w = helpwindow::display(helpfile + QStringLiteral(">Nonesuch"), HelpWindow::DisplayTopic, 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
        // A path with no ">" part must end up on the same page as one with an unknown type.
        w = helpwindow::display(helpfile, HelpWindow::DisplayTopic, 0);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
    }

    void missingPageSaysSo()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        // A page the file does not hold is reported as text in the pane, not as an exception,
        // unlike a page that cannot be laid out.
        w->showtopic(QStringLiteral("nosuchpage.html"));
        QVERIFY(w->browser->toPlainText().contains(QStringLiteral("Page not found")));
    }

    // Cut and scribbled copies of the real file: each is refused with "Invalid file format" or opens with
    // what can be read; none may bring the program down (the help library itself crashes on some).
    void damagedFilesAreRefusedNeverCrash()
    {
        QFile real(helpfile);
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray original = real.readAll();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.chm"));
        // The fixed seed gives the same sequence on each run, so a failure at some turn of the
        // loop can be repeated.
        std::mt19937 random(2);
        int refused = 0;
        for (int i = 0; i < 300; ++i) {
            QByteArray bytes = original;
            // 0 cuts the file short, 1 overwrites bytes within the first 0x200, and 2 overwrites
            // bytes anywhere.
            const unsigned kind = random() % 3;
            if (kind == 0) {
                // The remainder lies between 0 and size - 1, so at least one byte is missing. That
                // is why the check after reading may insist that such a file is refused.
                bytes.truncate(qsizetype(random() % unsigned(bytes.size())));
            } else {
                // Scribble over the headers and directory, or anywhere.
                for (unsigned k = 0, n = 1 + random() % 20; k < n; ++k)
                    bytes[kind == 1 ? random() % 0x200 : random() % unsigned(bytes.size())] = char(random());
            }
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            try {
                ChmFile chm(path);
                // The results are not looked at; the calls are there to run each reader over
                // damaged data.
                chm.windowtype(QStringLiteral("MyWindow"));
                chm.topicforcontext(41);
                for (const ChmTopic& t : chm.sitemap(chm.contentsfile()))
                    chm.read(ChmFile::objectpath(t.local));
                QVERIFY2(kind != 0, "a file cut short was read");
            } catch (const VbError& e) {
                // Damage may be reported with this error number and no other.
                QCOMPARE(e.number, 321);
                ++refused;
            }
        }
        QVERIFY(refused > 0);
    }

    // Pages Qt's layout cannot take in a moment (a stack overflow at 3,000 tables, minutes at 25) are
    // refused with the damaged file's error before they reach the pane, in a moment, saying why. A bound
    // lost or raised fails here within seconds, not at CTest's time-out.
    void tooDeepPagesAreRefused_data()
    {
        // The last two columns are pieces the error text must contain, so a row also checks that
        // the page was refused for the right reason and not merely refused.
        QTest::addColumn<QString>("windowtype");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("why");
        QTest::newRow("3,000 tables") << "Tables3000" << "/tables3000.html" << "nested too deeply";
        QTest::newRow("25 tables") << "Tables25" << "/tables25.html" << "nested too deeply";
        QTest::newRow("10,000 lists") << "Lists10000" << "/lists10000.html" << "nested too deeply";
        QTest::newRow("300 KB of text") << "Plain300k" << "/plain300k.html" << "too long";
        QTest::newRow("2,500 elements") << "Tags2500" << "/tags2500.html" << "too many tags";
        QTest::newRow("1,001 columns") << "Columns1001" << "/columns1001.html" << "table too big";
        QTest::newRow("21,000 cells") << "Cells21000" << "/cells21000.html" << "table too big";
    }
    void tooDeepPagesAreRefused()
    {
        QFETCH(QString, windowtype);
        QFETCH(QString, page);
        QFETCH(QString, why);
        // The clock check at the end is reached only once display has returned; the deadline is
        // for a call that does not.
        const Deadline deadline(std::chrono::seconds(15), QStringLiteral("tooDeepPagesAreRefused(%1)").arg(page).toStdString());
        QElapsedTimer clock;
        clock.start();
        try {
            helpwindow::display(craftedfile + QLatin1Char('>') + windowtype, HelpWindow::DisplayTopic, 0);
            QFAIL("the page was shown");
        } catch (const VbError& e) {
            QCOMPARE(e.number, 321);
            // The text has to name the page, the file and the reason, as that is what the learner
            // gets to see.
            QVERIFY2(e.description.contains(page) && e.description.contains(QStringLiteral("crafted.chm")) && e.description.contains(why),
                     qPrintable(e.description));
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    // Inside the viewer a link to such a page shows the error box and the pane keeps its page; pages
    // within the bounds open.
    void linkToAPageThatCannotBeShown_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("shown");
        // The row that shows the bound is not too strict: a modest depth must still open.
        QTest::newRow("4 tables") << "tables4.html" << true;
        QTest::newRow("25 tables") << "tables25.html" << false;
        QTest::newRow("3,000 tables") << "tables3000.html" << false;
        QTest::newRow("25 tables, their ends in quotes") << "tablesquoted.html" << false;
        QTest::newRow("cells padded 100,000,000 px") << "padding.html" << false;
    }
    void linkToAPageThatCannotBeShown()
    {
        QFETCH(QString, href);
        QFETCH(bool, shown);
        // This window type opens an index page with a link to each page in the table.
        HelpWindow* w = helpwindow::display(craftedfile + QStringLiteral(">Main"), HelpWindow::DisplayTopic, 0);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
        QList<VbError> boxes;
        // The click is handled inside the event loop, so no exception can reach this slot; the
        // error is collected here instead.
        seterrorboxhandler([&](const VbError& e) { boxes.append(e); });
        const QPoint p = linkpoint(w->browser, href);
        QVERIFY(p.x() >= 0);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->browser->viewport(), Qt::LeftButton, {}, p);
        w->browser->grab(); // lays out and paints what the pane shows
        // The handler refers to the local list, so it is removed before the checks below, which
        // may leave the slot early.
        seterrorboxhandler({});
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        if (shown) {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(w->currenttopic(), QLatin1Char('/') + href);
            QVERIFY(w->browser->toPlainText().contains(QStringLiteral("deep")));
        } else {
            // Exactly one box: the refusal must not be reported a second time when the pane is
            // painted.
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].number, 321);
            QVERIFY(boxes[0].description.contains(href));
            QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
            QVERIFY(w->browser->toPlainText().contains(QStringLiteral("Pages to try")));
        }
    }

    // The bounds let every page we ship through.
    void everyShippedPageCanBeShown()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        // Listed from the source folder rather than the contents, so pages that no entry or link
        // leads to are tried as well.
        const QStringList pages = QDir(QStringLiteral(VV_SOURCE_DIR "/data/help")).entryList({QStringLiteral("*.html")});
        QVERIFY(pages.size() >= 15);
        for (const QString& page : pages)
            QVERIFY2(w->browser->showable(QLatin1Char('/') + page), qPrintable(page));
    }

    // A listing that leads round in a circle, in a file of its real length and in one claiming a
    // gigabyte (sparse): refused at once, the memory it took bounded.
    void loopingListingIsRefusedInBoundedTimeAndMemory_data()
    {
        QTest::addColumn<qint64>("claimed");
        // 0 leaves the length in the header as it is.
        QTest::newRow("real length") << qint64(0);
        QTest::newRow("1 GiB") << (qint64(1) << 30);
    }
    void loopingListingIsRefusedInBoundedTimeAndMemory()
    {
        QFETCH(qint64, claimed);
        QByteArray bytes = loopinglisting(bytesof(craftedfile));
        // Makes sure that a page was really redirected; an unchanged copy would not test the loop.
        QVERIFY(bytes != bytesof(craftedfile));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("looping.chm"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (claimed) {
            // The header's length says a gigabyte, and the file is that long, all but its start a hole.
            put32(bytes, get32(bytes, 0x38) + 0x08, quint32(claimed));
            // The upper half of the 64-bit length, next to the lower half just written. For 1 GiB
            // the lower half is 0x40000000 and this one is 0.
            put32(bytes, get32(bytes, 0x38) + 0x0C, quint32(claimed >> 32));
        }
        // Written before the file is stretched, so that the real bytes stand at its start and
        // resize adds the rest without writing it.
        QCOMPARE(f.write(bytes), bytes.size());
        if (claimed)
            QVERIFY(f.resize(claimed));
        // Closing flushes the buffered bytes, which ChmFile needs to find when it opens the path.
        f.close();
        // Taken after the test's own buffers exist, so that they do not count as the reader's.
        const long before = peakmemory();
        QElapsedTimer clock;
        clock.start();
        try {
            ChmFile chm(path);
            QFAIL("the file was read");
        } catch (const VbError& e) {
            QCOMPARE(e.number, 321);
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The limit is 40 MB, in KB. Reading the whole claimed gigabyte into memory would exceed
        // it many times over.
        QVERIFY2(peakmemory() - before < 40 * 1024, qPrintable(QString::number(peakmemory() - before)));
    }

    void missingFileRaisesAndKeepsTheOpenHelp()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        TestFolder t;
        try {
            // The test folder is new and holds no such file.
            helpwindow::display(t.path(QStringLiteral("help/none.chm")) + QStringLiteral(">MyWindow"), 0, 0);
            QFAIL("no error");
        } catch (const VbError& e) {
            QCOMPARE(e.number, int(vberr::FileNotFound));
            QVERIFY(e.description.contains(QStringLiteral("none.chm")));
        }
        // The failed call must leave the window opened before it on screen and still on its own
        // file.
        QVERIFY(w->isVisible());
        QCOMPARE(w->file(), helpfile);
    }
};

// Supplies main() with an application object. The include after it is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_helpwindow)
#include "tst_helpwindow.moc"
