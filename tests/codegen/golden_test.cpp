// The generated texts byte for byte against the files in tests/codegen/golden/, for the sample
// design of the installation tables and for a design that holds no value at all.
//
// When a text is meant to change, write the files anew and review the difference with git:
//   BD_UPDATE_GOLDEN=1 build/bin/test_codegen --gtest_filter='*Golden*'
//   git diff --text tests/codegen/golden/
// The files keep their CR LF and TAB characters exactly (.gitattributes marks them binary, so
// git shows their differences only when asked with --text).
#include "codegen/codegen.h"
#include "store/store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kGoldenDir =
    std::filesystem::path(BD_SOURCE_DIR) / "tests/codegen/golden";

bool UpdatingGolden() {
    const char* update = std::getenv("BD_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A line as the failure message shows it: TAB, CR and LF made visible.
std::string Visible(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The line (line end included) of `text` that starts at `start`.
std::string LineAt(const std::string& text, size_t start) {
    if (start >= text.size())
        return "(end of text)";
    const size_t lf = text.find('\n', start);
    return text.substr(start, lf == std::string::npos ? std::string::npos : lf + 1 - start);
}

// "" when equal; else the number of the first line that differs and that line of both texts.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual)
        return "";
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const size_t lineStart = at == 0 ? 0 : expected.rfind('\n', at - 1) + 1;
    const long line = std::count(expected.begin(), expected.begin() + lineStart, '\n') + 1;
    std::ostringstream out;
    out << "first difference in line " << line << " (byte " << at << "; " << expected.size()
        << " bytes expected, " << actual.size() << " generated)\n"
        << "  expected:  " << Visible(LineAt(expected, lineStart)) << "\n"
        << "  generated: " << Visible(LineAt(actual, lineStart));
    return out.str();
}

void ExpectGolden(const std::string& file, const std::string& text) {
    const std::filesystem::path path = kGoldenDir / file;
    if (UpdatingGolden()) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.flush()) << "cannot write " << path;
        std::cout << "wrote " << path << "\n";
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing";
    const std::string difference = FirstDifference(ReadBytes(path), text);
    EXPECT_TRUE(difference.empty()) << file << ": " << difference;
}

// The design of the installation's tables as the start-up load gives it, for a program in
// "C:\BD\" so that the background picture's path is the same on every machine.
class SampleDesign : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* table : {"SYSTEM.dbf", "IMAGES.dbf", "CUSTOMER.dbf"})
            std::filesystem::copy_file(std::filesystem::path(BD_SAMPLE_DIR) / table, dir_ / table);
        dir_.Enter();
        store::StartUpLoad(v_, "C:\\BD\\border_designer.exe");
        ASSERT_TRUE(v_.oSystem && v_.oSystem->IsOpen());
    }
    void TearDown() override { store::CloseAll(v_); }

    testsupport::TempDir dir_;
    store::Values v_;
};

struct GoldenText {
    const char* name; // also the file name: <design>_<name>.txt, or <name>.txt for a fixed text
    std::function<std::string(const store::Values&)> produce;
    bool fixed;

    friend void PrintTo(const GoldenText& t, std::ostream* os) { *os << t.name; }
};

const GoldenText kTexts[] = {
    {"header", codegen::PRGTEXT1, true},          {"variables", codegen::PRGTEXT2, false},
    {"setup", codegen::PRGTEXT3, true},           {"dialog", codegen::PRGTEXT4, true},
    {"border", codegen::PRGTEXT5, true},          {"box", codegen::PRGTEXT6, false},
    {"complete", codegen::CompleteSample, false},
};

std::string FileName(const GoldenText& t, const char* design) {
    return t.fixed ? std::string(t.name) + ".txt" : std::string(design) + "_" + t.name + ".txt";
}

class GoldenSample : public SampleDesign, public ::testing::WithParamInterface<GoldenText> {};

TEST_P(GoldenSample, TextIsByteForByteTheFile) {
    ExpectGolden(FileName(GetParam(), "sample"), GetParam().produce(v_));
}

// A fixed text is the same file for the blank design: it carries no setting.
class GoldenBlank : public ::testing::TestWithParam<GoldenText> {};

TEST_P(GoldenBlank, TextIsByteForByteTheFile) {
    if (UpdatingGolden() && GetParam().fixed)
        GTEST_SKIP() << "fixed texts are written from the sample design";
    ExpectGolden(FileName(GetParam(), "blank"), GetParam().produce(store::Values{}));
}

const auto kTextName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(AllTexts, GoldenSample, ::testing::ValuesIn(kTexts), kTextName);
INSTANTIATE_TEST_SUITE_P(AllTexts, GoldenBlank, ::testing::ValuesIn(kTexts), kTextName);

TEST(GoldenCompare, NamesTheFirstDifferingLineOfBoth) {
    const std::string report = FirstDifference("a\r\nb\tc\r\nd\r\n", "a\r\nb c\r\nd\r\n");
    EXPECT_NE(report.find("line 2 "), std::string::npos) << report;
    EXPECT_NE(report.find("expected:  b\\tc\\r\\n"), std::string::npos) << report;
    EXPECT_NE(report.find("generated: b c\\r\\n"), std::string::npos) << report;
    EXPECT_EQ(FirstDifference("x\r\n", "x\r\n"), "");
    // A missing final line end is a difference too.
    EXPECT_NE(FirstDifference("x\r\n", "x").find("line 1 "), std::string::npos);
}

} // namespace
