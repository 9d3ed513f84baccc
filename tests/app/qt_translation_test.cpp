/*
 * Loads Qt's translation into the running application, then reads a line edit's standard context
 * menu to check its labels are Chinese.
 */
#include "app/qt_translation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;

// The edit fields' own menus speak the window's language.
TEST(QtTranslation, StandardEditMenuSpeaksChinese)
{
    // Must precede the menu, whose labels are translated as its actions are created.
    ASSERT_TRUE(loadQtTranslation(*QCoreApplication::instance()));
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    // Stops the test here when empty, since first() below needs an element.
    ASSERT_FALSE(texts.isEmpty());
    const QString all = texts.join(' ');
    EXPECT_TRUE(texts.first().startsWith(QString::fromUtf8("撤消"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QString::fromUtf8("全选"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Select All"))) << all.toStdString();
}
