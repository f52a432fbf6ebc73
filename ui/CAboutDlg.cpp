/*
 * Builds the whole About box in its constructor: icon, product text and OK button in a top row,
 * the contact link below. The link's address is read from the settings once, when the box is made.
 */
#include "ui/CAboutDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "controls/RandomColour.h"
#include "controls/qt/CLabel.h"
#include "controls/qt/CPPDrawManager.h"
#include "controls/qt/DialogUnits.h"
#include "platform/qt/AppSettings.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_contact(new CLabel(this)) {
    setWindowTitle(QStringLiteral("关于 Tockwell"));
    // Set before the units are made, since they are measured from font().
    setFont(DialogFont(9));
    const DialogUnits units(font());

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/tockwell-48.png")).pixmap(48, 48));
    auto* product = new QLabel(
        QStringLiteral("Tockwell %1\n任务定时与提醒").arg(QApplication::applicationVersion()),
        this);

    // The default applies only when the key is missing; a stored empty string is used as it is.
    // The same value serves as the shown text and as the link's target.
    const QString link = AppSettings().value(kLinkKey, kDefaultLink).toString();
    m_contact->SetControlId(kContactLabelId);
    m_contact->ChangeText(QStringLiteral("联系我们: ") + link);
    m_contact->setAlignment(Qt::AlignCenter);
    m_contact->setMinimumHeight(units.Y(14));
    m_contact->ChangeRandomBack(true)
        .ChangeTextColour(CPPDrawManager::ToQColor(RandomColour()))
        .ChangeFontPoints(10)
        .ChangeRaisedText(true, false)
        .ChangeLinkOpen(true, false)
        .ChangeLinkTarget(link);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // The stretch of 1 gives spare width to the text, so the icon and the button keep their
    // places.
    top->addWidget(product, 1);
    top->addWidget(ok, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_contact);
    setMinimumWidth(units.X(235));
}
