#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis.h"

namespace kaz {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// What a bar's colour says; the painter gives each tone its colour, the same on the screen
// and on paper.
enum class BarTone {
    Governing,   // the governing location's bar (blue)
    Other,       // the other location's bar (green)
    Acceptable,  // an index up to 1 (green)
    Improve,     // an index above 1 up to 3 (amber)
    Urgent,      // an index above 3 (red)
};
// The tone of an index's bar: the band the verdict reads it in.
BarTone BandTone(float index);

// Coordinates are in the chart's user scale: (0, 0) top left, x right, y down.
struct ChartLine {
    double x0, y0, x1, y1;
    bool operator==(const ChartLine&) const = default;
};

// A filled rectangle from (0, top) to (right, bottom) with a black one-pixel frame over it.
// Parts beyond the scale width are cut off by the painter.
struct ChartBar {
    double right, top, bottom;
    BarTone tone;
    // A bar cut at the scale's edge: the value it stands for ("5.20", "inf"), drawn with an
    // arrow head at the edge so the bar is not read as ending there; empty otherwise.
    std::string beyond = {};
    bool operator==(const ChartBar&) const = default;
};

struct ChartModel {
    double scaleWidth = 1, scaleHeight = 1;
    std::vector<ChartLine> grid;  // black
    std::vector<ChartBar> bars;
};

// Single-task window: picM (1 x 6), picRWL (23 x 1), picLI (4 x 1).
ChartModel MultiplierChart(const TaskResult& r);
ChartModel RwlChart(const TaskResult& r);
ChartModel LiChart(const TaskResult& r);

// Multi-task window: picSTLI (4 x 5, one band per shown task) and picCLI (4 x 1).
ChartModel StliChart(const Engine& e);
ChartModel CliChart(const CompositeResult& c);

// Captions of lblHM .. lblCM, lblRWL, lblLI of the single-task window.
std::array<std::string, 8> SingleTaskLabels(const TaskResult& r);

// The tasks the windows have rows for: 1 .. min(task count, 5).
int ShownTaskCount(const TaskTable& table);

// The rank column of a task in use that is left out of the index (and draws no STLI bar).
inline constexpr const char* kExcludedRankText = " 除外";

struct CompositeLabels {
    // rows[r] for r = 1..10: HM, VM, DM, AM, FM, CM, RWL, LI of one location.
    std::array<std::array<std::string, 8>, 11> rows;
    std::array<std::string, 11> rank;  // lblTaskN1(1..10)
    std::array<std::string, 6> gstli;  // lblGSTLI(1..5)
    std::string gcli;                  // lblGCLI
};
CompositeLabels CompositeDisplay(const Engine& e);

}  // namespace kaz
