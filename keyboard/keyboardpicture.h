#pragma once
// A picture that is drawn on: the windows' `pickey` (keyboard or keypad). It holds the loaded picture and
// an image of its own on which keys are copied and text is printed; clearing it restores the picture.
// The widget takes the size of its picture. A key press costs what it changes: clearing restores and
// repaints only the places drawn on since the last clear, and drawing repaints only what it covers.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class KeyboardPicture : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardPicture(QWidget* parent = nullptr);

    // Replaces the picture; whatever was drawn is gone and the widget takes the picture's size.
    void setPicture(const QImage& picture);
    // Loads a picture file (BMP, PNG, ...): raises "File not found" when the file is missing and
    // "Invalid picture" when it cannot be read; the old picture then stays.
    void loadPicture(const QString& path);

    const QImage& picture() const { return picture_; }  // the bare picture
    const QImage& canvas() const { return canvas_; }    // the picture with what is drawn on it

    // Removes everything drawn or printed.
    void clear();
    // Copies `image` whole at its own size with its top-left corner at `at`, replacing the pixels under it.
    void blit(const QImage& image, QPoint at);
    // Prints `text` with its top-left corner at `topleft`, in the widget's font and text colour, on a
    // transparent background.
    void print(QPoint topleft, const QString& text);

    void setTextColor(const QColor& colour) { textcolour_ = colour; }
    QColor textColor() const { return textcolour_; }

    // The texts printed since the last clear, in order (what a test or a caller can check without
    // depending on the font).
    struct Printed {
        QPoint at;
        QString text;
        bool operator==(const Printed&) const = default;
    };
    const QVector<Printed>& printed() const { return printed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Notes a place drawn on (clipped to the picture) and repaints it.
    void touched(const QRect& r);

    QImage picture_;
    QImage canvas_;
    QVector<QRect> drawn_; // where the canvas may differ from the picture
    QColor textcolour_{Qt::black};
    QVector<Printed> printed_;
};
