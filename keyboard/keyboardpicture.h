#pragma once
// A picture that is drawn on: the windows' `pickey` (keyboard or keypad). Keys are copied and text is
// printed onto the picture itself, each drawing keeping the pixels it covers; clearing puts them back. The
// widget takes the size of its picture. A key press costs what it changes: clearing restores and repaints
// only the places drawn on since the last clear, drawing repaints only what it covers, and a text is laid
// out once for the font and then drawn from its glyphs.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStaticText>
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

    QImage picture() const;                           // the bare picture
    const QImage& canvas() const { return canvas_; }  // the picture with what is drawn on it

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
    void changeEvent(QEvent* event) override;

private:
    // Keeps the pixels of a place about to be drawn on (clipped to the picture); returns that place.
    QRect keep(const QRect& r);

    struct Kept {
        QPoint at;
        QImage pixels;
    };
    QImage canvas_;
    QVector<Kept> kept_; // what each drawing since the last clear covered, in order
    QHash<QString, QStaticText> texts_; // laid out in the widget's font
    QColor textcolour_{Qt::black};
    QVector<Printed> printed_;
};
