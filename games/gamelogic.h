#pragma once
// The four typing games as a plain state machine: the targets, the playfield image, the score and the three
// game timers (only their switches and intervals; the window's real timers follow them). Everything is driven
// by explicit calls (start, stop, pause, the three ticks, a typed text), so the games run the same under a
// real clock and in tests.
//
// Games by `gamecourse`: "0" Duckling, "1" Invaders, "2" Bombers, "3" Baloones.
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The playfield: a background picture and the image drawn over it. Clearing brings the background back
// (black when there is none).
class playfield {
public:
    static constexpr int width = 595;
    static constexpr int height = 545;

    playfield();
    QImage image;        // what is shown
    QImage background;   // null: black

    void cls();
    void removebackground();            // black field, no background
    void imagetobackground();           // the drawn image becomes the background
    void setbackground(const QImage& picture);   // the picture at the top-left corner, the rest black
    // A figure: its mask (black figure on white) ANDed, then its sprite (figure on black) ORed, both whole.
    void drawpair(const QImage& mask, const QImage& sprite, int x, int y);
    // A picture ORed whole onto the image (the star tiles: a plain copy on black).
    void paint(const QImage& picture, int x, int y);
    // A word with its top at y, in the current size and colour.
    void print(int x, int y, const QString& text);

    int fontsize = 11;
    QColor forecolor = Qt::yellow;
};

// On or off and the interval in milliseconds; switching on a timer that runs does not restart it.
struct gametimer {
    bool enabled = false;
    int interval = 0;
};

class gamelogic {
public:
    // What the games need of the window around them.
    struct hooks {
        std::function<double()> random;                    // uniform in [0, 1); default: seeded from the clock
        std::function<void(const QString& file)> sound;    // a game sound ("\game\bomb1.wav"), under the key-sound flag
        std::function<int(const QString& text)> ask;       // the "play again?" box; -1 "OK", 0 "Cancel"
        std::function<void()> clearbox;                    // the typing box emptied (black, no underline)
        std::function<void()> focusbox;                    // the focus to the typing box
        std::function<void(int)> setmaxlength;             // the typing box's length limit (0: none)
    };

    explicit gamelogic(hooks h = {});

    // ---- Pictures: the game's figures and background pieces, and the window's own explosion and missile.
    QImage pic1, pic2, pic3, pic4, picback1, picback2;
    QImage picblast1, picblast2, picrock1, picrock2;
    playfield pic;

    // ---- Timers: 1 moves the targets, 2 spawns them (Duckling: the pause between ducks), 3 flies the missile.
    gametimer Timer1{false, 50}, Timer2{false, 2000}, Timer3{false, 5};

    // ---- Game state.
    QStringList gamewords;   // words 0 .. n-1 and an empty spare at n
    QString gameword;
    int duckx = 0, ducky = 0, ducktop = 0;
    bool duckalive = false;  // the duck on screen can still be hit
    std::vector<int> invalive, invx, invy, invright;
    QStringList invwords;
    int invhits = 0;
    std::vector<int> planealive, planex, planey, planeright, planeflying;
    QStringList planewords;
    std::vector<int> balloonalive, balloonx, balloony, balloonkind, balloondx;
    QStringList balloonwords;
    int missilex = 0, missiley = 0, missiletop = 0, hitindex = 0;
    long score = 0;
    int wordshit = 0, charshit = 0;
    QDateTime starttime, endtime;

    // ---- The values of the level, score, time and speed labels.
    QString lbllesson, lblaccu, lbltime, lblwpm, lblkeypm;

    // ---- The game procedures.
    void getwords();
    void startgame();
    void newwords();
    void movetargets(int x, int y);
    bool checkgameover(int index);
    bool checkword(const QString& typed);
    void hittarget(int x, int y);
    void showspeed();

    // ---- What the window's controls do.
    void start();   // getwords, startgame, newwords
    void stop();    // every timer off, a black field
    // Pause holds exactly the timers that run; the next press lets exactly those go on. A press with
    // nothing running and nothing held does nothing.
    void pause();
    bool paused() const { return paused_; }
    // No game has been started since the window opened or since the last stop.
    bool stopped() const { return stopped_; }

    // ---- The timer ticks. While a box opened by the games is up, ticks are skipped.
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    bool asking() const { return modaldepth_ > 0; }

    // The current user's game ("0" .. "3") and level.
    static QString game();

private:
    void blast(int x, int y);
    void drawplanes();
    int wordindex();
    double rnd() { return hooks_.random(); }
    void sound(const QString& file);
    int ask(const QString& text);
    void clearbox();
    void focusbox();
    void setmaxlength(int n);
    void landmissile();
    void showscore();
    // A picture of the game folder ("bush1.jpg"); a figure's mask and sprite; the background pieces.
    QImage loadpicture(const QString& file);
    void loadfigure(QImage& mask, QImage& sprite, const char* maskfile, const char* spritefile);
    void loadback(const char* file);
    // The playfield's words: `size` points, yellow.
    void textstyle(int size);
    void drawplane(int i);

    hooks hooks_;
    int modaldepth_ = 0;
    bool paused_ = false;
    bool stopped_ = true;
    bool held_[3] = {false, false, false};
};

// The formulas of the games, each in one place.
namespace gamemath {
// Index of a word for a random number among n words: 0 .. n-1, never the spare at n.
int wordindex(double r, int n);
// The duck's x for a random number: 1 .. 470.
int duckx(double r);
// The duck's escape line for a word of `length` characters.
int ducktop(int length);
// The height of the back bush of a pair for a random number: 280 .. 320.
int bushy(double r);
// The next bush column: x plus half the bush width, rounded, at least one pixel on.
int bushstep(int x, int width);
// A plane's y: -1 .. 398.
int planey(double r);
// A balloon's x: 10 .. 520.
int balloonx(double r);
// A coin toss: true when r is at least one half.
bool heads(double r);
// The balloon's random turn: one draw in thirty.
bool balloonturn(double r);
// Intervals of Timer1 and Timer2 for a game ("0" .. "3") and level; false for a level outside 0 .. 2.
bool intervals(const QString& game, double level, int& timer1, int& timer2);
} // namespace gamemath
