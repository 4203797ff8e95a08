// SPDX-License-Identifier: MIT
// Walks a text through qy::fields with every kind of buffer, and aborts on the
// first field whose members differ from what a plain loop of qy_strsep_copy
// and the reference model give: where it starts, its length, its delimiter,
// its copy and the copy's length, whether it was cut, and where the copy is.
// The kinds: each kind of fixed size that the unit tests list (C arrays,
// std::arrays, fixed-extent spans), of a few sizes chosen here; run-time
// spans of every size from 0 to the input's, each an exact heap block (the
// sanitizers see a byte touched past it); and no buffer.  Every buffer is
// filled with canaries before each field, so a copy must bring its own NUL.
// Each walk also calls begin() again and takes fields with *it++.  The texts
// with a length must give the fields of the NUL-terminated walk over the
// same bytes: a std::string; a std::string_view over an exact heap block,
// with no NUL after it; and each field of an outer walk over the text, by
// ";" and a newline, as itself and as its text().
//
// Input: one byte of flags (bit 7 a null set) whose low four bits are the
// set's length, the set's bytes, one byte whose low six bits are the largest
// run-time span's size, then the text (up to its first NUL).
#include "../tests/unit/buffer_kinds.h"

#include <qy.h>
#include <walk_model.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

constexpr char kCanary = static_cast<char>(WALK_CANARY);

// One field as a walk gives it.
struct Seen {
    size_t offset;
    size_t size;
    char delimiter;
    std::string copy;
    size_t copied;
    bool truncated;
    friend bool operator==(const Seen &, const Seen &) = default;
};

[[noreturn]] void differ(const char *walk, size_t size, size_t field, const char *what)
{
    std::fprintf(stderr, "qy::fields with %s of %zu bytes, field %zu: %s\n", walk, size, field,
                 what);
    std::abort();
}

// The fields as a loop of `routine` gives them, with a buffer of `size`
// bytes (SIZE_MAX: none): the copy's limit is one byte less, and a buffer of
// one byte holds an empty copy.  A text of n bytes has at most n + 1 fields,
// and the call after the last returns -1.
template <typename Routine>
std::vector<Seen> loop_walk(Routine routine, const char *text, const char *separators, size_t size)
{
    const bool buffered = size != SIZE_MAX;
    const size_t limit = buffered && size > 1 ? size - 1 : 0;
    std::vector<char> buf(limit + 1);
    std::vector<Seen> seen;
    const char *pos = text;
    for (size_t left = std::strlen(text) + 2; left != 0; --left) {
        const char *start = pos;
        buf[0] = '\0';
        ssize_t n = routine(&pos, separators, buf.data(), limit);
        if (n == -1)
            return seen;
        auto length = static_cast<size_t>(n);
        seen.push_back({static_cast<size_t>(start - text), length, pos != nullptr ? pos[-1] : '\0',
                        buffered ? std::string(buf.data()) : std::string(),
                        buffered ? std::min(length, limit) : 0,
                        buffered && (size == 0 ? length != 0 : length > limit)});
    }
    differ("the plain loop", size, seen.size(), "did not end");
}

// Checks one field of a walk against the loop's, and that its copy lies in
// the buffer (an empty buffer's copy outside it), then fills the buffer with
// canaries again.
template <typename Field>
void check_field(const Field &f, const std::vector<Seen> &want, size_t index, const char *text,
                 const char *walk, std::span<char> buffer, size_t size)
{
    if (index >= want.size())
        differ(walk, size, index, "more fields than the loop");
    const Seen &w = want[index];
    if (f.data() != text + w.offset || f.size() != w.size || f.delimiter() != w.delimiter ||
        f.text() != std::string_view(text + w.offset, w.size))
        differ(walk, size, index, "the field in the text differs");
    if constexpr (requires { f.c_str(); }) {
        const char *copy = f.c_str();
        bool inside = copy >= buffer.data() && copy < buffer.data() + buffer.size();
        if (copy == nullptr || inside != !buffer.empty())
            differ(walk, size, index, "the copy is not where it belongs");
        if (f.copied_size() != w.copied || f.truncated() != w.truncated ||
            copy[f.copied_size()] != '\0' || std::string(copy) != w.copy)
            differ(walk, size, index, "the copy differs");
    }
    for (char &byte : buffer)
        byte = kCanary;
}

// Walks the range, looking at each field through *it, through a second
// begin(), and through *it++, in turn, and compares the fields with the loop's.
template <typename Range>
void check_walk(Range &&range, const std::vector<Seen> &want, const char *text, const char *walk,
                std::span<char> buffer, size_t size)
{
    for (char &byte : buffer)
        byte = kCanary;
    size_t index = 0;
    auto it = range.begin();
    for (size_t left = want.size() + 1; it != range.end(); --left) {
        if (left == 0)
            differ(walk, size, index, "the range did not end");
        switch (index % 3) {
        case 0:
            check_field(*it, want, index, text, walk, buffer, size);
            ++it;
            break;
        case 1: {
            auto again = range.begin();
            if (!(again == it) || &*again != &*it)
                differ(walk, size, index, "a second begin() is not at the current field");
            check_field(*again, want, index, text, walk, buffer, size);
            ++again;
            break;
        }
        default: {
            const auto &was = *it++;
            check_field(was, want, index, text, walk, buffer, size);
            break;
        }
        }
        ++index;
    }
    if (index != want.size())
        differ(walk, size, index, "fewer fields than the loop");
}

// Walks with a buffer of N bytes of each kind whose size the compiler knows,
// as the unit tests list them.
template <size_t N, typename... Kinds>
void check_fixed(const char *text, const char *separators, const std::vector<Seen> &want)
{
    auto walk = [&](auto kind) {
        using Kind = decltype(kind);
        typename Kind::template Sized<N> storage{};
        std::span<char> buffer(const_cast<char *>(bytes(storage)), N);
        check_walk(qy::fields(text, separators, Kind::pass(storage)), want, text,
                   "a buffer of fixed size", buffer, N);
    };
    (walk(Kinds()), ...);
}

// The fields of the loop of qy_strsep_copy, which must be the model's.
std::vector<Seen> expected(const char *text, const char *separators, size_t size)
{
    std::vector<Seen> loop = loop_walk(qy_strsep_copy, text, separators, size);
    if (loop != loop_walk(model_strsep_copy, text, separators, size))
        differ("the plain loop, against the model's,", size, 0, "the fields differ");
    return loop;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t at = 0;
    auto next_byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    const uint8_t head = next_byte();
    std::string set;
    for (size_t i = head % 16U; i != 0; --i)
        set += static_cast<char>(next_byte());
    const char *separators = (head & 0x80U) != 0 ? nullptr : set.c_str();
    const size_t largest_span = next_byte() % 64U;
    // The text, up to its first NUL, in a block of its own size.
    const auto *rest = reinterpret_cast<const char *>(data) + at;
    std::vector<char> block(rest, rest + strnlen(rest, size - at));
    block.push_back('\0');
    const char *text = block.data();

    check_walk(qy::fields(text, separators), expected(text, separators, SIZE_MAX), text,
               "no buffer", {}, SIZE_MAX);
    const std::string line = text;
    check_walk(qy::fields(line, separators), expected(line.c_str(), separators, SIZE_MAX),
               line.c_str(), "a std::string text and no buffer", {}, SIZE_MAX);
    for (size_t n = 0; n <= largest_span; ++n) {
        std::unique_ptr<char[]> exact(new char[n]);
        std::span<char> span(exact.get(), n);
        check_walk(qy::fields(text, separators, span), expected(text, separators, n), text,
                   "a run-time span", span, n);
    }
    check_fixed<2, QY_TEST_FIXED_KINDS>(text, separators, expected(text, separators, 2));
    check_fixed<3, QY_TEST_FIXED_KINDS>(text, separators, expected(text, separators, 3));
    check_fixed<8, QY_TEST_FIXED_KINDS>(text, separators, expected(text, separators, 8));
    check_fixed<64, QY_TEST_FIXED_KINDS>(text, separators, expected(text, separators, 64));

    const size_t length = block.size() - 1;
    std::unique_ptr<char[]> exact(new char[length]);
    std::memcpy(exact.get(), text, length);
    const std::string_view view(exact.get(), length);
    // Walks the text with a length at `start`, whose bytes are those of the
    // NUL-terminated `bytes`.
    auto check_counted = [&](auto &&counted, const char *start, const char *bytes,
                             const char *walk) {
        check_walk(qy::fields(counted, separators), expected(bytes, separators, SIZE_MAX), start,
                   walk, {}, SIZE_MAX);
        for (size_t n = 0; n <= largest_span; ++n) {
            std::unique_ptr<char[]> buffer(new char[n]);
            std::span<char> span(buffer.get(), n);
            check_walk(qy::fields(counted, separators, span), expected(bytes, separators, n), start,
                       walk, span, n);
        }
    };
    check_counted(line, line.c_str(), text, "a std::string text");
    check_counted(view, view.data(), text, "a std::string_view text");
    for (const qy::text_field &outer : qy::fields(text, ";\n")) {
        const std::string bytes(outer.text());
        check_counted(outer, outer.data(), bytes.c_str(), "an outer field");
        check_counted(outer.text(), outer.data(), bytes.c_str(), "an outer field's text()");
    }
    return 0;
}
