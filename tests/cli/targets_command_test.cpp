/*
 * Tests the `--targets K FILE [--li T]` mode of the report command end to end through `Call`,
 * comparing the exit status, the error output and the whole single-line JSON object on standard
 * output. Input comes either from the shared example file or from a `TempFile` written in the
 * kaz090 layout, whose task line holds the use flag, Lav, Lmax, H1, V1, H2, V2, A1, A2, F, LD,
 * coupling and SC. For each input the object gives the current value, the value that brings LI
 * down to T and the LI at that value, with null where changing that input alone cannot reach T.
 * `"zero"` lists each multiplier that is zero at a location. `"rules"` holds the weight limits
 * derived from Lmax, or null when there is no Lmax. Exit status 0 means success, 1 a rejected file
 * and 2 bad arguments, which also print the usage.
 */
#include <gtest/gtest.h>

#include "cli/report_command.h"
#include "cli_test_support.h"

using namespace kaz;
using namespace kaz::test;

// Expected objects worked out by hand from the task values, not taken from the program.
TEST(KazReportTargets, ExampleFile)
{
    // Task 1 is acceptable as it stands: every target is its stored value.
    Outcome r = Call({"--targets", "1", kExample});
    // Without `--li` the target T defaults to 1, which is why the object shows `"target": 1`.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    // The weight rules follow from Lmax 10: the minimum body weights are Lmax / 0.4 = 25 and Lmax
    // / 0.24 = 41.666668. A limit counts as ok only when Lmax is strictly below it, so the
    // continuous limits 8 and 10 are both false.
    EXPECT_EQ(
        r.out,
        R"({"task": 1, "target": 1, "li": 0.54777515, "targets": [{"input": "Lav", )"
        R"("current": 5, "value": 5, "li": 0.54777515}, {"input": "H1", "current": 20, )"
        R"("value": 20, "li": 0.54777515}, {"input": "V1", "current": 50, "value": 50, )"
        R"("li": 0.54777515}, {"input": "H2", "current": 40, "value": 40, "li": 0.54777515}, )"
        R"({"input": "V2", "current": 100, "value": 100, "li": 0.54777515}, {"input": "A1", )"
        R"("current": 0, "value": 0, "li": 0.54777515}, {"input": "A2", "current": 0, )"
        R"("value": 0, "li": 0.54777515}, {"input": "F", "current": 1, "value": 1, )"
        R"("li": 0.54777515}, {"input": "LD", "current": 8, "value": 8, "li": 0.54777515}, )"
        R"({"input": "coupling", "current": 1, "value": 1, "li": 0.54777515}], "zero": [], )"
        R"("rules": {"lmax": 10, "min_body_weight_men": 25, )"
        R"("min_body_weight_women": 41.666668, "limits": [{"who": "女性 満18歳以上", )"
        R"("intermittent": 30, "continuous": 20, "intermittent_ok": true, )"
        R"("continuous_ok": true}, {"who": "女性 満16歳以上満18歳未満", "intermittent": 25, )"
        R"("continuous": 15, "intermittent_ok": true, "continuous_ok": true}, )"
        R"({"who": "女性 満16歳未満", "intermittent": 12, "continuous": 8, )"
        R"("intermittent_ok": true, "continuous_ok": false}, {"who": "男性 満16歳以上満18歳未満", )"
        R"("intermittent": 30, "continuous": 20, "intermittent_ok": true, )"
        R"("continuous_ok": true}, {"who": "男性 満16歳未満", "intermittent": 15, )"
        R"("continuous": 10, "intermittent_ok": true, "continuous_ok": false}]}})"
        "\n");

    // Task 2 (棚入れ) against T 0.5: only a lighter load or a shorter duration helps.
    r = Call({"--targets", "2", kExample, "--li", "0.5"});
    EXPECT_EQ(r.rc, 0);
    // LI scales with Lav here: 10 kg becomes 7.5 kg, and 0.66503334 × 0.75 ≈ 0.49877504, just
    // under 0.5. LD 8 becomes 1. Lmax 12 gives 30 and 50 kg and makes the limit of 12 not ok,
    // because 12 is not below 12.
    EXPECT_EQ(
        r.out,
        R"({"task": 2, "target": 0.5, "li": 0.66503334, "targets": [{"input": "Lav", )"
        R"("current": 10, "value": 7.5, "li": 0.49877504}, {"input": "H1", "current": 25, )"
        R"("value": null, "li": null}, {"input": "V1", "current": 75, "value": null, )"
        R"("li": null}, {"input": "H2", "current": 25, "value": null, "li": null}, )"
        R"({"input": "V2", "current": 75, "value": null, "li": null}, {"input": "A1", )"
        R"("current": 0, "value": null, "li": null}, {"input": "A2", "current": 0, )"
        R"("value": null, "li": null}, {"input": "F", "current": 2, "value": null, )"
        R"("li": null}, {"input": "LD", "current": 8, "value": 1, "li": 0.4750238}, )"
        R"({"input": "coupling", "current": 1, "value": null, "li": null}], "zero": [], )"
        R"("rules": {"lmax": 12, "min_body_weight_men": 30, "min_body_weight_women": 50, )"
        R"("limits": [{"who": "女性 満18歳以上", "intermittent": 30, "continuous": 20, )"
        R"("intermittent_ok": true, "continuous_ok": true}, {"who": "女性 満16歳以上満18歳未満", )"
        R"("intermittent": 25, "continuous": 15, "intermittent_ok": true, )"
        R"("continuous_ok": true}, {"who": "女性 満16歳未満", "intermittent": 12, "continuous": 8, )"
        R"("intermittent_ok": false, "continuous_ok": false}, {"who": "男性 満16歳以上満18歳未満", )"
        R"("intermittent": 30, "continuous": 20, "intermittent_ok": true, )"
        R"("continuous_ok": true}, {"who": "男性 満16歳未満", "intermittent": 15, )"
        R"("continuous": 10, "intermittent_ok": true, "continuous_ok": false}]}})"
        "\n");

    // Task 3 is cleared: nothing computable, no weight rules.
    r = Call({"--targets", "3", kExample});
    EXPECT_EQ(r.rc, 0);
    // A cleared task reports -1 for its LI and for each stored input, and every target is null.
    // Coupling still reads 1.
    EXPECT_EQ(r.out,
              R"({"task": 3, "target": 1, "li": -1, "targets": [{"input": "Lav", "current": -1, )"
              R"("value": null, "li": null}, {"input": "H1", "current": -1, "value": null, )"
              R"("li": null}, {"input": "V1", "current": -1, "value": null, "li": null}, )"
              R"({"input": "H2", "current": -1, "value": null, "li": null}, {"input": "V2", )"
              R"("current": -1, "value": null, "li": null}, {"input": "A1", "current": -1, )"
              R"("value": null, "li": null}, {"input": "A2", "current": -1, "value": null, )"
              R"("li": null}, {"input": "F", "current": -1, "value": null, "li": null}, )"
              R"({"input": "LD", "current": -1, "value": null, "li": null}, {"input": "coupling", )"
              R"("current": 1, "value": null, "li": null}], "zero": [], "rules": null})"
              "\n");
}

TEST(KazReportTargets, AcceptableTaskKeepsEveryValue)
{
    // Lav 11.5, H1 20.5 (off the grid), V1 75, H2 missing, V2 75, F 0.2, LD 1, good coupling,
    // no significant control: every multiplier is 1, RWL 23.1336 kg, LI 11.5 / 23.1336 = 0.4971,
    // within T 0.5. Nothing needs to change, so every value is the stored one, the missing H2 too.
    TempFile file(
        "kaz090\r\n\r\n 1 \r\n\r\n"
        " 1 , 11.5 , -1 , 20.5 , 75 , -1 , 75 , 0 , 0 , .2 , 1 , 1 , 2 \r\n");
    // The RWL is 23.1336 kg, and 11.5 / 23.1336 ≈ 0.4971 is within T 0.5, so each target equals
    // its stored value. `"rules"` is null because Lmax is -1.
    Outcome r = Call({"--targets", "1", file.path, "--li", "0.5"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out,
        R"({"task": 1, "target": 0.5, "li": 0.49711242, "targets": [{"input": "Lav", )"
        R"("current": 11.5, "value": 11.5, "li": 0.49711242}, {"input": "H1", "current": 20.5, )"
        R"("value": 20.5, "li": 0.49711242}, {"input": "V1", "current": 75, "value": 75, )"
        R"("li": 0.49711242}, {"input": "H2", "current": -1, "value": -1, "li": 0.49711242}, )"
        R"({"input": "V2", "current": 75, "value": 75, "li": 0.49711242}, {"input": "A1", )"
        R"("current": 0, "value": 0, "li": 0.49711242}, {"input": "A2", "current": 0, )"
        R"("value": 0, "li": 0.49711242}, {"input": "F", "current": 0.2, "value": 0.2, )"
        R"("li": 0.49711242}, {"input": "LD", "current": 1, "value": 1, "li": 0.49711242}, )"
        R"({"input": "coupling", "current": 1, "value": 1, "li": 0.49711242}], "zero": [], )"
        R"("rules": null})"
        "\n");

    // Lav 11.6 (LI 0.5014) is over T 0.5: only a lighter load helps, 11.5 kg, and H2 has no
    // target.
    TempFile heavier(
        "kaz090\r\n\r\n 1 \r\n\r\n"
        " 1 , 11.6 , -1 , 20.5 , 75 , -1 , 75 , 0 , 0 , .2 , 1 , 1 , 2 \r\n");
    // 11.6 / 23.1336 ≈ 0.50144 is over 0.5. The expected Lav target of 11.5 gives the same LI,
    // 0.49711242, as the file above.
    r = Call({"--targets", "1", heavier.path, "--li", "0.5"});
    EXPECT_EQ(r.rc, 0);
    // Only the first entries are matched. The other inputs cannot reach T by themselves, so they
    // are null, and so is the missing H2.
    EXPECT_NE(r.out.find(R"("li": 0.50143516, "targets": [{"input": "Lav", "current": 11.6, )"
                         R"("value": 11.5, "li": 0.49711242}, {"input": "H1", "current": 20.5, )"
                         R"("value": null, "li": null}, {"input": "V1", "current": 75, )"
                         R"("value": null, "li": null}, {"input": "H2", "current": -1, )"
                         R"("value": null, "li": null}, )"),
              std::string::npos)
        << r.out;
}

TEST(KazReportTargets, ZeroMultipliersAndWeightRules)
{
    // Lav 5, Lmax 29.9, H1 70, V1 0, H2 40, V2 180, A1 0, A2 140, F 20, LD 8, good, SC あり.
    TempFile file(
        "kaz090\r\nfixture\r\n 1 \r\n\r\n"
        " 1 , 5 , 29.9 , 70 , 0 , 40 , 180 , 0 , 140 , 20 , 8 , 1 , 1 \r\n");
    // With several multipliers zero the LI is -1, so every target is null, even at the high T of
    // 2.35.
    const Outcome r = Call({"--targets", "1", file.path, "--li", "2.35"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    // The zero list runs by location, then in the order HM, VM, DM, AM, FM. Lmax 29.9 gives
    // minimum body weights of 29.9 / 0.4 = 74.75 and 29.9 / 0.24 = 124.58333. Only the
    // intermittent limits of 30 are above 29.9, so only they are ok.
    EXPECT_EQ(
        r.out,
        R"({"task": 1, "target": 2.35, "li": -1, "targets": [{"input": "Lav", "current": 5, )"
        R"("value": null, "li": null}, {"input": "H1", "current": 70, "value": null, )"
        R"("li": null}, {"input": "V1", "current": 0, "value": null, "li": null}, )"
        R"({"input": "H2", "current": 40, "value": null, "li": null}, {"input": "V2", )"
        R"("current": 180, "value": null, "li": null}, {"input": "A1", "current": 0, )"
        R"("value": null, "li": null}, {"input": "A2", "current": 140, "value": null, )"
        R"("li": null}, {"input": "F", "current": 20, "value": null, "li": null}, )"
        R"({"input": "LD", "current": 8, "value": null, "li": null}, {"input": "coupling", )"
        R"("current": 1, "value": null, "li": null}], "zero": [{"location": 1, )"
        R"("multiplier": "HM"}, {"location": 1, "multiplier": "DM"}, {"location": 1, )"
        R"("multiplier": "FM"}, {"location": 2, "multiplier": "VM"}, {"location": 2, )"
        R"("multiplier": "DM"}, {"location": 2, "multiplier": "AM"}, {"location": 2, )"
        R"("multiplier": "FM"}], "rules": {"lmax": 29.9, "min_body_weight_men": 74.75, )"
        R"("min_body_weight_women": 124.58333, "limits": [{"who": "女性 満18歳以上", )"
        R"("intermittent": 30, "continuous": 20, "intermittent_ok": true, )"
        R"("continuous_ok": false}, {"who": "女性 満16歳以上満18歳未満", "intermittent": 25, )"
        R"("continuous": 15, "intermittent_ok": false, "continuous_ok": false}, )"
        R"({"who": "女性 満16歳未満", "intermittent": 12, "continuous": 8, )"
        R"("intermittent_ok": false, "continuous_ok": false}, {"who": "男性 満16歳以上満18歳未満", )"
        R"("intermittent": 30, "continuous": 20, "intermittent_ok": true, )"
        R"("continuous_ok": false}, {"who": "男性 満16歳未満", "intermittent": 15, )"
        R"("continuous": 10, "intermittent_ok": false, "continuous_ok": false}]}})"
        "\n");
}

TEST(KazReportTargets, ArgumentsAndFileErrors)
{
    // A lowercase header is expected, so the uppercase one makes the file a rejected format with
    // exit status 1.
    TempFile wrong("KAZ090\r\n");
    const struct {
        std::vector<std::string> args;
        int rc;
        // A null pointer marks a case that must print the usage with nothing on standard output.
        const char* err;  // nullptr: the usage
    } cases[] = {
        {{"--targets", "1", kExample, "--li", "0.5"}, 0, ""},
        {{"--targets", "5", kExample, "--li", "3"}, 0, ""},
        {{"--targets", "0", kExample}, 2, nullptr},
        {{"--targets", "6", kExample}, 2, nullptr},  // the file has five tasks
        {{"--targets", "-1", kExample}, 2, nullptr},
        {{"--targets", "1x", kExample}, 2, nullptr},
        {{"--targets", "1", kExample, "--li", "0.49"}, 2, nullptr},
        {{"--targets", "1", kExample, "--li", "3.01"}, 2, nullptr},
        {{"--targets", "1", kExample, "--li", "1e400"}, 2, nullptr},
        {{"--targets", "1", kExample, "--li", "nan"}, 2, nullptr},
        {{"--targets", "1", kExample, "--li", "1,5"}, 2, nullptr},
        {{"--targets", "1", kExample, "--li"}, 2, nullptr},
        {{"--targets", "1", kExample, "--lim", "1"}, 2, nullptr},
        {{"--targets", "1"}, 2, nullptr},
        {{"--targets"}, 2, nullptr},
        {{"--targets", "1", wrong.path},
         1,
         "対応できない形式のファイルが指定されました\n行 1: 「kaz090」ではありません\n"},
        {{"--targets", "1", "/nonexistent/file.kaz", "--li", "2"},
         1,
         "ファイル名が正しく指定されていません\nファイルが見つかりません\n"},
        // A bad T is found before the file is read.
        {{"--targets", "1", "/nonexistent/file.kaz", "--li", "9"}, 2, nullptr},
    };
    // The cases show the accepted ranges. K runs from 1 to the task count, 5 in the example file.
    // T must be a plain decimal from 0.5 to 3 inclusive: 0.49, 3.01, 1e400, nan and the comma form
    // 1,5 are refused with status 2.
    for (const auto& c : cases) {
        std::string line;
        // The argument list is joined into one line so that a failure names the case that produced
        // it.
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const Outcome r = Call(c.args);
        EXPECT_EQ(r.rc, c.rc);
        // When an error text is given, it is compared whole: the message line and then the reason
        // line.
        if (c.err) {
            EXPECT_EQ(r.err, c.err);
        } else {
            EXPECT_EQ(r.out, "");
            // Both the general usage header and the `--targets` line must appear, so the usage as
            // a whole is printed and not only part of it.
            EXPECT_NE(r.err.find("usage: kaz-report"), std::string::npos);
            EXPECT_NE(r.err.find("kaz-report --targets K FILE [--li T]"), std::string::npos);
        }
    }
    // `--help` writes to standard output, not to the error output, so that is where the
    // `--targets` synopsis is looked for.
    const Outcome help = Call({"--help"});
    EXPECT_NE(help.out.find("--targets K FILE [--li T]"), std::string::npos);
}
