/*
 * Runs the two writers in turn, tables first, and stops at the first that returns a non-empty
 * text. The exit status is 2 for a wrong argument count, 1 for a failed write and 0 otherwise.
 */
#include "tools/default_pictures.h"
#include "tools/sample_tables.h"

#include <cstdio>

// Writes the sample tables into argv[1] and the default pictures into argv[2].
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_data TABLE_FOLDER IMAGE_FOLDER\n");
        return 2;
    }
    if (std::string why = WriteSampleTables(argv[1]); !why.empty()) {
        std::fprintf(stderr, "make_sample_data: %s\n", why.c_str());
        return 1;
    }
    if (std::string why = WriteDefaultPictures(argv[2]); !why.empty()) {
        std::fprintf(stderr, "make_sample_data: cannot write %s\n", why.c_str());
        return 1;
    }
    return 0;
}
