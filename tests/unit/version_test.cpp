// SPDX-License-Identifier: MIT
#include <qy.h>

#include <gtest/gtest.h>

namespace {

// The header's version macros against the version the build was configured
// with, so a release cannot bump one and forget the other.
TEST(Version, HeaderMacrosMatchTheProjectVersion)
{
    EXPECT_EQ(QY_VERSION_MAJOR, QY_PROJECT_VERSION_MAJOR);
    EXPECT_EQ(QY_VERSION_MINOR, QY_PROJECT_VERSION_MINOR);
    EXPECT_EQ(QY_VERSION_PATCH, QY_PROJECT_VERSION_PATCH);
}

} // namespace
