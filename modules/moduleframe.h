#pragma once
// What every typing module window shares around its typing work: loading and unloading (saving the user
// store and the running score lists, then the main window again), the key preview (F1 help, F2 options,
// F3 progress, F11 close, Page Up and Page Down), the option pictures, the navigation buttons and the drill
// list with their looks and sounds, and the key-sound wrapper. The drawn title strip, the title buttons,
// dragging, `activeform` and the focus sound come from the program's window frame.
#include "platform/framewindow.h"

#include <array>
#include <functional>
#include <vector>

class GraphButton;
class OptionPicture;
class QColor;
class QComboBox;
class QLabel;
class RoundedBar;
class QRect;
class richtextbox;
class typingengine;

class moduleframe;

// What the module windows open but do not own plugs in here; until a function is set nothing opens.
namespace modulehooks {
// The options and progress windows, shown modally (F2, F3, the option pictures, the Basic Options menu).
inline std::function<void()> options;
inline std::function<void()> progress;
// The shared popup menus: "Basic Options" on a right click on the window, "Insert" on a right click on
// the lesson box; both act on the window by name.
inline std::function<void(moduleframe& window)> basicoptionsmenu;
inline std::function<void(moduleframe& window)> insertmenu;
// The open-file dialog of `openfiles`: the chosen file, or an empty text for "Cancel". Empty function:
// the system's dialog (moduleframe::choosetextfile).
inline std::function<QString(QWidget* parent, const QString& filter)> choosefile;
} // namespace modulehooks

class moduleframe : public FrameWindow {
    Q_OBJECT
public:
    // `name` is the window's name ("frmtype"): its pictures are "<name>-background" and the option
    // pictures "<name>-opt<i>" and "<name>-opt<i>-hover", or the shared "module-opt<i>" ones.
    moduleframe(const QString& name, int optioncount, QWidget* parent = nullptr);
    ~moduleframe() override;

    // Frame controls the module windows share.
    std::vector<OptionPicture*> picopt;
    std::array<GraphButton*, 2> cmbnav{};
    QComboBox* comname = nullptr;
    richtextbox* rtlesson = nullptr;
    richtextbox* rttype = nullptr;
    // The lesson column of the drill windows (practice, tests, numeric keypad, kids), made by buildlessoncolumn.
    QLabel* lbllessonno = nullptr;
    RoundedBar* lbllswt = nullptr;
    RoundedBar* lblkywt = nullptr;

    // The shared menus call picopt_Click, cmbnav_Click, inputs and openfiles by name, and find the lesson
    // box by its object name "rtlesson".
    // 0 help, 1 options (then the window's layout again), 2 progress, 3 close; the tests window adds 4 and 5.
    Q_INVOKABLE virtual void picopt_Click(int Index);
    // 0 previous lesson, 1 next lesson.
    Q_INVOKABLE virtual void cmbnav_Click(int Index) = 0;

    // The given sound (a path below the program folder, "\sound\type.wav") when the user's key sound is on;
    // errors in the error box.
    void playkeysound(const QString& file);

    // The key-press step of a typing box: `engine` judges the key; a wrong one sounds "wrong.wav" and is
    // refused unless the user moves on after errors, a right one sounds "type.wav"; then, when
    // `typedbar`, the typed bar follows the key. An ignored key does nothing.
    void typingkeypress(typingengine& engine, int keyascii, bool typedbar = true);
    // The user's minimums after a lesson: false, with its message, when `accuracy` is below the minimum
    // accuracy or (that one met) `wpm` below the minimum speed.
    bool meetsminimums(int accuracy, double wpm);
    // True when the current user's setting `field` (a display option) is on ("1").
    static bool flagon(QStringList& field);
    // Empties the running score lists (accuracy, speed, missed keys) for a new run of lessons.
    static void emptyscorelists();
    // The rates of the lesson in the lesson box, typed in `seconds`: the time taken, then the keys and the
    // words a minute, into the labels. A lesson typed within the second counts as a minute when
    // `withinsecondisminute`; otherwise it raises "Division by zero" with the time already shown.
    void showrates(qint64 seconds, QLabel* time, QLabel* keypm, QLabel* wpm, bool withinsecondisminute);
    // The navigation buttons' step, inside the error box: the lesson number kept in the user's `field`
    // goes back one (Index 0, not below 0) or on one (Index 1, not past `last()`), that lesson is loaded
    // with `loadlesson`, and the typing box takes the focus.
    void steplesson(int Index, QStringList& field, const std::function<int()>& last,
                    const std::function<void(int)>& loadlesson);

    // Own text and text-file lessons: the user's text six times, or a text file's lines run together,
    // in place of the lesson being typed (the drill position stays).
    Q_INVOKABLE void inputs();
    Q_INVOKABLE void openfiles();
    // The system's open-file dialog over the window (shown by modal::exec): the chosen file, or an empty
    // text for "Cancel".
    QString choosetextfile(const QString& filter);

    // The window's own key handling, ahead of the focused control. True when the key is done there: it
    // opened a window (help, options, progress, own text, text file) or closed this one, and no control of
    // the window sees it after that window has closed. Any other key (Page Up and Page Down too) goes on to
    // the focused control.
    virtual bool Form_KeyDown(int KeyCode, int Shift);

    // True once the unload sequence has run.
    bool unloaded() const { return unloaded_; }
    // While a module window is open, writes the learner's work to disk now as closing it does (the user
    // store, then the running score lists), leaving the score file's length as it is.
    static void saveopenwork();

protected:
    // The window's own load steps, run by load() inside the error box.
    virtual void Form_Load() = 0;
    // The window's display options (fonts, keyboard, previews, highlight).
    virtual void loadlayout() = 0;
    // Frame steps of the load, then Form_Load; the window's constructor calls it once its controls exist.
    void load();
    // Puts an own text in place of the lesson being typed.
    virtual void replacelesson(const QString& text) = 0;
    // The files `openfiles` offers.
    virtual QString textfilefilter() const { return QStringLiteral("TextFile (*.bxt)"); }
    // The typing box takes the focus back after the options and progress windows.
    virtual bool focusafteroptions() const { return true; }

    // Control set-up the module windows share.
    // The drill list at `r` holding `items`, none chosen, yellow on the window's blue, with its tip.
    void setupcomname(const QRect& r, const QStringList& items, const QString& tip);
    // A result value: bold 16-pixel text, centred, in the window's colour.
    QLabel* valuelabel(const QRect& r);
    // A progress bar at `r`, empty (no width) until the typing fills it.
    RoundedBar* progressbar(const QRect& r, const QColor& colour);
    // The lesson box over the typing box in Courier New 18 point with the framed look `look`;
    // the lesson box is read-only and takes the focus only on a click.
    // The option pictures at `place(i)`, each with its tip (help, options, progress, main window, and the
    // tests window's own text and text file).
    void placeoptions(const std::function<QRect(int)>& place);
    // The navigation buttons at `previous` and `next`, with their tips.
    void placenav(const QRect& previous, const QRect& next, const QString& previoustip, const QString& nexttip);
    // The left column of the drill windows: the drill list ("Select Drill"), the lesson and key bars, and the
    // lesson number between the navigation buttons.
    struct LessonColumn {
        QRect comname, lbllswt, lblkywt, cmbnav0, lbllessonno, cmbnav1;
    };
    void buildlessoncolumn(const LessonColumn& at, const QStringList& items, const QString& previoustip,
                           const QString& nexttip);
    static const QString typingboxlook;
    void setuptypingboxes(const QRect& lesson, const QRect& type, const QString& look = typingboxlook);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void unload();
    bool unloaded_ = false;
    bool closing_ = false;
};
