#include "platform/richtextbox.h"

#include "platform/printer.h"
#include "platform/rtfreader.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/keys.h"

richtextbox::richtextbox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Every character reaches the box through its key events, so input methods are not used.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    applyPalette();
}

QString richtextbox::Text() const
{
    return toPlainText();
}

void richtextbox::setText(const QString& text)
{
    // A text this long fills any box, so its scroll bar is shown before the text is laid out: otherwise the
    // scroll bar appears after the first layout, the box narrows, and a paragraph of megabytes is laid out
    // a second time.
    constexpr int surelyoverflows = 100000;
    const bool early = text.size() > surelyoverflows && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (early)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each paragraph keeps its shaped glyphs after it is laid out. Without that, every caret move or
    // selection in a paragraph shapes the whole paragraph again: on a lesson that is one long paragraph
    // (a text file's lines run together) a key cost 130 ms per megabyte. The paragraphs keep them from
    // their first layout, which the document starts right after it reports the new text.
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
    cache(0, 0, length());
}

int richtextbox::length() const
{
    return document()->characterCount() - 1;
}

int richtextbox::trimmedlength() const
{
    // Text() shows a non-breaking space as a space.
    const QTextDocument* d = document();
    const auto blank = [d](int i) {
        const QChar c = d->characterAt(i);
        return c == QLatin1Char(' ') || c == QChar::Nbsp;
    };
    int b = 0, e = length();
    while (b < e && blank(b))
        ++b;
    while (e > b && blank(e - 1))
        --e;
    return e - b;
}

int richtextbox::SelStart() const
{
    return textCursor().selectionStart();
}

void richtextbox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, start, length()));
    setTextCursor(c);
}

int richtextbox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void richtextbox::setSelLength(int n)
{
    select(SelStart(), n);
}

void richtextbox::select(int start, int n)
{
    QTextCursor c = textCursor();
    const int from = qBound(0, start, length());
    c.setPosition(from);
    c.setPosition(qBound(from, from + qMax(0, n), length()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString richtextbox::SelText() const
{
    QString s = textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

void richtextbox::setSelText(const QString& text)
{
    insertTyped(text);
}

void richtextbox::setSelColor(const QColor& c)
{
    selcolor_ = c;
    QTextCharFormat f;
    f.setForeground(c);
    mergeselection(f);
}

void richtextbox::setSelUnderline(bool on)
{
    selunderline_ = on;
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeselection(f);
}

void richtextbox::mergeselection(const QTextCharFormat& f)
{
    QTextCursor cur = textCursor();
    if (cur.hasSelection())
        cur.mergeCharFormat(f);
}

void richtextbox::setHideSelection(bool on)
{
    hideselection_ = on;
    applyPalette();
}

void richtextbox::setLocked(bool on)
{
    locked_ = on;
}

bool richtextbox::event(QEvent* e)
{
    const bool done = QTextEdit::event(e);
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange)
        applyPalette();
    return done;
}

void richtextbox::applyPalette()
{
    QPalette p = palette();
    const QColor hl = p.color(QPalette::Active, QPalette::Highlight);
    const QColor ht = p.color(QPalette::Active, QPalette::HighlightedText);
    if (hideselection_) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, hl);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, ht);
    }
    setPalette(p);
}

bool richtextbox::fits(int count) const
{
    return maxlength_ == 0 || length() - SelLength() + count <= maxlength_;
}

void richtextbox::insertTyped(const QString& s)
{
    QTextCursor c = textCursor();
    QTextCharFormat f;
    f.setForeground(selcolor_);
    f.setFontUnderline(selunderline_);
    c.insertText(s, f);
    setTextCursor(c);
}

void richtextbox::keyPressEvent(QKeyEvent* e)
{
    const keys::WinKey k = keys::winkey(*e);
    int code = k.keycode;
    int shift = k.shift;
    if (KeyDown)
        KeyDown(code, shift);
    e->accept();
    if (code == 0 && k.keycode != 0)
        return;
    if (!k.hasChar) {
        // Keys without a character: caret movement, Delete and the like.
        if (locked_ && (e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut)))
            return;
        QTextEdit::keyPressEvent(e);
        return;
    }
    int ascii = k.ch.unicode();
    if (KeyPress)
        KeyPress(ascii);
    if (ascii == 0 || locked_)
        return;
    if (ascii == 8) {
        QTextCursor c = textCursor();
        if (c.hasSelection())
            c.removeSelectedText();
        else
            c.deletePreviousChar();
        setTextCursor(c);
        return;
    }
    if (ascii == 13 || ascii == 10) {
        if (fits(1))
            insertTyped(QStringLiteral("\n"));
        return;
    }
    if (ascii < 32) {
        // Control characters insert nothing; copy, paste, cut and select-all keep working.
        if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
            || e->matches(QKeySequence::SelectAll))
            QTextEdit::keyPressEvent(e);
        return;
    }
    if (fits(1))
        insertTyped(QString(QChar(char16_t(ascii))));
}

void richtextbox::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
    if (keys::ignoredrelease(*e))
        return;
    const keys::WinKey k = keys::winkey(*e);
    int code = k.keycode;
    int shift = k.shift;
    if (KeyUp)
        KeyUp(code, shift);
}

void richtextbox::mousePressEvent(QMouseEvent* e)
{
    if (MouseDown) {
        const int button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
        const QPoint p = e->position().toPoint();
        MouseDown(button, keys::shiftstate(e->modifiers()), p.x() * 15, p.y() * 15);
    }
    QTextEdit::mousePressEvent(e);
    e->accept(); // the box's presses are its own; the window below does not see them
}

bool richtextbox::canInsertFromMimeData(const QMimeData* source) const
{
    return !locked_ && source->hasText();
}

void richtextbox::insertFromMimeData(const QMimeData* source)
{
    if (locked_ || !source->hasText())
        return;
    QString s = source->text();
    if (maxlength_ > 0) {
        const int room = maxlength_ - (length() - SelLength());
        if (room <= 0)
            return;
        s.truncate(room);
    }
    insertTyped(s);
}

void richtextbox::inputMethodEvent(QInputMethodEvent* e)
{
    e->ignore();
}

void richtextbox::LoadFile(const QString& path)
{
    rtf::loadfile(*document(), path);
}

bool richtextbox::SelPrint()
{
    QPrinter p;
    if (!printer::choose(p))
        return false;
    QTextDocument doc;
    doc.setDefaultFont(font());
    const QTextCursor c = textCursor();
    if (c.hasSelection()) {
        QTextCursor dc(&doc);
        dc.insertFragment(c.selection());
    } else {
        doc.setHtml(toHtml());
    }
    doc.print(&p);
    return true;
}
