#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace keypane {

void setClipboardText(const QString& text, ClipboardSecrecy secrecy)
{
    auto* data = new QMimeData;
    data->setText(text);
    if (secrecy == ClipboardSecrecy::Secret)
        data->setData(QString::fromLatin1(kPasswordManagerHint), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it from here
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace keypane
