#pragma once
// The typing engine of the module windows: a lesson in the lesson box `rtlesson`, the keys typed into the
// typing box `rttype` judged against it, coloured, refused or let through, the typed-part bar, the finish
// test and the next character. The windows wire it to their boxes' key events and add what is theirs
// (sounds, keyboard pictures, the lesson result and what follows a finished lesson).
#include <QDateTime>
#include <QString>
#include <functional>

class RoundedBar;
class richtextbox;

// The lessons' clock: the current time in whole seconds. Tests set their own.
namespace lessonclock {
QDateTime now();
void setnow(std::function<QDateTime()> clock); // an empty function restores the system clock
} // namespace lessonclock

// Width in twips of a progress bar that is full (1900 twips) at `part` == `whole`.
int barwidth(double part, double whole);
// Sets a bar to a width in twips (kept in the bar's "twips" property too).
void setbar(RoundedBar* bar, int widthtwips);

class typingengine {
public:
    typingengine(richtextbox* lesson, richtextbox* typing, RoundedBar* typedbar);

    QString lessontext;   // the lesson being typed; every key is judged against it
    QDateTime starttime;  // the time of loading, then of the first judged key
    bool started = false; // a key has been judged since the lesson was shown
    bool recorded = false; // the finished lesson has been judged and recorded; set once per lesson

    // Shows `text` as the lesson: lesson box and `lessontext`, typing box emptied (its maximum length the
    // lesson's plus 1), the clock set to now, the typed bar empty, the lesson not started or recorded.
    void showlesson(const QString& text);
    // Puts a new lesson text in place of the current one without touching the rest of the display, and
    // starts the clock and the typed bar again (own text, text file).
    void replacelesson(const QString& text);

    enum class Verdict { Ignored, Right, Wrong };
    // Judges the character of one key press and sets the typing box's colour and underline for it.
    Verdict judge(int keyascii);
    // Refuses the wrong key just judged: the box takes no more characters until the key is released
    // (an empty box still takes it, since a maximum length of 0 is no limit).
    void refuse();
    // The typed bar at a key press: 1900 / (L - 1) x T twips, T the typed length before the key.
    void typedbarpress();
    // At a key release: the box holds no more characters than the lesson.
    void resetmaxlength();
    // The typed text, blanks at both ends ignored, is at least as long as the lesson.
    bool finished() const;
    // Once per lesson: true the first time it is asked for a finished lesson (a finished lesson is
    // judged and recorded once).
    bool takefinish();
    // The lesson character at the typing box's caret (empty past the end).
    QString nextchar() const;
    // Selects the next character in the lesson box.
    void highlightnext();
    // Seconds from the start of the lesson clock to `end`.
    qint64 elapsedseconds(const QDateTime& end) const;

    richtextbox* rtlesson;
    richtextbox* rttype;
    RoundedBar* lblkywt;
};
