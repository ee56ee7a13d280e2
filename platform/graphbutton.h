#pragma once
// The buttons of the program's frame: graphical push buttons in the window colour that take the hovered
// colour while the pointer is over them or while they hold the focus, playing the owning window's focus sound.
// A focused button answers Enter as it answers Space, once a press; no button is a window's default, so
// Enter elsewhere in a window presses none.
#include "platform/vberror.h"

#include <QCursor>
#include <QPushButton>
#include <functional>

// How an event handler treats a run-time error: the error box, silence, or none of its own. An error with
// no trap of its own that reaches Qt's event loop is shown in the error box there, so nothing ends the program.
enum class Trap { ErrorBox, Ignore, None };

namespace frame {
template <class F>
bool trapped(Trap trap, F&& f)
{
    if (trap == Trap::Ignore)
        return guard::ignore(std::forward<F>(f));
    return guard::errorbox(std::forward<F>(f));
}

// The program's hand pointer, used by buttons, option pictures and the Title menu label.
QCursor handcursor();
} // namespace frame

// The look of a hovered or focused control, following the last hover or focus event.
// The pointer's entry (or its first move inside after having left) gives the hovered look and the focus
// sound once; moves inside change nothing until the pointer has left; leaving gives the normal look.
// Taking the focus gives the hovered look (with the sound where the window wants it), losing it the normal
// look, even while the pointer is still inside, until the pointer leaves and enters again.
class HoverLook {
public:
    bool hovered() const { return hovered_; }   // the look shown: hovered (or focused) rather than normal
    bool inside() const { return inside_; }      // the pointer is counted inside the control
    // Each returns true when the focus sound is to play.
    bool enter();                                // entry, or a move inside
    void leave();                                // a move outside, or the leave event
    bool focusin(bool sound);
    void focusout();
    // A move at (x, y) in the control's own pixels, w x h its size: the right and bottom edges count as inside.
    bool move(int x, int y, int w, int h);

private:
    bool hovered_ = false;
    bool inside_ = false;
};

// The hover and focus behaviour shared by buttons and option pictures.
class HoverControl {
public:
    virtual ~HoverControl() = default;

    HoverLook look;
    // Whether the pointer changes the look at all (the title buttons keep theirs).
    bool hovers = true;
    // Whether the focus gives the hovered look, and whether it plays the focus sound too.
    bool focuslook = true;
    bool focussound = true;
    // The owning window's focus sound, played on hover entry (and on focus, see above).
    std::function<void()> sound;
    // Error handling of the hover handler and of the focus handlers.
    Trap hovertrap = Trap::Ignore;
    Trap focustrap = Trap::None;

protected:
    void hoverenter();
    void hoverleave();
    void hovermove(const QPoint& pos, const QSize& size);
    void hoverfocusin(Qt::FocusReason reason);
    void hoverfocusout(Qt::FocusReason reason);
    // Its window is active again; `holdsfocus`: the control is still the one that holds its focus.
    void hoveractivated(bool holdsfocus);
    // Called whenever the look changes.
    virtual void lookupdated() = 0;

private:
    void after(bool wasHovered, bool playsound, Trap trap);
    bool keptfocus_ = false;   // the focus went to another window or a menu, and nothing changed
};

class GraphButton : public QPushButton, public HoverControl {
    Q_OBJECT
public:
    explicit GraphButton(const QString& caption, QWidget* parent = nullptr);

    // The background shown now: &H00FF8484& normally, &H00656CCB& hovered or focused.
    QColor colour() const;

signals:
    void lookchanged(bool hovered);

protected:
    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void lookupdated() override;
};
