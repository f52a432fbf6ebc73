#include "controls/qt/FontSetup.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

QStringList InstalledOf(const QStringList& candidates) {
    const QStringList families = QFontDatabase::families();
    QStringList found;
    for (const QString& name : candidates) {
        if (families.contains(name, Qt::CaseInsensitive)) found << name;
    }
    return found;
}

}  // namespace

void InstallFontSubstitutions() {
    const QStringList latin = InstalledOf({"Liberation Sans", "DejaVu Sans"});
    const QStringList cjk =
        InstalledOf({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "AR PL UMing CN"});
    // Arial text may contain Chinese too: fall back to the CJK family after the Latin one.
    QFont::insertSubstitutions("Arial", latin + cjk);
    for (const char* face : {"宋体", "MS Shell Dlg", "MS Shell Dlg 2"}) {
        QFont::insertSubstitutions(QString::fromUtf8(face), cjk + latin);
    }
}
