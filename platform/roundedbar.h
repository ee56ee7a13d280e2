#pragma once
// A progress bar drawn as a plain rounded block of one colour, growing from the left of its track: the
// lesson and typed-part bars of the module windows. The widget covers the whole track and paints only the
// bar; when the bar's width changes only the strip between the old and new right ends (with the rounded
// end) is repainted, so a bar that grows by a pixel at every key costs a few pixels, not a resized widget.
// It draws exactly what a label with the style sheet "background: <colour>; border-radius: 3px;" of the
// bar's size draws.
#include <QColor>
#include <QWidget>

class RoundedBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 3;
    // A bar on `parent` over the track `track` (its full width), empty at first.
    RoundedBar(QWidget* parent, const QRect& track, const QColor& colour);
    // The bar's drawn width in pixels, 0 to the track's width.
    int barwidth() const { return width_; }
    void setbarwidth(int pixels);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor colour_;
    int width_ = 0;
};
