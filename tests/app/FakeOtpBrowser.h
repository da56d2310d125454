#pragma once
// The OTP page's browser in the window tests: records what the page is asked
// to show instead of loading it.

#include <QStringList>
#include <QWidget>

#include "app/OtpBrowser.h"

class FakeBrowser : public IOtpBrowser {
 public:
  explicit FakeBrowser(QWidget* parent) : view_(new QWidget(parent)) { view_->setObjectName("WebBrowser1"); }
  QWidget* widget() override { return view_; }
  bool navigate(const QString& address) override {
    if (!func_IsOtpBrowserAddress(address)) return false;
    calls << QStringLiteral("go ") + address;
    return true;
  }
  void writeHtml(const QString& html) override { calls << QStringLiteral("html ") + html; }

  QStringList calls;

 private:
  QWidget* view_;
};
