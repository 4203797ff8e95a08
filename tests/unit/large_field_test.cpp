// SPDX-License-Identifier: MIT
// Fields longer than 2^32 bytes, on 64-bit Linux, whose mappings they take
// (elsewhere the file has no tests): a length or a copy length held in 32
// bits would come back wrapped.  The text and the buffer are each
// one small chunk of memory mapped many times side by side, so that they
// take address space but little memory; the chunk is not a power of two in
// size, so a wrapped index lands on another byte of it.  The field's last
// bytes and its end lie on private pages after the chunks.
#include "canary.h"

#include <walk_model.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#if defined(__linux__) && SIZE_MAX > 0xffffffffU
#include <sys/mman.h>
#include <unistd.h>
#define QY_LARGE_FIELDS 1
#endif

namespace {

#ifdef QY_LARGE_FIELDS

constexpr size_t kChunk = 257 * 4096;
constexpr size_t kCopies = (size_t{1} << 32) / kChunk + 1;
constexpr size_t kTail = 4096;

// kCopies views of one shared chunk, then kTail private bytes, then an
// inaccessible page.
class Repeated {
  public:
    bool map()
    {
        size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        if (kChunk % page != 0 || kTail % page != 0)
            return false;
        size_ = kCopies * kChunk + kTail + page;
        void *region =
            mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region == MAP_FAILED)
            return false;
        base_ = static_cast<char *>(region);
        int fd = memfd_create("qy-large-field", 0);
        if (fd < 0)
            return false;
        bool ok = ftruncate(fd, static_cast<off_t>(kChunk)) == 0;
        for (size_t i = 0; ok && i < kCopies; ++i)
            ok = mmap(base_ + i * kChunk, kChunk, PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd, 0) != MAP_FAILED;
        close(fd);
        return ok && mmap(tail(), kTail, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
    }
    ~Repeated()
    {
        if (base_ != nullptr)
            munmap(base_, size_);
    }
    char *bytes() const { return base_; }
    char *tail() const { return base_ + kCopies * kChunk; }

  private:
    char *base_ = nullptr;
    size_t size_ = 0;
};

// The mappings are made once for the suite: the page tables of 8 GiB of
// views are most of the cost.
class LargeField : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        text_ = new Repeated;
        buffer_ = new Repeated;
        if (!text_->map() || !buffer_->map())
            return;
        std::memset(text_->bytes(), 'a', kChunk);
        std::memset(text_->tail(), 'a', kTail);
        // The field's last bytes, its delimiter and one more field.
        std::memcpy(text_->tail(), end_, sizeof end_);
        mapped_ = true;
    }
    static void TearDownTestSuite()
    {
        delete text_;
        delete buffer_;
    }
    void SetUp() override
    {
        if (!mapped_)
            GTEST_SKIP() << "cannot map " << 2 * kCopies * kChunk << " bytes of address space";
        std::memset(buffer_->bytes(), kCanary, kChunk);
        std::memset(buffer_->tail(), kCanary, kTail);
    }

    static constexpr char end_[] = "xyz,w";
    // 2^32 + 987139 bytes: the chunks, then "xyz".
    static constexpr size_t kLength = kCopies * kChunk + 3;
    static Repeated *text_;
    static Repeated *buffer_;
    static bool mapped_;
};

constexpr char LargeField::end_[];
Repeated *LargeField::text_ = nullptr;
Repeated *LargeField::buffer_ = nullptr;
bool LargeField::mapped_ = false;

TEST_F(LargeField, LengthAloneIsTheWholeLength)
{
    static_assert(kLength > (size_t{1} << 32), "the field is longer than 2^32 bytes");
    const char *pos = text_->bytes();
    EXPECT_EQ(qy_strsep_copy(&pos, ",", buffer_->bytes(), 0), static_cast<ssize_t>(kLength));
    EXPECT_EQ(pos, text_->tail() + 4);
    EXPECT_EQ(buffer_->bytes()[0], kCanary);
}

TEST_F(LargeField, LargestLimitCopiesTheWholeField)
{
    const char *pos = text_->bytes();
    EXPECT_EQ(qy_strsep_copy(&pos, ",", buffer_->bytes(), SIZE_MAX), static_cast<ssize_t>(kLength));
    EXPECT_EQ(pos, text_->tail() + 4);
    EXPECT_EQ(std::string(buffer_->tail(), 5), std::string("xyz\0", 4) + kCanary);
}

TEST_F(LargeField, LimitPast4GiBClipsTheCopyThere)
{
    const size_t copy_max = (size_t{1} << 32) + 5;
    const char *pos = text_->bytes();
    EXPECT_EQ(qy_strsep_copy(&pos, ",", buffer_->bytes(), copy_max), static_cast<ssize_t>(kLength));
    // Every chunk is the same memory: the NUL at copy_max shows at its offset
    // in the chunk, which a copy of 5 bytes would have left a canary.
    EXPECT_EQ(buffer_->bytes()[copy_max], '\0');
    EXPECT_EQ(buffer_->bytes()[copy_max - 1], 'a');
    EXPECT_EQ(buffer_->tail()[0], kCanary);
}

#endif

} // namespace
