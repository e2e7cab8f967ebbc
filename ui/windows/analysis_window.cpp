/*
 * Builds the frame shared by the analysis windows and routes their resize and activation events.
 * The constructor makes a top-level window with its title and the window font; LayOut places the
 * table's controls and records them in m_kit; ConnectCommonButtons wires the shared buttons,
 * shortcuts and recent-files menu to the presenter. Every resize rescales the controls through
 * m_kit, then, once the presenter has started and the window is not minimised, restores the aspect
 * ratio, repaints and calls the subclass's Recalculate. An activation calls Activated only when
 * the state's modal return does not report it as a return from a modal box.
 */
#include "windows/analysis_window.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "session/kaz_state.h"
#include "session/modal_return.h"
#include "widgets/view_helpers.h"
#include "windows/task_row.h"

namespace kaz {

AnalysisWindow::AnalysisWindow(KazState& state, AnalysisPresenter& presenter,
                               const char* objectName, const QString& title, double aspect)
    : QWidget(nullptr), m_state(state), m_presenter(presenter), m_aspect(aspect)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // CustomizeWindowHint with only the title, minimise and close hints leaves the window without
    // a maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
}

void AnalysisWindow::LayOut(std::span<const PlacedControl> places, void (*fitCaptions)(QWidget*),
                            QSize clientTwips, const std::vector<QWidget*>& tabOrder)
{
    // The places are applied first; LayOutForm then gets the caption fitter, the design client
    // size and m_kit, in which the controls are recorded for later rescaling.
    PlaceControls(places);
    LayOutForm(this, {fitCaptions, clientTwips, true}, m_kit, tabOrder);
}

void AnalysisWindow::ConnectCommonButtons(const WindowButtons& buttons, View view)
{
    connect(buttons.exp, &QPushButton::clicked, &m_presenter, &AnalysisPresenter::ShowExplanation);
    // Closing one window closes the group.
    connect(buttons.exit, &QPushButton::clicked, this, &QWidget::close);
    const std::pair<QKeySequence::StandardKey, QPushButton*> keys[] = {
        {QKeySequence::Save, buttons.save},
        {QKeySequence::Open, buttons.load},
        {QKeySequence::Print, buttons.print},
    };
    // Each shortcut is parented to this window and clicks its button, so Ctrl+S, Ctrl+O and Ctrl+P
    // run exactly the slots a mouse click runs.
    for (const auto& [key, button] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, button, &QPushButton::click);
    OfferRecentFiles(buttons.load, view);
}

void AnalysisWindow::OfferRecentFiles(QPushButton* load, View view)
{
    // A desktop without menus: the files used last pop up on 読込's right-click.
    load->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(load, &QWidget::customContextMenuRequested, this, [this, load, view](QPoint at) {
        QMenu menu(load);
        menu.setObjectName("mnuRecent");
        menu.addSection(QStringLiteral("最近使ったファイル"));
        const std::vector<std::string> recent = m_state.settings.RecentFiles;
        if (recent.empty())
            menu.addAction(QStringLiteral("（まだありません）"))->setEnabled(false);
        for (std::size_t i = 0; i < recent.size(); ++i) {
            const QFileInfo file(Q(recent[i]));
            QAction* item = menu.addAction(QStringLiteral("&%1 %2　（%3）")
                                               .arg(i + 1)
                                               .arg(file.fileName(), file.absolutePath()));
            item->setData(Q(recent[i]));
        }
        // exec blocks until the menu closes and returns null when it is dismissed; only entries
        // carrying a path in their data load, so the section title and the disabled placeholder
        // never do.
        const QAction* chosen = menu.exec(load->mapToGlobal(at));
        if (chosen && chosen->data().isValid())
            m_presenter.LoadPath(view, chosen->data().toString().toStdString());
    });
}

void AnalysisWindow::resizeEvent(QResizeEvent*)
{
    // The controls are rescaled on every resize, even before start or while minimised; only the
    // work in Resized is gated.
    m_kit.Rescale(size());
    Resized();
}

void AnalysisWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A change of window state, such as a restore from minimised, is handled like a resize.
    if (event->type() == QEvent::WindowStateChange) {
        Resized();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
               !(m_state.modalReturn && m_state.modalReturn->ReturnsFromModal(this))) {
        Activated();
    }
}

void AnalysisWindow::Resized()
{
    if (!m_presenter.Started() || isMinimized())
        return;
    KeepAspect(this, m_aspect);
    update();
    Recalculate();
}

}  // namespace kaz
