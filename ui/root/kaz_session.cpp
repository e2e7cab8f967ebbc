#include "root/kaz_session.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "session/analysis_presenter.h"
#include "session/modal_return.h"
#include "session/print_services.h"
#include "session/qt_file_services.h"
#include "session/window_group.h"
#include "windows/multi_task_window.h"
#include "windows/result_window.h"
#include "windows/single_task_window.h"
#include "windows/targets_window.h"

namespace kaz {

SessionOptions DesktopOptions()
{
    SessionOptions o;
    o.appDir = WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
#ifdef _WIN32
    // The roaming profile's %APPDATA%\kaz, where a program without installation keeps its own.
    const QString config = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    o.settingsPath =
        SettingsPath(o.appDir, config.isEmpty() ? std::string() : config.toStdString() + "/kaz");
    return o;
}

KazSession::KazSession(SessionOptions options)
{
    m_state.appDir = std::move(options.appDir);
    m_state.settingsPath = std::move(options.settingsPath);
    m_state.files = options.files;
    m_openFile = std::move(options.openFile);
    if (!m_state.files) {
        m_ownFiles = std::make_unique<QtFileServices>(ModalOwner);
        m_state.files = m_ownFiles.get();
    }
    m_state.printer = options.printer;
    if (!m_state.printer) {
        m_ownPrinter = std::make_unique<QtPrintServices>(ModalOwner);
        m_state.printer = m_ownPrinter.get();
    }
    m_modalReturn = std::make_unique<ModalReturn>(nullptr);
    m_state.modalReturn = m_modalReturn.get();
    m_presenter = std::make_unique<AnalysisPresenter>(m_state);
    m_rst = std::make_unique<ResultWindow>();
    m_ml = std::make_unique<MultiTaskWindow>(m_state, *m_presenter);
    m_main = std::make_unique<SingleTaskWindow>(m_state, *m_presenter);
    m_presenter->AttachForms(m_main.get(), m_ml.get());
    Wire();
    AnalysisPresenter* p = m_presenter.get();
    m_group = std::make_unique<WindowGroup>([p] { return p->ConfirmClose(); },
                                            [p] { return p->Started(); });
    m_group->Watch({m_rst.get(), m_ml.get(), m_main.get()});
}

KazSession::~KazSession()
{
    // The windows must not reach each other while they are being taken down.
    m_group->Release();
    m_state.modalReturn = nullptr;
    m_presenter->disconnect();
}

void KazSession::Wire()
{
    AnalysisPresenter* p = m_presenter.get();
    SingleTaskWindow* single = m_main.get();
    MultiTaskWindow* multi = m_ml.get();
    using P = AnalysisPresenter;
    QObject::connect(p, &P::taskFieldsChanged, single, &SingleTaskWindow::ShowFields);
    QObject::connect(p, &P::taskAnalysed, single, &SingleTaskWindow::ShowResults);
    QObject::connect(p, &P::taskNameFocusWanted, single, &SingleTaskWindow::FocusTaskName);
    QObject::connect(p, &P::savedStateChanged, single, &SingleTaskWindow::ShowSavedState);
    QObject::connect(p, &P::gridFieldsChanged, multi, &MultiTaskWindow::ShowFields);
    QObject::connect(p, &P::compositeAnalysed, multi, &MultiTaskWindow::ShowResults);
    QObject::connect(p, &P::multiWindowWanted, multi, [multi] {
        multi->raise();
        multi->activateWindow();
    });
    QObject::connect(p, &P::reportChanged, m_rst.get(), &ResultWindow::ShowText);
    // The view stays as it is: only the window comes forward.
    QObject::connect(p, &P::resultWindowWanted, m_rst.get(), [rst = m_rst.get()] {
        rst->raise();
        rst->activateWindow();
    });
    QObject::connect(p, &P::targetsWindowWanted, single, [this] { Targets().Open(m_rst.get()); });
}

TargetsWindow& KazSession::Targets()
{
    // Made when first opened: most runs never open it, and its tables cost start-up time.
    if (!m_targets) {
        m_targets = std::make_unique<TargetsWindow>(m_state, *m_presenter);
        AnalysisPresenter* p = m_presenter.get();
        QObject::connect(p, &AnalysisPresenter::taskAnalysed, m_targets.get(),
                         &TargetsWindow::Refresh);
        QObject::connect(p, &AnalysisPresenter::liTargetChanged, m_targets.get(),
                         &TargetsWindow::Refresh);
        m_group->SetCompanion(m_targets.get());
    }
    return *m_targets;
}

void KazSession::Start()
{
    KazState& s = m_state;
    // Shown first but not activated: the single-task window is the one that comes up active.
    for (QWidget* w : {static_cast<QWidget*>(m_rst.get()), static_cast<QWidget*>(m_ml.get())}) {
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    s.settings = LoadSettings(s.settingsPath);
    m_presenter->FillForms();
    PlaceWindows();
    m_presenter->StartRecalculating();

    m_main->show();
    m_main->activateWindow();
    QCoreApplication::processEvents();
    // Some window systems activate every window as it is shown; those activations arrive
    // only now and may have replaced the pending action, so it is set again. The timer is
    // armed only once the single-task window has come up, so that its activation cannot
    // follow the tick and take the front back from the multi-task window.
    m_presenter->ArmStartupAction();
    if (!m_openFile.empty())
        m_presenter->LoadPath(StartupView(s.settings), m_openFile);
}

void KazSession::PlaceWindows()
{
    // At their usual places when the screen has room; on a small screen each window is
    // moved in, and scaled down as a whole where it is larger than the screen.
    const bool multiFirst = StartupView(m_state.settings) == View::Multi;
    const auto at = [](int twips) { return QPoint(TwipsToPx(twips), TwipsToPx(twips)); };
    PlaceOnScreen(m_main.get(), at(multiFirst ? 500 : 0), m_ml.get());
    PlaceOnScreen(m_ml.get(), at(multiFirst ? 0 : 500));
    PlaceOnScreen(m_rst.get(), at(1000));
}

}  // namespace kaz
