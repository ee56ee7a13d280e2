#include "platform/appsetup.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    appsetup::setup(app);
    QLabel l(QStringLiteral("Quelt's Vedevu Varoz"));
    l.show();
    return app.exec();
}
