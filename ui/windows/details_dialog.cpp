/*
 * Builds the 評価情報 dialog from kDetailFields: one labelled single-line edit per field, filled from
 * the given details, and reads the edits back into a fresh AssessmentDetails. Each kDetailFields
 * entry supplies a caption and a pointer to a std::string member, so construction and Details walk
 * the same index. That index also picks the object name from kFieldNames and the slot in m_fields,
 * both six long, so kDetailFields may have at most six entries. 決定 accepts and 取消 rejects; with an
 * owner, the dialog centres itself over it.
 */
#include "windows/details_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/task_file.h"
#include "layout/twips.h"
#include "widgets/select_all_edit.h"

namespace kaz {

namespace {

// The object names of the fields, in the order of kDetailFields.
constexpr std::array<const char*, 6> kFieldNames{"txtSite",     "txtPlace", "txtWorker",
                                                 "txtAssessor", "txtDate",  "txtNote"};

}  // namespace

// Only the title hint is given besides the tool flag, so the dialog frame shows no close or other
// title-bar boxes.
DetailsDialog::DetailsDialog(QWidget* owner, const AssessmentDetails& details)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmDetails");
    setWindowTitle(QStringLiteral("評価情報"));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < kDetailFields.size(); ++i) {
        const DetailField& f = kDetailFields[i];
        auto* edit = new SelectAllEdit(this);
        edit->setObjectName(kFieldNames[i]);
        // details.*f.member reads the string member this field points to, converted from UTF-8.
        edit->setText(QString::fromStdString(details.*f.member));
        // Each edit is at least 4800 twips wide, converted to pixels at the screen's resolution.
        edit->setMinimumWidth(TwipsToPx(4800));
        auto* label = new QLabel(QString::fromUtf8(f.caption), this);
        // The buddy lets the label's mnemonic move focus to the edit, and the label text becomes
        // the edit's accessible name.
        label->setBuddy(edit);
        edit->setAccessibleName(label->text());
        form->addRow(label, edit);
        m_fields[i] = edit;
    }
    auto* hint =
        new QLabel(QStringLiteral("印刷の1ページ目に載り、タスクファイルに保存されます。"), this);
    auto* exec = new QPushButton(QStringLiteral("決定"), this);
    exec->setObjectName("cmdExec");
    // As the default button, 決定 is pressed by Enter in any field; 取消 is kept from becoming the
    // default when it has focus.
    exec->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exec);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(hint);
    all->addLayout(buttons);
    connect(exec, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc does the same
    if (owner) {
        // adjustSize first, so width and height reflect the laid-out contents; an owner centred at
        // (600, 400) and a 400×200 dialog give a top-left of (400, 300). Without an owner the
        // window system places it.
        adjustSize();
        const QRect o = owner->frameGeometry();
        move(o.center() - QPoint(width() / 2, height() / 2));
    }
}

AssessmentDetails DetailsDialog::Details() const
{
    AssessmentDetails d;
    for (std::size_t i = 0; i < kDetailFields.size(); ++i) {
        QString text = m_fields[i]->text();
        // Each of \r and \n becomes a blank separately, so a pasted "a\r\nb" is stored as "a  b"
        // with two blanks.
        text.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        d.*kDetailFields[i].member = text.toStdString();
    }
    return d;
}

}  // namespace kaz
