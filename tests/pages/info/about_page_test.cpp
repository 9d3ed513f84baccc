/*
 * Checks the about page through the labels that are its direct children. Two tests flatten those
 * labels into a list of texts and compare them by position, so they depend on the order in which
 * the page holds its children. The last test shows the page and measures each label instead, once
 * with the default address and once with a given web address.
 */
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"

#include <QLabel>
#include <QUrl>
#include <gtest/gtest.h>

using namespace keypane;

namespace {

// A child that is no label adds an empty string rather than being skipped, so later positions stay
// put and the check for empty lines catches it.
QStringList linesOf(const AboutPage& about)
{
    QStringList lines;
    for (QWidget* control : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(control);
        lines << (label ? label->text() : QString());
    }
    return lines;
}

} // namespace

TEST(AboutPage, FixedLinesAreWordForWord)
{
    AboutPage about;
    const QStringList lines = linesOf(about);
    // Stops the test here on a wrong count, before the fixed positions below are read.
    ASSERT_EQ(lines.size(), 13);
    const char* fixed[] = {
        "切勿作非法用途，一切有关违反国家法律法规行为均与作者无关，望大家悉知。",
        "软件使用相关附带教程，请阁下浏览软件使用教程。",
        "加密安全等级十分高，请放心使用。",
        "理论加密范围在99999999的72次方乘以999位数以上，十分好用，非泄露难已几乎无法解密。",
        "望阁下保存好计算相关数据。",
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i + 1], QString::fromUtf8(fixed[i])) << i + 1;
    EXPECT_EQ(lines[7], QString(50, QChar(0x2014)));
}

TEST(AboutPage, OwnLinesNameTheProductAndInventNoContacts)
{
    AboutPage about;
    const QStringList lines = linesOf(about);
    ASSERT_EQ(lines.size(), 13);
    const QString name = QString::fromUtf8("墨衡签 Tavik Code");
    EXPECT_TRUE(lines[0].startsWith(name)) << lines[0].toStdString();
    EXPECT_TRUE(lines[6].startsWith(QString::fromUtf8("墨衡签"))) << lines[6].toStdString();
    EXPECT_TRUE(lines[8].endsWith(name));
    EXPECT_TRUE(lines[12].endsWith(name));
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QLatin1Char('@'))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromUtf8("待填写"))) << line.toStdString();
        EXPECT_FALSE(line.isEmpty());
    }

    const QUrl home(HomePage::homeAddress());
    // The scheme decides which wording the web-site line must have.
    const bool web = home.scheme() == QLatin1String("http") || home.scheme() == QLatin1String("https");
    const QString site = about.webSiteLine()->text();
    if (web)
        EXPECT_TRUE(site.endsWith(home.toString())) << site.toStdString();
    else
        EXPECT_EQ(site, QString::fromUtf8("网站：见“首页”")); // the bundled guide has no address to show
}

// A static does not wrap; each line of text must fit its own width and lie on the page, the
// web-site line of a build with a web address included. The line of dashes ends at its box.
TEST(AboutPage, EveryLineFitsItsStaticAndThePage)
{
    for (const QString& address :
         {HomePage::homeAddress(), QStringLiteral("https://keypane.example.org/guide")}) {
        SCOPED_TRACE(address.toStdString());
        AboutPage about(nullptr, address);
        about.show(); // statics are measured when their page is shown
        for (QWidget* control : about.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            auto* label = qobject_cast<QLabel*>(control);
            // Ends the test on a child of another kind, as the label is dereferenced from here on.
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->text().toStdString());
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            // Only the line of dashes may be wider than its label; its box must still lie on the
            // page.
            if (!label->text().startsWith(QChar(0x2014))) {
                EXPECT_LE(textWidth, label->width());
            }
            EXPECT_TRUE(about.rect().contains(label->geometry()));
        }
    }
}
