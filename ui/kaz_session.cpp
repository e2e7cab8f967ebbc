#include "kaz_session.h"

#include <QApplication>
#include <QStandardPaths>

#include "frm_main.h"
#include "frm_main_layout.h"
#include "frm_ml.h"
#include "frm_rst.h"
#include <QTimer>
#include "modal_return.h"
#include "qt_file_services.h"
#include "twips.h"

namespace kaz {

SessionOptions DesktopOptions()
{
    SessionOptions o;
    o.appDir = WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    o.settingsPath = SettingsPath(o.appDir, config.isEmpty() ? std::string()
                                                             : config.toStdString() + "/kaz");
    return o;
}

KazSession::KazSession(SessionOptions options)
{
    m_state.appDir = std::move(options.appDir);
    m_state.settingsPath = std::move(options.settingsPath);
    m_state.files = options.files;
    if (!m_state.files) {
        m_ownFiles = std::make_unique<QtFileServices>([] { return QApplication::activeWindow(); });
        m_state.files = m_ownFiles.get();
    }
    m_modalReturn = std::make_unique<ModalReturn>(nullptr);
    m_state.modalReturn = m_modalReturn.get();
    m_rst = std::make_unique<FrmRst>(m_state);
    m_ml = std::make_unique<FrmML>(m_state);
    m_main = std::make_unique<FrmMain>(m_state);
    m_state.windows = {m_main.get(), m_ml.get(), m_rst.get()};
}

KazSession::~KazSession()
{
    // The windows must not reach each other while they are being taken down.
    m_state.windows = {};
    m_state.modalReturn = nullptr;
}

void KazSession::Start()
{
    KazState& s = m_state;
    s.RecalcReady = false;
    s.ListEventsEnabled = false;
    s.MainAspect = double(kMainClientHeight) / kMainClientWidth;
    // Shown first but not activated: frmMain is the window that comes up active.
    for (QWidget* w : {static_cast<QWidget*>(m_rst.get()), static_cast<QWidget*>(m_ml.get())}) {
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    s.MultiAspect = double(kMultiClientHeight) / kMultiClientWidth;
    s.settings = LoadSettings(s.settingsPath);
    s.ViewMode = s.settings.StartupView;
    InitFmTable(s.engine.fm);
    InitTaskTable(s.engine.table);
    m_main->WriteSingleForm();
    m_ml->WriteMultiForm();
    PlaceWindows();
    s.PendingAction = s.settings.StartupView == 2 ? 1 : 0;
    s.RecalcReady = true;
    s.ListEventsEnabled = true;
    m_main->RecalcSingle();

    m_main->show();
    m_main->activateWindow();
    QCoreApplication::processEvents();
    // Some window systems activate every window as it is shown; those activations arrive
    // only now and may have replaced the pending action, so it is set again. The timer is
    // armed only once frmMain has come up, so that frmMain's activation cannot follow the
    // tick and take the front back from frmML.
    s.PendingAction = s.settings.StartupView == 2 ? 1 : 0;
    if (s.PendingAction == 1)
        m_main->ArmAutoAction();
    else
        m_main->AutoActionTimer()->stop();
}

void KazSession::PlaceWindows()
{
    const bool multiFirst = m_state.settings.StartupView == 2;
    m_main->move(TwipsToPx(multiFirst ? 500 : 0), TwipsToPx(multiFirst ? 500 : 0));
    m_ml->move(TwipsToPx(multiFirst ? 0 : 500), TwipsToPx(multiFirst ? 0 : 500));
    m_rst->move(TwipsToPx(1000), TwipsToPx(1000));
}

}  // namespace kaz
