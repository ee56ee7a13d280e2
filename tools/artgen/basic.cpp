// The basic-lessons window's pictures: its background, and the pictures placed into the lesson pages
// ("\basicpics\<page><n>.gif"): posture scenes, the keyboard's key groups, the hands on the home row and the
// finger colours (keyboards drawn from the program's small key tables), the practice panel and the prize
// at the end of the course.
#include "artgen.h"
#include "style.h"

#include "keyboard/clslayout.h"
#include "keyboard/fingers.h"
#include "modules/frmbasic.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <functional>
#include <optional>
#include <set>

using keyboard::Finger;
using keyboard::Layout;

namespace {

using namespace frmbasiclayout;

// ---- Window background

QImage background()
{
    // The rectangles comname, lbllswt, lbllesson and lbllessonno come from the window's own layout
    // header, so the labels and frames painted here follow the controls when the picture is
    // generated again. The panels are literal numbers and have to be moved by hand.
    QImage img = style::windowBackground(900, 600, QStringLiteral("Typing Lessons"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor panel(0x6E, 0x6E, 0xEC);
    style::drawPanel(p, QRectF(5, 40, 142, 196), panel);
    p.setFont(style::sans(13, true));
    style::drawOutlinedText(p, QRect(comname.x(), comname.y() - 20, comname.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("Lessons"), style::yellow);
    // The label sits 22 above the box, not 20 as for the list above, because the frame painted
    // next reaches about 3 pixels outside lbllswt. The label ends 4 above the box, which leaves a
    // pixel between them.
    style::drawOutlinedText(p, QRect(lbllswt.x(), lbllswt.y() - 22, lbllswt.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("Page"), style::yellow);
    p.setPen(QPen(QColor(0x30, 0x30, 0x90), 1));
    p.setBrush(QColor(0x3A, 0x3A, 0xA8));
    // The half-pixel outset puts the 1-pixel pen on pixel centres, so the line stays sharp under
    // antialiasing, and it keeps the frame outside the area that the control covers.
    p.drawRoundedRect(QRectF(lbllswt).adjusted(-2.5, -2.5, 2.5, 2.5), 5, 5);
    for (const QRect& r : {lbllesson, lbllessonno}) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xE6, 0xE8, 0xFF));
        p.setPen(QPen(style::windowDark, 1.5));
        p.setBrush(g);
        // These plates are inset, unlike the frame above, so their outline stays inside the
        // label's rectangle.
        p.drawRoundedRect(QRectF(r).adjusted(2.5, 1.5, -2.5, -1.5), 7, 7);
    }
    style::drawPanel(p, QRectF(5, 240, 142, 156), panel);
    // A friendly hint under the option pictures.
    p.setFont(style::sans(11, true));
    style::drawOutlinedText(p, QRectF(5, 410, 142, 60), Qt::AlignCenter | Qt::TextWordWrap,
                            QStringLiteral("Page Down: next page\nPage Up: page back"), style::lightYellow);
    // Painting has to end before the image is handed back, since a painter must not still be
    // active on an image that is moved or copied.
    p.end();
    return img;
}

// ---- Shared drawing pieces

const QColor ink{0x2A, 0x2A, 0x55};
const QColor skin{0xF6, 0xC9, 0x9E};
const QColor skinDark{0xC8, 0x8E, 0x5E};
const QColor highlight{183, 183, 255};

// Both hands share one colour for each kind of finger, and the thumbs fall to the pale default.
// drawhand and the zone colouring in drawkeyboard both ask here, so the hands in picture 41 and
// the keys in 62 and d62 match.
QColor fingercolour(Finger f)
{
    switch (f) {
    case Finger::LeftLittle: case Finger::RightLittle: return {255, 150, 184};
    case Finger::LeftRing: case Finger::RightRing: return {255, 190, 110};
    case Finger::LeftMiddle: case Finger::RightMiddle: return {140, 214, 120};
    case Finger::LeftIndex: case Finger::RightIndex: return {120, 180, 255};
    default: return {220, 220, 240};
    }
}

// A picture card: paper with a soft border, drawn on by `draw` inside the margin.
QImage card(int w, int h, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(style::paper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The pen and brush set for the border are still active when `draw` runs, so each drawing
    // function sets its own before its first shape.
    p.setPen(QPen(style::windowLight, 2));
    p.setBrush(QColor(0xF4, 0xF4, 0xFF));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 14, 14);
    // The callback gets the area inside the margin: a 420 x 200 card passes (12, 10) with size 396
    // x 180. Nothing clips to it, so a drawing has to keep within its rectangle by its own
    // numbers.
    draw(p, QRectF(12, 10, w - 24, h - 20));
    p.end();
    return img;
}

// ---- A small keyboard from the program's tables

struct Legend {
    // The index given to keyboard::tableslot. A slot stands for the same character in each layout,
    // and the table decides where that character lies.
    int slot;
    QString text;
};
QVector<Legend> legends()
{
    QVector<Legend> l;
    // The digits run in keyboard order, so slot 1 is "1" and slot 10 is "0".
    for (int i = 0; i < 10; ++i)
        l.append({i + 1, QString(QChar(u"1234567890"[i]))});
    // Letters are numbered by alphabet, not by place: slot 46 is A, 55 is J and 71 is Z.
    for (int s = 46; s <= 71; ++s)
        l.append({s, QString(QChar('A' + s - 46))});
    // The punctuation slots have gaps between them, so each one is paired with its sign by hand.
    // Slots 43 and 44 are left out because boardkeys gives the space bar and Enter their own
    // sizes.
    l += {{22, "-"}, {23, "="}, {25, "["}, {26, "]"}, {29, ";"}, {31, "'"}, {34, "#"}, {35, ","}, {37, "."}, {39, "/"}, {41, "\\"}};
    return l;
}

// One key in board coordinates, where the board is 442 wide and its rows are 30 apart. A key has
// either a text or a name; drawkeyboard takes an empty text as the sign of a named key.
struct BoardKey {
    QRectF box;
    QString text;
    QString name; // the key's own name, for keys that type no letter
};

// The keys of a small keyboard: the ones the table places, then the named keys filling each row's ends.
QVector<BoardKey> boardkeys(Layout table)
{
    // The order matters here: the table's keys, space and Enter go in first, because the row ends
    // are then worked out from what is already in the list.
    QVector<BoardKey> keys;
    for (const Legend& l : legends()) {
        const QPoint at = keyboard::tableslot(table, l.slot);
        keys.append({QRectF(at.x(), at.y(), 29, 28), l.text, {}});
    }
    const QPoint space = keyboard::tableslot(table, 43);
    keys.append({QRectF(space.x(), space.y(), 178, 28), {}, QStringLiteral("space")});
    const QPoint enter = keyboard::tableslot(table, 44);
    // Enter stretches from its slot to x 441 and is 58 high, which is two rows: one step of 30 and
    // a key of 28.
    keys.append({QRectF(enter.x(), enter.y(), 442 - enter.x() - 1, 58), {}, QStringLiteral("Enter")});
    auto rowend = [&](int y) {
        // The limits start the wrong way round, so the first key found in the row sets both. Keys
        // 40 or higher are passed over, which keeps the two-row Enter from counting as the end of
        // a row.
        qreal first = 442, last = 0;
        for (const BoardKey& k : keys)
            if (int(k.box.y()) == y && k.box.height() < 40) {
                first = qMin(first, k.box.x());
                last = qMax(last, k.box.right());
            }
        return std::pair{first, last};
    };
    const char* const leftnames[] = {"`", "Tab", "Caps", "Shift", "Ctrl"};
    // Rows 1 and 2 have no name at the right, since Enter stands there.
    const char* const rightnames[] = {"Back", "", "", "Shift", "Ctrl"};
    for (int row = 0; row < 5; ++row) {
        const int y = row * 30;
        // The limits are read once for each row, before its end keys are added, so the new left
        // key cannot change where the right key starts.
        const auto [first, last] = rowend(y);
        // A gap of 4 pixels or less is left empty. Otherwise the key fills the space and stops 1
        // pixel short of its neighbour: with the first key at x 45 it is 44 wide.
        if (first > 4)
            keys.append({QRectF(0, y, first - 1, 28), {}, QLatin1String(leftnames[row])});
        // The right key starts 1 pixel after the last key and ends at 441, level with Enter. With
        // the last key ending at 400 it runs from 401 and is 40 wide.
        if (row == 4 && last < 438)
            keys.append({QRectF(last + 1, y, 441 - last - 1, 28), {}, QLatin1String(rightnames[row])});
        else if ((row == 0 || row == 3) && last < 438)
            keys.append({QRectF(last + 1, y, 441 - last - 1, 28), {}, QLatin1String(rightnames[row])});
    }
    return keys;
}

// Draws a keyboard at `origin`: `lit` keys (by legend or name) in the highlight colour, or every key in
// its finger's colour when `zones` is set.
void drawkeyboard(QPainter& p, QPointF origin, Layout table, const std::set<QString>& lit, bool zones = false)
{
    p.save();
    p.translate(origin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(62, 64, 128));
    // The case reaches 5 pixels outside the keys at the top and left, so `origin` is the corner of
    // the first key and not of the whole picture. Callers have to leave room for that.
    p.drawRoundedRect(QRectF(-5, -5, 452, 159), 8, 8);
    for (const BoardKey& k : boardkeys(table)) {
        // The string that `lit` is matched against. The two Shift keys share a name and so light
        // up together, as do the two Ctrl keys.
        const QString id = k.text.isEmpty() ? k.name : k.text;
        QColor face(246, 246, 255);
        if (zones && !k.text.isEmpty()) {
            // The finger of the key in this place on a Qwerty keyboard.
            const QPoint at = k.box.topLeft().toPoint();
            // Fingers belong to places, not letters. The loop finds which Qwerty character has its
            // slot at this same point and asks for that character's finger: on the Dvorak board O
            // lies where Qwerty has S, so it gets the left ring finger's colour.
            for (const Legend& l : legends())
                if (keyboard::tableslot(Layout::qwertyukbasic, l.slot) == at)
                    if (const auto f = keyboard::fingerof(l.text.toLower()))
                        face = fingercolour(*f);
        }
        // This comes after the zone colour, so a lit key keeps the highlight even when `zones` is
        // set.
        if (lit.count(id))
            face = QColor(120, 130, 255);
        p.setPen(QPen(QColor(96, 98, 160), 1));
        p.setBrush(face);
        p.drawRoundedRect(k.box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(lit.count(id) ? Qt::white : QColor(34, 34, 84));
        p.setFont(style::sans(k.text.isEmpty() ? 9 : 13, true));
        // Enter's label is centred in its upper row only: 58 less 30 leaves the height of one
        // ordinary key.
        p.drawText(k.box.adjusted(0, 0, 0, k.name == QLatin1String("Enter") ? -30 : 0), Qt::AlignCenter,
                   k.text.isEmpty() ? k.name : k.text);
    }
    p.restore();
}

QImage keyboardcard(Layout table, const std::set<QString>& lit, bool zones = false)
{
    // The offset centres the board: the margin of 12 plus 7 puts the keys at x 19, and the case
    // then runs from 14 to 466 on a card 480 wide.
    return card(480, 180, [&](QPainter& p, const QRectF& r) { drawkeyboard(p, r.topLeft() + QPointF(7, 5), table, lit, zones); });
}

// ---- Hands

// One hand seen from above, fingers up; `left` mirrors it. The finger tips get their finger's colour when
// `coloured`.
void drawhand(QPainter& p, QPointF base, bool left, bool coloured, qreal scale = 1.0)
{
    p.save();
    p.translate(base);
    // All the numbers below describe a right hand, and a negative x scale turns it into a left
    // one. Any text drawn inside this function would come out mirrored as well.
    p.scale(left ? -scale : scale, scale);
    // Palm.
    p.setPen(QPen(skinDark, 2));
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(-38, -10, 76, 62), 24, 24);
    // Thumb, pointer, middle, ring, little (right hand: thumb on the left).
    const Finger fingers[] = {Finger::RightThumb, Finger::RightIndex, Finger::RightMiddle, Finger::RightRing, Finger::RightLittle};
    // These three lists run in step with `fingers`, thumb first: x of the finger's root, its
    // length, and its tilt in degrees, where negative leans left. The right-hand fingers serve for
    // both hands because fingercolour treats the two alike.
    const qreal xs[] = {-44, -24, -6, 12, 29};
    const qreal lens[] = {34, 52, 58, 52, 40};
    const qreal tilt[] = {-40, -6, 0, 6, 12};
    for (int i = 0; i < 5; ++i) {
        p.save();
        // The thumb grows from the side of the palm, 24 lower than the other fingers.
        p.translate(xs[i], i == 0 ? 24 : 0);
        p.rotate(tilt[i]);
        p.setPen(QPen(skinDark, 2));
        p.setBrush(skin);
        // Each finger starts 10 below its root, inside the palm, so no gap shows when it is
        // tilted.
        p.drawRoundedRect(QRectF(-8, -lens[i], 16, lens[i] + 10), 8, 8);
        if (coloured) {
            p.setPen(Qt::NoPen);
            p.setBrush(fingercolour(fingers[i]));
            p.drawEllipse(QRectF(-7, -lens[i] + 1, 14, 14));
        }
        p.restore();
    }
    p.restore();
}

// Changes the pen and font of the caller's painter and does not put them back. The rectangle is in
// the painter's current coordinates, so drawwrists calls it only after its restore.
void caption(QPainter& p, const QRectF& r, const QString& text, int px = 15)
{
    p.setPen(ink);
    p.setFont(style::sans(px, true));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// ---- Scenes

// A person at a desk, side view.
void drawsitting(QPainter& p, const QRectF& r)
{
    p.save();
    // The scene is laid out in a box 240 wide and 180 high, centred across `r`. That height is
    // exactly what a 200-high card leaves inside its margins.
    p.translate(r.center().x() - 120, r.top());
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Chair.
    p.setBrush(QColor(0xC8, 0x7A, 0x3A));
    p.drawRect(QRectF(20, 120, 70, 10));
    p.drawLine(QPointF(25, 130), QPointF(25, 180));
    p.drawLine(QPointF(85, 130), QPointF(85, 180));
    p.drawRect(QRectF(14, 50, 8, 80));
    // Desk and screen.
    p.setBrush(QColor(0xE8, 0xA8, 0x38));
    p.drawRect(QRectF(120, 92, 120, 8));
    p.drawLine(QPointF(230, 100), QPointF(230, 180));
    p.setBrush(QColor(0x30, 0x30, 0x60));
    p.drawRoundedRect(QRectF(190, 30, 44, 50), 4, 4);
    p.setBrush(style::sky);
    p.drawRect(QRectF(195, 35, 34, 38));
    p.drawLine(QPointF(212, 80), QPointF(212, 92));
    // Person.
    p.setBrush(skin);
    p.drawEllipse(QRectF(38, 14, 30, 30));
    // The body is made of thick strokes with round caps, so neighbouring limbs join without a
    // visible corner.
    p.setPen(QPen(style::violet, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(52, 48), QPointF(50, 112)); // back, straight
    p.setPen(QPen(style::sky.darker(140), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 115), QPointF(100, 115)); // thighs level
    p.drawLine(QPointF(100, 115), QPointF(100, 176)); // shins
    p.drawLine(QPointF(100, 176), QPointF(116, 176)); // feet flat
    p.setPen(QPen(style::violet, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(52, 56), QPointF(60, 88)); // upper arm hangs
    p.drawLine(QPointF(60, 88), QPointF(132, 88)); // forearm level
    // Eye line to the top of the screen.
    p.setPen(QPen(style::orange, 2, Qt::DashLine));
    p.drawLine(QPointF(64, 28), QPointF(192, 36));
    p.restore();
}

// The eye and the screen are placed from the centre, the measuring line from the bottom edge. That
// line starts under the eye and ends under the screen's front, so it shows the distance between
// the two.
void drawscreen(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(QPen(ink, 3));
    p.setBrush(QColor(0x30, 0x30, 0x60));
    const QRectF screen(r.center().x() + 20, r.top() + 10, 120, 90);
    p.drawRoundedRect(screen, 6, 6);
    p.setBrush(style::sky);
    p.drawRect(screen.adjusted(8, 8, -8, -8));
    p.drawRect(QRectF(screen.center().x() - 20, screen.bottom(), 40, 18));
    // An eye at the left looking straight at it.
    const QPointF eye(r.center().x() - 110, r.top() + 22);
    p.setBrush(Qt::white);
    p.drawEllipse(eye, 22, 14);
    p.setBrush(QColor(0x3C, 0x6E, 0xB4));
    p.drawEllipse(eye + QPointF(6, 0), 8, 8);
    p.setPen(QPen(style::orange, 2, Qt::DashLine));
    p.drawLine(eye + QPointF(24, 0), QPointF(screen.left(), screen.top() + 8));
    // Arm's length.
    p.setPen(QPen(style::leaf, 3));
    const qreal y = r.bottom() - 12;
    p.drawLine(QPointF(eye.x(), y), QPointF(screen.left(), y));
    p.drawLine(QPointF(eye.x(), y - 6), QPointF(eye.x(), y + 6));
    p.drawLine(QPointF(screen.left(), y - 6), QPointF(screen.left(), y + 6));
    p.restore();
}

// Serves for both pictures 23 and 42. The finger tip spans x 236 to 250 and ends at y 90; the
// second key spans 230 to 266 and starts at 92, so the tip rests just above it. Moving the path or
// the keys alone breaks that.
void drawwrists(QPainter& p, const QRectF& r)
{
    // Side view: a straight forearm, a curved hand with its finger tip on a key.
    p.save();
    p.translate(r.left() + 40, r.top() + 40);
    p.setPen(QPen(skinDark, 2));
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(0, 20, 170, 30), 14, 14);
    QPainterPath finger;
    finger.moveTo(160, 22);
    finger.cubicTo(230, 10, 260, 40, 250, 90);
    finger.lineTo(236, 90);
    finger.cubicTo(240, 50, 220, 40, 165, 48);
    finger.closeSubpath();
    p.drawPath(finger);
    p.setPen(QPen(QColor(96, 98, 160), 1.5));
    p.setBrush(QColor(246, 246, 255));
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(190 + i * 40, 92, 36, 22), 3, 3);
    p.setPen(QPen(style::leaf, 3, Qt::DashLine));
    p.drawLine(QPointF(0, 10), QPointF(170, 10));
    p.restore();
    caption(p, QRectF(r.left(), r.bottom() - 22, r.width(), 22), QStringLiteral("straight wrist, curved finger"), 13);
}

void drawwindow(QPainter& p, const QRectF& r)
{
    p.save();
    const QRectF win(r.center().x() - 70, r.top() + 4, 140, 110);
    p.setPen(QPen(QColor(0x8A, 0x55, 0x10), 5));
    p.setBrush(QColor(0xBE, 0xE6, 0xFF));
    p.drawRect(win);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD8, 0x3A));
    p.drawEllipse(QPointF(win.right() - 30, win.top() + 28), 14, 14);
    p.setBrush(style::leaf);
    p.drawEllipse(QRectF(win.left() + 10, win.bottom() - 40, 60, 46));
    p.drawEllipse(QRectF(win.left() + 55, win.bottom() - 30, 70, 36));
    // The bars come last so that they cross over the sun and the hills, which then appear to lie
    // behind the glass.
    p.setPen(QPen(QColor(0x8A, 0x55, 0x10), 4));
    p.drawLine(QPointF(win.center().x(), win.top()), QPointF(win.center().x(), win.bottom()));
    p.drawLine(QPointF(win.left(), win.center().y()), QPointF(win.right(), win.center().y()));
    p.restore();
}

void drawstretch(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.center().x(), r.top() + 10);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(skin);
    p.drawEllipse(QRectF(-14, 20, 28, 28));
    p.setPen(QPen(style::leaf, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 52), QPointF(0, 100));
    p.drawLine(QPointF(0, 100), QPointF(-16, 140));
    p.drawLine(QPointF(0, 100), QPointF(16, 140));
    p.setPen(QPen(style::leaf, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 58), QPointF(-26, 6));
    p.drawLine(QPointF(0, 58), QPointF(26, 6));
    p.setPen(QPen(style::orange, 2));
    // The sign mirrors the two movement marks to the other side of the figure.
    for (int s : {-1, 1}) {
        p.drawLine(QPointF(s * 40, 10), QPointF(s * 52, 0));
        p.drawLine(QPointF(s * 44, 24), QPointF(s * 58, 22));
    }
    p.restore();
}

void drawtrophy(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.center().x(), r.top());
    const QColor gold(0xFF, 0xC8, 0x2E), goldDark(0xB8, 0x86, 0x0B);
    p.setPen(QPen(goldDark, 3));
    // The handles are plain rings, drawn before the cup so that its body covers their inner edges.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(-78, 18, 40, 44));
    p.drawEllipse(QRectF(38, 18, 40, 44));
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(-50, 10);
    cup.lineTo(50, 10);
    cup.cubicTo(50, 80, 20, 100, 8, 104);
    cup.lineTo(8, 124);
    cup.lineTo(-8, 124);
    cup.lineTo(-8, 104);
    cup.cubicTo(-20, 100, -50, 80, -50, 10);
    p.drawPath(cup);
    p.drawRoundedRect(QRectF(-36, 124, 72, 16), 4, 4);
    p.setBrush(QColor(0x8A, 0x55, 0x10));
    p.drawRoundedRect(QRectF(-46, 140, 92, 22), 4, 4);
    p.setPen(Qt::white);
    p.setFont(style::sans(26, true));
    p.drawText(QRectF(-40, 22, 80, 50), Qt::AlignCenter, QStringLiteral("A-Z"));
    p.setPen(style::orange);
    p.setBrush(style::yellow);
    for (const QPointF& s : {QPointF(-110, 30), QPointF(104, 40), QPointF(-96, 120), QPointF(96, 130)}) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, starting straight up. Even ones lie 12 from the centre
            // and odd ones 5, which gives five tips: point 0 is the top tip and point 1 the notch
            // to its right.
            const qreal a = i * M_PI / 5 - M_PI / 2, rad = i % 2 ? 5 : 12;
            const QPointF q = s + QPointF(std::cos(a) * rad, std::sin(a) * rad);
            i ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        p.drawPath(star);
    }
    p.restore();
}

// The practice panel as the window shows it.
void drawpanel(QPainter& p, const QRectF& r, Layout table)
{
    p.save();
    const QRectF panel(r.left() + 10, r.top(), r.width() - 20, 76);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6E, 0x6E, 0xEC));
    p.drawRoundedRect(panel, 10, 10);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(17);
    p.setFont(mono);
    for (int i = 0; i < 2; ++i) {
        // The boxes are 30 high and 35 apart, so they start 6 and 41 below the panel's top and the
        // second ends 5 above its bottom.
        const QRectF box = QRectF(panel.left() + 8, panel.top() + 6 + i * 35, panel.width() - 16, 30);
        p.setPen(QPen(style::windowDark, 2));
        p.setBrush(style::paper);
        p.drawRoundedRect(box, 5, 5);
        p.setPen(ink);
        const QRectF text = box.adjusted(8, 0, 0, 0);
        if (i == 0) {
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("as df sa fd dad sad"));
        } else {
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("as d"));
            p.setPen(style::red);
            // The red letter is placed by measuring the text before it, so the font has to be set
            // on the painter already. It shows a slip: the line above has "as df", and "g" was
            // typed for the "f".
            const qreal x = text.left() + p.fontMetrics().horizontalAdvance(QStringLiteral("as d"));
            p.drawText(QRectF(x, text.top(), 20, text.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("g"));
        }
    }
    p.restore();
    p.save();
    // The board is 442 wide, so 221 times the scale is half its drawn width and centres it. The
    // scale appears here and in the next line, and the two have to change together.
    p.translate(r.center().x() - 221 * 0.75, r.top() + 86);
    p.scale(0.75, 0.75);
    // F is lit because it is the key the sample line expects where the red letter stands.
    drawkeyboard(p, QPointF(0, 0), table, {QStringLiteral("F")});
    p.restore();
}

} // namespace

ARTGEN_JOB("frmbasic")
{
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmbasic-background.png")));

    // The name is the page number followed by the picture's number, with a "d" in front for the
    // Dvorak version. A failed write raises an exception that nothing here catches, so the
    // pictures after it are not made.
    auto save = [&](const QString& name, const QImage& img) { artgen::savegif(img, ctx.path(QStringLiteral("basicpics/%1.gif").arg(name))); };
    const auto scene = [](const std::function<void(QPainter&, const QRectF&)>& draw) { return card(420, 200, draw); };
    const Layout q = Layout::qwertyukbasic, d = Layout::dvorakukbasic;

    // Page 2: getting ready.
    save(QStringLiteral("21"), scene(drawsitting));
    save(QStringLiteral("22"), scene(drawscreen));
    save(QStringLiteral("23"), scene(drawwrists));
    save(QStringLiteral("24"), scene([](QPainter& p, const QRectF& r) { drawwindow(p, r); caption(p, QRectF(r.left(), r.bottom() - 40, r.width(), 40), QStringLiteral("look far away")); }));
    save(QStringLiteral("25"), scene([](QPainter& p, const QRectF& r) { drawstretch(p, r); caption(p, QRectF(r.left(), r.bottom() - 28, r.width(), 28), QStringLiteral("stretch!")); }));

    // Page 3: the key groups (the same places on Qwerty and Dvorak keyboards).
    std::set<QString> letters;
    for (int s = 0; s < 26; ++s)
        letters.insert(QString(QChar('A' + s)));
    // The position in this list gives the file name: entry 0 becomes 31 and entry 11 becomes 312.
    // The empty sets at 8, 10 and 11 hold the places of the groups that are drawn separately
    // below, so they must stay.
    const std::set<QString> groups[] = {
        letters, {QStringLiteral("space")}, {QStringLiteral("Shift")}, {QStringLiteral("Enter")}, {QStringLiteral("Back")},
        {QStringLiteral("Tab")}, {QStringLiteral("Caps")},
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="}, {}, {QStringLiteral("Ctrl")}, {}, {}};
    for (int i = 0; i < 12; ++i) {
        QImage img;
        if (i == 8 || i == 10 || i == 11) {
            // Keys the small keyboard does not show: arrows, function keys, number pad.
            img = card(480, 180, [i](QPainter& p, const QRectF& r) {
                QStringList keys;
                int cols = 0;
                // The empty strings are gaps in the grid. They put the up arrow in the middle
                // column, directly above the down arrow.
                if (i == 8) { keys = {"", QString(QChar(0x2191)), "", QString(QChar(0x2190)), QString(QChar(0x2193)), QString(QChar(0x2192))}; cols = 3; }
                if (i == 10) { for (int f = 1; f <= 12; ++f) keys << QStringLiteral("F%1").arg(f); cols = 12; }
                if (i == 11) { keys = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ".", "+"}; cols = 3; }
                // Twelve function keys of 34 with gaps of 4 take 456, exactly the width inside the
                // card's margins; at 38 they would need 504.
                const qreal size = cols == 12 ? 34 : 38;
                // Rounds up to whole rows: 6 arrow cells in 3 columns give 2 rows, 12 function
                // keys give 1 and the 12 pad keys give 4.
                const int rows = int((keys.size() + cols - 1) / cols);
                const QPointF o(r.center().x() - cols * (size + 4) / 2, r.center().y() - rows * (size + 4) / 2);
                for (int k = 0; k < keys.size(); ++k) {
                    if (keys[k].isEmpty())
                        continue;
                    const QRectF box(o.x() + (k % cols) * (size + 4), o.y() + (k / cols) * (size + 4), size, size);
                    p.setPen(QPen(QColor(96, 98, 160), 1.5));
                    p.setBrush(QColor(120, 130, 255));
                    p.drawRoundedRect(box, 4, 4);
                    p.setPen(Qt::white);
                    p.setFont(style::sans(cols == 12 ? 12 : 18, true));
                    p.drawText(box, Qt::AlignCenter, keys[k]);
                }
            });
        } else {
            std::set<QString> lit = groups[i];
            if (i == 9)
                lit.insert(QStringLiteral("Alt"));
            img = keyboardcard(q, lit);
        }
        save(QStringLiteral("3%1").arg(i + 1), img);
    }

    // Page 4: the fingers.
    save(QStringLiteral("41"), card(420, 170, [](QPainter& p, const QRectF& r) {
        // The left hand stands on the left with its thumb turned inwards, so the two thumbs face
        // each other as they do over a keyboard.
        drawhand(p, QPointF(r.center().x() - 90, r.top() + 80), true, true);
        drawhand(p, QPointF(r.center().x() + 90, r.top() + 80), false, true);
    }));
    save(QStringLiteral("42"), scene(drawwrists));
    save(QStringLiteral("43"), keyboardcard(q, {QStringLiteral("space")}));

    // Page 5: the home row, Qwerty and Dvorak.
    const std::set<QString> qleft{"A", "S", "D", "F"}, qright{"J", "K", "L", ";"};
    // The same eight places as the Qwerty sets above, named by the letters that Dvorak puts there,
    // because drawkeyboard looks keys up by legend.
    const std::set<QString> dleft{"A", "O", "E", "U"}, dright{"H", "T", "N", "S"};
    // The first set is taken by value, so adding to it leaves qleft and dleft unchanged for the
    // pictures of a single hand.
    auto both = [](std::set<QString> a, const std::set<QString>& b) { a.insert(b.begin(), b.end()); return a; };
    save(QStringLiteral("51"), keyboardcard(q, both(qleft, qright)));
    save(QStringLiteral("52"), keyboardcard(q, qleft));
    save(QStringLiteral("53"), keyboardcard(q, qright));
    save(QStringLiteral("54"), keyboardcard(q, {"F", "J"}));
    save(QStringLiteral("d51"), keyboardcard(d, both(dleft, dright)));
    save(QStringLiteral("d52"), keyboardcard(d, dleft));
    save(QStringLiteral("d53"), keyboardcard(d, dright));
    save(QStringLiteral("d54"), keyboardcard(d, {"U", "H"}));
    save(QStringLiteral("55"), card(420, 170, [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(96, 98, 160), 1.5));
        p.setBrush(QColor(120, 130, 255));
        // The bar starts 40 above the bottom edge, at y 120. At a scale of 0.8 the palms end near
        // y 112, so the hands stay above it.
        p.drawRoundedRect(QRectF(r.center().x() - 150, r.bottom() - 40, 300, 34), 6, 6);
        drawhand(p, QPointF(r.center().x() - 70, r.top() + 60), true, true, 0.8);
        drawhand(p, QPointF(r.center().x() + 70, r.top() + 60), false, true, 0.8);
    }));
    save(QStringLiteral("56"), card(420, 150, [](QPainter& p, const QRectF& r) {
        // A key, and a curved arrow from it back home.
        p.setPen(QPen(QColor(96, 98, 160), 1.5));
        p.setBrush(QColor(246, 246, 255));
        p.drawRoundedRect(QRectF(r.center().x() + 60, r.top() + 10, 50, 46), 5, 5);
        p.setBrush(QColor(120, 130, 255));
        p.drawRoundedRect(QRectF(r.center().x() - 110, r.bottom() - 56, 50, 46), 5, 5);
        p.setPen(ink);
        p.setFont(style::sans(14, true));
        p.drawText(QRectF(r.center().x() - 110, r.bottom() - 56, 50, 46), Qt::AlignCenter, QStringLiteral("home"));
        QPainterPath arrow;
        arrow.moveTo(r.center().x() + 60, r.top() + 40);
        // The curve leaves the left edge of the upper key and stops 2 pixels short of the home
        // key's right edge. `tip` repeats this end point for the arrow head, so both have to
        // change together.
        arrow.cubicTo(r.center().x(), r.top() + 30, r.center().x() - 40, r.top() + 60, r.center().x() - 58, r.bottom() - 40);
        p.setPen(QPen(style::leaf, 4, Qt::SolidLine, Qt::RoundCap));
        // Without this the blue brush would fill the area between the curve and the straight line
        // joining its ends.
        p.setBrush(Qt::NoBrush);
        p.drawPath(arrow);
        const QPointF tip(r.center().x() - 58, r.bottom() - 40);
        p.drawLine(tip, tip + QPointF(4, -14));
        p.drawLine(tip, tip + QPointF(14, -6));
    }));
    save(QStringLiteral("57"), scene(drawscreen));

    // Page 6: the practice panel, and the finger colours of each keyboard.
    save(QStringLiteral("61"), card(480, 220, [q](QPainter& p, const QRectF& r) { drawpanel(p, r, q); }));
    // Nothing is lit here, so each key with a legend shows its finger's colour, while the named
    // keys stay plain.
    save(QStringLiteral("62"), keyboardcard(q, {}, true));
    save(QStringLiteral("d62"), keyboardcard(d, {}, true));

    // The last page.
    save(QStringLiteral("2021"), card(320, 190, drawtrophy));
}
