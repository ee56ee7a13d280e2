/*
 * Loads the stored scores into three charts, restyles one chart at a time from menu commands and
 * prints all three on one page. The constructor builds the widgets, then Form_Load resets the
 * charts, passes the scores through the score file and draws each chart under its own trap; a
 * chart with nothing to draw stays hidden, so the label beneath it shows. A press on a chart
 * stores its index in currentchart, and the menu commands copy that chart's look, change it and
 * give it back through setlook. A finished print runs Form_Load again, which discards the looks
 * chosen until then.
 */
#include "options/frmprogress.h"

#include "core/clsscore.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "modules/moduleframe.h"
#include "platform/art.h"
#include "platform/colourdialog.h"
#include "platform/modal.h"
#include "platform/optionpicture.h"
#include "platform/printer.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QScreen>

using namespace shared;

namespace {

constexpr int maxrows = 32767;

// The chart types of the Graph Type items, in menu order.
constexpr int graphtypes[7] = {charttype::area2d, charttype::bar2d, charttype::line2d, charttype::xy2d,
                               charttype::area3d, charttype::bar3d, charttype::line3d};

// The charts' design look.
chartlook designlook(int type, const QColor& series)
{
    // Both colours get the same value because a 3D line is drawn in pencolour and the other types
    // in pointcolour; switching type therefore keeps the design colour.
    chartlook l;
    l.charttype = type;
    l.pencolour = series;
    l.pointcolour = series;
    return l;
}

// Runs a step whose failure shows the error box with `prefix` before the description; error 9 ends it
// silently where `quiet9` says so.
template <class F>
bool trapwith(const QString& prefix, bool quiet9, F&& f)
{
    // Returns true only when the step ran to its end. False covers both the silent and the
    // reported failure, so a caller can stop but cannot tell the two apart.
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        VbError e = vberr::current();
        if (quiet9 && e.number == vberr::SubscriptOutOfRange)
            return false;
        e.description.prepend(prefix);
        errorbox(e);
        return false;
    }
}

// These labels are created before the charts and lie inside their rectangles. Later siblings stack
// on top in Qt, so a shown chart covers its label and a hidden one uncovers it.
QLabel* nodatalabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"), 13);
    f.setPointSizeF(13.5);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0x6A, 0x6A, 0xB0));
    l->setPalette(pal);
    return l;
}

// A score chart: `scores` as `readscores` left them, rows labelled "0", "1", ...
void drawscores(const QStringList& scores, progresschart* chart)
{
    if (scores.isEmpty())
        return;
    // A list of 4 gives n = 3 and the labels "0", "1" and "2". A list with just the spare element
    // gives n = 0, and the chart is shown without rows.
    const qsizetype n = scores.size() - 1;   // the spare element is not drawn
    // Raised before the chart is touched, so a list with more than 32767 drawable rows ends in the
    // caller's error box and the chart stays hidden.
    if (n > maxrows)
        vberr::raise(vberr::Overflow);
    QStringList labels;
    for (qsizetype j = 0; j < n; ++j)
        labels << QString::number(j);
    chart->setrows(scores.mid(0, n), labels);
    chart->show();
}

} // namespace

void installprogresswindow()
{
    modulehooks::progress = [] {
        // The window lives on the stack for one showing and is gone when modal::exec returns; what
        // must outlast it, such as currentchart, is held in static members.
        frmprogress window(shared::activeform.data());
        modal::exec(window);
    };
}

frmprogress::frmprogress(QWidget* parent) : FrameWindow(parent)
{
    setObjectName(QStringLiteral("frmprogress"));

    // Option pictures: 0 help, 2 print, 1 close; each sized to its picture.
    static const int lefts[3] = {10560, 12480, 11520};
    // The index is the command number of picopt_Click, not the position: 1 stands rightmost at
    // 12480, with 2 to its left at 11520.
    for (int i = 0; i < 3; ++i) {
        auto* p = new OptionPicture(this);
        const QString name = QStringLiteral("frmprogress-opt%1").arg(i);
        p->setpictures(artpixmap(name), artpixmap(name + QStringLiteral("-hover")));
        // Without artwork the widget still needs an area to click, so it gets fixed measures in
        // twips.
        if (p->imgopt1.isNull())
            p->resize(twips(i == 1 ? 825 : 765), twips(i == 1 ? 945 : 960));
        p->move(twips(lefts[i]), twips(480));
        p->focustrap = Trap::Ignore;
        p->setToolTip(i == 0 ? QStringLiteral("Help") : i == 1 ? QStringLiteral("Close") : QStringLiteral("Print"));
        addhover(p);
        // Space on an option picture does nothing here.
        connect(p, &OptionPicture::clicked, this, [this, i] { picopt_Click(i); });
        picopt[i] = p;
    }

    lblusername = new QLabel(this);
    lblusername->setGeometry(twips(4080), twips(840), twips(4815), twips(615));
    lblusername->setAlignment(Qt::AlignCenter);
    QFont namefont(QStringLiteral("MS Sans Serif"));
    namefont.setPointSizeF(9.75);
    namefont.setBold(true);
    lblusername->setFont(namefont);
    // The name stays off the screen; printout fills the label in and renders it while it is
    // hidden.
    lblusername->hide();

    Label1 = nodatalabel(this, QStringLiteral("No accuracy available"), 1680, 3120, 3255, 495);
    Label2 = nodatalabel(this, QStringLiteral("No WPM available"), 8760, 3240, 2895, 495);
    Label3 = nodatalabel(this, QStringLiteral("No errors available"), 5400, 6960, 3255, 495);

    mcaccu = new progresschart(this);
    mcaccu->setGeometry(twips(360), twips(2040), twips(6135), twips(2895));
    mcspeed = new progresschart(this);
    mcspeed->setGeometry(twips(6960), twips(2040), twips(6015), twips(2895));
    mcerror = new progresschart(this);
    mcerror->setGeometry(twips(360), twips(5520), twips(12735), twips(3015));
    progresschart* charts[3] = {mcaccu, mcspeed, mcerror};
    for (int i = 0; i < 3; ++i) {
        // The selection and menu events trap nothing of their own; the error box keeps the event loop safe.
        connect(charts[i], &progresschart::selected, this, [this, i] { guard::errorbox([&] { chart_Selected(i); }); });
        connect(charts[i], &progresschart::menurequested, this, [this, i] { guard::errorbox([&] { chart_Menu(i); }); });
    }

    // Must come after all the widgets exist, since it sets the looks of the charts and hides them.
    Form_Load();

    // Centred on the screen.
    if (const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        move(centredon(s->availableGeometry(), size()));
}

void frmprogress::Form_Load()
{
    // Error 9 is reported here too, unlike in the three draw steps, because a failed load leaves
    // nothing to draw.
    const bool loaded = trapwith(QStringLiteral("There are no scores available"), false, [this] {
        Frame f;
        f.background = QStringLiteral("frmprogress-background");
        f.modal = true;
        f.titlemenu = false;
        f.stripmenu = true;
        f.minimise = false;
        f.activeform = ActiveForm::OnActivate;
        loadframe(f);
        lbltool->setGeometry(0, twips(120), twips(12255), twips(255));
        static const int buttonlefts[3] = {12400, 12750, 13110};
        for (int i = 0; i < 3; ++i)
            cmbcontrol[i]->setGeometry(twips(buttonlefts[i]), twips(150), twips(225), twips(225));

        // The design look: charts hidden and empty, no name, the buttons in view.
        mcaccu->setlook(designlook(charttype::line2d, QColor(0x2E, 0x9E, 0x4F)));
        mcspeed->setlook(designlook(charttype::line2d, QColor(0x2F, 0x7F, 0xD0)));
        mcerror->setlook(designlook(charttype::bar2d, QColor(0xE8, 0x65, 0x4A)));
        // Needed on the reload after printing: a draw step returns early on an empty list, and
        // without this reset the chart would keep its earlier rows.
        for (progresschart* c : {mcaccu, mcspeed, mcerror}) {
            c->hide();
            c->setrows({}, {});
        }
        lblusername->hide();

        clsscore().writescores();
        clsscore().readscores();
    });
    // When the score steps fail, the charts are already hidden, so skipping the draw steps leaves
    // the "No ... available" labels in view.
    if (!loaded)
        return;
    drawaccuracy();
    drawspeed();
    drawerrors();
}

// Each chart has its own trap, so a failure in one does not keep the next from being drawn. An
// empty prefix leaves the error's description as it is.
void frmprogress::drawaccuracy()
{
    trapwith(QString(), true, [this] { drawscores(accuracyscores, mcaccu); });
}

void frmprogress::drawspeed()
{
    trapwith(QStringLiteral("No Typing speed available"), true, [this] { drawscores(speedscores, mcspeed); });
}

void frmprogress::drawerrors()
{
    trapwith(QStringLiteral("No Errors Available"), true, [this] {
        if (errorscores.isEmpty())
            return;
        static const QString shift = QStringLiteral("shift");
        // Slots 0 to 25 are the letters, 26 the space and 27 the shift key. The entries "c", "c",
        // " " give counters[2] = 2 and counters[26] = 1.
        qint32 counters[28] = {};
        for (const QString& e : errorscores) {
            // The size test comes first so that e[0] is not read from an empty entry. Capitals,
            // digits and other texts match no branch and are not counted.
            if (e.size() == 1 && e[0] >= QLatin1Char('a') && e[0] <= QLatin1Char('z'))
                ++counters[e[0].unicode() - 'a'];
            else if (e == QLatin1String(" "))
                ++counters[26];
            else if (e == shift)
                ++counters[27];
        }
        QStringList data, labels;
        // All 28 keys get a row, those with a count of zero too, so the order and number of bars
        // are the same for every user.
        for (int k = 0; k < 28; ++k) {
            data << QString::number(counters[k]);
            labels << (k < 26 ? QString(QChar('A' + k)) : k == 26 ? QStringLiteral("Space") : QStringLiteral("Shift"));
        }
        mcerror->setrows(data, labels);
        mcerror->show();
    });
}

progresschart* frmprogress::chartat(int chart) const
{
    // Any index other than 0 and 1 means the missed keys, so this returns a chart for every value.
    return chart == 0 ? mcaccu : chart == 1 ? mcspeed : mcerror;
}

progresschart* frmprogress::choosechart() const
{
    return chartat(currentchart);
}

void frmprogress::chart_Selected(int chart)
{
    currentchart = chart;
}

void frmprogress::chart_Menu(int chart)
{
    // The mark follows the chart the menu was asked on; its commands act on the chart selected last,
    // which is the same one (the menu key selects the chart itself).
    setmnucShadowChecked(chartat(chart)->look().shadowstyle == 1);
    // An empty std::function throws when called, so the menu is left out when no hook has been
    // installed.
    if (progresshooks::chartmenu)
        progresshooks::chartmenu(*this);
}

void frmprogress::popuptitlemenu()
{
    // "-    Minimize " is greyed while this window's Title menu is up, and enabled again afterwards
    // whatever the chosen item did (even closing this window).
    struct Reenable {
        // Touches only the namespace's hook and no member of the window, so it can still run once
        // the window is gone. As a destructor it also runs when the menu call throws.
        ~Reenable()
        {
            if (progresshooks::enableminimize)
                progresshooks::enableminimize(true);
        }
    } reenable;
    if (progresshooks::enableminimize)
        progresshooks::enableminimize(false);
    FrameWindow::popuptitlemenu();
}

void frmprogress::picopt_Click(int Index)
{
    switch (Index) {
    case 0:
        showhelp();
        break;
    case 1:
        // Takes the same path as the third frame button instead of closing the window directly.
        cmbcontrol_Click(2);
        break;
    case 2:
        guard::ignore([this] { printcharts(); });
        break;
    default:
        break;
    }
}

// ---- Printing

QString frmprogress::propercase(const QString& name)
{
    static const QString separators = QStringLiteral(" \t\r\n\v\f") + QChar(0);
    // Lowering everything first means only word starts need changing: "MARY-ann  LEE" becomes
    // "Mary-ann  Lee", as a hyphen is no separator and a run of blanks simply keeps start set.
    QString out = name.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (separators.contains(c)) {
            start = true;
            continue;
        }
        if (start)
            c = c.toUpper();
        // Cleared by whatever character opens the word, even one without a capital, so "3RD" comes
        // out as "3rd".
        start = false;
    }
    return out;
}

void frmprogress::printout(QPainter& painter, const QRectF& page)
{
    lblusername->setText(propercase(listedname(current(username))));
    // The smaller ratio makes both sides fit. A 1000 x 700 window on a 2000 x 1400 page gets scale
    // 2; on a 2000 x 700 page it gets 1, with 500 left free on each side. Spare height stays at
    // the bottom.
    const double scale = std::min(page.width() / width(), page.height() / height());
    painter.save();
    painter.translate(page.left() + (page.width() - width() * scale) / 2, page.top());
    painter.scale(scale, scale);
    painter.fillRect(rect(), Qt::white);
    // DrawChildren without the window background flag leaves the white page behind the labels
    // instead of painting a grey box.
    auto place = [&](QWidget* w) { w->render(&painter, w->pos(), QRegion(), QWidget::DrawChildren); };
    place(lblusername);
    const std::pair<progresschart*, QLabel*> charts[3] = {{mcaccu, Label1}, {mcspeed, Label2}, {mcerror, Label3}};
    // isHidden tells whether the chart itself was hidden, whereas isVisible would also be false
    // whenever the window is not on screen.
    for (const auto& [chart, label] : charts)
        place(chart->isHidden() ? static_cast<QWidget*>(label) : chart);
    painter.restore();
}

void frmprogress::printcharts()
{
    printer::Job job;
    job.highresolution = true;
    job.landscape = true;
    job.docname = QStringLiteral("Quelt's Vedevu Varoz - Progress");
    // The dialog sets orientation and copies on the printer; "Cancel" prints nothing.
    const bool printed = printer::print(
        [this](QPagedPaintDevice& device) {
            QPainter painter;
            if (!painter.begin(&device))
                vberr::raise(vberr::PathFileAccess);
            // The painter's origin is already the corner of the printable area, so only the size
            // of the paint rectangle is used; adding its offset would shift the page by the
            // margins twice.
            printout(painter, QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size()));
            painter.end();
        },
        job);
    // A cancelled print leaves before the reload, so the looks chosen so far are kept.
    if (!printed)
        return;
    // The window comes back as a fresh load shows it: charts redrawn in their design look.
    Form_Load();
}

// ---- Chart commands

void frmprogress::splitcolour(unsigned int colour)
{
    // The lowest byte is red: 0x4A65E8 gives 232, 101 and 74.
    redpart = int(colour & 0xFF);
    greenpart = int((colour >> 8) & 0xFF);
    bluepart = int((colour >> 16) & 0xFF);
}

void frmprogress::graphstyle(int intstyle)
{
    progresschart* chart = choosechart();
    // intstyle indexes graphtypes, so the range is checked before the lookup; 5, for instance,
    // picks bar3d.
    if (intstyle < 0 || intstyle > 6)
        return;
    chartlook l = chart->look();
    l.charttype = graphtypes[intstyle];
    chart->setlook(l);
}

void frmprogress::colourcommand(const std::function<QColor&(chartlook&)>& target)
{
    // The dialog starts at the colour the command would change.
    chartlook before = choosechart()->look();
    const QColor initial = target(before).isValid() ? target(before) : choosechart()->plotbase();
    const std::optional<QColor> chosen = colourdialog::choose(this, initial);
    if (!chosen)
        return;
    splitcolour(colourdialog::tobgr(*chosen));
    progresschart* chart = choosechart();
    chartlook l = chart->look();
    // Calling target on the fresh copy sets the style along with the colour. Only red, green and
    // blue pass through the static parts, so the result is opaque.
    target(l) = QColor(redpart, greenpart, bluepart);
    chart->setlook(l);
}

void frmprogress::graphbackcolor()
{
    colourcommand([](chartlook& l) -> QColor& {
        // progresschart::backdrop uses the colour only while this style is 1; without it the
        // chosen colour would not show.
        l.backdropfillstyle = 1;
        return l.backdropcolour;
    });
}

void frmprogress::graphinnercolor()
{
    colourcommand([](chartlook& l) -> QColor& {
        l.plotbasebrushstyle = 1;
        return l.plotbasecolour;
    });
}

void frmprogress::graphlinecolor()
{
    colourcommand([](chartlook& l) -> QColor& {
        // Must pick the same field as progresschart::seriescolour, or the chosen colour would not
        // appear. The two are kept apart, so a colour given to a 3D line does not carry over to
        // the other types.
        return l.charttype == charttype::line3d ? l.pencolour : l.pointcolour;
    });
}

void frmprogress::graphborderstyle(int intstyle)
{
    progresschart* chart = choosechart();
    // The range matches the five frame styles the chart draws, 0 being no frame.
    if (intstyle < 0 || intstyle > 4)
        return;
    chartlook l = chart->look();
    l.framestyle = intstyle;
    chart->setlook(l);
}

void frmprogress::graphshade()
{
    progresschart* chart = choosechart();
    chartlook l = chart->look();
    // Goes by the menu's mark rather than the chart's own shadow, so chart_Menu has to set the
    // mark first. The new style is worked out before the next line flips it.
    l.shadowstyle = shadowchecked_ ? 0 : 1;
    setmnucShadowChecked(!shadowchecked_);
    chart->setlook(l);
}
