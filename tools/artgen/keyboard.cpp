// The on-screen keyboard's pictures: the eight keyboard pictures (drawn from the program's own key-position
// tables, so that every highlight lands on its key), the next-key and pressed-key pictures, the numeric
// keypad with its key pictures, and the two hands with the finger marker.
#include "artgen.h"
#include "style.h"

#include "keyboard/clslayout.h"
#include "keyboard/fingers.h"
#include "keyboard/keyart.h"
#include "keyboard/keypaddisplay.h"

#include <QPainterPath>
#include <functional>
#include <optional>

using keyboard::Finger;
using keyboard::Layout;

namespace {

// ---------------------------------------------------------------------------------------------------
// Key pictures: bevelled keys drawn pixel by pixel, so that an L-shaped Enter gets its edges too.

struct Bevel {
    QColor face;
    QVector<QColor> light; // top and left edge, outermost first (may be empty)
    QVector<QColor> dark;  // bottom and right edge, outermost first
    bool lightLeft = true; // the keypad's pressed keys are light along the top only
};

// A key of `size`; with a notch, the strip `notch` at the lower left is white and not part of the key.
QImage bevelKey(QSize size, const Bevel& b, QSize notch = {})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRect notchRect(0, size.height() - notch.height(), notch.width(), notch.height());
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size.width() && y < size.height() && !notchRect.contains(x, y);
    };
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (!inside(x, y))
                continue;
            QColor c = b.face;
            bool done = false;
            for (int d = 0; d < b.dark.size() && !done; ++d)
                if (!inside(x + d + 1, y) || !inside(x, y + d + 1)) {
                    c = b.dark[d];
                    done = true;
                }
            for (int d = 0; d < b.light.size() && !done; ++d)
                if ((b.lightLeft && !inside(x - d - 1, y)) || !inside(x, y - d - 1)) {
                    c = b.light[d];
                    done = true;
                }
            img.setPixelColor(x, y, c);
        }
    return img;
}

void saveKeySet(const artgen::Context& ctx, const char* const names[], const QSize sizes[], QSize notch,
                const Bevel& next, const Bevel& pressed)
{
    using namespace keyboard::art;
    for (int i = 0; i < 6; ++i) {
        const bool isEnter = i == kenter1 || i == kenter;
        const Bevel& b = i < k38 ? next : pressed;
        artgen::savepng(bevelKey(sizes[i], b, isEnter ? notch : QSize()), ctx.path(QStringLiteral("art/%1.png").arg(names[i])));
    }
}

const QColor green{47, 185, 64}, greenLight{123, 211, 134}, greenDark{25, 99, 34};
const QColor lavender{204, 204, 255}, lavenderLight{218, 218, 255};

// ---------------------------------------------------------------------------------------------------
// The keyboard pictures.

const QColor caseColour{62, 64, 128};
const QColor keyOutline{96, 98, 160};
const QColor faceTop{246, 246, 255};
const QColor faceBottom{228, 228, 250};
const QColor lip{200, 200, 236};
const QColor legendInk{34, 34, 84};
const QColor shiftedInk{92, 92, 150};

// Gentle tints of the finger zones (little, ring, middle, index), the same on both hands.
QColor zoneTint(std::optional<Finger> f)
{
    if (!f)
        return {};
    switch (*f) {
    case Finger::LeftLittle: case Finger::RightLittle: return {255, 170, 196};
    case Finger::LeftRing: case Finger::RightRing: return {255, 206, 140};
    case Finger::LeftMiddle: case Finger::RightMiddle: return {176, 226, 150};
    case Finger::LeftIndex: case Finger::RightIndex: return {150, 200, 255};
    default: return {};
    }
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    if (!b.isValid())
        return a;
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t);
}

struct Key {
    QPainterPath shape;  // the key's outline in picture pixels
    QRectF box;          // its bounding box (legends are placed in the top part)
    QString lower, upper;
    QString label;       // a word or sign for the keys that type no character
    std::optional<Finger> zone;
    bool bump = false;
};

struct Board {
    Layout table;    // the table the picture's keys follow
    bool us;         // the legends of a US keyboard
    bool full;
    QSize size;
    int gap;         // pixels between keys: 2 on the full pictures, 1 on the small ones
    QString file;
};

// A key from full-size geometry (x, y, width in full pixels), placed on the board's scale.
QRect scaled(const Board& b, int x, int y, int w)
{
    if (b.full)
        return QRect(x, y, w, 38);
    const int x1 = x * 3 / 4 + 1;
    const int x2 = qMin((x + w + 2) * 3 / 4 + 1, b.size.width()) - b.gap;
    return QRect(x1, y * 3 / 4, x2 - x1, 29 - b.gap);
}

QRect slotKey(const Board& b, int slot)
{
    const QPoint p = keyboard::tableslot(b.table, slot);
    return b.full ? QRect(p, QSize(38, 38)) : QRect(p, QSize(30 - b.gap, 29 - b.gap));
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

// The legends of the keys the tables place: lower (unshifted) and upper (shifted); letters have an upper only.
struct SlotLegend {
    int slot;
    QString lower, upper;
};

QVector<SlotLegend> slotLegends(bool us)
{
    QVector<SlotLegend> legends;
    const QString digits = QStringLiteral("1234567890");
    const QString shifted = us ? QStringLiteral("!@#$%^&*()") : QStringLiteral(u"!\"£$%^&*()");
    for (int i = 0; i < 10; ++i)
        legends.append({i + 1, digits.mid(i, 1), shifted.mid(i, 1)});
    for (int s = 46; s <= 71; ++s)
        legends.append({s, {}, QString(QChar('A' + s - 46))});
    legends += {{22, "-", "_"}, {23, "=", "+"}, {25, "[", "{"}, {26, "]", "}"}, {29, ";", ":"},
                {35, ",", "<"}, {37, ".", ">"}, {39, "/", "?"}, {41, "\\", "|"}};
    if (!us)
        legends += {{31, "'", "@"}, {34, "#", "~"}};
    return legends;
}

// The finger that types on the key at `at`: the fingering of the Qwerty UK key in that place.
std::optional<Finger> zoneAt(const Board& b, QPoint at)
{
    const Layout qwerty = b.full ? Layout::qwertyuk : Layout::qwertyukbasic;
    for (const SlotLegend& l : slotLegends(false)) {
        const QPoint q = keyboard::tableslot(qwerty, l.slot);
        if (q.y() == at.y() && qAbs(q.x() - at.x()) <= 2)
            return keyboard::fingerof(l.lower.isEmpty() ? l.upper : l.lower);
    }
    return at.x() > b.size.width() / 2 ? Finger::RightLittle : Finger::LeftLittle;
}

QVector<Key> boardKeys(const Board& b)
{
    QVector<Key> keys;
    const qreal radius = b.full ? 4 : 3;
    auto add = [&](const QRect& r, const QString& lower, const QString& upper, const QString& label,
                   std::optional<Finger> zone) {
        Key k;
        k.box = r;
        k.shape = rounded(r, radius);
        k.lower = lower;
        k.upper = upper;
        k.label = label;
        k.zone = zone;
        keys.append(k);
        return &keys.last();
    };
    auto addSlot = [&](int slot, const QString& lower, const QString& upper) {
        const QRect r = slotKey(b, slot);
        add(r, lower, upper, {}, zoneAt(b, r.topLeft()));
    };

    // The keys the tables place.
    for (const SlotLegend& l : slotLegends(b.us))
        addSlot(l.slot, l.lower, l.upper);
    if (b.us && b.full) {
        addSlot(32, QStringLiteral("'"), QStringLiteral("\"")); // "'" lies apart from "@" on a US keyboard
    } else if (b.us) {
        // The small US pictures keep the UK key places: the "'" key carries the US legends, and the key
        // beside Enter is a second backslash, as on US keyboards with that key.
        addSlot(31, QStringLiteral("'"), QStringLiteral("\""));
        addSlot(34, QStringLiteral("\\"), QStringLiteral("|"));
    }
    // Home-row bumps on the keys under the index fingers (F and J on Qwerty, U and H on Dvorak).
    const Layout qwerty = b.full ? Layout::qwertyuk : Layout::qwertyukbasic;
    for (Key& k : keys) {
        const QPoint at = k.box.topLeft().toPoint();
        if (at == keyboard::tableslot(qwerty, 51) || at == keyboard::tableslot(qwerty, 55))
            k.bump = true;
    }

    // The space bar.
    {
        const QPoint p = keyboard::tableslot(b.table, 43);
        const QRect r = b.full ? QRect(p, QSize(238, 38)) : QRect(p, QSize(179 - b.gap, 29 - b.gap));
        add(r, {}, {}, {}, std::nullopt);
    }
    // Enter: L-shaped on UK keyboards (and on every small picture), a wide key on the full US ones.
    {
        const QPoint p = keyboard::tableslot(b.table, 44);
        Key k;
        if (b.us && b.full) {
            k.box = QRectF(p.x(), p.y(), b.size.width() - p.x(), 38);
            k.shape = rounded(k.box, radius);
        } else {
            const QSize sz = b.full ? keyboard::art::fullsizes[keyboard::art::kenter1]
                                    : keyboard::art::smallsizes[keyboard::art::kenter1];
            const QSize notch = b.full ? keyboard::art::fullnotch : keyboard::art::smallnotch;
            const int g = b.full ? 0 : b.gap; // the small Enter picture covers the gaps too
            const QRect whole(p, QSize(sz.width() - g, sz.height() - g));
            const QRect notchRect(p.x(), p.y() + sz.height() - notch.height(), notch.width(), notch.height());
            QPainterPath upper = rounded(QRectF(whole.x(), whole.y(), whole.width(), notchRect.y() - whole.y()), radius);
            QPainterPath lower = rounded(QRectF(notchRect.right() + 1, whole.y(), whole.right() - notchRect.right(),
                                                whole.height()), radius);
            k.shape = upper.united(lower).simplified();
            k.box = QRectF(whole);
        }
        k.label = QStringLiteral(u"Enter \u21B5");
        k.zone = Finger::RightLittle;
        keys.append(k);
    }

    // Keys no table names, from full-size geometry.
    auto fixed = [&](int x, int y, int w, const QString& lower, const QString& upper, const QString& label,
                     std::optional<Finger> zone) { add(scaled(b, x, y, w), lower, upper, label, zone); };
    fixed(0, 0, 38, QStringLiteral("`"), b.us ? QStringLiteral("~") : QStringLiteral(u"¬"), {}, Finger::LeftLittle);
    fixed(520, 0, 68, {}, {}, QStringLiteral(u"\u2190 Back"), Finger::RightLittle);
    fixed(0, 40, 58, {}, {}, QStringLiteral(u"Tab \u21E5"), Finger::LeftLittle);
    fixed(0, 80, 68, {}, {}, QStringLiteral("Caps Lock"), Finger::LeftLittle);
    const bool isoShift = !(b.us && b.full); // a US keyboard has no key left of Z
    fixed(0, 120, isoShift ? 58 : 98, {}, {}, QStringLiteral(u"\u21E7 Shift"), Finger::LeftLittle);
    fixed(500, 120, 88, {}, {}, QStringLiteral(u"\u21E7 Shift"), Finger::RightLittle);
    fixed(0, 160, 58, {}, {}, QStringLiteral("Ctrl"), std::nullopt);
    fixed(60, 160, 38, {}, {}, QStringLiteral("Win"), std::nullopt);
    fixed(100, 160, 48, {}, {}, QStringLiteral("Alt"), std::nullopt);
    fixed(390, 160, 58, {}, {}, b.us ? QStringLiteral("Alt") : QStringLiteral("Alt Gr"), std::nullopt);
    fixed(450, 160, 38, {}, {}, QStringLiteral("Win"), std::nullopt);
    fixed(490, 160, 38, {}, {}, QStringLiteral("Menu"), std::nullopt);
    fixed(530, 160, 58, {}, {}, QStringLiteral("Ctrl"), std::nullopt);
    return keys;
}

void drawKey(QPainter& p, const Board& b, const Key& k)
{
    p.save();
    const QColor tint = zoneTint(k.zone);
    QLinearGradient g(k.box.topLeft(), k.box.bottomLeft());
    g.setColorAt(0, mix(faceTop, tint, 0.16));
    g.setColorAt(1, mix(faceBottom, tint, 0.26));
    p.setPen(Qt::NoPen);
    // A darker lip along the bottom gives the key some depth.
    p.setBrush(mix(lip, tint, 0.3));
    p.drawPath(k.shape);
    p.setClipPath(k.shape);
    p.setBrush(g);
    p.drawPath(k.shape.translated(0, b.full ? -3 : -2));
    p.setClipping(false);
    p.setPen(QPen(keyOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(k.shape);

    const QRectF face = k.box;
    const qreal unit = b.full ? 1.0 : 0.75;
    if (!k.label.isEmpty()) {
        p.setPen(shiftedInk);
        p.setFont(style::sans(b.full ? 10 : 8, false));
        const QRectF r = QRectF(face.x() + 5 * unit, face.y() + 3 * unit, face.width() - 8 * unit, 30 * unit);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, k.label);
    } else if (k.lower.isEmpty() && !k.upper.isEmpty()) {
        // A letter: one capital, centred.
        p.setPen(legendInk);
        p.setFont(style::sans(b.full ? 17 : 14, true));
        p.drawText(QRectF(face.x(), face.y(), face.width(), face.height() - 3 * unit), Qt::AlignCenter, k.upper);
    } else if (!k.lower.isEmpty()) {
        p.setFont(style::sans(b.full ? 12 : 9, true));
        p.setPen(shiftedInk);
        p.drawText(QRectF(face.x() + 7 * unit, face.y() + 2 * unit, 28 * unit, 16 * unit), Qt::AlignLeft | Qt::AlignTop, k.upper);
        p.setPen(legendInk);
        p.setFont(style::sans(b.full ? 15 : 11, true));
        p.drawText(QRectF(face.x() + 7 * unit, face.y() + (b.full ? 16 : 12), 28 * unit, 20 * unit), Qt::AlignLeft | Qt::AlignTop, k.lower);
    }
    if (k.bump) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 190));
        const qreal w = b.full ? 12 : 9;
        p.drawRoundedRect(QRectF(face.center().x() - w / 2 + 0.5, face.bottom() - (b.full ? 7 : 5), w, b.full ? 2.5 : 2), 1, 1);
    }
    p.restore();
}

QImage drawBoard(const Board& b)
{
    QImage img(b.size, QImage::Format_RGB32);
    img.fill(caseColour);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Key& k : boardKeys(b))
        drawKey(p, b, k);
    p.end();
    return img;
}

ARTGEN_JOB("keyboard-pictures")
{
    const QSize full(588, 198), small(442, 149);
    const Board boards[] = {
        {Layout::qwertyuk, false, true, full, 2, QStringLiteral("qwertyuk")},
        {Layout::qwertyus, true, true, full, 2, QStringLiteral("qwertyus")},
        {Layout::dvorakuk, false, true, full, 2, QStringLiteral("dvorakuk")},
        {Layout::dvorakus, true, true, full, 2, QStringLiteral("dvorakus")},
        // The basic-lessons window fills the UK small tables for its US pictures too.
        {Layout::qwertyukbasic, false, false, small, 1, QStringLiteral("qwertyukbasic")},
        {Layout::qwertyukbasic, true, false, small, 1, QStringLiteral("qwertyusbasic")},
        {Layout::dvorakukbasic, false, false, small, 1, QStringLiteral("dvorakukbasic")},
        {Layout::dvorakukbasic, true, false, small, 1, QStringLiteral("dvorakusbasic")},
    };
    for (const Board& b : boards)
        artgen::savebmp(drawBoard(b), ctx.path(QStringLiteral("images/%1.bmp").arg(b.file)));
}

ARTGEN_JOB("keyboard-keys")
{
    using namespace keyboard::art;
    saveKeySet(ctx, full, fullsizes, fullnotch,
               Bevel{green, {greenLight, greenLight}, {greenDark, greenDark}},
               Bevel{lavender, {lavenderLight}, {QColor(132, 132, 165), QColor(132, 132, 165)}});
    saveKeySet(ctx, small, smallsizes, smallnotch,
               Bevel{QColor(183, 183, 255), {QColor(209, 209, 255), QColor(209, 209, 255)}, {QColor(96, 96, 134), QColor(96, 96, 134)}},
               Bevel{Qt::white, {}, {QColor(165, 165, 165), QColor(212, 212, 212)}});
}

// ---------------------------------------------------------------------------------------------------
// The numeric keypad.

ARTGEN_JOB("keyboard-keypad")
{
    using namespace keyboard::art;
    const Bevel next{green, {greenLight, greenLight}, {greenDark, greenDark}};
    const Bevel deep{QColor(0, 153, 0), {QColor(90, 189, 90), QColor(90, 189, 90)}, {QColor(0, 82, 0), QColor(0, 82, 0)}};
    const Bevel pressed{lavender, {lavenderLight}, {QColor(133, 133, 166), QColor(133, 133, 166)}, false};
    const Bevel* looks[] = {&next, &deep, &deep, &pressed, &pressed, &pressed};
    for (int i = 0; i < 6; ++i)
        artgen::savepng(bevelKey(keypadkeysizes[i], *looks[i]), ctx.path(QStringLiteral("art/%1.png").arg(keypadkeys[i])));

    QImage img(keypadsize, QImage::Format_RGB32);
    img.fill(caseColour);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Board b{Layout::qwertyuk, false, true, keypadsize, 2, {}};
    // Under each main legend, what the key does with Num Lock off.
    const QMap<QString, QString> second = {
        {"7", "Home"}, {"8", u"\u2191"_qs}, {"9", "PgUp"}, {"4", u"\u2190"_qs}, {"6", u"\u2192"_qs},
        {"1", "End"}, {"2", u"\u2193"_qs}, {"3", "PgDn"}, {"0", "Ins"}, {".", "Del"}};
    int count = 0;
    const keyboard::KeypadCell* cells = keyboard::keypadcells(&count);
    for (int i = 0; i < count; ++i) {
        const keyboard::KeypadCell& c = cells[i];
        const QSize sz = c.shape == keyboard::KeypadCell::Wide ? QSize(78, 38)
            : c.shape == keyboard::KeypadCell::Tall            ? QSize(38, 78)
                                                                : QSize(38, 38);
        Key k;
        k.box = QRectF(c.at, sz);
        k.shape = rounded(k.box, 4);
        const bool digit = c.label.size() == 1 && c.label.at(0).isDigit();
        k.zone = c.label == "Num" ? std::nullopt : std::optional<Finger>(Finger::RightIndex);
        if (const auto f = keyboard::keypadfingertwips(c.label == "Rtn" ? QStringLiteral("\r") : c.label)) {
            const QPoint t = *f;
            k.zone = t.x() == 570 ? Finger::RightIndex : t.x() == 840 ? Finger::RightMiddle
                   : t.x() == 1080 ? Finger::RightRing : Finger::RightLittle;
        }
        drawKey(p, b, Key{k.shape, k.box, {}, {}, {}, k.zone, c.label == "5"});
        // Legends: the key's sign large at the top left, its second use small below.
        p.setPen(legendInk);
        if (c.label == "Num" || c.label == "Rtn") {
            p.setFont(style::sans(10, true));
            p.drawText(k.box.adjusted(5, 4, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                       c.label == "Num" ? QStringLiteral("Num\nLock") : QStringLiteral(u"Enter"));
            if (c.label == "Rtn") {
                p.setFont(style::sans(16, true));
                p.drawText(k.box.adjusted(0, 30, 0, -6), Qt::AlignCenter, QStringLiteral(u"\u21B5"));
            }
        } else {
            p.setFont(style::sans(digit ? 16 : 18, true));
            p.drawText(QRectF(k.box.x() + 7, k.box.y() + 1, 30, 22), Qt::AlignLeft | Qt::AlignTop, c.label);
            if (second.contains(c.label)) {
                p.setPen(shiftedInk);
                p.setFont(style::sans(9));
                p.drawText(QRectF(k.box.x() + 7, k.box.y() + 21, k.box.width() - 8, 14), Qt::AlignLeft | Qt::AlignTop,
                           second.value(c.label));
            }
        }
    }
    p.end();
    artgen::savepng(img, ctx.path(QStringLiteral("art/%1.png").arg(keypad)));
}

// ---------------------------------------------------------------------------------------------------
// The hands of the finger guide: a hand on a round black ground, a white circle above each finger, drawn
// from the marker places so that the red dot covers the circle.

QImage drawHand(bool left)
{
    const int n = keyboard::art::handsize;
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(QColor(0x84, 0x84, 0xFF)); // the hand pictures' window colour
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 14, 28));
    p.drawEllipse(QRectF(0.5, 0.5, n - 1, n - 1));

    const Finger fingers[] = {Finger::LeftLittle, Finger::LeftRing, Finger::LeftMiddle, Finger::LeftIndex,
                              Finger::LeftThumb};
    const Finger mirror[] = {Finger::RightLittle, Finger::RightRing, Finger::RightMiddle, Finger::RightIndex,
                             Finger::RightThumb};
    // Finger bases on the palm, for the left hand (the right hand is its mirror image).
    const QPointF bases[] = {{44, 80}, {52, 72}, {62, 70}, {73, 72}, {78, 92}};
    const qreal widths[] = {11, 12, 13, 13, 15};
    auto X = [&](qreal x) { return left ? x : n - x; };
    const QColor skin(255, 213, 170), skinEdge(214, 150, 110);

    auto drawHandShape = [&](const QColor& colour, qreal grow) {
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        QPainterPath palm;
        palm.addRoundedRect(QRectF(X(left ? 37 : 85) - grow, 66 - grow, 48 + 2 * grow, 46 + 2 * grow), 18, 18);
        p.drawPath(palm);
        for (int i = 0; i < 5; ++i) {
            const QPoint c = keyboard::circlecentre(left ? fingers[i] : mirror[i]);
            const QPointF base(X(bases[i].x()), bases[i].y());
            const QLineF toCircle(base, c);
            QLineF finger(base, toCircle.pointAt(qMax(0.0, (toCircle.length() - 9) / toCircle.length())));
            p.setPen(QPen(colour, widths[i] + 2 * grow, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(finger);
        }
    };
    drawHandShape(skinEdge, 1.2);
    drawHandShape(skin, 0);
    // Nails and a little shading on the palm.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 220));
    for (int i = 0; i < 5; ++i) {
        const QPoint c = keyboard::circlecentre(left ? fingers[i] : mirror[i]);
        const QPointF base(X(bases[i].x()), bases[i].y());
        const QLineF toCircle(base, c);
        const QPointF tip = toCircle.pointAt((toCircle.length() - 12) / toCircle.length());
        p.drawEllipse(tip, 3, 3.5);
    }
    // The white circles the dot lands on.
    for (int i = 0; i < 5; ++i) {
        const QPoint c = keyboard::circlecentre(left ? fingers[i] : mirror[i]);
        p.setPen(QPen(QColor(190, 190, 220), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(c) + QPointF(0.0, 0.0), 6.5, 6.5);
    }
    p.end();
    return img;
}

ARTGEN_JOB("keyboard-hands")
{
    using namespace keyboard::art;
    artgen::savepng(drawHand(true), ctx.path(QStringLiteral("art/%1.png").arg(lefthand)));
    artgen::savepng(drawHand(false), ctx.path(QStringLiteral("art/%1.png").arg(righthand)));

    QImage dot(markersize, markersize, QImage::Format_ARGB32);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(3.5, 3.5), 6);
    g.setColorAt(0, QColor(255, 140, 140));
    g.setColorAt(0.45, QColor(240, 20, 20));
    g.setColorAt(1, QColor(180, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(0, 0, markersize, markersize));
    p.end();
    artgen::savepng(dot, ctx.path(QStringLiteral("art/%1.png").arg(marker)));
}

} // namespace
