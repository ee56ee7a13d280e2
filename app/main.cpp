#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QueltsVedevuVaroz"));
    QLabel l(QStringLiteral("Quelt's Vedevu Varoz"));
    l.show();
    return app.exec();
}
