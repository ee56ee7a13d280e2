#include "platform/framewindow.h"

#include "platform/art.h"
#include "platform/progfolder.h"
#include "platform/vbfunc.h"
#include "platform/wmhints.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

// ---- FrameLabel

FrameLabel::FrameLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void FrameLabel::mousePressEvent(QMouseEvent* e)
{
    emit mousedown(e);
}

void FrameLabel::mouseReleaseEvent(QMouseEvent* e)
{
    emit mouseup(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void FrameLabel::mouseMoveEvent(QMouseEvent* e)
{
    emit mousemove(e);
}

// ---- helpers

namespace frame {

namespace {
Services& services()
{
    static Services lent;
    return lent;
}

void activated(QWidget* window)
{
    if (services().activate)
        services().activate(window);
}

TitleMenuHook& titlemenuhook()
{
    static TitleMenuHook hook;
    return hook;
}
} // namespace

void setservices(Services s)
{
    services() = std::move(s);
}

bool flagtext1()
{
    return services().focussound && services().focussound() == QLatin1String("1");
}

bool flagnumber1()
{
    return services().focussound && vb::num(services().focussound()) == 1.0;
}

void playting()
{
    if (services().play)
        services().play(apppath(QStringLiteral("\\sound\\ting.wav")));
}

TitleMenuHook settitlemenuhook(TitleMenuHook hook)
{
    TitleMenuHook previous = std::move(titlemenuhook());
    titlemenuhook() = std::move(hook);
    return previous;
}

} // namespace frame

// ---- FrameWindow

FrameWindow::FrameWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quelt's Vedevu Varoz"));
}

void FrameWindow::loadframe(const Frame& f)
{
    frame_ = f;
    const Qt::WindowFlags kind = f.modal ? Qt::Dialog : Qt::Window;
    setWindowFlags(kind | Qt::FramelessWindowHint);
    setFixedSize(twips(f.width), twips(f.height));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbcolor(colours::window));
    setPalette(pal);

    // The title buttons: 225 x 225 twips at the right end of the strip, 360 apart.
    int stripright = f.width;
    if (f.titlebuttons) {
        static const char* const glyphs[2] = {"frame-minimise", "frame-maximise"};
        for (int i = 0; i < 3; ++i) {
            if (!cmbcontrol[i]) {
                cmbcontrol[i] = new GraphButton(i == 2 ? QStringLiteral("X") : QString(), this);
                connect(cmbcontrol[i], &QPushButton::clicked, this, [this, i] { cmbcontrol_Click(i); });
            }
            GraphButton* b = cmbcontrol[i];
            b->hovers = false;
            b->focuslook = false;
            // As the system's caption buttons: a click leaves the keys where they went.
            b->setFocusPolicy(Qt::NoFocus);
            if (i < 2) {
                const QPixmap glyph = artpixmap(QString::fromLatin1(glyphs[i]));
                b->setIcon(QIcon(glyph));
                b->setIconSize(glyph.isNull() ? QSize(11, 11) : glyph.deviceIndependentSize().toSize());
            } else {
                QFont bold = b->font();
                bold.setBold(true);
                b->setFont(bold);
            }
            b->setGeometry(twips(f.width - 360 * (3 - i)), twips(f.striptop + 15), twips(225), twips(225));
        }
        cmbcontrol[0]->setToolTip(QStringLiteral("Minimize"));
        cmbcontrol[0]->setEnabled(f.minimise);
        cmbcontrol[1]->setEnabled(false);
        stripright = f.width - 360 * 3 - 60;
    }

    if (f.titlemenu) {
        if (!lbltitlemenu) {
            lbltitlemenu = new FrameLabel(this);
            connect(lbltitlemenu, &FrameLabel::clicked, this, [this] {
                frame::trapped(Trap::None, [this] { lbltitlemenu_Click(); });
            });
        }
        lbltitlemenu->setGeometry(0, 0, twips(615), twips(495));
        lbltitlemenu->setCursor(frame::handcursor());
    }

    if (f.strip) {
        if (!lbltool) {
            lbltool = new FrameLabel(this);
            connect(lbltool, &FrameLabel::mousedown, this, [this](QMouseEvent* e) {
                frame::trapped(frame_.lbltooldowntrap, [&] { lbltool_MouseDown(e); });
            });
            connect(lbltool, &FrameLabel::mouseup, this, [this](QMouseEvent* e) {
                frame::trapped(Trap::None, [&] { lbltool_MouseUp(e); });
            });
            connect(lbltool, &FrameLabel::mousemove, this, [this](QMouseEvent* e) {
                frame::trapped(frame_.lbltooldowntrap, [&] { lbltool_MouseMove(e); });
            });
        }
        const int left = f.titlemenu ? 615 : 0;
        lbltool->setGeometry(twips(left), twips(f.striptop), twips(stripright - left), twips(255));
        lbltool->setCursor(Qt::SizeAllCursor);
    }

    if (f.activeform == ActiveForm::OnLoadAndActivate)
        frame::activated(this);
}

FrameWindow::Frame FrameWindow::boxframe(int width, int height, const QString& background)
{
    Frame f;
    f.width = width;
    f.height = height;
    f.background = background;
    f.modal = true;
    f.titlemenu = false;
    f.activeform = ActiveForm::Never;
    f.drag = Drag::Box;
    f.focussoundtrap = Trap::Ignore;
    f.lbltooldowntrap = Trap::None;
    return f;
}

GraphButton* FrameWindow::addboxbutton(const QString& caption, int left, int top, Trap focustrap,
                                       std::function<void()> clicked)
{
    auto* b = new GraphButton(caption, this);
    b->setGeometry(twips(left), twips(top), twips(1160), twips(395));
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    b->focussound = false;
    b->hovertrap = Trap::Ignore;
    b->focustrap = focustrap;
    addhover(b);
    connect(b, &QPushButton::clicked, this, std::move(clicked));
    return b;
}

QPoint FrameWindow::keptin(const QRect& area, const QRect& want)
{
    // Moved in from the right and bottom edges first, so that a window larger than the area keeps its top
    // left on the screen: the title strip, by which it is moved, the icon of its Title menu and the start
    // of its controls.
    return {qMax(area.left(), qMin(want.left(), area.left() + area.width() - want.width())),
            qMax(area.top(), qMin(want.top(), area.top() + area.height() - want.height()))};
}

QPoint FrameWindow::centredon(const QRect& area, const QSize& size)
{
    const QPoint centred(area.left() + (area.width() - size.width()) / 2,
                         area.top() + (area.height() - size.height()) / 2);
    return keptin(area, QRect(centred, size));
}

void FrameWindow::setVisible(bool visible)
{
    // A window placed by its code or moved by the user keeps its place; QDialog would otherwise centre it
    // on its parent, or guess a system frame it does not have.
    if (visible && !isVisible() && !testAttribute(Qt::WA_Moved)) {
        const QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
        if (!s)
            s = QGuiApplication::primaryScreen();
        if (s)
            move(centredon(s->availableGeometry(), size()));
    }
    QDialog::setVisible(visible);
}

void FrameWindow::cmbcontrol_Click(int Index)
{
    frame::trapped(frame_.cmbcontroltrap, [&] {
        if (Index == 0)
            showMinimized();
        else if (Index == 2)
            closeaction();
    });
}

void FrameWindow::closeaction()
{
    close();
}

bool FrameWindow::focusflag() const
{
    switch (frame_.focussound) {
    case FocusSound::Always: return true;
    case FocusSound::FlagText: return frame::flagtext1();
    case FocusSound::FlagNumber: return frame::flagnumber1();
    }
    return false;
}

void FrameWindow::playfocussound()
{
    frame::trapped(frame_.focussoundtrap, [this] {
        if (focusflag())
            frame::playting();
    });
}

void FrameWindow::popuptitlemenu()
{
    // Copied, so that a hook may replace itself while it runs.
    const frame::TitleMenuHook hook = frame::titlemenuhook();
    if (hook)
        hook(*this);
}

void FrameWindow::addhover(HoverControl* control)
{
    control->sound = [this] { playfocussound(); };
}

void FrameWindow::lbltool_MouseDown(QMouseEvent* e)
{
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (frame_.drag == Drag::Box && !wayland) {
        // Any button stores the grab point, in twips relative to the strip.
        frame::dragx = vb::int16(vb::roundeven(e->position().x() * 15.0));
        frame::dragy = vb::int16(vb::roundeven(e->position().y() * 15.0));
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    manualmove_ = false;
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // The system refused (no window manager, or one that does not offer it): move the window ourselves.
    manualmove_ = true;
    moveoffset_ = e->globalPosition().toPoint() - pos();
}

void FrameWindow::lbltool_MouseMove(QMouseEvent* e)
{
    if (frame_.drag == Drag::Box) {
        if (e->buttons() != Qt::LeftButton)
            return;
        const double x = e->position().x() * 15.0, y = e->position().y() * 15.0;
        const QPoint by(twips(int(vb::roundeven(x - frame::dragx))), twips(int(vb::roundeven(y - frame::dragy))));
        if (!by.isNull())
            move(pos() + by);
        return;
    }
    if (manualmove_ && (e->buttons() & Qt::LeftButton))
        move(e->globalPosition().toPoint() - moveoffset_);
}

void FrameWindow::lbltool_MouseUp(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        manualmove_ = false;
    if (e->button() == Qt::RightButton && (frame_.titlemenu || frame_.stripmenu))
        popuptitlemenu();
}

void FrameWindow::lbltitlemenu_Click()
{
    popuptitlemenu();
}

bool FrameWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && frame_.activeform != ActiveForm::Never)
        frame::activated(this);
    return QDialog::event(e);
}

void FrameWindow::showEvent(QShowEvent* e)
{
    // Sent before the window is mapped: the window manager reads the hint as it maps it.
    if (!e->spontaneous() && !isMinimized())
        wmhints::startnormal(windowHandle());
    QDialog::showEvent(e);
}

void FrameWindow::keyPressEvent(QKeyEvent* e)
{
    // No default button answers Enter (a focused button answers it itself) and no cancel button answers Esc.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QWidget::keyPressEvent(e);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void FrameWindow::hideEvent(QHideEvent* e)
{
    // Minimised windows keep it: they come back at once.
    if (!e->spontaneous() && !frame_.background.isEmpty())
        background = QPixmap();
    QDialog::hideEvent(e);
}

void FrameWindow::paintEvent(QPaintEvent*)
{
    // Read at the first paint, not at load or show: the window that opens this one hides after showing it,
    // and so has let go of its own picture before this one is read.
    if (background.isNull() && !frame_.background.isEmpty())
        background = artpixmap(frame_.background);
    QPainter p(this);
    p.fillRect(rect(), vbcolor(colours::window));
    if (!background.isNull())
        p.drawPixmap(0, 0, background);
}
