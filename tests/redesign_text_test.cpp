/*
 * Checks the Japanese reason texts that ZeroMultiplierReason builds for a zero multiplier, chosen
 * by factor and by end 1 or 2, and the fixed texts for an unreachable target, a missing measure
 * and a missing coupling choice. Each case starts from DefaultTask, overwrites eight measures and
 * compares the whole string.
 */
#include <gtest/gtest.h>

#include "report/redesign_text.h"

using namespace kaz;

namespace {

// Every field not passed keeps its DefaultTask value; only the eight measures that the reason
// texts quote are set, in the order of the parameters.
TaskRecord With(float H1, float V1, float H2, float V2, float A1, float A2, float F, float LD)
{
    TaskRecord r = DefaultTask();
    r.H1 = H1;
    r.V1 = V1;
    r.H2 = H2;
    r.V2 = V2;
    r.A1 = A1;
    r.A2 = A2;
    r.F = F;
    r.LD = LD;
    return r;
}

}  // namespace

// Every zero the search lists, in words, as the target window shows it.
TEST(ZeroMultiplierReason, EveryMultiplierAndLocation)
{
    // One record that breaks several limits at once: H1 70 and H2 64 over 63, V2 180 over 175, A1
    // 136 and A2 180 over 135, and F 20; the factor and end in each case pick which of them the
    // text names.
    const TaskRecord all = With(70, 50, 64, 180, 136, 180, 20, 8);
    // The DM texts quote the absolute difference, for example 290.5 − 115 = 175.5, and the FM
    // texts quote the boundary of the V1 band, where 74.5 falls below 75 cm and 75 itself counts
    // as at or above it.
    const struct {
        TaskRecord task;
        ZeroMultiplier zero;
        const char* text;
    } cases[] = {
        {all, {1, ZeroFactor::HM}, "H1 が 63 cm を超えているため HM = 0"},
        {all, {2, ZeroFactor::HM}, "H2 が 63 cm を超えているため HM = 0"},
        {With(20, 176, 40, 180, 0, 0, 1, 8),
         {1, ZeroFactor::VM},
         "V1 が 175 cm を超えているため VM = 0"},
        {all, {2, ZeroFactor::VM}, "V2 が 175 cm を超えているため VM = 0"},
        {With(20, 0, 40, 180, 0, 0, 1, 8),
         {1, ZeroFactor::DM},
         "V1 と V2 の差 180 cm が 175 cm を超えているため DM = 0"},
        {With(20, 290.5f, 40, 115, 0, 0, 1, 8),
         {2, ZeroFactor::DM},
         "V1 と V2 の差 175.5 cm が 175 cm を超えているため DM = 0"},
        {all, {1, ZeroFactor::AM}, "A1 が 135° を超えているため AM = 0"},
        {all, {2, ZeroFactor::AM}, "A2 が 135° を超えているため AM = 0"},
        {all,
         {1, ZeroFactor::FM},
         "F 20 回/分・LD 8 時間は頻度表の 0 の範囲（V1 75 cm 未満では F 9 回/分 以上）にあるため "
         "FM = 0"},
        {With(20, 50, 40, 100, 0, 0, 9, 8),
         {1, ZeroFactor::FM},
         "F 9 回/分・LD 8 時間は頻度表の 0 の範囲（V1 75 cm 未満では F 9 回/分 以上）にあるため FM "
         "= 0"},
        {With(20, 80, 40, 100, 0, 0, 13.5f, 1.5f),
         {2, ZeroFactor::FM},
         "F 13.5 回/分・LD 1.5 時間は頻度表の 0 の範囲（V1 75 cm 以上では F 13 回/分 "
         "以上）にあるため "
         "FM = 0"},
        {With(20, 74.5f, 40, 100, 0, 0, 13, 0.5f),
         {1, ZeroFactor::FM},
         "F 13 回/分・LD 0.5 時間は頻度表の 0 の範囲（V1 75 cm 未満では F 13 回/分 "
         "以上）にあるため FM = 0"},
        {With(20, 75, 40, 100, 0, 0, 15.2f, 1),
         {1, ZeroFactor::FM},
         "F 15.2 回/分・LD 1 時間は頻度表の 0 の範囲（F 15 回/分 超）にあるため FM = 0"},
    };
    // Each text is compared whole, so any change of spacing or punctuation in a reason shows up
    // here.
    for (const auto& c : cases)
        EXPECT_EQ(ZeroMultiplierReason(c.task, c.zero), c.text);
}

// The two constants are compared as C strings with EXPECT_STREQ; MissingMeasureText is compared by
// content, and Lav and LD check names other than a letter with a digit.
TEST(ZeroMultiplierReason, FixedTexts)
{
    EXPECT_STREQ(kNoTargetText, "この項目だけでは達成できません");
    EXPECT_EQ(MissingMeasureText(Measure::H1), "H1 が入力されていません");
    EXPECT_EQ(MissingMeasureText(Measure::Lav), "Lav が入力されていません");
    EXPECT_EQ(MissingMeasureText(Measure::LD), "LD が入力されていません");
    EXPECT_STREQ(kCouplingMissingText, "結合タイプCが選ばれていません");
}
