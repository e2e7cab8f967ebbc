#pragma once

#include "report/field_marks.h"
#include "report/job_verdict.h"

class QLabel;
class QLineEdit;

namespace kaz {

// A field's tint and tooltip after a calculation: refused text light red, a value beyond the
// equation's limits or Lav above Lmax light amber, the reason in the tooltip; unmarked fields
// as usual. The property "fieldMark" ("missing", "limit", "inconsistent" or empty) names the
// mark.
void ApplyFieldMark(QLineEdit* field, const FieldMarkInfo& info);

// A verdict label: its text, the text colour of its tone (green, amber, red, or the usual
// colour) and the points as tooltip. The property "verdictTone" ("green", "amber", "red" or
// empty) names the tone.
void ApplyVerdictLabel(QLabel* label, const VerdictLabel& verdict);

// A result label beside text typed since it was computed: grey text until the next
// calculation.
void ShowLabelStale(QLabel* label, bool stale);
// A verdict label beside text typed since it was computed: grey until the next calculation,
// then in its tone's colour again.
void ShowVerdictStale(QLabel* label, bool stale);

}  // namespace kaz
