/*
 * Shows the pages of the chosen lesson set and, on practice pages, judges the typed line and moves
 * on when it is accurate enough. The shared settings hold the position: `usercourse` is the set,
 * `userlesson` the page counted from 0, `usermain` whether the course is complete. Whoever changes
 * the page stores `userlesson` first and then calls loadpage, which takes the file name and page
 * number from that setting. The lines of a set must be read with readbasic before one of its
 * practice pages is loaded. Key events go through the typing engine, and the key release that
 * completes a line leads to the next page or reloads the same one.
 */
#include "modules/frmbasic.h"

#include "core/clslessons.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "keyboard/keyboardchoice.h"
#include "keyboard/keyboardpicture.h"
#include "keyboard/keydisplay.h"
#include "modules/lessonresult.h"
#include "platform/graphbutton.h"
#include "platform/keys.h"
#include "platform/optionpicture.h"
#include "platform/progfolder.h"
#include "platform/richtextbox.h"
#include "platform/rtfreader.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextCursor>

using namespace shared;

namespace {

// Stored positions count from 0 and pages from 1, so with 22 pages this is 21, while firstpractice
// and lastpractice are page numbers.
constexpr int lastpage = frmbasic::pagecount - 1; // the stored position of the last page
constexpr int firstpractice = 7;                  // pages 7 to 21 carry a practice line
constexpr int lastpractice = 21;
// Must agree with "border: 2px" and "padding: 3px" in the boxes' style sheet in buildcontrols;
// otherwise practiceroom measures the wrong width and long lines are cut off or shrunk too far.
constexpr int boxedge = 2 + 3;                    // the practice boxes' border and padding (their style sheet)

QLabel* label(QWidget* parent, const QRect& r, int px)
{
    auto* l = new QLabel(parent);
    l->setGeometry(r);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(px);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(vbcolor(colours::window).name()));
    return l;
}

} // namespace

const QStringList frmbasic::lessonsets = {QStringLiteral("Qwerty Lessons"), QStringLiteral("Dvorak Lessons ")};

// Each position counts the pictures placed before it, so a row must stay in its order: moving,
// adding or removing one picture shifts every later position in that row. The Dvorak pages have
// rows of their own because their text differs in length, though they share some picture files.
QList<frmbasic::PagePicture> frmbasic::pagepictures(const QString& name)
{
    struct Row {
        const char* page;
        QList<PagePicture> pictures;
    };
    static const Row rows[] = {
        {"2.btf", {{"21", 75}, {"22", 345}, {"23", 1573}, {"24", 1653}, {"25", 1749}}},
        {"3.btf", {{"31", 2628}, {"32", 2759}, {"33", 2863}, {"34", 3140}, {"35", 3400}, {"36", 3598},
                   {"37", 3825}, {"38", 4031}, {"39", 4262}, {"310", 4524}, {"311", 4642}, {"312", 4745}}},
        {"4.btf", {{"41", 616}, {"42", 1396}, {"43", 1989}}},
        {"5.btf", {{"51", 38}, {"52", 323}, {"53", 430}, {"54", 496}, {"55", 545}, {"56", 642}, {"57", 780}}},
        {"d5.btf", {{"d51", 38}, {"d52", 323}, {"d53", 428}, {"d54", 492}, {"55", 541}, {"56", 637}, {"57", 775}}},
        {"6.btf", {{"61", 255}, {"62", 926}}},
        {"d6.btf", {{"61", 255}, {"d62", 925}}},
        {"22.btf", {{"2021", 10}}},
        {"d22.btf", {{"2021", 10}}},
    };
    for (const Row& r : rows)
        if (name == QLatin1String(r.page))
            return r.pictures;
    // An empty list tells loadpictures to leave the page's text as loaded.
    return {};
}

// The base class is constructed before the members, so the engine can be given its two typing
// boxes here. The controls must be built before load(), because Form_Load and loadlayout use them
// without checking for null.
frmbasic::frmbasic(QWidget* parent)
    : moduleframe(QStringLiteral("frmbasic"), 4, parent), engine(rtlesson, rttype, nullptr)
{
    buildcontrols();
    load();
}

// Defined here, where KeyboardDisplay is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmbasic::~frmbasic() = default;

void frmbasic::buildcontrols()
{
    namespace L = frmbasiclayout;

    setupcomname(L::comname, lessonsets, QStringLiteral("Select Lessons"));
    connect(comname, &QComboBox::activated, this, [this](int) { comname_Click(); });

    lbllswt = progressbar(L::lbllswt, QColor(0xFF, 0xD8, 0x3A));
    lbllesson = label(this, L::lbllesson, 15);
    placenav(L::cmbnav0, L::cmbnav1, QStringLiteral("Previous Page (Page Up)"),
             QStringLiteral("Next Page (Page Down)"));
    // The navigation buttons sound on hover only.
    for (GraphButton* b : cmbnav)
        b->focussound = false;
    lbllessonno = label(this, L::lbllessonno, 16);

    placeoptions(L::picopt);

    // The page.
    rt = new richtextbox(this);
    rt->setObjectName(QStringLiteral("rt"));
    rt->setGeometry(L::rt);
    rt->setReadOnly(true);
    rt->setLocked(true);
    rt->setContextMenuPolicy(Qt::NoContextMenu);
    rt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rt->setFocusPolicy(Qt::ClickFocus);
    rt->setFrameShape(QFrame::NoFrame);
    rt->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFDF4; border: 2px solid #4A4AC8; border-radius: 8px; padding: 6px 10px; }"));
    rt->MouseDown = [this](int Button, int, int, int) {
        // The menu is a static hook that may not be set, and calling an empty std::function would
        // throw.
        if (Button == 2 && pagemenu)
            pagemenu(*this);
    };

    // The practice panel: the line to type over the typing box.
    pnl1 = new QWidget(this);
    pnl1->setGeometry(L::pnl1);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setStyleSheet(QStringLiteral("#pnl1 { background: #6E6EEC; border-radius: 10px; }"));
    // As children of the panel both boxes are shown and hidden with it, and their rectangles count
    // from the panel's corner instead of the window's.
    rtlesson->setParent(pnl1);
    rttype->setParent(pnl1);
    rtlesson->setGeometry(L::rtlesson);
    rttype->setGeometry(L::rttype);
    QFont boxfont(QStringLiteral("Courier New"));
    boxfont.setPixelSize(practicepixels);
    for (richtextbox* b : {rtlesson, rttype}) {
        b->setFont(boxfont);
        b->document()->setDefaultFont(boxfont);
        b->setFrameShape(QFrame::NoFrame);
        b->setLineWrapMode(QTextEdit::NoWrap);
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        b->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        b->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFDF4; border: 2px solid #4A4AC8; border-radius: 6px; padding: 3px; }"));
    }
    rtlesson->setReadOnly(true);
    rtlesson->setLocked(true);
    rtlesson->setFocusPolicy(Qt::ClickFocus);
    rtlesson->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pnl1->hide();

    pickey = new KeyboardPicture(this);
    pickey->move(L::pickey.topLeft());
    pickey->hide();
    keydisplay_ = std::make_unique<keyboard::KeyboardDisplay>(pickey, keyboard::Look::Basic);

    rttype->KeyDown = [this](int& k, int& s) { rttype_KeyDown(k, s); };
    rttype->KeyPress = [this](int& a) { rttype_KeyPress(a); };
    rttype->KeyUp = [this](int& k, int& s) { rttype_KeyUp(k, s); };
}

// ---- Loading

void frmbasic::Form_Load()
{
    // Order matters: the list is set without a click, the set's lines are read, and only then is
    // the page loaded, since a practice page takes its line from them.
    loadlayout();
    setlessonset(vb::int16(current(usercourse)));
    clslessons().readbasic(vb::int16(current(usercourse)));
    loadpage(vb::int16(current(userlesson)));
    // Opened at a practice page, the learner types at once; at any other page the page holds the focus.
    if (pnl1->isVisibleTo(this))
        rttype->setFocus();
    else
        rt->setFocus();
}

void frmbasic::loadlayout()
{
    guard::errorbox([this] {
        const QString face = current(fontname);
        for (richtextbox* b : {rtlesson, rttype}) {
            QFont f = b->font();
            f.setFamily(face);
            b->setFont(f);
            b->document()->setDefaultFont(f);
        }
        keyboard::applykeyboard(*pickey, vb::num(current(keyboardcourse)) != 0, vb::num(current(layoutregion)) != 0,
                                keyboard::Size::Small);
        rtlesson->setHideSelection(vb::num(current(highlight)) == 0);
        // A new font face has other character widths, so the current line is measured again.
        fitpracticeline(lessontext);
    });
}

// With a box 720 pixels wide and Qt's default document margin of 4, this gives 720 - 10 - 8 - 1 =
// 701 pixels.
int frmbasic::practiceroom() const
{
    // The document's margin on either side, and a pixel for the caret after the last character.
    return rtlesson->width() - 2 * boxedge - 2 * int(rtlesson->document()->documentMargin()) - 1;
}

void frmbasic::fitpracticeline(const QString& line)
{
    // Both boxes alike, so that the typed text stays under the line.
    QFont f = rtlesson->font();
    // Starting from the full size each time lets a short line return to 22 pixels after a long one
    // had been shrunk. The loop stops at 9 pixels even if the line is still too wide.
    f.setPixelSize(practicepixels);
    while (f.pixelSize() > minpracticepixels && QFontMetrics(f).horizontalAdvance(line) > practiceroom())
        f.setPixelSize(f.pixelSize() - 1);
    for (richtextbox* b : {rtlesson, rttype}) {
        b->setFont(f);
        b->document()->setDefaultFont(f);
    }
}

void frmbasic::setlessonset(int index)
{
    if (index < 0 || index >= comname->count())
        vberr::raise(380, QStringLiteral("Invalid property value"));
    // Keeps setCurrentIndex from emitting change signals, so setting the list from code does not
    // look like a choice by the learner.
    const QSignalBlocker block(comname);
    comname->setCurrentIndex(index);
}

// Needs `userlesson` to equal `page` already: the number in the file name comes from the setting,
// the "d" prefix from the argument. Position 3 gives "4.btf" in both sets, position 4 gives
// "5.btf" or, in the Dvorak set, "d5.btf". Errors are raised to the caller.
void frmbasic::loadpage(int page)
{
    namespace L = frmbasiclayout;
    const int p = vb::int16(current(userlesson));
    const int n = p + 1;
    lbllessonno->setText(QString::number(p));
    rt->hide();
    const QString name = (vb::num(current(usercourse)) != 0 && page >= 4 ? QStringLiteral("d") : QString())
        + QString::number(n) + QStringLiteral(".btf");
    rt->LoadFile(apppath(QStringLiteral("\\basic\\") + name));
    loadpictures(name);
    rt->show();
    lbllesson->setText(QStringLiteral("%1 / %2").arg(n).arg(pagecount));
    setbar(lbllswt, barwidth(n, pagecount));
    if (n < firstpractice || n > lastpractice) {
        pickey->hide();
        pnl1->hide();
        rt->setGeometry(L::rt);
        return;
    }
    rt->setGeometry(L::rtpractice);
    rt->ensureCursorVisible();
    pickey->show();
    pnl1->show();
    // The practice line exactly as read.
    const int line = n - firstpractice;
    if (line >= basiclines.size())
        vberr::raise(vberr::SubscriptOutOfRange);
    fitpracticeline(basiclines[line]);
    rtlesson->setText(basiclines[line]);
    // `lessontext` is a reference into the engine, so this also hands the engine the line it
    // judges against.
    lessontext = basiclines[line];
    rttype->clear();
    rttype->setMaxLength(rtlesson->length() + 1);
    // The engine outlives the page, so its state from the previous line has to be cleared together
    // with the typing box.
    engine.started = false;
    engine.recorded = false;
    if (vb::num(current(keypreview)) == 1)
        showkey(rtlesson->Text().left(1));
}

void frmbasic::loadpictures(const QString& name)
{
    const QList<PagePicture> pictures = pagepictures(name);
    if (!pictures.isEmpty()) {
        // The page is locked against changes, so the lock is lifted just while the pictures go in.
        rt->setLocked(false);
        for (const PagePicture& pic : pictures) {
            const QImage image = rtf::loadpicture(apppath(QStringLiteral("\\basicpics\\%1.gif").arg(pic.picture)));
            rtf::insertpicture(*rt->document(), pic.position, image);
        }
        rt->setLocked(true);
    }
    QTextCursor c(rt->document());
    // A Qt document counts at least one character, its final paragraph mark, so an empty page
    // gives position 0 and any other page 1. Either way the view returns to the top after the
    // insertions.
    c.setPosition(qMin(1, rt->document()->characterCount() - 1));
    rt->setTextCursor(c);
    rt->ensureCursorVisible();
}

// ---- Navigation and lesson sets

void frmbasic::cmbnav_Click(int Index)
{
    guard::errorbox([this, Index] { navigate(Index); });
}

// Errors go to the caller, which decides whether they are shown, as in cmbnav_Click, or dropped,
// as in mnubbasiclessons_Click. On the first page a step back changes nothing.
void frmbasic::navigate(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    const int p = vb::int16(current(userlesson));
    if (Index == 0) {
        if (p > 0) {
            current(userlesson) = vb::str(p - 1);
            loadpage(p - 1);
        }
    } else if (p < lastpage) {
        // Stored before the call because loadpage reads it: from position 6, page 7, this stores 7
        // and loads page 8.
        current(userlesson) = vb::str(p + 1);
        loadpage(p + 1);
        current(usermain) = QStringLiteral("0");
    } else {
        // On past the last page: the basic lessons are complete.
        current(usermain) = QStringLiteral("1");
        current(userlesson) = QStringLiteral("0");
    }
    if (pnl1->isVisibleTo(this))
        rttype->setFocus();
}

void frmbasic::comname_Click()
{
    guard::errorbox([this] {
        const int i = comname->currentIndex();
        // Choosing the set already in use keeps the learner on the current page.
        if (vb::num(current(usercourse)) == i)
            return;
        const double keyboard = vb::num(current(keyboardcourse));
        QString question;
        // Asks only when set and keyboard disagree: keyboard 0 with set 1, or keyboard 1 with set
        // 0.
        if (keyboard == 0 && i == 1)
            question = QStringLiteral("Your selected keyboard is QWERTY\r\nDo you want to select Dvorak lesson for Qwerty keyboard?");
        else if (keyboard == 1 && i < 1)
            question = QStringLiteral("Your selected keyboard is DVORAK\r\nDo you want to select Qwerty lesson for Dvorak keyboard?");
        if (!question.isEmpty()) {
            showalert(question, 1, 1);
            if (alertresult == 0) {
                // Nothing has been stored yet, so declining only has to put the list back to the
                // set in use.
                setlessonset(vb::int16(current(usercourse)));
                return;
            }
        }
        current(usercourse) = vb::str(i);
        clslessons().readbasic(i);
        current(userlesson) = QStringLiteral("0");
        loadpage(0);
    });
}

void frmbasic::mnubbasiclessons_Click(int Index)
{
    guard::ignore([this, Index] {
        current(usercourse) = vb::str(Index);
        setlessonset(Index);
        clslessons().readbasic(Index);
        // Position 1 followed by one step back makes navigate store 0 and load the first page;
        // starting from 0 it would do nothing.
        current(userlesson) = QStringLiteral("1");
        navigate(0);
    });
}

// ---- Typing

void frmbasic::rttype_KeyDown(int& KeyCode, int&)
{
    // Page Up and Page Down have already turned the page in the window's own key handling.
    guard::errorbox([&] {
        if (vb::num(current(showpressedkey)) == 1)
            gethand(keys::keytext(KeyCode));
    });
}

void frmbasic::rttype_KeyPress(int& KeyAscii)
{
    // Verdicts other than Wrong and Right make no sound.
    guard::errorbox([&] {
        // Wrong keys are marked, never refused.
        const auto verdict = engine.judge(KeyAscii);
        if (verdict == typingengine::Verdict::Wrong)
            playkeysound(QStringLiteral("\\sound\\wrong.wav"));
        else if (verdict == typingengine::Verdict::Right)
            playkeysound(QStringLiteral("\\sound\\type.wav"));
    });
}

void frmbasic::rttype_KeyUp(int&, int&)
{
    if (unloaded() || !pnl1->isVisibleTo(this))
        return; // no practice line on this page
    guard::errorbox([this] {
        if (engine.finished()) {
            // takefinish guards against judging a line twice, for example when two keys are still
            // down at the last character and each release arrives here.
            if (!engine.takefinish())
                return; // already judged
            // Reaching the minimum exactly is enough: with a setting of 90, an accuracy of 89
            // brings the alert and 90 turns the page.
            if (vb::num(current(minaccuracy)) > getaccuracy())
                showalert(QStringLiteral("Your Acurcy is less than your Accuracy setting"), 2, 2);
            else
                navigate(1);
            // After a failed line the stored position is unchanged, so this loads the same page
            // with an empty typing box for another try.
            loadpage(vb::int16(current(userlesson)));
            return;
        }
        if (flagon(highlight))
            engine.highlightnext();
        if (flagon(keypreview))
            showkey(engine.nextchar());
    });
}

int frmbasic::getaccuracy()
{
    // The comparison range ends two characters before the end of the trimmed line: for 40
    // characters it is 1 to 38. The accuracy itself is worked out from the lesson box's length
    // less one.
    const int l = int(vb::trim(lessontext).size());
    const int e = lessonresult::counterrors(rttype->Text(), lessontext, 1, l - 2);
    return lessonresult::accuracy(rtlesson->length() - 1, e);
}

// ---- Keyboard picture

void frmbasic::showkey(const QString& str1)
{
    // Errors end in the error box here, so a failure in the keyboard picture does not break off
    // the page load or key event that called this.
    guard::errorbox([&] { keydisplay_->showkey(str1); });
}

void frmbasic::gethand(const QString& str1)
{
    guard::errorbox([&] { keydisplay_->gethand(str1); });
}
