#pragma once
// The frame every window of the program draws for itself: a window without system caption or border, sized
// in twips, showing its own background picture with the drawn title strip, and controls laid over that
// picture doing what the system caption did:
//   lbltool        the transparent strip: a left press drags the window, a right release pops the Title menu
//   lbltitlemenu   the transparent label over the icon: a click pops the Title menu
//   cmbcontrol[3]  minimise, maximise (never enabled) and close (the window's close action)
// plus `activeform` on activation and the window's focus sound. The frame knows neither the users nor the
// program's sound: the shared state lends it both (frame::Services).
//
// A window derives from FrameWindow, builds its controls, and calls loadframe() first thing in its load:
//     frmtype::frmtype() { FrameWindow::Frame f; f.background = "frmtype-background"; loadframe(f); ... }
// and overrides closeaction() (cmbcontrol(2)), and playfocussound() where its condition is not one of the
// standard ones.
#include "platform/graphbutton.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <functional>

class FrameWindow;

// A transparent label of the frame (`lbltool`, `lbltitlemenu`) that reports the pointer's presses, releases
// and moves with their position in the label's own pixels.
class FrameLabel : public QLabel {
    Q_OBJECT
public:
    explicit FrameLabel(QWidget* parent = nullptr);

signals:
    void mousedown(QMouseEvent* e);
    void mouseup(QMouseEvent* e);
    void mousemove(QMouseEvent* e);
    void clicked();   // a left press and release inside

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

namespace frame {

// What the frame takes from the program's shared state, lent by it as the program starts (core/shared.h).
// Without them no focus sound plays and no window is recorded as the active one.
struct Services {
    std::function<QString()> focussound;              // the current user's focus-sound setting
    std::function<void(const QString& path)> play;    // the program's sound channel
    std::function<void(QWidget* window)> activate;    // records the window activated last (`activeform`)
};
void setservices(Services services);

// The focus-sound flag of the current user (`focussound` of record `currentuser`):
// compared as text, on only when it is exactly "1";
bool flagtext1();
// read as a number, on when its value is 1 ("1.0" too). Both raise "Subscript out of range" when
// `currentuser` names no record; this one also "Type mismatch" for a text that is no number.
bool flagnumber1();
// Plays "\sound\ting.wav".
void playting();

// The message and input boxes' grab point on their strip, in twips (`dragx`, `dragy`): stored by a press of
// any button, dragged from by a move with the left button alone.
inline int dragx = 0, dragy = 0;

// The Title menu: popped at the pointer for a window. Until the shared menus install theirs, nothing pops.
using TitleMenuHook = std::function<void(FrameWindow& window)>;
TitleMenuHook settitlemenuhook(TitleMenuHook hook);   // returns the previous hook

} // namespace frame

class FrameWindow : public QDialog {
    Q_OBJECT
public:
    enum class ActiveForm { OnLoadAndActivate, OnActivate, Never };
    enum class FocusSound { Always, FlagText, FlagNumber };
    enum class Drag { System, Box };

    // What a window takes of the frame. Defaults: a module window.
    struct Frame {
        int width = 13500;                 // twips
        int height = 9000;                 // twips
        QString background;                // art picture name ("frmtype-background"); none: plain colour
        bool modal = false;                // shown modally over its parent (About, options, progress, boxes)
        bool strip = true;                 // has `lbltool`
        bool titlemenu = true;             // has `lbltitlemenu`, and a right release on the strip pops the menu
        bool stripmenu = false;            // without `lbltitlemenu`, a right release on the strip still pops it
        bool titlebuttons = true;          // has `cmbcontrol`
        bool minimise = true;              // `cmbcontrol(0)` enabled
        int striptop = 120;                // twips: top of `lbltool` (About: 160)
        ActiveForm activeform = ActiveForm::OnLoadAndActivate;
        Drag drag = Drag::System;          // Box: the message and input boxes' own drag (`dragx`, `dragy`)
        FocusSound focussound = FocusSound::FlagNumber;
        Trap focussoundtrap = Trap::Ignore;     // errors inside playfocussound
        Trap lbltooldowntrap = Trap::Ignore;    // the strip's press handler
        Trap cmbcontroltrap = Trap::ErrorBox;   // the title buttons' click handler
    };

    explicit FrameWindow(QWidget* parent = nullptr);

    // The frame steps of the window's load: size, caption removed, background, frame controls placed,
    // `activeform` where the window sets it at load.
    void loadframe(const Frame& frame);
    const Frame& frame() const { return frame_; }

    FrameLabel* lbltool = nullptr;
    FrameLabel* lbltitlemenu = nullptr;
    GraphButton* cmbcontrol[3] = {};

    // cmbcontrol(Index): 0 minimises, 1 does nothing, 2 runs the close action.
    void cmbcontrol_Click(int Index);
    // The window's focus sound, under its condition and error handling (Frame::focussound, focussoundtrap).
    virtual void playfocussound();
    // Pops the Title menu at the pointer (the installed hook).
    virtual void popuptitlemenu();
    // Hands a button or option picture its look's sound: the window's focus sound.
    void addhover(HoverControl* control);

    // The frame of the message and input boxes: modal, no Title menu, their own drag, no `activeform`;
    // their drag handlers have no trap.
    static Frame boxframe(int width, int height, const QString& background);
    // An answer button of a box ("OK", "Cancel"), 1160 x 395 twips: bold caption, the hovered colour with the
    // focus sound on hover, the colour alone on focus; clicks go to `clicked`.
    GraphButton* addboxbutton(const QString& caption, int left, int top, Trap focustrap, std::function<void()> clicked);

    // The background picture drawn under the controls.
    QPixmap background;

    // Where the window opens when nothing has placed it: centred on the free area of its screen (the
    // screen less panels and docks), whichever window opened it; a window taller or wider than that area
    // opens at its top or left edge, so that its title strip and the left end of it stay on the screen.
    static QPoint centredon(const QRect& area, const QSize& size);
    // Where a window meant for `want` goes so that it stays inside `area` (a screen's free area) as far as
    // it can, its top left edges first.
    static QPoint keptin(const QRect& area, const QRect& want);
    void setVisible(bool visible) override;

protected:
    // What the close button (cmbcontrol(2)) does; by default the window closes.
    virtual void closeaction();
    // The strip's handlers.
    virtual void lbltool_MouseDown(QMouseEvent* e);
    virtual void lbltool_MouseUp(QMouseEvent* e);
    virtual void lbltool_MouseMove(QMouseEvent* e);
    virtual void lbltitlemenu_Click();

    bool event(QEvent* e) override;
    // A window shown normal starts normal, however it was minimised before.
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // A window put away (the main window while a module window is open) lets go of its background picture,
    // the largest thing it keeps, and reads it again at its next paint.
    void hideEvent(QHideEvent* e) override;

private:
    bool focusflag() const;

    Frame frame_;
    QPoint moveoffset_;   // the manual move's grab point, when the system refuses to move the window
    bool manualmove_ = false;
};
