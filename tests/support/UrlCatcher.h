#pragma once
// The desktop's address opener in tests: set it with
// QDesktopServices::setUrlHandler(scheme, &catcher, "open") and read what
// was opened.

#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QStringList opened;

 public slots:
  void open(const QUrl& url) { opened << url.toString(); }
};
