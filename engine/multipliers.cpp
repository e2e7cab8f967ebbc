/*
 * Computes the six multipliers from task measures. Each returns -1 for a missing (negative) input,
 * 0 beyond its upper cut-off, and a value in between otherwise. InitFmTable must fill the FmTable
 * before CalcFM is used, because CalcFM only reads table rows and interpolates between them by
 * frequency.
 */
#include "engine/multipliers.h"

#include <cmath>

namespace kaz {

namespace {

// Table 5 of the NIOSH Applications Manual (1994), columns for
// LD <= 1 h, 1 < LD <= 2 h, LD > 2 h; each as (V < 75 cm, V >= 75 cm).
struct FmRow {
    float d1v1, d1v2, d2v1, d2v2, d3v1, d3v2;
};
constexpr FmRow kPublished[18] = {
    {1.00f, 1.00f, .95f, .95f, .85f, .85f},  // F <= 0.2
    {.97f, .97f, .92f, .92f, .81f, .81f},    // 0.5
    {.94f, .94f, .88f, .88f, .75f, .75f},    // 1
    {.91f, .91f, .84f, .84f, .65f, .65f},    // 2
    {.88f, .88f, .79f, .79f, .55f, .55f},    // 3
    {.84f, .84f, .72f, .72f, .45f, .45f},    // 4
    {.80f, .80f, .60f, .60f, .35f, .35f},    // 5
    {.75f, .75f, .50f, .50f, .27f, .27f},    // 6
    {.70f, .70f, .42f, .42f, .22f, .22f},    // 7
    {.60f, .60f, .35f, .35f, .18f, .18f},    // 8
    {.52f, .52f, .30f, .30f, .00f, .15f},    // 9
    {.45f, .45f, .26f, .26f, .00f, .13f},    // 10
    {.41f, .41f, .00f, .23f, .00f, .00f},    // 11
    {.37f, .37f, .00f, .21f, .00f, .00f},    // 12
    {.00f, .34f, .00f, .00f, .00f, .00f},    // 13
    {.00f, .31f, .00f, .00f, .00f, .00f},    // 14
    {.00f, .28f, .00f, .00f, .00f, .00f},    // 15
    {.00f, .00f, .00f, .00f, .00f, .00f},    // > 15
};

}  // namespace

void InitFmTable(FmTable& table)
{
    // Rows go to indices 1..18 so that row numbers match FmTable::at; each column pair goes to its
    // vertical class under its duration class.
    for (int row = 1; row <= 18; ++row) {
        const FmRow& p = kPublished[row - 1];
        table.entry[1][1][row] = p.d1v1;
        table.entry[2][1][row] = p.d1v2;
        table.entry[1][2][row] = p.d2v1;
        table.entry[2][2][row] = p.d2v2;
        table.entry[1][3][row] = p.d3v1;
        table.entry[2][3][row] = p.d3v2;
    }
}

float CalcHM(float H)
{
    if (H < 0)
        return -1;
    if (H <= 25)
        return 1;
    if (H > 63)
        return 0;
    // H = 50 gives 0.5.
    return static_cast<float>(25.0 / H);
}

float CalcVM(float V)
{
    if (V < 0)
        return -1;
    if (V > 175)
        return 0;
    // Falls by 0.003 per cm on either side of 75; V = 50 gives 0.925.
    return static_cast<float>(1.0 - 0.003 * std::fabs(static_cast<double>(V) - 75.0));
}

float CalcDM(float V1, float V2)
{
    if (V1 < 0 || V2 < 0)
        return -1;
    const float D = static_cast<float>(std::fabs(static_cast<double>(V1) - V2));
    if (D <= 25)
        return 1;
    if (D > 175)
        return 0;
    // V1 = 50 and V2 = 100 give D = 50 and 0.82 + 0.09 = 0.91.
    return static_cast<float>(0.82 + 4.5 / D);
}

float CalcAM(float A)
{
    if (A < 0)
        return -1;
    if (A > 135)
        return 0;
    // A = 90 gives 0.712.
    return static_cast<float>(1.0 - 0.0032 * A);
}

float CalcFM(const FmTable& table, float F, float LD, float V)
{
    if (F < 0 || LD < 0 || V < 0)
        return -1;
    const int dclass = LD <= 1 ? 1 : (LD > 2 ? 3 : 2);
    int lo = 0, hi = 0;
    float d = 0;
    const double f = F;
    // Up to 0.2 uses row 1 alone. Rows 1–2 and 2–3 are interpolated over 0.2–0.5 and 0.5–1. A
    // whole frequency w sits at row w + 2 and is interpolated toward the next row. Exactly 15 uses
    // row 17 alone, so row 18 is reached only above 15.
    if (F <= 0.2f) {
        lo = hi = 1;
    } else if (f <= 0.5) {
        lo = 1;
        hi = 2;
        d = static_cast<float>((f - 0.2) / 0.3);
    } else if (f < 1) {
        lo = 2;
        hi = 3;
        d = static_cast<float>((f - 0.5) / 0.5);
    } else if (f > 15) {
        lo = hi = 18;
    } else if (f == 15) {
        lo = hi = 17;
    } else {
        const double whole = std::floor(f);
        lo = static_cast<int>(whole) + 2;
        hi = lo + 1;
        // F = 3.4 with LD = 8 and V = 50 uses rows 5 and 6 of duration class 3, holding 0.55 and
        // 0.45. With d = 0.4 this gives 0.51.
        d = static_cast<float>(f - whole);
    }
    const int vclass = V < 75 ? 1 : 2;
    const double tlo = table.at(vclass, dclass, lo);
    const double thi = table.at(vclass, dclass, hi);
    return static_cast<float>(tlo + static_cast<double>(d) * (thi - tlo));
}

float CalcCM(std::int16_t coupling, float V)
{
    if (coupling < 0 || V < 0)
        return -1;
    if (coupling == 1)
        return 1.0f;
    if (coupling == 2)
        return V < 75 ? 0.95f : 1.0f;
    // Any code other than 1 or 2 takes the lowest value.
    return 0.90f;
}

}  // namespace kaz
