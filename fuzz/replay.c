/* SPDX-License-Identifier: MIT */
/*
 * Feeds every file of the given directories to the fuzz target's entry point,
 * without libFuzzer, so the seed corpus and every finding kept in it run as an
 * ordinary test under any compiler, sanitizer, emulator or valgrind.  Fails if
 * a directory cannot be read or holds no input.
 */
/* 32-bit targets read a large file system's directories only with 64-bit
 * offsets; the name is the C library's own. */
/* NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp) */
#define _FILE_OFFSET_BITS 64

#include <dirent.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

/* Reads a whole file; *size is its length.  NULL on failure. */
static uint8_t *read_file(const char *path, size_t *size)
{
    FILE *f = fopen(path, "rb");
    uint8_t *data = NULL;
    size_t cap = 0;
    size_t got;

    *size = 0;
    if (f == NULL)
        return NULL;
    do {
        uint8_t *grown;
        cap = cap * 2 + 4096;
        grown = realloc(data, cap);
        if (grown == NULL) {
            free(data);
            fclose(f);
            return NULL;
        }
        data = grown;
        got = fread(data + *size, 1, cap - *size, f);
        *size += got;
    } while (*size == cap);
    if (ferror(f)) {
        free(data);
        data = NULL;
    }
    fclose(f);
    return data;
}

int main(int argc, char **argv)
{
    size_t inputs = 0;
    int i;

    if (argc < 2) {
        fprintf(stderr, "usage: %s CORPUS_DIR...\n", argv[0]);
        return 2;
    }
    for (i = 1; i < argc; ++i) {
        DIR *dir = opendir(argv[i]);
        struct dirent *entry;
        if (dir == NULL) {
            perror(argv[i]);
            return 1;
        }
        for (errno = 0; (entry = readdir(dir)) != NULL; errno = 0) {
            char path[4096];
            uint8_t *data;
            size_t size;
            if (entry->d_name[0] == '.')
                continue;
            snprintf(path, sizeof path, "%s/%s", argv[i], entry->d_name);
            data = read_file(path, &size);
            if (data == NULL) {
                perror(path);
                closedir(dir);
                return 1;
            }
            printf("%s: %zu bytes\n", path, size);
            fflush(stdout);
            LLVMFuzzerTestOneInput(data, size);
            free(data);
            ++inputs;
        }
        if (errno != 0) {
            perror(argv[i]);
            closedir(dir);
            return 1;
        }
        closedir(dir);
    }
    printf("replayed %zu inputs\n", inputs);
    if (inputs == 0) {
        fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    return 0;
}
