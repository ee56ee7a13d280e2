// The progress window: loading flushes the running score lists and reads the score file back, the three
// charts get their values, the chart commands change one chart's look (by name, as the chart menu calls
// them), the colour and printer dialogs' "Cancel", the Title menu's greyed "Minimize", damaged score files.
#include "core/frmalert.h"
#include "core/shared.h"
#include "modules/moduleframe.h"
#include "options/chart3d.h"
#include "options/frmprogress.h"
#include "platform/appsetup.h"
#include "platform/colourdialog.h"
#include "platform/modal.h"
#include "platform/optionpicture.h"
#include "platform/printdialog.h"
#include "platform/soundplayer.h"
#include "support/focususer.h"
#include "support/testenv.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QtTest>

using namespace shared;

namespace {

// A program folder with the window's pictures and the user "john smith", whose score file holds `scores`
// (no file at all when `scores` is null). Message boxes are answered "OK" and recorded; so is the error box.
struct Fixture {
    TestFolder t;
    soundplayer::ScopedRecorder sounds;
    QStringList alerts;   // message boxes, then "window" when the progress window was handed over
    QStringList errors;
    std::function<void(frmprogress&)> inside;
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = qobject_cast<frmalert*>(&d)) {
            alerts << alerttext;
            QTest::mouseClick(box->cmb[0], Qt::LeftButton);
        } else if (auto* w = qobject_cast<frmprogress*>(&d)) {
            alerts << QStringLiteral("window");
            if (inside)
                inside(*w);
        }
    }};

    explicit Fixture(const char* scores = "")
    {
        t.copyfromprogram(QStringLiteral("art"));
        focususer(QStringLiteral("0"));
        username[0] = QStringLiteral("john smith");
        if (scores)
            t.write(QStringLiteral("uscore/john smith.bxt"), QByteArray(scores));
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        frmprogress::currentchart = 0;
        frmprogress::redpart = frmprogress::greenpart = frmprogress::bluepart = 0;
    }
    ~Fixture()
    {
        seterrorboxhandler({});
        progresshooks::chartmenu = nullptr;
        progresshooks::enableminimize = nullptr;
        colourdialog::setchooser({});
        printer::setchooser({});
    }
};

QStringList zeros(int n)
{
    return QStringList(n, QStringLiteral("0"));
}

// The 28 key rows with `counts` ("A" -> 2) filled in.
QStringList keyrows(const QHash<QString, int>& counts)
{
    QStringList rows = zeros(28);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const int k = it.key() == "Space" ? 26 : it.key() == "Shift" ? 27 : it.key()[0].unicode() - 'A';
        rows[k] = QString::number(it.value());
    }
    return rows;
}

// The data a chart shows, or "hidden" when it is not drawn (its label then in view).
QStringList shown(progresschart* chart, QLabel* label)
{
    if (chart->isHidden()) {
        if (label->isHidden())
            return {QStringLiteral("label hidden too")};
        return {QStringLiteral("hidden")};
    }
    return chart->data();
}

void rightclick(QWidget* w)
{
    const QPoint at = w->rect().center();
    QTest::mousePress(w, Qt::RightButton, {}, at);
    QTest::mouseRelease(w, Qt::RightButton, {}, at);
}

// Pixels of `img` close to `c`.
int pixelsnear(const QImage& img, const QColor& c, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// `head` followed by more values than a chart takes.
QByteArray overlong(QByteArray head)
{
    for (int i = 0; i < 33000; ++i)
        head += "7,";
    return head;
}

// The first row of `img` with a few pixels close to `c`.
int toprow(const QImage& img, const QColor& c, int tolerance)
{
    for (int y = 0; y < img.height(); ++y)
        if (pixelsnear(img.copy(0, y, img.width(), 1), c, tolerance) >= 3)
            return y;
    return img.height();
}

} // namespace

class tst_frmprogress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void openingFlushesRunningListsAndReadsThemBack()
    {
        Fixture f("A-70\r\nE-q\r\n");
        accuracylist = QStringLiteral("90,80");
        speedlist = QStringLiteral("20,25");
        errorlist = QStringLiteral("a,shift");
        installprogresswindow();
        f.inside = [&](frmprogress& w) {
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.size(), QSize(900, 600));
            QCOMPARE(w.mcaccu->data(), QStringList({"70", "90", "80"}));
            QCOMPARE(w.mcaccu->rowlabels(), QStringList({"0", "1", "2"}));
            QCOMPARE(w.mcspeed->data(), QStringList({"20", "25"}));
            QCOMPARE(w.mcerror->data(), keyrows({{"A", 1}, {"Q", 1}, {"Shift", 1}}));
            QVERIFY(!w.cmbcontrol[0]->isEnabled());
            QMetaObject::invokeMethod(&w, "picopt_Click", Q_ARG(int, 1));   // close
        };
        modulehooks::progress();
        modulehooks::progress = nullptr;
        QCOMPARE(f.alerts, QStringList{"window"});
        QCOMPARE(f.t.read("uscore/john smith.bxt"), QByteArray("A-70\r\nE-q\r\nA-90,80\r\nS-20,25\r\nE-a,shift\r\n"));
        QVERIFY(accuracylist.isEmpty() && speedlist.isEmpty() && errorlist.isEmpty());
        QVERIFY(f.errors.isEmpty());
    }

    void missingScoreFileSaysSoBeforeTheWindow()
    {
        Fixture f(nullptr);
        installprogresswindow();
        f.inside = [](frmprogress& w) {
            QCOMPARE(shown(w.mcaccu, w.Label1), QStringList{"hidden"});
            QCOMPARE(shown(w.mcspeed, w.Label2), QStringList{"hidden"});
            QCOMPARE(shown(w.mcerror, w.Label3), QStringList{"hidden"});
            QCOMPARE(w.Label1->text(), QStringLiteral("No accuracy available"));
            QCOMPARE(w.Label2->text(), QStringLiteral("No WPM available"));
            QCOMPARE(w.Label3->text(), QStringLiteral("No errors available"));
        };
        modulehooks::progress();
        modulehooks::progress = nullptr;
        QCOMPARE(f.alerts, QStringList({"No Data available for this", "window"}));
    }

    void chartValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("accuracy");
        QTest::addColumn<QStringList>("speed");
        QTest::addColumn<QStringList>("errors");
        const QStringList hidden{"hidden"};
        QTest::newRow("accuracy in file order") << QByteArray("A-80,90,75\r\n") << QStringList{"80", "90", "75"} << hidden << hidden;
        QTest::newRow("two lines of each") << QByteArray("A-99\r\nS-12,15\r\nA-50\r\nS-7\r\n")
                                           << QStringList{"99", "50"} << QStringList{"12", "15", "7"} << hidden;
        QTest::newRow("missed keys only, counted exactly")
            << QByteArray("E-a,a,shift,A,1\r\n") << hidden << hidden << keyrows({{"A", 2}, {"Shift", 1}});
        QTest::newRow("space, z and a missed comma") << QByteArray("E- ,z,,,Shift\r\nE-z\r\n") << hidden << hidden
                                                     << keyrows({{"Space", 1}, {"Z", 2}});
        QTest::newRow("no entry is a key") << QByteArray("E-1,B,;\r\n") << hidden << hidden << zeros(28);
        QTest::newRow("empty file") << QByteArray("") << hidden << hidden << hidden;
        QTest::newRow("unknown heads and blank lines") << QByteArray("\r\nX-5\r\nA-,9\r\nS-4\r\n") << hidden
                                                       << QStringList{"4"} << hidden;
    }
    void chartValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, accuracy);
        QFETCH(QStringList, speed);
        QFETCH(QStringList, errors);
        Fixture f(file.constData());
        frmprogress w;
        QCOMPARE(shown(w.mcaccu, w.Label1), accuracy);
        QCOMPARE(shown(w.mcspeed, w.Label2), speed);
        QCOMPARE(shown(w.mcerror, w.Label3), errors);
        if (!w.mcerror->isHidden()) {
            QCOMPARE(w.mcerror->rowlabels().first(), QStringLiteral("A"));
            QCOMPARE(w.mcerror->rowlabels().mid(25), QStringList({"Z", "Space", "Shift"}));
        }
        QVERIFY(f.alerts.isEmpty());
        QVERIFY(f.errors.isEmpty());
    }

    void damagedScoreFilesNeverCrash_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");   // the error box, if any
        QTest::newRow("head without values") << QByteArray("A-80\r\nS-\r\n") << "Subscript out of range";
        QTest::newRow("a line of one character") << QByteArray("A\r\n") << "Invalid procedure call or argument";
        QTest::newRow("values that are no numbers") << QByteArray("A-abc,12x,1e400,-5\r\n") << "";
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01A-\x80\r\n\r\r\n", 12) << "";
        QTest::newRow("more rows than a chart takes") << overlong("A-") << "Overflow";
    }
    void damagedScoreFilesNeverCrash()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        Fixture f(file.constData());
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(f.errors, error.isEmpty() ? QStringList() : QStringList{error});
        for (progresschart* c : {w.mcaccu, w.mcspeed, w.mcerror})
            for (int s : {0, 3, 4, 5, 6}) {
                w.currentchart = c == w.mcaccu ? 0 : c == w.mcspeed ? 1 : 2;
                w.graphstyle(s);
                QVERIFY(!c->grab().isNull());
            }
        if (QTest::currentDataTag() == QByteArray("values that are no numbers"))
            QCOMPARE(w.mcaccu->values(), QVector<double>({0, 0, 0, -5}));
    }

    // A message box while the charts load runs its own event loop, and the window opened from a key runs
    // another: the charts look exactly as they do after a quiet load of the same file, with no label or
    // tick of an earlier axis left over.
    void messageBoxDuringLoadLeavesNoStrayLabels_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("head without values") << QByteArray("A-80,90\r\nE-a,b\r\nS-\r\n") << "Subscript out of range";
        QTest::newRow("more rows than a chart takes") << overlong("S-20,30\r\nE-a\r\nA-") << "Overflow";
    }
    void messageBoxDuringLoadLeavesNoStrayLabels()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        Fixture f(file.constData());
        auto spin = [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        };
        seterrorboxhandler([&](const VbError& e) {
            f.errors << e.description;
            spin(50);   // the box is up
        });
        QList<QImage> loaded;
        f.inside = [&](frmprogress& w) {
            spin(100);   // the window is up
            for (progresschart* c : {w.mcaccu, w.mcspeed, w.mcerror})
                loaded << (c->isHidden() ? QImage() : c->grab().toImage());
        };
        installprogresswindow();
        QTimer::singleShot(0, [] { modulehooks::progress(); });   // from an event, as F3 opens it
        QTRY_COMPARE(f.alerts, QStringList{"window"});
        modulehooks::progress = nullptr;
        QCOMPARE(f.errors, QStringList{error});

        seterrorboxhandler([](const VbError&) {});
        frmprogress quiet;
        QApplication::processEvents();
        progresschart* charts[3] = {quiet.mcaccu, quiet.mcspeed, quiet.mcerror};
        QCOMPARE(loaded.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(loaded[i] == (charts[i]->isHidden() ? QImage() : charts[i]->grab().toImage()), qPrintable(QString::number(i)));
    }

    // Of a long list only what the pixels can show goes to the chart: a line through the rows kept covers
    // the very pixels of a line through all of them; the points kept cover the pixels of all points; the
    // row labels kept stand clear of each other and of the end.
    void longListsKeepWhatThePixelsShow()
    {
        QVector<double> v;
        for (int i = 0; i < 32767; ++i)
            v << 20 + (i * 7919) % 41 + (i / 4000) * 9 + (i % 997 == 0 ? 60 : 0);
        QVector<int> all(v.size());
        std::iota(all.begin(), all.end(), 0);
        const int width = 370, height = 150;
        auto draw = [&](const QVector<int>& rows, bool points) {
            QImage img(width, height, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setPen(QPen(Qt::black, 0));
            QPolygonF line;
            for (int i : rows)
                line << QPointF(std::floor((i + 0.5) * width / v.size()) + 0.5, height - 0.5 - std::floor(v[i]));
            if (points)
                p.drawPoints(line);
            else
                p.drawPolyline(line);
            return img;
        };
        const QVector<int> line = chartscale::linerows(v, width);
        QVERIFY(line.size() <= 4 * width);
        QVERIFY(draw(line, false) == draw(all, false));
        const QVector<int> points = chartscale::pointrows(v, width, height, 0, height);
        QVERIFY(points.size() < v.size() / 2);
        QVERIFY(draw(points, true) == draw(all, true));
        // Few rows: every one.
        QCOMPARE(chartscale::linerows(v.mid(0, 500), width).size(), 500);

        QStringList labels;
        for (int i = 0; i < v.size(); ++i)
            labels << QString::number(i);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const chartscale::RowLabels rows = chartscale::fitlabels(labels, width, font);
        const QFontMetricsF fm(rows.font);
        const double per = double(width) / labels.size();
        double right = -1e9;
        int shown = 0;
        for (int i = 0; i < labels.size(); ++i)
            if (rows.shows(i, int(labels.size()))) {
                const double centre = (i + 0.5) * per, half = fm.horizontalAdvance(labels[i]) / 2;
                QVERIFY2(centre - half >= right + 4, qPrintable(labels[i]));
                right = centre + half;
                ++shown;
            }
        QVERIFY(right <= width);
        QVERIFY(shown >= 5);
    }

    // Bars thinner than a pixel (the 2-D and 3-D bar charts of a long list): what is kept of each pixel
    // column draws the very picture of one bar per value, the highest and the lowest of the column
    // wherever in it they fall.
    void longBarListsKeepWhatThePixelsShow()
    {
        QVector<double> v;
        for (int i = 0; i < 32767; ++i)
            v << 20 + (i * 7919) % 41 + (i / 4000) * 9 + (i % 997 == 0 ? 60 : 0) - (i % 1409 == 0 ? 70 : 0);
        const int width = 370, height = 200, zero = 120;
        const auto x = [&](int i) { return int((i + 0.5) * width / v.size()); };
        const auto y = [&](double value) { return zero - int(std::floor(value)); };
        auto picture = [&](auto draw) {
            QImage img(width, height, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setPen(QPen(Qt::black, 0));
            draw(p);
            return img;
        };
        const QImage each = picture([&](QPainter& p) {
            for (int i = 0; i < v.size(); ++i)
                p.drawLine(x(i), y(0), x(i), y(v[i]));
        });
        const QVector<chartscale::Span> spans = chartscale::barspans(v, width);
        QVERIFY(spans.size() <= width);
        const QImage kept = picture([&](QPainter& p) {
            for (const chartscale::Span& s : spans)
                for (int c = x(s.first); c <= x(s.last); ++c)
                    p.drawLine(c, y(s.low), c, y(s.high));
        });
        QVERIFY(kept == each);
        // The list is one whose columns seldom end on their highest value.
        int lastnothighest = 0;
        for (const chartscale::Span& s : spans)
            lastnothighest += v[s.last] < s.high;
        QVERIFY(lastnothighest > width / 2);
    }

    // The largest value is drawn whole below the top of the plot in every chart type, on screen and on paper.
    void largestValueDrawnWhole()
    {
        Fixture f("A-50,300\r\n");
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QColor series(0x2E, 0x9E, 0x4F), plotbase(0xF1, 0xF3, 0xFF);
        for (int s = 0; s < 7; ++s) {
            w.graphstyle(s);
            QApplication::processEvents();
            if (!progresschart::is3d(w.mcaccu->look().charttype))
                QVERIFY(qobject_cast<QValueAxis*>(w.mcaccu->chart()->axes(Qt::Vertical).value(0))->max() > 300);
            QImage page(1800, 1200, QImage::Format_RGB32);
            QPainter p(&page);
            w.printout(p, QRectF(0, 0, 1800, 1200));
            p.end();
            const QImage screen = w.mcaccu->grab().toImage();
            const QImage paper = page.copy(QRect(w.mcaccu->pos() * 2, w.mcaccu->size() * 2));
            for (const QImage& img : {screen, paper}) {
                const double scale = double(img.width()) / screen.width();
                const int plottop = toprow(img, plotbase, 8), seriestop = toprow(img, series, 60);
                QVERIFY2(seriestop >= plottop + 4 * scale,
                         qPrintable(QStringLiteral("type %1 at %2: %3 %4").arg(s).arg(scale).arg(plottop).arg(seriestop)));
            }
        }
    }

    // The 2-D area chart's two lines go with it when the chart is rebuilt (a new type, a new size).
    void areaChartFreesItsLines()
    {
        Fixture f("A-80,90\r\n");
        frmprogress w;
        w.graphstyle(0);
        auto* area = qobject_cast<QAreaSeries*>(w.mcaccu->chart()->series().value(0));
        QVERIFY(area);
        const QPointer<QLineSeries> upper = area->upperSeries(), lower = area->lowerSeries();
        QVERIFY(upper && lower);
        w.graphstyle(2);
        QVERIFY(!upper && !lower);
    }

    void graphstyleAndBorderSetTheCurrentChartOnly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("drawn"); // the chart drawn afterwards (empty: the type unchanged)
        QTest::addColumn<int>("frame");     // expected frame style (-1: unchanged)
        const char* const captions[7] = {"2d Area", "2d Bar", "2d Line", "2d XY", "3d Area", "3d Bar", "3d Line"};
        const char* const drawn[7] = {"area", "bars", "line", "points", "3d area", "3d bars", "3d line"};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(captions[i]) << "graphstyle" << i << drawn[i] << -1;
        QTest::newRow("type -1") << "graphstyle" << -1 << QString() << -1;
        QTest::newRow("type 7") << "graphstyle" << 7 << QString() << -1;
        const char* const frames[5] = {"None", "Single Line", "Double Line", "Thick Inner", "Thick Outer"};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(frames[i]) << "graphborderstyle" << i << QString() << i;
        QTest::newRow("border 5") << "graphborderstyle" << 5 << QString() << -1;
        QTest::newRow("border 32767") << "graphborderstyle" << 32767 << QString() << -1;
    }
    void graphstyleAndBorderSetTheCurrentChartOnly()
    {
        QFETCH(QString, command);
        QFETCH(int, index);
        QFETCH(QString, drawn);
        QFETCH(int, frame);
        Fixture f("A-80,90\r\nS-20,30\r\nE-a\r\n");
        frmprogress w;
        // A frame to start from, so that "None" is seen to change it.
        w.currentchart = 1;
        w.graphborderstyle(2);
        const chartlook accu = w.mcaccu->look(), error = w.mcerror->look();
        chartlook speed = w.mcspeed->look();
        QVERIFY(QMetaObject::invokeMethod(&w, command.toLatin1().constData(), Q_ARG(int, index)));
        if (!drawn.isEmpty())
            speed.charttype = w.mcspeed->look().charttype;
        if (frame >= 0)
            speed.framestyle = frame;
        QCOMPARE(w.mcspeed->look(), speed);
        QVERIFY(w.mcaccu->look() == accu && w.mcerror->look() == error);
        if (drawn.isEmpty())
            return;
        // What the chart shows: a Qt Charts series for the flat types; the painted ones are told apart by
        // which of the three painted kinds their plot matches most nearly.
        progresschart& c = *w.mcspeed;
        QString shown;
        if (!c.chart()->series().isEmpty()) {
            QAbstractSeries* series = c.chart()->series().first();
            if (qobject_cast<QAreaSeries*>(series))
                shown = "area";
            else if (qobject_cast<QBarSeries*>(series))
                shown = "bars";
            else if (auto* line = qobject_cast<QLineSeries*>(series))
                shown = line->pen().style() == Qt::NoPen && line->pointsVisible() ? "points" : "line";
        } else {
            const QImage plot = c.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(c.plotrect());
            qint64 nearest = -1;
            const std::pair<chart3d::Kind, const char*> kinds[] = {
                {chart3d::Bar, "3d bars"}, {chart3d::Line, "3d line"}, {chart3d::Area, "3d area"}};
            for (const auto& [kind, name] : kinds) {
                QImage own(plot.size(), QImage::Format_RGB32);
                own.fill(c.backdrop());
                QPainter p(&own);
                p.translate(-c.plotrect().topLeft());
                chart3d::paint(p, c.plotrect(), kind, c.values(), c.rowlabels(),
                               {c.seriescolour(), c.plotbase(), Qt::black, c.font()});
                p.end();
                qint64 differ = 0;
                for (int y = 0; y < own.height(); ++y)
                    for (int x = 0; x < own.width(); ++x)
                        differ += own.pixel(x, y) != plot.pixel(x, y);
                if (nearest < 0 || differ < nearest) {
                    nearest = differ;
                    shown = name;
                }
            }
        }
        QCOMPARE(shown, drawn);
    }

    void colourCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("style");   // graph type item chosen first
        QTest::addColumn<QString>("part");
        QTest::newRow("back colour") << "graphbackcolor" << 2 << "backdrop";
        QTest::newRow("inner colour") << "graphinnercolor" << 2 << "plotbase";
        QTest::newRow("line colour on 3d Line: the pen") << "graphlinecolor" << 6 << "pen";
        QTest::newRow("line colour on 2d Line: the points") << "graphlinecolor" << 2 << "points";
        QTest::newRow("line colour on 2d XY: the points") << "graphlinecolor" << 3 << "points";
        QTest::newRow("line colour on 3d Bar: the points") << "graphlinecolor" << 5 << "points";
    }
    void colourCommands()
    {
        QFETCH(QString, command);
        QFETCH(int, style);
        QFETCH(QString, part);
        Fixture f("A-80,90\r\nE-a\r\n");
        frmprogress w;
        w.currentchart = 2;
        w.graphstyle(style);
        const chartlook before = w.mcerror->look();
        const chartlook accu = w.mcaccu->look();

        // "Cancel" changes nothing, not even the colour parts.
        colourdialog::setchooser([](QWidget*, const QColor&) { return std::optional<QColor>(); });
        QVERIFY(QMetaObject::invokeMethod(&w, command.toLatin1().constData()));
        QVERIFY(w.mcerror->look() == before);
        QCOMPARE(frmprogress::redpart + frmprogress::greenpart + frmprogress::bluepart, 0);

        // &H000080FF&: red 255, green 128, blue 0.
        colourdialog::setchooser([](QWidget*, const QColor&) { return std::optional<QColor>(QColor(255, 128, 0)); });
        QVERIFY(QMetaObject::invokeMethod(&w, command.toLatin1().constData()));
        QCOMPARE(QList<int>({frmprogress::redpart, frmprogress::greenpart, frmprogress::bluepart}), QList<int>({255, 128, 0}));
        chartlook expected = before;
        const QColor orange(255, 128, 0);
        if (part == "backdrop") {
            expected.backdropfillstyle = 1;
            expected.backdropcolour = orange;
        } else if (part == "plotbase") {
            expected.plotbasebrushstyle = 1;
            expected.plotbasecolour = orange;
        } else if (part == "pen") {
            expected.pencolour = orange;
        } else {
            expected.pointcolour = orange;
        }
        QCOMPARE(w.mcerror->look(), expected);
        QVERIFY(w.mcaccu->look() == accu);
    }

    void splitcolourIgnoresTheHighByte()
    {
        frmprogress::splitcolour(0xFF0080FFu);
        QCOMPARE(QList<int>({frmprogress::redpart, frmprogress::greenpart, frmprogress::bluepart}), QList<int>({255, 128, 0}));
        QCOMPARE(colourdialog::tobgr(QColor(255, 128, 0)), 0x000080FFu);
    }

    void chartMenuSelectsTheChartAndCarriesTheShadowMark()
    {
        Fixture f("A-80,90\r\nS-20,30\r\nE-a\r\n");
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The menu as the shared menus show it: the mark from the window, the item called by name.
        QList<bool> marks;
        QString item = QStringLiteral("graphshade");
        progresshooks::chartmenu = [&](QWidget& window) {
            marks << window.property("mnucShadowChecked").toBool();
            QVERIFY(QMetaObject::invokeMethod(&window, item.toLatin1().constData()));
        };
        rightclick(w.mcspeed);
        QCOMPARE(w.currentchart, 1);
        QCOMPARE(w.mcspeed->look().shadowstyle, 1);
        rightclick(w.mcspeed);
        QCOMPARE(w.mcspeed->look().shadowstyle, 0);
        rightclick(w.mcspeed);
        QCOMPARE(marks, QList<bool>({false, true, false}));
        QCOMPARE(w.mcaccu->look().shadowstyle, 0);

        // A left press selects without a menu; the menu on another chart carries that chart's mark.
        QTest::mouseClick(w.mcerror, Qt::LeftButton);
        QCOMPARE(w.currentchart, 2);
        QCOMPARE(marks.size(), 3);
        item = QStringLiteral("graphbackcolor");
        colourdialog::setchooser([](QWidget*, const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); });
        rightclick(w.mcerror);
        QCOMPARE(marks.last(), false);
        QCOMPARE(w.mcerror->look().backdropcolour, QColor(1, 2, 3));
        // The menu key on a chart selects it too.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), w.mcspeed->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w.mcspeed, &key);
        QCOMPARE(w.currentchart, 1);
        QCOMPARE(marks.last(), true);
    }

    void titleMenuGreysMinimiseWhileUp()
    {
        Fixture f("A-80\r\n");
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList calls;
        progresshooks::enableminimize = [&](bool on) { calls << (on ? "enabled" : "disabled"); };
        const frame::TitleMenuHook previous = frame::settitlemenuhook([&](FrameWindow& window) {
            calls << "menu";
            window.close();   // "X    Close"
        });
        QTest::mouseRelease(w.lbltool, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(calls.isEmpty());
        QTest::mouseRelease(w.lbltool, Qt::RightButton, {}, QPoint(5, 5));
        frame::settitlemenuhook(previous);
        QCOMPARE(calls, QStringList({"disabled", "menu", "enabled"}));
        QVERIFY(!w.isVisible());
    }

    void optionPicturesAndKeys()
    {
        Fixture f("A-80\r\n");
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.picopt[0]->geometry(), QRect(704, 32, 51, 64));
        QCOMPARE(w.picopt[2]->geometry(), QRect(768, 32, 51, 64));
        QCOMPARE(w.picopt[1]->geometry(), QRect(832, 32, 55, 63));
        int printed = 0;
        printer::setchooser([&](QPrinter&) { ++printed; return false; });
        // Space on a focused option picture and Esc on the window do nothing.
        w.picopt[2]->setFocus();
        QTest::keyClick(w.picopt[2], Qt::Key_Space);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(printed, 0);
        QTest::mouseClick(w.picopt[2], Qt::LeftButton);
        QCOMPARE(printed, 1);
        QTest::mouseClick(w.picopt[1], Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void printing()
    {
        Fixture f("A-80,90\r\nE-a,b\r\n");
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.currentchart = 0;
        w.graphstyle(5);
        const QString pdf = f.t.path(QStringLiteral("progress.pdf"));

        // "Cancel" prints nothing and leaves the charts as they are.
        printer::setchooser([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return false;
        });
        w.picopt_Click(2);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(w.mcaccu->look().charttype, 0);

        bool visiblewhileasked = false;
        printer::setchooser([&](QPrinter& p) {
            visiblewhileasked = w.isVisible();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        w.picopt_Click(2);
        QVERIFY(visiblewhileasked);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // The window stays in view with its buttons, and comes back freshly drawn in the design look.
        QVERIFY(w.isVisible());
        for (int i = 0; i < 3; ++i)
            QVERIFY(!w.picopt[i]->isHidden() && !w.cmbcontrol[i]->isHidden());
        QCOMPARE(w.mcaccu->look().charttype, 3);
        QCOMPARE(w.mcaccu->data(), QStringList({"80", "90"}));
        QVERIFY(w.lblusername->isHidden());
        QCOMPARE(w.lblusername->text(), QStringLiteral("John Smith"));
        QVERIFY(f.errors.isEmpty());
    }

    void printoutIsWhiteWithoutButtons()
    {
        Fixture f("A-80,90\r\n");
        frmprogress w;
        QImage page(1800, 1300, QImage::Format_RGB32);
        page.fill(Qt::black);
        QPainter p(&page);
        w.printout(p, QRectF(0, 0, 1800, 1300));
        p.end();
        // Scaled to the page: 900 x 600 at twice the size. No title strip, no option pictures.
        QCOMPARE(page.pixelColor(800, 20), QColor(Qt::white));
        QCOMPARE(page.pixelColor(1700, 120), QColor(Qt::white));
        QCOMPARE(page.pixelColor(1799, 1199), QColor(Qt::white));
        QCOMPARE(page.pixelColor(900, 1250), QColor(Qt::black));   // below the window's height
        // The accuracy chart is there; the missing errors show their label.
        QVERIFY(pixelsnear(page.copy(48, 272, 818, 386), QColor(0x2E, 0x9E, 0x4F)) > 50);
        QVERIFY(pixelsnear(page.copy(720, 928, 434, 66), QColor(0x6A, 0x6A, 0xB0), 60) > 50);
    }

    void properCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        QTest::newRow("two words") << "john smith" << "John Smith";
        QTest::newRow("shouting") << "JOHN SMITH" << "John Smith";
        QTest::newRow("apostrophe") << "o'neil" << "O'neil";
        QTest::newRow("hyphen") << "anne-marie" << "Anne-marie";
        QTest::newRow("tab and blanks") << "a\tb  c" << "A\tB  C";
        QTest::newRow("digits") << "2nd user" << "2nd User";
        QTest::newRow("accents") << QString::fromUtf8("élodie") << QString::fromUtf8("Élodie");
    }
    void properCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        QCOMPARE(frmprogress::propercase(name), printed);
    }

    void everyTypeDrawsInItsColour()
    {
        Fixture f("A-20,80,50,100,60\r\n");
        frmprogress w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QColor magenta(0xD0, 0x20, 0xC0);
        colourdialog::setchooser([&](QWidget*, const QColor&) { return std::optional<QColor>(magenta); });
        for (int s = 0; s < 7; ++s) {
            w.graphstyle(s);
            w.graphlinecolor();   // the pen on 3d Line, the points on the rest: always what is drawn
            QApplication::processEvents();
            const QImage img = w.grab(w.mcaccu->geometry()).toImage();
            QVERIFY2(pixelsnear(img, magenta, 60) > 40, qPrintable(QString::number(s)));
        }

        // The shadow band darker than the panel it falls on; the backdrop in its colour.
        const QRect g = w.mcaccu->geometry();
        const QColor plain = w.grab(g).toImage().pixelColor(g.width() - 2, g.height() - 2);
        w.setmnucShadowChecked(false);
        w.graphshade();
        QApplication::processEvents();
        QVERIFY(w.grab(g).toImage().pixelColor(g.width() - 2, g.height() - 2).lightness() < plain.lightness() - 20);
        colourdialog::setchooser([](QWidget*, const QColor&) { return std::optional<QColor>(QColor(10, 200, 30)); });
        w.graphbackcolor();
        QCOMPARE(w.grab(g).toImage().pixelColor(2, 2), QColor(10, 200, 30));
        QVERIFY(w.mnucShadowChecked());
    }
};

QTEST_MAIN(tst_frmprogress)
#include "tst_frmprogress.moc"
