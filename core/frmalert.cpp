/*
 * Shows a modal message box and leaves the answer in shared state. showalert stores the text, icon
 * and button choice in shared, then constructs the box, whose constructor ends by calling
 * Form_Load to read them; the values must therefore be stored first. A button click writes
 * alertresult and ends the box, and callers read the answer from there, since showalert returns
 * nothing.
 */
#include "core/frmalert.h"

#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/art.h"
#include "platform/modal.h"
#include "platform/vbfunc.h"

#include <QApplication>
#include <QScreen>

frmalert::frmalert(QWidget* parent) : FrameWindow(parent)
{
    Frame f = boxframe(7500, 4500, QStringLiteral("frmalert-background"));
    f.titlebuttons = false;
    f.striptop = 0;
    f.focussound = FocusSound::FlagText;
    loadframe(f);
    lbltool->setGeometry(0, 0, twips(7455), twips(255));

    pic2 = new QWidget(this);
    pic2->setGeometry(twips(3007), twips(600), twips(1485), twips(1485));
    pic2->setAutoFillBackground(true);
    pic1 = new QLabel(pic2);

    lblerror = new QLabel(this);
    lblerror->setGeometry(twips(442), twips(2250), twips(6615), twips(1095));
    lblerror->setWordWrap(true);
    lblerror->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblerror->setTextFormat(Qt::RichText);
    lblerror->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    QPalette lp = lblerror->palette();
    lp.setColor(QPalette::WindowText, vbcolor(colours::label));
    lblerror->setPalette(lp);
    lblerror->setText(QStringLiteral("Un known Error"));

    // "Cancel" stands left of "OK" at the lower right; the tab order puts "OK" first.
    cmb[0] = addboxbutton(QStringLiteral("OK"), 5880, 3765, Trap::Ignore, [this] { cmb_Click(0); });
    cmb[1] = addboxbutton(QStringLiteral("Cancel"), 4520, 3765, Trap::Ignore, [this] { cmb_Click(1); });
    setTabOrder(cmb[0], cmb[1]);

    Image1 = artpixmap(QStringLiteral("frmalert-error"));
    Image2 = artpixmap(QStringLiteral("frmalert-information"));
    Image3 = artpixmap(QStringLiteral("frmalert-tip"));

    // Comes after the labels, buttons and pictures are made, because Form_Load uses them all.
    guard::errorbox([this] { Form_Load(); });
    cmb[0]->setFocus();
}

void frmalert::Form_Load()
{
    // Zero is also the "Cancel" answer, so a box closed without a button counts as cancelled.
    shared::alertresult = 0;
    lblerror->setText(labeltext(shared::alerttext));
    cmb[0]->setEnabled(true);
    cmb[1]->setEnabled(shared::alertbuttons != 0);
    // 1 picks information and 2 the tip; any other number, 0 included, falls back to the error
    // picture.
    const QPixmap& picture = shared::alerticon == 1 ? Image2 : shared::alerticon == 2 ? Image3 : Image1;
    pic1->setPixmap(picture);
    const QSize s = picture.isNull() ? QSize(0, 0) : picture.deviceIndependentSize().toSize();
    // Centres by halving the spare room: a picture 33 wide in a frame 99 wide starts at 33. A
    // missing picture has size 0 and shows nothing.
    pic1->setGeometry((pic2->width() - s.width()) / 2, (pic2->height() - s.height()) / 2, s.width(), s.height());
}

void frmalert::cmb_Click(int Index)
{
    guard::errorbox([&] {
        // Button 0 stores -1 and button 1 stores 0, before done() ends the box.
        shared::alertresult = Index == 0 ? -1 : 0;
        done(Index == 0 ? Accepted : Rejected);
    });
}

// Walks the text once, carrying a pending underline to the next character. "A&&B &Cut" comes out
// as "A&B Cut" with the C underlined; a lone "&" at the very end just disappears.
QString frmalert::labeltext(const QString& text)
{
    QString html;
    bool underline = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&') && !underline) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                html += QStringLiteral("&amp;");
                ++i;
            } else {
                underline = true;
            }
            continue;
        }
        QString piece;
        // A carriage return and line feed pair is consumed together, or it would give two breaks.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            piece = QStringLiteral("<br>");
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            piece = QStringLiteral("<br>");
        } else {
            // Escaped so that a "<" in a message is shown and not read as rich text.
            piece = QString(c).toHtmlEscaped();
        }
        if (underline && piece != QLatin1String("<br>"))
            piece = QStringLiteral("<u>") + piece + QStringLiteral("</u>");
        underline = false;
        html += piece;
    }
    // Rich text would otherwise fold runs of spaces into one.
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + html + QStringLiteral("</div>");
}

void showalert(const QString& text, int icon, int buttons)
{
    shared::alerttext = text;
    shared::alerticon = icon;
    shared::alertbuttons = buttons;
    frmalert box;
    // Over the window in use, or in the middle of the screen; on the screen either way.
    const QWidget* over = QApplication::activeWindow();
    const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    const QRect area = over ? over->frameGeometry() : free;
    if (area.isValid()) {
        // Subtracting the box's own middle turns a centre into a top-left corner: centre 500 with
        // a box middle at 250 gives 250.
        const QPoint centred = area.center() - box.rect().center();
        box.move(free.isValid() ? FrameWindow::keptin(free, QRect(centred, box.size())) : centred);
    }
    modal::exec(box);
}
