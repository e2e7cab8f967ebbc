#pragma once

#include <QDialog>
#include <array>

#include "engine/task_table.h"

class QLineEdit;

namespace kaz {

// 評価情報: who, where and when of the assessment, one line each. 決定 accepts what is
// typed; 取消 and Esc leave everything as it was.
class DetailsDialog : public QDialog {
    Q_OBJECT
public:
    DetailsDialog(QWidget* owner, const AssessmentDetails& details);

    // The fields as typed, line breaks as blanks.
    AssessmentDetails Details() const;

private:
    std::array<QLineEdit*, 6> m_fields{};  // in the order of the file's keys
};

}  // namespace kaz
