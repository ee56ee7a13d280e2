#include "core/clssound.h"

#include <QApplication>

// Provisional: beeps until the sound player exists.
void clssound::PlaySoundFile(const QString&)
{
    QApplication::beep();
}
