#pragma once

// The web edition's side of the core: the job the page edits, and everything the page shows
// of it as JSON. The page's script only passes what was typed and shows what comes back;
// every number, text, verdict and file byte is made here, by the same code as the desktop's.

#include <string>
#include <string_view>

#include "engine/analysis.h"

namespace kaz {

// How to read a file that reads as CP932 and as UTF-8 to different texts.
enum class EncodingAnswer { Ask, Cp932, Utf8 };

class PageSession {
public:
    PageSession();

    // The page's inputs, as the grid holds them, read the way the multi-task window reads its
    // grid (the leading number counts, a value out of range is missing), then the analyses:
    // {"comment": "", "details": ["" x 6], "tasks": [{"use": true, "name": "", "Lav": "5",
    // ..., "coupling": 1, "SC": 1}, ...]} (up to five tasks; a key left out keeps its value).
    // Returns Model(single).
    std::string Update(std::string_view inputsJson, int single);

    // Everything the page shows after the last analysis, with task `single` (1 .. 5) in the
    // single-task view.
    std::string Model(int single) const;
    // The inputs as the page's fields show them after a file was opened or the set cleared.
    std::string Inputs() const;

    // A task file's bytes into the job, through the desktop's loader: {"ok": true, "notes":
    // [...], "inputs": ...} or {"ok": false, "message": "...", "reason": "..."} with nothing
    // changed, or {"ask": "..."} when the reading must be chosen (EncodingAnswer::Ask).
    std::string Open(std::string_view bytes, EncodingAnswer answer);
    // The file the desktop saves for this job: CP932, CR LF.
    std::string Save() const;
    // The characters the file cannot hold, with the desktop's question; {} when none.
    std::string SaveQuestion() const;
    // クリア: the whole set cleared as the desktop clears it; returns Inputs().
    std::string Clear();

    // The printed assessment of the job, as the desktop prints it: the header lines, then the
    // summary, each task in use and the terms, block by block; dated year/month/day, the
    // redesign targets for `target` (1.0 when it is not a target LI).
    std::string Print(int year, int month, int day, std::string_view fileName,
                      std::string_view target) const;

    // 改善目標 of task `task` for the target LI as typed (0.5 to 3): the window's texts.
    std::string Targets(int task, std::string_view target) const;

    const Engine& engine() const { return m_engine; }

private:
    Engine m_engine;
};

// What a spin step writes into the field of `measure` in the task grid (+1 up, -1 down).
std::string StepText(std::string_view text, std::string_view measure, int direction);

// 比較: two task files' bytes, before and after, as kaz-report --compare prints them:
// {"ok": true, "text": "..."} or {"ok": false, "message": "..."}.
std::string CompareFiles(std::string_view before, std::string_view beforeName,
                         std::string_view after, std::string_view afterName);

}  // namespace kaz
