/*
 * Edits the current user's record in a window of four tab pages. Check pictures, course radios and
 * the font dialog write into the shared per-user lists at once, while the number boxes and the
 * region reach the record when "OK" is clicked. The constructor builds the controls, fills them
 * through lbltab_Click and loadoptions, then takes a snapshot by user name that "Cancel" puts
 * back. Deleting a user writes and rereads the user file, so list positions may shift and the
 * current user is searched for again. showoptionswindow runs the window modally and then refreshes
 * the main window's user list.
 */
#include "options/frmoptions.h"

#include "core/clssettings.h"
#include "core/clsscore.h"
#include "core/frmmain.h"
#include "core/mdlgen.h"
#include "core/shared.h"
#include "modules/moduleframe.h"
#include "platform/art.h"
#include "platform/combobox.h"
#include "platform/cp1252.h"
#include "platform/fontdialog.h"
#include "platform/modal.h"
#include "platform/progfolder.h"
#include "platform/textfile.h"
#include "platform/vbfunc.h"

#include <QComboBox>
#include <algorithm>
#include <cstdlib>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

using namespace shared;

namespace {

// Both constants are upper bounds of number boxes; the lower bound is 0 in clamp, boxnumber and
// spin.
constexpr int numberlimit = 50;   // minimum accuracy and speed
constexpr int levellimit = 2;     // game level

// The fields of the check pictures chk(0..5).
QStringList* const checkfields[6] = {&keysound, &focussound, &fingerpreview, &keypreview, &highlight, &moveonerror};
// In the order of checkfields, since one index serves both. The seventh caption belongs to the
// number box on the "Other" page and has no field behind it.
const char* const checkcaptions[7] = {"Key Sound", "Focus Sound", "Finger Preview", "Key Preview", "Highlight",
                                      "Move on error", "Game Level"};
// What a click changes at once, and so what "Cancel" takes back.
QStringList* const instantfields[9] = {&keysound, &focussound, &fingerpreview, &keypreview, &highlight,
                                       &moveonerror, &keyboardcourse, &fontname, &fontsize};

// Takes the geometry in twips, the unit the layout below is written in, and converts each of the
// four numbers on its own.
QRect tw(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QFont labelfont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

QFont boxfont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(12);
    return f;
}

// Boxes in the window's colours: yellow text on the window's blue.
QString boxstyle(const char* kind)
{
    // The arg call fills all five markers in one pass, and a marker used twice, such as %2, gets
    // the same colour in both places. The second rule colours the drop-down list of a combo box;
    // for a line edit it matches nothing.
    return QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; selection-background-color: %5; }"
                          " QComboBox QAbstractItemView { background: %2; color: %3; selection-background-color: %5; }")
        .arg(QLatin1String(kind), vbcolor(colours::window).name(), vbcolor(colours::label).name(),
             vbcolor(0x00A03030).name(), vbcolor(colours::hovered).name());
}

// The score file of a user, directly inside "\uscore"; a name that could lead elsewhere is refused.
QString scorefileof(const QString& name)
{
    // An empty name would give the bare file ".bxt", and a separator could lead out of the folder.
    // The error raised here ends the caller's action before a file is touched; both callers run
    // inside guard::errorbox.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        vberr::raise(vberr::PathFileAccess);
    return apppath(QStringLiteral("\\uscore")) + QLatin1Char('/') + name + QLatin1String(".bxt");
}

} // namespace

// ---------------------------------------------------------------- StatePicture

StatePicture::StatePicture(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent could
    // not follow the pointer.
    setMouseTracking(true);
    setCursor(frame::handcursor());
}

void StatePicture::setpicture(const QString& name, const QPixmap& picture)
{
    shown_ = name;
    picture_ = picture;
    update();
}

void StatePicture::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (look_.enter())
        emit hover(true);
}

void StatePicture::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // Reports the exit only if the look is still "inside": mouseMoveEvent may have reported it
    // already while a button was held, and hover(false) would otherwise be sent twice.
    if (look_.inside()) {
        look_.leave();
        emit hover(false);
    }
}

void StatePicture::mouseMoveEvent(QMouseEvent* e)
{
    // The state before the move is needed to tell a change from a repeat. While a button is held
    // Qt keeps sending moves from outside the widget, so the pointer can leave here before any
    // leave event comes.
    const bool was = look_.inside();
    const QPoint p = e->position().toPoint();
    if (look_.move(p.x(), p.y(), width(), height()))
        emit hover(true);
    else if (was && !look_.inside())
        emit hover(false);
}

void StatePicture::mousePressEvent(QMouseEvent* e)
{
    // Another button pressed meanwhile clears the mark, so left down, right down, left up is no
    // click. The second press of a double click also arrives here through QWidget's default
    // handler, so quick clicking toggles each time.
    pressed_ = e->button() == Qt::LeftButton;
}

void StatePicture::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs both press and release of the left button on the picture; dragging off before
    // letting go calls it off.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void StatePicture::paintEvent(QPaintEvent*)
{
    // image() gives a null pixmap for a name it does not hold; the widget then stays empty.
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

// ---------------------------------------------------------------- OptionsFrame

OptionsFrame::OptionsFrame(const QString& caption, unsigned int captioncolour, QWidget* parent)
    : QWidget(parent), caption(caption), colour_(captioncolour)
{
}

void OptionsFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = labelfont();
    f.setPointSizeF(8.25);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The rim starts at half the caption's height, so that its top line runs through the middle of
    // the text. With a font 14 pixels high, top is 7 and the line lies at 7.5.
    const int top = fm.height() / 2;
    const QRectF rim = QRectF(rect()).adjusted(1.5, top + 0.5, -1.5, -1.5);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    p.setBrush(QColor(0x30, 0x30, 0xA0, 40));
    p.drawRoundedRect(rim, 8, 8);
    if (caption.isEmpty())
        return;
    const QRect text(12, 0, fm.horizontalAdvance(caption) + 10, fm.height());
    // Painted after the rim and before the text: the window's colour cuts a gap into the line
    // where the caption stands.
    p.fillRect(text, vbcolor(colours::window));
    p.setPen(vbcolor(colour_));
    p.drawText(text, Qt::AlignCenter, caption);
}

// ---------------------------------------------------------------- the window

frmoptions::frmoptions(QWidget* parent) : FrameWindow(parent)
{
    // The pictures are kept under their short names, without the "frmoptions-" prefix, and image()
    // looks them up by these.
    for (const char* name : {"check", "checked", "check-hover", "checked-hover", "opt", "opted", "opt-hover",
                             "opted-hover", "box", "widebox", "up", "down"})
        images_.insert(QLatin1String(name), artpixmap(QStringLiteral("frmoptions-") + QLatin1String(name)));
    for (int i = 0; i < 4; ++i)
        pictabs[i] = artpixmap(QStringLiteral("frmoptions-tab%1").arg(i));

    // The load: size, caption removed, the General page, then the user's record.
    guard::errorbox([this] {
        Frame f;
        f.width = 7725;
        f.height = 5610;
        f.background = QStringLiteral("frmoptions-background");
        f.modal = true;
        f.titlemenu = false;
        f.minimise = false;
        f.activeform = ActiveForm::OnActivate;
        f.focussound = FocusSound::FlagText;
        loadframe(f);
        for (int i = 0; i < 3; ++i)
            cmbcontrol[i]->setGeometry(tw(6540 + 370 * i, 140, 225, 225));
        lbltool->setGeometry(tw(120, 120, 6375, 255));
        buildcontrols();
        // Must follow buildcontrols: it shows the first page and, through loadoptions, writes into
        // controls of every page.
        lbltab_Click(0);
    });
    // Taken before any click can reach the window, because the checks, radios and font dialog
    // change the record directly and "Cancel" has nothing else to go back to.
    takesnapshot();
}

QPixmap frmoptions::image(const QString& name) const
{
    return images_.value(name);
}

// The picture is also the parent of the box or button placed on it, so their coordinates count
// from its corner and not from the page's.
QWidget* frmoptions::holder(QWidget* parent, int left, int top, bool wide)
{
    auto* h = new QLabel(parent);
    h->setPixmap(image(wide ? QStringLiteral("widebox") : QStringLiteral("box")));
    h->setGeometry(tw(left, top, wide ? 2535 : 1215, 735));
    return h;
}

GraphButton* frmoptions::button(QWidget* holder, const QString& caption, Trap hovertrap)
{
    auto* b = new GraphButton(caption, holder);
    b->setGeometry(tw(240, 240, 735, 375));
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    b->focuslook = false;
    b->hovertrap = hovertrap;
    addhover(b);
    return b;
}

QLineEdit* frmoptions::numberbox(QWidget* holder, int width, int limit)
{
    auto* box = new QLineEdit(holder);
    box->setGeometry(tw(240, 240, width, 375));
    box->setAlignment(Qt::AlignCenter);
    box->setFont(labelfont());
    box->setStyleSheet(boxstyle("QLineEdit"));
    // Numbers only: nothing typed can reach the user file as a separator or a line break.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,6}(\\.[0-9]{0,4})?")), box));
    // textChanged also fires for setText, so values from loadoptions and spin are limited too, and
    // the setText inside clamp calls this handler again. That ends after one round: "75" with
    // limit 50 becomes "50", which the nested call leaves alone.
    connect(box, &QLineEdit::textChanged, this, [this, box, limit] {
        guard::errorbox([&] { clamp(box, limit); });
        fitnumber(box);
    });
    return box;
}

// The caller's `chosen` holds the row picked in the list, or -1 once the text was typed. It is
// captured by reference and written for as long as the box lives, so it must be a member and not a
// local variable.
QComboBox* frmoptions::typablebox(QWidget* holder, int left, int& chosen)
{
    auto* box = new ComboBox(holder);
    box->setEditable(true);
    // Typed text must not become a list entry on Enter: the rows of the user box have to match
    // userrecords_, and those of the region box are stored as numbers.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setFont(boxfont());
    box->setStyleSheet(boxstyle("QComboBox"));
    box->setGeometry(twips(left), twips(150), twips(2260), twips(435));
    // Both signals come only from the user's own action. Code that calls setCurrentIndex or
    // setEditText must therefore set `chosen` itself, as loadoptions does.
    connect(box, &QComboBox::activated, this, [&chosen](int index) { chosen = index; });
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [&chosen] { chosen = -1; });
    return box;
}

int frmoptions::numberroom(const QLineEdit* box)
{
    // The box's border (1 pixel) and the line edit's own margin (2 pixels) on each side.
    return box->width() - 2 * (1 + 2);
}

void frmoptions::fitnumber(QLineEdit* box)
{
    // The whole value stays in sight: a value wider than the box is shown in a smaller size.
    QFont f = labelfont();
    // Each call starts again from the full 9.75 points, so the text grows back when it gets
    // shorter. It goes down by quarter points and stops at 5 even if the text is still too wide.
    while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(box->text()) > numberroom(box))
        f.setPointSizeF(f.pointSizeF() - 0.25);
    if (f != box->font())
        box->setFont(f);
}

void frmoptions::buildcontrols()
{
    auto label = [&](QWidget* parent, const QString& text, QRect r, bool centred = false) {
        auto* l = new FrameLabel(parent);
        l->setText(text);
        l->setFont(labelfont());
        l->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        // The installed fonts run wider than the designed one: a caption that nearly fits on one line
        // gets the room for it, within its page; a longer one wraps onto as many lines as it needs.
        const int wide = l->fontMetrics().horizontalAdvance(text) + 4;
        // The parent's width is read here, so a page or frame must have its geometry before the
        // first label is put on it.
        const int room = parent->width() - r.left();
        // A caption designed 90 pixels wide stays on one line up to 135 pixels, if the parent has
        // that room to the right of its left edge; at 140 it keeps its 90 pixels and wraps. A
        // centred one is widened whatever its length.
        if (centred || wide <= std::min(r.width() * 3 / 2, room)) {
            r.setWidth(std::max(r.width(), wide));
        } else {
            l->setWordWrap(true);
            r.setHeight(std::max(r.height(), l->heightForWidth(r.width())));
        }
        l->setGeometry(r);
        setcaptioncolour(l, colours::label);
        return l;
    };

    // The tab strip and its labels.
    pictab = new QLabel(this);
    pictab->setGeometry(tw(0, 560, 7650, 5025));
    static const char* const tabs[4] = {"General", "Keyboard", "Practice", "Other"};
    static const int tableft[4] = {120, 1680, 3120, 4680};
    for (int i = 0; i < 4; ++i) {
        lbltab[i] = label(pictab, QLatin1String(tabs[i]), tw(tableft[i], 240, 1215, 255), true);
        QFont f = labelfont();
        f.setPointSizeF(8.25);
        lbltab[i]->setFont(f);
        setcaptioncolour(lbltab[i], colours::labellight);
        lbltab[i]->setCursor(frame::handcursor());
        connect(lbltab[i], &FrameLabel::clicked, this, [this, i] { lbltab_Click(i); });
        Frame1[i] = new OptionsFrame(QLatin1String(tabs[i]), colours::labellight, this);
        // All four pages lie on the same rectangle, so just one may be visible; they start hidden
        // and lbltab_Click shows the chosen one.
        Frame1[i]->setGeometry(tw(240, 1320, 7095, 4095));
        Frame1[i]->hide();
    }

    // Check pictures and their captions.
    struct Place { int page; QRect chk; QRect caption; };
    // The row number is the index into checkfields, checkcaptions, chk and lbltype alike; `page`
    // is the index into Frame1. Moving a check to another page needs a change here only, but
    // reordering the rows would tie pictures to other fields.
    const Place checks[6] = {
        {0, tw(240, 1200, 975, 975), tw(1320, 1450, 1335, 375)},
        {0, tw(3840, 1200, 1095, 855), tw(4920, 1450, 1575, 375)},
        {2, tw(240, 240, 1095, 855), tw(1320, 480, 1575, 375)},
        {2, tw(3840, 240, 1095, 855), tw(5040, 480, 1335, 375)},
        {2, tw(240, 1320, 975, 975), tw(1320, 1560, 1335, 375)},
        {2, tw(3840, 1320, 975, 855), tw(5040, 1560, 1695, 375)},
    };
    for (int i = 0; i < 6; ++i) {
        chk[i] = new StatePicture(Frame1[checks[i].page]);
        chk[i]->setGeometry(checks[i].chk);
        chk[i]->setpicture(QStringLiteral("imgchecked"), image(QStringLiteral("checked")));
        connect(chk[i], &StatePicture::clicked, this, [this, i] { chk_Click(i); });
        connect(chk[i], &StatePicture::hover, this, [this, i](bool in) { chk_Hover(i, in); });
        lbltype[i] = label(Frame1[checks[i].page], QLatin1String(checkcaptions[i]), checks[i].caption);
        lbltype[i]->setCursor(frame::handcursor());
    }
    lbltype[6] = label(Frame1[3], QLatin1String(checkcaptions[6]), tw(1560, 2040, 1335, 375));
    lbltype[6]->setCursor(frame::handcursor());
    for (int i = 0; i < 7; ++i)
        connect(lbltype[i], &FrameLabel::clicked, this, [this, i] { lbltype_Click(i); });

    // General: the user box with "Delete", the checks, the font.
    label(Frame1[0], QStringLiteral("User Name"), tw(360, 600, 1575, 375));
    QWidget* userholder = holder(Frame1[0], 1800, 360, true);
    // comuserchosen_ is a row of the box and not a position in the user lists; userrecords_
    // translates between them.
    comuser = typablebox(userholder, 160, comuserchosen_);
    cmbuser = button(holder(Frame1[0], 4560, 320, false), QStringLiteral("Delete"), Trap::Ignore);
    connect(cmbuser, &QPushButton::clicked, this, [this] { cmbuser_Click(); });

    label(Frame1[0], QStringLiteral("Font"), tw(360, 2520, 1575, 375));
    QWidget* fontholder = holder(Frame1[0], 1800, 2280, true);
    txtfont = new QLineEdit(fontholder);
    txtfont->setGeometry(tw(160, 160, 2260, 420));
    txtfont->setFont(boxfont());
    txtfont->setStyleSheet(boxstyle("QLineEdit"));
    txtfont->setReadOnly(true);   // only shows the name: the font comes from the dialog
    cmbfond = button(holder(Frame1[0], 4560, 2280, false), QStringLiteral("Font"), Trap::Ignore);
    connect(cmbfond, &QPushButton::clicked, this, [this] { cmbfond_Click(); });

    // Keyboard: the course radios and the region.
    Frame2 = new OptionsFrame(QStringLiteral("User keyboard course"), colours::label, Frame1[1]);
    Frame2->setGeometry(tw(600, 720, 6015, 1335));
    piclayout = new StatePicture(Frame2);
    piclayout->setGeometry(tw(240, 360, 975, 855));
    piclayout1 = new StatePicture(Frame2);
    piclayout1->setGeometry(tw(3480, 360, 855, 855));
    piclayout->setpicture(QStringLiteral("imgopted"), image(QStringLiteral("opted")));
    piclayout1->setpicture(QStringLiteral("imgopt"), image(QStringLiteral("opt")));
    lbllayout = label(Frame2, QStringLiteral("Qwerty layout"), tw(1200, 600, 1575, 375));
    lbllayout1 = label(Frame2, QStringLiteral("Dvorak  layout"), tw(4320, 600, 1575, 375));
    lbllayout->setCursor(frame::handcursor());
    lbllayout1->setCursor(frame::handcursor());
    // Picture and caption share one handler, so a click on either chooses the course.
    connect(piclayout, &StatePicture::clicked, this, [this] { piclayout_Click(); });
    connect(lbllayout, &FrameLabel::clicked, this, [this] { piclayout_Click(); });
    connect(piclayout1, &StatePicture::clicked, this, [this] { piclayout1_Click(); });
    connect(lbllayout1, &FrameLabel::clicked, this, [this] { piclayout1_Click(); });
    connect(piclayout, &StatePicture::hover, this, [this](bool in) { piclayout_Hover(0, in); });
    connect(piclayout1, &StatePicture::hover, this, [this](bool in) { piclayout_Hover(1, in); });
    label(Frame1[1], QStringLiteral("Layout"), tw(1680, 2670, 855, 375));
    QWidget* regionholder = holder(Frame1[1], 2520, 2520, true);
    comlayuot = typablebox(regionholder, 180, comlayuotchosen_);
    // The row is what gets stored as the region: UK is 0 and US is 1. A new entry belongs at the
    // end, or records already saved would change their meaning.
    comlayuot->addItems({QStringLiteral("UK Layout"), QStringLiteral("US Layout")});

    // Practice: the minimum accuracy and speed.
    auto arrows = [this](QWidget* parent, int left, int top, GraphButton* pair[2], std::function<void(int)> click) {
        // Index 0 is the upper arrow and 1 the lower one, the meaning spin gives them. `click` is
        // copied into each connection because it has to outlast this call.
        for (int i = 0; i < 2; ++i) {
            auto* b = new GraphButton(QString(), parent);
            b->setGeometry(tw(left, top + 195 * i, 255, 195));
            b->setIcon(QIcon(image(i == 0 ? QStringLiteral("up") : QStringLiteral("down"))));
            b->setIconSize(QSize(11, 7));
            b->hovers = false;
            b->focuslook = false;
            // A click on an arrow leaves the keyboard focus where it was.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [click, i] { click(i); });
            pair[i] = b;
        }
    };
    txtaccu = numberbox(holder(Frame1[2], 240, 2280, false), 495, numberlimit);
    // These arrows are children of the page and are created after the box's holder, so they lie
    // above it. The level's arrows are children of their holder instead, which is why their
    // position is counted from its corner.
    arrows(Frame1[2], 960, 2520, cmbaccu, [this](int i) { cmbaccu_Click(i); });
    label(Frame1[2], QStringLiteral("Minimum correct % to go to next lesson"), tw(1440, 2400, 2175, 615));
    txtspeed = numberbox(holder(Frame1[2], 3720, 2280, false), 480, numberlimit);
    arrows(Frame1[2], 4440, 2520, cmbspeed, [this](int i) { cmbspeed_Click(i); });
    label(Frame1[2], QStringLiteral("Minimum speed(wpm)  to go to next  lesson"), tw(4920, 2400, 2055, 735));

    // Other: the game level and "Clear".
    QWidget* levelholder = holder(Frame1[3], 360, 1800, false);
    txtlevel = numberbox(levelholder, 495, levellimit);
    arrows(levelholder, 740, 240, cmblevel, [this](int i) { cmblevel_Click(i); });
    cmbscore = button(holder(Frame1[3], 3120, 1800, false), QStringLiteral("Clear"), Trap::Ignore);
    cmbscore->focuslook = true;
    cmbscore->focustrap = Trap::Ignore;
    connect(cmbscore, &QPushButton::clicked, this, [this] { cmbscore_Click(); });
    lblscore = label(Frame1[3], QStringLiteral("Clear all previous Scores and Statistics"), tw(4320, 1920, 2535, 495));
    // The label beside the button is lit together with it, following the button's own look instead
    // of watching the pointer.
    connect(cmbscore, &GraphButton::lookchanged, this, [this](bool hovered) {
        setcaptioncolour(lblscore, hovered ? colours::hover : colours::label);
    });

    // "OK" and "Cancel", at hand on every page.
    cmbok = button(holder(this, 5880, 4560, false), QStringLiteral("OK"), Trap::Ignore);
    cmbcancel = button(holder(this, 4680, 4560, false), QStringLiteral("Cancel"), Trap::ErrorBox);
    // The holders are children of the window and not of a page, so hiding a page does not take
    // them along. They overlap the pages' rectangle and have to lie above it to be seen and
    // clicked.
    cmbok->parentWidget()->raise();
    cmbcancel->parentWidget()->raise();
    connect(cmbok, &QPushButton::clicked, this, [this] { cmbok_Click(); });
    connect(cmbcancel, &QPushButton::clicked, this, [this] { cmbcancel_Click(); });
    lbltool->raise();
}

void frmoptions::setcaptioncolour(QLabel* label, unsigned int colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, vbcolor(colour));
    label->setPalette(pal);
}

// ---------------------------------------------------------------- showing the record

QString& frmoptions::flag(int Index)
{
    // Returns a reference into the user list itself, so assigning to it changes the record at
    // once. Index must be 0 to 5 and is not checked here; chk_Click tests it first.
    return current(*checkfields[Index]);
}

void frmoptions::showcheck(int Index, bool hovered)
{
    // The two looks test differently: without hover only 1 counts as on, with hover anything but
    // 0. For "0" and "1", the values chk_Click writes, they agree.
    const bool on = hovered ? vb::num(flag(Index)) != 0 : vb::num(flag(Index)) == 1;
    QString name = on ? QStringLiteral("checked") : QStringLiteral("check");
    if (hovered)
        name += QStringLiteral("-hover");
    // The name kept with the picture follows its own pattern: "imgchecked" goes with picture
    // "checked", and "imgchecked1" with "checked-hover". chk_Click uses the same pairs.
    QString shown = QStringLiteral("img") + (on ? QStringLiteral("checked") : QStringLiteral("check"));
    if (hovered)
        shown += QLatin1Char('1');
    chk[Index]->setpicture(shown, image(name));
}

void frmoptions::loadoptions()
{
    guard::errorbox([this] {
        showcheck(0, false);
        showcheck(1, false);
        txtfont->setText(current(fontname));
        // Course 0 is Qwerty; any other number shows the second radio as chosen.
        const bool qwerty = vb::num(current(keyboardcourse)) == 0;
        piclayout->setpicture(qwerty ? QStringLiteral("imgopted") : QStringLiteral("imgopt"),
                              image(qwerty ? QStringLiteral("opted") : QStringLiteral("opt")));
        piclayout1->setpicture(qwerty ? QStringLiteral("imgopt") : QStringLiteral("imgopted"),
                               image(qwerty ? QStringLiteral("opt") : QStringLiteral("opted")));
        const int region = vb::int16(current(layoutregion));
        // A stored number without a list entry counts as no choice, -1, and the box is then shown
        // empty.
        comlayuotchosen_ = region >= 0 && region < comlayuot->count() ? region : -1;
        comlayuot->setCurrentIndex(comlayuotchosen_);
        if (comlayuotchosen_ < 0)
            comlayuot->setEditText(QString());
        for (int i = 2; i < 6; ++i)
            showcheck(i, false);

        // The user box: every named record, in store order.
        comuser->clear();
        // Emptied together with the box and filled in step with it, since row n of the box must
        // belong to userrecords_[n]. With the names "A", "", "B" the box has rows 0 and 1, which
        // stand for records 0 and 2.
        userrecords_.clear();
        // Stops before the last place of the lists, as do the snapshot loops and the search after
        // a deletion.
        for (int i = 0; i < storesize() - 1; ++i) {
            if (username[i].isEmpty())
                continue;
            comuser->addItem(listedname(username[i]));
            userrecords_.push_back(i);
        }
        // Stays -1 when the current record has no name and so no row; the box then shows no text.
        comuserchosen_ = -1;
        if (comuser->count() > 0) {
            const int cur = currentindex();
            for (int row = 0; row < int(userrecords_.size()); ++row)
                if (userrecords_[size_t(row)] == cur)
                    comuserchosen_ = row;
            comuser->setCurrentIndex(comuserchosen_);
            comuser->setEditText(comuserchosen_ >= 0 ? comuser->itemText(comuserchosen_) : QString());
        }

        // Setting the text runs the box's limit, so a stored "75" is shown as "50". The record
        // itself keeps its value until "OK".
        txtaccu->setText(current(minaccuracy));
        txtspeed->setText(current(minspeed));
        txtlevel->setText(current(gamelevel));
    });
}

void frmoptions::hovercheck(int Index)
{
    guard::errorbox([&] { showcheck(Index, true); });
}

void frmoptions::unhovercheck(int Index)
{
    guard::errorbox([&] { showcheck(Index, false); });
}

void frmoptions::playfocussound()
{
    FrameWindow::playfocussound();
}

// ---------------------------------------------------------------- tabs, checks, radios

void frmoptions::lbltab_Click(int Index)
{
    guard::errorbox([&] {
        // Tested before Index is used on pictabs and Frame1 below.
        if (Index < 0 || Index > 3)
            vberr::raise(vberr::SubscriptOutOfRange);
        pictab->setPixmap(pictabs[Index]);
        for (OptionsFrame* page : Frame1)
            page->hide();
        Frame1[Index]->show();
        currenttab = Index;
        // Fills the controls of all four pages from the record, not just those of the page shown.
        loadoptions();
    });
}

void frmoptions::chk_Click(int Index)
{
    guard::errorbox([&] {
        if (Index < 0 || Index > 5)
            return;
        // A reference, so the assignments below write straight into the current user's record;
        // "Cancel" undoes them from the snapshot. Any value other than 1 counts as off and turns
        // into "1".
        QString& f = flag(Index);
        if (vb::num(f) == 1) {
            chk[Index]->setpicture(QStringLiteral("imgcheck1"), image(QStringLiteral("check-hover")));
            f = QStringLiteral("0");
        } else {
            chk[Index]->setpicture(QStringLiteral("imgchecked1"), image(QStringLiteral("checked-hover")));
            f = QStringLiteral("1");
        }
    });
}

void frmoptions::lbltype_Click(int Index)
{
    chk_Click(Index);   // "Game Level" (6) has no check picture
}

void frmoptions::chk_Hover(int Index, bool inside)
{
    guard::ignore([&] {
        if (inside) {
            hovercheck(Index);
            setcaptioncolour(lbltype[Index], colours::hover);
            playfocussound();
        } else {
            unhovercheck(Index);
            setcaptioncolour(lbltype[Index], colours::labellight);
        }
    });
}

void frmoptions::piclayout_Click()
{
    guard::errorbox([this] {
        // The clicked radio gets its hover look because the pointer is still over it; the plain
        // look follows when the pointer leaves.
        piclayout->setpicture(QStringLiteral("imgopted1"), image(QStringLiteral("opted-hover")));
        piclayout1->setpicture(QStringLiteral("imgopt"), image(QStringLiteral("opt")));
        current(keyboardcourse) = QStringLiteral("0");
    });
}

void frmoptions::piclayout1_Click()
{
    guard::errorbox([this] {
        piclayout->setpicture(QStringLiteral("imgopt"), image(QStringLiteral("opt")));
        piclayout1->setpicture(QStringLiteral("imgopted1"), image(QStringLiteral("opted-hover")));
        current(keyboardcourse) = QStringLiteral("1");
    });
}

void frmoptions::piclayout_Hover(int Index, bool inside)
{
    guard::errorbox([&] {
        StatePicture* radio = Index == 0 ? piclayout : piclayout1;
        FrameLabel* caption = Index == 0 ? lbllayout : lbllayout1;
        // The radio's index is also the stored course number, 0 for the first and 1 for the
        // second, so the two can be compared directly.
        const bool chosen = vb::num(current(keyboardcourse)) == Index;
        QString name = chosen ? QStringLiteral("opted") : QStringLiteral("opt");
        QString shown = QStringLiteral("img") + name;
        if (inside) {
            name += QStringLiteral("-hover");
            shown += QLatin1Char('1');
        }
        radio->setpicture(shown, image(name));
        setcaptioncolour(caption, inside ? colours::hover : colours::labellight);
        if (inside)
            playfocussound();
    });
}

// ---------------------------------------------------------------- number boxes

QString frmoptions::boxnumber(const QString& text, int limit)
{
    // An emptied box is stored as empty text and not as 0.
    if (text.isEmpty())
        return text;
    // Limits the number and writes it in its shortest form: "12.50" becomes "12.5", and "75" with
    // limit 50 becomes "50". Ten significant digits hold the six before and four after the point
    // that the validator lets through.
    const double v = std::clamp(vb::val(text), 0.0, double(limit));
    return QString::number(v, 'g', 10);
}

void frmoptions::clamp(QLineEdit* box, int limit)
{
    // Replaces the text only when the number is out of range. A half-typed "12." is left as it is,
    // so that decimals can be typed; boxnumber tidies it when "OK" is clicked.
    const double v = vb::val(box->text());
    if (v > limit)
        box->setText(QString::number(limit));
    // Reads the box again, because the line above may just have replaced its text.
    if (vb::val(box->text()) < 0)
        box->setText(QStringLiteral("0"));
}

void frmoptions::spin(QLineEdit* box, int limit, int Index)
{
    guard::errorbox([&] {
        const double v = vb::val(box->text());
        // A step may overshoot and is then caught by the box's own textChanged handler: with limit
        // 50, "49.5" goes up to "50.5" and is set to "50"; "0.5" goes down to "-0.5" and is set to
        // "0".
        if (Index == 0 && v < limit)
            box->setText(QString::number(v + 1, 'g', 10));
        else if (Index == 1 && v > 0)
            box->setText(QString::number(v - 1, 'g', 10));
    });
}

void frmoptions::cmbaccu_Click(int Index)
{
    spin(txtaccu, numberlimit, Index);
}

void frmoptions::cmbspeed_Click(int Index)
{
    spin(txtspeed, numberlimit, Index);
}

void frmoptions::cmblevel_Click(int Index)
{
    spin(txtlevel, levellimit, Index);
}

// ---------------------------------------------------------------- font

QString frmoptions::storablefontname(const QString& name)
{
    // Characters that may not be stored are dropped and the rest is kept, so "A,B" becomes "AB".
    // These are the comma, control characters, line and paragraph separators and whatever cp1252
    // cannot encode. Nothing may be left over; cmbfond_Click then changes nothing.
    QString out;
    for (const QChar c : name) {
        if (c == QLatin1Char(',') || c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph
            || !cp1252::canEncode(QString(c)))
            continue;
        out += c;
    }
    return out;
}

void frmoptions::cmbfond_Click()
{
    guard::ignore([this] {
        const double size = vb::num(current(fontsize));
        const fontdialog::Choice c = fontdialog::choose(this, current(fontname), size, QStringLiteral("Select Font"));
        if (!c.ok)
            return;   // "Cancel" changes nothing
        const QString name = storablefontname(c.name);
        if (name.isEmpty())
            return;
        txtfont->setText(name);
        // Size and name are both among instantfields, so "Cancel" takes them back together.
        current(fontsize) = QString::number(c.size, 'g', 10);
        current(fontname) = name;
    });
}

// ---------------------------------------------------------------- OK, Cancel

void frmoptions::cmbok_Click()
{
    guard::errorbox([this] {
        // These four fields get into the record only here, which is why they are not in the
        // snapshot. The checks, the course and the font are in it already, and writesettings saves
        // them along with the rest.
        current(minaccuracy) = boxnumber(txtaccu->text(), numberlimit);
        current(minspeed) = boxnumber(txtspeed->text(), numberlimit);
        current(gamelevel) = boxnumber(txtlevel->text(), levellimit);
        // Text typed into the region box is not stored; it gives -1, which loadoptions shows as an
        // empty box.
        current(layoutregion) = QString::number(comlayuotchosen_);
        clssettings().writesettings();
        close();
    });
}

// Keyed by name and not by position, because deleting a user moves the records behind it. Of
// several records with the same name the first is kept. The values lie in the order of
// instantfields, which restoresnapshot relies on.
void frmoptions::takesnapshot()
{
    snapshot_.clear();
    for (int i = 0; i < storesize() - 1; ++i) {
        if (username[i].isEmpty() || snapshot_.contains(username[i]))
            continue;
        QStringList values;
        for (QStringList* f : instantfields)
            values << (*f)[i];
        snapshot_.insert(username[i], values);
    }
}

void frmoptions::restoresnapshot()
{
    for (int i = 0; i < storesize() - 1; ++i) {
        // A deleted user's values remain in the snapshot but are not used, since the loop goes
        // through the records that exist now. Records without a name or without an entry are left
        // as they are.
        const auto it = snapshot_.constFind(username[i]);
        if (username[i].isEmpty() || it == snapshot_.constEnd())
            continue;
        // The bound must equal the length of instantfields, which is also the number of values
        // takesnapshot stored.
        for (int f = 0; f < 9; ++f)
            (*instantfields[f])[i] = it->at(f);
    }
}

void frmoptions::cmbcancel_Click()
{
    guard::ignore([this] {
        // Only what this window changed goes back; the positions the window below reached stay.
        restoresnapshot();
        // A deletion has already written the lists to the file, together with whatever clicks had
        // changed by then. The file must be written again to hold the restored values; without a
        // deletion it never received them.
        if (filewritten_)
            clssettings().writesettings();
        cmbcontrol_Click(2);
    });
}

// ---------------------------------------------------------------- deleting users, clearing scores

void frmoptions::cmbuser_Click()
{
    guard::errorbox([this] {
        const QString typed = comuser->currentText();
        showalert(QStringLiteral("Do you want delete user ") + typed + QStringLiteral(" and its settings?"), 1, 2);
        // -1 is the answer that confirms; any other leaves everything as it is.
        if (alertresult != -1)
            return;
        // One named user must remain. The code below also needs a neighbouring row to make current
        // when the current user is the one deleted.
        if (comuser->count() < 2) {
            showalert(QStringLiteral("You cannot delete last user"), 1, 2);
            restoresnapshot();
            loadoptions();
            return;
        }
        // The entry picked in the list, which the box's text still shows; for a typed name the entry of that
        // text, with two equal names the later one. Two entries may read alike (long names are listed cut).
        int row = comuserchosen_;
        if (row < 0 || row >= comuser->count() || comuser->itemText(row) != typed)
            for (int i = 0; i < comuser->count(); ++i)
                if (comuser->itemText(i) == typed)
                    row = i;
        // The row is still -1 when the typed text matches no entry; that ends in an error box
        // before anything is changed.
        if (row < 0 || row >= int(userrecords_.size()))
            vberr::raise(vberr::SubscriptOutOfRange);
        const int d = userrecords_[size_t(row)];
        const int cur = currentindex();
        // Both names are copies, because username is cleared at one place below and read again
        // from the file later.
        const QString curname = username[cur];
        const QString name = username[d];

        // Nothing changes unless both can go: the user file must be writable and the score file removable
        // (a link, anything but a file, or one the user may not write stays, and so does the user).
        clssettings().checkwrite();
        textfile::remove(scorefileof(name));
        // An empty name marks the record as gone: the loops here skip it, and after the file is
        // written and read again the records behind it have moved up.
        username[d].clear();
        if (!clssettings().writesettings()) {
            username[d] = name;   // still listed, still shown: the error box said why
            return;
        }
        // Tells cmbcancel_Click that the file has to be written again after a restore.
        filewritten_ = true;
        deletedusers << name;
        clsscore().createscorefile();

        // Who is current afterwards: the same user, found again by name; after deleting the current user the
        // one that followed, or the one before when it was the last. Results not yet saved belonged to the
        // deleted user and go with them.
        QString next;
        int expected = cur;
        if (d == cur) {
            accuracylist.clear();
            speedlist.clear();
            errorlist.clear();
            // Rows are still those from before the removal. With A, B, C at 0, 1, 2: deleting the
            // current B makes C next, expected at 1 because it moves up; deleting the current C
            // makes B next, also at 1; deleting A while B is current keeps B, now expected at 0.
            const bool last = row == comuser->count() - 1;
            if (last)
                expected = cur - 1;
            const int nextrow = last ? row - 1 : row + 1;
            next = comuser->itemText(nextrow);
        } else {
            next = curname;
            if (d < cur)
                expected = cur - 1;
        }
        comuser->removeItem(row);
        // After this the positions d and cur no longer hold; only the name in `next` and the
        // position in `expected` carry over.
        clssettings().readsettings();
        int found = -1;
        // With equal names the record nearest to the expected position wins: for matches at 1 and
        // 4 and an expected 3, it is 4. At equal distance the earlier one stays.
        for (int i = 0; i < storesize() - 1; ++i)
            if (username[i] == next && (found < 0 || std::abs(i - expected) < std::abs(found - expected)))
                found = i;
        // If no record has that name, for instance because the box lists it cut, the expected
        // position is taken, but never one below 0.
        currentuser = QString::number(found >= 0 ? found : std::max(expected, 0));
        loadoptions();
    });
}

void frmoptions::cmbscore_Click()
{
    guard::errorbox([] {
        showalert(QStringLiteral("Do you want to delete all scores/Progress?"), 1, 1);
        if (alertresult != -1)
            return;
        // A link or anything but a file is refused as the progress window refuses it.
        const QString file = scorefileof(current(username));
        if (!textfile::exists(file, textfile::Link::Refuse))
            vberr::raiseonfile(vberr::FileNotFound, file);
        // The file stays in place and only loses its content. The lists in memory are reset after
        // it, so an error here leaves them as they were.
        textfile::truncate(file);
        accuracyscores = QStringList{QString(), QString()};
        speedscores = QStringList{QString(), QString()};
        errorscores = QStringList{QString(), QString()};
    });
}

// ---------------------------------------------------------------- showing the window

void showoptionswindow(QWidget* parent)
{
    // A local object that outlives modal::exec, so its deletedusers can still be read once the
    // window is closed.
    frmoptions window(parent);
    modal::exec(window);
    // The main window lists the users as they are now; a deleted name in its box gives way to the current user.
    if (auto* main = qobject_cast<frmmain*>(mainform.data())) {
        // Read before refreshusers, which may change what the box shows; the test below needs the
        // name as it stood there.
        const QString typed = vb::trim(main->comname->currentText());
        main->refreshusers();
        if (window.deletedusers.contains(typed)) {
            QString name;
            // If the current user's name cannot be read, `name` stays empty and the box is
            // cleared.
            guard::ignore([&] { name = current(username); });
            main->comname->setEditText(name);
        }
    }
}

void installoptionswindow()
{
    // Two ways lead to the same window: the main window passes itself as parent, and a module gets
    // the form that is active when the hook is called, not when it is installed here.
    frmmain::optionswindow = [](frmmain& owner) { showoptionswindow(&owner); };
    modulehooks::options = [] { showoptionswindow(activeform.data()); };
}
