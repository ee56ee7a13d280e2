#pragma once
// The options window: the current user's sounds, previews, highlight, move-on-error, font, keyboard and
// region, minimum accuracy and speed and game level on four tab pages, and the deletion of users and the
// clearing of the current user's scores. Always shown modally (showoptionswindow).
//
// The check pictures, the keyboard radios and the font go into the user store at the click; the number
// boxes and the region on "OK", which then writes the user file. "Cancel" takes back what this window
// changed and nothing else; the close button keeps the changes in memory without writing them.
#include "platform/framewindow.h"
#include "platform/graphbutton.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;

// A picture box showing one of its window's state pictures, reporting clicks and the pointer's entry and exit.
class StatePicture : public QWidget {
    Q_OBJECT
public:
    explicit StatePicture(QWidget* parent = nullptr);
    // Shows the picture `name` ("imgchecked1"), one of the window's images.
    void setpicture(const QString& name, const QPixmap& picture);
    const QString& shown() const { return shown_; }
    bool inside() const { return look_.inside(); }

signals:
    void clicked();
    void hover(bool inside);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString shown_;
    QPixmap picture_;
    HoverLook look_;
    bool pressed_ = false;
};

// A page of the window, or a group on it: a light rim with its caption.
class OptionsFrame : public QWidget {
    Q_OBJECT
public:
    OptionsFrame(const QString& caption, unsigned int captioncolour, QWidget* parent = nullptr);
    QString caption;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    unsigned int colour_;
};

class frmoptions : public FrameWindow {
    Q_OBJECT
public:
    explicit frmoptions(QWidget* parent = nullptr);

    // ---- controls
    QLabel* pictab = nullptr;                 // the tab strip with the chosen tab in front
    QPixmap pictabs[4];                       // the four tab strips
    FrameLabel* lbltab[4] = {};
    OptionsFrame* Frame1[4] = {};             // the pages: General, Keyboard, Practice, Other
    int currenttab = 0;

    StatePicture* chk[6] = {};
    FrameLabel* lbltype[7] = {};              // the captions of the check pictures; 6 "Game Level"
    OptionsFrame* Frame2 = nullptr;
    StatePicture* piclayout = nullptr;        // Qwerty
    StatePicture* piclayout1 = nullptr;       // Dvorak
    FrameLabel* lbllayout = nullptr;
    FrameLabel* lbllayout1 = nullptr;
    QComboBox* comlayuot = nullptr;           // "UK Layout", "US Layout"
    QComboBox* comuser = nullptr;             // the user names
    QLineEdit* txtfont = nullptr;
    QLineEdit* txtaccu = nullptr;
    QLineEdit* txtspeed = nullptr;
    QLineEdit* txtlevel = nullptr;
    GraphButton* cmbaccu[2] = {};             // 0 up, 1 down
    GraphButton* cmbspeed[2] = {};
    GraphButton* cmblevel[2] = {};
    GraphButton* cmbok = nullptr;
    GraphButton* cmbcancel = nullptr;
    GraphButton* cmbfond = nullptr;           // "Font"
    GraphButton* cmbuser = nullptr;           // "Delete"
    GraphButton* cmbscore = nullptr;          // "Clear"
    QLabel* lblscore = nullptr;

    // ---- handlers
    void lbltab_Click(int Index);
    void chk_Click(int Index);
    void lbltype_Click(int Index);
    void chk_Hover(int Index, bool inside);
    void piclayout_Click();
    void piclayout1_Click();
    void piclayout_Hover(int Index, bool inside);   // 0 Qwerty, 1 Dvorak
    void cmbaccu_Click(int Index);
    void cmbspeed_Click(int Index);
    void cmblevel_Click(int Index);
    void cmbfond_Click();
    void cmbok_Click();
    void cmbcancel_Click();
    void cmbuser_Click();
    void cmbscore_Click();

    // Shows the current user's record in the controls and fills the user box.
    void loadoptions();
    void hovercheck(int Index);
    void unhovercheck(int Index);
    void playfocussound() override;

    // The names of the users this window deleted, for the windows below.
    QStringList deletedusers;

    // The text a number box stores: its leading number kept within 0..limit, as decimal text; empty stays empty.
    static QString boxnumber(const QString& text, int limit);
    // A font name as it can be stored in the user file: no commas, no control characters, nothing
    // Windows-1252 cannot hold.
    static QString storablefontname(const QString& name);
    // The width a number box has for its text, in pixels.
    static int numberroom(const QLineEdit* box);

private:
    void buildcontrols();
    QWidget* holder(QWidget* parent, int left, int top, bool wide);
    GraphButton* button(QWidget* holder, const QString& caption, Trap hovertrap);
    QLineEdit* numberbox(QWidget* holder, int width, int limit);
    // A combo box whose text can also be typed, at `left` twips in its holder; `chosen` follows the entry
    // chosen from its list, and is -1 once text has been typed.
    QComboBox* typablebox(QWidget* holder, int left, int& chosen);
    void spin(QLineEdit* box, int limit, int Index);
    void clamp(QLineEdit* box, int limit);
    void fitnumber(QLineEdit* box);
    void showcheck(int Index, bool hovered);
    QString& flag(int Index);
    void setcaptioncolour(QLabel* label, unsigned int colour);
    QPixmap image(const QString& name) const;
    // The settings this window changes at a click, as they were when it opened, by user name.
    void takesnapshot();
    void restoresnapshot();

    QHash<QString, QPixmap> images_;
    std::vector<int> userrecords_;      // the record of each entry of the user box
    int comuserchosen_ = -1;            // the entry chosen in the user box; -1 once a name has been typed
    int comlayuotchosen_ = -1;          // the entry chosen in the region box; -1 once text has been typed
    QHash<QString, QStringList> snapshot_;
    bool filewritten_ = false;          // a deletion wrote the user file during this visit
};

// Shows the options window modally over `parent`, then brings the main window's user list up to date.
void showoptionswindow(QWidget* parent);
// Makes the main window and the module windows open the options window.
void installoptionswindow();
