/*
 * Keeps window factories by number; create() gives nullptr for a number without an entry or with
 * an empty one.
 */
#include "core/windowregistry.h"

#include <map>

namespace windowregistry {

namespace {
std::map<int, Factory>& factories()
{
    // Built on first use, so static initialisers may register too.
    static std::map<int, Factory> table;
    return table;
}
} // namespace

Factory setfactory(int number, Factory factory)
{
    Factory previous = std::move(factories()[number]);
    factories()[number] = std::move(factory);
    return previous;
}

QWidget* create(int number, QWidget* parent)
{
    const auto it = factories().find(number);
    return it != factories().end() && it->second ? it->second(parent) : nullptr;
}

} // namespace windowregistry
