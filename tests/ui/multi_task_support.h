#pragma once

// What the tests of the multi-task window share: its controls by name and index, and
// typing a whole grid row.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>

#include "window_test_support.h"
#include "windows/multi_task_layout.h"

namespace kaz::test {

// The element `index` of a control array of frmML, e.g. ("txtLav", 3) for "txtLav(3)".
template <typename T = QWidget>
T* MLArray(TestRun& run, const char* base, int index)
{
    T* w = run.Multi().findChild<T*>(ArrayName(base, index));
    if (!w)
        qFatal("frmML has no %s(%d)", base, index);
    return w;
}

// A control of frmML that exists once.
template <typename T = QWidget>
T* MLControl(TestRun& run, const char* name)
{
    T* w = run.Multi().findChild<T*>(QString::fromUtf8(name));
    if (!w)
        qFatal("frmML has no %s", name);
    return w;
}

inline QString MLLabel(TestRun& run, const char* base, int index)
{
    return MLArray<QLabel>(run, base, index)->text();
}

// The ten numeric fields of a row in column order (Lav, Lmax, H1, V1, H2, V2, A1, A2, F,
// LD), then the coupling and SC list positions. Typed only: nothing recalculates.
inline void TypeRow(TestRun& run, int row, const QStringList& fields, int couple, int sc)
{
    for (std::size_t c = 0; c < kMultiColumns.size(); ++c)
        MLArray<QLineEdit>(run, kMultiColumns[c].edit, row)->setText(fields.at(qsizetype(c)));
    // Set quietly, as a fill would, so that the row stays merely typed.
    auto* coupling = MLArray<QComboBox>(run, "cmbCouple", row);
    auto* special = MLArray<QComboBox>(run, "cmbSC", row);
    const QSignalBlocker quietCoupling(coupling);
    const QSignalBlocker quietSc(special);
    coupling->setCurrentIndex(couple);
    special->setCurrentIndex(sc);
}

inline QStringList RowTexts(TestRun& run, int row)
{
    QStringList out;
    for (const MultiColumn& c : kMultiColumns)
        out << MLArray<QLineEdit>(run, c.edit, row)->text();
    return out;
}

// frmML in front and settled: its activation and the refresh of frmMain it causes are over.
inline void ActivateML(TestRun& run)
{
    run.Multi().activateWindow();
    QTRY_COMPARE(run.Presenter().CurrentView(), View::Multi);
    QTRY_COMPARE(PresenterProbe::Pending(run.Presenter()), PendingAction::None);
    QTRY_VERIFY(!PresenterProbe::AutoCalcTimer(run.Presenter())->isActive());
}

}  // namespace kaz::test
