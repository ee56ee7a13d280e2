#pragma once
// The program's shared state: the module variables every window reads and writes.
// The stores (clssettings, clslessons, clsscore) keep no state of their own; they fill and read these.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

namespace shared {

// ---- User store: 24 parallel arrays, one per field, element i of each belongs to record i;
// the last element is always an empty spare that is not a user.
enum UserField {
    f_username, f_usermain, f_usercourse, f_userlesson, f_focussound, f_keysound, f_fontname, f_usercolour,
    f_fontsize, f_layoutregion, f_keyboardcourse, f_fingerpreview, f_keypreview, f_highlight, f_moveonerror,
    f_minaccuracy, f_minspeed, f_kidscourse, f_kidslesson, f_gamecourse, f_gamelevel, f_numericcourse,
    f_numericlesson, f_showpressedkey,
    userfieldcount
};

inline QStringList username, usermain, usercourse, userlesson, focussound, keysound, fontname, usercolour, fontsize,
    layoutregion, keyboardcourse, fingerpreview, keypreview, highlight, moveonerror, minaccuracy, minspeed,
    kidscourse, kidslesson, gamecourse, gamelevel, numericcourse, numericlesson, showpressedkey;

// The field arrays in file order, and their defaults.
std::array<QStringList*, userfieldcount> const& userfields();
QString userdefault(int field);

// Number of elements of the store (users plus the spare; 0 before the first read).
int storesize();
// Resizes all 24 arrays together; new elements are empty.
void resizestore(int elements);

// The user file's lines from the first record the store cannot hold (past its 32,767) to the end, as
// they stand in the file: every save writes them back after the store, so that no user is lost.
inline QByteArray usertail;

// A user name as the user lists and labels show it. Only a hand-edited file holds a name longer than
// `maxlistedname` characters, and a box showing it whole takes many seconds to open: such a name is shown
// cut, ending in "…". The record itself keeps its whole name.
constexpr int maxlistedname = 255;
QString listedname(const QString& name);

// `currentuser`: decimal text of the current record's index.
inline QString currentuser = QStringLiteral("1");
// The index `currentuser` names; raises "Subscript out of range" when it names no element of the store,
// "Type mismatch" when it is no number.
int currentindex();
// A field of the current user's record (raises as currentindex does).
QString& current(QStringList& field);

// ---- The window activated last; the shared popup menus act on it.
inline QPointer<QWidget> activeform;
// The window frame reads the focus-sound setting, plays its sound and records `activeform` through the
// services this state lends it; every program that holds this state lends them as it starts.
bool installframeservices();
namespace detail {
inline const bool frameservices = installframeservices();
}
// ---- The main window (frmmain), shown again when a module window closes.
inline QPointer<QWidget> mainform;

// ---- Message box and input box.
inline QString alerttext;
inline int alerticon = 0;
inline int alertbuttons = 0;
inline int alertresult = 0;
inline int inputresult = 0;
inline QString inputtext;

// ---- Lesson line lists, one per reader: the file's lines plus an empty spare.
inline QStringList basiclessonlines, basiclines, advancelines, babylines, numericlines, gamelines;

// ---- Running score lists (comma-separated text not yet saved) and the score arrays read back.
inline QString accuracylist, speedlist, errorlist;
inline QStringList accuracyscores, speedscores, errorscores;

// ---- The key-position table of the keyboard picture in use: 71 (x, y) slots.
struct KeyPos {
    int x = 0;
    int y = 0;
};
inline std::array<KeyPos, 71> keypositions{};

// Puts every variable above back to its state at program start (tests use it between cases).
void reset();

} // namespace shared
