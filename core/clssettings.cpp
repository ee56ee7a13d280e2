#include "core/clssettings.h"

#include "core/shared.h"
#include "platform/progfolder.h"
#include "platform/textfile.h"
#include "platform/vberror.h"
#include "platform/vbfunc.h"

using namespace shared;

namespace {
QString userfile() { return apppath(QStringLiteral("\\user.bxt")); }
} // namespace

void clssettings::readsettings()
{
    guard::errorbox([] {
        // Nothing in the store changes before the file has been opened and read.
        textfile::linereader file(userfile());
        const auto& fields = userfields();
        resizestore(2);
        usertail.clear();
        for (QStringList* f : fields)
            for (QString& v : *f)
                v.clear();
        int i = 0;
        bool shortline = false;
        QString line;
        while (file.next(line)) {
            if (line.isEmpty())
                continue;
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            const QStringView first = QStringView(line).left(comma < 0 ? line.size() : comma);
            if (first.isEmpty() || first == QLatin1String("\r"))
                continue;
            if (i >= clssettings::maxrecords) {
                // The records the store cannot hold stay in the file as they are.
                usertail = file.fromlastline();
                vberr::raise(vberr::Overflow);
            }
            const QStringList parts = line.split(QLatin1Char(','));
            resizestore(i + 2);
            for (int f = 0; f < userfieldcount; ++f) {
                QString v = f < parts.size() ? parts[f] : QString();
                (*fields[f])[i] = v.isEmpty() ? userdefault(f) : v;
            }
            // A short line keeps its record, defaulted where it lacks fields, and the reading goes on,
            // so that the next save loses nobody; the user is still told.
            if (parts.size() < userfieldcount)
                shortline = true;
            ++i;
        }
        if (shortline)
            vberr::raise(vberr::SubscriptOutOfRange);
    });
}

bool clssettings::writesettings()
{
    return guard::errorbox([] {
        const auto& fields = userfields();
        QStringList out;
        for (int i = 0; i < storesize() - 1; ++i) {
            if (username[i].isEmpty())
                continue;
            QStringList rec;
            for (int f = 0; f < userfieldcount; ++f) {
                QString& v = (*fields[f])[i];
                if (v.isEmpty())
                    v = userdefault(f);
                rec << v;
            }
            // Written back as it was read (a typed name lost its outer blanks before it was created), so that
            // a hand-edited " bob" keeps its name and score file.
            out << rec.join(QLatin1Char(','));
        }
        textfile::writelines(userfile(), out, usertail, textfile::Link::Follow);
    });
}

void clssettings::checkwrite()
{
    textfile::checkrewrite(userfile(), textfile::Link::Follow);
}

void clssettings::removestalesaves()
{
    textfile::removestalesaves(programfolder(), QStringLiteral("user.bxt"));
    textfile::removestalesaves(apppath(QStringLiteral("\\uscore")), QStringLiteral("*.bxt"));
}
