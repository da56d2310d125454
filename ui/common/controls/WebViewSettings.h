#pragma once
// The set-up every embedded web view of the console shares: an off-the-record
// profile that keeps its cache in memory and no cookies, with JavaScript on
// and no local file access, clipboard, plug-ins, pop-up windows, local
// storage or insecure content.
//
//   WebViewSettings::proc_SetUpPrivateProfile(profile_.get());  // before the first page

class QWebEngineProfile;

namespace WebViewSettings {

// Applies the set-up to an off-the-record profile, before its first page.
void proc_SetUpPrivateProfile(QWebEngineProfile* profile);

}  // namespace WebViewSettings
