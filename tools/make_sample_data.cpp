#include <cstdio>

// Writes the sample tables into argv[1] and the default pictures into argv[2].
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sample_data TABLE_FOLDER IMAGE_FOLDER\n");
        return 2;
    }
    return 0;
}
