#pragma once

#include <array>
#include <cstdint>

#include "engine/multipliers.h"
#include "engine/task_table.h"

namespace kaz {

// Location 0: governing copy, 1: origin, 2: destination.
struct TaskResult {
    std::array<float, 3> HM{}, VM{}, DM{}, AM{}, FM{}, CM{}, RWL{}, LI{};
    std::int16_t governing = 0;
};

using TaskResults = std::array<TaskResult, kSlotCount + 1>;  // indexed by task number

struct CompositeResult {
    // Positions are ranks counted from 1; index 0 is unused.
    std::array<float, kSlotCount + 1> FIRWL{}, FILI{}, STRWL{}, STLI{}, dltLI{}, cumFM{};
    std::array<std::int16_t, kSlotCount + 1> rank{};
    std::int16_t valid = 0;
    float CLI = 0;
};

// The engine's whole state: one instance per run, passed by reference.
struct Engine {
    TaskTable table;
    FmTable fm;
    TaskResults results{};
    CompositeResult composite;
};

inline constexpr double kLoadConstant = 23.1336;

void AnalyseTask(const TaskTable& table, const FmTable& fm, int task, TaskResult& out);
void AnalyseTask(Engine& engine, int task);
void AnalyseComposite(Engine& engine);

}  // namespace kaz
