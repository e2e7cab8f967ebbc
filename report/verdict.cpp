/*
 * Sorts a lifting index into three bands with inclusive upper bounds, then gives the band's word.
 */
#include "report/verdict.h"

namespace kaz {

IndexBand BandOf(float index)
{
    if (index <= 1)
        return IndexBand::Acceptable;
    if (index <= 3)
        return IndexBand::Improve;
    return IndexBand::Urgent;
}

const char* LiftingVerdict(float li)
{
    // This check comes before banding, because BandOf would call any negative index Acceptable.
    if (li < 0)
        return "計算できません";
    switch (BandOf(li)) {
    case IndexBand::Acceptable: return "許容範囲";
    case IndexBand::Improve: return "改善が必要";
    case IndexBand::Urgent: return "早急な改善が必要";
    }
    return "";
}

}  // namespace kaz
