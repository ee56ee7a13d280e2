#include "platform/art.h"
#include "platform/cp1252.h"
#include "platform/progfolder.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_platform : public QObject {
    Q_OBJECT
private slots:
    // First, before any test reads a picture: a window picture is read without loading any image plugin
    // (left to guess its format, Qt loads every one installed: TIFF, WebP, MNG, ...).
    void windowPicturesLoadNoImagePlugin()
    {
        TestFolder t;
        t.copyfromprogram("art");
        const auto pluginsloaded = [] {
            QFile maps("/proc/self/maps");
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
        };
        QVERIFY(!pluginsloaded());
        QCOMPARE(artimage("frame-icon").isNull(), false);
        QCOMPARE(artpixmap("frmsplash-background").isNull(), false);
        QVERIFY(!pluginsloaded());
        QVERIFY(artimage("no-such-picture").isNull());
    }

    // The program folder's plugins: every kind the toolkit has, but of the image formats only GIF and JPEG.
    void programFolderPlugins()
    {
        const QDir plugins(QStringLiteral(VV_PROGRAM_DIR) + "/plugins");
        QCOMPARE(plugins.entryList({"*"}, QDir::Files), QStringList());
        QCOMPARE(QDir(plugins.filePath("imageformats")).entryList(QDir::Files), (QStringList{"libqgif.so", "libqjpeg.so"}));
        QVERIFY(QDir(plugins.filePath("platforms")).exists("libqxcb.so"));
        QVERIFY(QDir(plugins.filePath("platforms")).exists("libqoffscreen.so"));
    }

    void codecRoundTrip()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
        QCOMPARE(cp1252::decode("\xA3\x80\x93"), QStringLiteral(u"£€“"));
        QVERIFY(!cp1252::canEncode(QStringLiteral(u"日本")));
        QCOMPARE(cp1252::encode(QStringLiteral(u"a日")), QByteArray("a?"));
        QCOMPARE(cp1252::fromCode(186), QChar(0xBA));
    }

    void linesAndCrLf()
    {
        TestFolder t;
        t.write("a.bxt", "one\r\n\r\n  two \r\nthree\r\n");
        QCOMPARE(textfile::readlines(t.path("a.bxt")), (QStringList{"one", "", "  two ", "three"}));
        t.write("b.bxt", "no end");
        QCOMPARE(textfile::readlines(t.path("b.bxt")), QStringList{"no end"});
        t.write("c.bxt", "");
        QVERIFY(textfile::readlines(t.path("c.bxt")).isEmpty());

        textfile::writelines(t.path("w.bxt"), {QStringLiteral(u"£5"), "x"});
        QCOMPARE(t.read("w.bxt"), QByteArray("\xA3" "5\r\nx\r\n"));
        textfile::appendlines(t.path("w.bxt"), {"y"});
        QCOMPARE(t.read("w.bxt"), QByteArray("\xA3" "5\r\nx\r\ny\r\n"));
    }

    // Lines one at a time, as readlines splits them; what is not read stays bytes, as they stand.
    void lineReader()
    {
        TestFolder t;
        const QByteArray bytes = "one\r\n\r\nx\r\r\n\xA3\n\xA3 last";
        t.write("a.bxt", bytes);
        textfile::linereader file(t.path("a.bxt"));
        QCOMPARE(file.linesleft(), 5);
        QStringList got;
        QString line;
        while (file.next(line))
            got << line;
        QCOMPARE(got, textfile::splitlines(cp1252::decode(bytes)));
        QCOMPARE(got, (QStringList{"one", "", "x\r", QStringLiteral(u"£"), QStringLiteral(u"£ last")}));
        QCOMPARE(file.linesleft(), 0);

        textfile::linereader again(t.path("a.bxt"));
        QVERIFY(again.skip() && again.skip());
        QCOMPARE(again.linesleft(), 3);
        QVERIFY(again.next(line));
        QCOMPARE(again.fromlastline(), QByteArray("x\r\r\n\xA3\n\xA3 last"));
        QCOMPARE(textfile::linereader(t.path("a.bxt")).fromlastline(), bytes);

        t.write("b.bxt", "a\r\n");
        QCOMPARE(textfile::linereader(t.path("b.bxt")).linesleft(), 1);
        textfile::writelines(t.path("b.bxt"), {"b"}, "kept,\r\nas is");
        QCOMPARE(t.read("b.bxt"), QByteArray("b\r\nkept,\r\nas is"));
    }

    void fileErrors()
    {
        TestFolder t;
        try {
            textfile::readlines(t.path("missing.bxt"));
            QFAIL("no error");
        } catch (const VbError& e) {
            QCOMPARE(e.number, 53);
            QCOMPARE(e.description, QStringLiteral("File not found"));
        }
        QVERIFY_THROWS_EXCEPTION(VbError, textfile::writelines(t.path("nofolder/x.bxt"), {"a"}));
    }

    void paths()
    {
        TestFolder t;
        QCOMPARE(apppath("\\sound\\ting.wav"), t.path("sound/ting.wav"));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "25" << true << 25.0;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("decimal") << "1.0" << true << 1.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("hex") << "&HFF" << true << 255.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("trailing") << "12abc" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        try {
            QCOMPARE(vb::num(text), value);
            QVERIFY(ok);
        } catch (const VbError& e) {
            QVERIFY(!ok);
            QCOMPARE(e.number, 13);
        }
    }

    void conversions()
    {
        QCOMPARE(vb::int16(2.5), 2);
        QCOMPARE(vb::int16(3.5), 4);
        QCOMPARE(vb::int16(-2.5), -2);
        QVERIFY_THROWS_EXCEPTION(VbError, vb::int16(32767.6));
        QCOMPARE(vb::int16(-32768.0), -32768);
        QCOMPARE(vb::val("12abc"), 12.0);
        QCOMPARE(vb::val("  1 2.5x"), 12.5);
        QCOMPARE(vb::val("abc"), 0.0);
        QCOMPARE(vb::format00(0.5), QStringLiteral(".50"));
        QCOMPARE(vb::format00(0), QStringLiteral(".00"));
        QCOMPARE(vb::format00(12.345678), QStringLiteral("12.35"));
        QCOMPARE(vb::format00(40), QStringLiteral("40.00"));
        QCOMPARE(vb::trim("  a b \t "), QStringLiteral("a b \t"));
        QCOMPARE(twips(13500), 900);
        QCOMPARE(twips(1900), 127);
        QCOMPARE(vbcolor(0x00FF8484), QColor(0x84, 0x84, 0xFF));
    }

    void guards()
    {
        QStringList shown;
        seterrorboxhandler([&](const VbError& e) { shown << e.description; });
        bool after = false;
        QVERIFY(!guard::errorbox([&] { vberr::raise(vberr::Overflow); after = true; }));
        QVERIFY(!after);
        QVERIFY(!guard::ignore([] { throw std::runtime_error("x"); }));
        QVERIFY(guard::errorbox([] {}));
        QCOMPARE(shown, QStringList{"Overflow"});
        seterrorboxhandler({});
    }
};

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
