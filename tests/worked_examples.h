#pragma once

// The worked result texts every layer must reproduce byte for byte, typed out once for the
// core, command-line and window tests.

#include <string>
#include <vector>

#include "engine/task_table.h"

namespace kaz::examples {

// Lines joined with the CR LF that ends every line of a report.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

// The report body of the start-up default task (the destination governs).
inline const std::vector<std::string> kDefaultTaskBody = {
    "結果の要約",
    "",
    "・持ち上げ指数LI=0.55",
    "　LIが１以下なので、腰痛の発生リスクは低いです。",
    "・推奨重量限界RWL=9.1 kg",
    "　荷物平均重量は5kgなので、RWLまで4.1kg重余裕があります。",
    "",
    "さらに腰痛リスクを低減して快適な作業とするには、以下の点を優先的に検討してください。",
    "",
    "1) 荷物との水平距離(HM=0.6)",
    "　荷物を体にもっと近づけることができるように改善してください。",
    "　　例）荷物を手元におけるようにする。荷物の大きさを小さくする。足下の物をどける。",
    "2) 持ち上げ頻度と作業時間(FM=0.8)",
    "　持ち上げの繰り返し回数を減らすか作業時間を減らすように工夫してください。",
    "　　例）軽い荷物(1kg以下)ならまとめて運ぶ。交代で作業する。休憩時間を増やす。",
    "3) 荷物の移動距離(DM=0.9)",
    "　荷物の上げ下ろしを少なくするように改善してください。",
    "　　例）作業面の高さが一定になるよう、作業台の高さを調節する。作業台が足りないなら追加する。",
    "4) 荷物の高さ(VM=0.9)",
    "　荷物の高さが高すぎたり低すぎたりしないように改善してください。",
    "　　例）重い荷物は高い場所に置かない。荷物を床に置かなくてすむように作業台を使う。",
    "",
    "特別制御（移動先で荷物を注意して置かなければならない状況）が不要になるよう工夫してください。",
};

// The 25 lines the result window shows for the start-up default task.
inline std::string DefaultTaskText()
{
    std::vector<std::string> lines = {"【単一タスク解析：No.1】", ""};
    lines.insert(lines.end(), kDefaultTaskBody.begin(), kDefaultTaskBody.end());
    return Joined(lines);
}

// Task 2 of the two-task example beside the default task 1: every multiplier 1 but FM.
inline TaskRecord ShelvingTask()
{
    TaskRecord t = ClearedRecord();
    t.name = "棚入れ";
    t.Lav = 10;
    t.Lmax = 12;
    t.H1 = t.H2 = 25;
    t.V1 = t.V2 = 75;
    t.A1 = t.A2 = 0;
    t.F = 2;
    t.LD = 8;
    t.coupling = 1;
    t.SC = 2;
    return t;
}

// The 33-line multi-task report of the default task 1 and ShelvingTask() as task 2.
inline const std::vector<std::string> kTwoTaskReport = {
    "【複数タスク解析結果】",
    "",
    "結果の要約",
    "",
    "・総合持ち上げ指数CLI=0.89",
    "　CLIが１以下なので、腰痛の発生リスクは低いです。",
    "・LIがいちばん高く、優先的に改善すべきタスクはNo.2[棚入れ]です。",
    "",
    "複数タスク解析結果",
    "　　タスクNo. FIRWL  FILI STRWL  STLI",
    "　 ------------------------------------",
    "　　   2      23.13  0.52 15.04  0.67",
    "　　   1      12.17  0.82  9.13  0.55",
    "　 ------------------------------------",
    "　　STLI1 = 0.67",
    "　　  dltLI2 = 0.82 X (1/0.55 - 1/0.65) = 0.23",
    "　　CLI = 0.89",
    "",
    "【優先的に改善すべきタスクの単一タスク解析結果：No.2[棚入れ]】",
    "",
    "結果の要約",
    "",
    "・持ち上げ指数LI=0.67",
    "　LIが１以下なので、腰痛の発生リスクは低いです。",
    "・推奨重量限界RWL=15.0 kg",
    "　荷物平均重量は10kgなので、RWLまで5.0kg重余裕があります。",
    "",
    "さらに腰痛リスクを低減して快適な作業とするには、以下の点を優先的に検討してください。",
    "",
    "1) 持ち上げ頻度と作業時間(FM=0.7)",
    "　持ち上げの繰り返し回数を減らすか作業時間を減らすように工夫してください。",
    "　　例）軽い荷物(1kg以下)ならまとめて運ぶ。交代で作業する。休憩時間を増やす。",
    "",
};

}  // namespace kaz::examples
