/*
 * Points the program at a throwaway folder and drives its windows by keyboard. A test makes its
 * TestFolder before the code that looks up program files, fills it through write or
 * copyfromprogram, and checks results through read. File errors are not reported here: they show
 * only as missing or empty content. The program folder setting is not put back at the end, so the
 * next test needs a TestFolder of its own.
 */
#include "support/testenv.h"

#include "core/shared.h"
#include "platform/progfolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

TestFolder::TestFolder()
{
    setprogramfolder(dir_.path());
    shared::reset();
}

TestFolder::~TestFolder()
{
    // This runs before the member dir_ is destroyed, so the reset happens while the folder still
    // exists.
    shared::reset();
}

QString TestFolder::path(const QString& relative) const
{
    return dir_.path() + QLatin1Char('/') + relative;
}

void TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TestFolder::read(const QString& relative) const
{
    QFile f(path(relative));
    // A missing file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestFolder::copyfromprogram(const QString& folder) const
{
    const QString src = QStringLiteral(VV_PROGRAM_DIR) + QLatin1Char('/') + folder;
    QDirIterator it(src, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The path below the source folder is kept: "a/b.txt" inside "texts" becomes
        // "texts/a/b.txt" here.
        const QString dst = path(folder + QLatin1Char('/') + QDir(src).relativeFilePath(f));
        QDir().mkpath(QFileInfo(dst).absolutePath());
        // A plain copy: QFile::copy syncs every file to disk, which makes tests that copy folders slow.
        QFile in(f), out(dst);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(in.readAll());
    }
}

void showactive(QWidget* window, QWidget* focus)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (focus)
        focus->setFocus();
    // Keys sent to a window that is not active go nowhere: the case cannot go on meaningfully.
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail(qPrintable(QStringLiteral("%1 never became active").arg(QLatin1String(window->metaObject()->className()))),
                     __FILE__, __LINE__);
}

void typekeys(QWidget* box, const QString& text)
{
    // toLatin1 gives 0 for a character outside Latin-1, so the text must stay within that set.
    for (QChar c : text)
        QTest::keyClick(box, c.toLatin1());
}
