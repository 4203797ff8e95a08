/* SPDX-License-Identifier: MIT */
/* Walks texts in many threads at once, as the contract allows: each thread
 * its own text with its own position and buffer, and every thread also one
 * shared read-only text with a position and a buffer of its own.  Each call
 * is compared with the model.  Exits 0, or 1 when a walk went wrong.
 * With the argument "shared-position" the threads share one position
 * variable instead, which the contract forbids: ThreadSanitizer reports the
 * race, and a test expects the report. */
#include <walk_model.h>

#include <pthread.h>
#include <stdio.h>
#include <string.h>

#define THREADS 8
#define ROUNDS 200

static const char shared_text[] = "alpha,,beta;gamma,a-field-longer-than-the-buffer,;";
static const char *shared_position = shared_text;

struct job {
    char text[64];
    int failed;
};

/* Walks text with the library and the model side by side, each with its own
 * position and buffer: 0 if every call agrees.  A text of n bytes has at
 * most n + 1 fields, and one more call ends the walk. */
static int walk(const char *text)
{
    const char *pos = text;
    const char *model_pos = text;
    char buf[8];
    char model_buf[8];
    size_t left = strlen(text) + 2;
    ssize_t length;

    do {
        if (left-- == 0)
            return 1;
        length = qy_strsep_copy(&pos, ",;", buf, sizeof buf - 1);
        if (length != model_strsep_copy(&model_pos, ",;", model_buf, sizeof model_buf - 1) ||
            pos != model_pos || (length != -1 && strcmp(buf, model_buf) != 0))
            return 1;
    } while (length != -1);
    return 0;
}

static void *separate_walks(void *arg)
{
    struct job *job = arg;
    int round;

    for (round = 0; round < ROUNDS && !job->failed; ++round)
        job->failed = walk(job->text) || walk(shared_text);
    return NULL;
}

static void *shared_position_walks(void *arg)
{
    char buf[8];
    int round;

    (void)arg;
    for (round = 0; round < ROUNDS; ++round)
        if (qy_strsep_copy(&shared_position, ",;", buf, sizeof buf - 1) == -1)
            shared_position = shared_text;
    return NULL;
}

int main(int argc, char **argv)
{
    pthread_t threads[THREADS];
    struct job jobs[THREADS];
    int shared = argc > 1 && strcmp(argv[1], "shared-position") == 0;
    int failed = 0;
    int i;

    for (i = 0; i < THREADS; ++i) {
        snprintf(jobs[i].text, sizeof jobs[i].text, "thread-%d,%.*s,;,field-%d", i, i, "abcdefgh",
                 i * 7);
        jobs[i].failed = 0;
        if (pthread_create(&threads[i], NULL, shared ? shared_position_walks : separate_walks,
                           &jobs[i]) != 0) {
            perror("pthread_create");
            return 1;
        }
    }
    for (i = 0; i < THREADS; ++i) {
        pthread_join(threads[i], NULL);
        if (jobs[i].failed) {
            printf("thread %d: a walk differs from the model\n", i);
            failed = 1;
        }
    }
    if (!failed)
        printf("%d threads walked their texts and a shared one %d times each\n", THREADS, ROUNDS);
    return failed;
}
