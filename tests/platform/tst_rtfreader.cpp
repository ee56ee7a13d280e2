/*
 * Runs small rich-text pages through the reader and compares the resulting QTextDocument with the
 * expected text, formats and pictures. Table rows give the input bytes, the plain text and, for
 * well-formed pages, probes that check the format at a character position. Those positions count
 * characters of the loaded text, with a paragraph break or a picture taking one each. Refused
 * input is checked by the number of the VbError thrown and by the document keeping its earlier
 * text. The last tests place pictures by position, then do the same with the shipped About page.
 */
#include "platform/progfolder.h"
#include "platform/rtfreader.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

// The document's text with paragraph breaks as "\n" (line breaks stay U+2028).
QString text(const QTextDocument& d)
{
    // toPlainText() would turn no-break spaces into spaces and line breaks into "\n", hiding
    // differences the rows check for.
    QString s = d.toRawText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

// A cursor reports the format of the character before it, so the character at pos is read from pos
// + 1.
QTextCharFormat formatat(QTextDocument& d, int pos)
{
    QTextCursor c(&d);
    c.setPosition(pos + 1);
    return c.charFormat();
}

// Checks one probe "what@position": b i ul (a leading ! for "not"), size<points>, font<family>, fg<#rgb>
// (fg- for none), bg<#rgb>, left/center/right/justify, margin<px>, indent<px>.
void probe(QTextDocument& d, const QString& spec)
{
    const int at = spec.lastIndexOf(QLatin1Char('@'));
    // A failed check returns from probe() alone; the calling loop goes on to its next probe. The @
    // must follow at least one character.
    QVERIFY2(at > 0, qPrintable(spec));
    // "margin48@6" splits into what = "margin48" and pos = 6.
    const int pos = spec.mid(at + 1).toInt();
    QString what = spec.left(at);
    const bool negate = what.startsWith(QLatin1Char('!'));
    if (negate)
        what.remove(0, 1);
    const QTextCharFormat f = formatat(d, pos);
    // The paragraph is looked up at pos itself: if pos is a paragraph break, pos + 1 already lies
    // in the next paragraph.
    QTextCursor c(&d);
    c.setPosition(pos);
    const QTextBlockFormat bf = c.blockFormat();
    const char* s = qPrintable(spec);
    // Comparing with negate flips the check: "!b@5" passes when the character at 5 is not bold.
    // The names b, i and ul are matched whole, so "bg" and "indent" are not caught here.
    if (what == "b")
        QVERIFY2((f.fontWeight() == QFont::Bold) != negate, s);
    else if (what == "i")
        QVERIFY2(f.fontItalic() != negate, s);
    else if (what == "ul")
        QVERIFY2(f.fontUnderline() != negate, s);
    else if (what.startsWith("size"))
        QVERIFY2(f.fontPointSize() == what.mid(4).toDouble(), s);
    else if (what.startsWith("font"))
        QVERIFY2(f.fontFamilies().toStringList().value(0) == what.mid(4), s);
    else if (what == "fg-")
        QVERIFY2(!f.hasProperty(QTextFormat::ForegroundBrush), s);
    else if (what.startsWith("fg"))
        QVERIFY2(f.foreground().color() == QColor(what.mid(2)), s);
    else if (what.startsWith("bg"))
        QVERIFY2(f.background().color() == QColor(what.mid(2)), s);
    else if (what == "left")
        QVERIFY2(bf.alignment() == Qt::AlignLeft, s);
    else if (what == "center")
        QVERIFY2(bf.alignment() == Qt::AlignHCenter, s);
    else if (what == "right")
        QVERIFY2(bf.alignment() == Qt::AlignRight, s);
    else if (what == "justify")
        QVERIFY2(bf.alignment() == Qt::AlignJustify, s);
    else if (what.startsWith("margin"))
        QVERIFY2(bf.leftMargin() == what.mid(6).toDouble(), s);
    else if (what.startsWith("indent"))
        QVERIFY2(bf.textIndent() == what.mid(6).toDouble(), s);
    else
        QFAIL(s);
}

QImage swatch(QColor c, int w = 4, int h = 3)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(c);
    return i;
}

// Gives 0 when nothing is thrown, so a missing error shows up as a mismatch. Exceptions of other
// types pass through.
int errornumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number;
    }
    return 0;
}

// Leaves the page's group open: rows append their text and the closing brace. Font 0, the default,
// is Arial; colour 0 is the empty entry, 1 is red and 2 is blue.
const char* kTables =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

} // namespace

class tst_rtfreader : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs format() once for each row added here, with a fresh document each time.
    void format_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("probes");

        QTest::newRow("plain") << QByteArray("{\\rtf1 Hello}") << "Hello" << QStringList{"size12@0", "!b@0"};
        // One space after a control word ends the word and is dropped, so of the two after \b0 one
        // remains. The raw line end adds nothing, which joins "text" and "more".
        QTest::newRow("delimiter and raw line ends")
            << QByteArray("{\\rtf1\\b Bold\\b0  text\r\nmore}") << "Bold textmore" << QStringList{"b@0", "!b@5"};
        // A \par at the very end closes the last paragraph without leaving an empty one after it.
        QTest::newRow("breaks") << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\par }")
                                << QStringLiteral(u"a\nb\u2028c\td") << QStringList{};
        QTest::newRow("empty paragraph") << QByteArray("{\\rtf1 a\\par\\par b}") << "a\n\nb" << QStringList{};
        // The backslash takes CR and LF together, giving one break and not two.
        QTest::newRow("escaped newline is a paragraph") << QByteArray("{\\rtf1 a\\\r\nb}") << "a\nb" << QStringList{};
        QTest::newRow("escapes") << QByteArray("{\\rtf1 \\'a35 \\'80\\u8364?x \\\\\\{\\}}")
                                 << QStringLiteral(u"£5 €€x \\{}") << QStringList{};
        QTest::newRow("uc2 fallback") << QByteArray("{\\rtf1\\uc2 \\u233\\'65\\'27x}") << QStringLiteral(u"éx")
                                      << QStringList{};
        QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 \\u233 x}") << QStringLiteral(u"éx") << QStringList{};
        QTest::newRow("uc in group") << QByteArray("{\\rtf1 {\\uc0 \\u233}\\u233?x}") << QStringLiteral(u"ééx")
                                     << QStringList{};
        // A control word counts as one fallback character, known or not, and takes its delimiting
        // space with it.
        QTest::newRow("fallback unknown word") << QByteArray("{\\rtf1 \\u233\\zzz x}") << QStringLiteral(u"éx")
                                               << QStringList{};
        QTest::newRow("fallback control word") << QByteArray("{\\rtf1 \\u8220\\ldblquote x}")
                                               << QStringLiteral(u"\u201Cx") << QStringList{};
        // Negative values are 16-bit: -10179 + 65536 is 0xD83D and -8704 + 65536 is 0xDE00, which
        // together make U+1F600.
        QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?!}")
                                        << QStringLiteral(u"\U0001F600!") << QStringList{};
        QTest::newRow("specials") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\bullet\\emdash\\lquote\\rdblquote}")
                                  << QStringLiteral(u"a\u00A0b\u00ADc\u2011d\u2022\u2014\u2018\u201D")
                                  << QStringList{};
        QTest::newRow("ignorable destinations")
            << QByteArray("{\\rtf1 {\\*\\generator Riched20 10.0;}{\\*\\unknown {nested {deeper}} t}A"
                          "{\\info{\\title T}{\\author Me}}{\\stylesheet{\\s0 Normal;}}B"
                          "{\\header H}{\\footer F}{\\*\\pn x}{\\pntext 1.}C}")
            << "ABC" << QStringList{};
        // \bin2 takes the next two bytes, "}{", as raw data. If they were read as braces, the
        // groups would no longer pair up and the C would be lost or misplaced.
        QTest::newRow("pictures skipped")
            << QByteArray("{\\rtf1 A{\\pict\\wmetafile8\\picw10 0123abcd}B{\\*\\shppict{\\pict 00}}{\\nonshppict x}"
                          "{\\pict\\bin2 }{}C}")
            << "ABC" << QStringList{};
        QTest::newRow("field result kept")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << "link"
            << QStringList{};
        // \fs counts half points, so 36 is 18 points. Position 7 is the space kept after \plain,
        // which puts back font 0, 12 points and no colour.
        QTest::newRow("fonts, sizes, colours")
            << QByteArray(kTables) + "\\f1\\fs36\\cf1 Red\\cf2\\highlight1 Blue\\plain  P}" << "RedBlue P"
            << QStringList{"fontTimes New Roman@0", "size18@0", "fg#ff0000@0", "fg#0000ff@3", "bg#ff0000@3",
                           "fontArial@7", "size12@7", "fg-@7"};
        QTest::newRow("default font and auto colour")
            << QByteArray(kTables) + "\\cf0 x\\cb2 y}" << "xy" << QStringList{"fontArial@0", "fg-@0", "bg#0000ff@1"};
        // The letters run b0 to d3, u4, n5, x6, y7, z8. Position 8 shows that nothing set inside
        // the groups leaks out.
        QTest::newRow("groups restore")
            << QByteArray("{\\rtf1 {\\b\\i bold}{\\ul u\\ulnone n}{\\ul0 x}{\\ul1\\b1\\b0 y}z}") << "boldunxyz"
            << QStringList{"b@0", "i@3", "ul@4", "!ul@5", "!ul@6", "ul@7", "!b@7", "!b@8", "!i@8", "!ul@8"};
        // Lengths are in twips, 1440 to the inch, and the document uses 96 pixels to the inch: 720
        // / 15 = 48 and -360 / 15 = -24.
        QTest::newRow("alignment and indents")
            << QByteArray("{\\rtf1\\pard\\qc Title\\par\\pard\\li720\\fi-360\\qj Body\\par\\pard\\qr R\\par\\ql L}")
            << "Title\nBody\nR\nL"
            << QStringList{"center@0", "justify@6", "margin48@6", "indent-24@6", "right@11", "left@13"};
        // \qc comes after the "a" but still centres it, as the properties are taken when \par ends
        // the paragraph. Without \pard the next paragraph inherits them.
        QTest::newRow("paragraph keeps the properties at its end")
            << QByteArray("{\\rtf1 a\\qc\\par b}") << "a\nb" << QStringList{"center@0", "center@2"};
    }

    void format()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, plain);
        QFETCH(QStringList, probes);
        QTextDocument d;
        rtf::load(d, rtf);
        // Compared before the probes, because their positions mean nothing if the text differs;
        // QCOMPARE returns on failure.
        QCOMPARE(text(d), plain);
        for (const QString& p : probes)
            probe(d, p);
    }

    // Damaged pages are read as well as they go, with no error and no crash.
    void damaged_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("plain");
        QTest::newRow("missing close") << QByteArray("{\\rtf1 abc") << "abc";
        // The brace that closes the page's own group ends the reading, whatever follows.
        QTest::newRow("extra closes") << QByteArray("{\\rtf1 a}}}}b") << "a";
        QTest::newRow("text after the page") << QByteArray("{\\rtf1 a} trailing {x}") << "a";
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {{{{ deep") << " deep";
        QTest::newRow("truncated escape") << QByteArray("{\\rtf1 x\\'4") << "x";
        // The lone digit is dropped but the "z" that broke the escape is kept as text; in the next
        // row neither character is a digit, so both stay.
        QTest::newRow("half escape") << QByteArray("{\\rtf1 x\\'4z}") << "xz";
        QTest::newRow("bad escape") << QByteArray("{\\rtf1 x\\'zz}") << "xzz";
        QTest::newRow("lone backslash") << QByteArray("{\\rtf1 x\\") << "x";
        QTest::newRow("huge parameters")
            << QByteArray("{\\rtf1 \\fs999999999999999999 x\\li-99999999999 y\\cf99999999 z\\uc99999 \\u65?ab}")
            << "xyzA";
        QTest::newRow("huge unicode") << QByteArray("{\\rtf1 \\u99999999999? z}") << QStringLiteral(u"\uFFFD z");
        QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u55357?x\\u56832?}") << QStringLiteral(u"\uFFFDx\uFFFD");
        // The first pair is joined even straight after a break. The second half is missing in the
        // next paragraph, so U+FFFD is written there before the break.
        QTest::newRow("surrogate opening a paragraph")
            << QByteArray("{\\rtf1 a\\par\\u-10179?\\u-8704?\\par\\u-10179?\\par b}")
            << QStringLiteral(u"a\n\U0001F600\n\uFFFD\nb");
        QTest::newRow("bin past the end") << QByteArray("{\\rtf1 a\\bin999999999 abc}") << "a";
        // A negative count skips nothing, so the "b" survives.
        QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
        // U+FFFC, code 65532, stands for a picture in the document, so a page may not bring it in
        // as text. Code 8233 is the paragraph separator and becomes a real break.
        QTest::newRow("controls and object characters dropped")
            << QByteArray("{\\rtf1 a\\'00\\'07\\u65532?\\u8233?b}") << "a\nb";
        QTest::newRow("font table without semicolons")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial}{\\f1{\\*\\panose 0}Courier New}}\\f1 x}") << "x";
        QTest::newRow("colour table garbage") << QByteArray("{\\rtf1{\\colortbl\\red999;;x;}\\cf1 y}") << "y";
        QTest::newRow("long control word") << QByteArray("{\\rtf1 \\") + QByteArray(5000, 'a') + " x}" << "x";
        QTest::newRow("deep nesting")
            << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "\\b x" + QByteArray(100000, '}') + "y}" << "xy";
    }

    void damaged()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, plain);
        QTextDocument d;
        rtf::load(d, rtf);
        QCOMPARE(text(d), plain);
    }

    void deepNestingRestoresState()
    {
        // Past the depth limit groups still pair up, so the state after them is the one before.
        QTextDocument d;
        rtf::load(d, QByteArray("{\\rtf1 ") + QByteArray(1000, '{') + "\\b x" + QByteArray(1000, '}') + "y}");
        probe(d, "b@0");
        probe(d, "!b@1");
    }

    void unknownwords()
    {
        // Words are listed once, in order of first appearance and without their number: \zzz and
        // \zzz1 are the same word. Those inside the skipped \foo group are not listed.
        QCOMPARE(rtf::unknownwords("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 A;}}"
                                   "{\\*\\foo\\bar}{\\pict\\picw1 00}\\viewkind4\\uc1\\pard\\zzz\\b x\\yyy\\zzz1}"),
                 (QStringList{"zzz", "yyy"}));
        QVERIFY(rtf::unknownwords("no page").isEmpty());
    }

    void refused()
    {
        // Loads a good page first, so that a refusal can be seen to leave the document as it was.
        QTextDocument d;
        rtf::load(d, "{\\rtf1 kept}");
        for (const QByteArray& bad : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt x}"),
                                      QByteArray("\\rtf1 x}"), QByteArray("{\\RTF1 x}")}) {
            try {
                rtf::load(d, bad);
                QFAIL(bad.constData());
            } catch (const VbError& e) {
                QCOMPARE(e.number, rtf::InvalidFileFormat);
                QCOMPARE(e.description, QStringLiteral("Invalid file format"));
            }
            QCOMPARE(text(d), QStringLiteral("kept"));
        }
        // One byte over the size limit gives error 7, although the input starts with a brace.
        QCOMPARE(errornumber([&] { rtf::load(d, QByteArray(rtf::maxbytes + 1, '{')); }), 7);
        QCOMPARE(text(d), QStringLiteral("kept"));

        // A UTF-8 byte order mark and blanks are allowed before the opening brace.
        rtf::load(d, "\xEF\xBB\xBF \r\n{\\rtf1 after blanks}");
        QCOMPARE(text(d), QStringLiteral("after blanks"));
    }

    void outputIsBounded()
    {
        // One paragraph break per four input bytes: reading stops at the paragraph limit.
        QByteArray many("{\\rtf1 ");
        for (int i = 0; i < rtf::maxparagraphs + 50; ++i)
            many += "\\par";
        many += "}";
        QTextDocument d;
        rtf::load(d, many);
        QVERIFY(d.blockCount() <= rtf::maxparagraphs);
        // The lower bound shows that reading went on up to the limit instead of giving up early.
        QVERIFY(d.blockCount() > rtf::maxparagraphs - 10);

        QByteArray longtext = "{\\rtf1 " + QByteArray(rtf::maxcharacters + 100, 'x') + "}";
        rtf::load(d, longtext);
        // characterCount() includes the document's final paragraph separator, which is not text.
        QCOMPARE(d.characterCount() - 1, rtf::maxcharacters);
    }

    void loadfile()
    {
        TestFolder t;
        QTextDocument d;
        t.write("basic/p.btf", "{\\rtf1\\ansi caf\\'e9\\par}\r\n");
        rtf::loadfile(d, apppath("\\basic\\p.btf"));
        QCOMPARE(text(d), QStringLiteral(u"café"));
        QCOMPARE(errornumber([&] { rtf::loadfile(d, apppath("\\basic\\missing.btf")); }), 53);
        // A folder in place of a file gives 75, apart from the 53 for a missing one.
        QCOMPARE(errornumber([&] { rtf::loadfile(d, apppath("\\basic")); }), 75);
        t.write("basic/bad.btf", "MZ\x90\x00 not a page");
        QCOMPARE(errornumber([&] { rtf::loadfile(d, apppath("\\basic\\bad.btf")); }), rtf::InvalidFileFormat);
        // None of the three failed loads touched the text.
        QCOMPARE(text(d), QStringLiteral(u"café"));
    }

    void pictures()
    {
        QTextDocument d;
        rtf::load(d, "{\\rtf1 Hello\\par World\\par}");
        // Counted as the page box counts: "Hello" 0-4, the break 5, "World" 6-10, the end 11.
        QCOMPARE(d.characterAt(5), QChar(QChar::ParagraphSeparator));
        const QImage red = swatch(Qt::red), blue = swatch(Qt::blue, 7, 5), green = swatch(Qt::green);
        rtf::insertpicture(d, 1, red);
        QCOMPARE(d.characterAt(1), QChar(QChar::ObjectReplacementCharacter));
        QCOMPARE(rtf::pictureat(d, 1), red);
        // A later position counts the picture placed before it: 7 is now the "W".
        rtf::insertpicture(d, 7, blue);
        // The red picture moved the break from 5 to 6 and the "W" from 6 to 7, so the blue one
        // lands at the start of the second paragraph.
        QCOMPARE(text(d), QStringLiteral(u"H\uFFFCello\n\uFFFCWorld"));
        QCOMPARE(rtf::pictureat(d, 7), blue);
        QCOMPARE(rtf::pictureat(d, 1), red);
        // Position 0 holds the "H"; ordinary text and positions outside the document give a null
        // image.
        QVERIFY(rtf::pictureat(d, 0).isNull());
        QVERIFY(rtf::pictureat(d, 999).isNull());
        QVERIFY(rtf::pictureat(d, -1).isNull());

        // Out of range positions land at the ends.
        rtf::insertpicture(d, 9999, green);
        QVERIFY(text(d).endsWith(QChar(QChar::ObjectReplacementCharacter)));
        // Goes in at the very start and moves the rest by one: red is now at 2 and blue at 8, the
        // positions used below.
        rtf::insertpicture(d, -3, green);
        QCOMPARE(rtf::pictureat(d, 0), green);
        QCOMPARE(errornumber([&] { rtf::insertpicture(d, 0, QImage()); }), 481);

        // The image format carries the picture's own size, and a text box shows the same positions.
        QTextCursor c(&d);
        // The format read is that of the character before the cursor, the red picture at 2, which
        // is 4 pixels wide.
        c.setPosition(3);
        QCOMPARE(c.charFormat().toImageFormat().width(), 4.0);
        QTextEdit box;
        // The box does not take ownership of d; it is declared later and so destroyed first.
        box.setDocument(&d);
        QTextCursor bc = box.textCursor();
        bc.setPosition(8);
        QCOMPARE(rtf::pictureat(*box.document(), bc.position()), blue);

        // Loading a new page drops the old pictures.
        rtf::load(d, "{\\rtf1 x}");
        QVERIFY(!text(d).contains(QChar(QChar::ObjectReplacementCharacter)));
        rtf::insertpicture(d, 1, blue);
        QCOMPARE(rtf::pictureat(d, 1), blue);
    }

    void pictureInEmptyDocument()
    {
        QTextDocument d;
        // An empty document has no position but 0, so 5 is clamped to it.
        rtf::insertpicture(d, 5, swatch(Qt::red));
        QCOMPARE(rtf::pictureat(d, 0), swatch(Qt::red));
    }

    void loadpicture()
    {
        TestFolder t;
        QDir().mkpath(t.path("basicpics"));
        // PNG is lossless, so the colour can be compared exactly after loading.
        QVERIFY(swatch(Qt::blue).save(t.path("basicpics/1.png")));
        t.write("basicpics/bad.gif", "GIF89a broken");
        const QImage loaded = rtf::loadpicture(apppath("\\basicpics\\1.png"));
        QCOMPARE(loaded.size(), QSize(4, 3));
        QCOMPARE(loaded.pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(errornumber([&] { rtf::loadpicture(apppath("\\basicpics\\none.gif")); }), 53);
        // The file exists but cannot be decoded, which gives 481 and not the 53 of a missing file.
        QCOMPARE(errornumber([&] { rtf::loadpicture(apppath("\\basicpics\\bad.gif")); }), 481);
    }

    // The About page as shipped, with its picture after the first character.
    void aboutPage()
    {
        QFile f(QStringLiteral(VV_SOURCE_DIR "/data/basic/about.btf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("\r\n"));
        // Equal counts mean that no line feed stands without its carriage return.
        QVERIFY(!bytes.contains("\r\n\n") && bytes.count('\n') == bytes.count("\r\n"));
        for (const char c : bytes)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);  // everything beyond ASCII is escaped

        QTextDocument d;
        rtf::loadfile(d, QStringLiteral(VV_PROGRAM_DIR "/basic/about.btf"));
        const QString s = text(d);
        // Position 0 is an empty paragraph, so the picture placed at 1 opens a centred paragraph of its own.
        QVERIFY2(s.startsWith(QStringLiteral("\n\nQuelt's Vedevu Varoz\n")), qPrintable(s.left(40)));
        for (const char* module : {"Typing Lessons", "Typing Practice", "Typing Tests", "Typing Games",
                                   "Kids Typing", "Numeric Keyboard", "Quelt"})
            QVERIFY2(s.contains(QLatin1String(module)), module);
        // This page shows no backslash or brace as text, so finding one means that markup leaked
        // through.
        QVERIFY(!s.contains(QLatin1Char('\\')) && !s.contains(QLatin1Char('{')) && !s.contains(QLatin1Char('}')));
        QCOMPARE(rtf::unknownwords(bytes), QStringList());
        QVERIFY(s.size() > 1500);  // longer than the box: the page scrolls

        const QImage picture = rtf::loadpicture(QStringLiteral(VV_PROGRAM_DIR "/basicpics/about1.gif"));
        QVERIFY(picture.width() <= 230 && picture.height() <= 150);
        rtf::insertpicture(d, 1, picture);
        QCOMPARE(rtf::pictureat(d, 1).size(), picture.size());
        QTextCursor c(&d);
        c.setPosition(1);
        QCOMPARE(c.blockFormat().alignment(), Qt::AlignHCenter);
        // The picture is alone in its paragraph, so the title stays on a line of its own.
        QCOMPARE(c.block().text(), QString(QChar::ObjectReplacementCharacter));
    }
};

QTEST_MAIN(tst_rtfreader)
#include "tst_rtfreader.moc"
