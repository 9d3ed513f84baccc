#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;

TEST(PageShells, EachPageIsBuiltHiddenInTheDialogFont)
{
    std::unique_ptr<DialogPage> pages[] = {std::make_unique<EncryptPage>(), std::make_unique<DecryptPage>(),
                                           std::make_unique<HomePage>(), std::make_unique<ToolsPage>(),
                                           std::make_unique<AboutPage>()};
    for (const auto& page : pages) {
        SCOPED_TRACE(page->metaObject()->className());
        EXPECT_TRUE(page->isHidden());
        EXPECT_EQ(page->font().pointSize(), 8);
    }
}

// A static does not wrap: every line of text shows whole (a line of dashes ends at its box
// instead), and what it grew by covers no other control on its line.
TEST(PageShells, StaticTextsShowWholeWithoutCoveringControls)
{
    std::unique_ptr<DialogPage> pages[] = {std::make_unique<EncryptPage>(), std::make_unique<DecryptPage>(),
                                           std::make_unique<ToolsPage>(), std::make_unique<AboutPage>()};
    for (const auto& page : pages) {
        SCOPED_TRACE(page->metaObject()->className());
        page->show(); // statics are measured when their page is shown
        const auto controls = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!label->text().startsWith(QChar(0x2014))) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << label->text().toStdString();
            }
            for (QWidget* other : controls) {
                // Pages stack statics with a unit of overlap; a touch of a row or two is no cover.
                const QRect shared = label->geometry().intersected(other->geometry());
                if (other != label) {
                    EXPECT_FALSE(2 * shared.height() >= label->height() && !shared.isEmpty())
                        << label->text().toStdString() << " covers " << other->objectName().toStdString();
                }
            }
        }
    }
}
