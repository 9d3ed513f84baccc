// The home page's browser (control 1155): a web view on a private, off-the-record profile, so
// cookies, cache and history live in memory only and are gone when the program ends.
#pragma once

#include <QStringList>
#include <QWebEngineView>

class QWebEngineProfile;
class QWebEnginePage;

class CExplorer1 : public QWebEngineView {
    Q_OBJECT
public:
    explicit CExplorer1(QWidget* parent = nullptr);
    ~CExplorer1() override;

    // Opens this address; the only call the program makes. What the browser then shows, a
    // page or its own error page, is the browser's affair.
    void Navigate(const QString& address);

    // Every address Navigate was given, oldest first.
    const QStringList& requestedAddresses() const { return m_requested; }

private:
    QWebEngineProfile* m_profile;
    QWebEnginePage* m_page;
    QStringList m_requested;
};
