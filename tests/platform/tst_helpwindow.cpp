#include "platform/chmfile.h"
#include "platform/helpwindow.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <random>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

namespace {

const QString helpfile = QStringLiteral(VV_PROGRAM_DIR "/help/RodidiRuro.chm");

// Where the first link to `href` sits in the browser's viewport, scrolled into view.
QPoint linkpoint(QTextBrowser* b, const QString& href)
{
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && f.charFormat().anchorHref() == href) {
                QTextCursor c(doc);
                c.setPosition(f.position() + f.length() / 2);
                b->setTextCursor(c);
                b->ensureCursorVisible();
                return b->cursorRect(c).center();
            }
        }
    }
    return {-1, -1};
}

HelpWindow* openhelp()
{
    HelpWindow* w = helpwindow::display(helpfile + QStringLiteral(">MyWindow"), HelpWindow::DisplayTopic, 0);
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

} // namespace

class tst_helpwindow : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheCompilerStored()
    {
        ChmFile chm(helpfile);
        QCOMPARE(chm.title(), QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(chm.defaulttopic(), QStringLiteral("index.html"));
        QCOMPARE(chm.defaultwindow(), QStringLiteral("MyWindow"));
        const auto w = chm.windowtype(QStringLiteral("mywindow"));
        QVERIFY(w);
        QCOMPARE(w->caption, QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(w->defaultfile, QStringLiteral("index.html"));
        QCOMPARE(w->homefile, QStringLiteral("index.html"));
        QCOMPARE(w->rect, QRect(60, 40, 940, 680));
        QCOMPARE(w->navwidth, 230);
        QVERIFY(!chm.windowtype(QStringLiteral("Other")));
        QCOMPARE(chm.topicforcontext(41), QStringLiteral("/progress.html"));
        QCOMPARE(chm.topicforcontext(1), QStringLiteral("/index.html"));
        QVERIFY(!chm.topicforcontext(999));
    }

    // Every page of the contents and the index exists, and every link of every page leads to a page of the file.
    void contentsIndexAndLinksAreWhole()
    {
        ChmFile chm(helpfile);
        QList<ChmTopic> topics = chm.sitemap(chm.contentsfile());
        QVERIFY(topics.size() >= 15);
        const QList<ChmTopic> keywords = chm.sitemap(chm.indexfile());
        QVERIFY(keywords.size() >= 30);
        topics += keywords;
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const ChmTopic& t : topics) {
            if (t.local.isEmpty())
                continue;
            const auto page = chm.read(ChmFile::objectpath(t.local));
            QVERIFY2(page, qPrintable(t.local));
            auto it = href.globalMatch(QString::fromUtf8(*page));
            while (it.hasNext()) {
                const QString link = it.next().captured(1);
                if (link.startsWith(QLatin1String("http")) || link.startsWith(QLatin1String("mailto:")))
                    continue;
                QVERIFY2(chm.contains(ChmFile::objectpath(link)), qPrintable(t.local + QStringLiteral(" -> ") + link));
            }
        }
    }

    void sitemapLevels()
    {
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
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "a.html" << "/a.html";
        QTest::newRow("fragment") << "a.html#part" << "/a.html";
        QTest::newRow("folder up") << "/x/../b.html" << "/b.html";
        QTest::newRow("backslash") << "x\\b.html" << "/x/b.html";
        QTest::newRow("its") << "ms-its:RodidiRuro.chm::/c.html" << "/c.html";
        QTest::newRow("above the root") << "../../d.html" << "/d.html";
    }
    void pagePaths()
    {
        QFETCH(QString, reference);
        QTEST(ChmFile::objectpath(reference), "path");
    }

    void opensAtTheWindowTypesPage()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        QVERIFY(!w->parentWidget());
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
        QTest::mouseClick(w->browser->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(w->currenttopic(), QStringLiteral("/touchtyping.html"));
        QVERIFY(w->browser->toPlainText().contains(QStringLiteral("home row")));
        QCOMPARE(w->contents->currentItem()->text(0), QStringLiteral("Touch typing basics"));

        QVERIFY(w->btnback->isEnabled());
        QTest::mouseClick(w->btnback, Qt::LeftButton);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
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
        for (QTreeWidgetItemIterator it(w->contents); *it; ++it)
            if ((*it)->text(0) == QLatin1String("Typing Games"))
                games = *it;
        QVERIFY(games);
        const QRect r = w->contents->visualItemRect(games);
        QVERIFY(r.isValid());
        QTest::mouseClick(w->contents->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->currenttopic(), QStringLiteral("/games.html"));
        QVERIFY(w->browser->toPlainText().contains(QStringLiteral("Baloones")));
    }

    void indexFindsAKeyword()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        w->navigation->setCurrentIndex(1);
        w->indexfind->setFocus();
        QTest::keyClicks(w->indexfind, QStringLiteral("dvo"));
        QVERIFY(w->indexlist->currentItem());
        QCOMPARE(w->indexlist->currentItem()->text(), QStringLiteral("Dvorak keyboard"));
        QTest::keyClick(w->indexfind, Qt::Key_Return);
        QCOMPARE(w->currenttopic(), QStringLiteral("/options.html"));
    }

    void contextNumbers()
    {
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
        w = helpwindow::display(helpfile, HelpWindow::DisplayTopic, 0);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
    }

    void missingPageSaysSo()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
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
        std::mt19937 random(2);
        int refused = 0;
        for (int i = 0; i < 300; ++i) {
            QByteArray bytes = original;
            const unsigned kind = random() % 3;
            if (kind == 0) {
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
                chm.windowtype(QStringLiteral("MyWindow"));
                chm.topicforcontext(41);
                for (const ChmTopic& t : chm.sitemap(chm.contentsfile()))
                    chm.read(ChmFile::objectpath(t.local));
                QVERIFY2(kind != 0, "a file cut short was read");
            } catch (const VbError& e) {
                QCOMPARE(e.number, 321);
                ++refused;
            }
        }
        QVERIFY(refused > 0);
    }

    void missingFileRaisesAndKeepsTheOpenHelp()
    {
        HelpWindow* w = openhelp();
        QVERIFY(w);
        TestFolder t;
        try {
            helpwindow::display(t.path(QStringLiteral("help/none.chm")) + QStringLiteral(">MyWindow"), 0, 0);
            QFAIL("no error");
        } catch (const VbError& e) {
            QCOMPARE(e.number, int(vberr::FileNotFound));
            QVERIFY(e.description.contains(QStringLiteral("none.chm")));
        }
        QVERIFY(w->isVisible());
        QCOMPARE(w->file(), helpfile);
    }
};

QTEST_MAIN(tst_helpwindow)
#include "tst_helpwindow.moc"
