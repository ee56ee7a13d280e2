#include "platform/ourlibrary.h"

#include "platform/vberror.h"

#include <QCoreApplication>
#include <QLibrary>

namespace ourlibrary {

QString besideprogram(const QString& file)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

QFunctionPointer resolve(const QString& path, const char* symbol)
{
    QLibrary library(path);
    // Every symbol resolved now, so that a library that does not fit the program fails here and not in the
    // middle of what it does.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QFunctionPointer f = library.load() ? library.resolve(symbol) : nullptr;
    if (!f) {
        errorbox(VbError(vberr::DllLoad,
                         vberr::description(vberr::DllLoad) + QStringLiteral(": ") + library.errorString()));
        if (library.isLoaded())
            library.unload();
    }
    return f;
}

} // namespace ourlibrary
