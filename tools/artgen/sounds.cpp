#include "artgen.h"

// Placeholder job so that the generator has work from the start; the real sounds follow.
ARTGEN_JOB("sounds-placeholder")
{
    (void)ctx;
}
