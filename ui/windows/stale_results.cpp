/*
 * Keeps a snapshot of every input field's text, taken when results are shown, and compares the
 * live texts against it on each edit by the user. The outcome is applied only when it flips: it
 * greys the labels and the verdict and fades the charts, or restores them all.
 */
#include "windows/stale_results.h"

#include <QLabel>
#include <QLineEdit>

#include "widgets/chart_view.h"
#include "widgets/field_look.h"

namespace kaz {

StaleResults::StaleResults(QObject* parent, std::vector<QLineEdit*> inputs,
                           std::vector<QLabel*> labels, std::vector<ChartView*> charts,
                           QLabel* verdict)
    : QObject(parent), m_inputs(std::move(inputs)), m_labels(std::move(labels)),
      m_charts(std::move(charts)), m_verdict(verdict)
{
    // Only the user's typing: a fill by the program is followed by its own calculation.
    for (QLineEdit* field : m_inputs)
        connect(field, &QLineEdit::textEdited, this, &StaleResults::Typed);
    // The first snapshot makes the starting texts count as computed; since m_stale starts false,
    // Show returns early and the look is left untouched.
    ResultsShown();
}

void StaleResults::ResultsShown()
{
    m_computedFrom.clear();
    for (const QLineEdit* field : m_inputs)
        m_computedFrom.push_back(field->text());
    Show(false);
}

void StaleResults::Typed()
{
    bool differs = false;
    // Stops at the first field that differs. Retyping a field back to the text it was computed
    // from makes the results current again.
    for (std::size_t i = 0; i < m_inputs.size() && !differs; ++i)
        differs = m_inputs[i]->text() != m_computedFrom[i];
    Show(differs);
}

void StaleResults::Show(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    for (QLabel* label : m_labels)
        ShowLabelStale(label, stale);
    for (ChartView* chart : m_charts)
        chart->SetStale(stale);
    ShowVerdictStale(m_verdict, stale);
}

}  // namespace kaz
