// SPDX-License-Identifier: MIT
// Walks one text with qy::fields in many threads at once, as the C++ page
// allows: each thread with a range and a buffer of its own.  Each walk is
// compared with the loop of qy_strsep_copy calls.  Exits 0, or 1 when a walk
// went wrong.  With the argument "shared-range" the threads walk one range
// instead, which the page forbids: ThreadSanitizer reports the race in the
// range's members, and a test expects the report.
#include <qy.h>

#include <pthread.h>
#include <stdio.h>
#include <string.h>

namespace {

const int kThreads = 8;
const int kRounds = 200;
const char kText[] = "alpha,,beta;gamma,a-field-longer-than-the-buffer,;";
const char kSeparators[] = ",;";

// Walks the text once through a range of its own and once through the
// loop, each with a buffer of its own: true if every field agrees.  A text
// of n bytes has at most n + 1 fields.
bool walk_agrees()
{
    char buf[8];
    char loop_buf[8];
    const char *pos = kText;
    size_t left = sizeof kText;
    for (const qy::field &f : qy::fields(kText, kSeparators, buf)) {
        if (left-- == 0)
            return false;
        ssize_t length = qy_strsep_copy(&pos, kSeparators, loop_buf, sizeof loop_buf - 1);
        if (length != static_cast<ssize_t>(f.size()) || strcmp(f.c_str(), loop_buf) != 0)
            return false;
    }
    return qy_strsep_copy(&pos, kSeparators, loop_buf, sizeof loop_buf - 1) == -1;
}

void *separate_ranges(void *failed)
{
    for (int round = 0; round < kRounds && !*static_cast<bool *>(failed); ++round)
        *static_cast<bool *>(failed) = !walk_agrees();
    return nullptr;
}

char shared_buf[8];
auto shared = qy::fields(kText, kSeparators, shared_buf);

// Steps the one range a bounded number of times, as every thread does.
void *shared_range(void * /*unused*/)
{
    size_t steps = 0;
    for (auto it = shared.begin(); it != shared.end() && steps < sizeof kText; ++it)
        steps += it->size() + 1;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    pthread_t threads[kThreads];
    bool failed[kThreads] = {};
    bool one_range = argc > 1 && strcmp(argv[1], "shared-range") == 0;
    for (int i = 0; i < kThreads; ++i) {
        if (pthread_create(&threads[i], nullptr, one_range ? shared_range : separate_ranges,
                           &failed[i]) != 0) {
            perror("pthread_create");
            return 1;
        }
    }
    int status = 0;
    for (int i = 0; i < kThreads; ++i) {
        pthread_join(threads[i], nullptr);
        if (failed[i]) {
            printf("thread %d: a walk differs from the loop\n", i);
            status = 1;
        }
    }
    if (status == 0)
        printf("%d threads walked the text %d times each\n", kThreads, kRounds);
    return status;
}
