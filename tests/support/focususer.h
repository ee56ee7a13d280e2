#pragma once
// A user store of one user (with defaults) and its spare, the user current, and `focussound` set to `flag`.
#include "core/shared.h"

inline void focususer(const QString& flag)
{
    shared::resizestore(2);
    for (int f = 0; f < shared::userfieldcount; ++f)
        (*shared::userfields()[f])[0] = shared::userdefault(f);
    shared::focussound[0] = flag;
    shared::currentuser = QStringLiteral("0");
}
