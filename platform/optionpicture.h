#pragma once
// An option picture (`picopt(i)`): a focusable picture that shows `imgopt1` normally and `imgopt` while the
// pointer is over it or while it holds the focus, playing the owning window's focus sound.
#include "platform/graphbutton.h"

#include <QPixmap>
#include <QWidget>

class OptionPicture : public QWidget, public HoverControl {
    Q_OBJECT
public:
    explicit OptionPicture(QWidget* parent = nullptr);
    // The two looks; the picture takes the size of `imgopt1` unless resized afterwards.
    void setpictures(const QPixmap& normal, const QPixmap& hovered);
    QPixmap imgopt;   // hovered or focused
    QPixmap imgopt1;  // normal
    // The picture shown now.
    const QPixmap& picture() const { return look.hovered() ? imgopt : imgopt1; }

signals:
    void clicked();          // a left click
    void rightclicked();     // a right button press
    void spacereleased();    // the Space key released while it holds the focus
    void lookchanged(bool hovered);

protected:
    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void lookupdated() override;

private:
    bool pressed_ = false;
};
