#pragma once

#include <QDialog>

class CLabel;

// The About box: program icon, product name and version, and a contact link whose address is
// a setting.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    static constexpr int kContactLabelId = 1026;
    // The settings key of the contact address, and its value when none is set.
    static constexpr const char* kLinkKey = "AboutLink";
    static constexpr const char* kDefaultLink = "https://larkmoor.example/tockwell";

    CLabel* ContactLabel() const { return m_contact; }

private:
    CLabel* m_contact;
};
