// The manual's tables against the corners and levels the circuit's analysis
// publishes: what the manual tells musicians is what the equaliser does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "RunCommand.h"

namespace {

std::string Table(const std::string& name)
{
    const vorla::test::CommandResult result = vorla::test::RunCommand(VORLA_MANUAL_TABLES " " + name);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

// The number in cell `column` (0: the one after the row's name) of the row starting with `row`.
double Cell(const std::string& table, const std::string& row, int column)
{
    size_t at = table.find("\n| " + row + " |");
    EXPECT_NE(at, std::string::npos) << row << " in\n" << table;
    for (int c = 0; c <= column && at != std::string::npos; ++c) at = table.find('|', at + 2);
    double value = 0.0;
    if (at != std::string::npos) std::sscanf(table.c_str() + at + 1, " %lf", &value);
    return value;
}

}  // namespace

TEST(ManualTables, HighPassCornersAndCutsAreThePublishedOnes)
{
    const std::string hpf = Table("hpf");
    const double corners[] = {67.6, 99.4, 143.8, 204.8, 307.1};  // 2 C / A rad/s
    const double at50Hz[] = {-4.52, -6.95, -9.68, -12.50, -15.89};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(Cell(hpf, std::to_string(k), 0), corners[k - 1], 0.2) << k;
        EXPECT_NEAR(Cell(hpf, std::to_string(k), 1), at50Hz[k - 1], 0.01) << k;
    }
}

TEST(ManualTables, BandsAndLowPassMatchTheAnalysis)
{
    const std::string bands = Table("bands");
    EXPECT_NE(bands.find("centred on 1.45 kHz"), std::string::npos) << bands;
    // High 0 and 1 at 5 and 16 kHz; Mid 0.02 and 0.98 at the centre; Low Atten 1 at 20 Hz.
    const size_t high = bands.find("**High**");
    EXPECT_NEAR(Cell(bands.substr(high), "0.00", 2), -7.79, 0.01);
    EXPECT_NEAR(Cell(bands.substr(high), "1.00", 3), 15.29, 0.01);
    const size_t mid = bands.find("**Mid**");
    EXPECT_NEAR(Cell(bands.substr(mid), "0.00", 2), -15.4, 0.1);
    EXPECT_NEAR(Cell(bands.substr(mid), "1.00", 2), 15.5, 0.1);
    EXPECT_NEAR(Cell(bands.substr(bands.find("**Low Atten**")), "1.00", 1), -18.31, 0.01);

    // About 3.7 kHz at the end of the travel, a little lower at 48 kHz than in the analogue.
    EXPECT_NEAR(Cell(Table("lpf"), "1.00", 0), 3.7, 0.1);
}
