/*
 * Draws keys and texts straight into one canvas image and undoes them from saved pixels. blit and
 * print both call keep before painting, so kept_ holds what lay beneath each drawing; clear and
 * picture play that list back from newest to oldest. paintEvent only copies the damaged parts of
 * the canvas to the screen.
 */
#include "keyboard/keyboardpicture.h"

#include "platform/art.h"

#include <QPaintEvent>
#include <QPainter>

KeyboardPicture::KeyboardPicture(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to erase the background first, so paintEvent has to fill its whole region, even
    // with no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPicture::setPicture(const QImage& picture)
{
    // Shared with the caller's image until first drawn on.
    canvas_ = picture.convertToFormat(QImage::Format_RGB32);
    // These pixels belong to the old picture; a later clear would stamp them into the new one.
    kept_.clear();
    printed_.clear();
    setFixedSize(canvas_.size());
    update();
}

void KeyboardPicture::loadPicture(const QString& path)
{
    setPicture(picturefile(path));
}

QImage KeyboardPicture::picture() const
{
    // Shares its pixels until the painter opens on it, then becomes a copy of its own, so canvas_
    // keeps its drawings.
    QImage bare = canvas_;
    QPainter p(&bare);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (auto it = kept_.crbegin(); it != kept_.crend(); ++it)
        p.drawImage(it->at, it->pixels);
    return bare;
}

QRect KeyboardPicture::keep(const QRect& r)
{
    // A 38 x 38 key at (580, 10) on a 588 x 198 picture keeps only 8 x 38 pixels.
    const QRect inside = r & canvas_.rect();
    if (!inside.isEmpty())
        kept_.append({inside.topLeft(), canvas_.copy(inside)});
    return inside;
}

void KeyboardPicture::clear()
{
    // Only the places drawn on since the last clear differ from the picture: the latest drawing first, so
    // that where drawings overlap the picture's own pixels come back last.
    for (auto it = kept_.crbegin(); it != kept_.crend(); ++it) {
        const QImage& pixels = it->pixels;
        // Four bytes a pixel holds because setPicture converts to RGB32; keep has clipped the
        // place, so no row runs past the canvas.
        const qsizetype bytes = qsizetype(pixels.width()) * 4;
        for (int y = 0; y < pixels.height(); ++y)
            memcpy(canvas_.scanLine(it->at.y() + y) + qsizetype(it->at.x()) * 4, pixels.constScanLine(y), bytes);
        update(QRect(it->at, pixels.size()));
    }
    kept_.clear();
    printed_.clear();
}

void KeyboardPicture::blit(const QImage& image, QPoint at)
{
    if (canvas_.isNull() || image.isNull())
        return;
    const QRect place = keep(QRect(at, image.size()));
    if (place.isEmpty())
        return;
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, image);
    p.end();
    update(place);
}

void KeyboardPicture::print(QPoint topleft, const QString& text)
{
    // Recorded before the early return, so a text is listed even when there is no picture to draw
    // on.
    printed_.append({topleft, text});
    if (canvas_.isNull() || text.isEmpty())
        return;
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        // A full cache is dropped whole; the insert below sets the iterator anew, so the one from
        // before the clear is not used.
        if (texts_.size() >= 256)
            texts_.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font());
        it = texts_.insert(text, laid);
    }
    // Glyphs may reach a little past the text's box (overhangs, antialiasing): a margin of a line height
    // holds them all.
    const int margin = fontMetrics().height();
    const QRect place = keep(QRect(topleft, it->size().toSize()).adjusted(-margin, -margin, margin, margin));
    if (place.isEmpty())
        return;
    QPainter p(&canvas_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(textcolour_);
    p.drawStaticText(topleft, *it);
    p.end();
    update(place);
}

void KeyboardPicture::changeEvent(QEvent* event)
{
    // Cached layouts hold the glyphs of the old font.
    if (event->type() == QEvent::FontChange)
        texts_.clear();
    QWidget::changeEvent(event);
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
