#include "app/dialog_units.h"

#include "resources/dialog_templates.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QtMath>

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

QFont dialogFont(int pointSize)
{
    // A new font, not a copy of the system font: a font turns points into pixels at the
    // resolution of when it was made, and on Wayland the system font is made before the screens
    // are known (at 100 dpi instead of 96). A copy would measure 9 points as 13 pixels while the
    // window draws 12, and the window would grow by a band that no page fills.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font(system.families(), pointSize, system.weight(), system.italic());
    font.setStyleHint(system.styleHint(), system.styleStrategy());
    return font;
}

QSize controlsExtent(const DialogTemplate& dialog, const DialogUnits& units)
{
    QSize extent(0, 0);
    for (const ControlTemplate& c : dialog.controls) {
        const QRect r = units.rect(c.x, c.y, c.cx, c.cy);
        extent = extent.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    }
    return extent;
}

} // namespace keypane
