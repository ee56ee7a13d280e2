// The message box and the input box, answered by clicking their real buttons.
#include "core/frmalert.h"
#include "core/frminput.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/soundplayer.h"
#include "support/testenv.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

namespace {

// Two users, the first with focussound `flag`; currentuser names the first.
void oneuser(const QString& flag)
{
    shared::resizestore(2);
    for (int f = 0; f < shared::userfieldcount; ++f)
        (*shared::userfields()[f])[0] = shared::userdefault(f);
    shared::focussound[0] = flag;
    shared::currentuser = QStringLiteral("0");
}

// Shows the message box and hands it to `answer`.
void alert(const QString& text, int icon, int buttons, const std::function<void(frmalert&)>& answer)
{
    modal::ScopedResponder r([&](QDialog& d) {
        auto& box = dynamic_cast<frmalert&>(d);
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        answer(box);
    });
    showalert(text, icon, buttons);
}

void moveto(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class tst_boxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }

    void buttonsAnswer_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("cancelEnabled");
        QTest::addColumn<int>("result");
        QTest::newRow("0 ok") << 0 << 0 << false << -1;
        QTest::newRow("0 cancel disabled") << 0 << 1 << false << 0;
        QTest::newRow("1 ok") << 1 << 0 << true << -1;
        QTest::newRow("1 cancel") << 1 << 1 << true << 0;
        QTest::newRow("2 cancel") << 2 << 1 << true << 0;
        QTest::newRow("-5 ok") << -5 << 0 << true << -1;
    }
    void buttonsAnswer()
    {
        QFETCH(int, buttons);
        QFETCH(int, click);
        QFETCH(bool, cancelEnabled);
        QFETCH(int, result);
        TestFolder t;
        shared::alertresult = 99;
        bool stillOpen = false;
        alert("Question?", 1, buttons, [&](frmalert& box) {
            QCOMPARE(shared::alertresult, 0);
            QVERIFY(box.cmb[1]->isVisible());
            QCOMPARE(box.cmb[1]->isEnabled(), cancelEnabled);
            QTest::mouseClick(box.cmb[click], Qt::LeftButton);
            stillOpen = box.isVisible();
        });
        QCOMPARE(shared::alertresult, result);
        // Clicking the disabled "Cancel" leaves the box open.
        QCOMPARE(stillOpen, click == 1 && !cancelEnabled);
    }
};

QTEST_MAIN(tst_boxes)
#include "tst_boxes.moc"
