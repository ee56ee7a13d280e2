/*
 * Exercises the help calls at two levels: first the target, command and data that clshelp::Show
 * hands to a backend, then the viewer window and message boxes that showhelp brings up. While a
 * ScopedHelpBackend lives it receives the calls and the tests keep them in a list; after it the
 * same call reaches the real viewer. The viewer tests work in a TestFolder, so the help file can
 * be present, absent or damaged, and a BoxRecorder answers boxes that would otherwise wait for a
 * click.
 */
#include "core/clshelp.h"
#include "core/mdlgen.h"
#include "platform/helpwindow.h"
#include "platform/modal.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTreeWidget>
#include <QtTest>

namespace {

struct Call {
    QString target;
    int command;
    qint32 data;
};

// The message boxes shown while it lives: their icon, title and text.
struct BoxRecorder {
    struct Box {
        QMessageBox::Icon icon;
        QString title, text;
    };
    // Declared before the responder, whose lambda appends to it, so it is built first and
    // destroyed last.
    QList<Box> boxes;
    modal::ScopedResponder responder{[this](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        // A failed QVERIFY returns from the lambda only, so a dialog of another kind fails the
        // test without being recorded or clicked.
        QVERIFY(box);
        boxes.append({box->icon(), box->windowTitle(), box->text()});
        box->button(QMessageBox::Ok)->click();
    }};
};

const QString sorry = QStringLiteral("Sorry about that     ---  Quelt");

} // namespace

class tst_clshelp : public QObject {
    Q_OBJECT
private slots:
    // An invalid QVariant means no context and gives command 0 with data 0; a valid one gives
    // command 0xF with the number as data. The pane decides about the target: an empty one leaves
    // the file as it stands, otherwise both are trimmed and joined with ">".
    void showTarget_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QVariant>("context");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("data");
        QTest::newRow("no pane: file untouched") << "  /p/help.chm  " << "" << QVariant() << "  /p/help.chm  " << 0 << 0;
        QTest::newRow("pane: both trimmed") << " /p/help.chm " << "  MyWindow " << QVariant() << "/p/help.chm>MyWindow" << 0 << 0;
        // Emptiness is tested before trimming: three blanks count as a pane, so the ">" stays with
        // nothing after it.
        QTest::newRow("only blanks in the pane") << "/p/help.chm" << "   " << QVariant() << "/p/help.chm>" << 0 << 0;
        QTest::newRow("context number") << "/p/help.chm" << "MyWindow" << QVariant(41) << "/p/help.chm>MyWindow" << 0xF << 41;
        // Zero is a context like other numbers, so it must not be taken for a missing one.
        QTest::newRow("context zero") << "/p/help.chm" << "" << QVariant(0) << "/p/help.chm" << 0xF << 0;
        QTest::newRow("context as text") << "/p/help.chm" << "" << QVariant(QStringLiteral(" 7 ")) << "/p/help.chm" << 0xF << 7;
        QTest::newRow("context half rounds to even") << "/p/help.chm" << "" << QVariant(2.5) << "/p/help.chm" << 0xF << 2;
        // True counts as -1, as in Visual Basic, where a plain C++ conversion would give 1.
        QTest::newRow("context True") << "/p/help.chm" << "" << QVariant(true) << "/p/help.chm" << 0xF << -1;
    }
    void showTarget()
    {
        QFETCH(QString, file);
        QFETCH(QString, pane);
        QFETCH(QVariant, context);
        QList<Call> calls;
        ScopedHelpBackend backend([&](const QString& t, int c, qint32 d) { calls.append({t, c, d}); });
        clshelp().Show(file, pane, context);
        QCOMPARE(calls.size(), 1);
        QTEST(calls[0].target, "target");
        QTEST(calls[0].command, "command");
        QTEST(int(calls[0].data), "data");
    }

    void contextThatIsNoNumber()
    {
        QList<Call> calls;
        ScopedHelpBackend backend([&](const QString& t, int c, qint32 d) { calls.append({t, c, d}); });
        // Gives the number of the VbError that Show raised, or 0 if it returned normally.
        const auto errorof = [](const QVariant& v) {
            try {
                clshelp().Show(QStringLiteral("a.chm"), QString(), v);
            } catch (const VbError& e) {
                return e.number;
            }
            return 0;
        };
        QCOMPARE(errorof(QStringLiteral("abc")), int(vberr::TypeMismatch));
        // 3e10 is numeric but beyond the 32-bit maximum of 2147483647, so it is an overflow and
        // not a type mismatch.
        QCOMPARE(errorof(3e10), int(vberr::Overflow));
        QCOMPARE(errorof(QVariant::fromValue(QPoint(1, 2))), int(vberr::TypeMismatch));
        // The context is converted before the backend is called, so a bad one opens nothing.
        QVERIFY(calls.isEmpty());
    }

    void showhelpOpensMyWindowOfTheProgramsHelpFile()
    {
        TestFolder t;
        // showhelp looks for the file below the test folder, so the program's help folder is
        // copied there first.
        t.copyfromprogram(QStringLiteral("help"));
        {
            // The inner block ends the backend's life, so the next showhelp opens the real window.
            QList<Call> calls;
            ScopedHelpBackend backend([&](const QString& tg, int c, qint32 d) { calls.append({tg, c, d}); });
            showhelp();
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls[0].target, t.path(QStringLiteral("help/RodidiRuro.chm")) + QStringLiteral(">MyWindow"));
            QCOMPARE(calls[0].command, int(clshelp::HH_DISPLAY_TOPIC));
            QCOMPARE(calls[0].data, 0);
        }
        BoxRecorder boxes;
        showhelp();
        QVERIFY(boxes.boxes.isEmpty());
        HelpWindow* w = helpwindow::instance();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->parentWidget());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Quelt's Vedevu Varoz Help"));
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
        QCOMPARE(w->homepage(), QStringLiteral("/index.html"));
        QVERIFY(w->browser->toPlainText().contains(QStringLiteral("Welcome to Quelt's Vedevu Varoz")));
        QVERIFY(w->contents->topLevelItemCount() > 5);
        QCOMPARE(w->contents->topLevelItem(0)->text(0), QStringLiteral("Welcome"));

        // Asking again reuses the one viewer and brings it back to its first page.
        w->showtopic(QStringLiteral("games.html"));
        showhelp();
        QCOMPARE(helpwindow::instance(), w);
        QCOMPARE(w->currenttopic(), QStringLiteral("/index.html"));
    }

    void missingHelpFileGivesOneBoxAndTheCallerCarriesOn()
    {
        TestFolder t;
        BoxRecorder boxes;
        // The failure is reported, not raised to the caller (a window's F1 handler goes on after it).
        QVERIFY_THROWS_NO_EXCEPTION(showhelp());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes[0].title, sorry);
        QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("53\r\n")), qPrintable(boxes.boxes[0].text));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("RodidiRuro.chm")));
    }

    void damagedHelpFileNeverCrashes_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("empty") << "empty";
        QTest::newRow("header only") << "header";
        QTest::newRow("cut in half") << "half";
        QTest::newRow("bytes overwritten") << "scribbled";
    }
    void damagedHelpFileNeverCrashes()
    {
        QFETCH(QString, damage);
        TestFolder t;
        QFile real(QStringLiteral(VV_PROGRAM_DIR "/help/RodidiRuro.chm"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        QByteArray bytes = real.readAll();
        if (damage == QLatin1String("garbage")) {
            bytes = QByteArray(5000, '\x5A');
        } else if (damage == QLatin1String("empty")) {
            bytes.clear();
        } else if (damage == QLatin1String("header")) {
            bytes.truncate(0x60);
        } else if (damage == QLatin1String("half")) {
            bytes.truncate(bytes.size() / 2);
        } else {
            // Every 97th byte from offset 256 on gets all its bits flipped, so each one touched
            // surely changes while the first 256 bytes stay intact.
            for (qsizetype i = 0x100; i < bytes.size(); i += 97)
                bytes[i] = char(0xFF - bytes[i]);
        }
        t.write(QStringLiteral("help/RodidiRuro.chm"), bytes);
        BoxRecorder boxes;
        showhelp();
        // Either the readable part opens, or one box says why not; a file cut short is always refused.
        QVERIFY(boxes.boxes.size() <= 1);
        // Only the scribbled file may either open or be refused; the other four must give exactly
        // one box.
        if (damage != QLatin1String("scribbled"))
            QCOMPARE(boxes.boxes.size(), 1);
        if (!boxes.boxes.isEmpty()) {
            QCOMPARE(boxes.boxes[0].title, sorry);
            QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("321\r\n")));
        }
        // The viewer need not exist when the file was refused, so null is skipped here.
        if (HelpWindow* w = helpwindow::instance())
            w->browser->grab(); // lays out and paints whatever was read
    }
};

QTEST_MAIN(tst_clshelp)
#include "tst_clshelp.moc"
