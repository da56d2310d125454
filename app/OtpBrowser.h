#pragma once
// The browser of the OTP set-up page, behind a small interface so that tests
// put a recording fake in its place. The real one is an embedded web view
// with a profile of its own (nothing kept on disk), no bridge objects, no
// local file access and no pop-up windows; it goes only to "about:blank" and
// to http or https addresses. Its view is made with the first page shown; a
// page that cannot be shown goes to the error routine and the window stays.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

class IOtpBrowser {
 public:
  virtual ~IOtpBrowser() = default;
  // The view to place on the page.
  virtual QWidget* widget() = 0;
  // Goes to "about:blank" (any case) or an http/https address; false, and
  // nothing loaded, for any other address.
  virtual bool navigate(const QString& address) = 0;
  // Writes a page of our own into the blank document.
  virtual void writeHtml(const QString& html) = 0;
};

using TOtpBrowserMaker = std::function<std::unique_ptr<IOtpBrowser>(QWidget* parent)>;

// Who makes the browser: the web view unless a test sets its own maker
// (nullptr goes back to the web view).
void proc_SetOtpBrowserMaker(TOtpBrowserMaker maker);
std::unique_ptr<IOtpBrowser> func_MakeOtpBrowser(QWidget* parent);

// True for "about:blank" (any case) and for an http or https address with a
// host.
bool func_IsOtpBrowserAddress(const QString& address);
