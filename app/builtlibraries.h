#pragma once
// The libraries beside the program as the build made them (their files' names, sizes and SHA-256), for
// ourlibrary::setbuilt. Defined in a source the build writes when it links them (tools/libstamp), so a
// rebuilt library is recorded in the program anew.
#include "platform/ourlibrary.h"

#include <span>

std::span<const ourlibrary::Built> builtlibraries();
