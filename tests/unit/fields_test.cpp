// SPDX-License-Identifier: MIT
#include "buffer_kinds.h"

#include <qy.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Counts the program's allocations, so a walk can show that it makes none.
// Kept out of line, where GCC would pair an inlined new with free.
static size_t g_allocations = 0;

[[gnu::noinline]] void *operator new(size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void *p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void *p, size_t) noexcept
{
    std::free(p);
}

namespace {

// One field as a walk gives it: where it starts in the text, its length, its
// copy, the copy's length, whether it was cut, and the byte that ended it.
struct Seen {
    std::ptrdiff_t offset;
    size_t size;
    std::string copy;
    size_t copied;
    bool truncated;
    char delimiter;
    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &s, std::ostream *os)
{
    *os << "{offset " << s.offset << ", size " << s.size << ", copy \"" << s.copy << "\", copied "
        << s.copied << ", truncated " << s.truncated << ", delimiter " << int(s.delimiter) << "}";
}

// The walk as calling qy_strsep_copy in a loop gives it, with a buffer of
// `size` bytes (0: no buffer).  A text of n bytes has at most n + 1 fields.
std::vector<Seen> loop_walk(const char *text, const char *separators, size_t size)
{
    std::vector<Seen> seen;
    std::vector<char> buf(size + 1, '\x7e');
    size_t limit = size > 1 ? size - 1 : 0;
    const char *pos = text;
    for (size_t left = text != nullptr ? std::strlen(text) + 2 : 1; left != 0; --left) {
        const char *start = pos;
        buf[0] = '\0';
        ssize_t n = qy_strsep_copy(&pos, separators, buf.data(), limit);
        if (n == -1)
            return seen;
        size_t length = static_cast<size_t>(n);
        seen.push_back({start - text, length, size != 0 ? buf.data() : "",
                        size != 0 ? std::min(length, limit) : 0, size != 0 && length > limit,
                        pos != nullptr ? pos[-1] : '\0'});
    }
    ADD_FAILURE() << "the loop did not end";
    return seen;
}

// The walk through a range of qy::fields, bounded as the loop is.
template <typename Range> std::vector<Seen> range_walk(const char *text, Range &&range)
{
    std::vector<Seen> seen;
    size_t left = text != nullptr ? std::strlen(text) + 1 : 1;
    for (const auto &f : range) {
        if (left-- == 0) {
            ADD_FAILURE() << "the range did not end";
            break;
        }
        Seen s{f.data() - text, f.size(), "", 0, false, f.delimiter()};
        EXPECT_EQ(f.text(), std::string_view(f.data(), f.size()));
        if constexpr (requires { f.c_str(); }) {
            s.copy = f.c_str();
            s.copied = f.copied_size();
            s.truncated = f.truncated();
            EXPECT_EQ(f.c_str()[f.copied_size()], '\0');
        }
        seen.push_back(s);
    }
    return seen;
}

struct Text {
    const char *text;
    const char *separators;
};

const Text kTexts[] = {
    {"a,b", ","},
    {"a,,b,", ","},
    {",,", ","},
    {"", ","},
    {",a", ","},
    {"a;b,c", ",;"},
    {"abc", ""},
    {"abc,x", nullptr},
    {"abcdefgh,x,abcdefghijklmnop", ","},
    {"\x80\xff,\xff\x7f", "\xff"},
    {"\t\t", "\t "},
};

TEST(Fields, MatchTheLoopForEveryBufferSize)
{
    for (const Text &t : kTexts) {
        for (size_t size : {1U, 2U, 4U, 9U, 64U}) {
            SCOPED_TRACE(std::string("text \"") + t.text + "\", buffer of " + std::to_string(size));
            std::vector<char> buf(size);
            EXPECT_EQ(range_walk(t.text, qy::fields(t.text, t.separators, std::span<char>(buf))),
                      loop_walk(t.text, t.separators, size));
        }
        SCOPED_TRACE(std::string("text \"") + t.text + "\", no buffer");
        EXPECT_EQ(range_walk(t.text, qy::fields(t.text, t.separators)),
                  loop_walk(t.text, t.separators, 0));
    }
}

template <typename Kind> class FieldsOfKind : public ::testing::Test {
};
using Kinds = ::testing::Types<QY_TEST_FIXED_KINDS, QY_TEST_RUNTIME_KINDS>;
TYPED_TEST_SUITE(FieldsOfKind, Kinds);

TYPED_TEST(FieldsOfKind, MatchTheLoop)
{
    const char *text = "abcdefgh,x,,abc";
    std::vector<Seen> want = loop_walk(text, ",", 4);
    ASSERT_EQ(want.size(), 4U);
    typename TypeParam::template Sized<4> buf;
    EXPECT_EQ(range_walk(text, qy::fields(text, ",", TypeParam::pass(buf))), want);
}

TEST(Fields, CopyNoFurtherThanTheBuffer)
{
    struct {
        char buf[4];
        char after[4];
    } out;
    std::memset(&out, '\x7e', sizeof out);
    for (const qy::field &f : qy::fields("abcdefgh,abc", ",", out.buf))
        EXPECT_LE(f.copied_size(), 3U);
    EXPECT_EQ(std::string(out.after, sizeof out.after), "\x7e\x7e\x7e\x7e");
}

TEST(Fields, NullTextIsAnEmptyRange)
{
    char buf[8];
    auto copies = qy::fields(nullptr, ",", buf);
    EXPECT_TRUE(copies.begin() == copies.end());
    auto views = qy::fields(nullptr, ",");
    EXPECT_TRUE(views.begin() == views.end());
}

TEST(Fields, BeginAgainLosesNoField)
{
    char buf[8];
    auto range = qy::fields("one,two,three", ",", buf);
    auto first = range.begin();
    EXPECT_STREQ(first->c_str(), "one");
    auto again = range.begin();
    EXPECT_STREQ(again->c_str(), "one");
    EXPECT_TRUE(first == again);
    ++first;
    EXPECT_STREQ(again->c_str(), "two");
}

// *it++ is the field that was current, its copy included: the next one is
// taken only when the iterator is looked at again.
TEST(Fields, PostfixIncrementGivesTheFieldItWas)
{
    char buf[8];
    const char *text = "alpha,beta";
    auto range = qy::fields(text, ",", buf);
    auto it = range.begin();
    qy::field was = *it++;
    EXPECT_EQ(was.data(), text);
    EXPECT_STREQ(was.c_str(), "alpha");
    EXPECT_EQ(was.delimiter(), ',');
    EXPECT_STREQ(it->c_str(), "beta");
    EXPECT_EQ(it->delimiter(), '\0');
    ++it;
    EXPECT_TRUE(it == range.end());
}

TEST(Fields, OneByteBufferGivesEmptyCopies)
{
    char one[1];
    size_t fields = 0;
    for (const qy::field &f : qy::fields("ab,,c", ",", std::span<char>(one))) {
        EXPECT_STREQ(f.c_str(), "");
        EXPECT_EQ(f.copied_size(), 0U);
        EXPECT_EQ(f.truncated(), f.size() != 0);
        ++fields;
    }
    EXPECT_EQ(fields, 3U);
}

TEST(Fields, WholeFieldOutlivesItsCopy)
{
    char buf[4];
    std::vector<std::string_view> whole;
    for (const qy::field &f : qy::fields("a-long-field,x", ",", buf))
        whole.push_back(f.text());
    EXPECT_EQ(whole, (std::vector<std::string_view>{"a-long-field", "x"}));
}

TEST(Fields, AllocateNothing)
{
    std::string text(1000, 'a');
    for (size_t i = 0; i < text.size(); i += 7)
        text[i] = ',';
    char buf[4];
    size_t before = g_allocations;
    size_t fields = 0;
    for (const qy::field &f : qy::fields(text.c_str(), ",", buf))
        fields += f.size() != 0 ? 1U : 0U;
    for (const auto &f : qy::fields(text.c_str(), ","))
        fields += f.size() != 0 ? 1U : 0U;
    EXPECT_EQ(g_allocations, before);
    EXPECT_EQ(fields, 2 * 143U);
}

using CopyRange = qy::field_range<qy::field>;
using ViewRange = qy::field_range<qy::text_field>;

// What the standard library asks of an input range and its iterator.
static_assert(std::ranges::input_range<CopyRange>);
static_assert(std::ranges::input_range<ViewRange>);
static_assert(std::input_iterator<CopyRange::iterator>);
static_assert(std::is_same_v<std::iterator_traits<CopyRange::iterator>::iterator_category,
                             std::input_iterator_tag>);
static_assert(std::is_same_v<std::ranges::range_value_t<CopyRange>, qy::field>);
static_assert(
    std::is_convertible_v<decltype(*std::declval<CopyRange::iterator &>()++), const qy::field &>);
// Nothing throws; a walk without a buffer has no copy.
static_assert(noexcept(qy::fields("", ",")));
static_assert(noexcept(std::declval<CopyRange &>().begin()));
static_assert(noexcept(*std::declval<CopyRange::iterator &>()));
static_assert(noexcept(++std::declval<CopyRange::iterator &>()));
template <typename Field>
concept HasCopy = requires(const Field &f)
{
    f.c_str();
};
static_assert(!HasCopy<qy::text_field>);
static_assert(HasCopy<qy::field>);
// Only qy::fields makes a range, so its size checks cannot be gone around.
static_assert(!std::is_constructible_v<CopyRange, const char *, const char *, char *, size_t>);

} // namespace
