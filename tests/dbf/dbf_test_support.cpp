#include "tests/dbf/dbf_test_support.h"

#include <fstream>
#include <iterator>

namespace dbftest {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace dbftest
