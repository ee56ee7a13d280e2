#pragma once
#include <QString>

// Plays a wave file without waiting; a new sound stops the one still playing; a missing file beeps.
class clssound {
public:
    void PlaySoundFile(const QString& filename);
};
