#include "pages/info/about_page.h"

#include "pages/info/home_address.h"

#include <QLabel>

namespace keypane {

namespace {

// Built with a web address for the home page, that address is the web site; the bundled guide is
// no web site, and the line sends the reader to the home tab instead.
QString webSiteText(const QString& homeAddress)
{
    const QUrl home(homeAddress);
    if (isWebAddress(home))
        return QStringLiteral("网站：") + home.toString();
    return QStringLiteral("网站：见“首页”");
}

} // namespace

// The contact lines name the product itself: it has no phone or e-mail of its own.
AboutPage::AboutPage(QWidget* parent, const QString& homeAddress) : DialogPage({452, 338}, parent)
{
    addLabel(QStringLiteral("墨衡签 Tavik Code 是为保护隐私设计的软件，开发它只为守护个人隐私。"),
             {79, 29, 283, 10});
    addLabel(QStringLiteral("切勿作非法用途，一切有关违反国家法律法规行为均与作者无关，望大家悉知。"),
             {79, 51, 283, 10});
    addLabel(QStringLiteral("软件使用相关附带教程，请阁下浏览软件使用教程。"), {79, 73, 283, 10});
    addLabel(QStringLiteral("加密安全等级十分高，请放心使用。"), {79, 95, 283, 10});
    addLabel(
        QStringLiteral("理论加密范围在99999999的72次方乘以999位数以上，十分好用，非泄露难已几乎无法解密。"),
        {79, 117, 324, 17});
    addLabel(QStringLiteral("望阁下保存好计算相关数据。"), {79, 143, 283, 10});
    addLabel(QStringLiteral("墨衡签伴您守护隐私，谢谢您的使用！"), {79, 165, 283, 10});
    addSeparator(50, {79, 181, 309, 8});
    addLabel(QStringLiteral("作者：墨衡签 Tavik Code"), {79, 199, 119, 18});
    addLabel(QStringLiteral("即时通讯：无"), {79, 224, 119, 18});
    addLabel(QStringLiteral("电子邮箱：无"), {79, 252, 119, 18});
    m_webSiteLine = addLabel(webSiteText(homeAddress), {79, 277, 119, 18});
    addLabel(QStringLiteral("版权所有：墨衡签 Tavik Code"), {79, 304, 211, 18});
}

} // namespace keypane
