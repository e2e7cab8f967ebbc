#include "report/verdict.h"

namespace kaz {

const char* LiftingVerdict(float li)
{
    if (li < 0)
        return "計算できません";
    if (li <= 1)
        return "許容範囲";
    if (li <= 3)
        return "改善が必要";
    return "早急な改善が必要";
}

}  // namespace kaz
