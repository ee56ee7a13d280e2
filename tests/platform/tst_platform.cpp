/*
 * Tests the program's basic helpers: pictures and paths in the program folder, the Windows-1252
 * codec, text files handled line by line, numbers read and rounded as Visual Basic does it, and
 * the guards that stop exceptions. The file tests work in a TestFolder and compare the bytes on
 * disk as well as the returned values. Failures come as VbError, whose number and text are both
 * part of what is checked.
 */
#include "platform/art.h"
#include "platform/cp1252.h"
#include "platform/progfolder.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"
#include "support/deadline.h"
#include "support/readonlyfolder.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

// QtTest runs the slots in the order they are declared, and a plugin once loaded tends to stay
// mapped in the process. A slot that reads pictures must therefore not be put ahead of the first
// one.
class tst_platform : public QObject {
    Q_OBJECT
private slots:
    // First, before any test reads a picture: a window picture is read without loading any image plugin
    // (left to guess its format, Qt loads every one installed: TIFF, WebP, MNG, ...).
    void windowPicturesLoadNoImagePlugin()
    {
        // apppath looks in the test folder, as paths() shows, so the pictures are copied there.
        TestFolder t;
        t.copyfromprogram("art");
        // Linux lists the libraries mapped into the process in this file, with their paths, so a
        // loaded image plugin shows up by its folder's name.
        const auto pluginsloaded = [] {
            QFile maps("/proc/self/maps");
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
        };
        // The state before the reads; without it the check after them could not be put down to the
        // reads.
        QVERIFY(!pluginsloaded());
        QCOMPARE(artimage("frame-icon").isNull(), false);
        QCOMPARE(artpixmap("frmsplash-background").isNull(), false);
        QVERIFY(!pluginsloaded());
        // Stands after the last plugin check, so whatever this lookup loads does not count.
        QVERIFY(artimage("no-such-picture").isNull());
    }

    // The program folder's plugins: every kind the toolkit has, but of the image formats only GIF and JPEG.
    void programFolderPlugins()
    {
        const QDir plugins(QStringLiteral(VV_PROGRAM_DIR) + "/plugins");
        // Plugins belong in a subfolder for their kind; none may lie directly in this folder.
        QCOMPARE(plugins.entryList({"*"}, QDir::Files), QStringList());
        // An exact match, so one extra format fails as surely as a missing one. entryList sorts by
        // name, which fixes the order.
        QCOMPARE(QDir(plugins.filePath("imageformats")).entryList(QDir::Files), (QStringList{"libqgif.so", "libqjpeg.so"}));
        // xcb is for an X11 desktop, and offscreen lets the program run without a display.
        QVERIFY(QDir(plugins.filePath("platforms")).exists("libqxcb.so"));
        QVERIFY(QDir(plugins.filePath("platforms")).exists("libqoffscreen.so"));
    }

    void codecRoundTrip()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        // Covers the byte values that Windows-1252 leaves unassigned too: decoding has to give
        // each byte a character of its own, or a file could not be written back unchanged.
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
        // 0x80 and 0x93 tell this code page from Latin-1, where they are control characters.
        QCOMPARE(cp1252::decode("\xA3\x80\x93"), QStringLiteral(u"£€“"));
        QVERIFY(!cp1252::canEncode(QStringLiteral(u"日本")));
        // A character outside the code page becomes "?" without an error, so a caller that must
        // not lose text has to ask canEncode first.
        QCOMPARE(cp1252::encode(QStringLiteral(u"a日")), QByteArray("a?"));
        QCOMPARE(cp1252::fromCode(186), QChar(0xBA));
    }

    void linesAndCrLf()
    {
        TestFolder t;
        t.write("a.bxt", "one\r\n\r\n  two \r\nthree\r\n");
        // The empty line and the blanks around "two" are kept, and the final line end does not
        // start a fifth line.
        QCOMPARE(textfile::readlines(t.path("a.bxt")), (QStringList{"one", "", "  two ", "three"}));
        t.write("b.bxt", "no end");
        // Text after the last line end still counts as a line.
        QCOMPARE(textfile::readlines(t.path("b.bxt")), QStringList{"no end"});
        t.write("c.bxt", "");
        // An empty file has no lines at all, not one empty line.
        QVERIFY(textfile::readlines(t.path("c.bxt")).isEmpty());

        textfile::writelines(t.path("w.bxt"), {QStringLiteral(u"£5"), "x"});
        // The literal is split because a hex escape takes in as many hex digits as follow:
        // unsplit, the 5 would become part of it.
        QCOMPARE(t.read("w.bxt"), QByteArray("\xA3" "5\r\nx\r\n"));
        textfile::appendlines(t.path("w.bxt"), {"y"});
        QCOMPARE(t.read("w.bxt"), QByteArray("\xA3" "5\r\nx\r\ny\r\n"));
    }

    // Lines one at a time, as readlines splits them; what is not read stays bytes, as they stand.
    void lineReader()
    {
        TestFolder t;
        // Five lines: two end plainly in CR LF, the third has a CR too many, the fourth ends in LF
        // alone and the last has no end. One CR at most belongs to the line end, so the third
        // reads as "x" and a CR.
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
        // Passes "one" and the empty line, which leaves 3 of the 5.
        QVERIFY(again.skip() && again.skip());
        QCOMPARE(again.linesleft(), 3);
        QVERIFY(again.next(line));
        // The bytes start at the line last handed out, not after it, and keep their line ends as
        // they stood.
        QCOMPARE(again.fromlastline(), QByteArray("x\r\r\n\xA3\n\xA3 last"));
        // With nothing read yet, this is the whole file.
        QCOMPARE(textfile::linereader(t.path("a.bxt")).fromlastline(), bytes);

        t.write("b.bxt", "a\r\n");
        QCOMPARE(textfile::linereader(t.path("b.bxt")).linesleft(), 1);
        // The third argument goes after the lines as raw bytes, with no line end added. Together
        // with fromlastline it allows the head of a file to be rewritten and the rest kept.
        textfile::writelines(t.path("b.bxt"), {"b"}, "kept,\r\nas is");
        QCOMPARE(t.read("b.bxt"), QByteArray("b\r\nkept,\r\nas is"));
    }

    // What each file operation says when the file cannot be used: the error's own words, the file, and
    // what is wrong with it. Nothing but a regular file is opened (a pipe would make the program wait), and
    // what is refused stays as it was. As an ordinary user: the superuser may write any file.
    void fileErrors_data()
    {
        QTest::addColumn<QString>("op");      // read, write, append, remove
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");      // 0: no error
        QTest::addColumn<QString>("says");    // %1 the file
        const QString notafile = QStringLiteral("Path/File access error: \"%1\" is not a file that can be read or written.");
        QTest::newRow("read missing") << "read" << "missing" << 53 << "File not found: \"%1\"";
        QTest::newRow("read pipe") << "read" << "pipe" << 75 << notafile;
        QTest::newRow("read folder") << "read" << "folder" << 75 << notafile;
        // The name is a link to a device. Reading judges what the link leads to, so the message
        // differs from that of the link rows below.
        QTest::newRow("read device") << "read" << "device" << 75 << notafile;
        QTest::newRow("read unreadable") << "read" << "unreadable" << 70 << "Permission denied: \"%1\" cannot be read.";
        QTest::newRow("read in a missing folder") << "read" << "no folder" << 76 << "Path not found: \"%1\"";
        const QString notwritten = QStringLiteral("Permission denied: \"%1\" cannot be written, so it is left as it was.");
        QTest::newRow("write read-only") << "write" << "read-only" << 70 << notwritten;
        QTest::newRow("write pipe") << "write" << "pipe" << 75 << notafile;
        QTest::newRow("write in a missing folder") << "write" << "no folder" << 76 << "Path not found: \"%1\"";
        QTest::newRow("append read-only") << "append" << "read-only" << 70 << notwritten;
        QTest::newRow("append link") << "append" << "link" << 75 << "Path/File access error: \"%1\" is a link, which is not followed.";
        QTest::newRow("remove read-only") << "remove" << "read-only" << 70 << "Permission denied: \"%1\" cannot be deleted.";
        QTest::newRow("remove link") << "remove" << "link" << 75 << "Path/File access error: \"%1\" is a link, which is not followed.";
        QTest::newRow("remove pipe") << "remove" << "pipe" << 75 << notafile;
        // Removing what is not there counts as done, not as an error.
        QTest::newRow("remove missing") << "remove" << "missing" << 0 << "";
        QTest::newRow("remove writable") << "remove" << "writable" << 0 << "";
    }
    void fileErrors()
    {
        QFETCH(QString, op);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, says);
        TestFolder t;
        t.write("other.bxt", "other\r\n");
        // Here the parent folder itself is absent, which has its own error, 76 instead of 53.
        const QString file = kind == "no folder" ? t.path("nofolder/a.bxt") : t.path("a.bxt");
        const QByteArray name = QFile::encodeName(file);
        // The kinds "missing" and "no folder" match no branch, so nothing is created for them.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", file));
        else if (kind == "link")
            QVERIFY(QFile::link(t.path("other.bxt"), file));
        else if (kind == "unreadable" || kind == "read-only" || kind == "writable")
            t.write("a.bxt", "mine\r\n");
        if (kind == "unreadable")
            QCOMPARE(::chmod(name.constData(), 0), 0);
        if (kind == "read-only")
            QCOMPARE(::chmod(name.constData(), 0444), 0);
        // Stays 0 with an empty description when nothing is thrown, which is what the two rows
        // without an error expect.
        int got = 0;
        QString description;
        {
            // Never a link: ownership would go to the file it names.
            AsNobody user(kind == "link" || kind == "device" ? QStringList{t.path("")} : QStringList{t.path(""), file});
            // Opening a pipe with nobody at its other end blocks, so a lost check would otherwise
            // hang the run.
            const Deadline limit(std::chrono::seconds(10), "a file operation on a pipe");
            try {
                if (op == "read")
                    textfile::readlines(file);
                else if (op == "write")
                    textfile::writelines(file, {"new"});
                else if (op == "append")
                    textfile::appendlines(file, {"new"});
                else
                    textfile::remove(file);
            } catch (const VbError& e) {
                got = e.number;
                description = e.description;
            }
        }
        QCOMPARE(got, number);
        QCOMPARE(description, says.arg(file));
        // What was refused is as it was; the file a link names is untouched.
        QCOMPARE(t.read("other.bxt"), QByteArray("other\r\n"));
        // The mode is put back first, as a file with mode 0 could not be read for the comparison.
        if (kind == "read-only" || kind == "unreadable") {
            ::chmod(name.constData(), 0644);
            QCOMPARE(t.read("a.bxt"), QByteArray("mine\r\n"));
        }
        // It must still be a pipe: a write that put a regular file in its place would fail here.
        if (kind == "pipe")
            QVERIFY(QFileInfo(file).exists() && !QFileInfo(file).isFile());
        // exists() follows a link, so isSymLink is asked as well to catch a link that leads
        // nowhere.
        if (op == "remove")
            QCOMPARE(QFileInfo(file).exists() || QFileInfo(file).isSymLink(), number != 0);
        // No file with "vvsave" in its name may remain, whether the operation succeeded or was
        // refused.
        QCOMPARE(QDir(t.path("")).entryList(QDir::Files | QDir::Hidden | QDir::System).filter("vvsave"), QStringList());
    }

    void paths()
    {
        TestFolder t;
        // A Windows-style path with a leading backslash is taken relative to the program folder.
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
            // num accepts the whole text or raises, so "12abc" is an error here, while vb::val in
            // conversions() takes the leading 12.
            QCOMPARE(vb::num(text), value);
            // Reached when nothing was raised, so it fails for a row whose text should have been
            // refused.
            QVERIFY(ok);
        } catch (const VbError& e) {
            QVERIFY(!ok);
            QCOMPARE(e.number, 13);
        }
    }

    void conversions()
    {
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        QCOMPARE(vb::int16(2.5), 2);
        QCOMPARE(vb::int16(3.5), 4);
        QCOMPARE(vb::int16(-2.5), -2);
        // The range is checked after rounding: 32767.6 becomes 32768, one more than 16 bits can
        // hold.
        QVERIFY_THROWS_EXCEPTION(VbError, vb::int16(32767.6));
        QCOMPARE(vb::int16(-32768.0), -32768);
        QCOMPARE(vb::val("12abc"), 12.0);
        // Blanks are skipped even between digits, and reading stops at the x, so this is 12.5.
        QCOMPARE(vb::val("  1 2.5x"), 12.5);
        QCOMPARE(vb::val("abc"), 0.0);
        // No zero is written before the point when the value is below 1.
        QCOMPARE(vb::format00(0.5), QStringLiteral(".50"));
        QCOMPARE(vb::format00(0), QStringLiteral(".00"));
        QCOMPARE(vb::format00(12.345678), QStringLiteral("12.35"));
        QCOMPARE(vb::format00(40), QStringLiteral("40.00"));
        // Only spaces are trimmed; the tab stays, though the space after it goes.
        QCOMPARE(vb::trim("  a b \t "), QStringLiteral("a b \t"));
        QCOMPARE(twips(13500), 900);
        // 15 twips make a pixel: 1900 / 15 is 126.67, rounded to 127.
        QCOMPARE(twips(1900), 127);
        // The red part is in the lowest byte and the blue in the third, the reverse of the order
        // QColor takes.
        QCOMPARE(vbcolor(0x00FF8484), QColor(0x84, 0x84, 0xFF));
    }

    void guards()
    {
        QStringList shown;
        seterrorboxhandler([&](const VbError& e) { shown << e.description; });
        bool after = false;
        // The raise ends the function passed in, so the assignment after it must not run, and
        // false reports the failure.
        QVERIFY(!guard::errorbox([&] { vberr::raise(vberr::Overflow); after = true; }));
        QVERIFY(!after);
        QVERIFY(!guard::ignore([] { throw std::runtime_error("x"); }));
        QVERIFY(guard::errorbox([] {}));
        // One entry only: errorbox reported its error, while ignore dropped its own without
        // showing it.
        QCOMPARE(shown, QStringList{"Overflow"});
        // The handler refers to a local list and must not outlive this slot.
        seterrorboxhandler({});
    }
};

QTEST_MAIN(tst_platform)
#include "tst_platform.moc"
