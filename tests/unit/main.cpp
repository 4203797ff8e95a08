// SPDX-License-Identifier: MIT
// The suite's main: GoogleTest's, and in CI (QY_CI=1 in the environment,
// which a build configured with it gives every test) a skip, whatever made
// it, fails the test, since CI promises to run every test.  CTest takes
// GoogleTest's "[  SKIPPED ]" for a skip whatever the test's status, so the
// skip must fail before it is printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class SkipFails : public testing::EmptyTestEventListener {
    // Called before the printer's, which is the first listener: a test's
    // end goes to the listeners in reverse order.
    void OnTestEnd(const testing::TestInfo &test) override
    {
        if (test.result()->Skipped())
            ADD_FAILURE() << "CI (QY_CI=1) runs every test, and this one was skipped";
    }
};

bool in_ci()
{
    const char *ci = std::getenv("QY_CI");
    return ci != nullptr && std::strcmp(ci, "1") == 0;
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (in_ci())
        testing::UnitTest::GetInstance()->listeners().Append(new SkipFails);
    return RUN_ALL_TESTS();
}
