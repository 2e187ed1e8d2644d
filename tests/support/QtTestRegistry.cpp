/*
 * Keeps the name-to-factory map in a function-local static, built on first use, so registrations
 * made during static initialisation find it ready.
 */
#include "QtTestRegistry.h"

namespace pagrex::test {

namespace {

std::map<QString, TestClassFactory> &registry()
{
    static std::map<QString, TestClassFactory> classes;
    return classes;
}

} // namespace

bool registerTestClass(const char *name, TestClassFactory factory)
{
    // A name registered twice keeps only its last factory. The true result exists so that
    // PAGREX_TEST_CLASS can initialise a static bool.
    registry()[QString::fromLatin1(name)] = std::move(factory);
    return true;
}

const std::map<QString, TestClassFactory> &registeredTestClasses()
{
    return registry();
}

} // namespace pagrex::test
