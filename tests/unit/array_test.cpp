// SPDX-License-Identifier: MIT
#include <walk_model.h>

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

// The array is followed by canary bytes, so a copy that assumed one byte more
// than the array holds shows up in them.
struct Guarded {
    char field[4];
    char after[4];
};

constexpr char kCanary = static_cast<char>(WALK_CANARY);

TEST(ArrayOverload, LimitIsOneLessThanTheArray)
{
    const char text[] = "ab,abc,abcdefg";
    const char *pos = text;
    Guarded out;
    std::memset(&out, kCanary, sizeof out);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), 2);
    EXPECT_STREQ(out.field, "ab");
    EXPECT_EQ(pos, text + 3);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), 3);
    EXPECT_STREQ(out.field, "abc");
    EXPECT_EQ(pos, text + 7);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), 7);
    EXPECT_STREQ(out.field, "abc");
    EXPECT_EQ(pos, nullptr);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), -1);
    for (char c : out.after)
        EXPECT_EQ(c, kCanary);
}

TEST(ArrayOverload, SmallestArrayHoldsOneByte)
{
    const char *pos = "xyz";
    char field[2];
    EXPECT_EQ(qy::strsep_copy(&pos, nullptr, field), 3);
    EXPECT_STREQ(field, "x");
}

TEST(ArrayOverload, IsNoexceptAndReturnsTheCSignedSize)
{
    const char *pos = nullptr;
    char field[8];
    static_assert(noexcept(qy::strsep_copy(&pos, ",", field)), "overload must be noexcept");
    static_assert(std::is_same<decltype(qy::strsep_copy(&pos, ",", field)), ssize_t>::value,
                  "overload must return ssize_t");
    EXPECT_EQ(qy::strsep_copy(&pos, ",", field), -1);
}

} // namespace
