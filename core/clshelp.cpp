#include "core/mdlgen.h"

// Provisional until the help window exists.
void showhelp() {}
