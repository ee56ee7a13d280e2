/*
 * Hands a wave file's name straight to the platform's sound player.
 */
#include "core/clssound.h"

#include "platform/soundplayer.h"

void clssound::PlaySoundFile(const QString& filename)
{
    soundplayer::play(filename);
}
