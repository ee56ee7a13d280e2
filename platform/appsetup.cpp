#include "platform/appsetup.h"

#include "platform/art.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>

namespace appsetup {

void chooseplatform()
{
    // The windows place themselves (centred, moved by their drawn title strip), which a Wayland compositor
    // does not allow: in a Wayland session they go through X (XWayland), unless a platform has been chosen.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void pluginfolder()
{
    // The program folder is the executable's; QCoreApplication cannot say so before it exists.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/plugins");
    if (QFileInfo(folder + QStringLiteral("/platforms")).isDir())
        QCoreApplication::setLibraryPaths({folder});
}

const QList<FontStandIn>& fontstandins()
{
    static const QList<FontStandIn> table = {
        {QStringLiteral("Book Antiqua"),
         {QStringLiteral("P052"), QStringLiteral("URW Palladio L"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Courier New"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")}},
    };
    return table;
}

void setup(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("QueltsVedevuVaroz"));
    // No display name: Qt would append it to every window's title, and each window's title is its own text.
    QApplication::setOrganizationName(QStringLiteral("Quelt"));
    // One style everywhere, so that the windows look the same on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    // The stored font names stay as they are; these installed fonts stand in for them.
    for (const FontStandIn& f : fontstandins())
        QFont::insertSubstitutions(f.name, f.installed);

    const QPixmap icon = artpixmap(QStringLiteral("frame-icon"));
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));

    // The program's own default font, as its windows were designed with.
    app.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

} // namespace appsetup
