#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace pagrex::tests {

// The test classes of the one app test program; ctest runs each by name.
using SuiteFactory = std::function<std::unique_ptr<QObject>()>;
std::map<QString, SuiteFactory> &suites();

struct SuiteRegistration
{
    SuiteRegistration(const char *name, SuiteFactory factory)
    {
        suites()[QString::fromLatin1(name)] = std::move(factory);
    }
};

} // namespace pagrex::tests

#define PAGREX_APP_TEST_SUITE(Class)                                                                                   \
    static const pagrex::tests::SuiteRegistration registration##Class(#Class, [] { return std::make_unique<Class>(); });
