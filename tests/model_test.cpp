/*
 * Checks qy_strsep_copy against a byte-by-byte model, over all texts of up to five alphabet bytes
 * and then over 20000 generated longer ones. Both tests hand a text, set and limit to
 * compare_walk, which moves a library position and a model position forward together. A fatal
 * assertion there leaves only that function, so the tests look for one after each walk and stop.
 */
#include <qy.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A deliberately naive restatement of the walking rule, byte by byte, with
// no string routine, to compare the library against.
struct ModelStep {
    std::string copy; // the bytes expected before the NUL
    ssize_t length;
    const char *next;
};

bool is_separator(char c, const char *separators)
{
    for (const char *s = separators; *s != '\0'; ++s)
        if (*s == c)
            return true;
    return false;
}

ModelStep model(const char *pos, const char *separators, size_t copy_max)
{
    size_t n = 0;
    while (pos[n] != '\0' && !is_separator(pos[n], separators))
        ++n;
    ModelStep step;
    for (size_t i = 0; i < n && i < copy_max; ++i)
        step.copy.push_back(pos[i]);
    step.length = static_cast<ssize_t>(n);
    // The delimiter is stepped over but the NUL is not: in "a," the first step points at the NUL,
    // which gives one more empty field, then null.
    step.next = pos[n] == '\0' ? nullptr : pos + n + 1;
    return step;
}

constexpr unsigned char kCanary = 0xa5;

// Walks the text with both, after filling a buffer with canaries, and checks
// the result, the position and every byte of the buffer on each call.
void compare_walk(const std::string &text, const char *separators, size_t copy_max)
{
    std::array<char, 64> buffer;
    const std::string original = text;
    const char *pos = text.c_str();
    const char *model_pos = pos;
    for (int calls = 0; model_pos != nullptr; ++calls) {
        // Calls count from 0 and n bytes hold at most n + 1 fields, so the highest index is n.
        ASSERT_LE(calls, static_cast<int>(text.size())) << "walk did not end";
        ModelStep want = model(model_pos, separators, copy_max);
        buffer.fill(static_cast<char>(kCanary));
        ASSERT_EQ(qy_strsep_copy(&pos, separators, buffer.data(), copy_max), want.length);
        ASSERT_EQ(pos, want.next);
        size_t written = 0;
        // A limit of 0 writes not even the NUL, so the whole buffer must stay canaries.
        if (copy_max != 0) {
            ASSERT_EQ(std::string(buffer.data(), want.copy.size()), want.copy);
            ASSERT_EQ(buffer[want.copy.size()], '\0');
            written = want.copy.size() + 1;
        }
        for (size_t i = written; i < buffer.size(); ++i)
            ASSERT_EQ(static_cast<unsigned char>(buffer[i]), kCanary) << "byte " << i;
        model_pos = want.next;
    }
    buffer.fill(static_cast<char>(kCanary));
    ASSERT_EQ(qy_strsep_copy(&pos, separators, buffer.data(), copy_max), -1);
    ASSERT_EQ(pos, nullptr);
    for (char c : buffer)
        ASSERT_EQ(static_cast<unsigned char>(c), kCanary);
    ASSERT_EQ(text, original);
}

const char kAlphabet[] = {'a', ',', ';', '\x80', '\xff'};
const char *const kSets[] = {"", ",", ",,,", ";,", "\xff", "\x80\xff,", "a,;\x80\xff"};
// The huge limits exceed the 64-byte buffer, but fields of at most 5 bytes need only 6 of it.
const size_t kLimits[] = {0, 1, 2, 3, 4, 5, 6, SIZE_MAX - 1, SIZE_MAX};

TEST(Model, AllShortTextsOverAFiveByteAlphabet)
{
    constexpr size_t kMaxLength = 5;
    constexpr size_t kLetters = sizeof kAlphabet;
    std::vector<size_t> digits;
    for (size_t length = 0; length <= kMaxLength; ++length) {
        digits.assign(length, 0);
        for (;;) {
            std::string text;
            for (size_t d : digits)
                text.push_back(kAlphabet[d]);
            for (const char *set : kSets)
                for (size_t limit : kLimits) {
                    compare_walk(text, set, limit);
                    if (testing::Test::HasFatalFailure()) {
                        ADD_FAILURE()
                            << "text " << testing::PrintToString(text) << ", limit " << limit;
                        return;
                    }
                }
            size_t i = 0;
            // Counts in base 5, first digit fastest: {4, 0} becomes {0, 1}, while {4, 4} wraps and
            // leaves i at length. Length 0 ends after its one empty text.
            while (i < length && ++digits[i] == kLetters)
                digits[i++] = 0;
            if (i == length)
                break;
        }
    }
}

TEST(Model, SeededRandomLongerTexts)
{
    uint32_t state = 12345;
    auto next = [&state] {
        // Unsigned arithmetic wraps modulo 2^32; the upper half is used, as the low bits of such a
        // generator repeat soon.
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 20000; ++round) {
        // At most 59 bytes, so a copy and its NUL fit compare_walk's buffer under any limit.
        std::string text(next() % 60, '\0');
        for (char &c : text)
            c = kAlphabet[next() % sizeof kAlphabet];
        const char *set = kSets[next() % (sizeof kSets / sizeof kSets[0])];
        size_t limit = next() % 64;
        compare_walk(text, set, limit);
        if (testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "round " << round;
            return;
        }
    }
}

} // namespace
