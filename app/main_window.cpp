#include "app/main_window.h"

#include "app/accessibility.h"
#include "app/app_icon.h"
#include "app/tab_strip.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"
#include "resources/control_ids.h"

#include <QKeyEvent>

namespace keypane {

namespace {

// The pages are laid out in their own (smaller) font. With the template fonts of the dialog
// manager they fit under the tab headers; a UI font whose small size is relatively wide would
// push controls past the page, so the main dialog's units grow until every page fits.
DialogUnits mainDialogUnits()
{
    const DialogTemplate& dialog = dialogTemplate(kMainDialogTemplate);
    const ControlTemplate& strip = dialog.controls.front();
    QSize needed(0, 0);
    for (int id : {kEncryptPageTemplate, kDecryptPageTemplate, kHomePageTemplate, kToolsPageTemplate,
                   kAboutPageTemplate}) {
        const DialogTemplate& page = dialogTemplate(id);
        needed = needed.expandedTo(controlsExtent(page, DialogUnits::forFont(dialogFont(page.pointSize))));
    }
    const auto pageSize = [&strip](const DialogUnits& units) {
        const QRect client = units.rect(strip.x, strip.y, strip.cx, strip.cy);
        return QSize(client.width() - 4, client.height() - TabStrip::kHeaderHeight - 2);
    };
    const DialogUnits own = DialogUnits::forFont(dialogFont(dialog.pointSize));
    double baseX = own.baseX();
    double baseY = own.baseY();
    constexpr double step = 1.0 / 16;
    while (pageSize({baseX, baseY}).width() < needed.width())
        baseX += step;
    while (pageSize({baseX, baseY}).height() < needed.height())
        baseY += step;
    return {baseX, baseY};
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : DialogWindow(keypane::dialogTemplate(kMainDialogTemplate), parent, mainDialogUnits()),
      m_tabStrip(itemAs<TabStrip>(ids::kTabStrip))
{
    installMainWindowAccessibility();
    // Minimise and close boxes, no maximise box, fixed size; a top-level window is on the task bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const std::string_view caption = dialogTemplate().caption;
    setWindowTitle(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    setFixedSize(units().size(dialogTemplate().cx, dialogTemplate().cy));
    setWindowIcon(applicationIcon());
    m_tabStrip->setObjectName(QStringLiteral("tabStrip"));

    const char* labels[kTabCount] = {"首页", "加密", "解密", "小工具", "关于"};
    for (int i = 0; i < kTabCount; ++i)
        m_tabStrip->insertItem(i, QString::fromUtf8(labels[i]));

    // Created hidden, in this order, each whole as it is created; the home page opens its address.
    m_encryptPage = new EncryptPage(m_tabStrip);
    m_decryptPage = new DecryptPage(m_tabStrip);
    m_homePage = new HomePage(m_tabStrip);
    m_toolsPage = new ToolsPage(m_tabStrip);
    m_aboutPage = new AboutPage(m_tabStrip);

    for (int tab = 0; tab < kTabCount; ++tab)
        m_tabStrip->setTabPage(tab, pageOfTab(tab));

    const QRect pageRect = m_tabStrip->pageRect();
    for (DialogPage* page : pages())
        page->placeOn(pageRect);

    m_encryptPage->hide();
    m_decryptPage->hide();
    m_homePage->show();
    m_toolsPage->hide();
    m_aboutPage->hide();
    m_tabStrip->setCurrentSelection(0);

    connect(m_tabStrip, &TabStrip::selectionChanged, this, &MainWindow::showChosenPage);
}

std::array<DialogPage*, MainWindow::kTabCount> MainWindow::pages() const
{
    return {m_encryptPage, m_decryptPage, m_homePage, m_toolsPage, m_aboutPage};
}

DialogPage* MainWindow::pageOfTab(int tab) const
{
    switch (tab) {
    case 0:
        return m_homePage;
    case 1:
        return m_encryptPage;
    case 2:
        return m_decryptPage;
    case 3:
        return m_toolsPage;
    case 4:
        return m_aboutPage;
    default:
        return nullptr;
    }
}

void MainWindow::showChosenPage()
{
    DialogPage* chosen = pageOfTab(m_tabStrip->currentSelection());
    if (!chosen)
        return; // no tab selected: nothing changes
    for (DialogPage* page : pages())
        page->setVisible(page == chosen);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        close();
        return;
    }
    DialogWindow::keyPressEvent(event);
}

bool MainWindow::focusNextPrevChild(bool)
{
    return true;
}

} // namespace keypane
