/*
 * Plays one sound file or resource through QSoundEffect when built with multimedia support;
 * without it, play answers false and stop does nothing.
 */
#include "platform/SoundPlayer.h"

#include <QFileInfo>

#ifdef TARSEL_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace {

QUrl urlOf(const QString& source) {
  // QUrl needs the qrc scheme for a resource: :/a.wav becomes qrc:/a.wav.
  if (source.startsWith(QLatin1String(":/"))) return QUrl(QStringLiteral("qrc") + source);
  return QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
}

}  // namespace

TSoundPlayer::TSoundPlayer(const QString& source, QObject* parent) : QObject(parent), source_(source) {}

TSoundPlayer::~TSoundPlayer() = default;

bool TSoundPlayer::func_AudioAvailable() {
#ifdef TARSEL_HAVE_MULTIMEDIA
  return !QMediaDevices::audioOutputs().isEmpty();
#else
  return false;
#endif
}

bool TSoundPlayer::play() {
#ifdef TARSEL_HAVE_MULTIMEDIA
  try {
    if (source_.isEmpty() || !QFileInfo::exists(source_) || !func_AudioAvailable()) return false;
    // Made at the first play that finds the file and an audio output, then kept for later ones; as
    // a child it goes with this player.
    if (!effect_) {
      effect_ = new QSoundEffect(this);
      effect_->setSource(urlOf(source_));
    }
    if (effect_->status() == QSoundEffect::Error) return false;
    effect_->play();
    return true;
  } catch (...) {
    return false;
  }
#else
  return false;
#endif
}

void TSoundPlayer::stop() {
#ifdef TARSEL_HAVE_MULTIMEDIA
  if (effect_) effect_->stop();
#endif
}
