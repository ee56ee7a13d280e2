// The basic-lessons window on a temporary program folder with the shipped pages and pictures and a
// practice-line file of our own.
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "keyboard/keyboardpicture.h"
#include "modules/frmbasic.h"
#include "platform/appsetup.h"
#include "platform/modal.h"
#include "platform/richtextbox.h"
#include "platform/roundedbar.h"
#include "platform/rtfreader.h"
#include "platform/soundplayer.h"
#include "platform/vberror.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QtTest>
#include <map>

using namespace shared;

namespace {

// Sets up one user, Ann, and records what the window reports. The handlers capture this object, so
// it has to stay where it was created for as long as the test runs.
struct Fixture {
    TestFolder t;
    QStringList errors;
    QStringList alerts;
    int answer = 0; // 0 "OK", 1 "Cancel"
    soundplayer::ScopedRecorder sounds;
    // The answer is read when the box appears, so a test can cancel one question and accept the
    // next by changing the member in between.
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = dynamic_cast<frmalert*>(&d)) {
            alerts << alerttext;
            box->cmb_Click(answer);
        }
    }};
    // Becomes null if the window is destroyed elsewhere, so the delete in the destructor cannot
    // free it twice.
    QPointer<frmbasic> w;

    // Fields not in the map take their defaults, and field 0 is always overwritten with the name.
    // The record is written before the settings are read, and the user index "0" then points at
    // it.
    explicit Fixture(const std::map<int, QString>& fields = {})
    {
        seterrorboxhandler([this](const VbError& e) { errors << e.description; });
        QStringList record;
        for (int f = 0; f < userfieldcount; ++f)
            record << (fields.count(f) ? fields.at(f) : userdefault(f));
        record[0] = QStringLiteral("Ann");
        t.write("user.bxt", record.join(',').toLatin1() + "\r\n");
        clssettings().readsettings();
        currentuser = QStringLiteral("0");
        // The texts folder is not among the copied ones. Its two practice files are written below
        // instead, so the expected lines do not depend on the shipped wording.
        for (const char* folder : {"art", "images", "basic", "basicpics"})
            t.copyfromprogram(QLatin1String(folder));
        QDir().mkpath(t.path("uscore"));
        t.write("uscore/Ann.bxt", "");
        // Practice lines: "line <i> of <set>" for the pages 7 to 21 of each set.
        for (int set = 0; set < 2; ++set) {
            QByteArray bytes;
            for (int i = 0; i < 15; ++i)
                bytes += QStringLiteral("line %1 of %2").arg(i).arg(set).toLatin1() + "\r\n";
            t.write(set ? "texts/basic1.bxt" : "texts/basic.bxt", bytes);
        }
    }
    // The window is deleted while the members it may still use are alive. The error handler is
    // program-wide and captures this fixture, so it is emptied before the fixture is gone.
    ~Fixture()
    {
        delete w.data();
        seterrorboxhandler({});
    }

    frmbasic* open()
    {
        w = new frmbasic;
        showactive(w, nullptr);
        return w;
    }
    void type(const QString& text)
    {
        typekeys(w->rttype, text);
    }
    // Reads the current user's entry of one of the shared field lists. The same current() gives a
    // reference, which some tests assign to in order to jump to a page.
    QString field(QStringList& f) const { return current(f); }
    // Needs both the panel and the keyboard picture, so a negated check passes as soon as one of
    // them is hidden. isVisibleTo() asks whether a widget would show along with the window, which
    // does not depend on the window being on screen.
    bool panel() const { return w->pnl1->isVisibleTo(w) && w->pickey->isVisibleTo(w); }
};

} // namespace

class tst_frmbasic : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { appsetup::setup(*qApp); }
    // Qt Test calls this before each test function and each data row, so shared state left by one
    // case does not reach the next.
    void init() { shared::reset(); }

    // The stored page counts from 0 and so does the plain page number, while the "1 / 22" label
    // counts from 1. A stored 6, as used by many tests below, is therefore page 7.
    void opensattheuserspage()
    {
        Fixture f({{f_userlesson, QStringLiteral("0")}});
        f.open();
        QCOMPARE(f.w->lbllessonno->text(), QStringLiteral("0"));
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("1 / 22"));
        QCOMPARE(f.w->lbllswt->property("twips").toInt(), 86);
        QVERIFY(!f.panel());
        QVERIFY(f.w->rt->isVisibleTo(f.w));
        QCOMPARE(f.w->comname->currentText(), QStringLiteral("Qwerty Lessons"));
        // Going back from the first page must neither make the position negative nor raise an
        // error.
        f.w->cmbnav_Click(0); // nothing before the first page
        QCOMPARE(f.field(userlesson), QStringLiteral("0"));
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("1 / 22"));
        QVERIFY(f.errors.isEmpty());
    }

    // Page 7 is the first with a practice line, and here the window opens on it directly instead
    // of being turned to it.
    void opensatapracticepagewiththefocusinthetypingbox()
    {
        Fixture f({{f_userlesson, QStringLiteral("6")}});
        f.open();
        QVERIFY(f.panel());
        QCOMPARE(QApplication::focusWidget(), f.w->rttype);
        // The key goes to whichever widget has the focus and not to the typing box by name. It
        // would be lost to the check below if the window opened with the focus elsewhere.
        QTest::keyClick(QApplication::focusWidget(), 'l'); // a key typed at once lands in the typing box
        QCOMPARE(f.w->rttype->Text(), QStringLiteral("l"));
        QVERIFY(f.errors.isEmpty());
    }

    // Starts on page 6 with stage 2, so the 0 read after the first turn must have been written by
    // that turn. The test then walks over both edges of the practice pages and past the end of the
    // set.
    void pagesturnandwritethestage()
    {
        Fixture f({{f_userlesson, QStringLiteral("5")}, {f_usermain, QStringLiteral("2")}});
        f.open();
        QVERIFY(!f.panel());
        // Page 6 -> 7: the practice panel with the set's first line, the typing box focused.
        QTest::mouseClick(f.w->cmbnav[1], Qt::LeftButton);
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("7 / 22"));
        QCOMPARE(f.field(usermain), QStringLiteral("0"));
        QVERIFY(f.panel());
        QCOMPARE(f.w->rtlesson->Text(), QStringLiteral("line 0 of 0"));
        QCOMPARE(f.w->lessontext, QStringLiteral("line 0 of 0"));
        QCOMPARE(QApplication::focusWidget(), f.w->rttype);
        // One printed mark means that the key for the first letter is shown before anything has
        // been typed.
        QCOMPARE(f.w->pickey->printed().size(), 1); // the first key shown

        // Page Down in the typing box turns one page.
        QTest::keyClick(f.w->rttype, Qt::Key_PageDown);
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("8 / 22"));
        QCOMPARE(f.w->rtlesson->Text(), QStringLiteral("line 1 of 0"));
        // Page Up goes back exactly one page, so the two keys undo each other.
        QTest::keyClick(f.w->rttype, Qt::Key_PageUp);
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("7 / 22"));

        // Page 21 -> 22: no panel, stage still 0; past the last page: stage 1, position 0, page 22 stays.
        current(userlesson) = QStringLiteral("19");
        f.w->cmbnav_Click(1);
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("21 / 22"));
        f.w->cmbnav_Click(1);
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("22 / 22"));
        QVERIFY(!f.panel());
        QCOMPARE(f.field(usermain), QStringLiteral("0"));
        f.w->cmbnav_Click(1);
        QCOMPARE(f.field(usermain), QStringLiteral("1"));
        QCOMPARE(f.field(userlesson), QStringLiteral("0"));
        // The labels keep describing the page on screen, although the stored position has already
        // gone back to 0.
        QCOMPARE(f.w->lbllessonno->text(), QStringLiteral("21"));
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("22 / 22"));
        // The click counts on from the stored 0 and so shows page 2. It also sets the stage back
        // to 0, as a turn to any of the pages tried above does.
        f.w->cmbnav_Click(1);
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("2 / 22"));
        QCOMPARE(f.field(usermain), QStringLiteral("0"));
        QVERIFY(f.errors.isEmpty());
    }

    // Every shipped practice line is seen whole in its box, in each of the program's fonts: the box's own
    // font metrics keep the line within the room the box gives its text, and that room is the box's.
    void shippedLinesSeenWhole_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("font");
        // Two sets with four fonts give eight rows, each of which goes through all fifteen
        // practice pages.
        for (int set = 0; set < 2; ++set)
            for (const char* font : {"Book Antiqua", "Courier New", "Times New Roman", "MS Sans Serif"})
                QTest::addRow("%s %s", set ? "Dvorak" : "Qwerty", font) << set << QString::fromLatin1(font);
    }
    void shippedLinesSeenWhole()
    {
        QFETCH(int, set);
        QFETCH(QString, font);
        // The lesson set and the keyboard are given the same value, so the Dvorak rows run with a
        // Dvorak keyboard and the two settings agree.
        Fixture f({{f_userlesson, QStringLiteral("6")}, {f_usercourse, QString::number(set)},
                   {f_keyboardcourse, QString::number(set)}, {f_fontname, font}});
        // Overwrites the fixture's own practice files with the shipped ones. It has to come before
        // open(), since the window starts on a practice page.
        f.t.copyfromprogram(QStringLiteral("texts"));
        f.open();
        const QColor paper(0xFF, 0xFD, 0xF4);
        for (int page = 7; page <= 21; ++page) {
            QCOMPARE(f.w->lbllesson->text(), QStringLiteral("%1 / 22").arg(page));
            const QString line = f.w->rtlesson->Text();
            // Page 7 belongs to the first line, hence the offset of 7. Comparing three characters
            // is enough to tell that the shown line starts as the listed one does.
            QVERIFY(line.startsWith(basiclines[page - 7].left(3)));
            const QFont shown = f.w->rtlesson->font();
            QCOMPARE(shown.family(), font);
            // The typing box must use the same font, because the typed line has to fit just as the
            // printed one does.
            QCOMPARE(f.w->rttype->font(), shown);
            // The failure text names the page, the pixel size and the line, which is what is
            // needed to find a line that is too long for one font.
            QVERIFY2(QFontMetrics(shown).horizontalAdvance(line) <= f.w->practiceroom(),
                     qPrintable(QStringLiteral("page %1 at %2 px: %3").arg(page).arg(shown.pixelSize()).arg(line)));
            const int margin = int(f.w->rtlesson->document()->documentMargin());
            // The room is the visible width less the document margin on both sides and one further
            // pixel. Without this check a wrong practiceroom() could let the width comparison
            // above pass.
            QCOMPARE(f.w->practiceroom(), f.w->rtlesson->viewport()->width() - 2 * margin - 1);
            // Nothing drawn in the box's right margin: no character runs into the edge.
            const QImage box = f.w->rtlesson->viewport()->grab().toImage();
            // Goes through the right margin pixel by pixel. A letter that reaches into it would
            // leave at least one pixel that differs from the paper colour, which the measured
            // width alone might not reveal.
            for (int x = box.width() - margin; x < box.width(); ++x)
                for (int y = 0; y < box.height(); ++y)
                    QVERIFY2(box.pixelColor(x, y) == paper, qPrintable(QStringLiteral("page %1, x %2").arg(page).arg(x)));
            // After page 21 this turns to page 22, which has no practice line, and the loop ends
            // there.
            f.w->cmbnav_Click(1);
        }
        QVERIFY(f.errors.isEmpty());
    }

    void practiceline_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        // "line 0 of 0" is 11 characters: positions 1 to 9 are examined, out of 10.
        QTest::newRow("exact") << "100" << "line 0 of 0" << true;
        // "lime" has one wrong letter among the examined ones, which gives 90 %. That passes a
        // minimum of 90 and fails the 91 of the next row, so the limit itself is allowed.
        QTest::newRow("at the minimum") << "90" << "lime 0 of 0" << true;
        QTest::newRow("below the minimum") << "91" << "lime 0 of 0" << false;
        // The typed "xx" stands at positions 10 and 11, in place of the last blank and the last
        // "0", so the result is still 100 %.
        QTest::newRow("last characters not examined") << "100" << "line 0 ofxx" << true;
    }

    // Each typed text is as long as the line, and the last character alone brings the verdict
    // without a further key. Passing turns the page; failing gives a message and shows the same
    // line again.
    void practiceline()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        Fixture f({{f_userlesson, QStringLiteral("6")}, {f_minaccuracy, minimum}});
        f.open();
        f.w->rttype->setFocus();
        f.type(typed);
        if (passes) {
            QVERIFY(f.alerts.isEmpty());
            QCOMPARE(f.field(userlesson), QStringLiteral("7"));
            QCOMPARE(f.w->rtlesson->Text(), QStringLiteral("line 1 of 0"));
        } else {
            QCOMPARE(f.alerts, QStringList{QStringLiteral("Your Acurcy is less than your Accuracy setting")});
            QCOMPARE(f.field(userlesson), QStringLiteral("6"));
            QCOMPARE(f.w->rtlesson->Text(), QStringLiteral("line 0 of 0"));
        }
        // The typing box is emptied in both cases, ready for the next line or for another try.
        QCOMPARE(f.w->rttype->Text(), QString());
        QVERIFY(f.errors.isEmpty());
    }

    void wrongkeysaremarkednotrefused()
    {
        Fixture f({{f_userlesson, QStringLiteral("6")}, {f_moveonerror, QStringLiteral("0")}});
        f.open();
        f.w->rttype->setFocus();
        // The line begins with "li", so "l" is right and "x" is wrong. Both letters stay in the
        // box although moving on after an error is off, and one error sound is played.
        f.type(QStringLiteral("lx"));
        QCOMPARE(f.w->rttype->Text(), QStringLiteral("lx"));
        QCOMPARE(int(f.sounds.played.filter(QStringLiteral("wrong.wav")).size()), 1);
    }

    // With the highlight on, the next character shows in the selection's colour from the first show of a
    // practice page, not only once the options window has set the look again.
    void nextcharacterhighlightvisibleatfirstshow()
    {
        Fixture f({{f_userlesson, QStringLiteral("6")}, {f_highlight, QStringLiteral("1")}});
        f.open();
        // The colours are read from a picture of the box, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        QVERIFY(f.panel());
        f.type(QStringLiteral("l"));
        // After the "l" has been typed the selection covers the one character at index 1, the "i".
        QCOMPARE(f.w->rtlesson->SelStart(), 1);
        QCOMPARE(f.w->rtlesson->SelLength(), 1);
        // The top row of the selected "i": the selection's colour, not the box's.
        QTextCursor c(f.w->rtlesson->document());
        // The cursor positions before and after the "i" give its left and right edges.
        c.setPosition(1);
        const QRect from = f.w->rtlesson->cursorRect(c);
        c.setPosition(2);
        const QRect to = f.w->rtlesson->cursorRect(c);
        const QImage shot = f.w->rtlesson->viewport()->grab().toImage();
        const QColor selection = f.w->rtlesson->palette().color(QPalette::Active, QPalette::Highlight);
        int shown = 0;
        // Begins one pixel inside the character and looks just below its top edge. One matching
        // pixel is enough, because the letter itself may cover some of the row.
        for (int x = from.left() + 1; x < to.left(); ++x)
            shown += shot.pixelColor(x, from.top() + 1) == selection;
        QVERIFY2(shown > 0, qPrintable(shot.pixelColor(from.left() + 1, from.top() + 1).name()));
    }

    void picturesareplacedonthepage()
    {
        Fixture f({{f_userlesson, QStringLiteral("1")}});
        f.open();
        // Uses the window's own placement list for page 2, so the test follows changes to that
        // list. A picture counts as placed when the document holds one at the listed position.
        for (const frmbasic::PagePicture& pic : frmbasic::pagepictures(QStringLiteral("2.btf")))
            QVERIFY2(!rtf::pictureat(*f.w->rt->document(), pic.position).isNull(), qPrintable(pic.picture));
        // The box is locked once the pictures are in, so a reader cannot edit the page.
        QVERIFY(f.w->rt->Locked());
        QCOMPARE(f.w->rt->textCursor().position(), 1);
    }

    void lessonset()
    {
        Fixture f({{f_userlesson, QStringLiteral("3")}});
        f.open();
        // A Qwerty keyboard asks before taking the Dvorak set; "Cancel" changes nothing.
        f.answer = 1;
        // Setting the index alone does not count as a choice by the user, so the handler is called
        // directly afterwards.
        f.w->comname->setCurrentIndex(1);
        f.w->comname_Click();
        QCOMPARE(f.alerts.size(), 1);
        QVERIFY(f.alerts[0].startsWith(QStringLiteral("Your selected keyboard is QWERTY\r\n")));
        // Cancelling also puts the list back to the set in use, so that it does not show a choice
        // that was refused.
        QCOMPARE(f.w->comname->currentIndex(), 0);
        QCOMPARE(f.field(usercourse), QStringLiteral("0"));
        QCOMPARE(f.field(userlesson), QStringLiteral("3"));
        // "OK": the first page of the Dvorak set, whose fifth page is its own.
        f.answer = 0;
        f.w->comname->setCurrentIndex(1);
        f.w->comname_Click();
        QCOMPARE(f.field(usercourse), QStringLiteral("1"));
        QCOMPARE(f.field(userlesson), QStringLiteral("0"));
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("1 / 22"));
        current(userlesson) = QStringLiteral("3");
        f.w->cmbnav_Click(1);
        QVERIFY(!rtf::pictureat(*f.w->rt->document(), 38).isNull());
        QVERIFY(f.w->rt->toPlainText().contains(QStringLiteral("A O E U")));
        current(userlesson) = QStringLiteral("5");
        f.w->cmbnav_Click(1);
        QCOMPARE(f.w->rtlesson->Text(), QStringLiteral("line 0 of 1"));

        // The page menu's set items ask nothing and start the set from its first page.
        f.w->mnubbasiclessons_Click(0);
        // Still two: both questions came from the choices in the list above, and the menu added
        // none.
        QCOMPARE(f.alerts.size(), 2);
        QCOMPARE(f.w->comname->currentIndex(), 0);
        QCOMPARE(f.field(userlesson), QStringLiteral("0"));
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("1 / 22"));
        QVERIFY(f.errors.isEmpty());
    }

    void missingpage()
    {
        Fixture f({{f_userlesson, QStringLiteral("2")}, {f_usermain, QStringLiteral("2")}});
        QFile::remove(f.t.path("basic/4.btf"));
        f.open();
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("3 / 22"));
        f.w->cmbnav_Click(1); // page 4 is missing
        QCOMPARE(f.errors, QStringList{QStringLiteral("File not found")});
        // The position and the plain page number move on before the page is read, so they already
        // say 3. The "3 / 22" label belongs to the page shown before, and the text box is hidden
        // instead of showing the old page under a new number.
        QCOMPARE(f.field(userlesson), QStringLiteral("3"));
        QCOMPARE(f.w->lbllessonno->text(), QStringLiteral("3"));
        QCOMPARE(f.w->lbllesson->text(), QStringLiteral("3 / 22"));
        QVERIFY(!f.w->rt->isVisibleTo(f.w));
        QCOMPARE(f.field(usermain), QStringLiteral("2")); // the stage is written only after a page shows
    }

    void missingpicture()
    {
        Fixture f({{f_userlesson, QStringLiteral("5")}});
        // The picture belongs to page 6, which is stored as 5. Its page text is present, so the
        // page itself opens and just the picture fails.
        QFile::remove(f.t.path("basicpics/62.gif"));
        f.open();
        QCOMPARE(f.errors, QStringList{QStringLiteral("File not found")});
        // The picture at position 255 is in place despite the error, so one missing file does not
        // empty the page.
        QVERIFY(!rtf::pictureat(*f.w->rt->document(), 255).isNull());
        QVERIFY(!f.w->rt->Locked());
    }
};

QTEST_MAIN(tst_frmbasic)
#include "tst_frmbasic.moc"
