// SPDX-License-Identifier: MIT
// qy::fields and its fields: each walk held to the plain loop of
// qy_strsep_copy over every kind and size of buffer, the fields kept and
// copied, the misuses refused or made sound, and the stop of a buffer that
// holds its own text.
#include "buffer_kinds.h"

#include <qy.h>
#include <walk_model.h>

#include <gtest/gtest.h>

#include <algorithm>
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
#include <utility>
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
// GoogleTest 1.16 and later allocate with the nothrow form too: left to the
// runtime (AddressSanitizer's replaces it), it would hand the delete above
// memory that free does not own.
[[gnu::noinline]] void *operator new(size_t size, const std::nothrow_t &) noexcept
{
    ++g_allocations;
    return std::malloc(size != 0 ? size : 1);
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

constexpr char kCanary = static_cast<char>(WALK_CANARY);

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
    std::vector<char> buf(size + 1, kCanary);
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

// Calls visit on each field of a range over text, bounded as the loop is:
// a walk that does not end fails the test instead of hanging it.  Returns
// the number of fields.
template <typename Range, typename Visit>
size_t each_field(const char *text, Range &&range, Visit &&visit)
{
    size_t fields = 0;
    size_t most = text != nullptr ? std::strlen(text) + 1 : 0;
    for (const auto &f : range) {
        if (fields++ == most) {
            ADD_FAILURE() << "the range did not end";
            break;
        }
        visit(f);
    }
    return fields;
}

// The walk through a range of qy::fields.  The buffer the range was given,
// if any, is filled with canaries again after each field, so each copy must
// bring its own NUL.
template <typename Range>
std::vector<Seen> range_walk(const char *text, Range &&range, std::span<char> buffer = {})
{
    std::vector<Seen> seen;
    each_field(text, range, [&](const auto &f) {
        Seen s{f.data() - text, f.size(), "", 0, false, f.delimiter()};
        EXPECT_EQ(f.text(), std::string_view(f.data(), f.size()));
        if constexpr (requires { f.c_str(); }) {
            s.copy = f.c_str();
            s.copied = f.copied_size();
            s.truncated = f.truncated();
            EXPECT_EQ(f.c_str()[f.copied_size()], '\0');
        }
        seen.push_back(s);
        std::ranges::fill(buffer, kCanary);
    });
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
            std::vector<char> buf(size, kCanary);
            EXPECT_EQ(
                range_walk(t.text, qy::fields(t.text, t.separators, std::span<char>(buf)), buf),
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
    std::memset(&buf, kCanary, sizeof buf);
    EXPECT_EQ(range_walk(text, qy::fields(text, ",", TypeParam::pass(buf)),
                         std::span<char>(reinterpret_cast<char *>(&buf), sizeof buf)),
              want);
}

TEST(Fields, CopyNoFurtherThanTheBuffer)
{
    struct {
        char buf[4];
        char after[4];
    } out;
    std::memset(&out, kCanary, sizeof out);
    const char *text = "abcdefgh,abc";
    each_field(text, qy::fields(text, ",", out.buf),
               [](const qy::field &f) { EXPECT_LE(f.copied_size(), 3U); });
    EXPECT_EQ(std::string(out.after, sizeof out.after), std::string(4, kCanary));
}

// What the stop prints before it ends the program: glibc's fortify message,
// or nothing from a trap.
#if defined(__GLIBC__) && !defined(__UCLIBC__)
constexpr const char *kStopMessage = "\\*\\*\\* buffer overflow detected \\*\\*\\*";
#else
constexpr const char *kStopMessage = "";
#endif

// The first copy into a buffer that holds the text's first byte would write
// over the text, which the walk only reads: the walk stops the program
// before it copies anything, in every build.
TEST(FieldsDeathTest, TextAsItsOwnBufferStops)
{
    std::string line = "alpha,beta";
    char array[16] = "alpha,beta";
    EXPECT_DEATH((void)qy::fields(line, ",", line), kStopMessage);
    EXPECT_DEATH((void)qy::fields(array, ",", array), kStopMessage);
    EXPECT_DEATH((void)qy::fields(array + 15, ",", array), kStopMessage);
    EXPECT_DEATH((void)qy::fields(array + 4, ",", std::span<char>(array, 5)), kStopMessage);
    EXPECT_EQ(line, "alpha,beta");
    EXPECT_STREQ(array, "alpha,beta");
}

// A text right after the buffer is no part of it, nor one right before.
TEST(Fields, TextBesideTheBufferIsWalked)
{
    struct {
        char before[4];
        char buf[4];
        char after[8];
    } memory = {{'a', ',', 'b', '\0'}, {}, {'c', 'd', ',', 'e', '\0'}};
    std::vector<std::string> seen;
    for (const char *text : {memory.after, memory.before + 2})
        each_field(text, qy::fields(text, ",", memory.buf),
                   [&](const qy::field &f) { seen.emplace_back(f.c_str()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"cd", "e", "b"}));
    EXPECT_STREQ(memory.after, "cd,e");
}

TEST(Fields, NullTextIsAnEmptyRange)
{
    char buf[8];
    std::memset(buf, kCanary, sizeof buf);
    auto copies = qy::fields(nullptr, ",", buf);
    EXPECT_TRUE(copies.begin() == copies.end());
    auto views = qy::fields(nullptr, ",");
    EXPECT_TRUE(views.begin() == views.end());
    EXPECT_EQ(std::string(buf, sizeof buf), std::string(sizeof buf, kCanary));
}

TEST(Fields, BeginAgainLosesNoField)
{
    char buf[8];
    std::memset(buf, kCanary, sizeof buf);
    auto range = qy::fields("one,two,three", ",", buf);
    auto first = range.begin();
    EXPECT_STREQ(first->c_str(), "one");
    auto again = range.begin();
    EXPECT_STREQ(again->c_str(), "one");
    EXPECT_TRUE(first == again);
    ++first;
    EXPECT_STREQ(again->c_str(), "two");
}

// *it++ is the field that was current, its copy included, as the range's
// own: the next one is taken only when the iterator is looked at again.
TEST(Fields, PostfixIncrementGivesTheFieldItWas)
{
    char buf[8];
    std::memset(buf, kCanary, sizeof buf);
    const char *text = "alpha,beta";
    auto range = qy::fields(text, ",", buf);
    auto it = range.begin();
    const qy::field &was = *it++;
    EXPECT_EQ(was.data(), text);
    EXPECT_EQ(was.size(), 5U);
    EXPECT_STREQ(was.c_str(), "alpha");
    EXPECT_EQ(was.copied_size(), 5U);
    EXPECT_EQ(was.delimiter(), ',');
    EXPECT_EQ(&was, &*it);
    EXPECT_STREQ(it->c_str(), "beta");
    EXPECT_EQ(it->delimiter(), '\0');
    ++it;
    EXPECT_TRUE(it == range.end());
}

// Without a buffer, *it++ is the field it was as a value, which stays valid:
// two in one expression are the first field and the second.
TEST(Fields, PostfixIncrementWithoutABufferGivesTheFieldAsAValue)
{
    const char *text = "alpha,beta,gamma";
    auto range = qy::fields(text, ",");
    auto it = range.begin();
    EXPECT_TRUE((std::is_same_v<decltype(*it++), qy::text_field>));
    std::pair<qy::text_field, qy::text_field> p{*it++, *it++};
    EXPECT_EQ(p.first.text(), "alpha");
    EXPECT_EQ(p.first.delimiter(), ',');
    EXPECT_EQ(p.second.text(), "beta");
    EXPECT_EQ(p.second.data(), text + 6);
    qy::text_field last = *it++;
    EXPECT_EQ(last.text(), "gamma");
    EXPECT_EQ(last.delimiter(), '\0');
    EXPECT_TRUE(it == range.end());
}

TEST(Fields, OneByteBufferGivesEmptyCopies)
{
    char one[1] = {kCanary};
    const char *text = "ab,,c";
    EXPECT_EQ(each_field(text, qy::fields(text, ",", std::span<char>(one)),
                         [&](const qy::field &f) {
                             EXPECT_EQ(f.c_str(), one);
                             EXPECT_STREQ(f.c_str(), "");
                             EXPECT_EQ(f.copied_size(), 0U);
                             EXPECT_EQ(f.truncated(), f.size() != 0);
                             one[0] = kCanary;
                         }),
              3U);
}

// An empty span has no room even for the NUL: every field's copy is an empty
// string outside it, cut unless the field is empty, and the span's bytes are
// not written, in every build.
TEST(Fields, EmptySpanGivesEmptyCopiesOutsideIt)
{
    char storage[4];
    std::memset(storage, kCanary, sizeof storage);
    for (std::span<char> empty : {std::span<char>(storage + 1, 0), std::span<char>()}) {
        for (const Text &t : kTexts) {
            SCOPED_TRACE(std::string("text \"") + t.text + "\", span at " +
                         (empty.data() != nullptr ? "storage" : "null"));
            std::vector<Seen> whole = loop_walk(t.text, t.separators, 0);
            std::vector<Seen> seen;
            for (const qy::field &f : qy::fields(t.text, t.separators, empty)) {
                if (seen.size() > whole.size())
                    break;
                ASSERT_NE(f.c_str(), nullptr);
                EXPECT_STREQ(f.c_str(), "");
                EXPECT_FALSE(f.c_str() >= storage && f.c_str() < storage + sizeof storage);
                EXPECT_EQ(f.copied_size(), 0U);
                EXPECT_EQ(f.truncated(), f.size() != 0);
                seen.push_back({f.data() - t.text, f.size(), "", 0, false, f.delimiter()});
            }
            EXPECT_EQ(seen, whole);
        }
    }
    EXPECT_EQ(std::string(storage, sizeof storage), std::string(sizeof storage, kCanary));
}

// A field made by its default constructor, as a container of them makes it,
// is an empty field that is safe to read.
TEST(Fields, DefaultConstructedFieldIsEmpty)
{
    std::vector<qy::field> copies(2);
    EXPECT_STREQ(copies[0].c_str(), "");
    EXPECT_STREQ(copies[1].data(), "");
    EXPECT_EQ(copies[0].size(), 0U);
    EXPECT_EQ(copies[0].copied_size(), 0U);
    EXPECT_FALSE(copies[0].truncated());
    EXPECT_EQ(copies[0].delimiter(), '\0');
    EXPECT_EQ(copies[0].text(), "");
    std::vector<qy::text_field> views(2);
    EXPECT_STREQ(views[0].data(), "");
    EXPECT_EQ(views[1].size(), 0U);
    EXPECT_EQ(views[1].delimiter(), '\0');
    EXPECT_EQ(views[1].text(), "");
}

// A std::string lvalue is a text, with a buffer and without, and a string
// or vector lvalue is a buffer.
TEST(Fields, StringIsATextAndABuffer)
{
    const std::string line = "ab,cde,";
    std::string out(3, kCanary);
    std::vector<char> vout(3, kCanary);
    for (const Text &t : {Text{line.c_str(), ","}}) {
        EXPECT_EQ(range_walk(t.text, qy::fields(line, ",", out), out), loop_walk(t.text, ",", 3));
        EXPECT_EQ(range_walk(t.text, qy::fields(line, ",", vout), vout), loop_walk(t.text, ",", 3));
        EXPECT_EQ(range_walk(t.text, qy::fields(line, ",")), loop_walk(t.text, ",", 0));
    }
    char buf[4];
    std::memset(buf, kCanary, sizeof buf);
    std::string text = "x";
    EXPECT_EQ(each_field(text.c_str(), qy::fields(text, nullptr, buf),
                         [&](const qy::field &f) {
                             EXPECT_EQ(f.data(), text.c_str());
                             EXPECT_STREQ(f.c_str(), "x");
                         }),
              1U);
}

// A text with a length: its fields are those of the loop over the same
// bytes with a NUL after them, with every buffer size and none.  view(bytes)
// gives the text as each kind: a std::string, a std::string_view followed
// by bytes of no set, which a walk that read past its end would take into
// its last field, and a field of an outer walk, whose next byte is the outer
// delimiter; with sets that take each way of finding a field.
TEST(Fields, TextWithALengthMatchesTheLoop)
{
    const char *const long_set = "0123456789ABCDEF;,";
    for (const Text &t : kTexts) {
        for (const char *set : {t.separators, long_set}) {
            const std::string line = t.text;
            std::string block = line + "zz";
            const std::string_view view(block.data(), line.size());
            // The text as the first field of an outer walk over "text|rest".
            const std::string outer = line + "|rest";
            auto outer_range = qy::fields(outer.c_str(), "|");
            const qy::text_field field = *outer_range.begin();
            auto check = [&](const char *kind, const char *base, auto &&text) {
                for (size_t size : {0U, 1U, 2U, 4U, 9U, 64U}) {
                    SCOPED_TRACE(::testing::Message()
                                 << kind << " \"" << line << "\", set \""
                                 << (set != nullptr ? set : "(null)") << "\", buffer of " << size);
                    std::vector<char> buf(size, kCanary);
                    std::vector<Seen> want = loop_walk(line.c_str(), set, size);
                    if (size == 0) {
                        EXPECT_EQ(range_walk(base, qy::fields(text, set)), want);
                        continue;
                    }
                    EXPECT_EQ(range_walk(base, qy::fields(text, set, std::span<char>(buf)), buf),
                              want);
                }
            };
            check("std::string", line.data(), line);
            check("std::string_view", view.data(), view);
            check("outer field", field.data(), field);
            check("outer field's text", field.data(), field.text());
        }
    }
}

// In a text with a length a NUL is a byte of a field, whichever way the walk
// finds the fields: a std::string, a view, and the fields of either as
// texts of an inner walk, through their NUL too.
TEST(Fields, NulInATextWithALengthIsAByteOfAField)
{
    using namespace std::string_view_literals;
    const std::string line("a,b\0c;d\0,\0"sv);
    auto walk = [](auto &&text, const char *set) {
        std::vector<std::string_view> seen;
        char buf[8];
        for (const qy::field &f : qy::fields(text, set, buf)) {
            EXPECT_EQ(std::string_view(f.c_str(), f.copied_size()), f.text());
            seen.push_back(f.text());
            if (seen.size() > 16)
                break;
        }
        return seen;
    };
    const std::vector<std::string_view> by_comma = {"a"sv, "b\0c;d\0"sv, "\0"sv};
    const std::vector<std::string_view> by_both = {"a"sv, "b\0c"sv, "d\0"sv, "\0"sv};
    EXPECT_EQ(walk(line, ","), by_comma);
    EXPECT_EQ(walk(std::string_view(line), ","), by_comma);
    EXPECT_EQ(walk(line, ",;"), by_both);
    EXPECT_EQ(walk(std::string_view(line), ",;"), by_both);
    // Sets of one byte and of two, each without the outer delimiter.
    for (const char *set : {";", ";:"}) {
        std::vector<std::string_view> inner;
        for (const qy::text_field &f : qy::fields(line, ","))
            for (const auto &part : walk(f, set))
                inner.push_back(part);
        EXPECT_EQ(inner, by_both);
    }
}

// The set may be a std::string lvalue, up to its first NUL.
TEST(Fields, StringIsASet)
{
    const std::string set = ",;";
    const char *text = "a,b;c";
    char buf[4];
    EXPECT_EQ(range_walk(text, qy::fields(text, set, buf)), loop_walk(text, ",;", 4));
    EXPECT_EQ(range_walk(text, qy::fields(text, set)), loop_walk(text, ",;", 0));
}

// An empty view is the empty text, with no bytes of its own.
TEST(Fields, EmptyViewIsOneEmptyField)
{
    for (std::string_view view : {std::string_view(), std::string_view("x", 0)}) {
        std::vector<size_t> sizes;
        char buf[4];
        for (const qy::field &f : qy::fields(view, ",", buf)) {
            EXPECT_NE(f.data(), nullptr);
            EXPECT_STREQ(f.c_str(), "");
            EXPECT_EQ(f.delimiter(), '\0');
            sizes.push_back(f.size());
        }
        EXPECT_EQ(sizes, std::vector<size_t>{0});
    }
}

// Of a text with a length, a buffer that holds any byte the walk reads stops
// the walk: every byte of it, and the NUL after a std::string.
TEST(FieldsDeathTest, BufferInsideATextWithALengthStops)
{
    std::string line = "alpha,beta";
    const std::string_view view(line.data(), 5);
    EXPECT_DEATH((void)qy::fields(line, ",", std::span<char>(&line[1], 4)), kStopMessage);
    EXPECT_DEATH((void)qy::fields(line, ",", std::span<char>(&line[10], 1)), kStopMessage);
    EXPECT_DEATH((void)qy::fields(view, ",", std::span<char>(&line[4], 2)), kStopMessage);
    EXPECT_EQ(line, "alpha,beta");
    // The byte after a view is none of its own.
    std::vector<std::string> seen;
    for (const qy::field &f : qy::fields(view, ",", std::span<char>(&line[5], 5)))
        seen.emplace_back(f.c_str());
    EXPECT_EQ(seen, std::vector<std::string>{"alph"});
}

// A field that outlives its step is kept as what stays valid: its whole text,
// or a string of its copy.
TEST(Fields, KeptFieldsAreItsTextOrACopyOfIt)
{
    char buf[4];
    std::memset(buf, kCanary, sizeof buf);
    std::vector<std::string> copies;
    std::vector<qy::text_field> whole;
    const char *text = "alpha,beta,gamma";
    each_field(text, qy::fields(text, ",", buf), [&](const qy::field &f) {
        copies.emplace_back(f.c_str(), f.copied_size());
        whole.push_back(f);
    });
    EXPECT_EQ(copies, (std::vector<std::string>{"alp", "bet", "gam"}));
    ASSERT_EQ(whole.size(), 3U);
    EXPECT_EQ(whole[0].text(), "alpha");
    EXPECT_EQ(whole[2].text(), "gamma");
    EXPECT_EQ(whole[1].delimiter(), ',');
}

// The algorithms and views that only look take the fields as
// const qy::field &.  clang 14 with libstdc++ 12 builds no std::views
// adaptor at all; clang 16 does.
TEST(Fields, AlgorithmsThatOnlyLookTakeTheFields)
{
    const char *text = "a,bb,,ccc,dddd,e";
    char buf[3];
    std::memset(buf, kCanary, sizeof buf);
    auto long_field = [](const qy::field &f) { return f.size() >= 2; };
    // The algorithms walk on their own, unbounded: only a walk shown to end
    // is given to them.
    ASSERT_EQ(range_walk(text, qy::fields(text, ",", buf)).size(), 6U);
    ASSERT_EQ(range_walk(text, qy::fields(text, ",")).size(), 6U);
    auto r1 = qy::fields(text, ",", buf);
    EXPECT_EQ(std::ranges::count_if(r1, long_field), 3);
    auto r2 = qy::fields(text, ",", buf);
    auto found = std::ranges::find_if(r2, [](const qy::field &f) { return f.truncated(); });
    ASSERT_TRUE(found != r2.end());
    EXPECT_EQ(found->text(), "ccc");
    EXPECT_STREQ(found->c_str(), "cc");
    auto r3 = qy::fields(text, ",", buf);
    EXPECT_EQ(std::ranges::distance(r3), 6);
#if !defined(__clang__) || __clang_major__ >= 16
    std::vector<std::string> kept;
    for (const std::string &s :
         qy::fields(text, ",", buf) | std::views::filter(long_field) | std::views::drop(1) |
             std::views::take(1) |
             std::views::transform([](const qy::field &f) { return std::string(f.c_str()); }))
        kept.push_back(s);
    EXPECT_EQ(kept, (std::vector<std::string>{"cc"}));
    auto r4 = qy::fields(text, ",");
    size_t sizes = 0;
    for (size_t n : r4 | std::views::transform([](const qy::text_field &f) { return f.size(); }))
        sizes += n;
    EXPECT_EQ(sizes, 11U);
#endif
}

TEST(Fields, WholeFieldOutlivesItsCopy)
{
    char buf[4];
    std::memset(buf, kCanary, sizeof buf);
    std::vector<std::string_view> whole;
    const char *text = "a-long-field,x";
    each_field(text, qy::fields(text, ",", buf),
               [&](const qy::field &f) { whole.push_back(f.text()); });
    EXPECT_EQ(whole, (std::vector<std::string_view>{"a-long-field", "x"}));
}

// std::ranges::copy of a walk with a buffer into a std::vector<qy::text_field>
// keeps the text_field part of each field, which stays valid: the algorithm
// walks on its own, so only a walk shown to end is given to it.
TEST(Fields, CopyIntoTextFieldsKeepsEachWholeField)
{
    char buf[4];
    std::memset(buf, kCanary, sizeof buf);
    const char *text = "alpha,,beta";
    ASSERT_EQ(range_walk(text, qy::fields(text, ",", buf)).size(), 3U);
    std::vector<qy::text_field> kept;
    auto range = qy::fields(text, ",", buf);
    std::ranges::copy(range, std::back_inserter(kept));
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_EQ(kept[0].text(), "alpha");
    EXPECT_EQ(kept[1].text(), "");
    EXPECT_EQ(kept[2].text(), "beta");
    EXPECT_EQ(kept[2].delimiter(), '\0');
}

TEST(Fields, AllocateNothing)
{
    std::string text(1000, 'a');
    for (size_t i = 0; i < text.size(); i += 7)
        text[i] = ',';
    char buf[4];
    std::memset(buf, kCanary, sizeof buf);
    size_t before = g_allocations;
    size_t fields = 0;
    auto count = [&](const auto &f) { fields += f.size() != 0 ? 1U : 0U; };
    each_field(text.c_str(), qy::fields(text.c_str(), ",", buf), count);
    each_field(text.c_str(), qy::fields(text.c_str(), ","), count);
    EXPECT_EQ(g_allocations, before);
    EXPECT_EQ(fields, 2 * 143U);
}

using CopyRange = qy::field_range<qy::field>;
using ViewRange = qy::field_range<qy::text_field>;

template <typename Range>
concept TemporaryHasBegin = requires
{
    std::declval<Range>().begin();
};

// What could only dangle is refused at compile time: a field's copy would go
// stale, so a field is moved, never copied (a text_field, which only points
// into the text, is copied), and an iterator would outlive a temporary
// range.  Checked here, not by static_assert, so that a header which lets
// them through still builds the suite and fails this test.
TEST(Fields, WhatWouldDangleIsRefused)
{
    EXPECT_FALSE(std::is_copy_constructible_v<qy::field>);
    EXPECT_FALSE(std::is_copy_assignable_v<qy::field>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<qy::field>);
    EXPECT_TRUE(std::is_nothrow_move_assignable_v<qy::field>);
    EXPECT_TRUE(std::is_copy_constructible_v<qy::text_field>);
    EXPECT_FALSE(TemporaryHasBegin<CopyRange>);
    EXPECT_FALSE(TemporaryHasBegin<ViewRange>);
    EXPECT_TRUE(TemporaryHasBegin<CopyRange &>);
}

// What the standard library asks of an input range and its iterator.
static_assert(std::ranges::input_range<CopyRange>);
static_assert(std::ranges::input_range<ViewRange>);
static_assert(std::input_iterator<CopyRange::iterator>);
static_assert(std::is_same_v<std::iterator_traits<CopyRange::iterator>::iterator_category,
                             std::input_iterator_tag>);
static_assert(std::is_same_v<std::ranges::range_value_t<CopyRange>, qy::field>);
static_assert(std::ranges::common_range<CopyRange>);
static_assert(!std::ranges::forward_range<CopyRange>);
static_assert(!std::ranges::range<const CopyRange>);
static_assert(
    std::is_same_v<decltype(*std::declval<CopyRange::iterator &>()++), const qy::field &>);
static_assert(std::input_iterator<ViewRange::iterator>);
static_assert(std::is_same_v<std::iter_reference_t<ViewRange::iterator>, const qy::text_field &>);
static_assert(std::is_trivially_copyable_v<qy::text_field>);
static_assert(std::is_nothrow_default_constructible_v<qy::field> &&
              std::is_nothrow_default_constructible_v<qy::text_field>);
// The texts: a const char *, or a text with a length (a std::string lvalue,
// a std::string_view, a field); what the walk would outlive is refused.
template <typename Text>
concept IsText = requires(Text text, char (&buf)[4])
{
    qy::fields(text, ",");
    qy::fields(text, ",", buf);
};
static_assert(IsText<const char *> && IsText<std::string &> && IsText<const std::string &> &&
              IsText<std::string_view> && IsText<const qy::text_field &> &&
              IsText<const qy::field &>);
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
