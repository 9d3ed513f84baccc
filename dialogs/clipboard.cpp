#include "dialogs/clipboard.h"

#include "accessibility/accessibility.h"
#include "dialogs/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace keypane {

namespace {

#ifdef Q_OS_WIN
// Clipboard monitors skip data that carries the first format; Windows' clipboard history (Win+V)
// and cloud clipboard keep and sync it unless the other two hold a DWORD 0. Qt 6.4 registers a
// MIME type it has no converter for as a clipboard format of that very name (a type written as
// application/x-qt-windows-mime;value="..." would be registered whole, under a name Windows never
// asks for).
constexpr const char* kSecretFormats[] = {"ExcludeClipboardContentFromMonitorProcessing",
                                          "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"};
#endif

// Remembers the last secret copy until it is forgotten: by its timer, at quit, or as soon as the
// clipboard holds anything else. Lives as long as the application object.
class SecretClipboard : public QObject {
public:
    static SecretClipboard& instance()
    {
        static QPointer<SecretClipboard> guard;
        if (!guard)
            guard = new SecretClipboard(QCoreApplication::instance());
        return *guard;
    }

    void remember(const QString& text)
    {
        m_text = text;
        m_held = true;
        m_timer.start(m_lifetime);
    }

    void forget()
    {
        if (m_held && stillOurs())
            QGuiApplication::clipboard()->clear();
        release();
    }

    void setLifetime(std::chrono::milliseconds lifetime) { m_lifetime = lifetime; }

private:
    explicit SecretClipboard(QObject* parent) : QObject(parent)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const bool clearing = m_held && stillOurs();
            forget();
            // Nobody sees the clipboard empty: screen readers are told, in the window in use.
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto shown =
                std::find_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
            QWidget* window = QApplication::activeWindow() ? QApplication::activeWindow()
                              : shown != windows.end()     ? *shown
                                                           : nullptr;
            if (clearing && window)
                announce(window, QStringLiteral("复制的内容已从剪贴板清除"));
        });
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SecretClipboard::forget);
        // Someone else's copy ends our claim at once: it is never wiped later.
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
            if (m_held && !stillOurs())
                release();
        });
    }

    bool stillOurs() const
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasFormat(QString::fromLatin1(kPasswordManagerHint)) && data->text() == m_text;
    }

    void release()
    {
        m_held = false;
        m_text.clear();
        m_timer.stop();
    }

    QString m_text;
    bool m_held = false;
    std::chrono::milliseconds m_lifetime = kSecretClipboardLifetime;
    QTimer m_timer;
};

} // namespace

void setClipboardText(const QString& text, ClipboardSecrecy secrecy)
{
    auto* data = new QMimeData;
    data->setText(text);
    if (secrecy == ClipboardSecrecy::Secret) {
        data->setData(QString::fromLatin1(kPasswordManagerHint), QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
        for (const char* format : kSecretFormats)
            data->setData(QLatin1String(format), QByteArray(4, '\0'));
#endif
    }
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it from here
    if (secrecy == ClipboardSecrecy::Secret)
        SecretClipboard::instance().remember(text);
}

void copyTextToClipboard(QWidget* owner, const QString& text, ClipboardSecrecy secrecy)
{
    setClipboardText(text, secrecy);
    messageBox(
        owner, QStringLiteral("复制成功"), {}, MessageButtons::Ok,
        secrecy == ClipboardSecrecy::Secret
            ? QStringLiteral("复制的内容%1秒后从剪贴板清除")
                  .arg(std::chrono::duration_cast<std::chrono::seconds>(kSecretClipboardLifetime).count())
            : QString());
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void forgetSecretClipboardText()
{
    SecretClipboard::instance().forget();
}

void setSecretClipboardLifetime(std::chrono::milliseconds lifetime)
{
    SecretClipboard::instance().setLifetime(lifetime);
}

} // namespace keypane
