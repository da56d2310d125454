#pragma once
// Plays one of the console's sound clips (WAV). Quiet and harmless where the
// machine has no audio output or the clip cannot be read.

#include <QObject>
#include <QString>
#include <QUrl>

class QSoundEffect;

class TSoundPlayer : public QObject {
  Q_OBJECT
 public:
  // source: a file path or a resource path (":/...").
  explicit TSoundPlayer(const QString& source, QObject* parent = nullptr);
  ~TSoundPlayer() override;

  QString source() const { return source_; }
  // Starts the clip (a clip still playing starts over). False when nothing
  // can be played: no audio output, a missing clip, no sound support.
  bool play();
  void stop();

  // An audio output is there to play to.
  static bool func_AudioAvailable();

 private:
  QString source_;
  QSoundEffect* effect_ = nullptr;
};
