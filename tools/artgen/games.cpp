// The game window's pictures and sounds: its background with the headings and value plates, the seven
// option pictures, the explosion and the missile; and the games' own pictures under "\game\" (each figure as
// a mask, black figure on white, and a sprite, the figure on pure black), the bush, star tiles and sky, and
// the quack and boom sounds.
#include "artgen.h"
#include "style.h"

#include "games/frmgamelayout.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <random>

namespace {

using Figure = std::function<void(QPainter&)>;

// Draws a figure of `size`: the sprite (the figure on black) and its mask (the figure black on white).
void figurepair(const QSize& size, const Figure& draw, QImage& mask, QImage& sprite)
{
    // Transparent ground lets the alpha channel tell figure from background, whatever colours the
    // figure uses.
    QImage figure(size, QImage::Format_ARGB32);
    figure.fill(Qt::transparent);
    {
        // The inner block destroys the painter before the pixels are read back below.
        QPainter p(&figure);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    sprite = QImage(size, QImage::Format_RGB32);
    mask = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = figure.pixel(x, y);
            // Antialiasing leaves half-covered edge pixels, and this cut makes each one wholly in
            // or wholly out. Mask and sprite use the same decision, so they agree at every pixel:
            // alpha 127 gives white in the mask and black in the sprite, alpha 128 gives black in
            // the mask and the figure's colour in the sprite.
            const bool inside = qAlpha(c) >= 128;
            // A figure colour that is itself nearly black would vanish on black: lift it a touch.
            const QRgb lifted = qRgb(std::max(qRed(c), 28), std::max(qGreen(c), 28), std::max(qBlue(c), 36));
            // Outside pixels stay exactly black. Inside, pure black would become (28, 28, 36),
            // while the duck's eye at (32, 32, 48) is already above the floor and passes
            // unchanged.
            sprite.setPixel(x, y, inside ? lifted : qRgb(0, 0, 0));
            mask.setPixel(x, y, inside ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
}

// Draws the figure once and writes both halves of the pair, mask first. The figures use fixed
// pixel coordinates and nothing scales them, so `size` has to be the canvas that `draw` was laid
// out for; a smaller one crops the figure.
void savefigure(const artgen::Context& ctx, const QString& maskfile, const QString& spritefile, const QSize& size,
                const Figure& draw, bool bmp = false)
{
    QImage mask, sprite;
    figurepair(size, draw, mask, sprite);
    const auto save = bmp ? artgen::savebmp : artgen::savejpg;
    save(mask, ctx.path(maskfile));
    save(sprite, ctx.path(spritefile));
}

// ---- The figures

void duck(QPainter& p)
{
    // A yellow duckling looking right.
    p.setPen(QPen(QColor(0xC8, 0x8A, 0x00), 1.5));
    p.setBrush(QColor(0xFF, 0xD8, 0x2A));
    // Painted back to front: the two base corners of the tail lie inside the body ellipse drawn
    // next, so only the tip at (1, 16) sticks out.
    QPainterPath tail;
    tail.moveTo(8, 28);
    tail.lineTo(1, 16);
    tail.lineTo(14, 22);
    tail.closeSubpath();
    p.drawPath(tail);
    p.drawEllipse(QRectF(4, 18, 40, 25));                // body
    p.drawEllipse(QRectF(30, 3, 22, 21));                // head
    p.setBrush(QColor(0xFF, 0xC0, 0x10));
    p.drawEllipse(QRectF(13, 23, 20, 12));               // wing
    p.setPen(QPen(QColor(0xB0, 0x50, 0x00), 1.2));
    p.setBrush(QColor(0xFF, 0x8A, 0x1E));
    QPainterPath beak;
    beak.moveTo(50, 11);
    beak.quadTo(59, 12, 58, 16);
    beak.quadTo(54, 19, 49, 17);
    beak.closeSubpath();
    p.drawPath(beak);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x30));
    p.drawEllipse(QPointF(43, 11), 2.6, 2.8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(43.8, 10.2), 0.9, 0.9);
    p.setBrush(QColor(0xFF, 0x9A, 0x9A));
    p.drawEllipse(QPointF(40, 17), 2.4, 1.6);            // cheek
}

void bush(QPainter& p)
{
    // A round green bush with berries, filling its picture to the bottom.
    const QColor dark(0x2E, 0x8B, 0x3A), mid(0x3C, 0xB3, 0x5A), light(0x6A, 0xD0, 0x72);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(6, 60, 108, 140), 26, 26);
    const QPointF blobs[] = {{30, 60}, {60, 38}, {90, 60}, {22, 100}, {98, 100}, {60, 82}, {34, 140}, {86, 140}};
    // Runs parallel to `blobs`; the loop's count of 8 has to match the length of both arrays.
    const qreal radii[] = {28, 32, 28, 22, 22, 30, 24, 24};
    for (int i = 0; i < 8; ++i) {
        // The gradient's centre sits up and to the left of the blob's, so the light seems to come
        // from there. That shift is about 12.8 pixels, so for the radius 32 blob the far rim is
        // 44.8 away, just where the gradient ends at `mid`; on the smaller blobs the colour
        // reaches `mid` a little before the far rim.
        QRadialGradient g(blobs[i] - QPointF(8, 10), radii[i] * 1.4);
        g.setColorAt(0, light);
        g.setColorAt(1, mid);
        p.setBrush(g);
        p.drawEllipse(blobs[i], radii[i], radii[i]);
    }
    p.setBrush(QColor(0xE8, 0x3A, 0x4A));
    for (const QPointF b : {QPointF(40, 52), QPointF(78, 70), QPointF(54, 104), QPointF(92, 96), QPointF(28, 86), QPointF(70, 150)})
        p.drawEllipse(b, 3.5, 3.5);
}

void invader(QPainter& p)
{
    // A friendly round alien with three eyes and wiggly feet.
    p.setPen(QPen(QColor(0x1E, 0x80, 0x3A), 1.5));
    // The gradient is fixed to picture coordinates, not to each shape, so feet and body share one
    // run of colour; the parts of the feet below y 40 keep the last colour.
    QLinearGradient g(0, 4, 0, 40);
    g.setColorAt(0, QColor(0x9A, 0xF0, 0x7A));
    g.setColorAt(1, QColor(0x3C, 0xC0, 0x5A));
    p.setBrush(g);
    // The feet start at x 10, 22, 34 and 46 and so are centred on x 32 like the body. They come
    // before the body, whose ellipse hides their upper ends.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(10 + i * 12, 32, 8, 14), 4, 4);
    p.drawEllipse(QRectF(6, 6, 52, 34));
    p.setPen(QPen(QColor(0x1E, 0x80, 0x3A), 2));
    p.drawLine(QPointF(20, 9), QPointF(14, 2));
    p.drawLine(QPointF(44, 9), QPointF(50, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x6A, 0xC8));
    p.drawEllipse(QPointF(14, 2.5), 2.5, 2.5);
    p.drawEllipse(QPointF(50, 2.5), 2.5, 2.5);
    for (int i = 0; i < 3; ++i) {
        // Eye centres fall at x 20, 32 and 44; the pupils are then set one pixel right and down of
        // them.
        const QPointF c(20 + i * 12, 19);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 5, 5);
        p.setBrush(QColor(0x30, 0x20, 0x60));
        p.drawEllipse(c + QPointF(1, 1), 2.4, 2.4);
    }
    p.setPen(QPen(QColor(0x20, 0x50, 0x20), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 200 and sweeping 140 degrees ends at 340 and passes the bottom at 270, which makes a
    // smile.
    p.drawArc(QRectF(24, 22, 16, 10), 200 * 16, 140 * 16);
}

void plane(QPainter& p)
{
    // A little red propeller plane flying right.
    p.setPen(QPen(QColor(0x90, 0x18, 0x18), 1.5));
    QLinearGradient g(0, 14, 0, 36);
    g.setColorAt(0, QColor(0xFF, 0x7A, 0x6A));
    g.setColorAt(1, QColor(0xD8, 0x2A, 0x2A));
    p.setBrush(g);
    // The fin goes first so that the body covers its root.
    QPainterPath fin;
    fin.moveTo(6, 24);
    fin.lineTo(2, 6);
    fin.lineTo(16, 8);
    fin.lineTo(26, 20);
    fin.closeSubpath();
    p.drawPath(fin);
    QPainterPath body;
    body.moveTo(6, 22);
    body.quadTo(40, 12, 82, 18);
    // A quadratic curve reaches only halfway towards its control point here: the nose ends at x
    // 88, not 94. The propeller hub, spanning x 89 to 95, therefore sits just in front of it.
    body.quadTo(94, 25, 82, 32);
    body.quadTo(40, 36, 6, 28);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xFF, 0xD0, 0x3A));
    p.setPen(QPen(QColor(0xA0, 0x70, 0x00), 1.5));
    p.drawRoundedRect(QRectF(34, 26, 30, 12), 5, 5);
    p.drawRoundedRect(QRectF(38, 9, 22, 8), 4, 4);
    p.setBrush(QColor(0xA8, 0xE4, 0xFF));
    p.setPen(QPen(QColor(0x30, 0x60, 0x90), 1.2));
    p.drawEllipse(QRectF(56, 14, 14, 9));
    p.setBrush(QColor(0xE0, 0xE0, 0xE8));
    p.setPen(QPen(QColor(0x60, 0x60, 0x70), 1));
    p.drawEllipse(QRectF(91, 12, 6, 26));
    p.setBrush(QColor(0x70, 0x70, 0x80));
    p.drawEllipse(QPointF(92, 25), 3, 3);
}

void balloon(QPainter& p, const QColor& colour)
{
    // All the balloon's shades derive from `colour`, so a caller picks a single base colour. The
    // gradient's centre is up and to the left, near the white glint drawn last.
    QRadialGradient g(QPointF(16, 16), 28);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(g);
    QPainterPath b;
    b.moveTo(22, 46);
    // The two curves mirror each other about x 22. Their control points lie outside the 44 pixel
    // canvas at x -4 and 48, but the curves themselves only reach about x 4 and 40, so nothing is
    // cropped.
    b.cubicTo(-4, 34, 0, 2, 22, 2);
    b.cubicTo(44, 2, 48, 34, 22, 46);
    p.drawPath(b);
    QPainterPath knot;
    knot.moveTo(22, 45);
    knot.lineTo(18, 50);
    knot.lineTo(26, 50);
    knot.closeSubpath();
    p.drawPath(knot);
    p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 1.4));
    // The string is an open path, which Qt would close and fill if the balloon's brush were still
    // set.
    p.setBrush(Qt::NoBrush);
    QPainterPath string;
    string.moveTo(22, 50);
    string.cubicTo(16, 54, 28, 58, 22, 63);
    p.drawPath(string);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(QRectF(11, 10, 7, 11));
}

void explosion(QPainter& p)
{
    // A bright star burst.
    QPainterPath star;
    const QPointF c(32, 32);
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        // The 24 points stand 15 degrees apart. Even ones are the twelve tips at radius 31; the
        // odd ones between them alternate between 20 and 15, so the notches are uneven. Radius 31
        // around (32, 32) keeps the star within a 64 pixel square.
        const double r = (i % 2 == 0) ? 31 : (i % 4 == 1 ? 20 : 15);
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    QRadialGradient g(c, 32);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xE0));
    g.setColorAt(0.35, QColor(0xFF, 0xE0, 0x40));
    g.setColorAt(0.75, QColor(0xFF, 0x8A, 0x1E));
    g.setColorAt(1, QColor(0xE8, 0x3A, 0x2A));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(star);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 7, 7);
}

void missile(QPainter& p)
{
    // A small rocket, nose up, with a flame below.
    p.setPen(QPen(QColor(0x60, 0x60, 0x80), 1));
    p.setBrush(QColor(0xE8, 0xE8, 0xF4));
    QPainterPath body;
    // The rocket uses its whole 10 by 30 canvas: the nose touches y 0 and the flame's tip y 30.
    body.moveTo(5, 0);
    body.quadTo(10, 6, 9, 20);
    body.lineTo(1, 20);
    body.quadTo(0, 6, 5, 0);
    p.drawPath(body);
    p.setBrush(QColor(0xE8, 0x3A, 0x4A));
    p.drawRect(QRectF(1, 16, 8, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xB0, 0x20));
    QPainterPath flame;
    flame.moveTo(2, 20);
    flame.lineTo(8, 20);
    flame.lineTo(5, 30);
    flame.closeSubpath();
    p.drawPath(flame);
}

// ---- Backgrounds

QImage startile(unsigned seed, const QColor& deep, bool planet)
{
    QImage img(125, 125, QImage::Format_RGB32);
    img.fill(deep);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A fixed seed gives the same stars on each run, and a different seed gives a different tile.
    // Adding or removing a draw from `rng` changes everything drawn after it.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        // Centres stay within 4 to 121 and radii below 1.7, so no star touches the border and none
        // is cut where tiles meet.
        const QPointF pt(4 + u(rng) * 117, 4 + u(rng) * 117);
        const double r = 0.6 + u(rng) * 1.1;
        const double k = u(rng);
        // `k` gives about 30% yellowish, 30% bluish and 40% white stars.
        p.setBrush(k < 0.3 ? QColor(0xFF, 0xF0, 0xA0) : k < 0.6 ? QColor(0xC8, 0xE0, 0xFF) : QColor(Qt::white));
        p.drawEllipse(pt, r, r);
    }
    // One larger star, drawn as a cross. Its centre lies between 30 and 90, so the 5 pixel arms
    // stay well inside the tile.
    const QPointF t(30 + u(rng) * 60, 30 + u(rng) * 60);
    p.setPen(QPen(QColor(255, 255, 220), 1.2));
    p.drawLine(t - QPointF(5, 0), t + QPointF(5, 0));
    p.drawLine(t - QPointF(0, 5), t + QPointF(0, 5));
    if (planet) {
        // Drawn last, so the planet covers any star behind it. The gradient's centre is 3 pixels
        // up and left of the disc's, which lights that side.
        QRadialGradient g(QPointF(95, 29), 10);
        g.setColorAt(0, QColor(0xFF, 0xC8, 0x9A));
        g.setColorAt(1, QColor(0xB0, 0x5A, 0x3A));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(98, 32), 7, 7);
    }
    return img;
}

QImage sky()
{
    // An evening sky, dark enough for yellow words: deep blue above, violet over the hills.
    QImage img(595, 545, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 545);
    g.setColorAt(0, QColor(0x10, 0x16, 0x48));
    g.setColorAt(0.6, QColor(0x2A, 0x2A, 0x78));
    g.setColorAt(1, QColor(0x4A, 0x2E, 0x7A));
    p.fillRect(img.rect(), g);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // Opacity varies from 110 to 229, so some stars look fainter than others.
        p.setBrush(QColor(255, 255, 230, 110 + int(u(rng) * 120)));
        const double r = 0.6 + u(rng);
        // Stars stop at y 330, well above the hills.
        p.drawEllipse(QPointF(u(rng) * 595, u(rng) * 330), r, r);
    }
    p.setBrush(QColor(0xFF, 0xF4, 0xC8));
    p.drawEllipse(QPointF(500, 70), 30, 30);
    // A second disc bites into the moon and leaves a crescent. Its colour is fixed and only close
    // to the gradient there, which is about (21, 26, 81) at y 62; if the sky's upper colours
    // change, this one has to follow.
    p.setBrush(QColor(0x12, 0x18, 0x4C));
    p.drawEllipse(QPointF(514, 62), 27, 27);
    // Each cloud is a pair of overlapping, nearly transparent ellipses, so it is brightest in the
    // middle where the two add up.
    p.setBrush(QColor(255, 255, 255, 26));
    for (const QPointF c : {QPointF(120, 140), QPointF(165, 130), QPointF(360, 220), QPointF(405, 212)})
        p.drawEllipse(c, 60, 18);
    // Two rows of rolling hills at the foot.
    auto hill = [&p](double y0, const QPointF (&curve)[6], double y1, const QColor& colour) {
        // The outline starts at the lower left corner, follows two joined curves and closes along
        // the foot. `curve[2]` is the joint, and `curve[5]` should end at (595, y1), or a step
        // appears at the right edge. No outline is drawn because the pen is still off from the
        // stars.
        QPainterPath path;
        path.moveTo(0, 545);
        path.lineTo(0, y0);
        path.cubicTo(curve[0], curve[1], curve[2]);
        path.cubicTo(curve[3], curve[4], curve[5]);
        path.lineTo(595, y1);
        path.lineTo(595, 545);
        path.closeSubpath();
        p.setBrush(colour);
        p.drawPath(path);
    };
    // The joint is smooth because the points around it lie on one line: y 470, 440 and 410 at x
    // 220, 320 and 420.
    hill(450, {{120, 400}, {220, 470}, {320, 440}, {420, 410}, {520, 430}, {595, 420}}, 420, QColor(0x1C, 0x4A, 0x3A));
    // The nearer row comes second, as it covers the foot of the farther one.
    hill(490, {{150, 470}, {260, 510}, {400, 480}, {480, 465}, {540, 480}, {595, 470}}, 470, QColor(0x24, 0x5E, 0x44));
    return img;
}

// ---- The window

void heading(QPainter& p, const QRect& r, const QString& text)
{
    p.setFont(style::sans(14, true));
    style::drawOutlinedText(p, r, Qt::AlignCenter, text, style::yellow);
}

QImage background()
{
    using namespace frmgamelayout;
    QImage img = style::windowBackground(900, 600, QStringLiteral("Typing Games"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor panel(0x6E, 0x6E, 0xEC);

    // Left column: the game and its level, the game buttons, the window's own.
    style::drawPanel(p, QRectF(4, 104, 144, 108), panel);
    heading(p, QRect(4, 114, 144, 22), QStringLiteral("Game"));
    // The plate's place comes from the shared layout, whereas the panels and this column's
    // headings use literal positions that have to be moved by hand if the layout changes.
    style::drawValuePlate(p, lbllessonno.adjusted(0, -3, 0, 3));
    style::drawPanel(p, QRectF(4, 276, 144, 166), panel);
    heading(p, QRect(4, 280, 144, 20), QStringLiteral("Play"));
    style::drawPanel(p, QRectF(4, 444, 144, 150), panel);

    // The playfield's frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x70, 90));
    // The frame reaches 4 pixels left, 3 up, 6 right and 7 down, so it is heavier on the lower
    // right. The black fill that follows covers its middle and leaves only the border.
    p.drawRoundedRect(QRectF(pic).adjusted(-4, -3, 6, 7), 8, 8);
    p.fillRect(pic, Qt::black);

    // Right column: level, score, time and speeds.
    style::drawPanel(p, QRectF(752, 44, 144, 396), panel);
    // The order has to match the indexes of `value()`, since the loop pairs each name with the
    // plate of the same number.
    const char* const names[5] = {"Level", "Score", "Time", "Words/min", "Keys/min"};
    for (int i = 0; i < 5; ++i) {
        const QRect v = value(i);
        // The heading ends 5 pixels above the value's rectangle, which leaves 4 pixels to the
        // plate because the plate starts 1 pixel higher.
        heading(p, QRect(752, v.y() - 27, 144, 22), QLatin1String(names[i]));
        style::drawValuePlate(p, v.adjusted(-2, -1, 2, 1));
    }
    // Set again because `heading()` leaves its own font on the painter.
    p.setFont(style::serif(16, true));
    style::drawOutlinedText(p, QRectF(752, 460, 144, 70), Qt::AlignCenter | Qt::TextWordWrap,
                            QStringLiteral("Type a word\nto shoot it!"), style::lightYellow);
    p.end();
    return img;
}

// The icons of the option pictures: progress, help, close, options, start, pause, stop.
void drawIcon(QPainter& p, int i, const QRectF& r)
{
    // These numbers have to keep the order of `names` in `optionpicture()`, which passes its index
    // straight through.
    switch (i) {
    case 0: {
        const QColor colours[] = {style::red, style::orange, style::leaf};
        const qreal heights[] = {0.4, 0.65, 0.92};
        p.setPen(QPen(style::ink, 2));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topLeft());
        // In the 30 pixel icon a bar is about 7.1 wide and the bars start about 10.1 apart.
        const qreal w = r.width() / 4.2;
        for (int k = 0; k < 3; ++k) {
            p.setPen(QPen(colours[k].darker(150), 1.2));
            p.setBrush(colours[k]);
            // The height is one pixel short of the bar's full share, so its foot stays just above
            // the axis.
            p.drawRoundedRect(QRectF(r.left() + 4 + k * (w + 3), r.bottom() - r.height() * heights[k], w,
                                     r.height() * heights[k] - 1), 2, 2);
        }
        break;
    }
    case 1:
        p.setPen(QPen(QColor(0x1E, 0x6F, 0xB8), 2.5));
        p.setBrush(style::sky);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        p.setFont(style::serif(int(r.height() * 0.72), true));
        p.drawText(r.adjusted(0, 1, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 2:
        style::drawExitDoor(p, r, false);
        break;
    case 3: {
        const QPointF c = r.center();
        QPainterPath cog;
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            // Sixteen points alternating between two radii, 14.4 and 10.8 in a 30 pixel icon, make
            // eight pointed teeth.
            const double rr = (k % 2 == 0) ? r.width() * 0.48 : r.width() * 0.36;
            const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
            k == 0 ? cog.moveTo(pt) : cog.lineTo(pt);
        }
        cog.closeSubpath();
        p.setPen(QPen(QColor(0x50, 0x50, 0x70), 1.5));
        p.setBrush(QColor(0xB8, 0xBC, 0xD8));
        p.drawPath(cog);
        p.setBrush(style::orange);
        p.drawEllipse(c, r.width() * 0.16, r.width() * 0.16);
        break;
    }
    case 4: {
        QPainterPath tri;
        tri.moveTo(r.left() + 6, r.top() + 2);
        tri.lineTo(r.right() - 2, r.center().y());
        tri.lineTo(r.left() + 6, r.bottom() - 2);
        tri.closeSubpath();
        p.setPen(QPen(QColor(0x1E, 0x70, 0x30), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(style::leaf);
        p.drawPath(tri);
        break;
    }
    case 5:
        p.setPen(QPen(QColor(0x8A, 0x55, 0x10), 1.5));
        p.setBrush(style::orange);
        // In a 30 pixel icon the bars cover x 5 to 13.4 and 16.6 to 25, mirrored about the middle.
        p.drawRoundedRect(QRectF(r.left() + 5, r.top() + 2, r.width() * 0.28, r.height() - 4), 3, 3);
        p.drawRoundedRect(QRectF(r.right() - 5 - r.width() * 0.28, r.top() + 2, r.width() * 0.28, r.height() - 4), 3, 3);
        break;
    // Stop, number 6, and also whatever other number is passed.
    default:
        p.setPen(QPen(QColor(0x7A, 0x10, 0x10), 1.5));
        p.setBrush(style::red);
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 4, 4);
        break;
    }
}

QImage optionpicture(int i, bool hovered)
{
    // Taken from the window's layout, so each picture has the size of its place there.
    const QSize size = frmgamelayout::picopt(i).size();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const char* const names[7] = {"Progress", "Help", "Close", "Options", "Start", "Pause", "Stop"};
    // The tile is drawn first and its returned rectangle centres the icon. Number 0, the longest
    // of the words, gets 10 instead of 11.
    const QRectF tile = style::drawOptionTile(p, size, hovered, QLatin1String(names[i]), i == 0 ? 10 : 11);
    // Hovering lifts the icon by one pixel.
    const QRectF icon = QRectF(tile.center().x() - 15, tile.center().y() - 15, 30, 30).translated(0, hovered ? -1 : 0);
    drawIcon(p, i, icon);
    p.end();
    return img;
}

// ---- Sounds, 16-bit mono at 44100 Hz

constexpr int rate = 44100;

// Short raised-cosine ramps at both ends, then scaled to `peak` of full scale.
QVector<qint16> topcm(std::vector<double> s, double peak)
{
    const int n = int(s.size());
    // 44100 / 200 gives 220 samples, about 5 ms. The cap at half the length keeps the two ramps
    // from overlapping in a very short sound.
    const int ramp = std::min(rate / 200, n / 2);
    for (int i = 0; i < ramp; ++i) {
        // The weight is 0 at the outermost sample on either side and rises smoothly towards 1, so
        // the sound starts and stops without a click.
        const double w = 0.5 - 0.5 * std::cos(M_PI * i / ramp);
        s[i] *= w;
        s[n - 1 - i] *= w;
    }
    // The small floor avoids dividing by zero when the samples are all silent. The maximum is
    // taken after the ramps, so the loudest sample that remains is the one that reaches `peak`.
    double max = 1e-9;
    for (double v : s)
        max = std::max(max, std::abs(v));
    QVector<qint16> out(n);
    // With `peak` 0.6 the loudest sample becomes about 19660. `peak` must not exceed 1, or the
    // value no longer fits 16 bits.
    for (int i = 0; i < n; ++i)
        out[i] = qint16(std::lround(s[i] / max * peak * 32767.0));
    return out;
}

// Two short nasal "quacks": a buzzy tone sliding down through a nasal resonance.
QVector<qint16> quack()
{
    // Holds one quack from 0 to 0.14 s, a gap until 0.19 s, a second quack until 0.35 s and a last
    // 0.01 s of silence.
    std::vector<double> s(int(0.36 * rate));
    double phase = 0, low = 0, band = 0;
    // Tuning factor of the resonant filter in the loop, about 0.157 for 1100 Hz at this rate.
    const double fc = 2 * std::sin(M_PI * 1100.0 / rate);
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        const bool second = t >= 0.19;
        const double tq = second ? t - 0.19 : t;
        const double len = second ? 0.16 : 0.14;
        double saw = 0, env = 0;
        if (tq <= len) {
            // The pitch falls by 240 Hz over each quack: 620 to 380 Hz, then 560 to 320 Hz.
            const double f = (second ? 560.0 : 620.0) - 240.0 * tq / len;
            // Adding up small phase steps keeps the wave continuous while the pitch slides;
            // wrapping to 0..1 then lets the next line turn the phase into a sawtooth from -1 to
            // 1.
            phase += f / rate;
            phase -= std::floor(phase);
            saw = 2 * phase - 1;
            // The sine starts and ends each quack at zero, and the decay moves its weight towards
            // the front.
            env = std::sin(M_PI * tq / len) * std::exp(-tq * 5);
        }
        // A state-variable filter whose three lines depend on their order: `low` uses the previous
        // `band`, `high` the new `low`, and `band` the new `high`. It also runs through the gap,
        // where `saw` is 0 and the ringing dies away, unheard because `env` is 0.
        low += fc * band;
        // The 0.3 is the damping: a smaller value rings longer and sounds more nasal.
        const double high = saw - low - 0.3 * band;
        band += fc * high;
        // Some of the raw sawtooth is mixed back in to keep the buzz.
        s[i] = env * (1.3 * band + 0.35 * saw);
    }
    return topcm(std::move(s), 0.6);
}

// A soft boom: low-passed noise over a falling thump, fading out.
QVector<qint16> boom()
{
    std::vector<double> s(int(0.6 * rate));
    // The fixed seed repeats the same noise on each run.
    std::mt19937 rng(99);
    std::normal_distribution<double> noise(0.0, 1.0);
    double lp1 = 0, lp2 = 0, phase = 0;
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        // The smoothing factor falls from 0.12 towards 0.02, so the noise starts brighter and
        // grows duller as the boom fades.
        const double a = 0.02 + 0.1 * std::exp(-t * 8);
        // Two smoothing stages in a row remove more of the high hiss than one would.
        lp1 += a * (noise(rng) - lp1);
        lp2 += a * (lp1 - lp2);
        // The thump drops from 125 Hz towards 55 Hz, with its phase accumulated as in `quack()`.
        phase += (55.0 + 70.0 * std::exp(-t * 12)) / rate;
        const double thump = std::sin(2 * M_PI * phase) * std::exp(-t * 9);
        // The common fade has reached about 4% at 0.6 s, and the end ramp in `topcm()` takes the
        // rest to zero.
        s[i] = (3.0 * lp2 + 0.8 * thump) * std::exp(-t * 5.5);
    }
    return topcm(std::move(s), 0.7);
}

} // namespace

// Writes the window's own art as PNG, which is lossless, so the masks and sprites keep their exact
// black and white. The option pictures come to fourteen, a plain and a "-hover" one for each of
// the seven.
ARTGEN_JOB("frmgame")
{
    artgen::savepng(background(), ctx.path(QStringLiteral("art/frmgame-background.png")));
    for (int i = 0; i < 7; ++i)
        for (bool hovered : {false, true})
            artgen::savepng(optionpicture(i, hovered),
                            ctx.path(QStringLiteral("art/frmgame-opt%1%2.png").arg(i).arg(hovered ? QStringLiteral("-hover") : QString())));
    // Reused for both figures; `figurepair()` assigns fresh images, so the sizes may differ from
    // call to call.
    QImage mask, sprite;
    figurepair(QSize(64, 64), explosion, mask, sprite);
    artgen::savepng(mask, ctx.path(QStringLiteral("art/frmgame-blast-mask.png")));
    artgen::savepng(sprite, ctx.path(QStringLiteral("art/frmgame-blast.png")));
    figurepair(QSize(10, 30), missile, mask, sprite);
    artgen::savepng(mask, ctx.path(QStringLiteral("art/frmgame-missile-mask.png")));
    artgen::savepng(sprite, ctx.path(QStringLiteral("art/frmgame-missile.png")));
}

// Writes the games' pictures and sounds. In each pair the name ending in 1 is the mask and the one
// ending in 2 the sprite, and each size matches the coordinates its figure is drawn in.
ARTGEN_JOB("game")
{
    savefigure(ctx, QStringLiteral("game/duk1.bmp"), QStringLiteral("game/duk2.bmp"), QSize(60, 45), duck, true);
    savefigure(ctx, QStringLiteral("game/bush1.jpg"), QStringLiteral("game/bush2.jpg"), QSize(120, 200), bush);
    savefigure(ctx, QStringLiteral("game/alian11.jpg"), QStringLiteral("game/alian12.jpg"), QSize(64, 48), invader);
    QImage mask, sprite;
    // Kept in memory instead of going through `savefigure()`, because the same pair is needed
    // again for the plane flying left.
    figurepair(QSize(100, 50), plane, mask, sprite);
    artgen::savejpg(mask, ctx.path(QStringLiteral("game/flight1.jpg")));
    artgen::savejpg(sprite, ctx.path(QStringLiteral("game/flight2.jpg")));
    // Mask and sprite get the same left-to-right flip, so they still match pixel for pixel.
    artgen::savejpg(mask.mirrored(true, false), ctx.path(QStringLiteral("game/flightl1.jpg")));
    artgen::savejpg(sprite.mirrored(true, false), ctx.path(QStringLiteral("game/flightl2.jpg")));
    savefigure(ctx, QStringLiteral("game/balloon11.jpg"), QStringLiteral("game/balloon12.jpg"), QSize(44, 64),
               [](QPainter& p) { balloon(p, QColor(0xF0, 0x40, 0x50)); });
    savefigure(ctx, QStringLiteral("game/balloon21.jpg"), QStringLiteral("game/balloon22.jpg"), QSize(44, 64),
               [](QPainter& p) { balloon(p, QColor(0x40, 0xB0, 0xF0)); });
    artgen::savejpg(startile(11, QColor(0x06, 0x06, 0x1C), false), ctx.path(QStringLiteral("game/stars1.jpg")));
    artgen::savejpg(startile(23, QColor(0x0A, 0x04, 0x20), true), ctx.path(QStringLiteral("game/stars2.jpg")));
    artgen::savejpg(sky(), ctx.path(QStringLiteral("game/sky.jpg")));
    // The rate written to the file has to be the one the samples were computed with, or pitch and
    // length change.
    artgen::savewav(quack(), rate, ctx.path(QStringLiteral("game/duck.wav")));
    artgen::savewav(boom(), rate, ctx.path(QStringLiteral("game/bomb1.wav")));
}
