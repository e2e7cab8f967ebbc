#pragma once

namespace kaz {

// The band a lifting index (LI, STLI, CLI) of 0 or more falls in: up to 1, up to 3, above 3.
enum class IndexBand { Acceptable, Improve, Urgent };
IndexBand BandOf(float index);

// The word for a lifting index (LI, STLI or CLI): up to 1 "許容範囲", up to 3 "改善が必要",
// above 3 "早急な改善が必要"; below 0 (not computable) "計算できません".
const char* LiftingVerdict(float li);

}  // namespace kaz
