// Checks the lesson pages the program ships: every page of both sets is there, stays within what our page
// reader reads, and has an empty paragraph of its own at each place a picture goes; every picture decodes
// and fits the page, and the pictures shipped are the ones placed.
#include "modules/frmbasic.h"
#include "platform/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

QString program(const QString& relative) { return QStringLiteral(VV_PROGRAM_DIR "/") + relative; }

QStringList pagenames()
{
    QStringList names;
    for (int n = 1; n <= frmbasic::pagecount; ++n) {
        names << QStringLiteral("%1.btf").arg(n);
        if (n >= 5)
            names << QStringLiteral("d%1.btf").arg(n);
    }
    return names;
}

QByteArray bytesof(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_pages : public QObject {
    Q_OBJECT
private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : pagenames())
            QTest::newRow(qPrintable(n)) << n;
    }

    void pages()
    {
        QFETCH(QString, name);
        const QByteArray bytes = bytesof(program(QStringLiteral("basic/") + name));
        QVERIFY2(!bytes.isEmpty(), "page missing");
        QCOMPARE(rtf::unknownwords(bytes), QStringList());
        QTextDocument doc;
        rtf::load(doc, bytes);
        QVERIFY(doc.characterCount() > 100);

        for (const frmbasic::PagePicture& pic : frmbasic::pagepictures(name)) {
            // The place is an empty paragraph reserved for the picture.
            const QTextBlock block = doc.findBlock(pic.position);
            QVERIFY2(block.isValid() && block.position() == pic.position && block.length() == 1,
                     qPrintable(QStringLiteral("picture %1 at %2 lands inside text").arg(pic.picture).arg(pic.position)));
            const QImage image = rtf::loadpicture(program(QStringLiteral("basicpics/%1.gif").arg(pic.picture)));
            QVERIFY(image.width() <= frmbasiclayout::rt.width() - 40);
            rtf::insertpicture(doc, pic.position, image);
        }
    }

    // A centred line's ink stands in the middle of its paragraph, whatever blanks pad it.
    void centredLinesCentred_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : pagenames() + QStringList{"about.btf"})
            QTest::newRow(qPrintable(n)) << n;
    }
    void centredLinesCentred()
    {
        QFETCH(QString, name);
        QTextDocument doc;
        rtf::load(doc, bytesof(program(QStringLiteral("basic/") + name)));
        doc.setTextWidth(560);
        QImage page(doc.size().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            doc.drawContents(&p);
        }
        int checked = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (!(b.blockFormat().alignment() & Qt::AlignHCenter) || b.text().trimmed().isEmpty()
                || b.layout()->lineCount() != 1)
                continue;
            const QRectF r = doc.documentLayout()->blockBoundingRect(b);
            int left = page.width(), right = -1;
            for (int y = int(r.top()); y < int(r.bottom()) && y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (qGray(page.pixel(x, y)) < 200) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            QVERIFY2(right >= 0, qPrintable(b.text()));
            const QTextBlockFormat f = b.blockFormat();
            const double middle = (r.left() + f.leftMargin() + r.right() - f.rightMargin()) / 2;
            QVERIFY2(std::abs((left + right) / 2.0 - middle) <= 3,
                     qPrintable(QStringLiteral("\"%1\": ink %2..%3, middle %4").arg(b.text()).arg(left).arg(right).arg(middle)));
            ++checked;
        }
        QVERIFY(checked > 0);
    }

    // The pictures shipped for the lesson pages are the ones the pages place: none missing (a page would
    // show a gap), none left over (a page lost its pictures). The About window has a picture of its own.
    void shippedPicturesArePlaced()
    {
        QSet<QString> placed{QStringLiteral("about1.gif")};
        for (const QString& n : pagenames())
            for (const frmbasic::PagePicture& pic : frmbasic::pagepictures(n))
                placed << pic.picture + QStringLiteral(".gif");
        const QStringList files = QDir(program(QStringLiteral("basicpics"))).entryList({QStringLiteral("*.gif")}, QDir::Files);
        QCOMPARE(QSet<QString>(files.cbegin(), files.cend()), placed);
    }
};

QTEST_MAIN(tst_pages)
#include "tst_pages.moc"
