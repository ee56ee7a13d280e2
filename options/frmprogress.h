#pragma once
// The progress window: the current user's accuracy, words per minute and missed keys as three charts,
// printed with the user's name; a chart's menu changes the look of that one chart until the window closes.
// Always shown modally. Loading writes the running score lists into the score file and reads the whole
// file back, so the lessons just finished are in the charts.
//
// The chart menu lives with the shared popup menus: the window pops it through `progresshooks::chartmenu`
// and its items call the window's six chart commands by name (graphstyle(int), graphbackcolor(),
// graphinnercolor(), graphlinecolor(), graphborderstyle(int), graphshade()). Before popping it the window
// sets its `mnucShadowChecked` property from the chart's shadow; the menu shows that as the check mark of
// "Shadow", and graphshade reads and toggles it.
#include "options/progresschart.h"
#include "platform/framewindow.h"

#include <functional>

class OptionPicture;

namespace progresshooks {
// Pops the chart menu at the pointer for the window and returns when it has closed.
inline std::function<void(QWidget& window)> chartmenu;
// Enables or disables the Title menu's "-    Minimize ": off while this window pops the Title menu.
inline std::function<void(bool enabled)> enableminimize;
} // namespace progresshooks

// Sets modulehooks::progress: the module windows' F3, option picture and Basic Options menu then show the
// progress window modally over the active window.
void installprogresswindow();

class frmprogress : public FrameWindow {
    Q_OBJECT
    Q_PROPERTY(bool mnucShadowChecked READ mnucShadowChecked WRITE setmnucShadowChecked)
public:
    explicit frmprogress(QWidget* parent = nullptr);

    // 0 help, 1 print, 2 close.
    OptionPicture* picopt[3] = {};
    QLabel* lblusername = nullptr;
    progresschart* mcaccu = nullptr;
    progresschart* mcspeed = nullptr;
    progresschart* mcerror = nullptr;
    QLabel* Label1 = nullptr;   // "No accuracy available", under mcaccu
    QLabel* Label2 = nullptr;   // "No WPM available", under mcspeed
    QLabel* Label3 = nullptr;   // "No errors available", under mcerror

    // Kept from one showing to the next: the chart the chart menu acts on (0 accuracy, 1 speed, any other
    // the missed keys) and the parts of the colour chosen last.
    static inline int currentchart = 0;
    static inline int redpart = 0, greenpart = 0, bluepart = 0;

    bool mnucShadowChecked() const { return shadowchecked_; }
    void setmnucShadowChecked(bool checked) { shadowchecked_ = checked; }

    // The chart the chart menu acts on now.
    progresschart* choosechart() const;
    // The name as printed: the first letter of every word upper case, the others lower case; words are
    // separated by blanks, tabs, line breaks and NUL only ("o'neil" gives "O'neil").
    static QString propercase(const QString& name);
    // Splits a colour &H00bbggrr into redpart, greenpart and bluepart.
    static void splitcolour(unsigned int colour);

public slots:
    void picopt_Click(int Index);
    void graphstyle(int intstyle);
    void graphbackcolor();
    void graphinnercolor();
    void graphlinecolor();
    void graphborderstyle(int intstyle);
    void graphshade();

public:
    // What the window shows on paper: its client area on white with the user's name, without its buttons,
    // scaled to fit `page` (in the device's pixels). The window itself is left as it was.
    void printout(QPainter& painter, const QRectF& page);

protected:
    void popuptitlemenu() override;

private:
    void Form_Load();
    void drawaccuracy();
    void drawspeed();
    void drawerrors();
    void printcharts();
    void chart_Selected(int chart);
    void chart_Menu(int chart);
    // Asks for a colour and gives it to the part of the current chart's look that `target` picks;
    // "Cancel" changes nothing.
    void colourcommand(const std::function<QColor&(chartlook&)>& target);
    progresschart* chartat(int chart) const;

    bool shadowchecked_ = false;
};
