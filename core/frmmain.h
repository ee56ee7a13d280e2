#pragma once
// The main window: the user box, the six module tiles, the option pictures (help, About, exit, settings),
// the user check and the stage gate before a module window opens.
#include "platform/combobox.h"
#include "platform/framewindow.h"
#include "platform/optionpicture.h"

#include <QPixmap>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

class frmmain : public FrameWindow {
    Q_OBJECT
public:
    explicit frmmain(QWidget* parent = nullptr);
    ~frmmain() override;

    // ---- controls
    ComboBox* comname = nullptr;           // the user box
    QLabel* pictype[6] = {};               // the module tiles
    QLabel* lbltype[6] = {};               // their captions
    QPixmap imgtype[6], imgtype1[6];       // highlighted and normal tile pictures
    OptionPicture* picopt[4] = {};         // 0 help, 1 About, 2 exit, 3 settings
    QLabel* lblopt[4] = {};                // the word under each option picture, moving with it
    QPushButton* cmb1 = nullptr;           // focus sink below the visible area
    int hovertile = -1;                    // the highlighted tile, -1 for none

    // ---- operations, also called by the Main menu
    // True when the user box names a user (found, or created and saved now) and `currentuser` indexes that
    // user. A new user whose record cannot be saved is taken back (false). Leaves its errors to the caller.
    bool checkuser();
    // The stage gate for the window of stage `intmain` (0 basic lessons, 1 practice, 2 tests):
    // true tells the caller not to open the window. Leaves its errors to the caller.
    bool checkmain(int intmain);
    // checkuser, and when it fails for an empty box, "Please Select/Enter user name". Every caller that
    // needs a user goes through this (an unusable or unsaved name has already been explained by checkuser).
    bool requireuser();
    // Opens the module window of tile `Index` (user check, stage gate, show it, hide this window).
    void launchmodule(int Index);
    // Fills the user box from the user file.
    void loadusers();
    // Rebuilds the user box from the user store, keeping the typed text; called when the options window closes.
    void refreshusers();

    // ---- handlers
    void picopt_Click(int Index);
    void pictype_Click(int Index);
    void comname_Click(int Index);
    // The window's own keys, seen before the control that holds the focus; true when the key was one of
    // them (it then goes no further: one press acts once).
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    // Ends the program (the window's unload); nothing is saved.
    void unload();

    void playfocussound() override;
    void playticksound();

    // ---- seams to the rest of the program
    // The screen's width in pixels; tests set a width of their own.
    static inline std::function<int()> screenwidth;
    static int currentscreenwidth();
    // Makes the module window of a name; by default the window registry builds the tile's window.
    static inline std::function<QWidget*(const QString& name)> modulefactory;
    // The options window, shown modally for the current user. Nothing is shown until it is installed.
    static inline std::function<void(frmmain& owner)> optionswindow;
    // The Main menu, popped at the pointer. Nothing pops until it is installed.
    static inline std::function<void(frmmain& owner)> mainmenu;

    // The window names of the six tiles.
    static QString modulename(int Index);

signals:
    void unloaded();

protected:
    void closeaction() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildcontrols();
    void highlighttile(int i);
    void normaltile(int i);
    void tileevent(int i, QEvent* e);
    void captionevent(int i, QEvent* e);
    void comnamefocus(bool in);
    bool soundon();
    void fillusers();

    bool tileinside_[6] = {};
    bool unloading_ = false;
    bool refused_ = false;      // checkuser refused the typed name, or could not save it, and said why
    bool keypreview_ = false;
    bool comnamefocused_ = false;
    QPointer<QWidget> keptfocus_;   // the control that held the focus when the window was put away
};

// Why a typed user name cannot be used (an empty text when it can): it must not reach the user file or a
// score file's name unchanged.
QString unsafeusername(const QString& name);
// The longest file name the file system holds, in bytes.
constexpr int maxfilenamebytes = 255;
// Why no user can be added while the user file is there but could not be read.
QString unreadableusers();
