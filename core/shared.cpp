/*
 * Reaches the user store through one table of pointers to its lists, so resizing and defaults
 * share one field order. The current user is kept as text, and current() turns it into a checked
 * index at each call. The focus-sound service lent to the window frame reads through current()
 * too, so it follows a change of user.
 */
#include "core/shared.h"

#include "core/clssound.h"
#include "platform/framewindow.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

namespace shared {

std::array<QStringList*, userfieldcount> const& userfields()
{
    // A position here is the field's UserField number and its place in `defaults`: f_minaccuracy
    // is 15, whose default is "25". All three must change together.
    static const std::array<QStringList*, userfieldcount> fields = {
        &username, &usermain, &usercourse, &userlesson, &focussound, &keysound, &fontname, &usercolour,
        &fontsize, &layoutregion, &keyboardcourse, &fingerpreview, &keypreview, &highlight, &moveonerror,
        &minaccuracy, &minspeed, &kidscourse, &kidslesson, &gamecourse, &gamelevel, &numericcourse,
        &numericlesson, &showpressedkey};
    return fields;
}

QString userdefault(int field)
{
    static const char* const defaults[userfieldcount] = {
        "Unknown", "0", "0", "0", "1", "1", "Book Antiqua", "red", "14", "0", "0", "1",
        "1", "1", "1", "25", "10", "0", "0", "0", "0", "0", "0", "1"};
    if (field < 0 || field >= userfieldcount)
        vberr::raise(vberr::SubscriptOutOfRange);
    return QString::fromLatin1(defaults[field]);
}

int storesize()
{
    return int(username.size());
}

void resizestore(int elements)
{
    for (QStringList* f : userfields())
        f->resize(elements);
}

QString listedname(const QString& name)
{
    if (name.size() <= maxlistedname)
        return name;
    // A name of 300 characters gives 254 and the ellipsis, 255 in all.
    return name.left(maxlistedname - 1) + QChar(0x2026);
}

int currentindex()
{
    // The spare passes this check: with two users the store has three elements, and index 2 is
    // accepted.
    const int i = vb::int16(currentuser);
    if (i < 0 || i >= storesize())
        vberr::raise(vberr::SubscriptOutOfRange);
    return i;
}

QString& current(QStringList& field)
{
    const int i = currentindex();
    if (i >= field.size())
        vberr::raise(vberr::SubscriptOutOfRange);
    return field[i];
}

bool installframeservices()
{
    frame::setservices({[] { return current(focussound); },
                        [](const QString& path) { clssound().PlaySoundFile(path); },
                        [](QWidget* window) { activeform = window; }});
    return true;
}

void reset()
{
    resizestore(0);
    usertail.clear();
    // Index 1 lies outside the emptied store, so current() raises until the store is filled.
    currentuser = QStringLiteral("1");
    activeform = nullptr;
    alerttext.clear();
    alerticon = alertbuttons = alertresult = inputresult = 0;
    inputtext.clear();
    frame::dragx = frame::dragy = 0;
    for (QStringList* l : {&basiclessonlines, &basiclines, &advancelines, &babylines, &numericlines, &gamelines})
        l->clear();
    accuracylist.clear();
    speedlist.clear();
    errorlist.clear();
    accuracyscores.clear();
    speedscores.clear();
    errorscores.clear();
    keypositions.fill(KeyPos{});
}

} // namespace shared
