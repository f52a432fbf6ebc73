/*
 * Builds the tray menu and keeps it in step with the main window. Commands that open a modal box
 * go through WhenNoModalWindow, while showing and hiding goes straight to the window. The tooltip
 * follows the window's StatusChanged signal, and the autostart check mark is read back from the
 * entry instead of being remembered.
 */
#include "ui/CTockwellTray.h"

#include <QApplication>
#include <QMenu>

#include "cards/qt/ShowTipCard.h"
#include "controls/qt/CLabel.h"
#include "ui/CTockwellDlg.h"
#include "ui/TrayIcon.h"

namespace {

QString ToolTip(const QString& status) {
    return QStringLiteral("Tockwell\n") + status;
}

}  // namespace

CTockwellTray::CTockwellTray(CTockwellDlg& window, std::unique_ptr<TrayIcon> icon,
                             AutostartEntry autostart, QString program)
    : m_window(window),
      m_icon(std::move(icon)),
      m_menu(std::make_unique<QMenu>()),
      m_entry(std::move(autostart)),
      m_program(std::move(program)) {
    m_menu->addAction(QStringLiteral("新建任务"), this,
                      [this] { WhenNoModalWindow([this] { m_window.NewTaskCommand(); }); });
    m_menu->addAction(QStringLiteral("显示/隐藏"), &m_window, &CTockwellDlg::ToggleShown);
    m_autostart = m_menu->addAction(QStringLiteral("开机启动"));
    m_autostart->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked, so refreshing the mark never
    // rewrites the entry.
    connect(m_autostart, &QAction::triggered, this, &CTockwellTray::OnAutostartTriggered);
    m_menu->addAction(QStringLiteral("关于"), this,
                      [this] { WhenNoModalWindow([this] { m_window.ShowAbout(); }); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("退出"), this, [this] {
        WhenNoModalWindow([this] { m_window.AskQuit(QStringLiteral("Quit")); });
    });
    // The entry may have been changed meanwhile by tockwellctl or by hand.
    connect(m_menu.get(), &QMenu::aboutToShow, this,
            [this] { m_autostart->setChecked(m_entry.IsOn()); });
    m_autostart->setChecked(m_entry.IsOn());

    // The signal only tells of later changes, so the current text is set by hand first.
    m_icon->SetToolTip(ToolTip(m_window.StatusLine()->text()));
    connect(&m_window, &CTockwellDlg::StatusChanged, this,
            [this](const QString& status) { m_icon->SetToolTip(ToolTip(status)); });
    m_icon->Show(m_window.windowIcon(), m_menu.get(), [this] { m_window.ToggleShown(); });
}

CTockwellTray::~CTockwellTray() = default;

void CTockwellTray::WhenNoModalWindow(const std::function<void()>& command) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        command();
        return;
    }
    // The window is shown before the box is raised, so that it does not end up covering the box.
    // The command itself is dropped.
    m_window.ShowWindow();
    modal->raise();
    modal->activateWindow();
}

void CTockwellTray::OnAutostartTriggered(bool on) {
    std::string error;
    const bool done = on ? m_entry.TurnOn(m_program.toStdString(), error) : m_entry.TurnOff(error);
    // Qt has already flipped the mark by now; reading the entry puts it back when the change
    // failed.
    m_autostart->setChecked(m_entry.IsOn());
    if (!done) ShowTipCard(QString::fromStdString(error), QStringLiteral("ERROR"));
}
