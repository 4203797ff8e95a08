// SPDX-License-Identifier: MIT
#include <walk_model.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// The array is followed by canary bytes, so a copy that assumed one byte more
// than the array holds shows up in them.
template <typename Field> struct Guarded {
    Field field;
    char after[4];
};

// The cast matters where char is signed: 0xa5 is then stored as -91, and comparing a char with the
// plain int 165 would never match.
constexpr char kCanary = static_cast<char>(WALK_CANARY);

// Takes the C array by decay, while the overload below takes std::array, so one typed test body
// can read either kind as a string.
const char *bytes(const char *field)
{
    return field;
}
template <size_t N> const char *bytes(const std::array<char, N> &field)
{
    return field.data();
}

// Both overloads, C array and std::array, of four bytes.
template <typename Field> class ArrayOverload : public ::testing::Test {
};
using Fields = ::testing::Types<char[4], std::array<char, 4>>;
struct FieldName {
    template <typename Field> static std::string GetName(int)
    {
        return std::is_array<Field>::value ? "CArray" : "StdArray";
    }
};
TYPED_TEST_SUITE(ArrayOverload, Fields, FieldName);

TYPED_TEST(ArrayOverload, LimitIsOneLessThanTheArray)
{
    const char text[] = "ab,abc,abcdefg";
    const char *pos = text;
    Guarded<TypeParam> out;
    std::memset(&out, kCanary, sizeof out);
    static_assert(sizeof out.field == 4, "the field is four bytes");

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), 2);
    EXPECT_STREQ(bytes(out.field), "ab");
    // Offset 3 is just past the first comma, at the start of "abc".
    EXPECT_EQ(pos, text + 3);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), 3);
    EXPECT_STREQ(bytes(out.field), "abc");
    EXPECT_EQ(pos, text + 7);

    // The result is the field's full length, 7, though only three bytes and the NUL fit; a result
    // above 3 is how a caller sees the cut.
    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), 7);
    EXPECT_STREQ(bytes(out.field), "abc");
    EXPECT_EQ(pos, nullptr);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", out.field), -1);
    // Checked after all four calls, so a stray write by any of them shows.
    for (char c : out.after)
        EXPECT_EQ(c, kCanary);
}

TEST(ArrayOverloads, SmallestArrayHoldsOneByte)
{
    const char *pos = "xyz";
    char field[2];
    // A null set separates nothing, so the whole text is one field: length 3, with one byte copied
    // before the NUL.
    EXPECT_EQ(qy::strsep_copy(&pos, nullptr, field), 3);
    EXPECT_STREQ(field, "x");
    std::array<char, 2> std_field;
    pos = "uvw";
    EXPECT_EQ(qy::strsep_copy(&pos, nullptr, std_field), 3);
    EXPECT_STREQ(std_field.data(), "u");
}

TYPED_TEST(ArrayOverload, IsNoexceptAndReturnsTheCSignedSize)
{
    const char *pos = nullptr;
    TypeParam field;
    // Neither noexcept nor decltype evaluates its operand, so the walk is called just once, below,
    // with a null position.
    static_assert(noexcept(qy::strsep_copy(&pos, ",", field)), "overload must be noexcept");
    static_assert(std::is_same<decltype(qy::strsep_copy(&pos, ",", field)), ssize_t>::value,
                  "overload must return ssize_t");
    EXPECT_EQ(qy::strsep_copy(&pos, ",", field), -1);
}

} // namespace
