#include "frm_ml.h"

#include <QCloseEvent>
#include <QTimer>

#include "frm_main.h"
#include "frm_rst.h"
#include "kaz_state.h"
#include "report/composite_report.h"
#include "twips.h"
#include "window_coordination.h"

namespace kaz {

FrmML::FrmML(KazState& state) : QWidget(nullptr), m_state(state), m_tmAutoCalc(new QTimer(this))
{
    setObjectName("frmML");
    setWindowTitle(QStringLiteral("複数タスク解析"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    const QSize design(TwipsToPx(kMultiClientWidth), TwipsToPx(kMultiClientHeight));
    resize(design);
    // The grid's controls must exist and stand at their places before this record is taken.
    m_kit.Record(this, design);
    m_tmAutoCalc->setSingleShot(true);
    m_tmAutoCalc->setInterval(10);
    connect(m_tmAutoCalc, &QTimer::timeout, this, &FrmML::AutoCalcTick);
}

void FrmML::RecalcMulti()
{
    if (!m_state.RecalcReady)
        return;
    ReadMultiForm();
    AnalyseComposite(m_state.engine);
    ShowCompositeResults();
    if (m_state.engine.table.currentTask == m_state.EditedRow) {
        m_state.windows.main->WriteSingleForm();
        m_state.PendingAction = 2;
        m_state.windows.main->ArmAutoAction();
    }
}

void FrmML::WriteMultiForm()
{
    // The grid of five task rows and the comment box arrive with the grid itself.
}

void FrmML::ReadMultiForm()
{
    // The grid of five task rows and the comment box arrive with the grid itself.
}

void FrmML::ShowCompositeResults()
{
    // The result labels and the two charts arrive with the grid; the report is here already.
    if (m_state.ViewMode != 1)
        m_state.windows.rst->ShowText(BuildCompositeReport(m_state.engine));
}

void FrmML::ArmAutoCalc() { m_tmAutoCalc->start(); }

void FrmML::AutoCalcTick()
{
    m_tmAutoCalc->stop();
    if (!m_state.RecalcReady)
        return;
    WriteMultiForm();
    AnalyseComposite(m_state.engine);
    ShowCompositeResults();
}

void FrmML::resizeEvent(QResizeEvent*)
{
    m_kit.Rescale(size());
    Resized();
}

void FrmML::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        Resized();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_state.ViewMode = 2;
        m_state.EditedRow = m_state.engine.table.currentTask;
        RecalcMulti();
    }
}

void FrmML::Resized()
{
    if (!m_state.RecalcReady)
        return;
    if (isMinimized()) {
        HideOtherWindows(m_state, this);
        return;
    }
    ShowOtherWindows(m_state, this);
    KeepAspect(this, m_state.MultiAspect);
    update();
    RecalcMulti();
}

void FrmML::closeEvent(QCloseEvent* event)
{
    CloseOtherWindows(m_state, this);
    event->accept();
}

}  // namespace kaz
