// SPDX-License-Identifier: MIT
// qy::strsep_copy over every kind of buffer, in typed tests that take each
// kind from buffer_kinds.h: the limit is one less than the buffer, the call
// is noexcept and returns the C call's signed size, and a char * position
// moves as a const one.  Then the sizes at the edges: an empty span, a
// one-byte span and the smallest fixed buffer.
#include "buffer_kinds.h"
#include "canary.h"
#include "offset.h"
#include <walk_model.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace {

// Four bytes of storage followed by canary bytes, so a copy that assumed one
// byte more than the buffer holds shows up in them.
template <typename Storage> struct Guarded {
    Storage field;
    char after[4];
};

template <typename Kind> class BufferKind : public ::testing::Test {
  public:
    using Storage = typename Kind::template Sized<4>;
};
using Kinds = ::testing::Types<QY_TEST_FIXED_KINDS, QY_TEST_RUNTIME_KINDS>;
TYPED_TEST_SUITE(BufferKind, Kinds);

TYPED_TEST(BufferKind, LimitIsOneLessThanTheBuffer)
{
    const char text[] = "ab,abc,abcdefg";
    const char *pos = text;
    Guarded<typename TestFixture::Storage> out;
    std::memset(&out, kCanary, sizeof out);
    static_assert(sizeof out.field == 4, "the buffer is four bytes");

    EXPECT_EQ(qy::strsep_copy(&pos, ",", TypeParam::pass(out.field)), 2);
    EXPECT_STREQ(bytes(out.field), "ab");
    EXPECT_EQ(offset_in(text, pos), 3);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", TypeParam::pass(out.field)), 3);
    EXPECT_STREQ(bytes(out.field), "abc");
    EXPECT_EQ(offset_in(text, pos), 7);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", TypeParam::pass(out.field)), 7);
    EXPECT_STREQ(bytes(out.field), "abc");
    EXPECT_EQ(offset_in(text, pos), -1);

    EXPECT_EQ(qy::strsep_copy(&pos, ",", TypeParam::pass(out.field)), -1);
    for (char c : out.after)
        EXPECT_EQ(c, kCanary);
}

// A char * position moves as a const char * one does, and the text is only
// read through it.
TYPED_TEST(BufferKind, CharPositionMovesAsAConstOne)
{
    char text[] = "ab,,abcdefg";
    const std::string before = text;
    char *pos = text;
    const char *cpos = text;
    typename TestFixture::Storage field;
    typename TestFixture::Storage cfield;
    for (int call = 0; call < 4; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        std::memset(&field, kCanary, sizeof field);
        std::memset(&cfield, kCanary, sizeof cfield);
        ssize_t length = qy::strsep_copy(&pos, ",", TypeParam::pass(field));
        ASSERT_EQ(length, qy::strsep_copy(&cpos, ",", TypeParam::pass(cfield)));
        ASSERT_EQ(offset_in(text, pos), offset_in(text, cpos));
        if (length != -1) {
            EXPECT_STREQ(bytes(field), bytes(cfield));
        }
    }
    EXPECT_EQ(offset_in(text, pos), -1);
    EXPECT_EQ(text, before);
    char **no_position = nullptr;
    EXPECT_EQ(qy::strsep_copy(no_position, ",", TypeParam::pass(field)), -1);
}

TYPED_TEST(BufferKind, IsNoexceptAndReturnsTheCSignedSize)
{
    const char *pos = nullptr;
    char *char_pos = nullptr;
    typename TestFixture::Storage field;
    std::memset(&field, kCanary, sizeof field);
    static_assert(noexcept(qy::strsep_copy(&pos, ",", TypeParam::pass(field))));
    static_assert(noexcept(qy::strsep_copy(&char_pos, ",", TypeParam::pass(field))));
    static_assert(
        std::is_same_v<decltype(qy::strsep_copy(&pos, ",", TypeParam::pass(field))), ssize_t>);
    static_assert(
        std::is_same_v<decltype(qy::strsep_copy(&char_pos, ",", TypeParam::pass(field))), ssize_t>);
    EXPECT_EQ(qy::strsep_copy(&pos, ",", TypeParam::pass(field)), -1);
    EXPECT_EQ(qy::strsep_copy(&char_pos, ",", TypeParam::pass(field)), -1);
    for (size_t i = 0; i < sizeof field; ++i)
        EXPECT_EQ(bytes(field)[i], kCanary);
}

TEST(BufferSizes, SmallestFixedBufferHoldsOneByte)
{
    const char *pos = "xyz";
    char field[2] = {kCanary, kCanary};
    EXPECT_EQ(qy::strsep_copy(&pos, nullptr, field), 3);
    EXPECT_STREQ(field, "x");
    std::array<char, 2> std_field = {kCanary, kCanary};
    pos = "uvw";
    EXPECT_EQ(qy::strsep_copy(&pos, nullptr, std_field), 3);
    EXPECT_STREQ(std_field.data(), "u");
    pos = "rst";
    field[1] = kCanary;
    EXPECT_EQ(qy::strsep_copy(&pos, nullptr, std::span<char, 2>(field)), 3);
    EXPECT_STREQ(field, "r");
}

// A run-time span of one byte has room for the NUL alone: it gets it, as a
// limit of 0 would not write it, but not after the walk has ended.
TEST(BufferSizes, OneByteSpanGetsItsNul)
{
    const char *pos = "ab,";
    char field[2] = {kCanary, kCanary};
    std::span<char> one(field, 1);
    EXPECT_EQ(qy::strsep_copy(&pos, ",", one), 2);
    EXPECT_EQ(field[0], '\0');
    field[0] = kCanary;
    EXPECT_EQ(qy::strsep_copy(&pos, ",", one), 0);
    EXPECT_EQ(field[0], '\0');
    field[0] = kCanary;
    EXPECT_EQ(qy::strsep_copy(&pos, ",", one), -1);
    EXPECT_EQ(field[0], kCanary);
    EXPECT_EQ(field[1], kCanary);
}

// An empty span has no room even for the NUL: as with a limit of 0, the call
// writes nothing, returns the field's length and moves past it, in every
// build.
TEST(BufferSizes, EmptySpanIsWrittenNothing)
{
    const char *text = "ab,c";
    const char *pos = text;
    char field[2] = {kCanary, kCanary};
    EXPECT_EQ(qy::strsep_copy(&pos, ",", std::span<char>(field + 1, 0)), 2);
    EXPECT_EQ(offset_in(text, pos), 3);
    EXPECT_EQ(qy::strsep_copy(&pos, ",", std::span<char>()), 1);
    EXPECT_EQ(offset_in(text, pos), -1);
    EXPECT_EQ(qy::strsep_copy(&pos, ",", std::span<char>(field, 0)), -1);
    EXPECT_EQ(field[0], kCanary);
    EXPECT_EQ(field[1], kCanary);
}

} // namespace
