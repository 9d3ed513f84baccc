#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"
#include "resources/control_ids.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;

TEST(PageShells, EachPageIsBuiltHiddenFromItsTemplate)
{
    struct Case {
        std::unique_ptr<DialogPage> page;
        int templateId;
    };
    Case cases[] = {
        {std::make_unique<EncryptPage>(), kEncryptPageTemplate},
        {std::make_unique<DecryptPage>(), kDecryptPageTemplate},
        {std::make_unique<HomePage>(), kHomePageTemplate},
        {std::make_unique<ToolsPage>(), kToolsPageTemplate},
        {std::make_unique<AboutPage>(), kAboutPageTemplate},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        EXPECT_EQ(c.page->dialogTemplate().id, c.templateId);
        EXPECT_TRUE(c.page->isHidden());
        EXPECT_EQ(c.page->controls().size(), qsizetype(c.page->dialogTemplate().controls.size()));
        EXPECT_EQ(c.page->font().pointSize(), 8);
    }
}

TEST(PageShells, AboutPageShowsItsFixedLinesFromTopToBottom)
{
    AboutPage about;
    QStringList lines;
    int lastY = -1;
    for (QWidget* control : about.controls()) {
        auto* label = qobject_cast<QLabel*>(control);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->y(), lastY);
        lastY = label->y();
        lines << label->text();
    }
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[1],
              QString::fromUtf8("切勿作非法用途，一切有关违反国家法律法规行为均与作者无关，望大家悉知。"));
    EXPECT_EQ(lines[2], QString::fromUtf8("软件使用相关附带教程，请阁下浏览软件使用教程。"));
    EXPECT_EQ(lines[3], QString::fromUtf8("加密安全等级十分高，请放心使用。"));
    EXPECT_EQ(lines[4],
              QString::fromUtf8(
                  "理论加密范围在99999999的72次方乘以999位数以上，十分好用，非泄露难已几乎无法解密。"));
    EXPECT_EQ(lines[5], QString::fromUtf8("望阁下保存好计算相关数据。"));
    EXPECT_EQ(lines[7], QString(50, QChar(0x2014)));
}

// A static does not wrap: every line shows whole, and what it grew by covers no other control
// on its line.
TEST(PageShells, StaticTextsShowWholeWithoutCoveringControls)
{
    std::unique_ptr<DialogPage> pages[] = {std::make_unique<EncryptPage>(), std::make_unique<DecryptPage>(),
                                           std::make_unique<ToolsPage>(), std::make_unique<AboutPage>()};
    for (const auto& page : pages) {
        SCOPED_TRACE(page->dialogTemplate().id);
        const auto& controls = page->controls();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            auto* label = qobject_cast<QLabel*>(controls[i]);
            if (!label)
                continue;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
            const ControlTemplate& t = page->dialogTemplate().controls[i];
            QRect grown = label->geometry();
            grown.setLeft(page->units().rect(t.x, t.y, t.cx, t.cy).right() + 1);
            if (grown.isEmpty())
                continue;
            for (QWidget* other : controls) {
                // Templates stack statics with a unit of overlap; a touch of a row or two is no cover.
                const QRect shared = grown.intersected(other->geometry());
                if (other != label) {
                    EXPECT_FALSE(2 * shared.height() >= label->height() && !shared.isEmpty())
                        << label->text().toStdString() << " covers " << other->objectName().toStdString();
                }
            }
        }
    }
}
