/*
 * Moves a web profile to memory-only storage and narrows what its pages may do. The attributes sit
 * on the profile's settings, so its pages inherit them unless they override them.
 */
#include "ui/common/controls/WebViewSettings.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace WebViewSettings {

void proc_SetUpPrivateProfile(QWebEngineProfile* profile) {
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  // Cookies still work while the profile lives but stay in memory, so a web login ends with it.
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  QWebEngineSettings* s = profile->settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
  s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
}

}  // namespace WebViewSettings
