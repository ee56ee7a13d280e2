/*
 * Shows one list of numbers as a flat chart through Qt Charts or as a 3D chart painted by chart3d.
 * setrows turns the texts into values and setlook stores the look; both end in rebuild, which
 * drops the old series and either hides the chart view or gives it fresh axes and one new series.
 * paintEvent draws shadow, backdrop and frame under the view, and the plot itself for the 3D
 * types. Both ways take their space from plotrect, so the plot keeps its place when the type
 * changes. The view ignores the mouse, and this widget turns presses and right releases into
 * signals.
 */
#include "options/progresschart.h"

#include "options/chart3d.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor ink(0x2A, 0x2A, 0x5C);
const QColor framecolour(0x30, 0x30, 0x68);
const QColor designplotbase(0xF1, 0xF3, 0xFF);

// Width of the frame drawn for each style, the gap inside it included.
int framewidth(int style)
{
    // Each width must reach at least as far in as drawframe's lines, or the plot would cover them:
    // style 3 ends at 2 + 3 = 5, within its 6. An unknown style takes no room and draws nothing.
    static const int widths[5] = {0, 1, 4, 6, 6};
    return style >= 0 && style < 5 ? widths[style] : 0;
}

void drawframe(QPainter& p, const QRectF& r, int style)
{
    auto line = [&](qreal inset, qreal width) {
        p.setPen(QPen(framecolour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the rectangle moves in by half the width: inset 2 with
        // width 3 gives 3.5 and covers 2 to 5.
        const qreal m = inset + width / 2;
        p.drawRect(r.adjusted(m, m, -m, -m));
    };
    switch (style) {
    case 1: line(0, 1); break;
    case 2: line(0, 1); line(3, 1); break;
    case 3: line(0, 1); line(2, 3); break;   // thick line inside a thin one
    case 4: line(0, 3); line(4, 1); break;   // thin line inside a thick one
    default: break;
    }
}

double number(const QString& text)
{
    bool ok = false;
    // The C locale reads a decimal point whatever the system's region is. Text that is no number,
    // and "inf" or "nan", become 0, so the row keeps its place and the axis range stays finite.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QFont labelfont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
}

} // namespace

progresschart::progresschart(QWidget* parent) : QWidget(parent)
{
    // The view takes ownership of the chart, and the chart of the axes added below, so none of
    // them is deleted by hand.
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundVisible(false);
    chart_->setBackgroundRoundness(0);
    chart_->setPlotAreaBackgroundVisible(true);
    chart_->legend()->hide();
    chart_->setMargins(QMargins(0, 2, 4, 0));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setStyleSheet(QStringLiteral("background: transparent"));
    view_->setBackgroundBrush(Qt::NoBrush);
    // The chart's own mouse handling is ours: presses select it, right releases ask for its menu.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    view_->setFocusPolicy(Qt::NoFocus);

    const QFont font = labelfont();
    axisy_ = new QValueAxis;
    // Ticks follow the anchor and interval that rebuild sets, not a fixed count.
    axisy_->setTickType(QValueAxis::TicksDynamic);
    axisy_->setLabelFormat(QStringLiteral("%g"));
    axisy_->setLabelsFont(font);
    axisy_->setLabelsColor(ink);
    axisy_->setLinePenColor(ink);
    axisx_ = new QCategoryAxis;
    axisx_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisx_->setTruncateLabels(false);   // they are fitted already
    axisx_->setLabelsColor(ink);
    axisx_->setGridLineVisible(false);
    axisx_->setLinePenColor(ink);
    // The axes are added once and outlive every rebuild, which removes only the series.
    chart_->addAxis(axisx_, Qt::AlignBottom);
    chart_->addAxis(axisy_, Qt::AlignLeft);
    rebuild();
}

void progresschart::setrows(const QStringList& data, const QStringList& labels)
{
    data_ = data;
    labels_ = labels;
    // rebuild reads labels_[i] for the rows of data_, so the label list must not be shorter than
    // the data.
    while (labels_.size() < data_.size())
        labels_ << QString();
    values_.clear();
    values_.reserve(data_.size());
    for (const QString& t : data_)
        values_ << number(t);
    rebuild();
}

void progresschart::setlook(const chartlook& look)
{
    // Compared before look_ is overwritten. Only the frame and the shadow change plotrect; a new
    // colour or type leaves the view where it is.
    const bool relayout = look.framestyle != look_.framestyle || look.shadowstyle != look_.shadowstyle;
    look_ = look;
    if (relayout)
        placeview();
    rebuild();
}

QColor progresschart::seriescolour() const
{
    return look_.charttype == charttype::line3d ? look_.pencolour : look_.pointcolour;
}

QColor progresschart::plotbase() const
{
    // A stored colour counts only with style 1 and when it is valid; otherwise the design colour
    // applies.
    return look_.plotbasebrushstyle == 1 && look_.plotbasecolour.isValid() ? look_.plotbasecolour : designplotbase;
}

QColor progresschart::backdrop() const
{
    return look_.backdropfillstyle == 1 && look_.backdropcolour.isValid() ? look_.backdropcolour : QColor(Qt::white);
}

QRect progresschart::backdroprect() const
{
    // Room for the shadow is taken from the right and bottom edges, since a widget cannot paint
    // outside its own rectangle.
    const int s = look_.shadowstyle == 1 ? shadowoffset : 0;
    return rect().adjusted(0, 0, -s, -s);
}

QRect progresschart::plotrect() const
{
    // Frame plus 4 pixels of air on every side: style 2 gives 4 + 4 = 8, no frame gives 4.
    const int m = framewidth(look_.framestyle) + 4;
    return backdroprect().adjusted(m, m, -m, -m);
}

void progresschart::placeview()
{
    view_->setGeometry(plotrect());
}

void progresschart::resizeEvent(QResizeEvent*)
{
    placeview();
    // The tick count, the label fit and the thinning of long lists depend on the size, so moving
    // the view is not enough.
    rebuild();
}

void progresschart::rebuild()
{
    // Also deletes the old series, so no pointer to one may be kept from one rebuild to the next.
    chart_->removeAllSeries();
    update();
    if (is3d(look_.charttype)) {
        // The view lies on top of this widget and would cover the 3D plot that paintEvent draws.
        view_->hide();
        return;
    }
    view_->show();
    chart_->setPlotAreaBackgroundBrush(plotbase());
    chart_->setPlotAreaBackgroundPen(QPen(plotbase().darker(125), 1));

    const QVector<double>& v = values_;
    const int n = int(v.size());
    // Starting both at 0 keeps zero on the axis: values 40 to 60 give lo = 0 and hi = 60.
    double lo = 0, hi = 0;
    for (double x : v) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // The count asked for grows by one for each 30 pixels of height: 240 pixels give 8, and a very
    // low chart still gets 2.
    const chartscale::Scale scale = chartscale::nice(lo, hi, std::max(2, plotrect().height() / 30));
    axisy_->setRange(scale.low, scale.top);
    axisy_->setTickAnchor(scale.low);
    axisy_->setTickInterval(scale.step);
    axisy_->setGridLineColor(plotbase().darker(118));

    // Runs over a returned copy of the labels, so removing them from the axis does not disturb the
    // loop.
    for (const QString& l : axisx_->categoriesLabels())
        axisx_->remove(l);
    // Half a row of space on each side keeps the outer bars whole: 5 rows give -0.5 to 4.5, and
    // none or one gives -0.5 to 0.5.
    axisx_->setRange(-0.5, std::max(0, n - 1) + 0.5);
    axisx_->setStartValue(-0.5);
    const chartscale::RowLabels rows = chartscale::fitlabels(labels_, plotrect().width() - 40, labelfont());
    axisx_->setLabelsFont(rows.font);
    QStringList used;
    for (int i = 0; i < n; i += rows.step) {
        // A category axis holds a label only once, so a repeated text, the empty padding included,
        // stays with the first row that shows it.
        if (!rows.shows(i, n) || used.contains(labels_[i]))
            continue;
        used << labels_[i];
        axisx_->append(labels_[i], i);
    }

    // Of long lists only what the plot's pixels can show is handed to the chart; the plot is narrower than
    // the view, so this is never less than it draws.
    const double columns = plotrect().width() * devicePixelRatioF();
    // The floor of the filled area: zero, held within the scale.
    const double baseline = std::clamp(0.0, scale.low, scale.high);
    auto points = [&](const QVector<int>& rows) {
        QList<QPointF> pts;
        pts.reserve(rows.size());
        for (int i : rows)
            pts << QPointF(i, v[i]);
        return pts;
    };
    const QColor c = seriescolour();
    QAbstractSeries* series = nullptr;
    auto area = [&](const QList<QPointF>& top, const QList<QPointF>& bottom) {
        auto* a = new QAreaSeries;
        // An area series does not own its two border lines; with the area as their parent they are
        // deleted along with it.
        auto* upper = new QLineSeries(a);
        auto* lower = new QLineSeries(a);
        upper->replace(top);
        lower->replace(bottom);
        a->setUpperSeries(upper);
        a->setLowerSeries(lower);
        return a;
    };
    switch (look_.charttype) {
    case charttype::bar2d:
        if (n > columns) {   // bars thinner than a pixel: what they fill together
            QList<QPointF> top, bottom;
            for (const chartscale::Span& s : chartscale::barspans(v, columns)) {
                // 0.3 is half the bar width of 0.6 used below, so a span of rows 10 to 12 fills
                // 9.7 to 12.3, just as separate bars would at their outer edges.
                top << QPointF(s.first - 0.3, s.high) << QPointF(s.last + 0.3, s.high);
                bottom << QPointF(s.first - 0.3, s.low) << QPointF(s.last + 0.3, s.low);
            }
            QAreaSeries* bars = area(top, bottom);
            bars->setBrush(c);
            bars->setPen(QPen(c.darker(140), 1));
            series = bars;
        } else {
            auto* set = new QBarSet(QString());
            QList<qreal> heights(v.cbegin(), v.cend());
            set->append(heights);
            set->setColor(c);
            set->setBorderColor(c.darker(140));
            auto* bars = new QBarSeries;
            bars->append(set);
            bars->setBarWidth(0.6);
            series = bars;
        }
        break;
    case charttype::area2d: {
        QAreaSeries* a = area(points(chartscale::linerows(v, columns)),
                              {QPointF(0, baseline), QPointF(std::max(0, n - 1), baseline)});
        QColor fill = c;
        // Slightly see-through, so the grid lines behind the area can still be made out.
        fill.setAlpha(200);
        a->setBrush(fill);
        a->setPen(QPen(c.darker(135), 2));
        series = a;
        break;
    }
    case charttype::xy2d: {
        // A scatter of (row, value): the points of a line that is not drawn (Qt's scatter series builds
        // an item per point, far too slow for long score lists).
        auto* dots = new QLineSeries;
        // Thinned by height as well as width, because dots in one column can lie far apart and
        // must not be merged into one.
        dots->replace(points(chartscale::pointrows(v, columns, plotrect().height() * devicePixelRatioF(), scale.low, scale.top)));
        dots->setPen(Qt::NoPen);
        dots->setColor(c);
        dots->setBrush(c);
        dots->setPointsVisible(true);
        dots->setMarkerSize(9);
        series = dots;
        break;
    }
    default: {
        auto* line = new QLineSeries;
        line->replace(points(chartscale::linerows(v, columns)));
        line->setPen(QPen(c, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        line->setColor(c);
        // A plot 400 pixels wide gets markers for up to 50 rows.
        line->setPointsVisible(n <= plotrect().width() / 8);   // markers while they stand apart
        line->setMarkerSize(7);
        series = line;
        break;
    }
    }
    // The series has to belong to the chart before its axes can be attached; the chart owns it
    // from here on.
    chart_->addSeries(series);
    series->attachAxis(axisx_);
    series->attachAxis(axisy_);
}

void progresschart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect b = backdroprect();
    if (look_.shadowstyle == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x10, 0x10, 0x40, 60));
        // Two offset layers make the shadow darker near the chart and lighter at its rim. The
        // backdrop is painted over them afterwards, so only the strips at the right and bottom
        // remain.
        p.drawRect(b.translated(shadowoffset, shadowoffset));
        p.setBrush(QColor(0x10, 0x10, 0x40, 90));
        p.drawRect(b.translated(shadowoffset - 2, shadowoffset - 2));
    }
    p.fillRect(b, backdrop());
    drawframe(p, b, look_.framestyle);
    // For the flat types the view, a child widget, paints the plot on top of this.
    if (!is3d(look_.charttype))
        return;
    const chart3d::Kind kind = look_.charttype == charttype::bar3d    ? chart3d::Bar
                               : look_.charttype == charttype::line3d ? chart3d::Line
                                                                      : chart3d::Area;
    chart3d::Style style{seriescolour(), plotbase(), ink, labelfont()};
    chart3d::paint(p, plotrect(), kind, values_, labels_, style);
}

void progresschart::mousePressEvent(QMouseEvent* e)
{
    // Every button selects, so by the time a right release asks for the menu, the listener already
    // knows which chart is meant.
    e->accept();
    emit selected();
}

void progresschart::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    // The widget that took the press also gets the release, even outside its bounds; dragging off
    // the chart before letting go thus cancels the menu.
    if (e->button() == Qt::RightButton && rect().contains(e->position().toPoint()))
        emit menurequested();
}

void progresschart::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
    // The pointer's menu comes with the right button's release; the menu key raises both events itself.
    if (e->reason() == QContextMenuEvent::Mouse)
        return;
    // Keeps the order of the mouse path, selection before menu, since the menu's commands act on
    // the chart selected last.
    emit selected();
    emit menurequested();
}
