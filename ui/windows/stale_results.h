#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;

namespace kaz {

class ChartView;

// Tells a window's results apart from text typed after them: while any input field's text
// differs from what it held when the shown results were computed, the result labels and the
// verdict turn grey and the charts fade. Typing updates the look; each calculation shown
// clears it.
class StaleResults : public QObject {
    Q_OBJECT
public:
    StaleResults(QObject* parent, std::vector<QLineEdit*> inputs, std::vector<QLabel*> labels,
                 std::vector<ChartView*> charts, QLabel* verdict);

    // New results were shown: they belong to the fields' present texts.
    void ResultsShown();
    bool Stale() const { return m_stale; }

private:
    void Typed();
    void Show(bool stale);

    std::vector<QLineEdit*> m_inputs;
    std::vector<QLabel*> m_labels;
    std::vector<ChartView*> m_charts;
    QLabel* m_verdict;
    std::vector<QString> m_computedFrom;
    bool m_stale = false;
};

}  // namespace kaz
