#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace pagrex::test {

// The Qt test classes of one test program, by name; the program's main (QtTestMain.cpp) runs
// the class named on its command line, and ctest runs each class as a test of its own.
using TestClassFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTestClass(const char *name, TestClassFactory factory);
const std::map<QString, TestClassFactory> &registeredTestClasses();

} // namespace pagrex::test

// Registers a test class under its own name; write it after the class, in the class's namespace.
#define PAGREX_TEST_CLASS(Class)                                                                                       \
    static const bool Class##Registered =                                                                              \
        pagrex::test::registerTestClass(#Class, [] { return std::make_unique<Class>(); });
