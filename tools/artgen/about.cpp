// The picture of the About page: a cheerful keyboard under a starry sky, its keys coloured by the finger
// that presses them, the home keys F and J with their bumps.
#include "artgen.h"
#include "style.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <vector>

namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 124;

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it, which gives
// five points. The first angle is -90 degrees; as y grows downwards, that corner lies straight
// above the centre.
void drawStar(QPainter& p, QPointF c, qreal outer, const QColor& fill)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? outer * 0.45 : outer;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(fill.darker(135), 1));
    p.setBrush(fill);
    p.drawPath(star);
}

// The finger colours, little finger of the left hand to little finger of the right.
QColor fingerColour(int finger)
{
    static const QColor colours[8] = {style::red, style::orange, style::yellow, style::leaf,
                                      style::sky, style::violet, QColor(0xF0, 0x6E, 0xAA), QColor(0x2E, 0xB8, 0xA8)};
    return colours[std::clamp(finger, 0, 7)];
}

// Which finger presses key `col` of a letter row: the usual touch-typing zones.
int fingerOf(int col)
{
    // Each index finger serves two columns: 3 and 4 (F and G) give finger 3, 5 and 6 (H and J)
    // give finger 4. The other fingers have one column each.
    static const int zones[10] = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7};
    return zones[std::clamp(col, 0, 9)];
}

// The label uses the font already set on the painter. Pen and brush are left changed, so whatever
// is drawn next has to set its own.
void drawKey(QPainter& p, const QRectF& r, const QColor& face, const QString& label)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, face.lighter(135));
    g.setColorAt(1, face);
    p.setPen(QPen(face.darker(170), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    if (!label.isEmpty()) {
        p.setPen(style::ink);
        p.drawText(r.adjusted(0, -1, 0, -1), Qt::AlignCenter, label);
    }
}

QImage drawAbout()
{
    // A new image has undefined pixels, so the white fill must come before any drawing. From there
    // the picture is painted back to front, each part covering what lies under it.
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Sky: the program's blue fading to a light glow, in a rounded frame on white (the page's colour).
    img.fill(Qt::white);
    // The frame is inset by one pixel because the 2-pixel pen is centred on its outline: the
    // stroke then covers 0 to 2 and is not cut off at the image's edge.
    const QRectF frame(1, 1, kWidth - 2, kHeight - 2);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, style::windowDark);
    sky.setColorAt(0.65, style::window);
    sky.setColorAt(1, style::windowLight);
    p.setPen(QPen(style::strip, 2));
    p.setBrush(sky);
    p.drawRoundedRect(frame, 12, 12);

    // The glow fades to nothing 90 pixels from its centre, which is just where the ellipse ends on
    // the left and right.
    QRadialGradient glow(QPointF(kWidth / 2.0, 30), 90);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(kWidth / 2.0, 30), 90, 40);

    // Twinkles and stars.
    p.setBrush(QColor(255, 255, 255, 200));
    for (const QPointF& d : {QPointF(24, 40), QPointF(190, 44), QPointF(60, 14), QPointF(160, 12), QPointF(100, 8),
                             QPointF(200, 22), QPointF(14, 20)})
        p.drawEllipse(d, 1.3, 1.3);
    drawStar(p, QPointF(22, 24), 9, style::yellow);
    drawStar(p, QPointF(194, 28), 11, style::yellow);
    drawStar(p, QPointF(176, 54), 5, style::lightYellow);
    drawStar(p, QPointF(40, 52), 5, style::lightYellow);

    // The greeting.
    p.setFont(style::serif(19, true));
    style::drawOutlinedText(p, QRectF(0, 10, kWidth, 28), Qt::AlignCenter, QStringLiteral("Happy typing!"),
                            style::yellow);
    p.setFont(style::sans(10, true));
    style::drawOutlinedText(p, QRectF(0, 36, kWidth, 14), Qt::AlignCenter,
                            QStringLiteral("ten fingers, every key"), style::lightYellow);

    // The keyboard: a rounded case with three letter rows and a space bar.
    const QRectF kb(14, 56, kWidth - 28, 62);
    p.setPen(QPen(style::ink, 1.5));
    QLinearGradient body(kb.topLeft(), kb.bottomLeft());
    body.setColorAt(0, QColor(0x5A, 0x5F, 0x8C));
    body.setColorAt(1, QColor(0x34, 0x37, 0x5E));
    p.setBrush(body);
    p.drawRoundedRect(kb, 8, 8);

    const QStringList rows = {QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL;"), QStringLiteral("ZXCVBNM,./")};
    // Keys are 15 wide with 2 between them. The bottom row, shifted furthest, starts at 14 + 8 +
    // 10 = 32 and ends at 32 + 9 * 17 + 15 = 200, just inside the case's right edge at 202. A
    // larger pitch or offset would push it out.
    const qreal pitch = 17, keyw = 15, keyh = 12;
    const qreal offsets[3] = {0, 4, 10};
    p.setFont(style::sans(8, true));
    for (int r = 0; r < 3; ++r) {
        const qreal y = kb.top() + 5 + r * 14;
        const qreal x0 = kb.left() + 8 + offsets[r];
        for (int c = 0; c < rows[r].size(); ++c) {
            const QRectF key(x0 + c * pitch, y, keyw, keyh);
            const int finger = fingerOf(c);
            drawKey(p, key, fingerColour(finger), rows[r].mid(c, 1));
            if (r == 1 && (c == 3 || c == 6)) {  // the bumps that guide the fingers home
                p.setPen(QPen(style::ink, 1));
                p.drawLine(QPointF(key.center().x() - 2, key.bottom() - 1.5), QPointF(key.center().x() + 2, key.bottom() - 1.5));
            }
        }
    }
    // The third letter row ends at y 101 (56 + 5 + 28 + 12), so the space bar at 103 clears it by
    // 2.
    const QRectF space(kb.left() + 48, kb.top() + 47, 92, 10);
    drawKey(p, space, style::keyFace, QString());

    // A smile on the space bar: this keyboard is happy to see you.
    p.setPen(QPen(style::windowDark, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. From 200
    // degrees over 140 more, the arc passes the lowest point at 270, so it curves as a smile.
    p.drawArc(QRectF(space.center().x() - 8, space.top() - 2, 16, 9), 200 * 16, 140 * 16);

    // The painter must let go of the image before it is returned, as local objects are destroyed
    // only after the return value is made.
    p.end();
    return img;
}

// Up to 256 colours by median cut, so the GIF keeps its soft edges and gradients instead of banding.
QImage reduceColours(const QImage& src)
{
    // Pixels are counted per distinct colour. The alpha byte is forced to 255 here and in the
    // final lookup, so that both use the same keys and alpha never splits one colour in two.
    QHash<QRgb, int> counts;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            ++counts[src.pixel(x, y) | 0xFF000000];
    std::vector<QRgb> colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back(it.key());
    if (colours.size() <= 256)
        return src;

    // A half-open range of the colours vector. The boxes together cover the vector without gaps or
    // overlaps, so each colour ends up in exactly one.
    struct Box { size_t begin, end; };
    std::vector<Box> boxes{{0, colours.size()}};
    auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
    // Gives the largest spread among the three channels and sets widest to that channel. On a tie
    // the earlier one wins: spreads of 190, 190 and 100 choose red.
    auto range = [&](const Box& b, int& widest) {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (size_t i = b.begin; i < b.end; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                lo[ch] = std::min(lo[ch], channel(colours[i], ch));
                hi[ch] = std::max(hi[ch], channel(colours[i], ch));
            }
        widest = 0;
        for (int ch = 1; ch < 3; ++ch)
            if (hi[ch] - lo[ch] > hi[widest] - lo[widest])
                widest = ch;
        return hi[widest] - lo[widest];
    };
    // Over 256 distinct colours in fewer than 256 boxes leave some box with at least two, and
    // these differ in some channel. So each pass finds a box to split, until there are 256.
    while (boxes.size() < 256) {
        int best = -1, bestRange = 0, bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int ch = 0;
            // A box of one colour counts as 0 and is never chosen, so a split cannot make an empty
            // box.
            const int r = boxes[i].end - boxes[i].begin > 1 ? range(boxes[i], ch) : 0;
            if (r > bestRange) {
                best = int(i);
                bestRange = r;
                bestChannel = ch;
            }
        }
        if (best < 0)
            break;
        // A copy, because push_back below may move the boxes in memory.
        const Box b = boxes[size_t(best)];
        std::sort(colours.begin() + long(b.begin), colours.begin() + long(b.end),
                  [&](QRgb a, QRgb c) { return channel(a, bestChannel) < channel(c, bestChannel); });
        // The cut halves the number of distinct colours, not of pixels: a box from 0 to 300
        // becomes 0 to 150 and 150 to 300. Sorting first puts the low values of the widest channel
        // in one half and the high ones in the other.
        const size_t mid = (b.begin + b.end) / 2;
        boxes[size_t(best)].end = mid;
        boxes.push_back({mid, b.end});
    }

    QHash<QRgb, QRgb> mapped;
    for (const Box& b : boxes) {
        long long sum[3] = {0, 0, 0}, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            // The average is weighted by pixels: a red of 200 in three pixels and 100 in one gives
            // 700 / 4 = 175. No box is empty and each count is at least 1, so n is never 0.
            const int w = counts.value(colours[i]);
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += channel(colours[i], ch) * w;
            n += w;
        }
        const QRgb avg = qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
        for (size_t i = b.begin; i < b.end; ++i)
            mapped.insert(colours[i], avg);
    }
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.setPixel(x, y, mapped.value(src.pixel(x, y) | 0xFF000000));
    return out;
}

} // namespace

ARTGEN_JOB("about-picture")
{
    // The colours are reduced before saving because a GIF colour table holds at most 256.
    artgen::savegif(reduceColours(drawAbout()), ctx.path("basicpics/about1.gif"));
}
