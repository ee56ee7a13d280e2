// The options window driven by clicks and typing: what reaches the user store at once, what "OK" writes,
// what "Cancel" takes back, the number boxes, the font, deleting users and clearing scores, the main
// window's user list afterwards, and the hover looks and focus sound. Message boxes are answered through
// their buttons.
#include "core/clssettings.h"
#include "core/frmalert.h"
#include "core/frmmain.h"
#include "core/shared.h"
#include "modules/moduleframe.h"
#include "options/frmoptions.h"
#include "platform/appsetup.h"
#include "platform/fontdialog.h"
#include "platform/modal.h"
#include "platform/soundplayer.h"
#include "platform/vbfunc.h"
#include "platform/graphbutton.h"
#include "support/filesizelimit.h"
#include "support/readonlyfolder.h"
#include "support/testenv.h"
#include "data/boxes.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <optional>

using namespace shared;

namespace {

// A user line: name, then the defaults with the given lesson position.
QByteArray record(const QByteArray& name, const QByteArray& lesson = "0")
{
    return name + ",0,0," + lesson + ",1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1\r\n";
}

const QByteArray threeusers = record("A") + record("B") + record("C");

// Answers the message boxes (0 "OK", 1 "Cancel"; "OK" once the list is used up) and hands an options window
// opened through showoptionswindow to `options`.
struct Answers {
    QStringList texts;
    QList<int> answers;
    std::function<void(frmoptions&)> options;
    modal::ScopedResponder responder{[this](QDialog& d) {
        if (auto* box = qobject_cast<frmalert*>(&d)) {
            texts << alerttext;
            QTest::mouseClick(box->cmb[answers.isEmpty() ? 0 : answers.takeFirst()], Qt::LeftButton);
        } else if (auto* w = qobject_cast<frmoptions*>(&d); w && options) {
            options(*w);
        }
    }};
};

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// The program folder with users, the store read, `current` the current user.
struct Users {
    TestFolder dir;
    explicit Users(const QByteArray& file = threeusers, int current = 0)
    {
        dir.write(QStringLiteral("user.bxt"), file);
        clssettings().readsettings();
        currentuser = QString::number(current);
    }
    QByteArray file() const { return dir.read(QStringLiteral("user.bxt")); }
};

// The pixels of a line edit's text: every pixel inside its border that is not the box's background.
int ink(QLineEdit* box)
{
    const QImage image = box->grab().toImage();
    const QColor paper = image.pixelColor(2, 2);
    int n = 0;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            n += image.pixelColor(x, y) != paper;
    return n;
}

} // namespace

class tst_frmoptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { appsetup::setup(*qApp); }
    void settingsByClicksReachTheFileOnOk();
    void tabChangeDropsUnconfirmedNumbersOnly();
    void numberBoxes_data();
    void numberBoxes();
    void spinButtons();
    void cancelTakesBackOnlyThisWindowsChanges();
    void fontDialog();
    void fontDialogKeepsTheStoredName();
    void fontDialogOpensOnTheRegularStyle_data();
    void fontDialogOpensOnTheRegularStyle();
    void fontDialogFamilyComesWithItsRegularStyle_data();
    void fontDialogFamilyComesWithItsRegularStyle();
    void layoutBoxTakesTypedText();
    void labelsStayOnTheirPages();
    void deleteUser_data();
    void deleteUser();
    void deleteRefusals();
    void hugeNameListedCut();
    void deleteThePickedOfTwoAlike();
    void clearRefusesALink();
    void deleteOrClearKeepsWhatCannotGo_data();
    void deleteOrClearKeepsWhatCannotGo();
    void clearScores();
    void mainWindowListFollows();
    void moduleWindowOpensTheWindow();
    void artwork();
    void hoverLooksAndFocusSound_data();
    void hoverLooksAndFocusSound();
};

void tst_frmoptions::settingsByClicksReachTheFileOnOk()
{
    Users u;
    soundplayer::ScopedRecorder sounds;
    frmoptions w;
    w.show();
    QCOMPARE(w.comuser->currentText(), QStringLiteral("A"));
    QCOMPARE(w.chk[0]->shown(), QStringLiteral("imgchecked"));

    click(w.chk[0]);                                 // Key Sound off
    QCOMPARE(w.chk[0]->shown(), QStringLiteral("imgcheck1"));
    click(w.lbltype[1]);                             // Focus Sound off, by its caption
    QCOMPARE(keysound[0], QStringLiteral("0"));      // stored at the click
    QCOMPARE(focussound[0], QStringLiteral("0"));
    QCOMPARE(u.file(), threeusers);                  // not written yet

    click(w.lbltab[1]);
    click(w.piclayout1);                             // Dvorak
    QCOMPARE(keyboardcourse[0], QStringLiteral("1"));
    QCOMPARE(w.piclayout1->shown(), QStringLiteral("imgopted1"));
    QCOMPARE(w.piclayout->shown(), QStringLiteral("imgopt"));

    click(w.lbltab[3]);
    click(w.lbltype[6]);                             // "Game Level" is only a caption
    click(w.lbltab[2]);
    for (int i = 2; i < 6; ++i)
        click(w.chk[i]);
    click(w.chk[4]);                                 // Highlight twice: back on
    retype(w.txtaccu, QStringLiteral("40"));
    retype(w.txtspeed, QStringLiteral("20"));
    click(w.cmbok);

    QVERIFY(!w.isVisible());
    QCOMPARE(u.file(), QByteArray("A,0,0,0,0,0,Book Antiqua,red,14,0,1,0,0,1,0,40,20,0,0,0,0,0,0,1\r\n")
                           + record("B") + record("C"));
}

void tst_frmoptions::tabChangeDropsUnconfirmedNumbersOnly()
{
    Users u;
    frmoptions w;
    w.show();
    click(w.lbltab[2]);
    retype(w.txtaccu, QStringLiteral("33"));
    click(w.chk[3]);                                 // Key Preview off, at once
    click(w.lbltab[1]);
    click(w.lbltab[2]);
    QCOMPARE(w.txtaccu->text(), QStringLiteral("25"));
    QCOMPARE(w.chk[3]->shown(), QStringLiteral("imgcheck"));

    // The region and the level are stored by "OK" on the page they are set on.
    click(w.lbltab[1]);
    w.comlayuot->setFocus();
    QTest::keyClick(w.comlayuot, Qt::Key_Down);      // "US Layout"
    QCOMPARE(w.comlayuot->currentText(), QStringLiteral("US Layout"));
    click(w.lbltab[3]);
    QCOMPARE(w.comlayuot->currentIndex(), 0);        // dropped by the tab change
    click(w.lbltab[1]);
    w.comlayuot->setFocus();
    QTest::keyClick(w.comlayuot, Qt::Key_Down);
    click(w.cmbok);
    QCOMPARE(layoutregion[0], QStringLiteral("1"));
    QCOMPARE(keypreview[0], QStringLiteral("0"));
    QVERIFY(u.file().startsWith("A,0,0,0,1,1,Book Antiqua,red,14,1,0,1,0,1,1,25,10,"));
}

void tst_frmoptions::numberBoxes_data()
{
    QTest::addColumn<int>("box");         // 0 accuracy, 1 speed, 2 level
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("above the limit") << 0 << "75" << "50" << "50";
    QTest::newRow("below zero") << 1 << "-3" << "0" << "0";
    QTest::newRow("letters refused") << 0 << "1a2b" << "12" << "12";
    QTest::newRow("a comma refused") << 1 << "1,5" << "15" << "15";
    QTest::newRow("a fraction") << 0 << "25.5" << "25.5" << "25.5";
    QTest::newRow("a lone minus") << 1 << "-" << "-" << "0";
    QTest::newRow("empty: the default") << 0 << "" << "" << "25";
    QTest::newRow("level above its limit") << 2 << "9" << "2" << "2";
    QTest::newRow("two decimals, shown whole") << 0 << "12.75" << "12.75" << "12.75";
    QTest::newRow("the longest value") << 1 << "49.9999" << "49.9999" << "49.9999";
}

void tst_frmoptions::numberBoxes()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    Users u;
    frmoptions w;
    w.show();
    click(w.lbltab[box == 2 ? 3 : 2]);
    QLineEdit* boxes[3] = {w.txtaccu, w.txtspeed, w.txtlevel};
    retype(boxes[box], typed);
    QCOMPARE(boxes[box]->text(), shown);
    // The whole value is in sight: the box shows as much text as a box wide enough for it would.
    QLineEdit wide;
    wide.setStyleSheet(boxes[box]->styleSheet());
    wide.setFont(boxes[box]->font());
    wide.setAlignment(Qt::AlignCenter);
    wide.resize(300, boxes[box]->height());
    wide.setText(shown);
    boxes[box]->home(false);
    QVERIFY2(ink(boxes[box]) >= ink(&wide) * 97 / 100, qPrintable(QStringLiteral("%1 of %2").arg(ink(boxes[box])).arg(ink(&wide))));
    QVERIFY(QFontMetrics(boxes[box]->font()).horizontalAdvance(shown) <= frmoptions::numberroom(boxes[box]));
    click(w.cmbok);
    QStringList* fields[3] = {&minaccuracy, &minspeed, &gamelevel};
    QCOMPARE((*fields[box])[0], stored);
    clssettings().readsettings();                    // the file reads back whole
    QCOMPARE(username, QStringList({"A", "B", "C", ""}));
}

void tst_frmoptions::spinButtons()
{
    // A stored value above the limit shows clamped, and "OK" stores the clamped value.
    Users u(QByteArray("A,0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,80,49.5,0,0,0,2,0,0,1\r\n"));
    frmoptions w;
    w.show();
    click(w.lbltab[2]);
    QCOMPARE(w.txtaccu->text(), QStringLiteral("50"));
    click(w.cmbaccu[0]);                             // at the limit: nothing
    QCOMPARE(w.txtaccu->text(), QStringLiteral("50"));
    click(w.cmbspeed[0]);                            // 49.5 + 1 clamps to 50
    QCOMPARE(w.txtspeed->text(), QStringLiteral("50"));
    click(w.cmbspeed[1]);
    QCOMPARE(w.txtspeed->text(), QStringLiteral("49"));
    retype(w.txtaccu, QStringLiteral("0"));
    click(w.cmbaccu[1]);                             // at zero: nothing
    QCOMPARE(w.txtaccu->text(), QStringLiteral("0"));
    click(w.cmbaccu[0]);
    QCOMPARE(w.txtaccu->text(), QStringLiteral("1"));
    click(w.cmbok);
    QCOMPARE(minaccuracy[0], QStringLiteral("1"));
    QCOMPARE(minspeed[0], QStringLiteral("49"));

    Users again(QByteArray("A,0,0,0,1,1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,2,0,0,1\r\n"));
    frmoptions w2;
    w2.show();
    click(w2.lbltab[3]);
    QCOMPARE(w2.txtlevel->text(), QStringLiteral("2"));
    click(w2.cmblevel[0]);
    QCOMPARE(w2.txtlevel->text(), QStringLiteral("2"));
    click(w2.cmblevel[1]);
    click(w2.cmbok);
    QCOMPARE(gamelevel[0], QStringLiteral("1"));
}

void tst_frmoptions::cancelTakesBackOnlyThisWindowsChanges()
{
    Users u(threeusers, 1);
    userlesson[1] = QStringLiteral("7");             // reached in the window below, not yet written
    {
        frmoptions w;
        w.show();
        click(w.chk[0]);
        click(w.lbltab[1]);
        click(w.piclayout1);
        click(w.cmbcancel);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(keysound[1], QStringLiteral("1"));
    QCOMPARE(keyboardcourse[1], QStringLiteral("0"));
    QCOMPARE(userlesson[1], QStringLiteral("7"));
    QCOMPARE(currentuser, QStringLiteral("1"));
    QCOMPARE(u.file(), threeusers);

    // The close button keeps the changes in memory and writes nothing.
    {
        frmoptions w;
        w.show();
        click(w.chk[0]);
        click(w.cmbcontrol[2]);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(keysound[1], QStringLiteral("0"));
    QCOMPARE(u.file(), threeusers);
}

void tst_frmoptions::fontDialog()
{
    Users u;
    QList<std::pair<QString, double>> presets;
    fontdialog::Choice answer{true, QStringLiteral("Serif, Bold\nItalic"), 10.5};
    fontdialog::ScopedChooser chooser([&](QWidget*, const QString& name, double size, const QString& title) {
        presets << std::pair(name, size);
        [&] { QCOMPARE(title, QStringLiteral("Select Font")); }();
        return answer;
    });
    frmoptions w;
    w.show();
    click(w.cmbfond);
    QCOMPARE(presets.value(0), std::pair(QStringLiteral("Book Antiqua"), 14.0));
    QCOMPARE(fontname[0], QStringLiteral("Serif BoldItalic"));   // no field separator, no line break
    QCOMPARE(fontsize[0], QStringLiteral("10.5"));
    QCOMPARE(w.txtfont->text(), fontname[0]);

    answer = fontdialog::Choice{};                   // "Cancel"
    click(w.cmbfond);
    QCOMPARE(presets.value(1), std::pair(QStringLiteral("Serif BoldItalic"), 10.5));
    QCOMPARE(fontname[0], QStringLiteral("Serif BoldItalic"));
    QCOMPARE(fontsize[0], QStringLiteral("10.5"));
    click(w.cmbok);
    QVERIFY(u.file().startsWith("A,0,0,0,1,1,Serif BoldItalic,red,10.5,"));
}

void tst_frmoptions::fontDialogKeepsTheStoredName()
{
    // The real dialog, answered "OK" without a choice: the stored name stays the program's own.
    Users u;
    frmoptions w;
    w.show();
    QString preset;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            preset = d->currentFont().family();
            d->accept();
        }
    });
    click(w.cmbfond);
    QCOMPARE(preset, QFontInfo(QFont(QStringLiteral("Book Antiqua"))).family());   // shown as its stand-in
    QCOMPARE(fontname[0], QStringLiteral("Book Antiqua"));
    click(w.cmbok);
    QVERIFY(u.file().startsWith("A,0,0,0,1,1,Book Antiqua,red,14,"));

    // What the dialog returns becomes a stored name: no foundry, the program's name for a stand-in.
    const struct { const char* chosen; const char* preset; const char* stored; } names[] = {
        {"P052 [UKWN]", "Book Antiqua", "Book Antiqua"},
        {"P052", "Courier New", "Book Antiqua"},
        {"Liberation Mono [1ASC]", "Book Antiqua", "Courier New"},
        {"Liberation Serif", "Book Antiqua", "Times New Roman"},
        // A family that merely could stand in for a stored name elsewhere is stored as picked.
        {"DejaVu Serif", "Times New Roman", "DejaVu Serif"},
        {"DejaVu Serif", "Book Antiqua", "DejaVu Serif"},
        {"DejaVu Sans", "MS Sans Serif", "DejaVu Sans"},
        {"Nimbus Mono PS", "Courier New", "Nimbus Mono PS"},
        {"C059 [UKWN]", "Book Antiqua", "C059"},
        {"Serif", "Serif", "Serif"},
    };
    for (const auto& n : names)
        QCOMPARE(fontdialog::storedname(QLatin1String(n.chosen), QLatin1String(n.preset)), QLatin1String(n.stored));
}

namespace {
// A user file of one user "A" whose font is `stored`.
QByteArray fontrecord(const QString& stored)
{
    return record("A").replace("Book Antiqua", stored.toLatin1());
}

QStringList listitems(const QListView* l)
{
    QStringList items;
    for (int r = 0; r < l->model()->rowCount(); ++r)
        items << l->model()->index(r, 0).data().toString();
    return items;
}

// The real dialog's family list and its style list, the one that lists the styles of the family shown.
struct FontLists {
    QListView* families = nullptr;
    QListView* styles = nullptr;
};
FontLists fontlists(const QFontDialog& d)
{
    const auto lists = d.findChildren<QListView*>();
    for (QListView* f : lists)
        for (QListView* s : lists)
            if (f != s && f->currentIndex().isValid() && !listitems(s).isEmpty()
                && listitems(s) == QFontDatabase::styles(f->currentIndex().data().toString()))
                return {f, s};
    return {};
}
} // namespace

void tst_frmoptions::fontDialogOpensOnTheRegularStyle_data()
{
    QTest::addColumn<QString>("stored");
    // The program's names, and families a user picked before (with condensed and light styles).
    for (const char* name : {"Book Antiqua", "MS Sans Serif", "Times New Roman", "Courier New", "DejaVu Serif",
                             "DejaVu Sans", "URW Gothic"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The real dialog opens on the stored font as the boxes draw it: upright, of normal weight and width, its
// style list on that style, and its sample showing it.
void tst_frmoptions::fontDialogOpensOnTheRegularStyle()
{
    QFETCH(QString, stored);
    Users u(fontrecord(stored));
    frmoptions w;
    w.show();
    QFont shown;
    QString style;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            shown = d->currentFont();
            if (const FontLists lists = fontlists(*d); lists.styles)
                style = lists.styles->currentIndex().data().toString();
            d->reject();
        }
    });
    click(w.cmbfond);
    QVERIFY(seen);
    QCOMPARE(shown.family(), QFontInfo(QFont(stored)).family());
    QVERIFY2(!shown.italic() && shown.weight() == QFont::Normal, qPrintable(shown.toString()));
    QVERIFY2(!style.isEmpty(), "no style picked in the dialog's style list");
    for (const char* word : {"Italic", "Oblique", "Bold", "Condensed", "Light"})
        QVERIFY2(!style.contains(QLatin1String(word)), qPrintable(style));
    QVERIFY2(!QFontDatabase::italic(shown.family(), style) && QFontDatabase::weight(shown.family(), style) == QFont::Normal,
             qPrintable(style));
    QCOMPARE(fontname[0], stored);   // "Cancel"
}

void tst_frmoptions::fontDialogFamilyComesWithItsRegularStyle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("family");   // the family picked in the dialog
    QTest::addColumn<bool>("typed");       // typed into the family list rather than clicked
    QTest::newRow("Book Antiqua, Liberation Serif clicked") << "Book Antiqua" << "Liberation Serif" << false;
    QTest::newRow("MS Sans Serif, Liberation Serif clicked") << "MS Sans Serif" << "Liberation Serif" << false;
    QTest::newRow("Times New Roman, DejaVu Sans clicked") << "Times New Roman" << "DejaVu Sans" << false;
    QTest::newRow("Courier New, P052 clicked") << "Courier New" << "P052" << false;
    QTest::newRow("Book Antiqua, Liberation Serif typed") << "Book Antiqua" << "Liberation Serif" << true;
}

// A family picked in the real dialog, by a click or by typing its name, comes with its regular style (upright,
// of normal weight), as the dialog opened; the dialog's sample shows it so.
void tst_frmoptions::fontDialogFamilyComesWithItsRegularStyle()
{
    QFETCH(QString, stored);
    QFETCH(QString, family);
    QFETCH(bool, typed);
    Users u(fontrecord(stored));
    frmoptions w;
    w.show();
    QString picked, style;
    QFont shown;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        seen = true;
        const auto [families, styles] = fontlists(*d);
        if (families) {
            const int row = listitems(families).indexOf(QRegularExpression("^" + family + "( \\[.*\\])?$"));
            if (typed) {
                families->setFocus();
                QTest::keyClicks(families, family);
            } else if (row >= 0) {
                const QModelIndex at = families->model()->index(row, 0);
                families->scrollTo(at);
                QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualRect(at).center());
            }
            picked = families->currentIndex().data().toString();
            style = styles->currentIndex().data().toString();
            shown = d->currentFont();
        }
        d->reject();
    });
    click(w.cmbfond);
    QVERIFY(seen);
    QVERIFY2(picked.startsWith(family), qPrintable(picked));
    QVERIFY2(!style.isEmpty(), "no style picked in the dialog's style list");
    // Upright, and of normal weight (a font's own files may call their regular style medium).
    const QFont regular = QFontDatabase::font(picked, style, 12);
    QVERIFY2(regular.style() == QFont::StyleNormal && regular.weight() >= QFont::Normal
                 && regular.weight() <= QFont::Medium,
             qPrintable(picked + ": " + style));
    for (const char* word : {"Italic", "Oblique", "Bold", "Condensed", "Light"})
        QVERIFY2(!style.contains(QLatin1String(word)), qPrintable(style));
    QVERIFY2(shown.style() == QFont::StyleNormal && shown.weight() <= QFont::Medium, qPrintable(shown.toString()));
    QCOMPARE(fontname[0], stored);   // "Cancel"
}

void tst_frmoptions::layoutBoxTakesTypedText()
{
    Users u;
    {
        frmoptions w;
        w.show();
        click(w.lbltab[1]);
        QVERIFY(w.comlayuot->isEditable());
        QCOMPARE(w.comlayuot->currentText(), QStringLiteral("UK Layout"));
        w.comlayuot->setFocus();
        QTest::keyClick(w.comlayuot, Qt::Key_Down);   // "US Layout"
        w.comlayuot->lineEdit()->selectAll();
        QTest::keyClicks(w.comlayuot, QStringLiteral("Swiss"));
        QCOMPARE(w.comlayuot->currentText(), QStringLiteral("Swiss"));
        click(w.cmbok);
    }
    QCOMPARE(layoutregion[0], QStringLiteral("-1"));   // typed text chooses no entry
    QVERIFY(u.file().startsWith("A,0,0,0,1,1,Book Antiqua,red,14,-1,"));
    frmoptions again;
    again.show();
    QCOMPARE(again.comlayuot->currentIndex(), -1);
    QCOMPARE(again.comlayuot->currentText(), QString());
}

void tst_frmoptions::labelsStayOnTheirPages()
{
    // Every caption is shown whole, inside its page.
    Users u;
    frmoptions w;
    w.show();
    QList<QWidget*> pages{w.Frame2};
    for (auto* page : w.Frame1)
        pages << page;
    for (QWidget* page : pages) {
        for (auto* l : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (l->text().isEmpty())
                continue;
            const QString what = l->text();
            QVERIFY2(page->rect().contains(l->geometry()), qPrintable(what));
            const QRect need = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 1000),
                                                             l->wordWrap() ? Qt::TextWordWrap : 0, l->text());
            QVERIFY2(need.width() <= l->width() && need.height() <= l->height(), qPrintable(what));
        }
    }
    QVERIFY(w.Frame1[3]->isAncestorOf(w.lblscore));
}

void tst_frmoptions::deleteUser_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");      // empty: the name the box shows
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QString>("nowcurrent");
    QTest::addColumn<QString>("currentindex");
    QTest::newRow("current and last") << 2 << "" << record("A") + record("B") << "B" << "1";
    QTest::newRow("current, not last") << 1 << "" << record("A") + record("C") << "C" << "1";
    QTest::newRow("after the current") << 0 << "C" << record("A") + record("B") << "A" << "0";
    QTest::newRow("before the current") << 2 << "A" << record("B") + record("C") << "C" << "1";
    QTest::newRow("the first, current") << 0 << "" << record("B") + record("C") << "B" << "0";
}

void tst_frmoptions::deleteUser()
{
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(QByteArray, left);
    QFETCH(QString, nowcurrent);
    QFETCH(QString, currentindex);
    Users u(threeusers, current);
    for (const char* n : {"A", "B", "C"})
        u.dir.write(QStringLiteral("uscore/%1.bxt").arg(QLatin1String(n)), "A-90\r\n");
    accuracylist = QStringLiteral("88");             // the window below's results not yet saved
    const QString deleted = typed.isEmpty() ? username[current] : typed;
    const bool currentdeleted = deleted == username[current];

    Answers answers;
    frmoptions w;
    w.show();
    if (!typed.isEmpty()) {
        w.comuser->setFocus();
        QTest::keyClick(w.comuser, Qt::Key_Down);    // another entry chosen first, then a name typed
        retype(w.comuser->lineEdit(), typed);
    }
    click(w.cmbuser);

    QCOMPARE(answers.texts, QStringList{QStringLiteral("Do you want delete user ") + deleted + QStringLiteral(" and its settings?")});
    QCOMPARE(u.file(), left);
    QVERIFY(!QFile::exists(u.dir.path(QStringLiteral("uscore/") + deleted + QStringLiteral(".bxt"))));
    QCOMPARE(currentuser, currentindex);
    QCOMPARE(username[currentuser.toInt()], nowcurrent);
    QCOMPARE(w.comuser->currentText(), nowcurrent);
    QCOMPARE(w.comuser->count(), 2);
    QCOMPARE(accuracylist.isEmpty(), currentdeleted);
    QVERIFY(!QFile::exists(u.dir.path(QStringLiteral("uscore/.bxt"))));
}

// A hand-edited name of 20 MB is listed cut; deleting it by its entry removes exactly that record.
void tst_frmoptions::hugeNameListedCut()
{
    const QByteArray huge(20 * 1024 * 1024, 'L');
    Users u(record("A") + record(huge) + record("C"), 1);
    const QString listed = QString(254, QLatin1Char('L')) + QChar(0x2026);
    Answers answers;
    frmoptions w;
    w.show();
    QCOMPARE(w.comuser->count(), 3);
    QCOMPARE(w.comuser->currentText(), listed);
    w.comuser->showPopup();
    w.comuser->hidePopup();
    click(w.cmbuser);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Do you want delete user ") + listed + QStringLiteral(" and its settings?")});
    QCOMPARE(u.file(), record("A") + record("C"));
    QCOMPARE(w.comuser->currentText(), QStringLiteral("C"));
}

// Two long names listed alike: "Delete" removes the entry picked in the list, whichever of the two it is.
void tst_frmoptions::deleteThePickedOfTwoAlike()
{
    const QByteArray common(300, 'M');
    for (int picked : {1, 2}) {
        Users u(record("A") + record(common + "1") + record(common + "2"), 0);
        Answers answers;
        frmoptions w;
        w.show();
        QCOMPARE(w.comuser->itemText(1), w.comuser->itemText(2));
        w.comuser->setFocus();
        for (int i = 0; i < picked; ++i)
            QTest::keyClick(w.comuser, Qt::Key_Down);
        click(w.cmbuser);
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(u.file(), record("A") + record(common + (picked == 1 ? "2" : "1")));
    }
}

// "Clear" on a score file that is a link empties nothing: the access error, the file it names unchanged.
void tst_frmoptions::clearRefusesALink()
{
    ErrorLog errors;
    Users u(threeusers, 1);
    u.dir.write(QStringLiteral("notes.txt"), "mine\r\n");
    QDir().mkpath(u.dir.path(QStringLiteral("uscore")));
    QVERIFY(QFile::link(u.dir.path(QStringLiteral("notes.txt")), u.dir.path(QStringLiteral("uscore/B.bxt"))));
    frmoptions w;
    w.show();
    click(w.lbltab[3]);
    Answers answers;
    accuracyscores = QStringList{QStringLiteral("90"), QString()};
    click(w.cmbscore);
    QCOMPARE(errors.errors, QStringList{"Path/File access error: \"" + u.dir.path("uscore/B.bxt") + "\" is a link, which is not followed."});
    QCOMPARE(u.dir.read(QStringLiteral("notes.txt")), QByteArray("mine\r\n"));
    QCOMPARE(accuracyscores.first(), QStringLiteral("90"));
}

// As an ordinary user, "Delete" and "Clear" change nothing where a file cannot be written or removed (the user
// file read-only or a link to a file not theirs, a folder they may not write to, the score file read-only,
// a link, a pipe): the error box names the file, the user stays in the file, the store and the window, and
// the score file stays as it was. A full disk while the user file is written keeps the user too.
void tst_frmoptions::deleteOrClearKeepsWhatCannotGo_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");   // %1 the program folder
    const QString denied = QStringLiteral("Permission denied: \"%1/uscore/B.bxt\" cannot be written, so it is left as it was.");
    const QString link = QStringLiteral("Path/File access error: \"%1/uscore/B.bxt\" is a link, which is not followed.");
    const QString pipe = QStringLiteral("Path/File access error: \"%1/uscore/B.bxt\" is not a file that can be read or written.");
    QTest::newRow("Delete, user file read-only") << "Delete" << "user file read-only"
        << "Permission denied: \"%1/user.bxt\" cannot be written, so it is left as it was.";
    QTest::newRow("Delete, user file a link to a file not theirs") << "Delete" << "user file a link"
        << "Permission denied: \"%1/shared/users.bxt\" cannot be written, so it is left as it was.";
    QTest::newRow("Delete, program folder read-only") << "Delete" << "program folder read-only"
        << "Permission denied: the program folder \"%1\" cannot be written to, so nothing can be saved.";
    QTest::newRow("Delete, score file read-only") << "Delete" << "score file read-only"
        << "Permission denied: \"%1/uscore/B.bxt\" cannot be deleted.";
    QTest::newRow("Delete, score folder read-only") << "Delete" << "score folder read-only"
        << "Permission denied: the folder \"%1/uscore\" cannot be written to, so nothing can be deleted from it.";
    QTest::newRow("Delete, score file a link") << "Delete" << "score file a link" << link;
    QTest::newRow("Delete, score file a dangling link") << "Delete" << "score file a dangling link" << link;
    QTest::newRow("Delete, score file a pipe") << "Delete" << "score file a pipe" << pipe;
    QTest::newRow("Delete, full disk") << "Delete" << "full disk" << "Disk full: \"%1/user.bxt\" could not be written.";
    QTest::newRow("Clear, score file read-only") << "Clear" << "score file read-only" << denied;
    QTest::newRow("Clear, score file a dangling link") << "Clear" << "score file a dangling link" << link;
    QTest::newRow("Clear, score file a pipe") << "Clear" << "score file a pipe" << pipe;
}

void tst_frmoptions::deleteOrClearKeepsWhatCannotGo()
{
    QFETCH(QString, op);
    QFETCH(QString, kind);
    QFETCH(QString, says);
    ErrorLog errors;
    Users u(threeusers, 1);
    const QString folder = QDir::cleanPath(u.dir.path(""));
    for (const char* n : {"A", "B", "C"})
        u.dir.write(QStringLiteral("uscore/%1.bxt").arg(QLatin1String(n)), "A-90\r\n");
    u.dir.write(QStringLiteral("notes.txt"), "mine\r\n");
    const QString users = kind == "user file a link" ? u.dir.path("shared/users.bxt") : u.dir.path("user.bxt");
    const QString score = u.dir.path("uscore/B.bxt");
    const QByteArray scorename = QFile::encodeName(score);
    if (kind == "user file a link") {
        u.dir.write(QStringLiteral("shared/users.bxt"), threeusers);
        QVERIFY(QFile::remove(u.dir.path("user.bxt")));
        QVERIFY(QFile::link(users, u.dir.path("user.bxt")));
    }
    if (kind.startsWith("score file a")) {
        QVERIFY(QFile::remove(score));
        if (kind == "score file a link")
            QVERIFY(QFile::link(u.dir.path("notes.txt"), score));
        else if (kind == "score file a dangling link")
            QVERIFY(QFile::link(u.dir.path("gone.txt"), score));
        else
            QCOMPARE(::mkfifo(scorename.constData(), 0644), 0);
    }
    const QString protect = kind == "user file read-only"        ? users
                            : kind == "program folder read-only" ? folder
                            : kind == "score file read-only"     ? score
                            : kind == "score folder read-only"   ? u.dir.path("uscore")
                                                                 : QString();
    accuracyscores = QStringList{QStringLiteral("90"), QString()};

    frmoptions w;
    w.show();
    if (op == "Clear")
        click(w.lbltab[3]);
    {
        Answers answers;
        if (!protect.isEmpty())
            QCOMPARE(::chmod(QFile::encodeName(protect).constData(), protect == users || protect == score ? 0444 : 0555), 0);
        // Owned by the ordinary user where their own permissions are to decide; never a link or a pipe.
        QStringList owned{folder, u.dir.path("uscore"), u.dir.path("shared")};
        if (kind != "user file a link")
            owned << users;
        if (!kind.startsWith("score file a"))
            owned << score;
        AsNobody user(owned);
        std::optional<FileSizeLimit> full;
        if (kind == "full disk")
            full.emplace(0);
        click(op == "Delete" ? w.cmbuser : w.cmbscore);
        QCOMPARE(answers.texts.size(), 1);
    }
    for (const QString& p : {folder, u.dir.path("uscore")})
        ::chmod(QFile::encodeName(p).constData(), 0755);

    QCOMPARE(errors.errors, QStringList{says.arg(folder)});
    QCOMPARE(u.dir.read(users.mid(folder.size() + 1)), threeusers);
    QCOMPARE(username, (QStringList{"A", "B", "C", ""}));
    QCOMPARE(currentuser, QStringLiteral("1"));
    QCOMPARE(w.comuser->count(), 3);
    QCOMPARE(w.comuser->currentText(), QStringLiteral("B"));
    QCOMPARE(accuracyscores.first(), QStringLiteral("90"));
    // The score file as it was, whatever it is; only a full disk, met after it was removed, takes it.
    const QFileInfo left(score);
    if (kind == "full disk")
        QVERIFY(!left.exists());
    else if (kind.startsWith("score file a") && kind != "score file a pipe")
        QVERIFY(left.isSymLink());
    else if (kind == "score file a pipe")
        QVERIFY(left.exists() && !left.isFile());
    else
        QCOMPARE(u.dir.read("uscore/B.bxt"), QByteArray("A-90\r\n"));
    QCOMPARE(u.dir.read("notes.txt"), QByteArray("mine\r\n"));
    QVERIFY(!QFileInfo::exists(u.dir.path("gone.txt")));
}

void tst_frmoptions::deleteRefusals()
{
    ErrorLog errors;
    {
        // A name no entry carries exactly: the error box, nobody deleted.
        Users u;
        Answers answers;
        frmoptions w;
        w.show();
        w.comuser->setFocus();
        QTest::keyClick(w.comuser, Qt::Key_Down);
        retype(w.comuser->lineEdit(), QStringLiteral("b"));
        click(w.cmbuser);
        QCOMPARE(answers.texts, QStringList{QStringLiteral("Do you want delete user b and its settings?")});
        QCOMPARE(errors.errors, QStringList{QStringLiteral("Subscript out of range")});
        QCOMPARE(u.file(), threeusers);
        QCOMPARE(username.size(), 4);
    }
    {
        // "Cancel" to the question changes nothing.
        Users u;
        Answers answers;
        answers.answers = {1};
        frmoptions w;
        w.show();
        click(w.cmbuser);
        QCOMPARE(u.file(), threeusers);
    }
    {
        // The last user stays; the window's own changes go, the positions of the window below stay.
        Users u(record("A"));
        userlesson[0] = QStringLiteral("4");
        Answers answers;
        frmoptions w;
        w.show();
        click(w.chk[0]);
        click(w.cmbuser);
        QCOMPARE(answers.texts, QStringList({QStringLiteral("Do you want delete user A and its settings?"),
                                             QStringLiteral("You cannot delete last user")}));
        QCOMPARE(keysound[0], QStringLiteral("1"));
        QCOMPARE(w.chk[0]->shown(), QStringLiteral("imgchecked"));
        QCOMPARE(userlesson[0], QStringLiteral("4"));
        QCOMPARE(u.file(), record("A"));
    }
    {
        // A user without a score file goes without a word about it.
        Users u(threeusers, 0);
        Answers answers;
        frmoptions w;
        w.show();
        click(w.cmbuser);
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(u.file(), record("B") + record("C"));
    }
    QCOMPARE(errors.errors.size(), 1);
}

void tst_frmoptions::clearScores()
{
    ErrorLog errors;
    Users u(threeusers, 1);
    u.dir.write(QStringLiteral("uscore/B.bxt"), "A-90,80\r\nS-20\r\n");
    frmoptions w;
    w.show();
    click(w.lbltab[3]);
    {
        Answers answers;
        answers.answers = {1};
        click(w.cmbscore);
        QCOMPARE(answers.texts, QStringList{QStringLiteral("Do you want to delete all scores/Progress?")});
        QCOMPARE(u.dir.read(QStringLiteral("uscore/B.bxt")), QByteArray("A-90,80\r\nS-20\r\n"));
    }
    {
        Answers answers;
        accuracyscores = QStringList{QStringLiteral("90"), QStringLiteral("80"), QString()};
        accuracylist = QStringLiteral("70");
        click(w.cmbscore);
        QVERIFY(QFile::exists(u.dir.path(QStringLiteral("uscore/B.bxt"))));
        QCOMPARE(u.dir.read(QStringLiteral("uscore/B.bxt")), QByteArray());
        QCOMPARE(accuracyscores, QStringList({QString(), QString()}));
        QCOMPARE(errorscores, QStringList({QString(), QString()}));
        QCOMPARE(accuracylist, QStringLiteral("70"));   // still to be written by the window below
    }
    QVERIFY(errors.errors.isEmpty());
    {
        // No score file: the error box, the arrays as they were.
        Answers answers;
        currentuser = QStringLiteral("2");
        accuracyscores = QStringList{QStringLiteral("5"), QString()};
        click(w.cmbscore);
        QCOMPARE(errors.errors, QStringList{"File not found: \"" + u.dir.path("uscore/C.bxt") + "\""});
        QCOMPARE(accuracyscores.size(), 2);
        QVERIFY(!QFile::exists(u.dir.path(QStringLiteral("uscore/C.bxt"))));
    }
    {
        // A name that would lead out of the score folder touches no file.
        Users bad(record("../user") + record("B"), 0);
        Answers answers;
        frmoptions w2;
        w2.show();
        click(w2.lbltab[3]);
        click(w2.cmbscore);
        click(w2.lbltab[0]);
        click(w2.cmbuser);
        QCOMPARE(bad.file(), record("../user") + record("B"));
        QCOMPARE(errors.errors.size(), 3);
    }
}

void tst_frmoptions::mainWindowListFollows()
{
    Users u(threeusers, 2);
    installoptionswindow();
    frmmain main;
    main.loadusers();
    mainform = &main;
    main.comname->setEditText(QStringLiteral("C"));
    Answers answers;
    answers.options = [](frmoptions& w) {
        click(w.cmbuser);       // deletes C, the current user
        click(w.cmbok);
    };
    main.picopt_Click(3);
    QCOMPARE(u.file(), record("A") + record("B"));
    QCOMPARE(main.comname->count(), 2);
    QCOMPARE(main.comname->itemText(1), QStringLiteral("B"));
    QCOMPARE(main.comname->currentText(), QStringLiteral("B"));
    QCOMPARE(currentuser, QStringLiteral("1"));
    mainform = nullptr;
    frmmain::optionswindow = nullptr;
    modulehooks::options = nullptr;
}

void tst_frmoptions::moduleWindowOpensTheWindow()
{
    Users u;
    installoptionswindow();
    QWidget below;
    activeform = &below;
    QWidget* parent = nullptr;
    Answers answers;
    answers.options = [&](frmoptions& w) {
        parent = w.parentWidget();
        click(w.chk[0]);
        click(w.cmbok);
    };
    QVERIFY(modulehooks::options);
    modulehooks::options();
    QCOMPARE(parent, &below);
    QVERIFY(u.file().startsWith("A,0,0,0,1,0,"));
    frmmain::optionswindow = nullptr;
    modulehooks::options = nullptr;
}

void tst_frmoptions::artwork()
{
    // The window finds every picture it names among the generated ones. With VV_SCREENSHOT set, the
    // window's look is saved there, one picture per page.
    Users u;
    u.dir.copyfromprogram(QStringLiteral("art"));
    frmoptions w;
    w.show();
    for (int i = 0; i < 4; ++i)
        QVERIFY(!w.pictabs[i].isNull());
    const QImage page = w.grab().toImage();
    QVERIFY(!w.background.isNull());
    const QPoint tick = w.chk[0]->mapTo(&w, w.chk[0]->rect().center());
    QVERIFY(page.pixelColor(tick) != page.pixelColor(tick + QPoint(0, 40)));
    const QString shots = qEnvironmentVariable("VV_SCREENSHOT");
    if (!shots.isEmpty()) {
        for (int i = 0; i < 4; ++i) {
            click(w.lbltab[i]);
            w.grab().save(shots + QStringLiteral("-%1.png").arg(i));
        }
    }
}

// The pointer over a button, a check box and the "Clear" button: each shows its hovered look (the check its
// hovered picture and its caption lit, the "Clear" caption lit) and goes back when the pointer leaves.
// Each entry sounds the focus sound only while the user's flag is the text "1".
void tst_frmoptions::hoverLooksAndFocusSound_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<int>("tings");
    QTest::newRow("1") << QByteArray("1") << 3;
    QTest::newRow("1.0") << QByteArray("1.0") << 0;
    QTest::newRow("0") << QByteArray("0") << 0;
}

void tst_frmoptions::hoverLooksAndFocusSound()
{
    QFETCH(QByteArray, flag);
    QFETCH(int, tings);
    Users u("A,0,0,0," + flag + ",1,Book Antiqua,red,14,0,0,1,1,1,1,25,10,0,0,0,0,0,0,1\r\n");
    u.dir.copyfromprogram(QStringLiteral("art"));
    soundplayer::ScopedRecorder sounds;
    frmoptions w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    sounds.played.clear();
    const auto caption = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    const QPoint away = w.lbltool->geometry().center();

    QTest::mouseMove(w.cmbok, w.cmbok->rect().center());
    QCOMPARE(w.cmbok->colour(), vbcolor(colours::hovered));
    QTest::mouseMove(&w, away);
    QCOMPARE(w.cmbok->colour(), vbcolor(colours::window));

    QCOMPARE(w.chk[0]->shown(), QStringLiteral("imgchecked"));
    QTest::mouseMove(w.chk[0], w.chk[0]->rect().center());
    QCOMPARE(w.chk[0]->shown(), QStringLiteral("imgchecked1"));
    QCOMPARE(caption(w.lbltype[0]), vbcolor(colours::hover));
    QTest::mouseMove(&w, away);
    QCOMPARE(w.chk[0]->shown(), QStringLiteral("imgchecked"));
    QCOMPARE(caption(w.lbltype[0]), vbcolor(colours::labellight));

    click(w.lbltab[3]);
    QTest::mouseMove(w.cmbscore, w.cmbscore->rect().center());
    QCOMPARE(caption(w.lblscore), vbcolor(colours::hover));
    QTest::mouseMove(&w, away);
    QCOMPARE(caption(w.lblscore), vbcolor(colours::label));

    QCOMPARE(int(sounds.played.filter(QStringLiteral("ting.wav")).size()), tings);
}

QTEST_MAIN(tst_frmoptions)
#include "tst_frmoptions.moc"
