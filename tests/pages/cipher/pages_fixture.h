// Both cipher pages, shown side by side in one window as the user would have them, with every
// message box recorded and answered.
#pragma once

#include "dialogs/clipboard.h"
#include "dialogs/line_edit.h"
#include "dialogs/message_box.h"
#include "dialogs/plain_edit.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"

#include "tests/announcements.h"
#include "tests/pages/page_driver.h"
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace keypane::test {

// Turns two-letter cell names into grid indexes and drives two live pages with simulated keys,
// clicks and pastes, then reads back what they show. SetUp must run before the helpers are used,
// since the page pointers are null until then. The static helpers act on the page or widget they
// are given, while told() and messages() read state that both pages share.
inline int cellIndexOf(const char* name)
{
    // Letters count from 1, so "BC" becomes cellIndex(2, 3); the name needs two capitals, as
    // neither length nor range is checked here.
    return KeyGrid::cellIndex(name[0] - 'A' + 1, name[1] - 'A' + 1);
}

class CipherPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        encrypt = new EncryptPage(&window);
        decrypt = new DecryptPage(&window);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(encrypt);
        layout->addWidget(decrypt);
        encrypt->show();
        decrypt->show();
        EXPECT_TRUE(showActive(&window));
        // The clipboard belongs to the whole application, so text copied in an earlier test could
        // otherwise still be there.
        QApplication::clipboard()->clear();
    }

    static QWidget* control(CipherPage* page, const QString& id) { return child(page, id); }
    static QWidget* cell(CipherPage* page, const char* name)
    {
        return child(page, cellObjectName(cellIndexOf(name)));
    }
    static QString cellText(CipherPage* page, const char* name)
    {
        return textOf(child(page, cellObjectName(cellIndexOf(name))));
    }
    static QString text(CipherPage* page, const QString& id) { return textOf(child(page, id)); }

    // Types into a control with real key events, the focus there first.
    static void type(QWidget* target, const QString& keys)
    {
        target->setFocus();
        QTest::keyClicks(target, keys);
    }
    static void paste(QWidget* target, const QString& clipboard) { pasteInto(target, clipboard); }
    static void click(CipherPage* page, const QString& id)
    {
        QTest::mouseClick(child<QPushButton>(page, id), Qt::LeftButton);
    }
    static int caret(QWidget* edit)
    {
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            return line->cursorPosition();
        // Whatever is not a QLineEdit must be a QPlainTextEdit here.
        return qobject_cast<QPlainTextEdit*>(edit)->textCursor().position();
    }
    // What screen readers were told since the last question, "" for nothing.
    QString told()
    {
        const QString message = lastAnnouncement(&window);
        // Clearing comes after the read, or the message would be lost.
        forgetAnnouncements(&window);
        return message;
    }
    // Reading clears nothing, unlike told(), so a later call lists earlier boxes again.
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageBoxCall& call : boxes.calls())
            texts << call.text;
        return texts;
    }

    // Declared before the window, so it is destroyed after the window and its pages.
    MessageBoxRecorder boxes;
    QWidget window;
    // The window owns both pages as their parent and deletes them; these pointers must not be
    // deleted.
    EncryptPage* encrypt = nullptr;
    DecryptPage* decrypt = nullptr;
};

} // namespace keypane::test
