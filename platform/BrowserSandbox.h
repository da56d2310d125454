#pragma once
// The sandbox of the embedded browser's helper processes. Root cannot have
// it: the helper refuses to start as root with its sandbox on, and the
// program would end with the first web view. So a program run as root turns
// the sandbox off for itself and notes that once; any other user keeps it.

namespace BrowserSandbox {

// The variable the browser reads when its first web view is made.
inline constexpr const char* disableVariable = "QTWEBENGINE_DISABLE_SANDBOX";

// Once at start, before the first web view (the console and every test
// program that makes web views): run as root, sets disableVariable to "1"
// and writes one note. True when the sandbox is off afterwards.
bool proc_PrepareSandbox();
// The same for a given user: root or not.
bool proc_PrepareSandbox(bool runsAsRoot);

}  // namespace BrowserSandbox
