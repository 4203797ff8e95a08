// SPDX-License-Identifier: MIT
// The memory fences: the text, the set, the buffer and the position laid
// against inaccessible or read-only pages (pages.h), so that a call reading
// or writing one byte more than it may faults rather than passes.
#include "canary.h"
#include "offset.h"
#include "pages.h"

#include <walk_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Two pages mapped together, the second made inaccessible, so that touching
// the byte after the first page faults at once.
class Fence : public testing::Test {
  protected:
    void SetUp() override
    {
        page_ = pages::size();
        base_ = pages::map(2 * page_);
        ASSERT_NE(base_, nullptr);
        ASSERT_TRUE(pages::protect(base_ + page_, page_, pages::Access::none));
    }
    void TearDown() override
    {
        if (base_ != nullptr)
            pages::unmap(base_, 2 * page_);
    }

    // Places bytes, which carry their own NUL if they need one, so that the
    // last of them is the last readable byte.
    char *at_end(const std::string &bytes)
    {
        char *p = base_ + page_ - bytes.size();
        std::memcpy(p, bytes.data(), bytes.size());
        return p;
    }
    // Whether the first page could be made read-only; callers assert it, as
    // an assertion here would stop only this helper.
    bool make_read_only() { return pages::protect(base_, page_, pages::Access::read); }

    size_t page_ = 0;
    char *base_ = nullptr;
};

// The field's ending delimiter is the last readable byte: nothing after it may
// be read.
TEST_F(Fence, TextIsNotReadPastTheByteEndingTheField)
{
    char separators[] = ";,";
    char out[80];
    for (size_t n = 0; n <= 70; ++n) {
        const char *field = at_end(std::string(n, 'x') + ",");
        const char *pos = field;
        EXPECT_EQ(qy_strsep_copy(&pos, separators, out, sizeof out - 1), static_cast<ssize_t>(n));
        EXPECT_EQ(offset_in(field, pos), static_cast<std::ptrdiff_t>(n + 1));
        EXPECT_EQ(std::string(out), std::string(n, 'x'));
    }
}

// A last field of every length the page holds, with the NUL that ends it
// the last readable byte: measured, copied whole or clipped, or only
// stepped over, nothing after the NUL may be read.
TEST_F(Fence, LastFieldIsNotReadPastItsNul)
{
    std::string out(page_, kCanary);
    for (size_t n = 0; n + 3 <= page_; ++n) {
        const char *text = at_end("a," + std::string(n, 'x') + '\0');
        // The field after "a,", and with no set the whole text.
        for (const char *separators : {",;", static_cast<const char *>(nullptr)}) {
            const char *field = separators != nullptr ? text + 2 : text;
            const size_t length = std::strlen(field);
            for (size_t copy_max : {size_t{0}, length / 2, length, length + 64, SIZE_MAX}) {
                SCOPED_TRACE("field of " + std::to_string(length) + ", limit " +
                             std::to_string(copy_max));
                const char *pos = field;
                ASSERT_EQ(qy_strsep_copy(&pos, separators, &out[0], copy_max),
                          static_cast<ssize_t>(length));
                EXPECT_EQ(pos, nullptr);
                if (copy_max != 0) {
                    EXPECT_EQ(std::string(out.c_str()),
                              std::string(field, std::min(copy_max, length)));
                }
            }
        }
    }
}

// With no set the field runs to the text's NUL, the last readable byte.
TEST_F(Fence, NullSetIsNotReadPastTheTextsNul)
{
    const char *text = at_end(std::string("a,b;c") + '\0');
    ASSERT_TRUE(make_read_only());
    const char *pos = text;
    char out[8];
    EXPECT_EQ(qy_strsep_copy(&pos, nullptr, out, sizeof out - 1), 5);
    EXPECT_STREQ(out, "a,b;c");
    EXPECT_EQ(offset_in(text, pos), -1);
}

TEST_F(Fence, SeparatorsAreNotReadPastTheirNul)
{
    char text[] = "ab;c";
    for (const std::string set : {"", ";", ",;", "0123456789ABCDEF;"}) {
        const char *separators = at_end(set + std::string(1, '\0'));
        const char *pos = text;
        char out[8];
        EXPECT_EQ(qy_strsep_copy(&pos, separators, out, 7), set.empty() ? 4 : 2) << set;
    }
}

// The buffer is exactly copy_max + 1 bytes and ends at the fence.
TEST_F(Fence, BufferOfLimitPlusOneIsEnough)
{
    const std::string text = std::string(70, 'y') + ",z";
    for (size_t copy_max = 1; copy_max <= 72; ++copy_max) {
        char *out = base_ + page_ - (copy_max + 1);
        const char *pos = text.c_str();
        EXPECT_EQ(qy_strsep_copy(&pos, ",", out, copy_max), 70);
        EXPECT_EQ(std::string(out), text.substr(0, std::min<size_t>(copy_max, 70)));
        EXPECT_EQ(qy_strsep_copy(&pos, ",", out, copy_max), 1);
        EXPECT_STREQ(out, "z");
    }
}

TEST_F(Fence, WriteProtectedTextIsWalkedToTheEnd)
{
    const char *text = at_end(std::string("alpha,,beta;gamma,") + '\0');
    ASSERT_TRUE(make_read_only());
    const char *pos = text;
    char out[16];
    const char *fields[] = {"alpha", "", "beta", "gamma", ""};
    for (const char *want : fields) {
        EXPECT_EQ(qy_strsep_copy(&pos, ",;", out, sizeof out - 1),
                  static_cast<ssize_t>(std::strlen(want)));
        EXPECT_STREQ(out, want);
    }
    EXPECT_EQ(offset_in(text, pos), -1);
    EXPECT_EQ(qy_strsep_copy(&pos, ",;", out, sizeof out - 1), -1);
}

// A buffer that may not be written at all, holding canaries, survives both
// calls that must not write; the exhausted call must not even store the null
// it read back into the position variable, which sits in the same page.
TEST_F(Fence, ExhaustedPositionAndZeroLimitWriteNothing)
{
    std::memset(base_, kCanary, page_);
    const char **exhausted = reinterpret_cast<const char **>(base_);
    *exhausted = nullptr;
    char *out = base_ + sizeof *exhausted;
    ASSERT_TRUE(make_read_only());
    const char *text = "abc,d";
    const char *pos = text;
    EXPECT_EQ(qy_strsep_copy(&pos, ",", out, 0), 3);
    EXPECT_EQ(offset_in(text, pos), 4);
    EXPECT_EQ(qy_strsep_copy(exhausted, ",", out, 8), -1);
    EXPECT_EQ(*exhausted, nullptr);
    EXPECT_EQ(qy_strsep_copy(nullptr, ",", out, 8), -1);
    for (size_t i = sizeof *exhausted; i < page_; ++i)
        ASSERT_EQ(base_[i], kCanary) << "byte " << i;
}

} // namespace
