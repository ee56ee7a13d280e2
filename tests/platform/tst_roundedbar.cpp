// The progress bars of the module windows: drawn as the rounded style-sheet block they replace, at every
// width, and repainted over at least every pixel that changes when the width changes.
#include "platform/roundedbar.h"

#include <QLabel>
#include <QPaintEvent>
#include <QtTest>

namespace {
// A window-coloured parent, as the bars' windows are.
struct Backdrop : QWidget {
    Backdrop()
    {
        resize(140, 20);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x20, 0x30, 0x90));
        setPalette(p);
    }
};

// Adds up the areas of the paint events sent to the object it is installed on. Returning false
// passes the event on, so the object still draws itself.
struct RegionLog : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
} // namespace

class tst_roundedbar : public QObject {
    Q_OBJECT
private slots:
    void drawsAsTheStyleSheetBlock()
    {
        const QColor green(0x4C, 0xE0, 0x6A);
        const QRect track(3, 4, 127, 14);
        Backdrop withlabel, withbar;
        auto* label = new QLabel(&withlabel);
        label->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(green.name()));
        RoundedBar bar(&withbar, track, green);
        // Both ends are covered: 0, where nothing of the block shows, and the full 127. Widths
        // below 6 have no room for two corners of 3 pixels side by side.
        for (int w = 0; w <= track.width(); ++w) {
            label->setGeometry(track.x(), track.y(), w, track.height());
            bar.setbarwidth(w);
            QCOMPARE(bar.barwidth(), w);
            if (withbar.grab().toImage() != withlabel.grab().toImage())
                QFAIL(qPrintable(QStringLiteral("width %1 drawn differently").arg(w)));
        }
        // Widths outside the track are clamped: 500 becomes 127 and -4 becomes 0.
        bar.setbarwidth(500);
        QCOMPARE(bar.barwidth(), track.width());
        bar.setbarwidth(-4);
        QCOMPARE(bar.barwidth(), 0);
    }

    void repaintsEveryPixelThatChanges()
    {
        Backdrop window;
        RoundedBar bar(&window, QRect(3, 4, 127, 14), QColor(0xFF, 0xD8, 0x3A));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        RegionLog log;
        bar.installEventFilter(&log);
        QCoreApplication::processEvents();
        int repainted = 0;
        // A step starts from the width before it, so the order matters: 5 to 6 and 40 to 41 grow
        // by a pixel, 127 to 126 shrinks by one, 126 to 0 empties the bar, and the rest are jumps.
        for (int w : {1, 5, 6, 7, 8, 40, 41, 127, 126, 0, 60, 3, 9, 100}) {
            const QImage before = bar.grab().toImage();
            // Cleared after the first grab and copied before the second, because grab() draws
            // through paint events that the filter would log too.
            log.painted = QRegion();
            bar.setbarwidth(w);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const QRegion painted = log.painted;
            const QImage after = bar.grab().toImage();
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (before.pixel(x, y) != after.pixel(x, y) && !painted.contains(QPoint(x, y)))
                        QFAIL(qPrintable(QStringLiteral("width %1: pixel %2,%3 changed, not repainted").arg(w).arg(x).arg(y)));
            repainted += painted.boundingRect().width();
        }
        // A step of a pixel repaints the rounded end, not the bar.
        log.painted = QRegion();
        // The loop ended at 100, so this is growth by one pixel.
        bar.setbarwidth(101);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(log.painted.boundingRect().width() <= 2 * RoundedBar::radius);
        QVERIFY(repainted > 0);
    }
};

QTEST_MAIN(tst_roundedbar)
#include "tst_roundedbar.moc"
