#pragma once
// One chart of the progress window: a single data column, one row per value, in one of seven chart types.
// Its look is kept as the numbers of the chart control the window was designed with (chart type, backdrop
// fill, plot base, series pen and data-point colours, frame style, shadow); the chart draws from them.
// The two-dimensional types are Qt Charts, the three-dimensional ones painted by chart3d. The backdrop,
// its frame and its drop shadow are painted here for every type.
//
// A button press on the chart raises `selected`; the release of the right button (or the menu key) raises
// `menurequested`, so a user's click always selects the chart before its menu is asked for.
#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;

// Chart type numbers.
namespace charttype {
constexpr int bar3d = 0, bar2d = 1, line3d = 2, line2d = 3, area3d = 4, area2d = 5, xy2d = 16;
}

struct chartlook {
    int charttype = charttype::line2d;
    int backdropfillstyle = 0;   // 1: filled with `backdropcolour`; otherwise the design's white
    QColor backdropcolour = Qt::white;
    int plotbasebrushstyle = 0;  // 1: solid `plotbasecolour`; otherwise the design's pale blue
    QColor plotbasecolour;
    QColor pencolour;            // series 1's line: what "3d Line" draws with
    QColor pointcolour;          // series 1's data points: what every other type draws with
    int framestyle = 0;          // 0 none, 1 single line, 2 double line, 3 thick inner, 4 thick outer
    int shadowstyle = 0;         // 0 none, 1 drop shadow
    bool operator==(const chartlook&) const = default;
};

class progresschart : public QWidget {
    Q_OBJECT
public:
    explicit progresschart(QWidget* parent = nullptr);

    // The data: one value per row, as text ("80"); a text that is no number is drawn as 0.
    void setrows(const QStringList& data, const QStringList& labels);
    int columncount() const { return 1; }
    int rowcount() const { return int(data_.size()); }
    const QStringList& data() const { return data_; }
    const QStringList& rowlabels() const { return labels_; }
    // The values drawn.
    const QVector<double>& values() const { return values_; }

    const chartlook& look() const { return look_; }
    void setlook(const chartlook& look);

    static bool is3d(int type) { return type == charttype::bar3d || type == charttype::line3d || type == charttype::area3d; }
    // The colour the series is drawn in: the pen colour for "3d Line", the data points' for the rest.
    QColor seriescolour() const;
    QColor plotbase() const;
    QColor backdrop() const;
    // Where the backdrop lies (inside the widget, leaving room for the shadow) and the plot inside it.
    QRect backdroprect() const;
    QRect plotrect() const;
    static constexpr int shadowoffset = 6;

    // The Qt Charts chart of the two-dimensional types and its axes (for tests).
    QChart* chart() const { return chart_; }
    QValueAxis* valueaxis() const { return axisy_; }
    QCategoryAxis* rowaxis() const { return axisx_; }

signals:
    void selected();
    void menurequested();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void rebuild();
    void placeview();

    QStringList data_;
    QStringList labels_;
    QVector<double> values_;
    chartlook look_;
    QChartView* view_ = nullptr;
    QChart* chart_ = nullptr;
    // Made once and kept: a removed axis leaves its labels in the chart until the event loop it was removed
    // in runs again, which for a window opened modally from a key is after the window has closed; a message
    // box during loading lays such labels out where they are seen.
    QValueAxis* axisy_ = nullptr;
    QCategoryAxis* axisx_ = nullptr;
};
