#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace keypane {

void setClipboardText(const QString& text, ClipboardSecrecy secrecy)
{
    auto* data = new QMimeData;
    data->setText(text);
    if (secrecy == ClipboardSecrecy::Secret) {
        data->setData(QString::fromLatin1(kPasswordManagerHint), QByteArrayLiteral("secret"));
#ifdef Q_OS_WIN
        // Windows clipboard monitors and history skip data that carries this (empty) format.
        data->setData(QStringLiteral("application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\""),
                      QByteArray(4, '\0'));
#endif
    }
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it from here
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace keypane
