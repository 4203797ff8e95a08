/*
 * Checks qy_strsep_copy against a table of walks, each pairing a text, separator set and limit
 * with the fields expected from successive calls. The parameterized tests feed every row to one
 * helper three ways: with the row's limit, with a zero limit, and with a zero limit and null
 * buffer. The helper carries a single position from call to call, so the fields must be checked in
 * order. Separate guard tests cover null arguments.
 */
#include <qy.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// No expected field contains this byte, so a stray copy of field text or a NUL cannot pass for an
// untouched byte.
constexpr char kCanary = '\x5a';

struct Field {
    std::string bytes;   // what lands in the buffer, before its NUL
    ssize_t length;      // the call's result
    std::ptrdiff_t next; // offset of the new position, or -1 for null
};

struct WalkCase {
    const char *name;
    std::string text;
    const char *separators;
    // Counts field bytes without the NUL, so a buffer needs one byte more: "abc" fits a limit of 3
    // and occupies 4.
    size_t copy_max;
    // The last entry must have next == -1, because the helper expects the call after it to return
    // -1.
    std::vector<Field> fields;
};

const WalkCase kWalks[] = {
    {"TwoFields", "a,b", ",", 8, {{"a", 1, 2}, {"b", 1, -1}}},
    {"AdjacentDelimitersGiveEmptyFields",
     "a,,b,",
     ",",
     8,
     {{"a", 1, 2}, {"", 0, 3}, {"b", 1, 5}, {"", 0, -1}}},
    {"OnlyDelimiters", ",,", ",", 8, {{"", 0, 1}, {"", 0, 2}, {"", 0, -1}}},
    {"EmptyTextIsOneEmptyField", "", ",", 8, {{"", 0, -1}}},
    {"LeadingDelimiter", ",a", ",", 8, {{"", 0, 1}, {"a", 1, -1}}},
    {"AnyByteOfTheSetEndsAField", "a;b,c", ",;", 8, {{"a", 1, 2}, {"b", 1, 4}, {"c", 1, -1}}},
    {"RepeatedSetBytesDoNotMatter", "a;b,c", ";,;,,", 8, {{"a", 1, 2}, {"b", 1, 4}, {"c", 1, -1}}},
    {"EmptySetTakesTheRestOfTheText", "a,b;c", "", 8, {{"a,b;c", 5, -1}}},
    {"TruncatedFieldReportsFullLength", "abcdef,x", ",", 3, {{"abc", 6, 7}, {"x", 1, -1}}},
    {"FieldExactlyAtTheLimit", "abc,x", ",", 3, {{"abc", 3, 4}, {"x", 1, -1}}},
    {"LimitOfOne", "ab,", ",", 1, {{"a", 2, 3}, {"", 0, -1}}},
    {"LargestLimitCopiesWholeField", "abcdef,g", ",", SIZE_MAX, {{"abcdef", 6, 7}, {"g", 1, -1}}},
    {"HighBytesCompareByValue",
     "\x80\xff,\xff\x7f",
     "\xff",
     8,
     {{"\x80", 1, 2}, {",", 1, 4}, {"\x7f", 1, -1}}},
    {"OneDelimiterConsumedPerCall", "\t\t", "\t ", 8, {{"", 0, 1}, {"", 0, 2}, {"", 0, -1}}},
};

void PrintTo(const WalkCase &wc, std::ostream *os)
{
    *os << wc.name;
}

class Walk : public testing::TestWithParam<WalkCase> {};

// Walks a text with the given limit, checking each result, position, and every
// byte of a canary-filled buffer, then that the text is unchanged.
void walk(const WalkCase &wc, size_t copy_max, char *buffer, size_t buffer_size)
{
    // Kept to show that delimiters are not overwritten in the text, as strsep would do.
    const std::string original = wc.text;
    const char *pos = wc.text.c_str();
    for (const Field &f : wc.fields) {
        SCOPED_TRACE("field \"" + f.bytes + "\"");
        // Refilled before each call, so bytes left by an earlier, longer field cannot hide or fake
        // a write.
        if (buffer != nullptr)
            std::fill(buffer, buffer + buffer_size, kCanary);
        ASSERT_EQ(qy_strsep_copy(&pos, wc.separators, buffer, copy_max), f.length);
        if (f.next < 0)
            EXPECT_EQ(pos, nullptr);
        else
            EXPECT_EQ(pos, wc.text.c_str() + f.next);
        if (buffer == nullptr)
            continue;
        // Counts what was stored, not the result: "abcdef" with limit 3 returns 6 but writes "abc"
        // and a NUL, so bytes from index 4 on must still be canaries.
        size_t written = copy_max == 0 ? 0 : f.bytes.size() + 1;
        if (written != 0) {
            EXPECT_EQ(std::string(buffer, f.bytes.size()), f.bytes);
            EXPECT_EQ(buffer[f.bytes.size()], '\0');
        }
        for (size_t i = written; i < buffer_size; ++i)
            ASSERT_EQ(buffer[i], kCanary) << "byte " << i << " written";
    }
    // The position is null once the last field is taken; a further call must return -1 and not
    // even store a NUL.
    char untouched[4];
    std::fill(std::begin(untouched), std::end(untouched), kCanary);
    EXPECT_EQ(qy_strsep_copy(&pos, wc.separators, untouched, sizeof untouched - 1), -1);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(std::string(untouched, sizeof untouched), std::string(sizeof untouched, kCanary));
    EXPECT_EQ(wc.text, original);
}

TEST_P(Walk, WithTheCaseLimit)
{
    // The table's longest field is 6 bytes, so 32 suffices even for the SIZE_MAX row; a longer
    // field needs a larger buffer.
    char buffer[32];
    walk(GetParam(), GetParam().copy_max, buffer, sizeof buffer);
}

TEST_P(Walk, ZeroLimitMovesTheSameAndWritesNothing)
{
    char buffer[32];
    walk(GetParam(), 0, buffer, sizeof buffer);
}

TEST_P(Walk, ZeroLimitAcceptsNullBuffer)
{
    walk(GetParam(), 0, nullptr, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<WalkCase> &param) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits and underscores.
                             return std::string(param.param.name);
                         });

TEST(Guards, NullPositionAddressReturnsMinusOneAndWritesNothing)
{
    char buffer[4] = {kCanary, kCanary, kCanary, kCanary};
    EXPECT_EQ(qy_strsep_copy(nullptr, ",", buffer, 3), -1);
    EXPECT_EQ(std::string(buffer, 4), std::string(4, kCanary));
}

TEST(Guards, NullSeparatorsAreTheEmptySet)
{
    const char *text = "a,b;c";
    const char *pos = text;
    char buffer[8];
    EXPECT_EQ(qy_strsep_copy(&pos, nullptr, buffer, 7), 5);
    EXPECT_STREQ(buffer, "a,b;c");
    EXPECT_EQ(pos, nullptr);
}

TEST(Guards, NullBufferWithLimitCopiesNothing)
{
    const char *text = "abc,d";
    const char *pos = text;
    EXPECT_EQ(qy_strsep_copy(&pos, ",", nullptr, 8), 3);
    // Three field bytes plus the consumed comma put the position at offset 4, on "d".
    EXPECT_EQ(pos, text + 4);
    EXPECT_EQ(qy_strsep_copy(&pos, ",", nullptr, SIZE_MAX), 1);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(qy_strsep_copy(&pos, ",", nullptr, 8), -1);
}

} // namespace
