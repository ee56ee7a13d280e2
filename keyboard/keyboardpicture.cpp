#include "keyboard/keyboardpicture.h"

#include "platform/art.h"

#include <QPainter>

KeyboardPicture::KeyboardPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void KeyboardPicture::setPicture(const QImage& picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    canvas_ = picture_;
    printed_.clear();
    setFixedSize(picture_.size());
    update();
}

void KeyboardPicture::loadPicture(const QString& path)
{
    setPicture(picturefile(path));
}

void KeyboardPicture::clear()
{
    canvas_ = picture_;
    printed_.clear();
    update();
}

void KeyboardPicture::blit(const QImage& image, QPoint at)
{
    if (canvas_.isNull() || image.isNull())
        return;
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, image);
    p.end();
    update(QRect(at, image.size()));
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
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    p.end();
    update();
}

void KeyboardPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (canvas_.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawImage(0, 0, canvas_);
}
