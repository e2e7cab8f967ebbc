/*
 * Shows a whole text in a fixed-font text box that always fills the window: ShowText replaces the
 * text and emits textShown, Text returns what is shown, and resizeEvent keeps the box on the
 * client rect.
 */
#include "windows/result_window.h"

#include <QPlainTextEdit>

#include "layout/twips.h"
#include "widgets/view_helpers.h"

namespace kaz {

ResultWindow::ResultWindow() : QWidget(nullptr), m_txtRst(new QPlainTextEdit(this))
{
    SetToolWindowFrame(this, "frmRst", QStringLiteral("結果表示ウィンドウ"));
    resize(TwipsToPx(9660), TwipsToPx(6855));
    m_txtRst->setObjectName("txtRst");
    m_txtRst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtRst->setFont(QFont(FontFamily(kFixedFontName), 9));
    m_txtRst->setAccessibleName(QStringLiteral("結果表示"));
    m_txtRst->setGeometry(rect());
}

void ResultWindow::ShowText(const std::string& text)
{
    // CR LF becomes LF before display, so the lines Text returns end in LF.
    m_txtRst->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), "\n"));
    Q_EMIT textShown();
}

QString ResultWindow::Text() const { return m_txtRst->toPlainText(); }

void ResultWindow::resizeEvent(QResizeEvent*) { m_txtRst->setGeometry(rect()); }

}  // namespace kaz
