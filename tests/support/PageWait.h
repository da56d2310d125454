#pragma once
// Waits on a web page of the window tests: a script's value, and the page's
// frames drawn. Only for suites that link Qt WebEngine.

#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <memory>
#include <optional>

#include "support/EventWait.h"

namespace TestWait {

// The value of a script run in the page's main frame; invalid when the page
// gave no answer in time.
inline QVariant pageValue(QWebEnginePage* page, const QString& script) {
  auto result = std::make_shared<std::optional<QVariant>>();
  page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
  TestWait::func_Until([&] { return result->has_value(); }, 10000);
  return result->value_or(QVariant());
}

// True once the page has drawn two frames after the scripts run so far: the
// second animation frame runs only after the first was painted.
inline bool func_PagePainted(QWebEnginePage* page) {
  pageValue(page, QStringLiteral("window.__painted = false; requestAnimationFrame(function () {"
                                 " requestAnimationFrame(function () { window.__painted = true; }); }); 1"));
  return TestWait::func_Until([&] { return pageValue(page, QStringLiteral("window.__painted")).toBool(); }, 10000);
}

}  // namespace TestWait
