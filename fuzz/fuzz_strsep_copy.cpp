// Walks a text with the library and with a small model side by side and traps
// on any difference in result, position or buffer, and on any write to the
// text.  The text and each buffer are heap blocks of exactly the size the
// caller owes, so the sanitizers report any byte touched past them.
//
// Input: one byte of flags (null set, null buffer) and set length, the set's bytes, one byte giving
// the number of limits, the limit codes, then the text (up to its first NUL).
#include <qy.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char kCanary = 0xa5;

[[noreturn]] void fail(const char *what, size_t call)
{
    std::fprintf(stderr, "difference in call %zu: %s\n", call, what);
    __builtin_trap();
}

bool in_set(unsigned char byte, const char *set)
{
    for (; *set != '\0'; ++set)
        if (static_cast<unsigned char>(*set) == byte)
            return true;
    return false;
}

struct Reader {
    const uint8_t *data;
    size_t size;

    uint8_t byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};

// A limit code picks an interesting limit for the field about to be taken.
size_t limit_for(uint8_t code, size_t field_length)
{
    switch (code % 8) {
    case 0:
        return 0;
    case 1:
        return SIZE_MAX;
    case 2:
        return field_length;
    case 3:
        return field_length == 0 ? 0 : field_length - 1;
    case 4:
        return field_length + 1;
    default:
        return code / 8U;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader in{data, size};
    const uint8_t head = in.byte();
    const bool null_set = (head & 0x80U) != 0;
    const bool null_buffer = (head & 0x40U) != 0;
    std::vector<char> set(head % 16U + 1U, '\0');
    for (size_t i = 0; i + 1 < set.size(); ++i)
        set[i] = static_cast<char>(in.byte());
    std::vector<uint8_t> limits(in.byte() % 8U + 1U);
    for (uint8_t &code : limits)
        code = in.byte();

    const size_t length = strnlen(reinterpret_cast<const char *>(in.data), in.size);
    char *text = static_cast<char *>(std::malloc(length + 1));
    std::memcpy(text, in.data, length);
    text[length] = '\0';
    const std::vector<char> original(text, text + length + 1);
    const char *separators = null_set ? nullptr : set.data();
    const char *model_set = null_set ? "" : set.data();

    const char *pos = text;
    const char *model_pos = text;
    for (size_t call = 0;; ++call) {
        size_t n = 0;
        if (model_pos != nullptr)
            while (model_pos[n] != '\0' &&
                   !in_set(static_cast<unsigned char>(model_pos[n]), model_set))
                ++n;
        const size_t copy_max = limit_for(limits[call % limits.size()], n);

        // The buffer is the copy_max + 1 bytes the caller owes or, for a limit
        // too large to allocate, the bytes that can be written.  With a limit of
        // 0 it is null or a single canary byte on alternate calls.
        size_t block = copy_max + 1;
        if (copy_max == 0)
            block = call % 2;
        else if (copy_max > n + 64)
            block = n + 1;
        char *field = null_buffer || block == 0 ? nullptr : static_cast<char *>(std::malloc(block));
        if (field == nullptr)
            block = 0;
        std::vector<unsigned char> expected(block, kCanary);
        if (field != nullptr)
            std::memset(field, kCanary, block);

        const ssize_t got = qy_strsep_copy(&pos, separators, field, copy_max);

        ssize_t want = -1;
        if (model_pos != nullptr) {
            want = static_cast<ssize_t>(n);
            if (copy_max != 0 && field != nullptr) {
                const size_t c = n < copy_max ? n : copy_max;
                std::memcpy(expected.data(), model_pos, c);
                expected[c] = '\0';
            }
            model_pos = model_pos[n] == '\0' ? nullptr : model_pos + n + 1;
        }
        if (got != want)
            fail("result", call);
        if (pos != model_pos)
            fail("position", call);
        if (block != 0 && std::memcmp(field, expected.data(), block) != 0)
            fail("buffer", call);
        if (std::memcmp(text, original.data(), original.size()) != 0)
            fail("text written", call);
        std::free(field);
        if (want == -1)
            break;
    }
    if (qy_strsep_copy(nullptr, separators, nullptr, 1) != -1)
        fail("null position", 0);
    std::free(text);
    return 0;
}
