/*
 * Moves one task's values between a row of controls and a TaskRecord: filling it from a record or
 * leaving it empty, enabling it, reading all of its fields or only the typed ones, and tinting the
 * fields after a calculation. A field's modified flag marks text typed by the user. Fills and
 * committed reads clear the flag, so ReadTypedTaskRow takes only the edits made since then.
 */
#include "windows/task_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "text/field_parse.h"
#include "text/number_text.h"
#include "widgets/field_look.h"
#include "widgets/up_down.h"
#include "widgets/view_helpers.h"

namespace kaz {

namespace {

// The single-task rule parses the whole text, while the grid rule takes only a leading number. The
// result then goes through MeasureOrMissing for the field's measure.
float TakeField(FieldRule rule, const QString& text, Measure m)
{
    const std::string t = text.toStdString();
    return MeasureOrMissing(m, rule == FieldRule::SingleTask ? ParseWholeField(t)
                                                             : ParseLeadingNumberField(t));
}

// Only the code 1 counts as in use; any other value shows as unchecked.
bool InUse(const TaskRecord& r) { return r.use == 1; }

}  // namespace

void ShowTaskRow(const TaskRowControls& row, const TaskRecord& record)
{
    const QSignalBlocker quietUse(row.use);
    const QSignalBlocker quietCoupling(row.coupling);
    const QSignalBlocker quietSc(row.sc);
    row.use->setChecked(InUse(record));
    for (std::size_t i = 0; i < row.fields.size(); ++i)
        row.fields[i]->setText(Q(FieldNumberText(MeasureValue(record, row.measures[i]))));
    row.coupling->setCurrentIndex(ListPosition(record.coupling, row.coupling->count()));
    row.sc->setCurrentIndex(ListPosition(record.SC, row.sc->count()));
}

void ShowEmptyTaskRow(const TaskRowControls& row)
{
    const QSignalBlocker quietUse(row.use);
    const QSignalBlocker quietCoupling(row.coupling);
    const QSignalBlocker quietSc(row.sc);
    row.use->setChecked(false);
    for (QLineEdit* field : row.fields) {
        field->clear();
        field->setModified(false);  // emptied by the program, not typed
    }
    row.coupling->setCurrentIndex(-1);
    row.sc->setCurrentIndex(-1);
}

void EnableTaskRow(const TaskRowControls& row, bool enabled)
{
    row.use->setEnabled(enabled);
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        row.fields[i]->setEnabled(enabled);
        row.spins[i]->setEnabled(enabled);
    }
    row.coupling->setEnabled(enabled);
    row.sc->setEnabled(enabled);
}

void ReadTaskRow(const TaskRowControls& row, FieldRule rule, TaskRecord& record, bool commit)
{
    // Unlike ReadTypedTaskRow, this parses every field again, whether it is enabled or not and
    // whether it was typed or not.
    record.use = row.use->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        MeasureRef(record, row.measures[i]) =
            TakeField(rule, row.fields[i]->text(), row.measures[i]);
        if (commit)
            row.fields[i]->setModified(false);
    }
    // No coupling chosen is a missing one; SC has no such state (the loader makes it 1 or 2).
    record.coupling = ListCode(row.coupling->currentIndex(), static_cast<std::int16_t>(kMissing));
    record.SC = ListCode(row.sc->currentIndex(), 1);
}

bool ReadTypedTaskRow(const TaskRowControls& row, FieldRule rule, TaskRecord& record, bool commit)
{
    bool taken = false;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        QLineEdit* field = row.fields[i];
        // Disabled fields, and fields not typed since the last fill or commit, keep the value
        // already in the record.
        if (!field->isEnabled() || !field->isModified())
            continue;
        MeasureRef(record, row.measures[i]) = TakeField(rule, field->text(), row.measures[i]);
        if (commit)
            field->setModified(false);
        taken = true;
    }
    return taken;
}

void MarkTaskRow(const TaskRowControls& row, const FieldMarks& marks)
{
    for (std::size_t i = 0; i < row.fields.size(); ++i)
        ApplyFieldMark(row.fields[i], MarkOf(marks, row.measures[i]));
}

}  // namespace kaz
