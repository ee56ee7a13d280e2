// The kids' window: its background, a picture for every item of the five drills ("baby/<item>.gif",
// "baby/<letter>1.gif" for the small letters) and the spoken items ("sound/<item>.wav", recorded with
// espeak-ng). The item lists match data/texts/capitals, small, numbers, colours and words; the window's
// data test checks that every shipped item has its picture and its sound.
#include "artgen.h"
#include "style.h"

#include "modules/frmbabyletterslayout.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainterPath>
#include <QProcess>
#include <QRadialGradient>
#include <QStandardPaths>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// ---- Drawing pieces. Objects are drawn in a 100 x 100 box that the caller places and scales.

const QColor outline{0x3A, 0x2A, 0x4A};
const QColor pink{0xF7, 0x8F, 0xB3};
const QColor brown{0x9A, 0x62, 0x34};
const QColor gold{0xF6, 0xC3, 0x1C};
const QColor cream{0xFF, 0xF3, 0xD6};

// Sets the line for the shapes that follow and leaves the brush alone. Round joins keep the sharp
// corners of ears, rays and stars from growing spikes. A width of 0 is Qt's one-pixel cosmetic pen
// and not the absence of a line, so a drawing that wants no outline has to set Qt::NoPen.
void pen(QPainter& p, qreal w = 3, const QColor& c = outline)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Sets pen and brush together, so it also cancels an earlier Qt::NoPen or Qt::NoBrush. The order
// matters where a shape needs colour without an outline: setPen(Qt::NoPen) has to come after this
// call, as in the duck's water and the ship's waves.
void fill(QPainter& p, const QColor& c, qreal w = 3)
{
    pen(p, w);
    p.setBrush(c);
}

// Two friendly eyes with a shine, and a smile below them.
void eyes(QPainter& p, QPointF centre, qreal gap, qreal size)
{
    // The two passes place the eyes at half the gap to either side of the centre. With a gap of 0
    // both land on the same spot and read as one eye, which is how the fish, bird and duck are
    // shown from the side. For size 5 the shine has radius 1.9 and sits 1.75 left of and 2 above
    // the eye's centre. The painter is left with no pen and a white brush, so the next shape must
    // set its own.
    for (int s : {-1, 1}) {
        const QPointF e(centre.x() + s * gap / 2, centre.y());
        p.setPen(Qt::NoPen);
        p.setBrush(outline);
        p.drawEllipse(e, size, size * 1.15);
        p.setBrush(Qt::white);
        p.drawEllipse(e + QPointF(-size * 0.35, -size * 0.4), size * 0.38, size * 0.38);
    }
}

// Draws the lower part of an ellipse as an open arc. Qt counts arc angles in sixteenths of a
// degree, counter-clockwise from three o'clock, so 200 * 16 with a span of 140 * 16 runs from 200
// to 340 degrees, through the bottom at 270. The painter is left with no brush.
void smile(QPainter& p, QPointF centre, qreal width)
{
    pen(p, 2.5);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - width / 2, centre.y() - width / 3, width, width * 0.6), 200 * 16, 140 * 16);
}

// Here gap is the distance between the centres of the two spots, as in eyes(). Their size is fixed
// and does not follow the gap. The colour is half transparent, so the face below shows through and
// the spots have to be drawn after it.
void cheeks(QPainter& p, QPointF centre, qreal gap)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x7A, 0x9A, 120));
    p.drawEllipse(centre + QPointF(-gap / 2, 0), 5, 3.5);
    p.drawEllipse(centre + QPointF(gap / 2, 0), 5, 3.5);
}

// Builds a closed star by walking round the centre and switching between the two radii, so a star
// with five points has ten corners. It returns just the path; the caller chooses pen and brush
// before drawing it.
QPainterPath starpath(QPointF c, qreal outer, qreal inner, int points = 5)
{
    QPainterPath s;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        // The walk starts at -90 degrees, which is straight up because y grows downwards, and so
        // the first point of the star is its top. With five points the step is 36 degrees: corner
        // 0 is an outer one at -90, corner 1 an inner one at -54, corner 2 an outer one at -18.
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? s.moveTo(pt) : s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

// Lets a drawing give its corners as a plain list in braces. drawPolygon joins the last corner to
// the first, so the first one need not be repeated, and the current pen and brush are used.
void poly(QPainter& p, std::initializer_list<QPointF> pts)
{
    p.drawPolygon(QPolygonF(QList<QPointF>(pts)));
}

// The hub changes just the brush, so it keeps the dark outline that fill() set for the tyre.
// Vehicles call this after drawing their body, because the wheels overlap its lower edge.
void wheel(QPainter& p, QPointF c, qreal r)
{
    fill(p, QColor(0x30, 0x30, 0x38));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0xC8, 0xC8, 0xD0));
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

// ---- The objects.

using Draw = std::function<void(QPainter&)>;

// Gives the table of drawings, looked up by item name. letterpicture() and wordpicture() both
// reach it through object(), so an item such as the cat is drawn by the same code on its letter
// card and its word card, and a change here shows on both.
const std::map<QString, Draw>& objects()
{
    // The table is built on the first call and kept until the program ends, so the returned
    // reference stays valid. A drawing starts with whatever pen and brush the caller last used and
    // therefore has to set its own; it may leave them changed, because object() restores the
    // painter. Later shapes cover earlier ones, so the order of the calls in a drawing is part of
    // the picture.
    static const std::map<QString, Draw> o = {
        {"apple", [](QPainter& p) {
             fill(p, brown); p.drawRect(QRectF(47, 8, 6, 18));
             fill(p, style::leaf); QPainterPath leaf; leaf.moveTo(53, 18); leaf.quadTo(70, 2, 80, 14); leaf.quadTo(66, 26, 53, 18); p.drawPath(leaf);
             fill(p, style::red); QPainterPath a; a.moveTo(50, 26); a.cubicTo(30, 12, 6, 28, 12, 58); a.cubicTo(18, 88, 40, 96, 50, 86);
             a.cubicTo(60, 96, 82, 88, 88, 58); a.cubicTo(94, 28, 70, 12, 50, 26); p.drawPath(a);
             p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 150)); p.drawEllipse(QRectF(24, 36, 12, 20)); }},
        {"ball", [](QPainter& p) {
             const QColor c[] = {style::red, Qt::white, style::sky, gold, style::leaf, Qt::white};
             p.setPen(Qt::NoPen);
             // Six slices of 60 degrees fill the circle; the factor 16 is Qt's angle unit. They
             // are drawn without a pen so that no lines run to the middle, and the rim is added
             // afterwards as one circle over the same rectangle.
             for (int i = 0; i < 6; ++i) { p.setBrush(c[i]); p.drawPie(QRectF(12, 12, 76, 76), i * 60 * 16, 60 * 16); }
             p.setBrush(Qt::NoBrush); pen(p); p.drawEllipse(QRectF(12, 12, 76, 76));
             fill(p, Qt::white, 2); p.drawEllipse(QPointF(50, 50), 7, 7); }},
        {"cat", [](QPainter& p) {
             fill(p, style::orange); poly(p, {{18, 40}, {22, 8}, {44, 28}}); poly(p, {{82, 40}, {78, 8}, {56, 28}});
             p.drawEllipse(QRectF(14, 22, 72, 64));
             fill(p, pink, 2); poly(p, {{23, 30}, {25, 16}, {36, 27}}); poly(p, {{77, 30}, {75, 16}, {64, 27}});
             eyes(p, {50, 50}, 26, 5); fill(p, pink, 2); poly(p, {{45, 60}, {55, 60}, {50, 66}});
             // Two whiskers go to either side. For s = -1 and k = -4 the line runs from (38, 64)
             // to (16, 58), and for k = 3 it ends at (16, 65), so the pair spreads outwards.
             pen(p, 2); for (int s : {-1, 1}) for (int k : {-4, 3}) p.drawLine(QPointF(50 + s * 12, 64), QPointF(50 + s * 34, 62 + k));
             smile(p, {50, 70}, 14); }},
        {"dog", [](QPainter& p) {
             fill(p, QColor(0xD9, 0xA0, 0x62)); p.drawEllipse(QRectF(20, 16, 60, 66));
             fill(p, brown); p.drawEllipse(QRectF(6, 20, 22, 46)); p.drawEllipse(QRectF(72, 20, 22, 46));
             fill(p, cream, 2); p.drawEllipse(QRectF(34, 52, 32, 26));
             eyes(p, {50, 42}, 24, 5); fill(p, outline, 2); p.drawEllipse(QRectF(43, 52, 14, 10));
             // The tongue is the lower half of an ellipse. Its rectangle covers y from 66 to 84,
             // so the flat edge of the chord lies at 75 and the visible part hangs down to 84.
             fill(p, pink, 2); p.drawChord(QRectF(44, 66, 12, 18), 180 * 16, 180 * 16); }},
        {"egg", [](QPainter& p) {
             fill(p, cream); QPainterPath e; e.moveTo(50, 8); e.cubicTo(76, 8, 86, 60, 82, 72); e.cubicTo(76, 96, 24, 96, 18, 72);
             e.cubicTo(14, 60, 24, 8, 50, 8); p.drawPath(e);
             p.setPen(Qt::NoPen); p.setBrush(QColor(0xE8, 0xC9, 0x98));
             for (QPointF d : {QPointF(36, 40), QPointF(60, 32), QPointF(64, 62), QPointF(40, 70), QPointF(52, 52)}) p.drawEllipse(d, 3, 2.4);
             p.setBrush(QColor(255, 255, 255, 200)); p.drawEllipse(QRectF(30, 22, 10, 18)); }},
        {"fish", [](QPainter& p) {
             fill(p, style::orange); poly(p, {{70, 50}, {94, 28}, {94, 72}});
             p.drawEllipse(QRectF(8, 26, 70, 48));
             fill(p, QColor(0xFF, 0xC2, 0x6B), 2); poly(p, {{36, 28}, {48, 12}, {56, 30}});
             // The gill is the right-hand part of an ellipse, from -60 to 60 degrees. The negative
             // start is what lets the arc pass through three o'clock.
             pen(p, 2); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(40, 34, 20, 32), -60 * 16, 120 * 16);
             eyes(p, {24, 44}, 0, 5); smile(p, {20, 58}, 10); }},
        {"grapes", [](QPainter& p) {
             fill(p, style::leaf); QPainterPath leaf; leaf.moveTo(50, 14); leaf.quadTo(70, 0, 84, 12); leaf.quadTo(68, 24, 50, 14); p.drawPath(leaf);
             fill(p, brown); p.drawRect(QRectF(47, 6, 5, 16));
             fill(p, style::violet, 2.5);
             // The rows are shifted by half a grape, and with radius 11 neighbours overlap, so the
             // order of this list decides which grape lies in front. The shine loop reads the same
             // list, which keeps the highlights on their grapes when one is moved.
             const QPointF g[] = {{30, 30}, {50, 28}, {70, 30}, {40, 46}, {60, 46}, {30, 62}, {50, 62}, {70, 62}, {40, 77}, {60, 77}, {50, 91}};
             for (QPointF c : g) p.drawEllipse(c, 11, 11);
             p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 120)); for (QPointF c : g) p.drawEllipse(c + QPointF(-4, -4), 3, 3); }},
        {"hat", [](QPainter& p) {
             // The brim comes first, so that the crown of the hat covers the back half of it; the
             // band and the star then go on top of the crown.
             fill(p, style::sky); p.drawEllipse(QRectF(4, 60, 92, 24));
             QPainterPath c; c.moveTo(24, 72); c.cubicTo(22, 20, 78, 20, 76, 72); c.closeSubpath(); p.drawPath(c);
             fill(p, style::red, 2.5); p.drawRect(QRectF(24, 56, 52, 10));
             fill(p, gold, 2); p.drawPath(starpath({50, 40}, 10, 4.5)); }},
        {"icecream", [](QPainter& p) {
             fill(p, QColor(0xE8, 0xB0, 0x62)); poly(p, {{28, 48}, {72, 48}, {50, 96}});
             pen(p, 1.5, QColor(0xB0, 0x78, 0x30)); p.drawLine(QPointF(36, 56), QPointF(58, 78)); p.drawLine(QPointF(64, 56), QPointF(42, 78));
             fill(p, pink); p.drawEllipse(QRectF(22, 26, 56, 30)); fill(p, cream); p.drawEllipse(QRectF(30, 8, 40, 28));
             fill(p, style::red, 2); p.drawEllipse(QPointF(52, 9), 6, 6); }},
        {"jar", [](QPainter& p) {
             fill(p, QColor(0xD8, 0x2B, 0x5A)); p.drawRoundedRect(QRectF(18, 28, 64, 66), 12, 12);
             fill(p, QColor(0xFF, 0xE4, 0xA0)); p.drawRoundedRect(QRectF(14, 10, 72, 20), 5, 5);
             fill(p, Qt::white, 2); p.drawRoundedRect(QRectF(28, 46, 44, 28), 5, 5);
             fill(p, style::red, 1.5); p.drawEllipse(QPointF(44, 60), 6, 6); p.drawEllipse(QPointF(56, 60), 6, 6);
             p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 110)); p.drawRoundedRect(QRectF(22, 34, 6, 50), 3, 3); }},
        {"kite", [](QPainter& p) {
             const QPointF t(48, 6), r(80, 38), b(48, 76), l(16, 38), c(48, 38);
             const QColor q[] = {style::red, gold, style::sky, style::leaf};
             const QPointF corners[] = {t, r, b, l};
             // Each quarter is a triangle from the centre to two neighbouring corners. The
             // remainder by 4 closes the ring: for i = 3 the triangle uses the left corner and
             // then the top one again.
             for (int i = 0; i < 4; ++i) { fill(p, q[i], 2); poly(p, {c, corners[i], corners[(i + 1) % 4]}); }
             // The tail is an open curve that starts at the bottom corner of the kite. Qt fills an
             // open path as if it were closed, so without Qt::NoBrush the tail would become a
             // coloured patch.
             pen(p, 2); p.setBrush(Qt::NoBrush); QPainterPath tail; tail.moveTo(b); tail.cubicTo(30, 86, 70, 90, 58, 98); p.drawPath(tail);
             fill(p, style::violet, 1.5); poly(p, {{38, 84}, {46, 80}, {44, 90}}); poly(p, {{56, 88}, {64, 86}, {60, 95}}); }},
        {"leaf", [](QPainter& p) {
             fill(p, style::leaf); QPainterPath l; l.moveTo(14, 86); l.cubicTo(6, 30, 50, 8, 90, 10); l.cubicTo(92, 50, 70, 94, 14, 86); p.drawPath(l);
             pen(p, 2.5, QColor(0x1E, 0x6E, 0x34)); p.drawLine(QPointF(8, 94), QPointF(70, 30));
             // The three pairs of side veins start close to the midrib and climb along it. For i =
             // 0 the start is (30, 72), with ends at (26, 56) and (46, 76); for i = 2 it is (56,
             // 46).
             for (int i = 0; i < 3; ++i) { const qreal x = 30 + i * 13, y = 72 - i * 13; p.drawLine(QPointF(x, y), QPointF(x - 4, y - 16)); p.drawLine(QPointF(x, y), QPointF(x + 16, y + 4)); } }},
        {"moon", [](QPainter& p) {
             // The crescent is a full disc with a second disc, shifted up and to the right, cut
             // out of it. Cutting the path, and not painting white over it, gives the inner curve
             // its outline as well.
             QPainterPath m; m.addEllipse(QRectF(14, 10, 76, 76)); QPainterPath cut; cut.addEllipse(QRectF(36, 0, 70, 70));
             fill(p, QColor(0xFF, 0xE0, 0x4A)); p.drawPath(m.subtracted(cut));
             p.setPen(Qt::NoPen); p.setBrush(outline); p.drawEllipse(QPointF(30, 54), 3, 3.5);
             smile(p, {34, 66}, 10); cheeks(p, {33, 62}, 14);
             fill(p, gold, 1.5); p.drawPath(starpath({72, 76}, 8, 3.5)); p.drawPath(starpath({86, 56}, 6, 2.6)); }},
        {"nest", [](QPainter& p) {
             // The eggs are drawn before the nest, so its front edge hides their lower ends and
             // they seem to lie inside.
             fill(p, QColor(0x9F, 0xD8, 0xF0), 2); p.drawEllipse(QRectF(28, 30, 20, 30)); fill(p, QColor(0xC8, 0xE8, 0xF8), 2); p.drawEllipse(QRectF(48, 26, 22, 32));
             fill(p, QColor(0xB8, 0x7A, 0x3C)); QPainterPath n; n.moveTo(8, 50); n.quadTo(50, 64, 92, 50); n.quadTo(86, 92, 50, 92); n.quadTo(14, 92, 8, 50); p.drawPath(n);
             pen(p, 2, QColor(0x7A, 0x48, 0x1C)); for (int i = 0; i < 4; ++i) p.drawLine(QPointF(16 + i * 4, 62 + i * 7), QPointF(84 - i * 4, 66 + i * 6)); }},
        {"owl", [](QPainter& p) {
             fill(p, brown); poly(p, {{20, 30}, {24, 6}, {40, 22}}); poly(p, {{80, 30}, {76, 6}, {60, 22}});
             p.drawEllipse(QRectF(16, 14, 68, 82)); fill(p, QColor(0xE8, 0xCF, 0xA8), 2); p.drawEllipse(QRectF(30, 54, 40, 38));
             fill(p, Qt::white, 2.5); p.drawEllipse(QPointF(36, 38), 13, 13); p.drawEllipse(QPointF(64, 38), 13, 13);
             // The gap of 28 matches the white discs, whose centres are at x = 36 and 64, so the
             // pupils sit in the middle of them. Moving one pair means moving the other.
             eyes(p, {50, 38}, 28, 6); fill(p, style::orange, 2); poly(p, {{44, 50}, {56, 50}, {50, 60}}); }},
        {"pig", [](QPainter& p) {
             fill(p, pink); poly(p, {{18, 34}, {20, 8}, {42, 22}}); poly(p, {{82, 34}, {80, 8}, {58, 22}});
             p.drawEllipse(QRectF(12, 16, 76, 72)); eyes(p, {50, 42}, 28, 5);
             fill(p, QColor(0xF9, 0xB4, 0xCC)); p.drawEllipse(QRectF(34, 54, 32, 22));
             p.setPen(Qt::NoPen); p.setBrush(QColor(0xC0, 0x50, 0x78)); p.drawEllipse(QPointF(44, 65), 3.5, 5); p.drawEllipse(QPointF(56, 65), 3.5, 5); }},
        {"crown", [](QPainter& p) {
             fill(p, gold); poly(p, {{10, 80}, {10, 30}, {30, 54}, {50, 20}, {70, 54}, {90, 30}, {90, 80}});
             fill(p, QColor(0xE0, 0xA0, 0x10), 2.5); p.drawRect(QRectF(10, 72, 80, 14));
             fill(p, style::red, 2); p.drawEllipse(QPointF(50, 58), 7, 7); fill(p, style::sky, 2); p.drawEllipse(QPointF(28, 64), 5, 5); p.drawEllipse(QPointF(72, 64), 5, 5);
             fill(p, Qt::white, 1.5); for (QPointF t : {QPointF(10, 30), QPointF(50, 20), QPointF(90, 30)}) p.drawEllipse(t, 4.5, 4.5); }},
        {"rainbow", [](QPainter& p) {
             const QColor bands[] = {style::red, style::orange, gold, style::leaf, style::sky, style::violet};
             p.setBrush(Qt::NoBrush);
             for (int i = 0; i < 6; ++i) { p.setPen(QPen(bands[i], 7, Qt::SolidLine, Qt::FlatCap)); const qreal r = 44 - i * 6.5; p.drawArc(QRectF(50 - r, 70 - r, 2 * r, 2 * r), 0, 180 * 16); }
             fill(p, Qt::white, 2.5); for (qreal x : {12.0, 88.0}) { p.drawEllipse(QPointF(x - 8, 74), 9, 8); p.drawEllipse(QPointF(x + 6, 74), 10, 9); p.drawEllipse(QPointF(x, 66), 10, 10); } }},
        {"sun", [](QPainter& p) {
             fill(p, style::orange, 2);
             // One ray is described pointing straight up from the origin and turned in steps of 30
             // degrees about (50, 50). The save and restore around each ray keep the turns from
             // adding up. The disc drawn afterwards hides the bases of the rays.
             for (int i = 0; i < 12; ++i) { p.save(); p.translate(50, 50); p.rotate(i * 30); poly(p, {{-6, -30}, {6, -30}, {0, -47}}); p.restore(); }
             fill(p, QColor(0xFF, 0xD9, 0x2E)); p.drawEllipse(QPointF(50, 50), 30, 30);
             eyes(p, {50, 44}, 20, 4.5); smile(p, {50, 60}, 20); cheeks(p, {50, 56}, 34); }},
        {"tree", [](QPainter& p) {
             fill(p, brown); p.drawRect(QRectF(42, 58, 16, 38));
             fill(p, style::leaf); for (QPointF c : {QPointF(32, 50), QPointF(68, 50), QPointF(50, 30), QPointF(50, 56)}) p.drawEllipse(c, 26, 24);
             // The four crowns of foliage have outlines that cross in the middle. This ellipse has
             // no pen but still the leaf brush, and it paints over those inner lines so that the
             // crowns look like one treetop. It has to come before the fruit.
             p.setPen(Qt::NoPen); p.drawEllipse(QPointF(50, 46), 30, 18);
             fill(p, style::red, 2); for (QPointF c : {QPointF(30, 44), QPointF(62, 30), QPointF(70, 58), QPointF(46, 62)}) p.drawEllipse(c, 5, 5); }},
        {"umbrella", [](QPainter& p) {
             // The handle is the lower half of a circle whose left end is at (50, 84), the very
             // point where the shaft stops. Changing the length of the shaft means moving the
             // rectangle of the arc too.
             pen(p, 4, QColor(0x50, 0x50, 0x60)); p.setBrush(Qt::NoBrush); p.drawLine(QPointF(50, 40), QPointF(50, 84)); p.drawArc(QRectF(50, 76, 16, 16), 180 * 16, 180 * 16);
             QPainterPath u; u.moveTo(6, 50); u.cubicTo(10, 6, 90, 6, 94, 50);
             // Draws the scalloped lower edge from right to left, since the dome above ended at x
             // = 94. Five arches of 17.6 cover the 88 units: the first ends at 76.4 and the last
             // at x = 6, where the dome began.
             for (int i = 4; i >= 0; --i) { const qreal x = 6 + i * 17.6; u.quadTo(x + 8.8 + 0, 40, x, 50); }
             fill(p, style::violet); p.drawPath(u);
             pen(p, 2.5); p.drawLine(QPointF(50, 14), QPointF(50, 46)); p.drawLine(QPointF(50, 14), QPointF(28, 47)); p.drawLine(QPointF(50, 14), QPointF(72, 47));
             fill(p, gold, 2); p.drawEllipse(QPointF(50, 12), 4, 4); }},
        {"van", [](QPainter& p) {
             fill(p, style::sky); QPainterPath v; v.moveTo(6, 76); v.lineTo(6, 26); v.quadTo(6, 20, 12, 20); v.lineTo(66, 20); v.lineTo(92, 48); v.lineTo(94, 76); v.closeSubpath(); p.drawPath(v);
             fill(p, QColor(0xDD, 0xF2, 0xFF), 2.5); poly(p, {{68, 26}, {86, 48}, {68, 48}}); p.drawRoundedRect(QRectF(14, 28, 44, 18), 3, 3);
             wheel(p, {26, 78}, 11); wheel(p, {74, 78}, 11); fill(p, gold, 2); p.drawEllipse(QPointF(90, 62), 3.5, 3.5); }},
        {"watermelon", [](QPainter& p) {
             // Rind, pale layer and flesh are lower half discs round the same centre (50, 50),
             // with radii 46, 40 and 36. Sharing the centre puts their flat edges on one line at y
             // = 50.
             fill(p, style::leaf); p.drawChord(QRectF(4, 4, 92, 92), 180 * 16, 180 * 16);
             p.setPen(Qt::NoPen); p.setBrush(QColor(0xF4, 0xFF, 0xE0)); p.drawChord(QRectF(10, 10, 80, 80), 180 * 16, 180 * 16);
             fill(p, QColor(0xFF, 0x4F, 0x6A), 0); p.setPen(Qt::NoPen); p.drawChord(QRectF(14, 14, 72, 72), 180 * 16, 180 * 16);
             // The pale layer and the flesh were painted over part of the outline along the flat
             // edge, so the outline is drawn once more without a brush.
             pen(p); p.setBrush(Qt::NoBrush); p.drawChord(QRectF(4, 4, 92, 92), 180 * 16, 180 * 16);
             p.setPen(Qt::NoPen); p.setBrush(outline); for (QPointF s : {QPointF(30, 62), QPointF(50, 72), QPointF(70, 62), QPointF(40, 58), QPointF(60, 58)}) p.drawEllipse(s, 2.5, 4); }},
        {"xylophone", [](QPainter& p) {
             const QColor bars[] = {style::red, style::orange, gold, style::leaf, style::sky, style::violet};
             fill(p, brown, 2.5); poly(p, {{6, 34}, {94, 44}, {94, 50}, {6, 40}}); poly(p, {{6, 74}, {94, 64}, {94, 70}, {6, 80}});
             // The bars shrink from 66 to 36 in steps of 6 and stay centred on y = 57, which
             // matches the two rails running towards each other from left to right.
             for (int i = 0; i < 6; ++i) { const qreal x = 10 + i * 14.4, h = 66 - i * 6; fill(p, bars[i], 2.5); p.drawRoundedRect(QRectF(x, 57 - h / 2, 11, h), 3, 3); }
             pen(p, 3, brown); p.drawLine(QPointF(70, 6), QPointF(86, 24)); fill(p, style::red, 2); p.drawEllipse(QPointF(68, 6), 5, 5); }},
        {"yoyo", [](QPainter& p) {
             pen(p, 2, QColor(0x60, 0x60, 0x70)); p.drawLine(QPointF(50, 2), QPointF(50, 34));
             fill(p, style::red); p.drawEllipse(QPointF(50, 60), 34, 34); fill(p, QColor(0xFF, 0x8A, 0x8A), 2.5); p.drawEllipse(QPointF(50, 60), 20, 20);
             fill(p, gold, 2); p.drawEllipse(QPointF(50, 60), 7, 7); p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 130)); p.drawEllipse(QRectF(28, 36, 10, 16)); }},
        {"zebra", [](QPainter& p) {
             fill(p, Qt::white); p.drawEllipse(QRectF(20, 40, 64, 34));
             p.drawRoundedRect(QRectF(14, 70, 9, 24), 3, 3); p.drawRoundedRect(QRectF(30, 70, 9, 24), 3, 3); p.drawRoundedRect(QRectF(62, 70, 9, 24), 3, 3); p.drawRoundedRect(QRectF(76, 70, 9, 24), 3, 3);
             // The neck is left open on purpose of its shape: the fill closes it, but the pen
             // draws no line between the last corner and the first, so the neck runs into the body
             // without a seam.
             QPainterPath neck; neck.moveTo(24, 52); neck.lineTo(10, 20); neck.lineTo(24, 14); neck.lineTo(36, 46); p.drawPath(neck);
             p.drawEllipse(QRectF(2, 8, 26, 18));
             pen(p, 4); for (qreal x : {34.0, 46.0, 58.0, 70.0}) p.drawLine(QPointF(x, 43), QPointF(x + 4, 56));
             for (qreal y : {24.0, 32.0, 40.0}) p.drawLine(QPointF(14, y), QPointF(24, y + 3));
             fill(p, outline, 2); poly(p, {{14, 12}, {28, 4}, {26, 12}}); p.setPen(Qt::NoPen); p.drawEllipse(QPointF(12, 16), 2.5, 2.5);
             pen(p, 3); p.drawLine(QPointF(84, 48), QPointF(94, 60)); }},
        {"bus", [](QPainter& p) {
             fill(p, QColor(0xFF, 0xC8, 0x1E)); p.drawRoundedRect(QRectF(4, 20, 92, 56), 8, 8);
             fill(p, QColor(0xDD, 0xF2, 0xFF), 2.5); for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(10 + i * 21, 28, 16, 18), 3, 3);
             pen(p, 3, style::red); p.drawLine(QPointF(6, 56), QPointF(94, 56));
             wheel(p, {24, 78}, 10); wheel(p, {76, 78}, 10); fill(p, QColor(0xFF, 0xF4, 0xB0), 2); p.drawEllipse(QPointF(90, 66), 3.5, 3.5); }},
        {"cup", [](QPainter& p) {
             pen(p, 3, QColor(0xB0, 0xB0, 0xC8)); p.setBrush(Qt::NoBrush);
             // The steam lines are open curves and depend on the Qt::NoBrush set just before; with
             // a brush they would be filled.
             for (qreal x : {38.0, 52.0}) { QPainterPath s; s.moveTo(x, 30); s.cubicTo(x - 8, 22, x + 8, 16, x, 6); p.drawPath(s); }
             // The handle is a coloured disc with a white one on top, and the body drawn
             // afterwards hides its left part. The hole is paint and not a real gap, so it looks
             // right because card() gives a white background.
             fill(p, style::sky); p.drawEllipse(QRectF(62, 44, 28, 28));
             p.setBrush(Qt::white); p.drawEllipse(QRectF(69, 51, 14, 14));
             fill(p, style::sky); QPainterPath c; c.moveTo(14, 36); c.lineTo(76, 36); c.lineTo(70, 84); c.quadTo(45, 94, 20, 84); c.closeSubpath(); p.drawPath(c);
             fill(p, Qt::white, 2); p.drawPath(starpath({45, 62}, 10, 4.5)); fill(p, QColor(0x8B, 0x5A, 0x2B), 2); p.drawEllipse(QRectF(16, 32, 58, 8)); }},
        {"cow", [](QPainter& p) {
             fill(p, QColor(0xE8, 0xDC, 0xC8), 2.5); poly(p, {{24, 20}, {14, 4}, {30, 14}}); poly(p, {{76, 20}, {86, 4}, {70, 14}});
             fill(p, Qt::white); p.drawEllipse(QRectF(6, 22, 22, 14)); p.drawEllipse(QRectF(72, 22, 22, 14)); p.drawRoundedRect(QRectF(20, 12, 60, 76), 28, 28);
             p.setPen(Qt::NoPen); p.setBrush(outline); p.drawEllipse(QRectF(54, 16, 20, 16)); p.drawEllipse(QRectF(24, 36, 12, 10));
             eyes(p, {50, 42}, 26, 5); fill(p, pink); p.drawEllipse(QRectF(26, 58, 48, 30));
             p.setPen(Qt::NoPen); p.setBrush(QColor(0xC0, 0x50, 0x78)); p.drawEllipse(QPointF(40, 72), 3.5, 5); p.drawEllipse(QPointF(60, 72), 3.5, 5); }},
        {"hen", [](QPainter& p) {
             fill(p, gold, 2.5); p.drawLine(QPointF(42, 84), QPointF(42, 96)); p.drawLine(QPointF(58, 84), QPointF(58, 96));
             fill(p, style::red, 2.5); for (qreal x : {30.0, 38.0, 46.0}) p.drawEllipse(QPointF(x, 14), 6, 7);
             fill(p, Qt::white); QPainterPath b; b.moveTo(22, 30); b.cubicTo(6, 40, 8, 90, 50, 88); b.cubicTo(84, 88, 94, 60, 92, 34); b.cubicTo(82, 48, 72, 52, 60, 50);
             b.cubicTo(56, 30, 50, 16, 38, 16); b.cubicTo(28, 16, 22, 22, 22, 30); p.drawPath(b);
             fill(p, style::orange, 2); poly(p, {{22, 28}, {8, 32}, {22, 36}}); fill(p, style::red, 2); p.drawEllipse(QRectF(20, 36, 7, 10));
             p.setPen(Qt::NoPen); p.setBrush(outline); p.drawEllipse(QPointF(33, 26), 3, 3.5);
             pen(p, 2.5); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(40, 54, 34, 22), 180 * 16, 160 * 16); }},
        {"fox", [](QPainter& p) {
             fill(p, style::orange); poly(p, {{16, 40}, {14, 4}, {42, 24}}); poly(p, {{84, 40}, {86, 4}, {58, 24}});
             QPainterPath h; h.moveTo(10, 34); h.quadTo(50, 8, 90, 34); h.quadTo(80, 70, 50, 90); h.quadTo(20, 70, 10, 34); p.drawPath(h);
             fill(p, Qt::white, 2); QPainterPath c; c.moveTo(14, 44); c.quadTo(34, 54, 50, 68); c.quadTo(66, 54, 86, 44); c.quadTo(78, 72, 50, 90); c.quadTo(22, 72, 14, 44); p.drawPath(c);
             fill(p, outline, 2); poly(p, {{18, 12}, {22, 22}, {30, 20}}); poly(p, {{82, 12}, {78, 22}, {70, 20}});
             eyes(p, {50, 44}, 26, 5); p.drawEllipse(QRectF(44, 78, 12, 9)); }},
        {"bee", [](QPainter& p) {
             fill(p, QColor(0xD8, 0xF0, 0xFF, 220), 2); p.drawEllipse(QRectF(28, 6, 26, 34)); p.drawEllipse(QRectF(50, 10, 24, 30));
             fill(p, QColor(0xFF, 0xD2, 0x2E)); p.drawEllipse(QRectF(12, 32, 74, 52));
             // The clip keeps the square-cornered stripes inside the oval body. It has to be
             // lifted by the restore below before the sting, face and feelers are drawn, or
             // whatever lies outside the body would be cut off.
             p.save(); QPainterPath clip; clip.addEllipse(QRectF(12, 32, 74, 52)); p.setClipPath(clip); p.setPen(Qt::NoPen); p.setBrush(outline);
             for (qreal x : {40.0, 56.0, 72.0})
                 p.drawRect(QRectF(x, 30, 8, 56));
             p.restore();
             // The stripes covered the inner half of the body's outline, so the same ellipse is
             // drawn again with a pen and no brush. Its rectangle has to stay equal to that of the
             // body and of the clip.
             pen(p); p.setBrush(Qt::NoBrush); p.drawEllipse(QRectF(12, 32, 74, 52)); fill(p, outline, 2); poly(p, {{86, 56}, {96, 58}, {86, 62}});
             eyes(p, {26, 52}, 12, 3.5); smile(p, {24, 64}, 10); pen(p, 2); p.drawLine(QPointF(20, 36), QPointF(12, 22)); p.drawLine(QPointF(28, 34), QPointF(26, 20)); }},
        {"ant", [](QPainter& p) {
             // Legs and feelers come first so that the three body parts cover the places where
             // they join. Each x gives one leg that leans left and one that leans right.
             pen(p, 3); for (qreal x : {40.0, 50.0, 60.0}) { p.drawLine(QPointF(x, 58), QPointF(x - 10, 84)); p.drawLine(QPointF(x, 58), QPointF(x + 8, 84)); }
             p.drawLine(QPointF(22, 40), QPointF(12, 16)); p.drawLine(QPointF(28, 38), QPointF(32, 14));
             fill(p, QColor(0xB8, 0x3A, 0x2A)); p.drawEllipse(QRectF(60, 40, 34, 30)); p.drawEllipse(QRectF(38, 46, 24, 20)); p.drawEllipse(QRectF(8, 36, 32, 30));
             eyes(p, {22, 48}, 12, 3.5); smile(p, {22, 58}, 10); fill(p, style::red, 2); p.drawEllipse(QPointF(12, 15), 3.5, 3.5); p.drawEllipse(QPointF(32, 13), 3.5, 3.5); }},
        {"bed", [](QPainter& p) {
             fill(p, brown); p.drawRoundedRect(QRectF(6, 24, 14, 66), 4, 4); p.drawRoundedRect(QRectF(80, 44, 14, 46), 4, 4);
             fill(p, Qt::white, 2.5); p.drawRoundedRect(QRectF(18, 48, 66, 18), 4, 4); p.drawRoundedRect(QRectF(22, 34, 24, 16), 7, 7);
             fill(p, style::sky); p.drawRoundedRect(QRectF(42, 44, 42, 30), 5, 5);
             p.setPen(Qt::NoPen); p.setBrush(Qt::white); for (QPointF d : {QPointF(52, 54), QPointF(66, 62), QPointF(74, 50)}) p.drawEllipse(d, 3, 3);
             fill(p, brown); p.drawRect(QRectF(18, 72, 66, 8)); }},
        {"box", [](QPainter& p) {
             fill(p, style::red); p.drawRect(QRectF(14, 40, 72, 52)); fill(p, QColor(0xF0, 0x5A, 0x5A)); p.drawRect(QRectF(8, 28, 84, 16));
             fill(p, gold, 2.5); p.drawRect(QRectF(44, 28, 12, 64));
             // Both loops of the bow belong to one path and begin and end at (50, 28). The round
             // knot goes over that point and uses the same gold brush.
             QPainterPath bow; bow.moveTo(50, 28); bow.cubicTo(30, 4, 18, 24, 50, 28); bow.moveTo(50, 28); bow.cubicTo(70, 4, 82, 24, 50, 28); p.drawPath(bow); p.drawEllipse(QPointF(50, 26), 5, 5); }},
        {"car", [](QPainter& p) {
             fill(p, style::red); QPainterPath c; c.moveTo(4, 72); c.lineTo(4, 52); c.quadTo(6, 44, 16, 44); c.lineTo(26, 44); c.lineTo(36, 26); c.lineTo(66, 26); c.lineTo(78, 44);
             c.lineTo(90, 46); c.quadTo(96, 48, 96, 56); c.lineTo(96, 72); c.closeSubpath(); p.drawPath(c);
             fill(p, QColor(0xDD, 0xF2, 0xFF), 2.5); poly(p, {{31, 44}, {39, 31}, {49, 31}, {49, 44}}); poly(p, {{54, 44}, {54, 31}, {63, 31}, {72, 44}});
             wheel(p, {26, 74}, 11); wheel(p, {74, 74}, 11); fill(p, QColor(0xFF, 0xF4, 0xB0), 2); p.drawEllipse(QPointF(92, 56), 3, 3); }},
        {"key", [](QPainter& p) {
             fill(p, gold); QPainterPath k; k.addEllipse(QRectF(6, 26, 40, 40)); k.addRect(QRectF(42, 40, 50, 12)); k.addRect(QRectF(70, 50, 8, 14)); k.addRect(QRectF(82, 50, 8, 18));
             // The ring, shaft and teeth overlap. Under Qt's default odd-even rule an overlap
             // would count as a hole, so the path uses the winding rule, and simplified() then
             // merges the parts into one outline with no lines inside the key.
             k.setFillRule(Qt::WindingFill); p.drawPath(k.simplified());
             fill(p, Qt::white, 2.5); p.drawEllipse(QPointF(26, 46), 8, 8);
             p.setPen(Qt::NoPen); p.setBrush(QColor(255, 255, 255, 140)); p.drawEllipse(QRectF(12, 32, 8, 8)); }},
        {"bird", [](QPainter& p) {
             fill(p, style::sky); poly(p, {{76, 50}, {96, 40}, {94, 62}}); p.drawEllipse(QRectF(14, 22, 68, 62));
             fill(p, QColor(0x9F, 0xD8, 0xF8), 2.5); QPainterPath w; w.moveTo(40, 56); w.quadTo(56, 38, 74, 52); w.quadTo(60, 74, 40, 56); p.drawPath(w);
             fill(p, style::orange, 2); poly(p, {{16, 42}, {2, 48}, {16, 54}}); eyes(p, {30, 40}, 0, 4.5);
             pen(p, 2.5, style::orange); p.drawLine(QPointF(42, 84), QPointF(40, 96)); p.drawLine(QPointF(56, 84), QPointF(58, 96)); }},
        {"cake", [](QPainter& p) {
             fill(p, QColor(0xF9, 0xC6, 0xD8)); p.drawRoundedRect(QRectF(10, 48, 80, 44), 6, 6);
             fill(p, Qt::white, 2.5); QPainterPath i; i.moveTo(10, 56); i.lineTo(10, 50); i.quadTo(10, 44, 18, 44); i.lineTo(82, 44); i.quadTo(90, 44, 90, 50); i.lineTo(90, 58);
             // The dripping edge runs from right to left. Each round makes one drop and one notch
             // and moves 16 units: the first goes from x = 90 over 82 to 74, and after five rounds
             // the edge has reached x = 10, below the point where the path began.
             for (int k = 0; k < 5; ++k) { const qreal x = 90 - k * 16; i.quadTo(x - 4, 68, x - 8, 58); i.quadTo(x - 12, 50, x - 16, 58); } i.closeSubpath(); p.drawPath(i);
             fill(p, style::sky, 2); p.drawRect(QRectF(46, 22, 8, 22)); fill(p, gold, 1.5); QPainterPath f; f.moveTo(50, 6); f.quadTo(58, 16, 50, 22); f.quadTo(42, 16, 50, 6); p.drawPath(f);
             p.setPen(Qt::NoPen); for (int k = 0; k < 6; ++k) { p.setBrush(k % 2 ? style::leaf : style::violet); p.drawEllipse(QPointF(20 + k * 12, 80), 2.5, 2.5); } }},
        {"duck", [](QPainter& p) {
             // The width of 0 does not matter here, as the pen is switched off right after; the
             // water must have no outline. It is drawn first so that the duck sits in front of it.
             fill(p, QColor(0x7F, 0xC8, 0xF0), 0); p.setPen(Qt::NoPen); p.drawRoundedRect(QRectF(0, 78, 100, 22), 8, 8);
             fill(p, QColor(0xFF, 0xD8, 0x30)); QPainterPath b; b.moveTo(14, 58); b.quadTo(20, 88, 54, 86); b.quadTo(90, 86, 94, 50); b.quadTo(80, 62, 60, 58); b.closeSubpath(); p.drawPath(b);
             p.drawEllipse(QRectF(18, 18, 40, 40)); fill(p, style::orange, 2.5); poly(p, {{20, 38}, {4, 42}, {20, 48}});
             eyes(p, {34, 34}, 0, 4.5); fill(p, QColor(0xF0, 0xB8, 0x10), 2.5); QPainterPath w; w.moveTo(46, 66); w.quadTo(64, 56, 80, 64); w.quadTo(64, 80, 46, 66); p.drawPath(w); }},
        {"frog", [](QPainter& p) {
             fill(p, QColor(0x5C, 0xC8, 0x4A)); p.drawEllipse(QRectF(10, 34, 80, 56)); p.drawEllipse(QPointF(32, 32), 15, 15); p.drawEllipse(QPointF(68, 32), 15, 15);
             // The eye bumps and the head are outlined shapes that overlap. This ellipse keeps the
             // green brush but has no pen, and so it removes the lines between them. The eyes and
             // the mouth have to follow it.
             p.setPen(Qt::NoPen); p.drawEllipse(QRectF(20, 38, 60, 20));
             fill(p, Qt::white, 2); p.drawEllipse(QPointF(32, 30), 9, 9); p.drawEllipse(QPointF(68, 30), 9, 9); eyes(p, {50, 30}, 36, 4.5);
             pen(p, 3); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(26, 46, 48, 26), 200 * 16, 140 * 16); cheeks(p, {50, 62}, 50); }},
        {"star", [](QPainter& p) {
             fill(p, QColor(0xFF, 0xD2, 0x2E)); p.drawPath(starpath({50, 54}, 46, 20));
             eyes(p, {50, 50}, 16, 4); smile(p, {50, 62}, 14); cheeks(p, {50, 58}, 28); }},
        {"book", [](QPainter& p) {
             fill(p, style::red); QPainterPath c; c.moveTo(6, 28); c.lineTo(50, 36); c.lineTo(94, 28); c.lineTo(94, 84); c.lineTo(50, 92); c.lineTo(6, 84); c.closeSubpath(); p.drawPath(c);
             fill(p, Qt::white, 2.5); poly(p, {{10, 22}, {50, 30}, {50, 86}, {10, 78}}); poly(p, {{90, 22}, {50, 30}, {50, 86}, {90, 78}});
             pen(p, 2, style::sky.darker(120)); for (int i = 0; i < 4; ++i) { const qreal y = 40 + i * 10; p.drawLine(QPointF(16, y - 4), QPointF(44, y + 2)); p.drawLine(QPointF(56, y + 2), QPointF(84, y - 4)); } }},
        {"ship", [](QPainter& p) {
             pen(p, 3); p.drawLine(QPointF(48, 8), QPointF(48, 62));
             fill(p, Qt::white, 2.5); poly(p, {{52, 12}, {52, 58}, {86, 58}}); poly(p, {{44, 20}, {44, 58}, {18, 58}});
             fill(p, style::red, 2); poly(p, {{48, 8}, {64, 12}, {48, 16}});
             fill(p, QColor(0xC0, 0x4A, 0x2A)); poly(p, {{4, 62}, {96, 62}, {82, 84}, {18, 84}});
             // Five waves of width 20 reach from x = 0 to 100. The path then goes down round the
             // bottom of the box, so the water is one filled shape, drawn after the hull and
             // touching its lower edge.
             fill(p, QColor(0x3F, 0xA8, 0xE8), 0); p.setPen(Qt::NoPen); QPainterPath w; w.moveTo(0, 86); for (int i = 0; i < 5; ++i) w.quadTo(i * 20 + 10, 78, i * 20 + 20, 86);
             w.lineTo(100, 100); w.lineTo(0, 100); w.closeSubpath(); p.drawPath(w); }},
    };
    return o;
}

// The index is the letter's place in the alphabet, counted from 0, and each name must be a key of
// objects(). The names begin with their letter except at index 16, where Q is shown with the
// crown. The fixed size of 26 rejects a longer list, but a shorter one would compile and leave
// null pointers at the end.
const char* const letterobjects[26] = {"apple", "ball", "cat", "dog", "egg", "fish", "grapes", "hat", "icecream",
                                       "jar", "kite", "leaf", "moon", "nest", "owl", "pig", "crown", "rainbow",
                                       "sun", "tree", "umbrella", "van", "watermelon", "xylophone", "yoyo", "zebra"};

// These names serve as file names and as the words to be spoken. colourvalues holds the matching
// colours at the same index, so an entry has to be added, removed or moved in both lists together.
const char* const colournames[] = {"red", "orange", "yellow", "green", "blue", "purple",
                                   "pink", "brown", "black", "white", "grey"};
// The loop that draws the colour pictures takes its length from colournames, so this list must be
// at least as long. Index 2, for example, is "yellow" there and 0xFF, 0xE0, 0x1F here.
const QColor colourvalues[] = {{0xE5, 0x2D, 0x2D}, {0xFF, 0x8C, 0x1A}, {0xFF, 0xE0, 0x1F}, {0x2E, 0xB8, 0x45},
                               {0x2F, 0x6F, 0xE8}, {0x8E, 0x3F, 0xCF}, {0xFF, 0x80, 0xC0}, {0x8B, 0x52, 0x2A},
                               {0x1C, 0x1C, 0x22}, {0xFF, 0xFF, 0xFF}, {0x9A, 0x9A, 0xA4}};

// One entry does three jobs: it is the key for the drawing in objects(), the name of the picture
// and sound files, and the text given to the speech program. A word without a drawing stops the
// picture job with an exception.
const char* const words[] = {"cat", "dog", "sun", "hat", "bus", "cup", "egg", "pig", "cow", "hen",
                             "fox", "owl", "bee", "ant", "bed", "box", "car", "key", "fish", "bird",
                             "tree", "ball", "cake", "duck", "frog", "star", "moon", "book", "ship", "kite"};

// The letter and number pictures choose from this list with a remainder by a literal 7, so those
// two places have to change along with the number of colours.
const QColor blocks[] = {{0xE8, 0x4A, 0x4A}, {0xF5, 0x8E, 0x1B}, {0x2E, 0xAA, 0x4F}, {0x2F, 0x8A, 0xE0},
                         {0x9B, 0x59, 0xD0}, {0xEC, 0x5F, 0x9A}, {0x1E, 0xA8, 0x9A}};

// The item pictures: a white card that fits the window's frame (114 x 119).
constexpr int cardw = 112, cardh = 117;

// The fill is needed because a new QImage holds undefined pixels. The format has no transparency,
// so the drawings always stand on white, and some of them use white paint as background.
QImage card()
{
    QImage img(cardw, cardh, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Draws one named item into any box. The lookup comes first, so an unknown name throws before the
// painter is touched. Because the painter is saved and restored, the caller's pen, brush and
// coordinates survive whatever the drawing does.
void object(QPainter& p, const QString& name, const QRectF& box)
{
    const auto it = objects().find(name);
    if (it == objects().end())
        throw std::runtime_error("no drawing for " + name.toStdString());
    p.save();
    // Moving before scaling keeps the position in card pixels; the other way round the offset
    // would be scaled too. Line widths shrink with the drawing: in the 62 pixel box of a letter
    // picture, a pen of 3 comes out 1.86 wide. A box that is not square would stretch the item.
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    it->second(p);
    p.restore();
}

// A bright rounded block with a big letter or number on it.
void block(QPainter& p, const QRectF& r, const QColor& c, const QString& text, int px)
{
    // The gradient is tied to the block's own top and bottom edge, so blocks of different heights
    // run through the same change from light to full colour.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c);
    p.setPen(QPen(c.darker(150), 2.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    // The shine is a see-through white strip over the upper part. On the 64 pixel block of a
    // letter it starts 4 pixels down and is about 20 high. It is drawn before the text so that it
    // does not pale the letter.
    p.drawRoundedRect(QRectF(r.left() + 5, r.top() + 4, r.width() - 10, r.height() * 0.32), 8, 8);
    p.setFont(style::sans(px, true));
    // Lowering just the top edge by 2 moves the middle of the rectangle, and with it the centred
    // text, down by 1 pixel.
    style::drawOutlinedText(p, r.adjusted(0, 2, 0, 0), Qt::AlignCenter, text, Qt::white);
}

// The index i must lie between 0 and 25, since it is used on letterobjects without a check. The
// capital and the small picture of a letter share the item and the block colour and differ just in
// the character.
QImage letterpicture(int i, bool capital)
{
    QImage img = card();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QChar letter(char16_t((capital ? u'A' : u'a') + i));
    // The colours repeat after seven letters, so H (i = 7) has the colour of A. The block ends at
    // 68 in both directions and the item's box starts at (48, 50), so they overlap; the item is
    // drawn second and stands in front of the block's corner.
    block(p, QRectF(4, 4, 64, 64), blocks[i % 7], QString(letter), 50);
    object(p, QLatin1String(letterobjects[i]), QRectF(48, 50, 62, 62));
    return img;
}

// Meant for 1 to 10. Beyond that a row would hold more than five stars: six would put the first
// centre at x = 3.5, and half of that star would fall off the card.
QImage numberpicture(int n)
{
    QImage img = card();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The offset of 2 just shifts where the colours start: 1 uses entry 3, 5 uses entry 0 and 10
    // uses entry 5.
    block(p, QRectF(20, 4, 72, 56), blocks[(n + 2) % 7], QString::number(n), 44);
    // That many stars, in rows of up to five.
    const int rows = n > 5 ? 2 : 1;
    for (int k = 0; k < n; ++k) {
        // With two rows the upper one takes the larger half, (n + 1) / 2. For n = 7 that is 4, so
        // stars 0 to 3 go above and stars 4 to 6 below, where col counts from 0 again.
        const int row = rows == 2 && k >= (n + 1) / 2 ? 1 : 0;
        const int inrow = rows == 1 ? n : (row == 0 ? (n + 1) / 2 : n / 2);
        const int col = row == 0 ? k : k - (n + 1) / 2;
        // Centres each row on x = 56, the middle of the card. The step of 21 is twice the star's
        // radius of 10.5, so neighbours do not run into each other. Five stars go from x = 14 to
        // 98; for n = 7 the upper row starts at 24.5 and the lower one at 35.
        const QPointF c(56 - (inrow - 1) * 10.5 + col * 21, rows == 1 ? 88 : 78 + row * 24);
        p.setPen(QPen(QColor(0xC8, 0x8A, 0x00), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xFF, 0xD2, 0x2E));
        p.drawPath(starpath(c, 10.5, 4.6));
    }
    return img;
}

// The index picks the colour and also varies the shape, because it feeds into the wobble and the
// drop sizes below. No random numbers are used, so the same index gives the same picture in every
// build.
QImage colourpicture(int i)
{
    QImage img = card();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = colourvalues[i];
    // The usual edge is a darker shade of the colour. White would get too faint an edge against
    // the card, so a lightness above 235 takes a fixed grey. Black has a lightness of 31, below
    // the limit of 40, and takes a lighter grey, since a darker shade of it could hardly be seen.
    const QColor edge = c.lightness() > 235 ? QColor(0xA0, 0xA0, 0xB0) : (c.lightness() < 40 ? QColor(0x60, 0x60, 0x70) : c.darker(150));
    // A paint splodge: a wobbly blob with a few drops around it and a wet shine.
    QPainterPath blob;
    const QPointF centre(56, 56);
    // The steps are 5 degrees. The loop includes 72, a full turn, so the last point falls on the
    // first and the outline is closed without closeSubpath().
    for (int k = 0; k <= 72; ++k) {
        const double a = k * 2 * M_PI / 72;
        // The two waves change the radius by at most 8, so it stays between 28 and 44 and the
        // blob, centred on 56, stays on the card. The factors 5 and 3 on the angle must be whole
        // numbers, or the curve would not meet itself after a full turn.
        const double r = 36 + 5 * std::sin(5 * a + i) + 3 * std::sin(3 * a + 1.7 * i);
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        k == 0 ? blob.moveTo(pt) : blob.lineTo(pt);
    }
    p.setPen(QPen(edge, 2.5));
    p.setBrush(c);
    p.drawPath(blob);
    for (const QPointF& d : {QPointF(12, 16), QPointF(100, 24), QPointF(98, 100), QPointF(16, 100)}) {
        // Gives radii from 3 to 6. For i = 0 the drop at (98, 100) has the sum 198, remainder 2
        // and radius 5, while the other three have remainder 0 and radius 3.
        const qreal r = 3 + (int(d.x() + d.y()) + i) % 4;
        p.drawEllipse(d, r, r);
    }
    p.setPen(Qt::NoPen);
    // A white shine would be lost on the white blob, so very light colours get a solid bluish grey
    // one.
    p.setBrush(c.lightness() > 235 ? QColor(0xE4, 0xE8, 0xF4) : QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(34, 30, 20, 12));
    p.drawEllipse(QRectF(30, 46, 6, 6));
    return img;
}

QImage wordpicture(const QString& word)
{
    QImage img = card();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A box of 100 by 100 means a scale of 1, so the numbers in the drawings are pixels here. The
    // margins of 6 and 8 centre it on the card to within a pixel.
    object(p, word, QRectF(6, 8, 100, 100));
    return img;
}

// ---- The window's background.

using namespace frmbabyletterslayout;

// Paints the fixed parts of the window, from back to front. Rectangles used by name, such as pic2
// and rttype, are shared with the window's layout, so the art follows when they change. The side
// panels have their numbers written here and must be adjusted by hand.
QImage background()
{
    QImage img = style::windowBackground(900, 600, QStringLiteral("Kids Typing"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor panel(0x6E, 0x6E, 0xEC);

    style::drawPanel(p, QRectF(5, 40, 142, 204), panel);
    style::drawCourseFields(p, comname, lbllswt, lblkywt, lbllessonno);
    style::drawPanel(p, QRectF(5, 248, 142, 156), panel);

    // The picture frame: a rainbow rim around the white card, with a few stars.
    const QColor rim[] = {style::red, style::orange, QColor(0xFF, 0xD2, 0x2E), style::leaf, style::sky, style::violet};
    // The rim is made of six filled rectangles, largest first. Violet reaches 15.5 pixels beyond
    // pic2 and red 3, and each one leaves a ring of 2.5 pixels of the one before. Counting upwards
    // would bury the smaller ones. The corner radius grows by the same amount, which keeps the
    // rings even. The red one also fills the inside of pic2.
    for (int k = 5; k >= 0; --k) {
        p.setPen(Qt::NoPen);
        p.setBrush(rim[k]);
        const qreal grow = 3 + k * 2.5;
        p.drawRoundedRect(QRectF(pic2).adjusted(-grow, -grow, grow, grow), 10 + grow, 10 + grow);
    }
    p.setPen(QPen(QColor(0xC8, 0x8A, 0x00), 1.5));
    p.setBrush(QColor(0xFF, 0xE0, 0x4A));
    // Stars and dots are placed relative to the edges of pic2, so they move with the frame. They
    // are drawn after the rim.
    for (const QPointF& s : {QPointF(pic2.left() - 52, pic2.top() + 26), QPointF(pic2.right() + 50, pic2.top() + 18),
                             QPointF(pic2.left() - 30, pic2.bottom() - 12), QPointF(pic2.right() + 34, pic2.bottom() - 20)})
        p.drawPath(starpath(s, 11, 4.8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    for (const QPointF& d : {QPointF(pic2.left() - 80, pic2.top() + 70), QPointF(pic2.right() + 84, pic2.top() + 60),
                             QPointF(pic2.left() - 70, pic2.top() + 8), QPointF(pic2.right() + 90, pic2.bottom() - 2)})
        p.drawEllipse(d, 4, 4);

    for (const QRect& r : {rtlesson, rttype}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x70, 70));
        // A soft shadow under the two text fields. It reaches 3 pixels to the left, 5 to the right
        // and 6 below, so a strip of it stays visible once something covers the field itself.
        p.drawRoundedRect(QRectF(r).adjusted(-3, 0, 5, 6), 10, 10);
    }
    p.setFont(style::sans(12, true));
    // The label's box is 78 wide and starts 84 to the left of the field, so its right-aligned text
    // ends 6 pixels before the field. The "Type!" label below uses the same numbers to stay in
    // line.
    style::drawOutlinedText(p, QRectF(rtlesson.left() - 84, rtlesson.top(), 78, rtlesson.height()), Qt::AlignRight | Qt::AlignVCenter,
                            QStringLiteral("Look!"), style::lightYellow);
    style::drawOutlinedText(p, QRectF(rttype.left() - 84, rttype.top(), 78, rttype.height()), Qt::AlignRight | Qt::AlignVCenter,
                            QStringLiteral("Type!"), style::lightYellow);

    style::drawPanel(p, QRectF(744, 40, 152, 296), panel);
    // The order has to match the index that statcaption() and statvalue() take, because the
    // position in this list is what joins a caption to its value.
    const char* const names[] = {"Lesson Number", "Marks", "Time Taken", "Word per Minute", "Key per Minute"};
    for (int i = 0; i < 5; ++i) {
        style::drawCaption(p, statcaption(i).adjusted(6, 0, 0, 0), QLatin1String(names[i]));
        style::drawValuePlate(p, statvalue(i));
    }

    style::drawPanel(p, QRectF(Picture1).adjusted(-4, -4, 4, 4), QColor(0x3C, 0x3C, 0xB0), 14);
    p.end();
    return img;
}

// ---- The spoken items.

QByteArray readall(const QString& path)
{
    // A file that cannot be opened raises an exception that names it, so callers do not have to
    // tell a failed read from an empty file. The file is closed when f goes out of scope.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

// Makes sure a recorded wave file is 16-bit PCM mono, converting it when it is not.
void pcm16mono(const QString& path)
{
    // The whole file is in memory before anything else happens, which is what allows the result to
    // be written back to the same path at the end.
    const QByteArray w = readall(path);
    // Wave files store numbers with the low byte first. The casts to quint8 matter: a plain char
    // may be signed, and a byte such as 0xFF would then spread its sign over the upper bits. The
    // helpers do not check the offset, so the caller has to know that the bytes exist.
    auto u16 = [&](int at) { return int(quint8(w[at])) | int(quint8(w[at + 1])) << 8; };
    auto u32 = [&](int at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // The size test comes first and guarantees that the header bytes looked at next are there. 44
    // bytes is the length of a plain PCM header with no samples.
    if (w.size() < 44 || !w.startsWith("RIFF") || w.mid(8, 4) != "WAVE")
        throw std::runtime_error(path.toStdString() + " is no wave file");
    int channels = 0, bits = 0, rate = 0;
    QByteArray data;
    // Walks the chunks, which start after the 12 byte RIFF header. Each has a four letter name, a
    // four byte size and then its content. With a 16 byte "fmt " chunk at 12, the next one starts
    // at 12 + 8 + 16 = 36. Names other than the two handled here are skipped, so extra chunks do
    // no harm.
    for (int at = 12; at + 8 <= w.size();) {
        const QByteArray id = w.mid(at, 4);
        const quint32 size = u32(at + 4);
        // The last field read here is the sample width at offsets 22 and 23 of the chunk, so 24
        // bytes have to be present. Format code 1 stands for plain PCM.
        if (id == "fmt " && at + 24 <= w.size()) {
            if (u16(at + 8) != 1)
                throw std::runtime_error(path.toStdString() + " is not PCM");
            channels = u16(at + 10);
            rate = int(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data") {
            // The stated size may be larger than what the file holds, so the copy is limited to
            // the bytes that are left after the chunk's 8 byte head.
            data = w.mid(at + 8, int(std::min<quint32>(size, quint32(w.size() - at - 8))));
        }
        // Chunks start at even offsets: content of odd length is followed by one padding byte that
        // its size does not count, and size & 1 steps over it.
        at += 8 + int(size) + int(size & 1);
    }
    // The three values are still 0 when no "fmt " chunk was found, so that case ends here too. The
    // test on channels also protects the division further down.
    if (channels < 1 || (bits != 8 && bits != 16) || rate <= 0)
        throw std::runtime_error(path.toStdString() + ": unexpected wave format");
    // A file that already has the wanted form is left untouched on disk.
    if (channels == 1 && bits == 16)
        return;
    // A frame is one sample for each channel, in bytes: 16-bit stereo gives 4. The loop below runs
    // while a whole frame is left, so a cut-off frame at the end is dropped.
    const int frame = channels * bits / 8;
    QVector<qint16> out;
    for (int at = 0; at + frame <= data.size(); at += frame) {
        // Adds up the channels of one frame. 8-bit samples are unsigned with silence at 128, so
        // they are shifted and stretched: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        // 16-bit samples are joined from two bytes and then read as signed.
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += bits == 8 ? (int(quint8(data[at + c])) - 128) * 256
                             : int(qint16(quint16(quint8(data[at + 2 * c]) | quint8(data[at + 2 * c + 1]) << 8)));
        // The mean of 16-bit values is itself a 16-bit value, so the cast loses nothing, whereas
        // the plain sum could be too large.
        out << qint16(sum / channels);
    }
    // Replaces the original recording. The sample rate is passed on unchanged, because mixing the
    // channels does not alter the number of frames per second.
    artgen::savewav(out, rate, path);
}

// Records one text into a wave file and returns when it is finished and in the right format. The
// arguments go to the program as a list and not through a shell, so spaces or quotes in the text
// or path need no escaping.
void speak(const QString& espeak, const QString& text, const QString& path)
{
    QProcess proc;
    proc.start(espeak, {QStringLiteral("-v"), QStringLiteral("en-gb"), QStringLiteral("-s"), QStringLiteral("140"),
                        QStringLiteral("-w"), path, text});
    // waitForFinished() gives false both when the program could not be started and when it took
    // longer than 30 seconds, so it is tested first; the exit status and code mean something only
    // after a finished run. The program's own error output goes into the message.
    if (!proc.waitForFinished(30000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        throw std::runtime_error("espeak-ng failed on \"" + text.toStdString() + "\": "
                                 + proc.readAllStandardError().toStdString());
    // This may run only after the process has ended, since it reads the file that the process
    // writes and may replace it.
    pcm16mono(path);
}

} // namespace

// Writes the background and 103 pictures: 52 letters, 10 numbers, 11 colours and 30 words. The
// pictures share one folder and are named after their item, so a new word must not have the name
// of a colour, or the later picture would replace the earlier one.
ARTGEN_JOB("frmbabyletters")
{
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmbabyletters-background.png")));
    for (int i = 0; i < 26; ++i) {
        artgen::savegif(letterpicture(i, true), ctx.path(QStringLiteral("baby/%1.gif").arg(QChar(char16_t(u'A' + i)))));
        artgen::savegif(letterpicture(i, false), ctx.path(QStringLiteral("baby/%1.gif").arg(QString(QChar(char16_t(u'a' + i))) + QLatin1Char('1'))));
    }
    for (int n = 1; n <= 10; ++n)
        artgen::savegif(numberpicture(n), ctx.path(QStringLiteral("baby/%1.gif").arg(n)));
    // The length comes from the list itself, so a new colour needs no change here, just its entry
    // in both colour lists.
    for (int i = 0; i < int(std::size(colournames)); ++i)
        artgen::savegif(colourpicture(i), ctx.path(QStringLiteral("baby/%1.gif").arg(QLatin1String(colournames[i]))));
    for (const char* w : words)
        artgen::savegif(wordpicture(QLatin1String(w)), ctx.path(QStringLiteral("baby/%1.gif").arg(QLatin1String(w))));
}

ARTGEN_JOB("frmbabyletters-sounds")
{
    // Recorded at build time; a machine without espeak-ng cannot build the kids' spoken items.
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    // findExecutable() returns an empty string when the program is not on the search path. Testing
    // it here stops the job before any sound is written.
    if (espeak.isEmpty())
        throw std::runtime_error("espeak-ng is not installed; it records the kids' spoken items "
                                 "(scripts/setup.sh installs it)");
    // The list is put together from the same arrays and ranges as the pictures, which gives 103
    // sounds for 103 pictures. A word or colour added to its array gets both.
    QStringList items;
    for (int i = 0; i < 26; ++i)
        items << QString(QChar(char16_t(u'A' + i))) << QString(QChar(char16_t(u'a' + i)));
    for (int n = 1; n <= 10; ++n)
        items << QString::number(n);
    for (const char* c : colournames)
        items << QLatin1String(c);
    for (const char* w : words)
        items << QLatin1String(w);
    for (const QString& item : items) {
        // Letters are spoken as letters: a small letter is said as its capital.
        const QString said = item.size() == 1 && item.at(0).isLetter() ? item.toUpper() : item;
        // The file keeps the item's own name while the text may differ: for "a" the program is
        // told to say "A" and the result goes to sound/a.wav. Items run one after the other, and a
        // failure throws out of the loop, leaving the files already recorded in place.
        speak(espeak, said, ctx.path(QStringLiteral("sound/%1.wav").arg(item)));
    }
}
