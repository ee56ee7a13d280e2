#include "keyboard/keyboardpicture.h"

#include "platform/art.h"

#include <QPaintEvent>
#include <QPainter>

KeyboardPicture::KeyboardPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPicture::setPicture(const QImage& picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    // The canvas has pixels of its own from the start, so drawing on it never copies the whole picture.
    canvas_ = picture_.copy();
    drawn_.clear();
    printed_.clear();
    setFixedSize(picture_.size());
    update();
}

void KeyboardPicture::loadPicture(const QString& path)
{
    setPicture(picturefile(path));
}

void KeyboardPicture::touched(const QRect& r)
{
    const QRect inside = r & canvas_.rect();
    if (inside.isEmpty())
        return;
    drawn_.append(inside);
    update(inside);
}

void KeyboardPicture::clear()
{
    // Only the places drawn on since the last clear differ from the picture.
    for (const QRect& r : std::as_const(drawn_)) {
        const qsizetype bytes = qsizetype(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            memcpy(canvas_.scanLine(y) + qsizetype(r.left()) * 4, picture_.constScanLine(y) + qsizetype(r.left()) * 4,
                   bytes);
        update(r);
    }
    drawn_.clear();
    printed_.clear();
}

void KeyboardPicture::blit(const QImage& image, QPoint at)
{
    if (canvas_.isNull() || image.isNull())
        return;
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, image);
    p.end();
    touched(QRect(at, image.size()));
}

void KeyboardPicture::print(QPoint topleft, const QString& text)
{
    printed_.append({topleft, text});
    if (canvas_.isNull() || text.isEmpty())
        return;
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(textcolour_);
    const QRect box(topleft, QSize(canvas_.width() + 100, canvas_.height() + 100));
    QRect used;
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text, &used);
    // Glyphs may reach a little past the text's box (overhangs, antialiasing): a margin of a line height
    // holds them all.
    const int margin = p.fontMetrics().height();
    p.end();
    touched(used.adjusted(-margin, -margin, margin, margin));
}

void KeyboardPicture::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (canvas_.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    for (const QRect& r : event->region())
        p.drawImage(r.topLeft(), canvas_, r);
}
