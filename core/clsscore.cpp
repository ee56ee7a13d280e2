#include "core/clsscore.h"

#include "core/mdlgen.h"
#include "core/shared.h"
#include "platform/progfolder.h"
#include "platform/textfile.h"
#include "platform/vberror.h"


using namespace shared;

namespace {

constexpr int maxvalues = 32767;
constexpr int keptlines = 21;

QString scorefolder() { return apppath(QStringLiteral("\\uscore")); }

// The current user's score file, or an empty text for a user without a name. A name holding a path separator
// (which could lead out of "\uscore", onto the user file for one) is refused before any file is touched; any
// other name gives a file directly inside "\uscore".
QString scorepath()
{
    const QString name = current(username);
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        vberr::raise(vberr::PathFileAccess);
    return scorefolder() + QLatin1Char('/') + name + QLatin1String(".bxt");
}

void makescorefile(const QString& path)
{
    textfile::makefolder(scorefolder());
    textfile::create(path);
}

void append(QStringList& scores, const QString& value)
{
    if (scores.size() > maxvalues)
        vberr::raise(vberr::Overflow);
    if (scores.isEmpty())
        scores << QString();
    scores.last() = value;
    scores << QString(); // the spare
}

// The first `limit` values of a comma list (all of them when it holds fewer), as split() gives them.
QStringList firstvalues(const QString& list, qsizetype limit)
{
    QStringList out;
    qsizetype i = 0;
    while (out.size() < limit) {
        const qsizetype end = list.indexOf(QLatin1Char(','), i);
        out << list.mid(i, (end < 0 ? list.size() : end) - i);
        if (end < 0)
            break;
        i = end + 1;
    }
    return out;
}

} // namespace

QStringList scorefile::missedkeys(const QString& list, qsizetype limit)
{
    // Missed keys are never empty, so a "," where an entry begins is a missed comma when the entry ends
    // right after it; otherwise it is an empty value, kept as such.
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (out.size() < limit) {
        if (i < n && list[i] == QLatin1Char(',') && (i + 1 == n || list[i + 1] == QLatin1Char(','))) {
            out << QStringLiteral(",");
            ++i;
        } else {
            qsizetype end = list.indexOf(QLatin1Char(','), i);
            if (end < 0)
                end = n;
            out << list.mid(i, end - i);
            i = end;
        }
        if (i >= n)
            return out;
        ++i; // the separator
        if (i == n) {
            out << QString();
            return out;
        }
    }
    return out;
}

void clsscore::createscorefile()
{
    guard::errorbox([] {
        const QString path = scorepath();
        if (!path.isEmpty() && !textfile::exists(path, textfile::Link::Refuse))
            makescorefile(path);
    });
}

void clsscore::writescores()
{
    guard::errorbox([] {
        if (accuracylist.isEmpty() && speedlist.isEmpty() && errorlist.isEmpty())
            return;
        const QString path = scorepath();
        if (!path.isEmpty()) {
            if (!textfile::exists(path, textfile::Link::Refuse))
                makescorefile(path);
            QStringList lines;
            if (!accuracylist.isEmpty())
                lines << QLatin1String("A-") + accuracylist;
            if (!speedlist.isEmpty())
                lines << QLatin1String("S-") + speedlist;
            if (!errorlist.isEmpty())
                lines << QLatin1String("E-") + errorlist;
            textfile::appendlines(path, lines);
        }
        // A user without a name has nowhere to keep results; they must not reach whoever comes next.
        accuracylist.clear();
        speedlist.clear();
        errorlist.clear();
    });
}

void clsscore::writelast20()
{
    guard::errorbox([] {
        const QString path = scorepath();
        if (path.isEmpty())
            return;
        if (!textfile::exists(path, textfile::Link::Refuse))
            makescorefile(path);
        // Only the kept lines are decoded, however long the file.
        textfile::linereader file(path, textfile::Link::Refuse);
        const qsizetype count = file.linesleft();
        if (count <= keptlines - 1)
            return;
        for (qsizetype i = keptlines; i < count; ++i)
            file.skip();
        QStringList lines;
        QString line;
        while (file.next(line))
            lines << line;
        textfile::writelines(path, lines);
    });
}

void clsscore::readscores()
{
    guard::errorbox([] {
        const QString path = scorepath();
        accuracyscores.clear();
        speedscores.clear();
        errorscores.clear();
        if (path.isEmpty() || !textfile::exists(path, textfile::Link::Refuse)) {
            showalert(QStringLiteral("No Data available for this"), 0, 0);
            return;
        }
        textfile::linereader file(path, textfile::Link::Refuse);
        QString line;
        while (file.next(line)) {
            if (line.isEmpty())
                continue;
            if (line.size() < 2)
                vberr::raise(vberr::InvalidCall);
            if (line.size() == 2)
                vberr::raise(vberr::SubscriptOutOfRange); // a head without values
            const QString head = line.left(2);
            const QString rest = line.mid(2);
            QStringList* scores = head == QLatin1String("A-")   ? &accuracyscores
                                  : head == QLatin1String("S-") ? &speedscores
                                  : head == QLatin1String("E-") ? &errorscores
                                                                : nullptr;
            // No list holds more than maxvalues: the values past that are never split off.
            const QStringList values = scores == &errorscores ? scorefile::missedkeys(rest, maxvalues + 1)
                                                              : firstvalues(rest, maxvalues + 1);
            if (values.first().isEmpty() || values.first() == QLatin1String("\r"))
                continue;
            if (!scores)
                continue;
            for (const QString& v : values)
                append(*scores, v);
        }
    });
}
