// A library that is not one of ours but offers the functions the program looks for in its libraries, as
// another program's library, or a build of ours other than the program's, would. Whatever of it runs says
// so in the environment variable VV_FOREIGN_LIBRARY_RAN.
#include <cstdlib>

namespace {
[[gnu::constructor]] void loaded()
{
    setenv("VV_FOREIGN_LIBRARY_RAN", "loaded", 1);
}
} // namespace

extern "C" {
[[gnu::visibility("default")]] void* vvcreateprogresswindow(void*)
{
    setenv("VV_FOREIGN_LIBRARY_RAN", "vvcreateprogresswindow", 1);
    return nullptr;
}
[[gnu::visibility("default")]] bool vvprint(const void*, const void*)
{
    setenv("VV_FOREIGN_LIBRARY_RAN", "vvprint", 1);
    return true;
}
}
