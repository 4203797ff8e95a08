// SPDX-License-Identifier: MIT
#ifndef QY_TESTS_SKIP_H
#define QY_TESTS_SKIP_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Whether the tests run in CI: QY_CI=1 in their environment, which a build
// configured with it gives every test.
inline bool in_ci()
{
    const char *ci = std::getenv("QY_CI");
    return ci != nullptr && std::strcmp(ci, "1") == 0;
}

// Skips the test, saying why, except in CI, which promises to run every
// test: there it fails.  CTest takes GoogleTest's "[  SKIPPED ]" for a skip
// whatever the test's status, so the test itself must fail.
#define QY_SKIP(why)                                                                               \
    do {                                                                                           \
        if (in_ci())                                                                               \
            FAIL() << "CI (QY_CI=1) runs every test, and this one would be skipped: " << why;      \
        GTEST_SKIP() << why;                                                                       \
    } while (0)

#endif
