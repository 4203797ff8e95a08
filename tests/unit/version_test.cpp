// SPDX-License-Identifier: MIT
// qy.h's version macros: the build reads the same numbers, and #if orders
// the releases by QY_VERSION_NUMBER.
#include <qy.h>

#include <gtest/gtest.h>

namespace {

// The build reads its version from the header's macros: a parse that took
// the wrong number would show here.
TEST(Version, HeaderMacrosMatchTheProjectVersion)
{
    EXPECT_EQ(QY_VERSION_MAJOR, QY_PROJECT_VERSION_MAJOR);
    EXPECT_EQ(QY_VERSION_MINOR, QY_PROJECT_VERSION_MINOR);
    EXPECT_EQ(QY_VERSION_PATCH, QY_PROJECT_VERSION_PATCH);
}

// Callers test for an interface with #if: the number must be an expression
// the preprocessor evaluates, ordered as the releases are.
#if QY_VERSION_NUMBER < 20000
#error "QY_VERSION_NUMBER does not order 2.0.0 after the 1.x releases"
#endif
TEST(Version, NumberOrdersReleases)
{
    EXPECT_EQ(QY_VERSION_NUMBER, QY_PROJECT_VERSION_MAJOR * 10000 + QY_PROJECT_VERSION_MINOR * 100 +
                                     QY_PROJECT_VERSION_PATCH);
}

} // namespace
