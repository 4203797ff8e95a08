// SPDX-License-Identifier: MIT
// Walks worked out by hand (kWalks, each row also run through the model's
// checker), every short text over a small alphabet and seeded random walks,
// each held to the model.
#include "offset.h"
#include <walk_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Field {
    std::string bytes;   // what lands in the buffer, before its NUL
    ssize_t length;      // the call's result
    std::ptrdiff_t next; // offset of the new position, or -1 for null
};

struct WalkCase {
    const char *name;
    std::string text;
    const char *separators;
    size_t copy_max;
    std::vector<Field> fields;
};

// Every byte value but NUL, in order.
std::string every_byte()
{
    std::string bytes;
    for (int b = 1; b <= 255; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Walks worked out by hand: they hold the model to the rule, and the checker
// holds the library to the model.  fuzz/corpus/ seeds the fuzzer with some of
// the same texts, but neither list is made from the other: a seed is bytes in
// the fuzzer's input format with no fields to expect, and the fuzzer grows
// the corpus on its own, while a row here is the fields a person worked out.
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
    {"NullSetIsTheEmptySet", "a,b;c", nullptr, 8, {{"a,b;c", 5, -1}}},
    {"EmptySetKeepsEveryByteInTheField", every_byte(), "", 255, {{every_byte(), 255, -1}}},
    {"NullSetKeepsEveryByteInTheField", every_byte(), nullptr, 255, {{every_byte(), 255, -1}}},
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

class Walk : public testing::TestWithParam<WalkCase> {
  protected:
    // The checker's verdict on the library for this case's walk.
    static std::string check(size_t copy_max, bool null_buffer, size_t guard)
    {
        const WalkCase &wc = GetParam();
        walk w{};
        w.text = wc.text.c_str();
        w.length = wc.text.size();
        w.separators = wc.separators;
        w.copy_max = copy_max;
        w.null_buffer = null_buffer ? 1 : 0;
        w.guard = guard;
        char report[512] = "";
        return check_walk(&w, report, sizeof report) == 0 ? "" : report;
    }
};

TEST_P(Walk, ModelGivesTheFieldsWorkedOutByHand)
{
    const WalkCase &wc = GetParam();
    const char *pos = wc.text.c_str();
    for (const Field &f : wc.fields) {
        SCOPED_TRACE("field \"" + f.bytes + "\"");
        // No field is longer than its text, whatever the limit.
        std::string buffer(std::min(wc.copy_max, wc.text.size()) + 1, '\x7e');
        ASSERT_EQ(model_strsep_copy(&pos, wc.separators, &buffer[0], wc.copy_max), f.length);
        EXPECT_EQ(std::string(buffer.c_str()), f.bytes);
        ASSERT_EQ(offset_in(wc.text.c_str(), pos), f.next)
            << "the position, as an offset (-1: null)";
    }
    EXPECT_EQ(model_strsep_copy(&pos, wc.separators, nullptr, 0), -1);
}

TEST_P(Walk, LibraryMatchesTheModelWithTheCaseLimit)
{
    EXPECT_EQ(check(GetParam().copy_max, false, 0), "");
    EXPECT_EQ(check(GetParam().copy_max, false, 16), "");
}

TEST_P(Walk, ZeroLimitMovesTheSameAndWritesNothing)
{
    EXPECT_EQ(check(0, false, 0), "");
    EXPECT_EQ(check(0, false, 16), "");
}

TEST_P(Walk, NullBufferCopiesNothing)
{
    EXPECT_EQ(check(0, true, 0), "");
    EXPECT_EQ(check(GetParam().copy_max, true, 0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Walk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<WalkCase> &param) {
                             return std::string(param.param.name);
                         });

TEST(Model, AllShortTextsOverAFiveByteAlphabet)
{
    char report[512] = "";
    EXPECT_EQ(check_short_texts(5, report, sizeof report), 0) << report;
}

// Fields of hundreds and thousands of bytes, clipped at limits around the
// widths a copy may be made in, copied whole, and just fitting.
TEST(Model, LongFieldsAtManyLimits)
{
    for (size_t length : {255U, 256U, 257U, 300U, 511U, 512U, 513U, 1000U, 4095U, 4096U, 4097U}) {
        const std::string text = std::string(length, 'x') + ',' + std::string(length / 2, 'y');
        for (size_t copy_max :
             {size_t{1}, size_t{7}, size_t{64}, size_t{255}, size_t{256}, size_t{257}, size_t{299},
              size_t{511}, size_t{512}, length - 1, length, length + 1}) {
            walk w{};
            w.text = text.c_str();
            w.length = text.size();
            w.separators = ",";
            w.copy_max = copy_max;
            for (size_t guard : {0U, 8U}) {
                w.guard = guard;
                char report[512] = "";
                EXPECT_EQ(check_walk(&w, report, sizeof report), 0)
                    << "field of " << length << ", limit " << copy_max << ": " << report;
            }
        }
    }
}

TEST(Model, SeededRandomLongerTexts)
{
    char report[512] = "";
    EXPECT_EQ(check_seeded_walks(12345, 20000, report, sizeof report), 0) << report;
}

} // namespace
