/*
 * Loads a numbered drill's text file into the list in shared that belongs to its kind. Each reader
 * supplies a file name, mostly through pick and its own table, and readinto does the checking,
 * reading and replacing for them all. After a successful read a list has at least two elements,
 * since even an empty file gives one empty line and the spare.
 */
#include "core/clslessons.h"

#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/progfolder.h"
#include "platform/textfile.h"
#include "platform/vberror.h"

#include <array>

namespace {

// The spare comes on top of this limit, so a full list holds 32,768 elements.
constexpr int maxlines = 32767;

// The file of a drill number; null when the table has none.
template <std::size_t N>
const char* pick(const std::array<const char*, N>& files, int intcourse, const char* fallback = nullptr)
{
    // The test for negative numbers must come before the cast, which would turn -1 into a huge
    // index.
    if (intcourse >= 0 && intcourse < int(N))
        return files[std::size_t(intcourse)];
    return fallback;
}

void readinto(QStringList& list, const char* file, const char* missing)
{
    const QString path = file ? apppath(QLatin1String(file)) : QString();
    // A number without a file and a file that is not there end the same way, with the alert and
    // the list untouched.
    if (path.isEmpty() || !textfile::exists(path)) {
        showalert(QLatin1String(missing) + QLatin1String("\r\nmay be some one deleted this file from your disk"), 0, 1);
        return;
    }
    guard::errorbox([&] {
        // The list changes only once the file has been read up to the limit; nothing past it is decoded.
        textfile::linereader file(path);
        QStringList lines;
        QString line;
        // The size is tested first, so no further line is taken once the limit is reached.
        while (lines.size() < maxlines && file.next(line))
            lines << line;
        const bool overflow = file.skip();
        if (lines.isEmpty())
            lines << QString();
        lines << QString(); // the spare
        // The list is replaced before the overflow is raised, so a file that is too long still
        // leaves its first 32,767 lines and the spare in use, and the error box follows.
        list = std::move(lines);
        if (overflow)
            vberr::raise(vberr::Overflow);
    });
}

constexpr const char* lessonmissing = "This lesson is not exists";

} // namespace

void clslessons::readbasiclessons(int intcourse)
{
    static constexpr std::array<const char*, 7> files = {
        "\\texts\\qwerty.bxt", "\\texts\\home.bxt", "\\texts\\lower.bxt", "\\texts\\upper.bxt",
        "\\texts\\number.bxt", "\\texts\\caps.bxt", "\\texts\\dvorak.bxt"};
    readinto(shared::basiclessonlines, pick(files, intcourse), lessonmissing);
}

void clslessons::readbasic(int intcourse)
{
    static constexpr std::array<const char*, 4> files = {
        "\\texts\\basic.bxt", "\\texts\\basic1.bxt", "\\texts\\basic2.bxt", "\\texts\\basic3.bxt"};
    readinto(shared::basiclines, pick(files, intcourse), lessonmissing);
}

void clslessons::readadvance(int intcourse)
{
    static constexpr std::array<const char*, 4> files = {
        "\\texts\\test1.bxt", "\\texts\\test2.bxt", "\\texts\\test3.bxt", "\\texts\\test4.bxt"};
    // A number outside 0 to 3 opens the first test instead of raising the alert, unless that file
    // is missing too.
    readinto(shared::advancelines, pick(files, intcourse, files[0]), "This test is not exists");
}

void clslessons::readbaby(int intcourse)
{
    static constexpr std::array<const char*, 5> files = {
        "\\texts\\capitals.bxt", "\\texts\\numbers.bxt", "\\texts\\small.bxt", "\\texts\\colours.bxt",
        "\\texts\\words.bxt"};
    readinto(shared::babylines, pick(files, intcourse), "This kids text is not exists");
}

void clslessons::readnumeric(int intcourse)
{
    static constexpr std::array<const char*, 4> files = {
        "\\texts\\numeric1.bxt", "\\texts\\numeric2.bxt", "\\texts\\numeric3.bxt", "\\texts\\numeric4.bxt"};
    // Numbers 0 to 3 use the table; 4, for example, falls back to numeric.bxt.
    readinto(shared::numericlines, pick(files, intcourse, "\\texts\\numeric.bxt"), "This numeric text is not exists");
}

void clslessons::readgame(int /*intcourse*/)
{
    // One word file serves every game.
    readinto(shared::gamelines, "\\texts\\game.bxt", "This Game text is not exists");
}
