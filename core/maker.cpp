/*
 * Builds a placed, coloured label owned by its parent; a link differs only in its pointer, so the
 * caller still has to connect `clicked`.
 */
#include "core/maker.h"

#include "platform/framewindow.h"

namespace maker {

FrameLabel* label(QWidget* parent, const QString& text, const QRect& r, const QFont& font, const QColor& colour, bool link)
{
    auto* l = new FrameLabel(parent);
    l->setText(text);
    l->setGeometry(r);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    if (link)
        l->setCursor(frame::handcursor());
    return l;
}

} // namespace maker
