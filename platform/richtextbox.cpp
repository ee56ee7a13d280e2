#include "platform/richtextbox.h"

#include "platform/printer.h"
#include "platform/rtfreader.h"
#include "platform/scrollbarfocus.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QMimeData>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPalette>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/keys.h"

namespace presswatch {
namespace {

// A key, the same for its press and its release whatever Shift did in between: the physical key where
// the event carries it.
qint64 keyid(const QKeyEvent& e)
{
    return e.nativeScanCode() ? qint64(e.nativeScanCode()) : (qint64(1) << 32) | quint32(e.key());
}

// The window each key was last pressed in, whichever of its controls took the press.
class Watch : public QObject {
public:
    using QObject::QObject;
    QHash<qint64, QPointer<QWidget>> windows;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && watched->isWidgetType())
            windows[keyid(*static_cast<QKeyEvent*>(e))] = static_cast<QWidget*>(watched)->window();
        return false;
    }
};

Watch* watch()
{
    static QPointer<Watch> w;
    if (!w && qApp) {
        w = new Watch(qApp);
        qApp->installEventFilter(w);
    }
    return w;
}

// The window the key of a release was pressed in; none when it was pressed before the program watched.
QWidget* window(const QKeyEvent& release)
{
    Watch* w = watch();
    return w ? w->windows.value(keyid(release)).data() : nullptr;
}

} // namespace
} // namespace presswatch

richtextbox::richtextbox(QWidget* parent) : QTextEdit(parent)
{
    presswatch::watch();
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    // A box typed into takes Tab as a typed character (a lesson may hold tabs); a read-only box hands the
    // focus on.
    setTabChangesFocus(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Every character reaches the box through its key events, so input methods are not used.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    applyPalette();
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        if (windowed_ && !filling_)
            windowchanged(from, removed, added);
    });
    // The document's layout asks for the whole box to be repainted at every change; the box repaints from
    // the line before the change (a word may move back onto it) to the end of the paragraph, or to the
    // bottom when the paragraphs below move.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    disconnect(layout, &QAbstractTextDocumentLayout::update, nullptr, nullptr);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int) {
        if (from >= changed_.from)
            return;
        // The document holds the change already; its layout does not yet.
        const QTextBlock b = document()->findBlock(from);
        changed_ = {from, shownblocks_, b.isValid() ? document()->documentLayout()->blockBoundingRect(b).height() : -1};
    });
    connect(layout, &QAbstractTextDocumentLayout::update, this, [this](const QRectF& asked) {
        repaintchanged(asked);
    });
    // The user's scrolling (wheel, scroll bar, paging keys) moves the window once the scroll bar has moved,
    // or when its handle is let go; the box's own scrolling to the caret does not.
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar] {
        const auto after = [this, bar] {
            if (!bar->isSliderDown())
                scrolled(bar->value());
        };
        QMetaObject::invokeMethod(this, after, Qt::QueuedConnection);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar] { scrolled(bar->value()); });
    // A click or drag on a scroll bar leaves the keyboard focus where it was.
    scrollbarfocus::keep(this);
}

void richtextbox::repaintchanged(const QRectF& asked)
{
    const Changed c = std::exchange(changed_, Changed());
    shownblocks_ = document()->blockCount();
    QRectF r = asked;
    const QTextBlock b = document()->findBlock(c.from);
    QTextLayout* l = b.isValid() ? b.layout() : nullptr;
    if (l && l->lineCount() > 0) {
        const QRectF block = document()->documentLayout()->blockBoundingRect(b);
        int i = l->lineForTextPosition(c.from - b.position()).lineNumber();
        if (i < 0)
            i = l->lineCount() - 1;
        const qreal top = block.top() + l->lineAt(qMax(0, i - 1)).y();
        // A paragraph joined to the next or split moves the ones below, and the caret with them.
        const bool same = c.blocks == document()->blockCount() && c.height == block.height();
        r = QRectF(asked.left(), top, asked.width(), (same ? block.bottom() : asked.bottom()) - top);
    }
    // As the box maps the layout's requests onto its viewport.
    if (!r.isValid()) {
        viewport()->update();
        return;
    }
    const int x = isRightToLeft() ? horizontalScrollBar()->maximum() - horizontalScrollBar()->value()
                                  : horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    QRect v = r.intersected(QRectF(x, y, viewport()->width(), viewport()->height())).toAlignedRect();
    if (!v.isEmpty())
        viewport()->update(v.translated(-x, -y));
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
    // A scroll bar policy set before the box is shown changes no size.
    if (e->type() == QEvent::Show)
        keepwrapwidth();
    return done;
}

void richtextbox::resizeEvent(QResizeEvent* e)
{
    // The text area's size changes with the box's, and when the scroll bar comes or goes.
    keepwrapwidth();
    QTextEdit::resizeEvent(e);
}

void richtextbox::setwrapbesidebar(bool on)
{
    setLineWrapMode(on ? QTextEdit::FixedPixelWidth : QTextEdit::WidgetWidth);
    keepwrapwidth();
}

void richtextbox::keepwrapwidth()
{
    if (lineWrapMode() != QTextEdit::FixedPixelWidth)
        return;
    int width = viewport()->width();
    QScrollBar* bar = verticalScrollBar();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !bar->isVisibleTo(this)) {
        // What the text area gives up to a shown bar, as the scroll area lays it out.
        QStyleOption o;
        o.initFrom(this);
        const int overlap = style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, &o, bar);
        width -= bar->sizeHint().width() - overlap;
        if (frameStyle() != QFrame::NoFrame && overlap == 0
            && style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &o, this))
            width -= style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &o, this);
    }
    width = qMax(1, width);
    if (width != lineWrapColumnOrWidth())
        setLineWrapColumnOrWidth(width);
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
    follow();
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
    // A key acts at the caret: the window holds it, with room on both sides.
    if (windowed_)
        showaround(SelStart());
    if (!k.hasChar) {
        // Keys without a character: caret movement, Delete and the like.
        if (locked_ && (e->key() == Qt::Key_Delete || e->matches(QKeySequence::Cut)))
            return;
        QTextEdit::keyPressEvent(e);
        follow();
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
        follow();
        return;
    }
    if (ascii == 13 || ascii == 10) {
        if (fits(1))
            insertTyped(QStringLiteral("\n"));
        return;
    }
    if (ascii == 9) {
        if (fits(1))
            insertTyped(QStringLiteral("\t"));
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
    // The release of a key pressed in another window (a box the press closed, the window the press came
    // from) is none of this box's.
    if (presswatch::window(*e) != window())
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
    setkept(false); // the click placed the caret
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
    {
        const QScopedValueRollback<bool> own(filling_, true);
        rtf::loadfile(*document(), path);
    }
    unwindow();
}

bool richtextbox::SelPrint()
{
    return printer::print([this](QPagedPaintDevice& p) {
        QTextDocument doc;
        doc.setDefaultFont(font());
        const QTextCursor c = textCursor();
        if (c.hasSelection()) {
            QTextCursor dc(&doc);
            dc.insertFragment(c.selection());
        } else if (windowed_) {
            doc.setPlainText(Text());
        } else {
            doc.setHtml(toHtml());
        }
        doc.print(&p);
    });
}
