/*
 * Forwards print jobs through one engine pointer, loaded on first use.
 */
#include "platform/printer.h"

#include "platform/ourlibrary.h"

namespace printer {

namespace {
Engine engine = nullptr;
} // namespace

bool print(const Draw& draw, const Job& job)
{
    // A failed load leaves the pointer null, so the next print tries again.
    if (!engine)
        engine = reinterpret_cast<Engine>(ourlibrary::resolve(ourlibrary::besideprogram(QStringLiteral("libvvprint.so")), "vvprint"));
    return engine && engine(draw, job);
}

void setengine(Engine e)
{
    engine = e;
}

} // namespace printer
