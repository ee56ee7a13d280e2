#pragma once
// Fuzzing the rich-text page reader: one input checked (shared by the libFuzzer target rtf_fuzz.cpp and
// the time-boxed test tst_rtffuzz), a seed corpus, and a small deterministic mutator.
#include "platform/rtfreader.h"
#include "platform/vberror.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace rtffuzz {

// Inputs are kept at most this long: long enough for every structure, short enough for many runs.
constexpr int maxinput = 64 * 1024;

[[noreturn]] inline void fail(const char* what, const QByteArray& input)
{
    const QString path = QDir::temp().filePath(QStringLiteral("rtffuzz-failure.btf"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(input);
    std::fprintf(stderr, "rtf fuzz: %s; input (%lld bytes) saved to %s\n", what, static_cast<long long>(input.size()),
                 qPrintable(path));
    std::abort();
}

// Reads one input and checks what must hold for any input: no crash (the sanitizers watch), only the
// reader's own error escapes, the output is bounded by the input and the limits, only pictures occupy
// object characters, the document lays out, and a picture lands where it is placed.
inline void runone(const QByteArray& input)
{
    QTextDocument doc;
    try {
        rtf::load(doc, input);
    } catch (const VbError& e) {
        if (e.number != rtf::InvalidFileFormat && e.number != 7)
            fail("unexpected error", input);
        return;
    }
    const int characters = doc.characterCount() - 1;
    if (characters > input.size() || characters > rtf::maxcharacters || doc.blockCount() > rtf::maxparagraphs)
        fail("output not bounded", input);
    const QString text = doc.toRawText();
    for (const QChar c : text)
        if (c == QChar::ObjectReplacementCharacter || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            fail("forbidden character in the text", input);
    doc.setTextWidth(260);
    (void)doc.documentLayout()->documentSize();

    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const int at = input.isEmpty() ? 0 : int(static_cast<unsigned char>(input.back())) % (characters + 2);
    rtf::insertpicture(doc, at, picture);
    if (rtf::pictureat(doc, std::min(at, characters)) != picture)
        fail("picture not at its position", input);
}

// Small pages and pieces that reach every part of the reader.
inline QList<QByteArray> snippets()
{
    return {
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f1\\fs36\\cf1 Red\\cf2\\highlight1 Blue"
        "\\plain  P\\par}",
        "{\\rtf1 {\\b\\i bold}{\\ul u\\ulnone n}{\\ul0 x}\\strike s\\super 2\\sub 3\\nosupersub z}",
        "{\\rtf1\\pard\\qc Title\\par\\pard\\li720\\fi-360\\tx720\\qj Body\\tab x\\line y\\par\\pard\\qr R\\sb120\\sa60\\par}",
        "{\\rtf1\\uc2 \\u233\\'65\\'27x\\uc0\\u8364 \\u-10179?\\u-8704?\\'a3\\'80 \\~\\-\\_\\\\\\{\\}}",
        "{\\rtf1 {\\*\\generator x;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\header H}"
        "{\\pict\\wmetafile8 0123abcd}{\\pict\\bin4 }{}}}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}\\bullet"
        "\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\emspace\\page\\sect\\cell\\row}",
        "{\\rtf1 a\\\r\nb\r\n\\par\\par\\pard\\plain\\fs8 tiny}",
        "{\\rtf1 {{{{{{{{{{{{\\b deep}}}}}}}}}}}} x}",
    };
}

// The seed corpus: the snippets and every page shipped in the given folder.
inline QList<QByteArray> seeds(const QString& pagefolder)
{
    QList<QByteArray> all = snippets();
    const QDir dir(pagefolder);
    for (const QString& name : dir.entryList({QStringLiteral("*.btf")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            all.append(f.read(maxinput));
    }
    return all;
}

// A deterministic mutator in the manner of a fuzzing engine: byte flips, insertions of the format's tokens,
// deletions, duplications, splices with another seed and truncations.
class Mutator {
public:
    explicit Mutator(QList<QByteArray> corpus, unsigned seed = 20261217) : corpus_(std::move(corpus)), rng_(seed) {}

    QByteArray next()
    {
        QByteArray s = corpus_[pick(corpus_.size())];
        const int rounds = 1 + pick(8);
        for (int i = 0; i < rounds; ++i)
            mutate(s);
        if (s.size() > maxinput)
            s.truncate(maxinput);
        return s;
    }

private:
    int pick(qsizetype n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<qsizetype>(0, n - 1)(rng_)); }

    void mutate(QByteArray& s)
    {
        static const char* const tokens[] = {
            "{", "}", "\\", "\\par", "\\pard", "\\line", "\\tab", "\\b", "\\b0", "\\i", "\\ul", "\\ulnone",
            "\\f", "\\fs", "\\cf", "\\cb", "\\highlight", "\\qc", "\\li", "\\fi-", "\\tx", "\\u", "\\u-", "\\uc",
            "\\'", "\\'e9", "\\'8", "\\bin", "\\bin1 ", "{\\*\\", "{\\*\\fonttbl", "\\fonttbl", "\\colortbl",
            "\\red", ";", "{\\pict ", "\\plain", "\\~", "\\-", "\\_", "\\*", "2147483647", "-2147483648",
            "99999999999999", "0", "65535", " ", "\r\n", "\\\r\n", "{\\rtf1 ", "\\upr{", "\\ud{", "\xEF\xBB\xBF"};
        const int at = pick(s.size() + 1);
        switch (pick(8)) {
        case 0:
            if (!s.isEmpty())
                s[std::min(at, int(s.size()) - 1)] = char(pick(256));
            break;
        case 1: s.insert(at, char(pick(256))); break;
        case 2:
        case 3: s.insert(at, tokens[pick(std::size(tokens))]); break;
        case 4: s.remove(at, 1 + pick(16)); break;
        case 5: {  // duplicate a piece, sometimes many times
            const QByteArray piece = s.mid(at, 1 + pick(32));
            const int times = pick(4) == 0 ? 1 + pick(2000) : 1;
            s.insert(pick(s.size() + 1), piece.repeated(times));
            break;
        }
        case 6: {  // splice with another seed
            const QByteArray& o = corpus_[pick(corpus_.size())];
            const int from = pick(o.size() + 1);
            s = s.left(at) + o.mid(from, 1 + pick(256));
            break;
        }
        default: s.truncate(at); break;
        }
    }

    QList<QByteArray> corpus_;
    std::mt19937 rng_;
};

} // namespace rtffuzz
