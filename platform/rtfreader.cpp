/*
 * Turns the bytes of an RTF page into a QTextDocument, and puts pictures into such a document and
 * finds them again. load() checks the size and the opening of the page, empties the document, then
 * lets a Reader walk the bytes once. Braces save and restore a State, control words change it, and
 * text gathers in a pending run that is inserted when its character format changes or its
 * paragraph ends. The font and colour tables fill on the way and are consulted when a run is
 * inserted. Last, trailing blanks in centred and right-aligned paragraphs are narrowed to nothing,
 * which needs the finished text and its fonts.
 */
#include "platform/rtfreader.h"

#include "platform/art.h"
#include "platform/cp1252.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Table sizes a sane page never comes near; entries beyond them are read and dropped.
constexpr int maxfonts = 1000;
constexpr int maxcolours = 1000;
// Characters of a font name beyond this are dropped; the shortened name is still kept.
constexpr int maxfontname = 200;
// Parameters are clamped to what a page can mean, so no later arithmetic overflows.
constexpr int maxtwips = 31680;     // 22 inches
constexpr int minhalfpoints = 2;    // 1 point
constexpr int maxhalfpoints = 600;  // 300 points

// What the current group's characters and words feed. It is part of State, so the brace that
// closes a table or a skipped group also restores the destination outside it.
enum class Dest { Text, Skip, FontTable, ColourTable };

// The state a group saves and restores.
struct State {
    // character
    int font = -1;  // font table number; -1 the page's default font
    // Half points: 24 is 12 points. plain() must reset to these same defaults.
    int halfpoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    int valign = 0;  // 0 normal, 1 superscript, 2 subscript
    int fg = 0, bg = 0;  // colour table indexes; 0 automatic
    // paragraph
    Qt::Alignment align = Qt::AlignLeft;
    // Left, right and first-line indent, then space above and below, as blockformat() applies
    // them.
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;  // twips
    // A fixed array, so that copying a State at an opening brace allocates nothing for the stops;
    // ntabs says how many are in use.
    std::array<int, 16> tabs{};  // tab stops, twips
    int ntabs = 0;
    // reading
    int uc = 1;
    Dest dest = Dest::Text;

    // Compares just the fields charformat() reads, so a change of alignment or destination does
    // not split a run. A new character field must be added here too, or text in two formats would
    // be inserted as one run.
    bool samechars(const State& o) const
    {
        return font == o.font && halfpoints == o.halfpoints && bold == o.bold && italic == o.italic
            && underline == o.underline && strike == o.strike && valign == o.valign && fg == o.fg && bg == o.bg;
    }
    void plain()
    {
        font = -1;
        halfpoints = 24;
        bold = italic = underline = strike = false;
        valign = 0;
        fg = bg = 0;
    }
    void pard()
    {
        align = Qt::AlignLeft;
        li = ri = fi = sb = sa = 0;
        // The old stops stay in the array, but nothing reads past ntabs.
        ntabs = 0;
    }
};

struct Font {
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
};

// What a control word means to the reader; several spellings may share one value. The values start
// at 0, which leaves -1 free for dispatch() to mark a word that is not in the table.
enum Word {
    // destinations
    wFonttbl, wColortbl, wSkipDest,
    // font and colour tables
    wRed, wGreen, wBlue, wFroman, wFswiss, wFmodern, wFscript, wFdecor, wFnil, wDeff,
    // character
    wPlain, wF, wFs, wB, wI, wUl, wUlnone, wStrike, wSuper, wSub, wNosupersub, wCf, wCb, wHighlight,
    // paragraph
    wPard, wQl, wQc, wQr, wQj, wLi, wRi, wFi, wSb, wSa, wTx,
    // breaks and characters
    wPar, wLine, wTab, wU, wUc, wBin,
    wBullet, wEmdash, wEndash, wLquote, wRquote, wLdblquote, wRdblquote, wEmspace, wEnspace, wQmspace,
    // known, and without meaning for a page
    wIgnored,
};

const QHash<QByteArray, int>& words()
{
    // Built at the first call and shared by all readers afterwards. Lookup is by exact spelling,
    // capitals included.
    static const QHash<QByteArray, int> table = [] {
        QHash<QByteArray, int> t{
            {"fonttbl", wFonttbl}, {"colortbl", wColortbl},
            {"red", wRed}, {"green", wGreen}, {"blue", wBlue},
            {"froman", wFroman}, {"fswiss", wFswiss}, {"fmodern", wFmodern}, {"fscript", wFscript},
            {"fdecor", wFdecor}, {"fnil", wFnil}, {"ftech", wFnil}, {"fbidi", wFnil}, {"deff", wDeff},
            {"plain", wPlain}, {"f", wF}, {"fs", wFs}, {"b", wB}, {"i", wI},
            {"ul", wUl}, {"uld", wUl}, {"uldb", wUl}, {"ulw", wUl}, {"uldash", wUl}, {"uldashd", wUl},
            {"uldashdd", wUl}, {"ulth", wUl}, {"ulwave", wUl}, {"ulnone", wUlnone},
            {"strike", wStrike}, {"super", wSuper}, {"sub", wSub}, {"nosupersub", wNosupersub},
            {"cf", wCf}, {"cb", wCb}, {"highlight", wHighlight}, {"chcbpat", wCb},
            {"pard", wPard}, {"ql", wQl}, {"qc", wQc}, {"qr", wQr}, {"qj", wQj}, {"qd", wQj},
            {"li", wLi}, {"ri", wRi}, {"fi", wFi}, {"sb", wSb}, {"sa", wSa}, {"tx", wTx},
            {"par", wPar}, {"page", wPar}, {"sect", wPar}, {"row", wPar}, {"nestrow", wPar},
            {"line", wLine}, {"tab", wTab}, {"cell", wTab}, {"nestcell", wTab},
            {"u", wU}, {"uc", wUc}, {"bin", wBin},
            {"bullet", wBullet}, {"emdash", wEmdash}, {"endash", wEndash}, {"lquote", wLquote},
            {"rquote", wRquote}, {"ldblquote", wLdblquote}, {"rdblquote", wRdblquote},
            {"emspace", wEmspace}, {"enspace", wEnspace}, {"qmspace", wQmspace},
        };
        // Destinations that carry no text of the page.
        for (const char* d : {"stylesheet", "info", "pict", "object", "objdata", "result", "header", "headerl",
                              "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
                              "annotation", "atnid", "atnauthor", "atndate", "atnref", "fldinst", "pntext",
                              "pn", "listtable", "listoverridetable", "listtext", "rsidtbl", "revtbl",
                              "filetbl", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
                              "datastore", "nonshppict", "shp", "shpinst", "shppict", "bkmkstart", "bkmkend",
                              "template", "author", "operator", "title", "subject", "keywords", "comment",
                              "doccomm", "company", "category", "manager", "hlinkbase", "generator", "txe",
                              "xe", "tc", "fchars", "lchars", "pgdsctbl", "mmathPr", "userprops", "docvar",
                              "panose", "falt", "fontemb", "fontfile", "private", "wgrffmtfilter",
                              "passwordhash", "blipuid", "creatim", "revtim", "printim", "buptim"})
            t.insert(d, wSkipDest);
        // Words every writer puts in that change nothing on our pages.
        for (const char* d : {"rtf", "ansi", "ansicpg", "mac", "pc", "pca", "deflang", "deflangfe", "lang", "langfe",
                              "langnp", "langfenp", "viewkind", "fcharset", "fprq", "cpg", "sl", "slmult",
                              "nowidctlpar", "widctlpar", "ltrpar", "rtlpar", "ltrch", "rtlch", "loch", "hich",
                              "dbch", "kerning", "expnd", "expndtw", "cgrid", "intbl", "sectd", "s", "cs",
                              "noproof", "nosnaplinegrid", "aspalpha", "aspnum", "faauto", "adjustright",
                              "itap", "paperw", "paperh", "margl", "margr", "margt", "margb", "fldrslt", "field",
                              "fldedit", "fldlock", "htmautsp", "nouicompat", "jexpand", "tqr", "tqc", "tqdec",
                              "tldot", "tlhyph", "tlul", "tlth", "tleq"})
            t.insert(d, wIgnored);
        return t;
    }();
    return table;
}

// Returns the digit's value, or -1 for a character that is no hexadecimal digit.
int hexdigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isletter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isdigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one page in a single call of run(). It keeps pointers into the byte array given to it, so
// that array must outlive the reader.
class Reader {
public:
    Reader(const QByteArray& in, int start, QTextDocument& doc, QStringList* unknown = nullptr)
        : p_(in.constData() + start), end_(in.constData() + in.size()), cursor_(&doc), unknown_(unknown)
    {
    }

    void run()
    {
        // One edit block: the cursor then skips its per-insertion layout work, which is quadratic in a
        // paragraph with many format changes.
        cursor_.beginEditBlock();
        // Each turn takes at least one byte, so the loop ends. Bare line breaks are layout of the
        // source, not text. The cast to unsigned char keeps codes from 0x80 up from turning
        // negative where char is signed.
        while (p_ < end_ && !stop_) {
            const char c = *p_++;
            switch (c) {
            case '{': open(); break;
            case '}': close(); break;
            case '\\': control(); break;
            case '\r':
            case '\n': break;
            default:
                ignorable_ = false;
                character(cp1252::fromCode(static_cast<unsigned char>(c)));
            }
        }
        // Must come before the edit block ends: it inserts the text still pending and formats the
        // last paragraph.
        finish();
        cursor_.endEditBlock();
    }

private:
    // ---- groups
    void open()
    {
        ignorable_ = false;
        skipfallback_ = 0;
        // Groups beyond the limit are counted, not saved, so the stack stays bounded. close() uses
        // up the count first, so each inner closing brace is matched to its own opening one and
        // does not pop an outer group's state.
        if (int(stack_.size()) >= rtf::maxdepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(st_);
    }

    void close()
    {
        ignorable_ = false;
        skipfallback_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // The last entry of a group may lack its ';'. It has to be stored now, before the state
        // outside the table comes back.
        if (st_.dest == Dest::FontTable)
            commitfont();
        if (stack_.size() <= 1) {
            // The page's own closing brace: what follows is not part of the page, and its last paragraph
            // still takes the state inside the page.
            stop_ = true;
            return;
        }
        st_ = stack_.back();
        stack_.pop_back();
    }

    // ---- control words and symbols
    void control()
    {
        // p_ stands just after the backslash. A backslash that is the last byte is dropped.
        if (p_ >= end_)
            return;
        const char c = *p_;
        if (!isletter(c)) {
            ++p_;
            symbol(c);
            return;
        }
        const char* name = p_;
        while (p_ < end_ && isletter(*p_))
            ++p_;
        // The name points into the input, without a copy. Only its first 32 letters are looked up,
        // though all are consumed; no word in the table is that long, so a cut name cannot match
        // by accident.
        const QByteArray word = QByteArray::fromRawData(name, int(std::min<qptrdiff>(p_ - name, 32)));
        bool hasparam = false;
        bool negative = false;
        long long value = 0;
        // A minus sign belongs to the word only when a digit follows: "\li-360" has the parameter
        // -360, while "\b-x" is \b followed by the text "-x".
        if (p_ + 1 < end_ && *p_ == '-' && isdigit(p_[1])) {
            negative = true;
            ++p_;
        }
        while (p_ < end_ && isdigit(*p_)) {
            hasparam = true;
            // Further digits are consumed but no longer added, so value stays below 10^11 and
            // cannot overflow. The clamp below then brings it into the range of int.
            if (value < 10'000'000'000LL)
                value = value * 10 + (*p_ - '0');
            ++p_;
        }
        // One blank ends the word and is not text; a second one is. "\b  x" gives " x".
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
        dispatch(word, hasparam, int(value));
    }

    void symbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}': character(QChar(c)); break;
        case '~': character(QChar(0x00A0)); break;
        case '-': character(QChar(0x00AD)); break;
        case '_': character(QChar(0x2011)); break;
        case '*': ignorable_ = true; break;
        case '\'': {
            // Two hexadecimal digits make one code: \'e9 is 14 * 16 + 9 = 233. If only the first
            // digit is good, that digit is dropped with the escape; if neither is, the characters
            // after the quote are read as usual.
            const int hi = p_ < end_ ? hexdigit(p_[0]) : -1;
            const int lo = hi >= 0 && p_ + 1 < end_ ? hexdigit(p_[1]) : -1;
            if (hi < 0)
                break;  // a broken escape is dropped
            ++p_;
            if (lo < 0)
                break;
            ++p_;
            character(cp1252::fromCode(hi * 16 + lo));
            break;
        }
        // A backslash at the end of a source line means \par. It goes through word(), so the
        // destination and the fallback count are respected. Of a "\r\n" pair the '\r' lands here
        // and run() passes over the '\n'.
        case '\r':
        case '\n': word(wPar, false, 0); break;
        default: break;  // \| \: and the like mean nothing on a page
        }
    }

    void dispatch(const QByteArray& name, bool hasparam, int param)
    {
        const auto it = words().constFind(name);
        const int w = it == words().cend() ? -1 : it.value();
        // After \*, the font and colour tables are still read; any other word, known or not, makes
        // the rest of the group skipped until its closing brace.
        if (ignorable_) {
            ignorable_ = false;
            if (w != wFonttbl && w != wColortbl) {
                st_.dest = Dest::Skip;
                return;
            }
        }
        if (w == wBin) {
            // Binary data: its bytes are skipped whatever the destination.
            const qptrdiff n = hasparam ? std::max(param, 0) : 0;
            // The data may contain braces and backslashes, which must not be parsed. The count is
            // limited to the bytes left, so p_ cannot pass end_; a missing or negative count skips
            // nothing.
            p_ += std::min<qptrdiff>(n, end_ - p_);
            return;
        }
        if (w == wSkipDest) {
            st_.dest = Dest::Skip;
            return;
        }
        // Each word is listed once, and the list stops at 100 entries. Words inside tables and
        // skipped groups are not reported.
        if (w < 0 && unknown_ && st_.dest == Dest::Text && unknown_->size() < 100
            && !unknown_->contains(QLatin1String(name)))
            unknown_->append(QString::fromLatin1(name));
        word(w < 0 ? wIgnored : w, hasparam, param);
    }

    void word(int w, bool hasparam, int param)
    {
        switch (st_.dest) {
        case Dest::Skip: return;
        case Dest::FontTable: fontword(w, hasparam, param); return;
        case Dest::ColourTable: colourword(w, param); return;
        case Dest::Text: break;
        }
        if (skipfallback_ > 0 && w != wU && w != wUc) {
            // A control word standing in for a \u character counts as one fallback character.
            --skipfallback_;
            return;
        }
        // A toggle without a parameter switches on: "\b" and "\b1" are bold, "\b0" is not.
        const bool on = !hasparam || param != 0;
        switch (w) {
        // Only the entry being read is reset. Fonts already stored remain, so a second table adds
        // to the first or replaces entries by number.
        case wFonttbl: st_.dest = Dest::FontTable; fontnumber_ = 0; fontname_.clear(); fonthint_ = QFont::AnyStyle; return;
        case wColortbl: st_.dest = Dest::ColourTable; startcolour(); return;
        // Kept as a bare number and looked up when text is inserted, so \deff may come before the
        // font table.
        case wDeff: deff_ = param; return;
        case wPlain: st_.plain(); return;
        case wF: st_.font = param; return;
        // Without a number the size goes back to 24, which is 12 points.
        case wFs: st_.halfpoints = hasparam ? std::clamp(param, minhalfpoints, maxhalfpoints) : 24; return;
        case wB: st_.bold = on; return;
        case wI: st_.italic = on; return;
        case wUl: st_.underline = on; return;
        case wUlnone: st_.underline = false; return;
        case wStrike: st_.strike = on; return;
        case wSuper: st_.valign = on ? 1 : 0; return;
        case wSub: st_.valign = on ? 2 : 0; return;
        case wNosupersub: st_.valign = 0; return;
        case wCf: st_.fg = std::max(param, 0); return;
        case wCb:
        case wHighlight: st_.bg = std::max(param, 0); return;
        case wPard: st_.pard(); return;
        case wQl: st_.align = Qt::AlignLeft; return;
        case wQc: st_.align = Qt::AlignHCenter; return;
        case wQr: st_.align = Qt::AlignRight; return;
        case wQj: st_.align = Qt::AlignJustify; return;
        case wLi: st_.li = std::clamp(param, -maxtwips, maxtwips); return;
        case wRi: st_.ri = std::clamp(param, -maxtwips, maxtwips); return;
        case wFi: st_.fi = std::clamp(param, -maxtwips, maxtwips); return;
        case wSb: st_.sb = std::clamp(param, 0, maxtwips); return;
        case wSa: st_.sa = std::clamp(param, 0, maxtwips); return;
        // Stops beyond the sixteenth are ignored.
        case wTx:
            if (st_.ntabs < int(st_.tabs.size()))
                st_.tabs[size_t(st_.ntabs++)] = std::clamp(param, 0, maxtwips);
            return;
        case wPar: paragraph(); return;
        // A line separator breaks the line inside the paragraph, so no new block begins.
        case wLine: character(QChar::LineSeparator); return;
        case wTab: character(QLatin1Char('\t')); return;
        // Part of the State, so a count set inside a group ends with it.
        case wUc: st_.uc = std::clamp(param, 0, 10); return;
        case wU: unicode(param); return;
        case wBullet: character(QChar(0x2022)); return;
        case wEmdash: character(QChar(0x2014)); return;
        case wEndash: character(QChar(0x2013)); return;
        case wLquote: character(QChar(0x2018)); return;
        case wRquote: character(QChar(0x2019)); return;
        case wLdblquote: character(QChar(0x201C)); return;
        case wRdblquote: character(QChar(0x201D)); return;
        case wEmspace: character(QChar(0x2003)); return;
        case wEnspace: character(QChar(0x2002)); return;
        case wQmspace: character(QChar(0x2005)); return;
        default: return;
        }
    }

    void unicode(int n)
    {
        // Writers give the code as a signed 16-bit number, so the upper half arrives negative:
        // -3913 means 65536 - 3913 = 61623, or 0xF0B7.
        if (n < 0)
            n += 65536;
        skipfallback_ = 0;
        character(n >= 0 && n <= 0xFFFF ? QChar(char16_t(n)) : QChar(QChar::ReplacementCharacter));
        skipfallback_ = st_.uc;
    }

    // ---- font and colour tables
    void fontword(int w, bool hasparam, int param)
    {
        switch (w) {
        case wF:
            // Stores the entry before under its own number; the number may change only after that.
            commitfont();
            fontnumber_ = hasparam ? param : 0;
            return;
        case wFroman: fonthint_ = QFont::Serif; return;
        case wFswiss: fonthint_ = QFont::SansSerif; return;
        case wFmodern: fonthint_ = QFont::TypeWriter; return;
        case wFscript: fonthint_ = QFont::Cursive; return;
        case wFdecor: fonthint_ = QFont::Decorative; return;
        case wFnil: fonthint_ = QFont::AnyStyle; return;
        // Goes through character(), which adds to the font name while the destination is the font
        // table.
        case wU: unicode(param); return;
        default: return;
        }
    }

    void commitfont()
    {
        const QString name = fontname_.trimmed();
        // An empty name stores nothing, so the call at the closing brace does no harm after a ';'
        // has already stored the entry. In a full table known numbers can still be replaced, but
        // no new ones are added.
        if (!name.isEmpty() && (fonts_.size() < maxfonts || fonts_.contains(fontnumber_)))
            fonts_.insert(fontnumber_, Font{name, fonthint_});
        fontname_.clear();
        fonthint_ = QFont::AnyStyle;
    }

    void startcolour()
    {
        red_ = green_ = blue_ = 0;
        colourset_ = false;
    }

    void colourword(int w, int param)
    {
        const int v = std::clamp(param, 0, 255);
        switch (w) {
        case wRed: red_ = v; colourset_ = true; return;
        case wGreen: green_ = v; colourset_ = true; return;
        case wBlue: blue_ = v; colourset_ = true; return;
        default: return;
        }
    }

    // ---- text
    void character(QChar c)
    {
        // Comes before the destinations are told apart, so fallback characters are also left out
        // of font names.
        if (skipfallback_ > 0) {
            --skipfallback_;
            return;
        }
        switch (st_.dest) {
        case Dest::Skip: return;
        case Dest::FontTable:
            if (c == QLatin1Char(';'))
                commitfont();
            else if (fontname_.size() < maxfontname)
                fontname_ += c;
            return;
        case Dest::ColourTable:
            if (c == QLatin1Char(';')) {
                // An entry with no component becomes an invalid colour, meaning automatic.
                // ";\red255\green0\blue0;" gives an invalid entry 0 and a red entry 1, so \cf1 is
                // red.
                if (colours_.size() < maxcolours)
                    colours_.push_back(colourset_ ? QColor(red_, green_, blue_) : QColor());
                startcolour();
            }
            return;
        case Dest::Text: break;
        }
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator) {
            paragraph();
            return;
        }
        // Control characters and the object character (which only pictures may occupy) are dropped.
        if ((u < 0x20 && u != '\t') || u == 0x7F || u == QChar::ObjectReplacementCharacter || u == 0xFFFE
            || u == 0xFFFF)
            return;
        // At a limit the page is cut short, not refused: full() also sets stop_, which ends the
        // loop in run().
        if (full())
            return;
        // A lone half of a surrogate pair would leave the document with a broken character.
        const bool pair = highpending_ && c.isLowSurrogate();
        if (highpending_ && !pair)
            pending_.back() = QChar(QChar::ReplacementCharacter);
        // Cleared before breaks() and flush() are called: they would take the flag to mean a lone
        // half and replace a half that has just found its partner.
        highpending_ = false;
        if (c.isLowSurrogate() && !pair)
            c = QChar(QChar::ReplacementCharacter);
        // The owed break has to go in before the new character, or the character would join the
        // paragraph before.
        breaks();
        // Text gathered in another format is inserted first. In "a\b b" the plain "a" goes into
        // the document before the bold "b" starts a new run.
        if (!pending_.isEmpty() && !st_.samechars(pendingstate_))
            flush();
        if (pending_.isEmpty())
            pendingstate_ = st_;
        pending_ += c;
        ++characters_;
        highpending_ = c.isHighSurrogate();
    }

    void paragraph()
    {
        if (st_.dest != Dest::Text || full())
            return;
        // The order matters: the text goes into its paragraph, an earlier break still owed makes
        // an empty paragraph real, and only then is the block formatted with the settings in force
        // at its \par. "a\par\par b\par" gives three blocks: "a", an empty one and "b"; the break
        // owed by the last \par is never inserted.
        flush();
        breaks();
        cursor_.setBlockFormat(blockformat());
        pendingbreaks_ = 1;
    }

    // Inserts the paragraph break still owed to the last paragraph: only once something follows it, so
    // that the page's final "\par" adds no empty paragraph.
    void breaks()
    {
        if (pendingbreaks_ == 0)
            return;
        if (highpending_) {
            pending_.back() = QChar(QChar::ReplacementCharacter);
            highpending_ = false;
        }
        flush();
        // This block format is provisional: the paragraph's own \par, or finish(), sets it again
        // from the state at its end.
        cursor_.insertBlock(blockformat(), charformat(st_));
        pendingbreaks_ = 0;
        // A break counts towards the character limit as well.
        ++characters_;
        ++paragraphs_;
    }

    void flush()
    {
        if (pending_.isEmpty())
            return;
        if (highpending_) {
            pending_.back() = QChar(QChar::ReplacementCharacter);
            highpending_ = false;
        }
        // Uses the state saved when the run began, as st_ may have moved on by now.
        cursor_.insertText(pending_, charformat(pendingstate_));
        pending_.clear();
    }

    // Not a plain query: reaching a limit sets stop_. It also returns true once reading has
    // stopped for another reason.
    bool full()
    {
        if (characters_ >= rtf::maxcharacters || paragraphs_ >= rtf::maxparagraphs)
            stop_ = true;
        return stop_;
    }

    void finish()
    {
        flush();
        // With a break still owed, the last paragraph was formatted at its \par, and words after
        // that must not change it.
        if (pendingbreaks_ == 0)
            cursor_.setBlockFormat(blockformat());
    }

    QTextCharFormat charformat(const State& s) const
    {
        QTextCharFormat f;
        // A negative number selects the \deff font. If the number is not in the table, no family
        // is set and the document's default font applies.
        const auto font = fonts_.constFind(s.font >= 0 ? s.font : deff_);
        if (font != fonts_.cend()) {
            f.setFontFamilies(QStringList{font->name});
            f.setFontStyleHint(font->hint);
        }
        f.setFontPointSize(s.halfpoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        if (s.valign != 0)
            f.setVerticalAlignment(s.valign == 1 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
        // An invalid colour leaves the property unset, so automatic text takes the view's own
        // colours.
        if (const QColor c = colour(s.fg); c.isValid())
            f.setForeground(c);
        if (const QColor c = colour(s.bg); c.isValid())
            f.setBackground(c);
        return f;
    }

    QTextBlockFormat blockformat() const
    {
        QTextBlockFormat f;
        f.setAlignment(st_.align);
        f.setLeftMargin(twips(st_.li));
        f.setRightMargin(twips(st_.ri));
        f.setTextIndent(twips(st_.fi));
        f.setTopMargin(twips(st_.sb));
        f.setBottomMargin(twips(st_.sa));
        if (st_.ntabs > 0) {
            QList<QTextOption::Tab> tabs;
            for (int i = 0; i < st_.ntabs; ++i)
                tabs.append(QTextOption::Tab(twips(st_.tabs[size_t(i)]), QTextOption::LeftTab));
            f.setTabPositions(tabs);
        }
        return f;
    }

    QColor colour(int index) const
    {
        // Index 0 is automatic even if the table gives entry 0 a colour; an index past the table
        // is treated the same way.
        return index > 0 && index < int(colours_.size()) ? colours_[size_t(index)] : QColor();
    }

    const char* p_;
    const char* end_;
    QTextCursor cursor_;
    QStringList* unknown_;  // where to list the words not understood, when asked
    State st_;
    // States outside the open groups; the first is the one from before the page's own brace.
    std::vector<State> stack_;
    int overflow_ = 0;   // groups opened beyond maxdepth
    bool stop_ = false;
    bool ignorable_ = false;  // a \* waits for its destination word
    int skipfallback_ = 0;    // \uc characters still to skip

    QHash<int, Font> fonts_;
    int deff_ = -1;
    int fontnumber_ = 0;
    QString fontname_;
    QFont::StyleHint fonthint_ = QFont::AnyStyle;

    std::vector<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    // Whether the current entry has named any component; tells black apart from automatic.
    bool colourset_ = false;

    QString pending_;      // text not yet inserted, all in pendingstate_'s format
    State pendingstate_;
    bool highpending_ = false;  // pending_ ends in the first half of a surrogate pair
    // 0 or 1: the last paragraph has ended, but the break after it is not yet inserted.
    int pendingbreaks_ = 0;
    int characters_ = 0;
    // Starts at 1 because an empty document already has one block.
    int paragraphs_ = 1;
};

// Where the page begins: "{\rtf" after blanks and a byte-order mark, or -1 when it is no page.
int pagestart(const QByteArray& bytes)
{
    int i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // Only the prefix is compared, so "{\rtf1" matches too. If there are nothing but blanks, i
    // equals the size, the slice is empty and the result is -1.
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

// The name of a property on the document, so the count of pictures lives with the document and
// goes on between calls.
constexpr auto picturecounter = "rtfpictures";

// Blanks that end a centred or right-aligned paragraph take no room, as in the platform's rich-text box: a
// page may pad a caption with them (to keep its character positions), and they must not push the caption
// off its place. They stay in the text, so no position moves.
void hangtrailingblanks(QTextDocument& doc)
{
    // Runs are collected first and changed afterwards, since a new format can split or join the
    // fragments being walked.
    struct Run {
        int start;
        int length;
        QFont font;
    };
    std::vector<Run> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!(b.blockFormat().alignment() & (Qt::AlignHCenter | Qt::AlignRight)))
            continue;
        const QString text = b.text();
        qsizetype kept = text.size();
        // Only ordinary blanks are taken; a tab or a no-break space ends the search and keeps its
        // width.
        while (kept > 0 && text.at(kept - 1) == QLatin1Char(' '))
            --kept;
        if (kept == text.size())
            continue;
        const int blanks = b.position() + int(kept);
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Cuts the fragment down to its part within the blanks. For "Abc  " in a block at
            // position 10, kept is 3 and blanks is 13; a fragment from 10 to 15 yields start 13
            // and length 2. Fragments that end before the blanks yield nothing.
            const int start = std::max(f.position(), blanks);
            const int end = f.position() + f.length();
            if (start < end)
                runs.push_back({start, end - start, f.charFormat().font().resolve(doc.defaultFont())});
        }
    }
    for (const Run& r : runs) {
        QTextCursor c(&doc);
        c.setPosition(r.start);
        c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
        QTextCharFormat none;
        none.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        // Spacing of minus one blank's width cancels each blank's advance. The width depends on
        // the font, so it is measured for each run; merging leaves the run's other properties as
        // they are.
        none.setFontLetterSpacing(-QFontMetricsF(r.font).horizontalAdvance(QLatin1Char(' ')));
        c.mergeCharFormat(none);
    }
}

} // namespace

namespace rtf {

void load(QTextDocument& doc, const QByteArray& rtfbytes)
{
    // Both checks come before the document is cleared, so a page that is refused leaves the old
    // contents in place.
    if (rtfbytes.size() > maxbytes)
        vberr::raise(7, QStringLiteral("Out of memory"));
    const int start = pagestart(rtfbytes);
    if (start < 0)
        vberr::raise(InvalidFileFormat, QStringLiteral("Invalid file format"));
    // Loading is not something to undo step by step. Switching undo off also discards the history
    // of the old contents; the caller's setting is put back at the end.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    Reader(rtfbytes, start, doc).run();
    hangtrailingblanks(doc);
    doc.setUndoRedoEnabled(undo);
}

QStringList unknownwords(const QByteArray& rtfbytes)
{
    // A scratch document, since the reader needs somewhere to write. Input that is too large or is
    // no page gives an empty list instead of an error, so an empty list alone does not prove that
    // every word was understood.
    QTextDocument doc;
    const int start = pagestart(rtfbytes);
    if (start < 0 || rtfbytes.size() > maxbytes)
        return {};
    QStringList unknown;
    Reader(rtfbytes, start, doc, &unknown).run();
    return unknown;
}

void loadfile(QTextDocument& doc, const QString& path)
{
    // Each failure has its own error: a missing path, a path that is no regular file, and a file
    // that cannot be opened.
    const QFileInfo fi(path);
    if (!fi.exists())
        vberr::raise(vberr::FileNotFound);
    if (!fi.isFile())
        vberr::raise(vberr::PathFileAccess);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        vberr::raise(vberr::PermissionDenied);
    // Checked before reading, so that an oversized file is not brought into memory.
    if (f.size() > maxbytes)
        vberr::raise(7, QStringLiteral("Out of memory"));
    // One byte more than allowed is asked for, so that a file that has grown since the check comes
    // out too long and load() refuses it.
    const QByteArray bytes = f.read(maxbytes + 1);
    if (f.error() != QFileDevice::NoError)
        vberr::raise(vberr::PathFileAccess);
    load(doc, bytes);
}

QImage loadpicture(const QString& path)
{
    return picturefile(path);
}

void insertpicture(QTextDocument& doc, int charposition, const QImage& image)
{
    if (image.isNull())
        vberr::raise(vberr::InvalidPicture);
    // characterCount() includes the final paragraph separator, and nothing can be inserted after
    // that. "abc" counts 4, so last is 3 and a charposition of 99 becomes 3.
    const int last = std::max(doc.characterCount() - 1, 0);
    // A fresh number gives each picture its own resource name, so a later one does not replace an
    // earlier one's image.
    const int n = doc.property(picturecounter).toInt() + 1;
    doc.setProperty(picturecounter, n);
    const QString name = QStringLiteral("rtfpicture:%1").arg(n);
    // Registered before the insertion, so that the name already leads to an image when the
    // document lays it out.
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    QTextCursor c(&doc);
    c.setPosition(std::clamp(charposition, 0, last));
    // The picture takes up one character, so the positions after it move up by one.
    c.insertImage(f);
}

QImage pictureat(const QTextDocument& doc, int charposition)
{
    // The final separator is excluded from the range. The reader drops object characters found in
    // page text, so one met here stands for an inserted object. Every miss returns a null image.
    if (charposition < 0 || charposition >= doc.characterCount() - 1
        || doc.characterAt(charposition) != QChar::ObjectReplacementCharacter)
        return {};
    const QTextBlock block = doc.findBlock(charposition);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (charposition < fr.position() || charposition >= fr.position() + fr.length())
            continue;
        const QTextCharFormat f = fr.charFormat();
        if (!f.isImageFormat())
            return {};
        // The name in the format is the key under which insertpicture() stored the image. If the
        // resource holds no image, the result is null.
        return doc.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).value<QImage>();
    }
    return {};
}

} // namespace rtf
