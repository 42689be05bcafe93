#pragma once
// Qt's own Chinese texts (the standard buttons 确定, 取消, 是, 否…, the edit boxes' menus), from the
// translations Qt installs (Debian: qt6-translations-l10n).

class QCoreApplication;

// Installs the zh_CN catalogue of Qt on the application; false when it is not installed.
bool InstallQtChineseTranslations(QCoreApplication& app);
