#include "dialogs/dialog_units.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <QtMath>

#include <algorithm>

namespace keypane {

DialogUnits DialogUnits::forFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Average of the 52 letters, rounded to whole pixels as the dialog manager does.
    const int baseX = (width / 26 + 1) / 2;
    return {double(baseX), double(metrics.height())};
}

int DialogUnits::x(int dlu) const
{
    return qRound(dlu * m_baseX / 4.0);
}

int DialogUnits::y(int dlu) const
{
    return qRound(dlu * m_baseY / 8.0);
}

QRect DialogUnits::rect(int left, int top, int cx, int cy) const
{
    const int l = x(left);
    const int t = y(top);
    return {l, t, x(left + cx) - l, y(top + cy) - t};
}

double desktopFontScale()
{
    constexpr double templatePointSize = 9;
    const QFont desktop = QGuiApplication::font();
    const double points = desktop.pointSizeF() > 0 ? desktop.pointSizeF() : QFontInfo(desktop).pointSizeF();
    return std::max(1.0, points / templatePointSize);
}

QFont dialogFont(int pointSize)
{
    // The system family as fontconfig resolves it ("Sans Serif" is only an alias), so that naming
    // substitutes for it cannot change which font it is.
    static const QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    // Chinese text comes from the CJK fonts the package depends on, named as the family's
    // substitutes: Qt tries them first for what the family lacks. The family's metrics, and so the
    // layout, stay as they are.
    static const bool substitutesNamed = [] {
        QFont::insertSubstitutions(family, QStringList() << QStringLiteral("Noto Sans CJK SC")
                                                         << QStringLiteral("WenQuanYi Micro Hei")
                                                         << QStringLiteral("WenQuanYi Zen Hei")
                                                         << QStringLiteral("AR PL UMing CN"));
        return true;
    }();
    Q_UNUSED(substitutesNamed);
    // A new font, not a copy of the system font: a font turns points into pixels at the
    // resolution of when it was made, and on Wayland the system font is made before the screens
    // are known (at 100 dpi instead of 96). A copy would measure 9 points as 13 pixels while the
    // window draws 12, and the window would grow by a band that no page fills.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font(QStringList{family}, pointSize, system.weight(), system.italic());
    font.setPointSizeF(pointSize * desktopFontScale());
    font.setStyleHint(system.styleHint(), system.styleStrategy());
    return font;
}

} // namespace keypane
