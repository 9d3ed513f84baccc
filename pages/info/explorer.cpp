#include "pages/info/explorer.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>

CExplorer1::CExplorer1(QWidget* parent)
    : QWebEngineView(parent), m_profile(new QWebEngineProfile(this)), // no storage name: off the record
      m_page(new QWebEnginePage(m_profile, this))
{
    setPage(m_page);
}

CExplorer1::~CExplorer1()
{
    // A page must not outlive its profile; deleting the page also unbinds it from this view.
    delete m_page;
    delete m_profile;
}

void CExplorer1::Navigate(const QString& address)
{
    m_requested.append(address);
    load(QUrl(address));
}
