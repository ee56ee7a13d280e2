/*
 * Runs four typing games, chosen by the code "0" to "3", as a state machine driven by three
 * timers, typed words and the start, stop and pause controls, and paints each frame into an
 * off-screen image. Starting a game reads the words, then loads pictures and clears the slots,
 * then puts out the first targets, and that order matters. Ticks move targets, redraw them and
 * test for a lost game; a matching word scores and starts the blast or missile. Slot lists hold
 * the targets, and an alive flag of 0 marks a slot as free. Procedures trap their own run-time
 * errors, so a failure ends one step and its caller goes on.
 */
#include "games/gamelogic.h"

#include "core/shared.h"
#include "modules/lessonresult.h"
#include "modules/typingengine.h"
#include "platform/art.h"
#include "platform/progfolder.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

const QString gamefinished = QStringLiteral("Game is Finished\r\nDo you want to play again?");
const QString gamewon = QStringLiteral("You won the game\r\nDo you want to play again?");
const QString bombsound = QStringLiteral("\\game\\bomb1.wav");
const QString ducksound = QStringLiteral("\\game\\duck.wav");

constexpr int invaders = 9;     // slots 0 .. 8 of the lists 0 .. 9
constexpr int planes = 9;
constexpr int balloons = 20;    // slots 0 .. 19 of the lists 0 .. 20

// Element i of a slot list; a list too short (its game never prepared) is the subscript error.
template <class List>
auto& slot(List& list, int i)
{
    if (i < 0 || i >= int(list.size()))
        vberr::raise(vberr::SubscriptOutOfRange);
    return list[i];
}

// A mask read from a picture file: black where the figure is, white elsewhere, whatever the file's
// compression did to the edges.
QImage threshold(QImage img)
{
    // Grey 127 turns black and 128 turns white. The cast to QRgb needs 32 bits per pixel, which
    // loadpicture provides by converting to RGB32.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qGray(line[x]) < 128 ? 0xFF000000 : 0xFFFFFFFF;
    }
    return img;
}

// A sprite read from a picture file: the figure on pure black (near-black noise taken out).
QImage cleansprite(QImage img)
{
    // Sprites are drawn with OR, so leftover dark noise would tint the background around the
    // figure. A channel sum of 39 is blacked out, while 40 is kept.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) < 40)
                line[x] = 0xFF000000;
    }
    return img;
}

// The engine sits behind a shared pointer so that copies of the returned function continue one
// sequence instead of repeating each other's numbers. Results are at least 0 and below 1.
std::function<double()> clockseeded()
{
    auto engine = std::make_shared<std::mt19937_64>(
        std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace

// ---- The formulas

namespace gamemath {

// Picks an index from 0 to n - 1; r = 0.5 with n = 7 gives floor(3.5) = 3. The clamp keeps r = 1
// on the last entry, and an empty range raises the subscript error.
int wordindex(double r, int n)
{
    if (n < 1)
        vberr::raise(vberr::SubscriptOutOfRange);
    return std::clamp(int(std::floor(r * n)), 0, n - 1);
}

// Gives 1 to 470. Halves round to the even number, so r = 0.5 gives 234.5, then 234, and the
// result is 235.
int duckx(double r)
{
    return int(vb::roundeven(r * 469)) + 1;
}

// The height at which a duck escapes. Longer words let it climb further and so allow more typing
// time: 4 letters give 180, and 10 or more give 0.
int ducktop(int length)
{
    return std::max(0, 300 - 30 * length);
}

int bushy(double r)
{
    return int(vb::roundeven(r * 40 + 300 - 20));
}

// Advances by half a bush width, at least one pixel. The minimum keeps the drawing loop in
// startgame finite even for a width of 0; x = -50 with width 100 gives 0.
int bushstep(int x, int width)
{
    return std::max(x + 1, int(vb::roundeven(x + width / 2.0)));
}

// Gives -1 to 398 for r below 1.
int planey(double r)
{
    return int(std::floor(r * 400)) - 1;
}

int balloonx(double r)
{
    return int(std::floor(r * 511)) + 10;
}

// True for r from 0.5 upwards: 0.5 gives floor(1) + 1 = 2, while 0.49 gives 1.
bool heads(double r)
{
    return int(std::floor(r * 2)) + 1 == 2;
}

// True for about one draw in thirty, when 30 * r, rounded to single precision, lies from 1 up to
// but not including 2; r = 0.05 gives 1.5 and so a turn.
bool balloonturn(double r)
{
    return int(std::floor(float(30 * r))) + 1 == 2;
}

// Looks up both intervals by game and level; game "2" at level 1 gives 50 and 4000. A level other
// than exactly 0, 1 or 2 returns false and leaves both outputs untouched, so the caller must test
// the result.
bool intervals(const QString& game, double level, int& timer1, int& timer2)
{
    struct row { int t1[3]; int t2[3]; };
    static const row slow{{100, 75, 10}, {3000, 2000, 500}};   // Duckling, Invaders
    static const row bombers{{150, 50, 10}, {8000, 4000, 1000}};
    static const row baloones{{100, 75, 50}, {5000, 3000, 1000}};
    const row* r = game == QLatin1String("2") ? &bombers : game == QLatin1String("3") ? &baloones : &slow;
    if (level != 0 && level != 1 && level != 2)
        return false;
    timer1 = r->t1[int(level)];
    timer2 = r->t2[int(level)];
    return true;
}

} // namespace gamemath

// ---- The playfield

playfield::playfield() : image(width, height, QImage::Format_RGB32)
{
    // A QImage created from a size has undefined pixels until it is filled.
    image.fill(Qt::black);
}

// Starts a frame by wiping figures, words and blasts back to the scenery. The assignment shares
// the pixels, and the next drawing detaches the image, so the stored background stays unspoilt.
void playfield::cls()
{
    if (background.isNull())
        image.fill(Qt::black);
    else
        image = background;
}

void playfield::removebackground()
{
    // The background must go first, because cls would otherwise copy it straight back.
    background = QImage();
    cls();
}

// Makes whatever is drawn so far the scenery that cls restores, so startgame calls it before any
// target is drawn.
void playfield::imagetobackground()
{
    background = image;
}

// Copies the picture onto a black image of the playfield's size, unscaled from the top left
// corner. A smaller picture leaves black beside it and a larger one is cut off.
void playfield::setbackground(const QImage& picture)
{
    QImage b(width, height, QImage::Format_RGB32);
    b.fill(Qt::black);
    QPainter p(&b);
    p.drawImage(0, 0, picture);
    p.end();
    background = b;
    image = b;
}

// Draws a figure with transparent surroundings. AND with the mask punches a black hole where the
// figure goes and keeps the rest; OR then fills the hole, the sprite's black surroundings changing
// nothing. In the reverse order the mask would erase the figure.
void playfield::drawpair(const QImage& mask, const QImage& sprite, int x, int y)
{
    QPainter p(&image);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(x, y, mask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(x, y, sprite);
}

// Without a mask the picture mixes with what lies beneath, so it shows true colours only on black.
// startgame removes the background before tiling with it.
void playfield::paint(const QImage& picture, int x, int y)
{
    QPainter p(&image);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(x, y, picture);
}

void playfield::print(int x, int y, const QString& text)
{
    QPainter p(&image);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(fontsize);
    f.setBold(true);
    p.setFont(f);
    // drawText expects the baseline, so the ascent is added to let callers give the top of the
    // text as y.
    const int base = y + QFontMetrics(f, &image).ascent();
    // A soft dark shadow keeps the word readable over a bright figure.
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(x + 1, base + 1, text);
    p.setPen(forecolor);
    p.drawText(x, base, text);
}

// ---- The games

gamelogic::gamelogic(hooks h) : hooks_(std::move(h))
{
    // Only the random source gets a default; the other hooks may stay empty and are tested before
    // each call.
    if (!hooks_.random)
        hooks_.random = clockseeded();
}

// Read afresh on each call, so a changed selection takes effect at the next tick or typed word,
// even before that game's lists are prepared.
QString gamelogic::game()
{
    return shared::current(shared::gamecourse);
}

// Runs one procedure of the games: a run-time error shows the error box and ends the procedure. While the
// box is up the ticks are skipped.
template <class F>
static bool trapped(int& depth, F&& f)
{
    // An error inside a nested call ends only the inner procedure; the outer one continues after
    // it. Values already set before the error stay set.
    try {
        f();
        return true;
    } catch (...) {
        const VbError e = vberr::current();
        ++depth;
        errorbox(e);
        --depth;
        return false;
    }
}

void gamelogic::sound(const QString& file)
{
    if (hooks_.sound)
        hooks_.sound(file);
}

// Callers take -1 as yes. Without a hook the answer is 0, which counts as no. The depth is raised
// around the call because timer ticks can still arrive while a question is open, and it is a
// counter so that boxes can nest.
int gamelogic::ask(const QString& text)
{
    ++modaldepth_;
    const int answer = hooks_.ask ? hooks_.ask(text) : 0;
    --modaldepth_;
    return answer;
}

void gamelogic::clearbox()
{
    if (hooks_.clearbox)
        hooks_.clearbox();
}

void gamelogic::focusbox()
{
    if (hooks_.focusbox)
        hooks_.focusbox();
}

void gamelogic::setmaxlength(int n)
{
    if (hooks_.setmaxlength)
        hooks_.setmaxlength(n);
}

void gamelogic::showscore()
{
    lblaccu = QString::number(score);
}

QImage gamelogic::loadpicture(const QString& file)
{
    return picturefile(apppath(QStringLiteral("\\game\\") + file)).convertToFormat(QImage::Format_RGB32);
}

void gamelogic::loadfigure(QImage& mask, QImage& sprite, const char* maskfile, const char* spritefile)
{
    mask = threshold(loadpicture(QLatin1String(maskfile)));
    sprite = cleansprite(loadpicture(QLatin1String(spritefile)));
}

void gamelogic::loadback(const char* file)
{
    picback1 = loadpicture(QLatin1String(file));
    picback2 = picback1;
}

void gamelogic::textstyle(int size)
{
    pic.fontsize = size;
    pic.forecolor = Qt::yellow;
}

// The last entry of gamewords is the empty one added by getwords and is left out: 5 words make a
// list of 6 and indexes 0 to 4. With no words at all, the subscript error is raised.
int gamelogic::wordindex()
{
    return gamemath::wordindex(rnd(), int(gamewords.size()) - 1);
}

void gamelogic::getwords()
{
    trapped(modaldepth_, [this] {
        if (shared::gamelines.isEmpty())
            vberr::raise(vberr::SubscriptOutOfRange); // the word file was never read
        QStringList words;
        // The last entry of gamelines is not read, so a list of one line yields no words. Repeated
        // spaces give empty parts, which are skipped.
        for (int i = 0; i < shared::gamelines.size() - 1; ++i)
            for (const QString& part : shared::gamelines[i].split(QLatin1Char(' ')))
                if (!part.isEmpty())
                    words << part;
        // With nothing found, the word list of an earlier game stays in use.
        if (words.isEmpty())
            return;
        words << QString();
        gamewords = words;
    });
}

// Resets the score and clock, then builds the scenery and timers of the chosen game. It puts out
// no targets; newwords must follow.
void gamelogic::startgame()
{
    trapped(modaldepth_, [this] {
        lbllesson = shared::current(shared::gamelevel);
        score = 0;
        lblaccu = QStringLiteral("0");
        starttime = lessonclock::now();
        wordshit = 0;
        charshit = 0;
        const QString g = game();
        auto settimers = [this, &g] {
            int t1 = 0, t2 = 0;
            // With an unknown level the timers keep the intervals they had.
            if (gamemath::intervals(g, vb::num(shared::current(shared::gamelevel)), t1, t2)) {
                Timer1.interval = t1;
                Timer2.interval = t2;
            }
        };
        auto stars = [this] {
            // Six columns by six rows, at 0, 125 and so on to 625. picback1 must already hold the
            // star picture.
            for (int x = 0; x < 718; x += 125)
                for (int y = 0; y < 670; y += 125)
                    pic.paint(picback1, x, y);
        };
        if (g == QLatin1String("0")) {
            pic.removebackground();
            // Here picback1 and picback2 are the mask and sprite of a bush, not a backdrop;
            // movetargets uses them again to cover the duck.
            loadfigure(picback1, picback2, "bush1.jpg", "bush2.jpg");
            loadfigure(pic1, pic2, "duk1.bmp", "duk2.bmp");
            for (int x = -50; x < 593; x = gamemath::bushstep(x, picback1.width())) {
                pic.drawpair(picback1, picback2, x, 376);
                pic.drawpair(picback1, picback2, x + 30, gamemath::bushy(rnd()));
            }
            pic.imagetobackground();
            settimers();
            Timer1.enabled = true;
            // The first duck comes from newwords in start, so the timer for the next duck waits
            // until this one is shot or escapes.
            Timer2.enabled = false;
        } else if (g == QLatin1String("1")) {
            pic.removebackground();
            loadback("stars1.jpg");
            loadfigure(pic1, pic2, "alian11.jpg", "alian12.jpg");
            stars();
            pic.imagetobackground();
            setmaxlength(40);
            settimers();
        } else if (g == QLatin1String("2")) {
            // Zeroing marks every slot as free, so planes left from an earlier game disappear and
            // the next one takes slot 0.
            for (auto* list : {&planealive, &planex, &planey, &planeright, &planeflying})
                list->assign(planes + 1, 0);
            planewords = QStringList(planes + 1, QString());
            pic.removebackground();
            loadback("stars2.jpg");
            loadfigure(pic1, pic2, "flight1.jpg", "flight2.jpg");
            loadfigure(pic3, pic4, "flightl1.jpg", "flightl2.jpg");
            stars();
            pic.imagetobackground();
            textstyle(11);
            setmaxlength(40);
            settimers();
            Timer2.enabled = true;
            Timer1.enabled = true;
        } else if (g == QLatin1String("3")) {
            for (auto* list : {&balloonalive, &balloonx, &balloony, &balloondx, &balloonkind})
                list->assign(balloons + 1, 0);
            balloonwords = QStringList(balloons + 1, QString());
            pic.removebackground();
            loadback("sky.jpg");
            loadfigure(pic1, pic2, "balloon11.jpg", "balloon12.jpg");
            loadfigure(pic3, pic4, "balloon21.jpg", "balloon22.jpg");
            pic.setbackground(picback1);
            textstyle(12);
            setmaxlength(40);
            settimers();
            Timer2.enabled = true;
            Timer1.enabled = true;
        }
    });
}

// For games "0" and "1" this sets up a complete new round. For "2" and "3" it adds one target in
// the first free slot, or none if all are taken, so repeated Timer2 ticks fill the sky gradually.
void gamelogic::newwords()
{
    trapped(modaldepth_, [this] {
        const QString g = game();
        if (g == QLatin1String("0")) {
            const QString word = gamewords.at(wordindex());
            gameword = word;
            duckx = gamemath::duckx(rnd());
            // The duck starts at the lower edge of a playfield 545 pixels high and climbs until it
            // passes ducktop.
            ducky = 545;
            ducktop = gamemath::ducktop(int(gameword.size()));
            duckalive = true;
            textstyle(11);
            clearbox();
        } else if (g == QLatin1String("1")) {
            // These lists are sized here and not in startgame, so until this has run they may be
            // empty.
            for (auto* list : {&invalive, &invx, &invy, &invright})
                list->resize(invaders + 1);
            while (invwords.size() < invaders + 1)
                invwords << QString();
            for (int i = 0; i < invaders; ++i) {
                invalive[i] = 1;
                invright[i] = 1;
                invwords[i] = gamewords.at(wordindex());
                // Five invaders stand at x 100 to 500 in the top row and four at 150 to 450 in the
                // row below, filling the gaps; slot 5 gives 100 * 1 + 50 = 150.
                invx[i] = i < 5 ? 100 * (i + 1) : 100 * (i - 4) + 50;
                invy[i] = i < 5 ? 0 : 70;
            }
            textstyle(11);
            invhits = 0;
            // Started here rather than in startgame, because a won round stops the timer and calls
            // only newwords.
            Timer1.enabled = true;
            clearbox();
        } else if (g == QLatin1String("2")) {
            for (int i = 0; i < planes; ++i) {
                if (slot(planealive, i) != 0)
                    continue;
                planewords[i] = gamewords.at(wordindex());
                planey[i] = gamemath::planey(rnd());
                const bool left = gamemath::heads(rnd());
                planeright[i] = left ? 0 : 1;
                // A plane flying left enters at 593 and one flying right at -100. These are also
                // the escape limits, which must be passed and not just reached, so a new plane
                // does not count as escaped.
                planex[i] = left ? 593 : -100;
                planeflying[i] = 1;
                planealive[i] = 1;
                break;
            }
        } else if (g == QLatin1String("3")) {
            for (int i = 0; i < balloons; ++i) {
                if (slot(balloonalive, i) != 0)
                    continue;
                balloonwords[i] = gamewords.at(wordindex());
                balloonx[i] = gamemath::balloonx(rnd());
                balloony[i] = 0;
                balloonkind[i] = gamemath::heads(rnd()) ? 0 : 1;
                balloondx[i] = gamemath::heads(rnd()) ? 1 : -1;
                balloonalive[i] = 1;
                break;
            }
        }
        focusbox();
    });
}

void gamelogic::drawplane(int i)
{
    if (planeright[i])
        pic.drawpair(pic1, pic2, planex[i], planey[i]);
    else
        pic.drawpair(pic3, pic4, planex[i], planey[i]);
    pic.print(planex[i], planey[i], planewords[i]);
}

// Redraws the planes without moving them, for the missile's frames between two movement ticks.
void gamelogic::drawplanes()
{
    for (int i = 0; i < planes; ++i)
        if (slot(planealive, i) == 1)
            drawplane(i);
}

// Draws one frame: clears, tests for a lost game, moves and redraws. Only game "0" uses x and y;
// the others take positions from their slots.
void gamelogic::movetargets(int x, int y)
{
    trapped(modaldepth_, [&] {
        const QString g = game();
        if (g == QLatin1String("0")) {
            if (ducky > ducktop) {
                pic.cls();
                if (checkgameover(0))
                    return;
                pic.drawpair(pic1, pic2, x, y);
                // Drawn after the duck so that it rises from behind the bush, and before the word
                // so that the word stays readable.
                pic.drawpair(picback1, picback2, x - 20, 350);
                pic.print(x, y, gameword);
            } else {
                // The duck got away: the last frame stays until the next duck.
                Timer1.enabled = false;
                // A late word no longer matches. The lost points are tested only when the next
                // duck starts to move.
                duckalive = false;
                score -= 10;
                showscore();
                sound(ducksound);
                Timer2.enabled = true;
            }
        } else if (g == QLatin1String("1")) {
            pic.cls();
            for (int i = 0; i < invaders; ++i) {
                if (slot(invalive, i) != 1)
                    continue;
                if (checkgameover(i))
                    return; // a new game may have rebuilt the lists
                // At either side an invader drops 140 and turns. The step of 3 that follows brings
                // it back inside the limits, so it drops only once per side: 514 becomes 511.
                // Starting from y = 0, the fourth drop reaches 560, past the losing line of 545.
                if (invx[i] >= 513) {
                    invy[i] += 140;
                    invright[i] = 0;
                } else if (invx[i] < 1) {
                    invy[i] += 140;
                    invright[i] = 1;
                }
                invx[i] += invright[i] ? 3 : -3;
                pic.drawpair(pic1, pic2, invx[i], invy[i]);
                pic.print(invx[i], invy[i], invwords[i]);
            }
        } else if (g == QLatin1String("2")) {
            pic.cls();
            for (int i = 0; i < planes; ++i) {
                if (slot(planealive, i) != 1)
                    continue;
                if (checkgameover(i))
                    return;
                // A plane that has been hit stays alive but stops moving, so it keeps its slot and
                // waits in place for the missile.
                if (planeflying[i]) {
                    bool escaped = false;
                    if (!planeright[i]) {
                        if (planex[i] < -100)
                            escaped = true;
                        else
                            planex[i] -= 3;
                    } else {
                        if (planex[i] > 593)
                            escaped = true;
                        else
                            planex[i] += 3;
                    }
                    if (escaped) {
                        // Frees the slot for a later launch; the plane is still drawn this once,
                        // beyond the edge.
                        planealive[i] = 0;
                        score -= 10;
                        showscore();
                    }
                }
                drawplane(i);
            }
        } else if (g == QLatin1String("3")) {
            pic.cls();
            for (int i = 0; i < balloons; ++i) {
                if (slot(balloonalive, i) != 1)
                    continue;
                if (checkgameover(i))
                    return;
                // A random turn takes precedence over the edge test. Past an edge the balloon
                // turns and jumps 6 pixels to get back inside: x = 2 while moving left becomes 8.
                if (gamemath::balloonturn(rnd())) {
                    balloondx[i] = -balloondx[i];
                    balloonx[i] += balloondx[i];
                } else if (balloonx[i] < 3 || balloonx[i] > 540) {
                    balloondx[i] = -balloondx[i];
                    balloonx[i] += 6 * balloondx[i];
                } else {
                    balloonx[i] += balloondx[i];
                }
                balloony[i] += 3;
                if (balloonkind[i])
                    pic.drawpair(pic1, pic2, balloonx[i], balloony[i]);
                else
                    pic.drawpair(pic3, pic4, balloonx[i], balloony[i]);
                pic.print(balloonx[i], balloony[i], balloonwords[i]);
                // At 3 pixels a tick from 0, a balloon is missed on its 134th move, at 402. It
                // costs 10 points and frees the slot.
                if (balloony[i] > 400) {
                    score -= 10;
                    showscore();
                    balloonalive[i] = 0;
                }
            }
        }
    });
}

// True means the round has ended, even if the player chose to play again and start has already
// rebuilt everything, so the caller must leave its loop at once. The index matters only for game
// "1", where one invader reaching the bottom loses.
bool gamelogic::checkgameover(int index)
{
    bool lost = false;
    trapped(modaldepth_, [&] {
        const QString g = game();
        if (g == QLatin1String("0") || g == QLatin1String("2") || g == QLatin1String("3"))
            lost = score < -99;
        else if (g == QLatin1String("1"))
            lost = slot(invy, index) >= 545;
        if (!lost)
            return;
        // Stopping comes before the question, so the timers are off and no word can score while it
        // is open, and answering no leaves the game stopped.
        stop();
        if (ask(gamefinished) == -1)
            start();
    });
    return lost;
}

// Compares the typed text exactly, including case and spaces. If several targets carry the same
// word, only the one in the lowest slot is hit.
bool gamelogic::checkword(const QString& typed)
{
    if (stopped_ || paused_)
        return false; // nothing to shoot at until the game goes on
    bool hit = false;
    trapped(modaldepth_, [&] {
        const QString g = game();
        if (g == QLatin1String("0")) {
            if (duckalive && vb::trim(typed).size() >= vb::trim(gameword).size() && typed == gameword) {
                duckalive = false;
                hit = true;
                hittarget(duckx, ducky);
            }
        } else if (g == QLatin1String("1")) {
            // The extra size test makes typing before the lists exist a plain miss instead of the
            // error that slot would raise.
            for (int i = 0; i < invaders && i < int(invalive.size()); ++i) {
                if (invalive[i] != 1 || invwords[i] != typed)
                    continue;
                // Must be set before hittarget, which adds the length of gameword to the
                // characters hit.
                gameword = invwords[i];
                invalive[i] = 0;
                ++invhits;
                hit = true;
                hittarget(invx[i], invy[i]);
                // The ninth hit clears the round. Yes brings new invaders through newwords alone,
                // so score, counters and clock carry on; no leaves the playfield cleared and the
                // timer off.
                if (invhits > 8) {
                    Timer1.enabled = false;
                    const int answer = ask(gamewon);
                    pic.cls();
                    if (answer == -1)
                        newwords();
                }
                break;
            }
        } else if (g == QLatin1String("2")) {
            for (int i = 0; i < planes && i < int(planealive.size()); ++i) {
                if (planealive[i] != 1 || !planeflying[i] || planewords[i] != typed)
                    continue;
                // One missile: a plane hit earlier whose missile is still on its way goes down at once.
                if (Timer3.enabled) {
                    sound(bombsound);
                    blast(missilex, missiletop);
                    // Must happen before hitindex moves to the new plane. The earlier plane would
                    // otherwise stay alive but not flying, so it would hang in the air, keep its
                    // slot and match no word.
                    planealive[hitindex] = 0;
                }
                gameword = planewords[i];
                planeflying[i] = 0;
                hitindex = i;
                hit = true;
                hittarget(planex[i], planey[i]);
                break;
            }
        } else if (g == QLatin1String("3")) {
            for (int i = 0; i < balloons && i < int(balloonalive.size()); ++i) {
                if (balloonalive[i] != 1 || balloonwords[i] != typed)
                    continue;
                gameword = balloonwords[i];
                balloonalive[i] = 0;
                hit = true;
                hittarget(balloonx[i], balloony[i]);
                break;
            }
        }
    });
    return hit;
}

// Draws on the current image and not on the background, so the next cls removes the blast.
void gamelogic::blast(int x, int y)
{
    pic.drawpair(picblast1, picblast2, x, y);
}

void gamelogic::hittarget(int x, int y)
{
    trapped(modaldepth_, [&] {
        // Points and speed are credited when the word is typed, in game "2" already before the
        // missile arrives.
        score += 100;
        showscore();
        ++wordshit;
        charshit += int(gameword.size());
        showspeed();
        const QString g = game();
        if (g == QLatin1String("0")) {
            Timer1.enabled = false;
            pic.cls();
            sound(bombsound);
            blast(x, y);
            // Movement stops and the blast stays visible until Timer2 brings the next duck.
            Timer2.enabled = true;
        } else if (g == QLatin1String("1") || g == QLatin1String("3")) {
            sound(bombsound);
            blast(x, y);
        } else if (g == QLatin1String("2")) {
            // The missile rises from the bottom to 25 pixels below the plane's top. For a plane at
            // (200, 100) it climbs at x = 215 from 545 to 125.
            missilex = x + 15;
            missiley = 545;
            missiletop = y + 25;
            Timer3.enabled = true;
        }
        clearbox();
    });
}

void gamelogic::showspeed()
{
    trapped(modaldepth_, [this] {
        endtime = lessonclock::now();
        const qint64 seconds = starttime.secsTo(endtime);
        lbltime = lessonresult::elapsedtext(seconds);
        double minutes = lessonresult::minutes(seconds);
        // Avoids dividing by zero; the rates then equal the plain counts.
        if (minutes == 0)
            minutes = 1;
        lblkeypm = vb::format00(charshit / minutes);
        lblwpm = vb::format00(wordshit / minutes);
    });
}

// ---- The window's controls

void gamelogic::start()
{
    // The flags are cleared first because checkword rejects input while either is set. Words must
    // be read before newwords draws from them, and startgame must empty the slots before newwords
    // fills one.
    stopped_ = false;
    paused_ = false;
    Timer3.enabled = false; // a missile of the game before lands nowhere
    getwords();
    startgame();
    newwords();
}

void gamelogic::stop()
{
    Timer1.enabled = false;
    Timer2.enabled = false;
    Timer3.enabled = false;
    stopped_ = true;
    // Drops a held pause, so that a later pause call cannot switch the stopped game's timers back
    // on.
    paused_ = false;
    duckalive = false;
    pic.removebackground();
}

// Works as a toggle. It remembers which timers were running, so only those resume: a duck in
// flight holds true, false, false, and Timer2 stays off afterwards.
void gamelogic::pause()
{
    gametimer* timers[3] = {&Timer1, &Timer2, &Timer3};
    if (paused_) {
        for (int i = 0; i < 3; ++i)
            timers[i]->enabled = held_[i];
        paused_ = false;
        return;
    }
    // Otherwise a stopped game could be marked as paused with no timers to resume.
    if (!Timer1.enabled && !Timer2.enabled && !Timer3.enabled)
        return; // nothing runs: nothing to hold
    for (int i = 0; i < 3; ++i) {
        held_[i] = timers[i]->enabled;
        timers[i]->enabled = false;
    }
    paused_ = true;
}

// ---- The ticks

void gamelogic::Timer1_Timer()
{
    if (asking())
        return;
    trapped(modaldepth_, [this] {
        // Only the duck moves here, 5 pixels up per tick; the other games move their targets
        // inside movetargets.
        if (game() == QLatin1String("0"))
            ducky -= 5;
        movetargets(duckx, ducky);
    });
}

void gamelogic::Timer2_Timer()
{
    if (asking())
        return;
    trapped(modaldepth_, [this] {
        const QString g = game();
        if (g == QLatin1String("0")) {
            // Wipes the blast or the escaped duck's last frame. Timer2 fires once per duck here
            // and hands over to Timer1.
            pic.cls();
            newwords();
            Timer1.enabled = true;
            Timer2.enabled = false;
        } else if (g == QLatin1String("1")) {
            Timer2.enabled = false;
        } else if (g == QLatin1String("2") || g == QLatin1String("3")) {
            newwords();
        }
    });
}

void gamelogic::landmissile()
{
    sound(bombsound);
    // Uses missiletop rather than missiley, since steps of 20 can carry the missile past its goal.
    blast(missilex, missiletop);
    // Only now is the plane's slot free for a new launch.
    slot(planealive, hitindex) = 0;
    Timer1.enabled = true;
    Timer2.enabled = true;
    Timer3.enabled = false;
}

void gamelogic::Timer3_Timer()
{
    if (asking())
        return;
    guard::ignore([this] {
        // Each missile step redraws the whole frame, since wiping the missile's old position also
        // wipes the planes.
        pic.cls();
        drawplanes();
        // With a goal of 125 the missile is drawn 21 times, from 545 to 145, and the next tick
        // lands it.
        if (missiley > missiletop) {
            pic.drawpair(picrock1, picrock2, missilex, missiley);
            missiley -= 20;
        } else {
            landmissile();
        }
    });
}
