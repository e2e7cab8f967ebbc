/*
 * Shows a report or the explanation file in a read-only text area that fills the window, kept so
 * by the constructor and resizeEvent. ShowText is the one way text gets in, and it emits textShown
 * after setting the text. ShowExplanation reads readme.txt, up to a size cap, from CP932. If
 * reading or converting fails, the current text stays.
 */
#include "frm_rst.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

#include "files/cp932.h"
#include "files/disk.h"
#include "kaz_state.h"
#include "twips.h"
#include "window_coordination.h"

namespace kaz {

namespace {

// Far beyond any explanation text; keeps a wrong file from flooding the window.
constexpr std::size_t kMaxExplanationBytes = 4 << 20;

}  // namespace

FrmRst::FrmRst(KazState& state) : QWidget(nullptr), m_state(state), m_txtRst(new QPlainTextEdit(this))
{
    setObjectName("frmRst");
    setWindowTitle(QStringLiteral("結果表示ウィンドウ"));
    // A tool window stays out of the task bar; no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    resize(TwipsToPx(9660), TwipsToPx(6855));
    m_txtRst->setObjectName("txtRst");
    m_txtRst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtRst->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    m_txtRst->setAccessibleName(QStringLiteral("結果表示"));
    m_txtRst->setGeometry(rect());
}

void FrmRst::ShowText(const std::string& text)
{
    // Each CRLF becomes a single newline, so a line break never shows as two.
    m_txtRst->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), "\n"));
    Q_EMIT textShown();
}

void FrmRst::ShowExplanation(const std::string& appDir)
{
    // appDir is joined directly to the file name, so it must end with "/".
    const auto bytes = ReadWholeFile(appDir + "readme.txt", kMaxExplanationBytes);
    if (!bytes)
        return;
    if (const auto text = Cp932ToUtf8(*bytes))
        ShowText(*text);
}

QString FrmRst::Text() const { return m_txtRst->toPlainText(); }

void FrmRst::resizeEvent(QResizeEvent*) { m_txtRst->setGeometry(rect()); }

void FrmRst::closeEvent(QCloseEvent* event)
{
    CloseOtherWindows(m_state, this);
    event->accept();
}

}  // namespace kaz
