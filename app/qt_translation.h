// Qt's own texts (edit menus, standard dialogs) in the window's language.
#pragma once

class QCoreApplication;

namespace keypane {

// Installs Qt's Chinese (zh_CN) translation on the application, whatever the system's language,
// as the whole window speaks Chinese. Returns false when the translation is not installed.
bool loadQtTranslation(QCoreApplication& application);

} // namespace keypane
