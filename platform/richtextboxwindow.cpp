// The rich-text box's whole text, its selection in whole-text positions, and the window the box shows of a
// long text (see richtextbox.h).
#include "platform/richtextbox.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

bool breaksparagraph(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

// The text as the document holds it: every line break (CR LF, CR, LF) one paragraph separator.
QString asdocument(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !breaksparagraph(text[i]))
        ++i;
    if (i == n)
        return text;
    QString out;
    out.reserve(n);
    out.append(QStringView(text).left(i));
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        out.append(breaksparagraph(c) ? QChar(QChar::ParagraphSeparator) : c);
    }
    return out;
}

// The plain text of the document's characters, as the document itself gives it.
QString asplain(const QString& raw)
{
    const auto odd = [](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x2029 || u == 0x2028 || u == QChar::Nbsp || u == 0xFDD0 || u == 0xFDD1;
    };
    if (std::none_of(raw.begin(), raw.end(), odd))
        return raw;
    QString s = raw;
    for (QChar& c : s) {
        if (c == QChar::Nbsp)
            c = u' ';
        else if (odd(c))
            c = u'\n';
    }
    return s;
}

// The fewest characters a box typed into counts as a screenful; it windows no text of up to two.
constexpr int leastscreen = 128;

bool blank(QChar c)
{
    return c == u' ' || c == QChar::Nbsp;
}

} // namespace

// ---- The whole text

QString richtextbox::Text() const
{
    return windowed_ ? asplain(whole_) : toPlainText();
}

void richtextbox::setText(const QString& text)
{
    unwindow();
    if (text.size() <= span().from) {
        fill(text);
        return;
    }
    whole_ = asdocument(text);
    windowed_ = true;
    knownstarts_ = {0};
    fill(whole_.left(windowend(0)));
}

void richtextbox::clear()
{
    unwindow();
    const QScopedValueRollback<bool> own(filling_, true);
    QTextEdit::clear();
}

int richtextbox::length() const
{
    return windowed_ ? int(whole_.size()) : windowlength();
}

int richtextbox::trimmedlength() const
{
    // Text() shows a non-breaking space as a space.
    const QTextDocument* d = document();
    const auto at = [this, d](int i) { return windowed_ ? whole_[i] : d->characterAt(i); };
    int b = 0, e = length();
    while (b < e && blank(at(b)))
        ++b;
    while (e > b && blank(at(e - 1)))
        --e;
    return e - b;
}

// ---- The selection

int richtextbox::SelStart() const
{
    if (kept_)
        return qMin(keptanchor_, keptposition_);
    return base_ + textCursor().selectionStart();
}

void richtextbox::setSelStart(int start)
{
    select(start, 0);
}

int richtextbox::SelLength() const
{
    if (kept_)
        return qAbs(keptposition_ - keptanchor_);
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void richtextbox::setSelLength(int n)
{
    select(SelStart(), n);
}

void richtextbox::select(int start, int n)
{
    const int from = qBound(0, start, length());
    const int to = qBound(from, from + qMax(0, n), length());
    showaround(from);
    const int last = base_ + windowlength();
    setselection(from, qMin(to, last));
}

QString richtextbox::SelText() const
{
    QString s = kept_ ? whole_.mid(SelStart(), SelLength()) : textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

void richtextbox::setselection(int anchor, int position)
{
    const auto held = [this](int p) { return p >= base_ && p <= base_ + windowlength(); };
    setkept(windowed_ && !(held(anchor) && held(position)));
    if (kept_) {
        keptanchor_ = anchor;
        keptposition_ = position;
        return;
    }
    QTextCursor c = textCursor();
    c.setPosition(anchor - base_);
    c.setPosition(position - base_, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// ---- The window

richtextbox::Span richtextbox::span() const
{
    // A read-only box: a key only moves the selection, which walks the lines of its paragraph. A window of
    // 8 K characters costs a key what a short text does; laying it out takes about 2 ms, once every 5 K
    // characters typed.
    if (isReadOnly())
        return {16384, 8192, 6144, 2048, 256, 2};
    // A box typed into lays out its paragraph again at every key: it holds a few screens of text. A screen
    // is counted in characters of ordinary text, narrower than the font's average character.
    static const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog, ");
    const QFontMetrics fm(document()->defaultFont());
    const int columns = viewport()->width() * int(sample.size()) / qMax(1, fm.horizontalAdvance(sample));
    const int rows = viewport()->height() / qMax(1, fm.lineSpacing());
    const int screen = qBound(leastscreen, columns * rows, 4096);
    return {2 * screen, 4 * screen, 2 * screen, screen, screen / 2, 1};
}

void richtextbox::fill(const QString& text)
{
    const QScopedValueRollback<bool> own(filling_, true);
    // A text this long fills any box, so its scroll bar is shown before the text is laid out: otherwise the
    // scroll bar appears after the first layout, the box narrows, and a long paragraph is laid out a
    // second time.
    constexpr int surelyoverflows = 8192;
    const bool early = text.size() > surelyoverflows && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (early)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each paragraph keeps its shaped glyphs after it is laid out. Without that, every caret move or
    // selection in a paragraph shapes the whole paragraph again. The paragraphs keep them from their first
    // layout, which the document starts right after it reports the new text.
    QTextDocument* d = document();
    const auto cache = [d](int from, int, int added) {
        for (QTextBlock b = d->findBlock(from); b.isValid() && b.position() <= from + added; b = b.next())
            b.layout()->setCacheEnabled(true);
    };
    const QMetaObject::Connection keep = connect(d, &QTextDocument::contentsChange, this, cache);
    setPlainText(text);
    disconnect(keep);
    if (early)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cache(0, 0, windowlength());
}

void richtextbox::unwindow()
{
    windowed_ = false;
    whole_.clear();
    lookof_.clear();
    looks_.clear();
    base_ = 0;
    knownstarts_.clear();
    setkept(false);
}

void richtextbox::setkept(bool on)
{
    // While the selection lies outside the window the box's own caret, at the window's start, is not drawn.
    if (on != kept_)
        setCursorWidth(on ? 0 : 1);
    kept_ = on;
}

int richtextbox::windowlength() const
{
    return document()->characterCount() - 1;
}

int richtextbox::windowend(int start) const
{
    const int n = int(whole_.size());
    const int size = span().size;
    if (n - start <= size)
        return n;
    const int end = start + size;
    for (int i = end; i > end - 128; --i) {
        if (whole_[i - 1] == u' ' || whole_[i - 1] == QChar::ParagraphSeparator)
            return i;
    }
    return whole_[end - 1].isHighSurrogate() ? end - 1 : end;
}

int richtextbox::roughstart(int target) const
{
    const int t = qBound(0, target, int(whole_.size()));
    const int floor = qMax(0, t - 128);
    for (int i = t; i > floor; --i) {
        if (whole_[i - 1] == QChar::ParagraphSeparator)
            return i;
    }
    for (int i = t; i > floor; --i) {
        if (whole_[i - 1] == u' ')
            return i;
    }
    return t > 0 && t < whole_.size() && whole_[t].isLowSurrogate() ? t - 1 : t;
}

int richtextbox::linestartbefore(int target, int caret) const
{
    target = qBound(0, target, int(whole_.size()));
    // A text this far from any known line start is not laid out for one window move.
    constexpr int reach = 65536;
    int from = 0;
    const auto known = knownstarts_.upper_bound(target);
    if (known != knownstarts_.begin())
        from = *std::prev(known);
    for (int i = target; i > from && i > target - reach; --i) {
        if (whole_[i - 1] == QChar::ParagraphSeparator) {
            from = i;
            break;
        }
    }
    if (target - from > reach)
        return -1;
    if (target == from && caret < 0)
        return from;
    // The text from there to past the word at `target` (and at the caret), laid out as the box lays out
    // its own.
    QTextDocument d;
    QAbstractTextDocumentLayout* layout = d.documentLayout();
    layout->setPaintDevice(document()->documentLayout()->paintDevice());
    d.setDefaultFont(document()->defaultFont());
    d.setDefaultTextOption(document()->defaultTextOption());
    d.setDocumentMargin(document()->documentMargin());
    d.setTextWidth(document()->textWidth());
    const int end = qMin(int(whole_.size()), qMax(target, caret) + 256);
    d.setPlainText(whole_.mid(from, end - from));
    // The line holding a position: its start, and its top in the laid-out text.
    const auto lineof = [&](int local, qreal& top) {
        const QTextBlock b = d.findBlock(local);
        const QRectF r = layout->blockBoundingRect(b);
        const QTextLine line = b.layout()->lineForTextPosition(local - b.position());
        top = r.top() + (line.isValid() ? line.y() : 0);
        return b.position() + (line.isValid() ? line.textStart() : 0);
    };
    qreal top = 0;
    int start = lineof(target - from, top);
    if (caret >= target) {
        // The caret's line has a box height of lines above it, as in the whole text.
        qreal caretline = 0;
        lineof(caret - from, caretline);
        const qreal limit = caretline - viewport()->height();
        if (limit < 0)
            return from > 0 ? linestartbefore(from - 1, caret) : 0;
        if (top > limit)
            start = lineof(layout->hitTest(QPointF(0, limit), Qt::FuzzyHit), top);
    }
    return from + start;
}

void richtextbox::rewindowbefore(int target, int anchor, int caret)
{
    const int start = linestartbefore(target, caret);
    if (start >= 0)
        knownstarts_.insert(start);
    rewindow(start >= 0 ? start : roughstart(target), anchor);
}

int richtextbox::positionat(int y) const
{
    return qMax(0, document()->documentLayout()->hitTest(QPointF(0, qMax(0, y)), Qt::FuzzyHit));
}

namespace {

// The laid-out line of `d` holding position `local`, and its paragraph; invalid when it is not laid out.
QTextLine lineat(const QTextDocument* d, int local, QTextBlock& b)
{
    b = d->findBlock(local);
    const QTextLayout* l = b.isValid() ? b.layout() : nullptr;
    if (!l || l->lineCount() == 0)
        return QTextLine();
    return l->lineForTextPosition(local - b.position());
}

} // namespace

int richtextbox::linestart(int local) const
{
    QTextBlock b;
    const QTextLine line = lineat(document(), local, b);
    return line.isValid() ? b.position() + line.textStart() : -1;
}

int richtextbox::liney(int local) const
{
    QTextBlock b;
    const QTextLine line = lineat(document(), local, b);
    if (!line.isValid())
        return -1;
    return int(document()->documentLayout()->blockBoundingRect(b).top() + line.y());
}

void richtextbox::follow()
{
    if (!windowed_) {
        // A box typed into becomes windowed when the learner has typed past its limit.
        if (isReadOnly() || windowlength() <= 2 * leastscreen || windowlength() <= span().from)
            return;
        whole_ = document()->toRawText();
        windowed_ = true;
        knownstarts_ = {0};
    }
    showaround(SelStart());
}

void richtextbox::showaround(int pos)
{
    if (!windowed_)
        return;
    const Span s = span();
    const int length = windowlength();
    const int local = pos - base_;
    const bool inside = local >= 0 && local <= length;
    const bool more = base_ + length < whole_.size();
    const bool deep = local > s.deep || (more && length - local < s.ahead);
    // With text before the window, the window holds a box height of lines above the caret's, so that it
    // overflows the box as the whole text does: the scroll bar, and with it the lines' width, stay.
    const auto high = [&] {
        const int y = liney(local);
        return y >= 0 && y < viewport()->height();
    };
    if (inside && !deep && (base_ == 0 || (local >= s.near && !high()))) {
        if (kept_) // the window holds the caret again: only the selection comes back into it
            setselection(keptanchor_, keptposition_);
        return;
    }
    int start = -1;
    if (inside && deep) {
        // Going on through the text: the window starts at the line `above` box heights above the caret's,
        // as the box wraps it now, so the lines keep their breaks and the caret its place on the screen.
        const int y = liney(local);
        if (y >= 0) {
            const int l = linestart(positionat(y - s.above * viewport()->height()));
            if (l > 0 && knownstarts_.count(base_))
                knownstarts_.insert(base_ + l);
            if (l > 0)
                start = base_ + l;
        }
    }
    if (start < 0) {
        // Back towards the text's start, or a jump: the window starts at a line start of the whole text
        // where one can be found, so that its lines still break where the whole text's do.
        rewindowbefore(pos - s.deep / 2, pos, pos);
        return;
    }
    rewindow(start, pos);
}

void richtextbox::scrolled(int value)
{
    if (!windowed_)
        return;
    const int height = viewport()->height();
    if (value > verticalScrollBar()->maximum() - height && base_ + windowlength() < whole_.size()) {
        // Near the window's bottom: the window starts at the line a box height above the top line.
        const int l = linestart(positionat(value - height));
        const int top = base_ + positionat(value);
        if (l > 0 && knownstarts_.count(base_))
            knownstarts_.insert(base_ + l);
        rewindow(l > 0 ? base_ + l : roughstart(top), top);
    } else if (value < height / 2 && base_ > 0) {
        // Near its top: the top line goes to the window's last quarter.
        const Span s = span();
        const int top = base_ + positionat(value);
        rewindowbefore(top - (s.size - s.ahead), top, -1);
    }
}

void richtextbox::rewindow(int start, int anchor)
{
    const QScopedValueRollback<bool> own(filling_, true);
    QScrollBar* bar = verticalScrollBar();
    const auto held = [this](int pos) { return pos >= base_ && pos <= base_ + windowlength(); };
    const int was = held(anchor) ? liney(anchor - base_) : -1;
    const int screen = was - bar->value();
    const QTextCursor c = textCursor();
    const int selanchor = kept_ ? keptanchor_ : base_ + c.anchor();
    const int selposition = kept_ ? keptposition_ : base_ + c.position();
    keeplooks();
    base_ = start;
    fill(whole_.mid(start, windowend(start) - start));
    givelooks();
    setselection(selanchor, selposition);
    if (was >= 0 && held(anchor)) {
        const int now = liney(anchor - base_);
        if (now >= 0)
            bar->setValue(now - screen);
    }
}

void richtextbox::windowchanged(int from, int removed, int added)
{
    // The document may report its last paragraph's end as changed; the window's text ends before it.
    const int length = windowlength();
    from = qBound(0, from, length);
    added = qBound(0, added, length - from);
    removed = qBound(0, removed, int(whole_.size()) - base_ - from);
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(from + added, QTextCursor::KeepAnchor);
    whole_.replace(base_ + from, removed, c.selectedText());
    // Lines from the edit on may break elsewhere now.
    knownstarts_.erase(knownstarts_.lower_bound(base_ + from + 1), knownstarts_.end());
    if (!lookof_.isEmpty())
        lookof_.replace(base_ + from, removed, QByteArray(added, 0));
}

char richtextbox::lookindex(const QTextCharFormat& f)
{
    const bool coloured = f.hasProperty(QTextFormat::ForegroundBrush);
    if (!coloured && !f.fontUnderline())
        return 0;
    if (looks_.isEmpty())
        looks_.append(QTextCharFormat());
    for (int i = 1; i < looks_.size(); ++i) {
        const QTextCharFormat& k = looks_[i];
        if (k.hasProperty(QTextFormat::ForegroundBrush) == coloured && k.fontUnderline() == f.fontUnderline()
            && (!coloured || k.foreground().color() == f.foreground().color()))
            return char(i);
    }
    if (looks_.size() > 255)
        return 0;
    QTextCharFormat k;
    if (coloured)
        k.setForeground(f.foreground().color());
    k.setFontUnderline(f.fontUnderline());
    looks_.append(k);
    return char(looks_.size() - 1);
}

void richtextbox::keeplooks()
{
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const char look = f.isValid() ? lookindex(f.charFormat()) : 0;
            if (look == 0 && lookof_.isEmpty())
                continue;
            if (lookof_.isEmpty())
                lookof_ = QByteArray(whole_.size(), 0);
            const int from = base_ + f.position();
            const int to = qMin(int(lookof_.size()), from + f.length());
            std::fill(lookof_.begin() + from, lookof_.begin() + qMax(from, to), look);
        }
    }
}

void richtextbox::givelooks()
{
    if (lookof_.isEmpty())
        return;
    const int length = windowlength();
    const char* look = lookof_.constData() + base_;
    QTextCursor c(document());
    c.beginEditBlock();
    for (int i = 0; i < length;) {
        int j = i + 1;
        while (j < length && look[j] == look[i])
            ++j;
        if (look[i] != 0 && uchar(look[i]) < looks_.size()) {
            c.setPosition(i);
            c.setPosition(j, QTextCursor::KeepAnchor);
            c.mergeCharFormat(looks_[uchar(look[i])]);
        }
        i = j;
    }
    c.endEditBlock();
}
