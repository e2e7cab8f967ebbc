#pragma once

#include "report/field_marks.h"

class QLabel;
class QLineEdit;

namespace kaz {

// A field's tint and tooltip after a calculation: refused text light red, a value beyond the
// equation's limits light amber, the reason in the tooltip; unmarked fields as usual. The
// property "fieldMark" ("missing", "limit" or empty) names the mark.
void ApplyFieldMark(QLineEdit* field, const FieldMarkInfo& info);

// A result label beside text typed since it was computed: grey text until the next
// calculation.
void ShowLabelStale(QLabel* label, bool stale);

}  // namespace kaz
