#include "app/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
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
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(pointSize);
    return font;
}

} // namespace keypane
