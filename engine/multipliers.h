#pragma once

#include <array>
#include <cstdint>

namespace kaz {

// FM values indexed [vertical class 1..2][duration class 1..3][frequency row 1..18];
// index 0 of every dimension is unused.
struct FmTable {
    std::array<std::array<std::array<float, 19>, 4>, 3> entry{};
    float at(int vclass, int dclass, int row) const { return entry[vclass][dclass][row]; }
};

void InitFmTable(FmTable& table);

float CalcHM(float H);
float CalcVM(float V);
float CalcDM(float V1, float V2);
float CalcAM(float A);
float CalcFM(const FmTable& table, float F, float LD, float V);
float CalcCM(std::int16_t coupling, float V);

}  // namespace kaz
