// What a screen reader meets: the window, its tabs and pages, a name for every edit and button, one
// focused object at a time, and separators passed by.
#include "app/main_window.h"
#include "dialogs/frame_style.h"
#include "dialogs/message_box.h"

#include "tests/pages/page_driver.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace keypane;
using namespace keypane::test;

namespace {

QString spokenName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QAccessible::Role role(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// Every object of the tree below (and with) root that a reader would visit, depth first.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0)
{
    if (!root || depth > 50)
        return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit, depth + 1);
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override { dialog = std::make_unique<MainWindow>(); }

    void showActive()
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    std::unique_ptr<MainWindow> dialog;
};

} // namespace

TEST_F(Accessibility, EveryEditAndButtonOfEveryPageSpeaksANameOfItsOwn)
{
    for (int tab = 1; tab < dialog->tabBar()->count(); ++tab) {
        SCOPED_TRACE(tab);
        std::map<QString, QString> seen; // name -> object name, to find two controls speaking alike
        for (QWidget* control : dialog->pageOfTab(tab)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool edit = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control);
            if (!edit && !qobject_cast<QAbstractButton*>(control))
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            const QString name = spokenName(control);
            EXPECT_FALSE(name.trimmed().isEmpty());
            EXPECT_EQ(role(control), edit ? QAccessible::EditableText : QAccessible::Button);
            const auto [at, fresh] = seen.emplace(name, control->objectName());
            EXPECT_TRUE(fresh) << name.toStdString() << " is also " << at->second.toStdString();
        }
    }
}

TEST_F(Accessibility, ToolsPageFieldsSpeakTheirLabels)
{
    const struct {
        const char* objectName;
        const char* spoken;
    } rows[] = {
        {"runePhrase", "符文生成文字"},   {"runeOffset", "符文偏移"},       {"generatedRune", "符文"},
        {"gridPhrase", "象文生成文字"},   {"gridOffset", "象文偏移"},       {"generatedGrid", "象文"},
        {"randomRune", "随机符文"},       {"randomLength", "随机符文位数"}, {"makeRuneButton", "生成符文"},
        {"copyRandomButton", "复制随机"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(spokenName(child(dialog->pageOfTab(3), row.objectName)), QString::fromUtf8(row.spoken))
            << row.objectName;
}

// A reader knows where it is: the window speaks its title, the tab list holds one page tab per
// label of which the current one is selected, and each page is named by its tab.
TEST_F(Accessibility, WindowTabsAndPagesTellWhereTheReaderIs)
{
    dialog->show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), "Tavik Code");

    QTabBar* bar = dialog->tabBar();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    for (int current : {0, 2, 4}) {
        bar->setCurrentIndex(current);
        for (int tab = 0; tab < bar->count(); ++tab) {
            SCOPED_TRACE(testing::Message() << "current " << current << ", tab " << tab);
            QAccessibleInterface* t = list->child(tab);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->role(), QAccessible::PageTab);
            EXPECT_EQ(t->text(QAccessible::Name), bar->tabText(tab));
            EXPECT_EQ(t->state().selected, tab == current);
            QAccessibleInterface* page = QAccessible::queryAccessibleInterface(dialog->pageOfTab(tab));
            EXPECT_EQ(page->text(QAccessible::Name), bar->tabText(tab));
            EXPECT_EQ(page->role(), QAccessible::PropertyPage); // a context a reader speaks on entering
            EXPECT_EQ(page->state().invisible, tab != current);
        }
    }
}

// Wherever the focus is, exactly one object of the window says it has it.
TEST_F(Accessibility, OneFocusedObjectAtATime)
{
    showActive();
    QWidget* const places[] = {dialog->tabBar(), child(dialog->pageOfTab(1), "cellAA"),
                               child(dialog->pageOfTab(3), "runePhrase"),
                               child(dialog->pageOfTab(2), "actionButton")};
    for (QWidget* place : places) {
        SCOPED_TRACE(place->objectName().toStdString());
        for (int tab = 0; tab < dialog->tabBar()->count(); ++tab) {
            if (dialog->pageOfTab(tab)->isAncestorOf(place))
                dialog->tabBar()->setCurrentIndex(tab);
        }
        place->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), place);
        QStringList focused;
        walk(QAccessible::queryAccessibleInterface(dialog.get()), [&](QAccessibleInterface* object) {
            if (object->state().focused)
                focused << object->text(QAccessible::Name) + "/" + QString::number(object->role(), 16);
        });
        EXPECT_EQ(focused.size(), 1) << focused.join(", ").toStdString();
    }
}

// The lines of dashes only separate: a reader says nothing for them.
TEST_F(Accessibility, SeparatorsAreNotRead)
{
    int separators = 0;
    for (int tab : {3, 4}) {
        for (QLabel* label : dialog->pageOfTab(tab)->findChildren<QLabel*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(accessible, nullptr);
            const bool dashes = label->text().startsWith(QChar(0x2014));
            EXPECT_EQ(accessible->role() == QAccessible::Separator, dashes) << label->text().toStdString();
            if (!dashes)
                continue;
            ++separators;
            EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
            EXPECT_TRUE(accessible->state().invisible);
        }
    }
    EXPECT_EQ(separators, 3);
}

// The focus frame that the program's style lays over a focused box is no object a reader visits.
TEST_F(Accessibility, TheFocusFrameIsNotRead)
{
    const QString style = QApplication::style()->name();
    if (style == u"windowsvista") // Windows' own style, which keepFramesWhole leaves alone
        GTEST_SKIP() << "the windowsvista style lays no focus frame over a box";
    keepFramesWhole();
    showActive();
    dialog->tabBar()->setCurrentIndex(1);
    auto* box = dialog->pageOfTab(1)->findChild<QPlainTextEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::TabFocusReason);
    auto* frame = dialog->findChild<QFocusFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(frame);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
    QApplication::setStyle(style);
}

// A message box is a modal alert that speaks its caption and its text once: readers say the text of
// the box's label, and its description holds only what they would not hear otherwise (a note for
// readers, the two buttons where there is a choice).
TEST_F(Accessibility, MessageBoxesAreModalAlertsThatSayTheirTextOnce)
{
    showActive();
    const struct {
        MessageButtons buttons;
        const char* note;
        const char* description;
    } rows[] = {
        {MessageButtons::OkCancel, "", "有确定和取消两个按钮"},
        {MessageButtons::Ok, "", ""},
        {MessageButtons::Ok, "复制的内容30秒后从剪贴板清除", "复制的内容30秒后从剪贴板清除"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.description);
        bool seen = false;
        QTimer::singleShot(0, dialog.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
            EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
            EXPECT_TRUE(alert->state().modal);
            EXPECT_EQ(alert->text(QAccessible::Name), QString::fromUtf8("墨 衡 签 Tavik Code"));
            EXPECT_EQ(alert->text(QAccessible::Description), QString::fromUtf8(row.description));
            int labels = 0;
            walk(alert, [&](QAccessibleInterface* object) {
                labels += object->role() == QAccessible::StaticText &&
                          object->text(QAccessible::Name) == QString::fromUtf8("确认清空象文？");
            });
            EXPECT_EQ(labels, 1);
            seen = true;
            box->reject();
        });
        messageBox(dialog.get(), QString::fromUtf8("确认清空象文？"),
                   QString::fromUtf8("墨 衡 签 Tavik Code"), row.buttons, QString::fromUtf8(row.note));
        EXPECT_TRUE(seen);
    }
}

// The hints beside the fields are the fields' descriptions, which readers say with them.
TEST_F(Accessibility, HintsAreTheFieldsDescriptions)
{
    const struct {
        int tab;
        const char* objectName;
        const char* description;
    } rows[] = {
        {1, "runeBox", "数字不能包含0"},
        {2, "runeBox", "数字不能包含0"},
        {1, "cellAA", "按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）"},
        {2, "cellAA", "按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）"},
        {1, "cellAB", ""},
        {3, "runeOffset", "偏移位位数在6位以内不必超过"},
        {3, "gridOffset", ""},
        {3, "randomLength", "随机符文位数在990以内即可超过自动修剪"},
    };
    for (const auto& row : rows) {
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(child(dialog->pageOfTab(row.tab), row.objectName));
        ASSERT_NE(field, nullptr) << row.objectName;
        EXPECT_EQ(field->text(QAccessible::Description), QString::fromUtf8(row.description))
            << row.tab << " " << row.objectName;
    }
}

// Between the window and a page a reader meets only the tab widget, not Qt's stack of pages, which
// it would name ("layered pane") before every page.
TEST_F(Accessibility, NoLayeredPaneBeforeThePages)
{
    dialog->show();
    int pages = 0;
    walk(QAccessible::queryAccessibleInterface(dialog.get()), [&](QAccessibleInterface* object) {
        EXPECT_NE(object->role(), QAccessible::LayeredPane) << object->text(QAccessible::Name).toStdString();
        pages += object->role() == QAccessible::PropertyPage;
    });
    EXPECT_EQ(pages, dialog->tabBar()->count());
}

// A field names no other object as one it controls: readers would read out a meaningless relation
// ("controller for" the page) that Qt derives from the page's own connections to the field.
TEST_F(Accessibility, FieldsClaimToControlNothing)
{
    int fields = 0;
    for (int tab = 0; tab < dialog->tabBar()->count(); ++tab) {
        for (QWidget* control : dialog->pageOfTab(tab)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QPlainTextEdit*>(control))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            EXPECT_TRUE(accessible->relations(QAccessible::Controlled).isEmpty())
                << control->objectName().toStdString();
            ++fields;
        }
    }
    EXPECT_GT(fields, 150);
}
